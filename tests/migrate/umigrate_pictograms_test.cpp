#include "component/kzv_vcl.h"
#include "component/kzv_vcl_symbol.h"
#include "core/kzv_units.h"
#include "items/kzv_base_symbol.h"
#include "items/kzv_library.h"
#include "items/kzv_symshape.h"
#include "legacy/zvlab.h"
#include "legacy/zvsymbol.h"
#include "migrate/umigrate_pictograms.h"
#include "platform/canvas_qpainter.h"
#include "platform/text_measurer_qt.h"
#include "tests/core/svg_xml.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kPixelsPerMM = 10;
constexpr float kCorner = 2;  // where the square starts on the image
constexpr int kImage = 240;   // pixels each way

QString ShippedLibrary() { return QFileInfo(QStringLiteral(KZV_MIGRATE_PROGRAM)).dir().filePath(kMigrateSymbolsFile); }

QImage Blank() {
    QImage image(kImage, kImage, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    return image;
}

// The legacy element drawing pictogram aNumber in the square, in its own colours.
QImage LegacyDrawing(int32_t aNumber, float aSide) {
    QImage image = Blank();
    TZVLab lab;
    TZVSymbol symbol(lab);
    TQtTextMeasurer measurer;
    QPainter painter(&image);
    TQPainterCanvas canvas(painter, measurer);
    canvas.SetWindowExt({100, 100});  // hundredths of a millimetre
    canvas.SetViewportExt({kPixelsPerMM, kPixelsPerMM});
    const auto at = static_cast<int32_t>(kCorner * 100);
    symbol.DrawSymbolNumber(canvas, at, at, static_cast<int32_t>(aSide * 100), aNumber, symbol.Color(),
                            symbol.BackColor(), false, false);
    return image;
}

// Attribute aName of an SVG element's text; aDefault when it has none.
QString Attr(const QString& aElement, const char* aName, const QString& aDefault = QString()) {
    const QRegularExpression re(QStringLiteral(R"re((?:^|\s)%1="([^"]*)")re").arg(QLatin1String(aName)));
    const QRegularExpressionMatch m = re.match(aElement);
    return m.hasMatch() ? m.captured(1) : aDefault;
}

double Num(const QString& aElement, const char* aName) { return Attr(aElement, aName, QStringLiteral("0")).toDouble(); }

std::vector<double> Numbers(const QString& aText) {
    std::vector<double> values;
    static const QRegularExpression number(QStringLiteral(R"(-?\d+(?:\.\d+)?(?:[eE]-?\d+)?)"));
    for (const QRegularExpressionMatch& m : number.globalMatch(aText)) values.push_back(m.captured(0).toDouble());
    return values;
}

QColor Paint(const QString& aElement, const char* aName) {
    const QString value = Attr(aElement, aName, QStringLiteral("#000000"));
    if (value == QStringLiteral("none")) return Qt::transparent;
    QColor color(value);
    color.setAlphaF(Attr(aElement, (std::string(aName) + "-opacity").c_str(), QStringLiteral("1")).toFloat());
    return color;
}

// The outline of one SVG element: line, circle, ellipse, rect, polygon,
// polyline, or path of M, L, C and Z.
QPainterPath Figure(const QString& aTag, const QString& e) {
    QPainterPath path;
    if (aTag == QStringLiteral("line")) {
        path.moveTo(Num(e, "x1"), Num(e, "y1"));
        path.lineTo(Num(e, "x2"), Num(e, "y2"));
    } else if (aTag == QStringLiteral("circle")) {
        path.addEllipse(QPointF(Num(e, "cx"), Num(e, "cy")), Num(e, "r"), Num(e, "r"));
    } else if (aTag == QStringLiteral("ellipse")) {
        path.addEllipse(QPointF(Num(e, "cx"), Num(e, "cy")), Num(e, "rx"), Num(e, "ry"));
    } else if (aTag == QStringLiteral("rect")) {
        path.addRect(Num(e, "x"), Num(e, "y"), Num(e, "width"), Num(e, "height"));
    } else if (aTag == QStringLiteral("polygon") || aTag == QStringLiteral("polyline")) {
        const std::vector<double> v = Numbers(Attr(e, "points"));
        for (size_t i = 0; i + 1 < v.size(); i += 2) i == 0 ? path.moveTo(v[0], v[1]) : path.lineTo(v[i], v[i + 1]);
        if (aTag == QStringLiteral("polygon")) path.closeSubpath();
    } else if (aTag == QStringLiteral("path")) {
        static const QRegularExpression other(QStringLiteral(R"([^MLCZ\d\s.,-])"));
        EXPECT_FALSE(other.match(Attr(e, "d")).hasMatch()) << "path step not drawn here: " << e.toStdString();
        static const QRegularExpression step(QStringLiteral(R"(([MLCZ])([^MLCZ]*))"));
        for (const QRegularExpressionMatch& m : step.globalMatch(Attr(e, "d"))) {
            const std::vector<double> v = Numbers(m.captured(2));
            const QChar op = m.captured(1).front();
            if (op == u'Z') path.closeSubpath();
            for (size_t i = 0; op == u'M' && i + 1 < v.size(); i += 2) path.moveTo(v[i], v[i + 1]);
            for (size_t i = 0; op == u'L' && i + 1 < v.size(); i += 2) path.lineTo(v[i], v[i + 1]);
            for (size_t i = 0; op == u'C' && i + 5 < v.size(); i += 6)
                path.cubicTo(v[i], v[i + 1], v[i + 2], v[i + 3], v[i + 4], v[i + 5]);
        }
    } else {
        ADD_FAILURE() << "unexpected SVG element " << aTag.toStdString();
    }
    path.setFillRule(Qt::WindingFill);  // SVG's nonzero rule
    return path;
}

// The label's SVG painted as a viewer would: the symbol's group through the
// transform of its one reference, each element filled, then stroked.
QImage SvgDrawing(const QString& aSvg) {
    QImage image = Blank();
    QPainter painter(&image);
    static const QRegularExpression use(QStringLiteral(
        R"re(<use [^>]*transform="translate\(([-\d.]+) ([-\d.]+)\) rotate\(([-\d.]+)\) scale\(([-\d.]+)\)")re"));
    const QRegularExpressionMatch u = use.match(aSvg);
    EXPECT_TRUE(u.hasMatch()) << aSvg.toStdString();
    QTransform placed;
    placed.scale(kPixelsPerMM, kPixelsPerMM);
    placed.translate(u.captured(1).toDouble(), u.captured(2).toDouble());
    placed.rotate(u.captured(3).toDouble());
    placed.scale(u.captured(4).toDouble(), u.captured(4).toDouble());
    painter.setTransform(placed);
    const qsizetype defs = aSvg.indexOf(QStringLiteral("<defs>"));
    static const QRegularExpression tag(QStringLiteral(R"(<(\w+))"));
    for (const QRegularExpressionMatch& m : tag.globalMatch(aSvg, defs))
        EXPECT_TRUE(QStringList({"defs", "g", "line", "circle", "ellipse", "rect", "polygon", "polyline", "path"})
                        .contains(m.captured(1)))
            << "element not drawn here: " << m.captured(1).toStdString();
    static const QRegularExpression element(
        QStringLiteral(R"(<(line|circle|ellipse|rect|polygon|polyline|path)\b([^>]*)/>)"));
    for (const QRegularExpressionMatch& m : element.globalMatch(aSvg, defs)) {
        const QString e = m.captured(2);
        const QPainterPath path = Figure(m.captured(1), e);
        painter.fillPath(path, Paint(e, "fill"));
        const double width = Num(e, "stroke-width");
        if (width <= 0) continue;
        const Qt::PenCapStyle cap = Attr(e, "stroke-linecap") == QStringLiteral("round") ? Qt::RoundCap : Qt::FlatCap;
        // A stroke narrower than a pixel still lights one, as a viewer draws it.
        const bool hairline = width * std::sqrt(std::abs(placed.determinant())) < 1;
        painter.strokePath(path, QPen(Paint(e, "stroke"), hairline ? 0 : width, Qt::SolidLine, cap, Qt::MiterJoin));
    }
    return image;
}

bool Dark(const QImage& aImage, int x, int y) { return qGray(aImage.pixel(x, y)) < 128; }

// Whether aImage has a dark pixel within one pixel of (x, y): edges may fall
// half a pixel apart when one drawing snaps to pixels and the other does not.
bool DarkNear(const QImage& aImage, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (aImage.valid(x + dx, y + dy) && Dark(aImage, x + dx, y + dy)) return true;
    return false;
}

// Dark pixels of either drawing with no dark pixel near them in the other, as
// a share of the pixels dark in either.
double Difference(const QImage& a, const QImage& b) {
    int64_t either = 0, apart = 0;
    for (int y = 0; y < kImage; ++y)
        for (int x = 0; x < kImage; ++x) {
            const bool da = Dark(a, x, y), db = Dark(b, x, y);
            either += da || db;
            apart += (da && !DarkNear(b, x, y)) || (db && !DarkNear(a, x, y));
        }
    return either == 0 ? 1.0 : static_cast<double>(apart) / static_cast<double>(either);
}

// The label's drawing of the symbol of aRow, placed as the conversion places
// it: at the centre of the legacy square, scaled by its side over the divisor.
QImage SymbolDrawing(const TMigratePictogram& aRow, float aSide) {
    TKZorvek label;
    EXPECT_TRUE(KZVLoadSymbolByName(label, ShippedLibrary(), QString::fromLatin1(aRow.Name))) << aRow.Name;
    const int64_t centre = KZVMMToBase(kCorner + aSide / 2);
    auto& item = *label.NewItem<TKZVSymbol>(false);
    item.SetBase(1, centre, centre);
    item.SetSymbol(label.CurrentLibSym());
    item.SetScale(aSide / static_cast<float>(aRow.Divisor));
    const QString svg = label.SVG(TKZVExportSVG::svCurUnitNoMed, 1, false);
    EXPECT_TRUE(IsWellFormedXml(svg));
    return SvgDrawing(svg);
}

// A command as text: its "Type" name, then its value or its points in millimetres.
std::string Described(const TKZVSymCmd& c) {
    QString text = TKZVSymCmd::TypeName(c.SymType());
    if (const auto* flag = dynamic_cast<const TKZVSymFlag*>(&c)) text += QStringLiteral(" %1").arg(flag->Value());
    if (const auto* color = dynamic_cast<const TKZVSymColor*>(&c))
        text += QStringLiteral(" %1").arg(color->Color(), 8, 16, QLatin1Char('0')).toUpper();
    if (const auto* size = dynamic_cast<const TKZVSymSize*>(&c)) text += QStringLiteral(" %1").arg(size->Value());
    if (const auto* points = dynamic_cast<const TKZVSymPoints*>(&c)) {
        if (points->Closed()) text += QStringLiteral(" closed");
        for (int32_t i = 1; i <= points->NumPoints(); ++i)
            text += QStringLiteral(" %1,%2").arg(points->GetPointX(i)).arg(points->GetPointY(i));
    }
    if (c.SymType() == TKZVSymEle::syRectangle)
        text += QStringLiteral(" %1,%2 %3,%4")
                    .arg(c.GetPointX(1))
                    .arg(c.GetPointY(1))
                    .arg(c.GetPointX(2))
                    .arg(c.GetPointY(2));
    return text.toStdString();
}

}  // namespace

TEST(MigratePictograms, TheLibraryBesideTheProgramHoldsTheThirteenSymbols) {
    TKZVLibrary library;
    library.LoadFromFile(ShippedLibrary(), QStringLiteral("*"));
    ASSERT_EQ(library.NumSymbols(), static_cast<int32_t>(kMigratePictograms.size()));
    for (const TMigratePictogram& row : kMigratePictograms) {
        ASSERT_TRUE(library.FindSymbolByName(QString::fromLatin1(row.Name))) << row.Name;
        EXPECT_EQ(library.CurrentSymbol()->Units(), TKZVUnits::unMM);
    }
}

TEST(MigratePictograms, EachSymbolLoadsByNameFromAReadOnlyLibrary) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("symbols.lyp"));
    ASSERT_TRUE(QFile::copy(ShippedLibrary(), file));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TKZorvek label;
    for (const TMigratePictogram& row : kMigratePictograms) {
        // Names are found whatever their letter case.
        ASSERT_TRUE(KZVLoadSymbolByName(label, file, QString::fromLatin1(row.Name).toUpper())) << row.Name;
        EXPECT_EQ(label.CurrentLibSym()->Name(), QString::fromLatin1(row.Name));
    }
    EXPECT_EQ(label.SymbolCount(), static_cast<int32_t>(kMigratePictograms.size()));
    EXPECT_FALSE(KZVLoadSymbolByName(label, file, QStringLiteral("Green Dot")));
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// Each symbol drawn through the item's SVG covers the pixels the legacy
// element draws at the same size, up to edges a pixel apart; the same
// comparison tells it from the next pictogram of the table.
TEST(MigratePictograms, APlacedSymbolLooksLikeTheLegacyPictogram) {
    for (const float side : {20.0f, 7.0f}) {  // millimetres: the legacy font height
        for (size_t i = 0; i < kMigratePictograms.size(); ++i) {
            const TMigratePictogram& row = kMigratePictograms[i];
            const QImage symbol = SymbolDrawing(row, side);
            EXPECT_LT(Difference(LegacyDrawing(row.Number, side), symbol), 0.02) << row.Name << " at " << side;
            const TMigratePictogram& next = kMigratePictograms[(i + 1) % kMigratePictograms.size()];
            EXPECT_GT(Difference(LegacyDrawing(next.Number, side), symbol), 0.15)
                << row.Name << " against " << next.Name << " at " << side;
        }
    }
}

TEST(MigratePictograms, OnlyTheNumbersOfTheTableHaveASymbol) {
    struct Case {
        int32_t Number;
        const char* Name;  // null: no symbol
        int32_t Divisor;
    };
    const Case cases[] = {{0, nullptr, 0},
                          {1, "Green Dot - color", 10},
                          {3, "FCC", 15},
                          {9, "electrical hazard", 20},
                          {10, nullptr, 0},
                          {11, nullptr, 0},
                          {12, "Radiactive danger", 20},
                          {15, "wifi", 27},
                          {16, nullptr, 0},
                          {48, nullptr, 0}};
    for (const Case& c : cases) {
        const std::optional<TMigratePictogram> row = MigratePictogram(c.Number);
        ASSERT_EQ(row.has_value(), c.Name != nullptr) << c.Number;
        if (!row) continue;
        EXPECT_STREQ(row->Name, c.Name);
        EXPECT_EQ(row->Divisor, c.Divisor);
    }
}

// Pictogram 5 in its square of 16 mm about (0, 0): a frame of pen S/20 with
// no fill (the legacy element is transparent), then the cross filled in the
// fore colour with a one-unit pen, its points at whole percentages of the side.
TEST(MigratePictograms, TheCrossBecomesAFrameAndAFilledPolygon) {
    TKZVLibrary library;
    const TKZVLibSymbol& symbol = MigrateAddPictogram(library, *MigratePictogram(5));
    std::vector<std::string> commands;
    for (int32_t i = 1; i <= symbol.ItemsCount(); ++i) commands.push_back(Described(*symbol.Command(i)));
    const std::vector<std::string> expected = {
        "ScalePen 1",
        "Fill 0",
        "ForeColor FF000000",
        "PenWidth 0.8",
        "RoundCap 1",
        "Rectangle -8,-8 8,8",
        "Fill 1",
        "FillColor FF000000",
        "PenWidth 0.1",
        // 71% of 1600 hundredths is 1136, 15% 240: (11.36 - 8, 2.4 - 8) and so on.
        "Polyline closed 3.36,-5.6 3.36,-5.6 5.6,-3.36 2.24,0 5.6,3.36 3.36,5.6 0,2.24 -3.36,5.6 -5.6,3.36 -2.24,0 "
        "-5.6,-3.36 -3.36,-5.6 0,-2.24 3.36,-5.6",
    };
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(symbol.Name(), QStringLiteral("Cross"));
    EXPECT_EQ(symbol.Units(), TKZVUnits::unMM);
}

TEST(MigratePictograms, TheBuildToolWritesTheLibraryOrSaysWhyNot) {
    const QString tool = QFileInfo(QStringLiteral(KZV_MIGRATE_PROGRAM)).dir().filePath(QStringLiteral("makesymbols"));
    QTemporaryDir folder;
    struct Case {
        QString Target;
        int Status;
    };
    const Case cases[] = {{folder.filePath(QStringLiteral("symbols.lyp")), 0},
                          {folder.filePath(QStringLiteral("missing/symbols.lyp")), 1}};
    for (const Case& c : cases) {
        QProcess process;
        process.start(tool, {c.Target});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), c.Status) << c.Target.toStdString();
        EXPECT_EQ(QFileInfo::exists(c.Target), c.Status == 0);
        EXPECT_EQ(process.readAllStandardError().contains(c.Target.toLocal8Bit()), c.Status != 0);
    }
    TKZVLibrary library;
    library.LoadFromFile(cases[0].Target, QStringLiteral("*"));
    EXPECT_EQ(library.NumSymbols(), static_cast<int32_t>(kMigratePictograms.size()));
}
