#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_calc.h"
#include "platform/text_measurer.h"
#include "tests/component/every_item.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

class EveryItem : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    TFixedTextMeasurer fMeasurer;
};

}  // namespace

TEST_F(EveryItem, EachFormSavesLoadsAndSavesAgainTheSameAndTheFormsAgree) {
    struct Case {
        TKZVUnits units;
        TKZVEditorMode mode;
    };
    for (const Case c :
         {Case{TKZVUnits::unMM, TKZVEditorMode::emLabelling}, Case{TKZVUnits::unINCH, TKZVEditorMode::emLabelling},
          Case{TKZVUnits::unMM, TKZVEditorMode::emDrawing}}) {
        SCOPED_TRACE(static_cast<int>(c.units) * 10 + static_cast<int>(c.mode));
        QTemporaryDir dir;
        TKZorvek label;
        label.SetEditorMode(c.mode);
        label.SetUnits(c.units);
        label.BeginUpdate(true);  // measured as the editor's items are
        FillEveryItem(label);
        const QString picture = dir.filePath(QStringLiteral("logo.png"));
        QImage(4, 2, QImage::Format_RGB32).save(picture);
        label.SetImageFolder(dir.filePath(QStringLiteral("images")));
        label.AddBaseImage(150000, 0, 20000, 10000, picture);
        label.EndUpdate();
        std::set<TKZVItemType> types;
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) types.insert(label.GetItem(i)->ItemType());
        // every type, but the dimension outside drawings
        EXPECT_EQ(types.size(), c.mode == TKZVEditorMode::emDrawing ? 28u : 27u);

        const QString eti = dir.filePath(QStringLiteral("all.eti"));
        const QString json = dir.filePath(QStringLiteral("all.json"));
        label.SaveToFile(eti, TKZVExt::lfBin);
        label.SaveToFile(json, TKZVExt::lfJSON);
        TKZorvek fromBinary, fromJson;
        fromBinary.LoadFromFile(eti);
        fromJson.LoadFromFile(json);
        ASSERT_EQ(fromBinary.ItemsCount(), label.ItemsCount());
        ASSERT_EQ(fromJson.ItemsCount(), label.ItemsCount());
        EXPECT_EQ(fromBinary.SaveBinary(), label.SaveBinary());
        EXPECT_EQ(fromJson.JsonText(false), label.JsonText(false));
        EXPECT_EQ(fromBinary.JsonText(false), fromJson.JsonText(false));
        EXPECT_EQ(fromJson.SaveBinary(), fromBinary.SaveBinary());
        // Each item is measured by its renderer as the file is read.
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
            const TKZVBaseItem& item = *label.GetItem(i);
            SCOPED_TRACE(static_cast<int>(item.ItemType()));
            EXPECT_EQ(fromBinary.GetItem(i)->BoundsRect(), item.BoundsRect());
            EXPECT_EQ(fromJson.GetItem(i)->BoundsRect(), item.BoundsRect());
        }
    }
}
