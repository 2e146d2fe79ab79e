#pragma once

#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_data.h"
#include "platform/text_measurer.h"
#include "tests/component/draw_helpers.h"

#include <gtest/gtest.h>

// A label measured with the fixed metrics and a context at 254 dpi (10 pixels
// per millimetre) on a recording painter, for both paths.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        TKZVCalc::SetMeasurer(&measurer);
        SetUpRecordingDraw(drw, rec, 254);
    }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    void Printing() { drw.SetState(TKZVDrawState::dsPrint); }
    // The item drawn on the screen or printed, alone on the recorder.
    void Render(TKZVBaseItem& aItem, bool aPrint) {
        rec.Clear();
        drw.SetState(aPrint ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
        aPrint ? aItem.Print(drw) : aItem.Draw(drw);
    }
    // Links JSON records {"r": [{"v": ...}, ...]} to the label, at its first record.
    void LinkRecords(const QString& aJson) {
        label.Data()->SetJson(aJson);
        label.Data()->SetDataSel(QStringLiteral("r"));
        label.Data()->SetLinkData(true);
        label.Data()->PrepareData();
    }
    std::vector<const TPaintEntry*> Of(TPaintEntry::TKind aKind) const {
        std::vector<const TPaintEntry*> found;
        for (const TPaintEntry& e : rec.Entries())
            if (e.Kind == aKind) found.push_back(&e);
        return found;
    }
    std::vector<const TPaintEntry*> Glyphs() const { return Of(TPaintEntry::TKind::pkGlyphs); }
    std::vector<const TPaintEntry*> Paths() const { return Of(TPaintEntry::TKind::pkPath); }

    TFixedTextMeasurer measurer;
    TRecordingDevicePainter rec{measurer};
    TKZVDraw drw;
    TKZorvek label;
};
