/*
 * Draws the title block and page frame from one constant table, which gives each part its ID,
 * shape, place and text. FillBoxLayer() finds or makes the layer, then either deletes its items
 * and builds them again from the table or rewrites only the texts. The ID check comes before any
 * change, and the changes themselves lie between one BeginUpdate() and EndUpdate(), which also
 * holds when a step throws.
 */
#include "editing/kzv_boxlayer.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_msg.h"
#include "items/kzv_base_line.h"
#include "items/kzv_base_rectangle.h"
#include "items/kzv_base_text.h"
#include "platform/exceptions.h"
#include "platform/string_list.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

namespace {

constexpr TAlphaColor kBoxBlack = 0xFF000000;

// The items of the block, by ID, in millimetres of the printed sheet.
enum class TKZVBoxShape : uint8_t { bsLine, bsFrame, bsPageFrame, bsText };
enum class TKZVBoxText : uint8_t { btNone, btScale, btTitle, btAuthor };

// One row of the block. Lengths stay in millimetres of paper here and are turned into label units
// only in AddPart(), so the table holds for any draw scale.
struct TKZVBoxPart {
    const char* ID;
    TKZVBoxShape Shape;
    bool DrawingOnly;
    int32_t X1, Y1, X2, Y2;
    float Size;  // pen width or font height, millimetres
    TKZVBoxText Text;
};

// clang-format off
// Back from the bottom-right corner (W - x, H - y): the ends of a line, the
// left-top corner of the frame (then its width and height), the anchor of a
// text. The page frame: its left-top corner, then W and H less x2 and y2.
constexpr TKZVBoxPart kBoxParts[] = {
    {"bxIDLine1",     TKZVBoxShape::bsLine,      false, 90, 40, 10, 40, 0.5f, TKZVBoxText::btNone},
    {"bxIDLine2",     TKZVBoxShape::bsLine,      true,  40, 40, 40, 10, 0.5f, TKZVBoxText::btNone},
    {"bxIDLine3",     TKZVBoxShape::bsLine,      false, 90, 30, 40, 30, 0.5f, TKZVBoxText::btNone},
    {"bxIDFrame",     TKZVBoxShape::bsFrame,     false, 90, 50, 80, 40, 1.0f, TKZVBoxText::btNone},
    {"bxIDPageFrame", TKZVBoxShape::bsPageFrame, false, 10, 10, 20, 20, 1.0f, TKZVBoxText::btNone},
    {"bxIDScale",     TKZVBoxShape::bsText,      true,  25, 25, 0,  0,  8.0f, TKZVBoxText::btScale},
    {"bxIDTitle",     TKZVBoxShape::bsText,      false, 50, 45, 0,  0,  5.0f, TKZVBoxText::btTitle},
    {"bxIDAuthor",    TKZVBoxShape::bsText,      false, 65, 35, 0,  0,  4.0f, TKZVBoxText::btAuthor},
};
// clang-format on

bool Builds(const TKZVBoxPart& aPart, TKZVEditorMode aMode) {
    // Shared by the ID check and the build, so that exactly the IDs about to be made are tested. A
    // flowchart leaves out bxIDLine2 and bxIDScale.
    return !aPart.DrawingOnly || aMode == TKZVEditorMode::emDrawing;
}

QString BoxText(TKZVBaseLabel& aLabel, TKZVBoxText aText) {
    const TKZVMeasure& measure = aLabel.Measure();
    switch (aText) {
        // A draw scale of 100 gives "1:100".
        case TKZVBoxText::btScale: return QStringLiteral("1:%1").arg(measure.DrawScale());
        case TKZVBoxText::btTitle: return measure.Title();
        case TKZVBoxText::btAuthor: return measure.Author();
        case TKZVBoxText::btNone: break;
    }
    return {};
}

// The layer is known by its option and not by its name, so renaming it does no harm.
TKZVLayer* FindBoxLayer(const TKZVBaseLabel& aLabel) {
    for (int32_t i = 1; i <= aLabel.LayersCount(); ++i)
        if (aLabel.GetLayer(i)->Options().Contains(TKZLayerOp::lopBox)) return aLabel.GetLayer(i);
    return nullptr;
}

TKZVLayer& CreateBoxLayer(TKZVBaseLabel& aLabel) {
    TKZVLayer& layer =
        TKZVLayer::Create(aLabel, TKZVMsg::GetInfoValue(QStringLiteral("BoxLayer")), kBoxBlack, 0xFFFFFFFF);
    TKZLayerOpts options = layer.Options();
    // Without this option on the layer, the editor's searches pass over its items, so clicks reach
    // the drawing beneath the frame.
    options.Exclude(TKZLayerOp::lopSelectable);
    options.Include(TKZLayerOp::lopBox);
    layer.SetOptions(options);
    return layer;
}

// Raises before anything changes when a new block item could not take its ID.
void CheckBlockIDs(const TKZVBaseLabel& aLabel, const TKZVLayer* aBoxLayer) {
    if (!aLabel.Options().Contains(TKZorvekOption::loUniqueID)) return;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) {
        const TKZVBaseItem& item = *aLabel.GetItem(i);
        // Items on the box layer may hold these IDs, since Rebuild() deletes them before the new
        // ones are made. With no box layer yet, every item is checked.
        if (aBoxLayer && item.Layer() == aBoxLayer) continue;
        for (const TKZVBoxPart& part : kBoxParts)
            if (Builds(part, aLabel.EditorMode()) && AnsiSameText(item.ID(), QLatin1String(part.ID)))
                throw Exception(TKZVMsg::GetErrorValue(QStringLiteral("RepeatID")));
    }
}

void AddPart(TKZVBaseLabel& aLabel, TKZVLayer& aLayer, const TKZVBoxPart& aPart) {
    const int64_t s = aLabel.Measure().DrawScale();
    const int64_t w = aLabel.Measure().GetSize(TKZVMeasureType::mtLabelWidth, true);
    const int64_t h = aLabel.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true);
    // Millimetres of paper to micrometres at the draw scale: at 1:100, 10 mm becomes 10 * 1000 *
    // 100 = 1,000,000. The value is widened first, so the product is worked out in 64 bits.
    const auto um = [s](int32_t aMM) { return int64_t{aMM} * 1000 * s; };
    // Handed to NewItemOfType() to set up each new item. Texts return early, because Size is their
    // font height, while for the other shapes it is the pen width.
    const auto finish = [&](TKZVBaseItem& aItem) {
        aItem.SetLayer(&aLayer);
        aItem.SetColor(kBoxBlack);
        aItem.SetID(QLatin1String(aPart.ID));
        if (auto* text = dynamic_cast<TKZVBaseText*>(&aItem)) {
            text->SetFontName(QStringLiteral("Verdana"));
            text->SetHorzAlign(TKZVHorzAlign::haCenter);
            text->SetVertAlign(TKZVVertAlign::vaCenter);
            text->SetText(BoxText(aLabel, aPart.Text));
            text->SetBold(aPart.Text == TKZVBoxText::btScale);
            text->SetFontHeight(aPart.Size);
            return;
        }
        aItem.SetPenWidth(aPart.Size);
        if (auto* rect = dynamic_cast<TKZVBaseRectangle*>(&aItem)) {
            rect->SetRadio(0);
            // The page frame spans the sheet, so a fill would cover what lies under it.
            rect->SetFilled(false);
        }
    };
    using namespace KZVNewStyle;
    switch (aPart.Shape) {
        case TKZVBoxShape::bsLine:
            aLabel.NewItemOfType(TKZVItemType::itLine,
                                 {{w - um(aPart.X1), h - um(aPart.Y1)}, {w - um(aPart.X2), h - um(aPart.Y2)}}, Stroke,
                                 {}, finish);
            break;
        // At scale 1 the frame starts 90 mm from the right edge and is 80 mm wide, so it ends 10
        // mm short of that edge, on the line of the page frame.
        case TKZVBoxShape::bsFrame:
            aLabel.NewItemOfType(TKZVItemType::itRectangle,
                                 KZVBoxPoints(w - um(aPart.X1), h - um(aPart.Y1), um(aPart.X2), um(aPart.Y2)), Area, {},
                                 finish);
            break;
        // Starting at 10 mm and taking 20 mm off the size leaves a 10 mm margin on all four sides:
        // a 210 mm wide sheet is framed from 10 to 200.
        case TKZVBoxShape::bsPageFrame:
            aLabel.NewItemOfType(TKZVItemType::itRectangle,
                                 KZVBoxPoints(um(aPart.X1), um(aPart.Y1), w - um(aPart.X2), h - um(aPart.Y2)), Area, {},
                                 finish);
            break;
        case TKZVBoxShape::bsText: {
            // Both points are the same, as the text is centred on its anchor. The scale's 25, 25
            // is the middle of the cell that reaches from 40 to 10 mm off the right and bottom
            // edges.
            const TKZVPto at{w - um(aPart.X1), h - um(aPart.Y1)};
            aLabel.NewItemOfType(TKZVItemType::itText, {at, at}, Color | Lettering, {}, finish);
            break;
        }
    }
}

// The old block goes with recorded deletions, so that one Undo brings it back.
void Rebuild(TKZVBaseLabel& aLabel, TKZVLayer& aLayer) {
    // Runs downwards because a deletion renumbers the items after it: going up, deleting item 2
    // would move item 3 into its place and skip it.
    for (int32_t i = aLabel.ItemsCount(); i >= 1; --i)
        if (aLabel.GetItem(i)->Layer() == &aLayer) aLabel.DeleteItem(aLabel.GetItem(i), true);
    for (const TKZVBoxPart& part : kBoxParts)
        if (Builds(part, aLabel.EditorMode())) AddPart(aLabel, aLayer, part);
}

// Sets only the strings, so a text keeps its place and font, and one that has been deleted is not
// made again.
void RefreshTexts(TKZVBaseLabel& aLabel) {
    for (int32_t i = aLabel.ItemsCount(); i >= 1; --i) {
        auto* text = dynamic_cast<TKZVBaseText*>(aLabel.GetItem(i));
        if (!text) continue;
        for (const TKZVBoxPart& part : kBoxParts)
            if (part.Text != TKZVBoxText::btNone && AnsiSameText(text->ID(), QLatin1String(part.ID)))
                text->SetText(BoxText(aLabel, part.Text));
    }
}

}  // namespace

void FillBoxLayer(TKZVBaseLabel& aLabel, bool aReset) {
    const TKZVEditorMode mode = aLabel.EditorMode();
    if (mode != TKZVEditorMode::emFlowChart && mode != TKZVEditorMode::emDrawing) return;
    // Lives until the function returns, so it outlasts EndUpdate().
    const TKZVHostCallsWait calls(aLabel);
    TKZVLayer* layer = FindBoxLayer(aLabel);
    const bool rebuild = aReset || !layer;
    // Must stay ahead of ClearSelection() and BeginUpdate(): it may throw, and nothing may have
    // changed by then.
    if (rebuild) CheckBlockIDs(aLabel, layer);
    // The rebuild may delete items that are selected.
    aLabel.ClearSelection(false);
    std::exception_ptr error;
    aLabel.BeginUpdate(true);
    try {
        if (!layer) {
            // in the step, so that its undo takes the layer out again
            layer = &CreateBoxLayer(aLabel);
            TKZVLayerCmd::AddCommand(aLabel, aLabel.LayerIdx(layer) + 1, true);
        }
        rebuild ? Rebuild(aLabel, *layer) : RefreshTexts(aLabel);
    } catch (...) {
        // Held back so that EndUpdate() runs once on either path; the caller gets the exception
        // afterwards.
        error = std::current_exception();
    }
    aLabel.EndUpdate();
    if (error) std::rethrow_exception(error);
}
