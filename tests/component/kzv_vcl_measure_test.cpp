#include "component/kzv_vcl.h"
#include "component/kzv_vcl_arrowline.h"
#include "component/kzv_vcl_dim.h"
#include "component/kzv_vcl_image.h"
#include "component/kzv_vcl_level.h"
#include "component/kzv_vcl_package.h"
#include "component/kzv_vcl_polytext.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_utils_layout.h"
#include "items/kzv_data_poly.h"
#include "platform/text_measurer.h"
#include "tests/core/test_label.h"
#include "tests/platform/gui_application.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

// The fixed measurer's rule for a font whose character height is c (the
// caption fonts): cell c + c div 9, ascent 4/5 of the cell, each character c/2
// wide (3/5 c when bold). A font whose line is h (FontSettings): ascent 4/5 h,
// descent the rest, ratio h over the cell of the character height h.
struct TCharFont {
    int32_t Cell, Ascent, Descent, Advance;
};
TCharFont CharFont(int32_t c, bool aBold = false) {
    const int32_t cell = c + c / 9;
    return {cell, cell * 4 / 5, cell - cell * 4 / 5, aBold ? c * 3 / 5 : c / 2};
}
int32_t LineAscent(int32_t h) { return h * 4 / 5; }
int32_t LineDescent(int32_t h) { return h - h * 4 / 5; }
double LineRatio(int32_t h) { return double(h) / double(h + h / 9); }
// Characters of a line font h: the character height less a tenth, halved (3/5 when bold).
int32_t LineAdvance(int32_t h, bool aBold = false) { return aBold ? (h - h / 10) * 3 / 5 : (h - h / 10) / 2; }

class MeasuredSizes : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    TFixedTextMeasurer fMeasurer;
};

// The label saved and loaded in the form (0 binary, 1 JSON), as a user opens it.
std::unique_ptr<TKZorvek> Reloaded(TKZorvek& aLabel, int aForm) {
    auto read = std::make_unique<TKZorvek>();
    read->SetImageFolder(aLabel.ImageFolder());
    if (aForm == 0)
        read->LoadBinary(aLabel.SaveBinary());
    else
        read->LoadJson(aLabel.GetJsonString(false).toUtf8());
    return read;
}

template <typename T>
const T& ItemOf(const TKZorvek& aLabel, int32_t aIndex = 1) {
    const auto* item = dynamic_cast<const T*>(aLabel.GetItem(aIndex));
    if (!item) throw std::runtime_error("not a renderer of the expected class");
    return *item;
}

struct TGap {
    TKZVPto Gap1, Gap2;
    int64_t TxtX = 0, TxtY = 0;
    float Angle = 0;
};

// Where the placement rule puts a caption of these measures.
TGap ExpectedGap(int32_t aHeight, int32_t aWidth, int32_t aAscent, int32_t aDescent, const TKZVPto& a, const TKZVPto& b,
                 TKZVTextPos aPos) {
    TGap g;
    int64_t px = 0, py = 0;
    KZVArrowTextPos(aHeight, aWidth, aAscent, a.bX, a.bY, b.bX, b.bY, aDescent, aPos, g.Gap1.bX, g.Gap1.bY, g.Gap2.bX,
                    g.Gap2.bY, g.TxtX, g.TxtY, px, py, g.Angle);
    return g;
}

}  // namespace

// The caption extent measures a font by its character height and leaves the font selected for wrapping alone.
TEST_F(MeasuredSizes, TheCaptionExtentUsesTheCharacterHeight) {
    int32_t a = 0, d = 0, u = 0, lh = 0;
    double r = 0;
    TKZVCalc::FontSettings(QStringLiteral("Arial"), 1000, false, false, a, d, u, lh, r);
    struct Case {
        const char* text;
        bool bold;
        int32_t height;
    } cases[] = {{"abc", false, 3000}, {"abc", true, 3000}, {"", false, 4500}};
    for (const Case& c : cases) {
        int32_t width = -1, ascent = -1, descent = -1;
        GdiTextExtent(QString::fromLatin1(c.text), QStringLiteral("Arial"), c.bold, false, c.height, width, ascent,
                      descent);
        const TCharFont f = CharFont(c.height, c.bold);
        EXPECT_EQ(width, int32_t(qstrlen(c.text)) * f.Advance) << c.text << c.bold;
        EXPECT_EQ(ascent, f.Ascent) << c.text;
        EXPECT_EQ(descent, f.Descent) << c.text;
    }
    EXPECT_EQ(TKZVCalc::CalcTxtSize(QStringLiteral("ab")), 2 * LineAdvance(1000));
}

// An arrow line measures its caption in its own font, scaled by the drawing scale, and places it after a load.
TEST_F(MeasuredSizes, AnArrowLineCaptionIsMeasuredAndPlacedWhenLoaded) {
    struct Case {
        int32_t scale;
        TKZVPto a, b;
        TKZVTextPos pos;
    } cases[] = {
        {1, {10000, 20000}, {70000, 20000}, TKZVTextPos::tpMiddleRemove},
        {2, {10000, 20000}, {70000, 20000}, TKZVTextPos::tpAbove},
        {1, {10000, 10000}, {50000, 40000}, TKZVTextPos::tpMiddleRemove},
        {1, {20000, 60000}, {20000, 10000}, TKZVTextPos::tpVert},
        {1, {70000, 20000}, {10000, 20000}, TKZVTextPos::tpMiddleRemove},
        {1, {50000, 40000}, {10000, 10000}, TKZVTextPos::tpHorz},
    };
    for (const Case& c : cases) {
        TKZorvek label;
        label.SetEditorMode(TKZVEditorMode::emDrawing);
        label.Measure().SetDrawScale(c.scale);
        auto& line = *label.NewItem<TKZVArrowLine>(false);
        SetPoints(line, {{c.a.bX, c.a.bY}, {c.b.bX, c.b.bY}});
        line.SetTextMeasure(false);
        line.SetText(QStringLiteral("ABCD"));
        line.SetTextPos(c.pos);
        line.CalcSize(0);
        const TCharFont f = CharFont(line.Font().Height);
        const int32_t width = 4 * f.Advance * c.scale;
        const TGap g =
            ExpectedGap(line.Font().Height * c.scale, width, f.Ascent * c.scale, f.Descent * c.scale, c.a, c.b, c.pos);
        const auto expect = [&](const TKZVArrowLine& aLine, const char* aWhat) {
            EXPECT_EQ(aLine.TextWidth(), width) << aWhat << " scale " << c.scale;
            EXPECT_EQ(aLine.GetPoint(3), g.Gap1) << aWhat;
            EXPECT_EQ(aLine.GetPoint(4), g.Gap2) << aWhat;
            EXPECT_FLOAT_EQ(aLine.TextAngle(), g.Angle) << aWhat;
        };
        expect(line, "made");
        const auto distance = [&](const TKZVPto& p) {
            return std::hypot(double(p.bX - c.a.bX), double(p.bY - c.a.bY));
        };
        if (c.pos != TKZVTextPos::tpAbove) {
            EXPECT_LT(distance(line.GetPoint(3)), distance(line.GetPoint(4))) << "the first gap end is nearer point 1";
        }
        for (int form = 0; form < 2; ++form) expect(ItemOf<TKZVArrowLine>(*Reloaded(label, form)), "loaded");
    }
}

// Without a caption the measures and the gap stay as they were.
TEST_F(MeasuredSizes, AnArrowLineWithoutCaptionKeepsItsMeasures) {
    TKZorvek label;
    auto& line = *label.NewItem<TKZVArrowLine>(false);
    SetPoints(line, {{0, 0}, {10000, 0}});
    line.SetTextMeasure(false);
    line.SetText({});
    line.SetBase(3, 4000, 0);
    line.SetBase(4, 6000, 0);
    line.CalcSize(0);
    EXPECT_EQ(line.TextWidth(), 0);
    EXPECT_EQ(line.GetPoint(3), (TKZVPto{4000, 0}));
    EXPECT_EQ(line.GetPoint(4), (TKZVPto{6000, 0}));
}

// The label's fitted box takes the arrow line's ends with half its pen, and the gap's ends when the line is
// interrupted.
TEST_F(MeasuredSizes, AnArrowLineGrowsTheBoundsByHalfItsPen) {
    const auto bounds = [](TKZVTextPos aPos, const char* aText, int64_t aLength) {
        TKZorvek label;
        auto& line = *label.NewItem<TKZVArrowLine>(false);
        SetPoints(line, {{0, 0}, {aLength, 0}});
        line.SetPenWidth(0.3f);
        line.SetTextMeasure(false);
        line.SetText(QString::fromLatin1(aText));
        line.SetTextPos(aPos);
        line.CalcSize(0);
        std::array<int64_t, 4> box{-1, -1, -1, -1};
        line.UnionBounds(box[0], box[1], box[2], box[3]);
        return box;
    };
    using Box = std::array<int64_t, 4>;
    EXPECT_EQ(bounds(TKZVTextPos::tpAbove, "AB", 10000), (Box{-150, 10150, -150, 150}));
    EXPECT_EQ(bounds(TKZVTextPos::tpMiddleRemove, "", 2000), (Box{-150, 2150, -150, 150}));
    // A caption across a short line: the gap reaches past the line's ends.
    const TCharFont f = CharFont(3500);
    const TGap g =
        ExpectedGap(3500, 8 * f.Advance, f.Ascent, f.Descent, {0, 0}, {2000, 0}, TKZVTextPos::tpMiddleRemove);
    ASSERT_LT(g.Gap1.bX, 0);
    EXPECT_EQ(bounds(TKZVTextPos::tpMiddleRemove, "ABCDEFGH", 2000),
              (Box{g.Gap1.bX - 150, g.Gap2.bX + 150, -150, 150}));
}

// A dimension's caption sits on its dimension line in its style's font; reason 3 keeps the text.
TEST_F(MeasuredSizes, ADimensionCaptionFollowsItsDimensionLine) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    auto& dim = *label.NewItem<TKZVDim>(false);
    SetPoints(dim, {{10000, 10000}, {40000, 10000}});
    dim.CalcSize(0);
    ASSERT_EQ(dim.DisplayText(), QStringLiteral("30.0"));
    const TKZVDimStyle& style = *dim.DimStyle();
    const TCharFont f = CharFont(style.GetBaseFontHeight());
    const int32_t width = 4 * f.Advance;
    EXPECT_EQ(dim.TextWidth(), width);
    const auto expect = [&](const TKZVDim& aDim, const char* aWhat) {
        const TGap g = ExpectedGap(style.GetBaseFontHeight(), width, f.Ascent, f.Descent, aDim.GetPoint(5),
                                   aDim.GetPoint(6), style.TextPos());
        EXPECT_EQ(aDim.GetPoint(9), g.Gap1) << aDim.GetPoint(5).bY << aWhat;
        EXPECT_EQ(aDim.GetPoint(10), g.Gap2) << aWhat;
        EXPECT_NE(aDim.GetPoint(5), aDim.GetPoint(6)) << aWhat;
        EXPECT_EQ(aDim.TextWidth(), width) << aWhat;
        EXPECT_FLOAT_EQ(aDim.TextAngle(), g.Angle) << aWhat;
    };
    expect(dim, "made");
    for (int form = 0; form < 2; ++form) expect(ItemOf<TKZVDim>(*Reloaded(label, form)), "loaded");

    dim.SetBase(2, 70000, 10000);
    dim.CalcSize(3);
    EXPECT_EQ(dim.DisplayText(), QStringLiteral("30.0"));
    EXPECT_EQ(dim.GetPoint(6).bX, 70000);
    expect(dim, "moved");
}

// The package measures the list font only in the styles that show the list, the caption font always.
TEST_F(MeasuredSizes, APackageMeasuresTheFontsItsStyleShows) {
    using enum TKZVPackageStyle;
    struct Case {
        TKZVPackageStyle style;
        bool list;
    } cases[] = {{psWireFrameNoDim, false}, {psWireFrameDim, true}, {poSolidNoDim, false}, {poSolidDim, true}};
    for (const Case& c : cases) {
        TKZorvek label;
        auto& package = *label.NewItem<TKZVPackage>(false);
        SetPoints(package, {{0, 0}, {60000, 40000}});
        package.SetStyle(c.style);
        package.SetFontHeightSize(4);
        package.SetFontHeightBox(2.5f);
        for (int form = 0; form < 2; ++form) {
            const auto read = Reloaded(label, form);
            const auto& p = ItemOf<TKZVPackage>(*read);
            const int s = static_cast<int>(c.style);
            EXPECT_EQ(p.AscBox(), LineAscent(2500)) << s;
            EXPECT_EQ(p.DesBox(), LineDescent(2500)) << s;
            EXPECT_DOUBLE_EQ(p.RatioBox(), LineRatio(2500)) << s;
            EXPECT_EQ(p.AscSizes(), c.list ? LineAscent(4000) : 0) << s;
            EXPECT_EQ(p.DesSizes(), c.list ? LineDescent(4000) : 0) << s;
            EXPECT_DOUBLE_EQ(p.RatioSizes(), c.list ? LineRatio(4000) : 1.0) << s;
        }
    }
}

// The level gauge measures its caption's font.
TEST_F(MeasuredSizes, ALevelGaugeMeasuresItsCaptionFont) {
    TKZorvek label;
    auto& level = *label.NewItem<TKZVLevel>(false);
    SetPoints(level, {{0, 0}, {30000, 30000}});
    level.SetFontHeight(5);
    for (int form = 0; form < 2; ++form)
        EXPECT_DOUBLE_EQ(ItemOf<TKZVLevel>(*Reloaded(label, form)).Ratio(), LineRatio(5000)) << form;
}

namespace {

QByteArray PngOf(int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// The image takes the pixel size of its bytes, else of its file in the images folder; nothing readable is 0 x 0.
TEST_F(MeasuredSizes, AnImageTakesThePixelSizeOfWhatItShows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray png = PngOf(40, 30);
    {
        QFile file(folder.filePath(QStringLiteral("pic.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    struct Case {
        const char* what;
        bool embedded;
        QByteArray bytes;
        const char* file;
        TKZVAngle angle;
        int32_t width, height;
        bool saved;  // the file keeps what the item shows
    } cases[] = {
        {"embedded bytes", true, png, "", TKZVAngle::ag0, 40, 30, true},
        {"turned bytes", true, png, "", TKZVAngle::ag90, 40, 30, true},
        {"bytes not embedded", false, png, "", TKZVAngle::ag0, 40, 30, false},
        {"file", false, {}, "pic.png", TKZVAngle::ag0, 40, 30, true},
        {"embedded without bytes", true, {}, "pic.png", TKZVAngle::ag0, 40, 30, true},
        {"missing file", false, {}, "none.png", TKZVAngle::ag0, 0, 0, true},
        {"bytes that do not decode", true, QByteArray(64, 'x'), "", TKZVAngle::ag0, 0, 0, true},
    };
    for (const Case& c : cases) {
        TKZorvek label;
        label.SetImageFolder(folder.path());
        auto& image = *label.NewItem<TKZVImage>(false);
        SetPoints(image, {{0, 0}, {20000, 20000}});
        image.SetAngle(c.angle);
        image.SetEmbeded(c.embedded);
        if (!c.bytes.isEmpty()) image.LoadStream(c.bytes);
        if (*c.file) image.SetFileName(QString::fromLatin1(c.file));
        image.CalcSize(0);
        EXPECT_EQ(image.ImgWidth(), c.width) << c.what;
        EXPECT_EQ(image.ImgHeight(), c.height) << c.what;
        for (int form = 0; form < 2; ++form) {
            const auto read = Reloaded(label, form);
            const auto& loaded = ItemOf<TKZVImage>(*read);
            EXPECT_FALSE(loaded.NeedRead()) << c.what;
            EXPECT_EQ(loaded.ImgWidth(), c.saved ? c.width : 0) << c.what << form;
            EXPECT_EQ(loaded.ImgHeight(), c.saved ? c.height : 0) << c.what << form;
        }
    }
}

// Runs of different fonts stand side by side: each as wide as its text in its own font.
TEST_F(MeasuredSizes, PolyTextRunsStandSideBySide) {
    TKZorvek label;
    auto& poly = *label.NewItem<TKZVPolyText>(false);
    SetPoints(poly, {{10000, 10000}, {10000, 10000}});
    poly.AddElement(QStringLiteral("AB"), {}).SetFontHeight(3);
    TKZVDataPoly& second = poly.AddElement(QStringLiteral("CDE"), {});
    second.SetFontHeight(5);
    second.SetBold(true);
    poly.SetPaddingX(1);
    poly.SetPaddingY(0.5f);
    poly.CalcSize(0);
    const int32_t w1 = 2 * LineAdvance(3000), w2 = 3 * LineAdvance(5000, true);
    for (int form = 0; form < 2; ++form) {
        const auto read = Reloaded(label, form);
        const auto& p = ItemOf<TKZVPolyText>(*read);
        ASSERT_EQ(p.ItemCount(), 2);
        EXPECT_EQ(p.GetItem(1)->BaseWidth(), w1) << form;
        EXPECT_EQ(p.GetItem(2)->BaseWidth(), w2) << form;
        EXPECT_EQ(p.GetItem(2)->BaseAscent(), LineAscent(5000)) << form;
        EXPECT_DOUBLE_EQ(p.GetItem(1)->Ratio(), LineRatio(3000)) << form;
        EXPECT_EQ(p.GetPoint(2).bX - p.GetPoint(1).bX, w1 + w2 + 2000) << form;
        EXPECT_EQ(p.GetPoint(2).bY - p.GetPoint(1).bY, LineAscent(5000) + LineDescent(5000) + 1000) << form;
    }
}

// A barcode poly text takes its caption's ratio from its first run's font.
TEST_F(MeasuredSizes, APolyBarcodeCaptionUsesTheFirstRunsFont) {
    TKZorvek label;
    auto& poly = *label.NewItem<TKZVPolyText>(false);
    SetPoints(poly, {{10000, 10000}, {10000, 10000}});
    poly.AddElement(QStringLiteral("12345"), {}).SetFontHeight(4);
    poly.SetPolyType(TKZVPolyType::poBarcode);
    poly.CalcSize(0);
    EXPECT_DOUBLE_EQ(poly.Ratio(), LineRatio(4000));
    EXPECT_TRUE(poly.IsValid());
    EXPECT_GT(poly.GetPoint(2).bX, poly.GetPoint(1).bX);
}

// With the platform's fonts the measures are only bounded: a character is wider than nothing and narrower than
// one and a half times its height.
TEST(MeasuredSizesQt, RunsAndCaptionsHavePlausibleSizes) {
    EnsureGuiApplication();
    TKZVCalc::SetMeasurer(nullptr);
    TKZorvek label;
    auto& poly = *label.NewItem<TKZVPolyText>(false);
    SetPoints(poly, {{10000, 10000}, {10000, 10000}});
    poly.AddElement(QStringLiteral("AB"), {}).SetFontHeight(3);
    poly.AddElement(QStringLiteral("CDE"), {}).SetFontHeight(5);
    poly.CalcSize(0);
    for (int32_t i = 1; i <= 2; ++i) {
        const TKZVDataPoly& run = *poly.GetItem(i);
        const int64_t h = run.GetBaseFontHeight(), n = run.ResText().size();
        EXPECT_GT(run.BaseWidth(), 0) << i;
        EXPECT_LT(run.BaseWidth(), n * h * 3 / 2) << i;
        EXPECT_GT(run.Ratio(), 0.0) << i;
    }
    EXPECT_EQ(poly.GetPoint(2).bX - poly.GetPoint(1).bX, poly.GetItem(1)->BaseWidth() + poly.GetItem(2)->BaseWidth());

    auto& line = *label.NewItem<TKZVArrowLine>(false);
    SetPoints(line, {{0, 20000}, {60000, 20000}});
    line.SetTextMeasure(false);
    line.SetText(QStringLiteral("ABCD"));
    line.SetTextPos(TKZVTextPos::tpMiddleRemove);
    line.CalcSize(0);
    EXPECT_GT(line.TextWidth(), 0);
    EXPECT_LT(line.TextWidth(), 4 * line.Font().Height * 3 / 2);
    EXPECT_LT(line.GetPoint(3).bX, line.GetPoint(4).bX);
}
