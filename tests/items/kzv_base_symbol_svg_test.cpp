/*
 * Checks the SVG of items that show a library symbol. The symbol's drawing commands go once into a
 * group among the definitions, and an item adds a use element that places, turns and scales this
 * group. TSymbolBench builds a symbol from a callback, hands it to its label and puts an item on
 * it; Svg() returns references and definitions apart, and Body() the shapes inside the group. The
 * tests compare these texts for shapes, pen widths, units and group ids.
 */
#include "items/kzv_base_symbol.h"

#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "tests/items/contracts_symbols.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// A label holding one symbol made by aBuild, with an item on it at (20, 10) mm.
struct TSymbolBench {
    // The raw pointer is taken before the move, since the unique pointer is empty afterwards and
    // the label owns the symbol. Place comes last because it reads Symbol. The symbol itself is
    // built in millimetres whatever unit the label has.
    explicit TSymbolBench(const std::function<void(TKZVLibSymbol&)>& aBuild, TKZVUnits aUnit = TKZVUnits::unMM,
                          const QString& aName = QStringLiteral("Mark"))
        : Label(aUnit) {
        auto symbol = TKZVLibSymbol::AddSymbol(aName, QString(), QString(), TKZVUnits::unMM, 0, 0);
        aBuild(*symbol);
        Symbol = symbol.get();
        Label.AddSymbol(std::move(symbol), true);
        Item = &Place(20000, 10000);
    }
    // Puts a further item on the bench's symbol. A test that wants another symbol calls SetSymbol
    // on the result.
    TFakeSymbol& Place(int64_t aX, int64_t aY) {
        auto& item = *Label.NewItem<TFakeSymbol>();
        SetPoints(item, {{aX, aY}});
        item.SetSymbol(Symbol);
        return item;
    }
    // The group id of the symbol.
    std::string Id() const {
        // The id comes from the symbol's GUID without its braces, which XML ids do not allow. The
        // letters in front matter too, since an id may not start with a digit.
        QString id = Symbol->Guid();
        id.remove(u'{').remove(u'}');
        return "sym" + id.toStdString();
    }
    // The reference lines and the definitions, one per line.
    std::pair<std::string, std::string> Svg() {
        // One pair of lists goes through the items in turn, so WriteSVG can see which groups are
        // already defined and leave out a second copy.
        QStringList svg, defs;
        for (int32_t i = 1; i <= Label.ItemsCount(); ++i)
            Label.GetItem(i)->WriteSVG(svg, defs, TKZVExportSVG::svCurUnitNoMed, 1, false);
        EXPECT_TRUE(IsWellFormedXml(SvgDocument(svg, defs)));
        return {svg.join(u'\n').toStdString(), defs.join(u'\n').toStdString()};
    }
    // Cuts off the first and the last line, which are the tags of the group. It is meant for a
    // bench with a single symbol, as a second group would end up in the middle of the result. An
    // empty symbol has a blank line between the tags and gives an empty string.
    std::string Body() {
        const std::string defs = Svg().second;
        const auto first = defs.find('\n') + 1;
        return defs.substr(first, defs.rfind('\n') - first);
    }

    // The label keeps symbol and items alive; the two pointers below only refer to what it holds.
    TBenchLabel Label;
    TKZVLibSymbol* Symbol = nullptr;
    TFakeSymbol* Item = nullptr;
};

}  // namespace

TEST(KZVBaseSymbolSvg, TwoItemsOnOneSymbolShareOneGroup) {
    TSymbolBench bench([](TKZVLibSymbol& s) { s.Line(0, 0, 10, 5); });
    // The second item differs in place and scale, and both belong in its use element. The group
    // must stay the same for the two items.
    bench.Place(40000, 30000).SetScale(2);
    const auto [svg, defs] = bench.Svg();
    const std::string id = bench.Id();
    // The raw strings need the ~ delimiter, because the text has a closing parenthesis followed by
    // a quote, which would end a plain one.
    EXPECT_EQ(svg, R"(<use  href="#)" + id +
                       R"~(" x="0" y="0" transform="translate(20 10) rotate(0) scale(1.0)"/>)~"
                       "\n"
                       R"(<use  href="#)" +
                       id + R"~(" x="0" y="0" transform="translate(40 30) rotate(0) scale(2.0)"/>)~");
    EXPECT_EQ(defs,
              R"(<g id=")" + id +
                  R"(">)"
                  "\n"
                  R"(<line x1="0" y1="0" x2="10" y2="5"  stroke="#000000" stroke-width="0.1" stroke-linecap="butt" />)"
                  "\n</g>");
}

TEST(KZVBaseSymbolSvg, SameNamedSymbolsKeepGroupsOfTheirOwn) {
    TSymbolBench bench([](TKZVLibSymbol& s) { s.Line(0, 0, 10, 5); }, TKZVUnits::unMM, QStringLiteral("Two words"));
    // Both symbols have the same name, with a space in it. Ids made from the name would clash, one
    // drawing would be lost, and the space would not be valid in an id.
    auto other = TKZVLibSymbol::AddSymbol(QStringLiteral("Two words"), QString(), QString(), TKZVUnits::unMM, 0, 0);
    other->Circle(1, 1, 1);
    TKZVLibSymbol* second = other.get();
    bench.Label.AddSymbol(std::move(other), true);
    bench.Place(0, 0).SetSymbol(second);
    const std::string defs = bench.Svg().second;
    EXPECT_NE(defs.find("<line"), std::string::npos);
    EXPECT_NE(defs.find("<circle"), std::string::npos);
    EXPECT_EQ(defs.find("Two words"), std::string::npos);
}

TEST(KZVBaseSymbolSvg, ScaleAndAngleAreWrittenToThreeDecimals) {
    struct Case {
        float scale, angle;
        const char* transform;
    };
    // Float noise such as that of 45.6f disappears in the rounding, and 12.3456 becomes 12.346. A
    // whole scale keeps one decimal, 2.0, while a whole angle is written without any.
    const Case cases[] = {{2, 0, "rotate(0) scale(2.0)"},
                          {1.5f, 45.6f, "rotate(45.6) scale(1.5)"},
                          {0.35f, 90, "rotate(90) scale(0.35)"},
                          {12.3456f, 0.25f, "rotate(0.25) scale(12.346)"}};
    for (const Case& c : cases) {
        TSymbolBench bench([](TKZVLibSymbol& s) { s.Line(0, 0, 1, 1); });
        bench.Item->SetScale(c.scale);
        bench.Item->SetAngle(c.angle);
        EXPECT_NE(bench.Svg().first.find(c.transform), std::string::npos) << bench.Svg().first;
    }
}

TEST(KZVBaseSymbolSvg, AnUnscaledPenKeepsItsWidthInTheScaledGroup) {
    // The group is drawn at twice its size. The first line is written with 0.6 / 2 = 0.3 and so
    // appears 0.6 wide; after ScalePen(true) the 0.6 is written as it is and grows with the
    // symbol.
    TSymbolBench bench([](TKZVLibSymbol& s) { s.LineWidth(0.6f).Line(0, 0, 1, 1).ScalePen(true).Line(1, 1, 2, 2); });
    bench.Item->SetScale(2);
    const std::string body = bench.Body();
    EXPECT_EQ(body,
              R"(<line x1="0" y1="0" x2="1" y2="1"  stroke="#000000" stroke-width="0.3" stroke-linecap="butt" />)"
              R"(<line x1="1" y1="1" x2="2" y2="2"  stroke="#000000" stroke-width="0.6" stroke-linecap="butt" />)");
}

TEST(KZVBaseSymbolSvg, CommandsInsideAPathBecomeOnePath) {
    TSymbolBench bench([](TKZVLibSymbol& s) {
        s.Filled(false)
            .Path(true)
            .Line(0, 0, 10, 0)
            .Polyline(std::array{10.f, 0.f, 10.f, 10.f, 5.f, 12.f})
            .Arc(5, 12, 2.5f, 13, 0, 10)
            .Path(false);
    });
    const std::string body = bench.Body();
    EXPECT_EQ(body.rfind("<path", 0), 0u) << body;
    EXPECT_EQ(body.find("<path", 1), std::string::npos) << body;
    // The first command gives the M, the later ones continue with L and A even where a point
    // repeats. 2.83 is the radius of the circle through the three arc points (5, 12), (2.5, 13)
    // and (0, 10).
    EXPECT_EQ(body.substr(0, 55), R"(<path d=" M0 0 L10 0 L10 0 L10 10 L5 12 A 2.83,2.83 0 0)") << body;
    EXPECT_NE(body.find(",1 0,10 Z"), std::string::npos) << body;
    EXPECT_NE(body.find(R"( Z"  stroke="#000000" fill="none" stroke-width="0.1" stroke-linecap="butt" />)"),
              std::string::npos)
        << body;
}

TEST(KZVBaseSymbolSvg, ShapesInMillimetresOfTheDrawing) {
    struct Case {
        const char* name;
        void (*build)(TKZVLibSymbol&);
        const char* element;
    };
    const Case cases[] = {
        {"rectangle of negative size", [](TKZVLibSymbol& s) { s.Filled(false).Rectangle(10, 8, 2, 4, 0); },
         R"(<rect x="1" y="2" width="4" height="2"  fill="none"  stroke="#000000" stroke-width="0.1"/>)"},
        {"rounded filled rectangle",
         [](TKZVLibSymbol& s) { s.Filled(true).BackColor(0xFF00FF00).Rectangle(0, 0, 4, 2, 1); },
         R"(<rect x="0" y="0" width="2" height="1"  rx="0.50"  fill="#00FF00"  stroke="#000000" stroke-width="0.1"/>)"},
        {"ellipse", [](TKZVLibSymbol& s) { s.Filled(false).Ellipse(4, 6, 2, 1); },
         R"(<ellipse cx="2" cy="3" rx="1" ry="0.50" fill="none"  stroke="#000000" stroke-width="0.1" stroke-linecap="butt" />)"},
        {"large arc", [](TKZVLibSymbol& s) { s.Arc(0, 0, 10, 10, 20, 0).Arc(0, 0, 10, -14, 20, 0); }, nullptr},
        {"text escaped",
         [](TKZVLibSymbol& s) {
             s.FontName(QStringLiteral("A&B")).FontBold(false).FontItalic(false).FontUnderline(false);
             s.Text(4, 2, QStringLiteral("<1 & 2>"), TKZVHorzAlign::haCenter, TKZVVertAlign::vaCenter, 90);
         },
         // centred on (2, 1): the baseline (0.905 - 0.212) / 2 em below it, turned about it
         R"(<text x="2" y="4.46" font-family="A&amp;B" font-size="10"  fill="#000000" xml:space="preserve")"
         R"( text-anchor="middle" transform="rotate(-90 2 1) ">&lt;1 &amp; 2&gt;</text>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSymbolBench bench(c.build);
        // In drawing mode with a scale of 2, lengths of the symbol are halved on paper. The
        // rectangle from (10, 8) to (2, 4) is put in order and becomes x 1, y 2, width 4, height
        // 2, while the pen stays at 0.1. The bounds are computed again because the item was placed
        // before the scale was set.
        bench.Label.SetEditorMode(TKZVEditorMode::emDrawing);
        bench.Label.Measure().SetDrawScale(2);
        bench.Item->CalcBounds();
        const std::string body = bench.Body();
        if (c.element) {
            EXPECT_EQ(body, c.element);
            continue;
        }
        // Through (0, 0), (10, 10), (20, 0): a half circle, small; through (10, -14): more than half.
        EXPECT_NE(body.find(R"(<path d="M 0,0 A 5,5 0 0,0 10,0")"), std::string::npos) << body;
        // The end point is the same for both arcs, so the large-arc flag has to tell them apart: 0
        // for the first and 1 for the second.
        EXPECT_NE(body.find(" 0 1,1 10,"), std::string::npos) << body;
    }
}

TEST(KZVBaseSymbolSvg, AnInchLabelWritesTheNumbersOfAMillimetreOne) {
    const auto build = [](TKZVLibSymbol& s) {
        s.LineWidth(0.3f).Ellipse(4, 6, 2, 1).Polygon(std::array{0.f, 0.f, 1.f, 2.f, 3.f, 0.f});
        s.Filled(true).Polygon(std::array{0.f, 0.f, 1.f, 2.f, 3.f, 0.f}).Sector(5, 5, 2, 0, 270);
    };
    TSymbolBench mm(build, TKZVUnits::unMM);
    TSymbolBench inch(build, TKZVUnits::unINCH);
    mm.Item->SetScale(1.5f);
    inch.Item->SetScale(1.5f);
    QString inchDefs = QString::fromStdString(inch.Svg().second);
    // The two symbols have GUIDs of their own, so one id is replaced by the other before the texts
    // can match.
    inchDefs.replace(QString::fromStdString(inch.Id()), QString::fromStdString(mm.Id()));
    EXPECT_EQ(inchDefs.toStdString(), mm.Svg().second);
    // The sector covers 270 degrees, more than a half circle, so its large-arc flag must be 1.
    EXPECT_NE(mm.Body().find(R"(A2,2 0 1,1 )"), std::string::npos) << mm.Body();
}

TEST(KZVBaseSymbolSvg, PenWidthZeroLeavesOutUnfilledRoundShapes) {
    TSymbolBench bench([](TKZVLibSymbol& s) {
        s.Filled(false).Circle(1, 1, 1).Ellipse(1, 1, 1, 1).Sector(1, 1, 1, 0, 90).Line(0, 0, 1, 1);
    });
    // The width set on the item replaces that of the commands. An unfilled outline without a pen
    // would show nothing, so circle, ellipse and sector are dropped, but the line is still
    // written.
    bench.Item->SetPenWidth(0);
    const std::string body = bench.Body();
    EXPECT_EQ(body.find("<circle"), std::string::npos);
    EXPECT_EQ(body.find("<ellipse"), std::string::npos);
    EXPECT_EQ(body.find("<path"), std::string::npos);
    EXPECT_NE(body.find("<line"), std::string::npos);
}

TEST(KZVBaseSymbolSvg, ASymbolWithoutCommandsGivesAnEmptyGroup) {
    TSymbolBench bench([](TKZVLibSymbol&) {});
    // The group is written even when empty, because the item's use element refers to its id.
    EXPECT_EQ(bench.Svg().second, "<g id=\"" + bench.Id() + "\">\n\n</g>");
}
