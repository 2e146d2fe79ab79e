#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

TEST(KZVBackSurf, RecordsRoundTrip) {
    TFakeLabelOwner owner;
    TKZVBackSurf& back = owner.BackSurf();
    QTemporaryFile image;
    ASSERT_TRUE(image.open());
    back.SetFileImage(image.fileName());
    back.SetStyle(TKZVBackStyle::biImage);
    back.SetColor(0x80112233);
    back.SetToColor(0xFF445566);
    back.SetPrint(true);
    ASSERT_EQ(back.Style(), TKZVBackStyle::biImage);

    TFakeLabelOwner fresh;
    ReadBinary(fresh.BackSurf(), BinaryOf(back));
    EXPECT_EQ(BinaryOf(fresh.BackSurf()), BinaryOf(back));

    const TJson json = KeyedJsonOf(back, "BackSurface");
    TFakeLabelOwner fromJson;
    fromJson.BackSurf().ReadJson(3000, json);
    EXPECT_EQ(TextOf(KeyedJsonOf(fromJson.BackSurf(), "BackSurface")), TextOf(json));
}

TEST(KZVBackSurf, JsonKeepsAnImageNameWhoseFileIsAbsent) {
    TFakeLabelOwner owner;
    TJson json = KeyedJsonOf(owner.BackSurf(), "BackSurface");
    json["FileNameImg"] = "/no/such/dir/logo.png";
    owner.BackSurf().ReadJson(3000, json);
    EXPECT_EQ(owner.BackSurf().FileImage(), QStringLiteral("/no/such/dir/logo.png"));
    EXPECT_EQ(TextOf(KeyedJsonOf(owner.BackSurf(), "BackSurface")), TextOf(json));
}

TEST(KZVBackSurf, SetterDropsAMissingFileAndStylesThatDoNotFitTheShape) {
    TFakeLabelOwner owner;
    TKZVBackSurf& back = owner.BackSurf();
    back.SetFileImage(QStringLiteral("/no/such/file.png"));
    EXPECT_TRUE(back.FileImage().isEmpty());
    EXPECT_EQ(owner.ModifiedCount, 0) << "no file in place of none changes nothing";

    struct Case {
        TKZorvekType Shape;
        TKZVBackStyle Style;
        TKZVBackStyle Expected;
    };
    const Case cases[] = {
        {TKZorvekType::ltCircle, TKZVBackStyle::biGradHor, TKZVBackStyle::biNone},
        {TKZorvekType::ltCircle, TKZVBackStyle::biGraCircle, TKZVBackStyle::biGraCircle},
        {TKZorvekType::ltRect, TKZVBackStyle::biHalf2, TKZVBackStyle::biNone},
        {TKZorvekType::ltRect, TKZVBackStyle::biGradVer, TKZVBackStyle::biGradVer},
        {TKZorvekType::ltRect, TKZVBackStyle::biImage, TKZVBackStyle::biNone},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner label;
        label.Measure().SetLabelType(c.Shape);
        label.BackSurf().SetStyle(c.Style);
        EXPECT_EQ(label.BackSurf().Style(), c.Expected) << int(c.Style);
    }
}

TEST(KZVBackSurf, LabelShapeResetsStyle) {
    TFakeLabelOwner owner;
    owner.BackSurf().SetStyle(TKZVBackStyle::biGradHor);
    owner.Measure().SetLabelType(TKZorvekType::ltCircle);
    EXPECT_EQ(owner.BackSurf().Style(), TKZVBackStyle::biNone);
}

TEST(KZVBasePrintInfo, BinaryCarriesCopiesAndJsonCarriesLabelCount) {
    TFakeLabelOwner owner;
    TKZVBasePrintInfo info(owner);
    info.SetNumLabs(12);
    info.SetRepetition(3);
    info.Copies = 4;
    info.Orientation = TPrinterOrientation::poLandscape;

    TKZVBasePrintInfo fromBinary(owner);
    ReadBinary(fromBinary, BinaryOf(info));
    EXPECT_EQ(BinaryOf(fromBinary), BinaryOf(info));
    EXPECT_EQ(fromBinary.Copies, 4);
    EXPECT_EQ(fromBinary.NumLabs(), 1);

    const TJson json = KeyedJsonOf(info, "PrintInfo");
    TKZVBasePrintInfo fromJson(owner);
    fromJson.ReadJson(3000, json);
    EXPECT_EQ(TextOf(KeyedJsonOf(fromJson, "PrintInfo")), TextOf(json));
    EXPECT_EQ(fromJson.NumLabs(), 12);
    EXPECT_EQ(fromJson.Repetition(), 3);
    EXPECT_EQ(fromJson.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(fromJson.Copies, 1);
}

TEST(KZVBasePrintInfo, FirstSheetStartsWhereAsked) {
    TFakeLabelOwner owner;
    TKZVBasePrintInfo info(owner);
    EXPECT_EQ(info.FirstPageLabels(), 21);
    info.SetFirstRow(3);
    info.SetFirstCol(2);
    EXPECT_EQ(info.FirstPageLabels(), 14);
    info.SetFirstRow(9);
    EXPECT_EQ(info.FirstRow(), 7);
    info.SetLastLab(5);
    info.SetFirstLab(8);
    EXPECT_EQ(info.LastLab(), 8);
    info.SetRepetition(0);
    EXPECT_EQ(info.Repetition(), 1);
}

TEST(KZVSettings, RecordsRoundTrip) {
    TFakeLabelOwner owner;
    TKZVSettings settings(owner);
    settings.SetTermColor(0x7F010203);
    settings.SetFillTermColor(0xFF0000FF);
    settings.SetTermSize(2.345f);
    settings.SetLinkGap(0.0625f);

    TKZVSettings fromBinary(owner);
    ReadBinary(fromBinary, BinaryOf(settings));
    EXPECT_EQ(BinaryOf(fromBinary), BinaryOf(settings));

    const TJson json = KeyedJsonOf(settings, "Settings");
    TKZVSettings fromJson(owner);
    fromJson.ReadJson(3000, json);
    EXPECT_EQ(TextOf(KeyedJsonOf(fromJson, "Settings")), TextOf(json));
    EXPECT_EQ(fromJson.TermColor(), 0x7F010203u);
}

TEST(KZVSettings, SizesAreClamped) {
    struct Case {
        float TermSize;
        float LinkGap;
        float ExpectedTermSize;
        int32_t ExpectedBaseGap;
    };
    const Case cases[] = {
        {0.2f, -1.0f, 0.5f, 0},
        {0.5f, 0.0625f, 0.5f, 62},
        {3.0f, 0.1875f, 3.0f, 188},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner;
        TKZVSettings settings(owner);
        settings.SetTermSize(c.TermSize);
        settings.SetLinkGap(c.LinkGap);
        EXPECT_FLOAT_EQ(settings.TermSize(), c.ExpectedTermSize);
        EXPECT_EQ(settings.BaseLinkGap(), c.ExpectedBaseGap);
    }
}

TEST(KZVSettings, ColoursNotifyRepaint) {
    TFakeLabelOwner owner;
    TKZVSettings settings(owner);
    settings.SetTermColor(0xFF000000);
    settings.SetTermColor(0xFF00FF00);
    EXPECT_EQ(owner.Notified, std::vector<int>{5});
}

TEST(KZVBackSurf, AssignCopiesEverySetting) {
    TFakeLabelOwner source;
    TKZVBackSurf& back = source.BackSurf();
    back.SetStyle(TKZVBackStyle::biGradVer);
    back.SetColor(0x80112233);
    back.SetToColor(0xFF445566);
    back.SetAlignColor(0xFF00FF00);
    back.SetAlignX(12.0f);
    back.SetAlignY(7.5f);
    back.SetShowAlign(true);
    back.SetPrint(true);
    TFakeLabelOwner target;
    target.BackSurf().Assign(back);
    EXPECT_EQ(BinaryOf(target.BackSurf()), BinaryOf(back));
    EXPECT_EQ(target.BackSurf().AlignColor(), 0xFF00FF00u);
    EXPECT_EQ(target.BackSurf().AlignX(), 12.0f);
    EXPECT_EQ(target.BackSurf().AlignY(), 7.5f);
    EXPECT_TRUE(target.BackSurf().ShowAlign());
}

TEST(KZVBasePrintInfo, AssignCopiesSettingsButNotPrinterNameOrRunState) {
    TFakeLabelOwner owner;
    TKZVBasePrintInfo source(owner);
    source.SetMarginColor(0xFF0000FF);
    source.SetNumLabs(40);
    source.SetRepetition(2);
    source.SetFirstRow(3);
    source.SetFirstCol(2);
    source.SetLastLab(9);
    source.SetFirstLab(4);
    source.SetContinousPaper(true);
    source.Copies = 3;
    source.Orientation = TPrinterOrientation::poLandscape;
    source.PrinterIndex = 2;
    source.PrinterName = QStringLiteral("Office");
    source.CurrentPage = 5;
    TKZVBasePrintInfo target(owner);
    target.Assign(source);
    EXPECT_EQ(BinaryOf(target), BinaryOf(source));
    EXPECT_EQ(TextOf(KeyedJsonOf(target, "PrintInfo")), TextOf(KeyedJsonOf(source, "PrintInfo")));
    EXPECT_EQ(target.MarginColor(), 0xFF0000FFu);
    EXPECT_EQ(target.FirstRow(), 3);
    EXPECT_EQ(target.FirstCol(), 2);
    EXPECT_EQ(target.FirstLab(), 4);
    EXPECT_EQ(target.LastLab(), 9);
    EXPECT_TRUE(target.ContinousPaper());
    EXPECT_EQ(target.PrinterIndex, 2);
    EXPECT_TRUE(target.PrinterName.isEmpty());
    EXPECT_EQ(target.CurrentPage, 0);
}

TEST(KZVSettings, AssignCopiesTheFourSettings) {
    TFakeLabelOwner owner;
    TKZVSettings source(owner);
    source.SetTermColor(0x7F010203);
    source.SetFillTermColor(0xFF0000FF);
    source.SetTermSize(2.5f);
    source.SetLinkGap(1.25f);
    TKZVSettings target(owner);
    target.Assign(source);
    EXPECT_EQ(BinaryOf(target), BinaryOf(source));
}

TEST(KZVBackSurf, SettersNotifyOrMarkModifiedByProperty) {
    struct Case {
        const char* What;
        bool Loading;
        void (*Apply)(TKZVBackSurf&);
        std::vector<int> Notified;
        int Modified;
    };
    const Case cases[] = {
        {"colour", false, [](TKZVBackSurf& b) { b.SetColor(0xFF000000); }, {1}, 1},
        {"same colour", false, [](TKZVBackSurf& b) { b.SetColor(0xFFFFFFFF); }, {}, 0},
        {"second colour", false, [](TKZVBackSurf& b) { b.SetToColor(0xFF000000); }, {1}, 1},
        {"align colour", false, [](TKZVBackSurf& b) { b.SetAlignColor(0xFF000000); }, {}, 1},
        {"print", false, [](TKZVBackSurf& b) { b.SetPrint(true); }, {}, 1},
        {"show align", false, [](TKZVBackSurf& b) { b.SetShowAlign(true); }, {}, 0},
        {"align position", false, [](TKZVBackSurf& b) { b.SetAlignX(3.0f); }, {}, 0},
        {"style", false, [](TKZVBackSurf& b) { b.SetStyle(TKZVBackStyle::biGradHor); }, {}, 1},
        {"style while loading", true, [](TKZVBackSurf& b) { b.SetStyle(TKZVBackStyle::biImage); }, {}, 0},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner;
        owner.Loading = c.Loading;
        c.Apply(owner.BackSurf());
        EXPECT_EQ(owner.Notified, c.Notified) << c.What;
        EXPECT_EQ(owner.ModifiedCount, c.Modified) << c.What;
    }
    TFakeLabelOwner loading;
    loading.Loading = true;
    loading.BackSurf().SetStyle(TKZVBackStyle::biImage);
    EXPECT_EQ(loading.BackSurf().Style(), TKZVBackStyle::biImage);
}

TEST(KZVBackSurf, AlignmentIsLimitedToTheLabel) {
    TFakeLabelOwner owner;
    owner.BackSurf().SetAlignX(80.0f);
    owner.BackSurf().SetAlignY(-2.0f);
    EXPECT_EQ(owner.BackSurf().AlignX(), 60.0f);
    EXPECT_EQ(owner.BackSurf().AlignY(), 0.0f);
    owner.BackSurf().SetAlignY(50.0f);
    EXPECT_EQ(owner.BackSurf().AlignY(), 35.0f);
}

// The file holds the number of labels (JSON) and the repetition, not the range.
TEST(KZVBasePrintInfo, CountsStayPositiveAndOnlyThoseTheFileHoldsMarkTheLabel) {
    TFakeLabelOwner owner;
    TKZVBasePrintInfo info(owner);
    info.SetNumLabs(0);
    EXPECT_EQ(info.NumLabs(), 1);
    info.SetNumLabs(-4);
    EXPECT_EQ(info.NumLabs(), 1);
    info.SetFirstLab(0);
    EXPECT_EQ(info.FirstLab(), 1);
    info.SetFirstCol(5);
    EXPECT_EQ(info.FirstCol(), 3);
    EXPECT_EQ(owner.ModifiedCount, 0);
    info.SetRepetition(4);
    EXPECT_EQ(owner.ModifiedCount, 1);
    info.SetNumLabs(3);
    EXPECT_EQ(owner.ModifiedCount, 2);
    EXPECT_EQ(info.LabelsPerPage(), 21);
    EXPECT_EQ(info.GetPage(), 0);
    info.CurrentPage = 3;
    info.FillType = TKZVFillType::ftCounter;
    EXPECT_EQ(info.GetPage(), 3);
}
