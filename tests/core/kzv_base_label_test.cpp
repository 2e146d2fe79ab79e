/*
 * Exercises the label model through its own calls: clearing, layers, dimension styles, counters,
 * symbols, units, editor modes, undo and the codes sent to attached observers. Small test doubles
 * record what the label does to them, and a filled label gives Clear something to remove from
 * every list, so its effect can be read from the counts left behind. Tests work on labels of their
 * own, attach an observer where notifications matter, act, then compare. Positions differ by call:
 * GetLayer, GetDimStyle, GetItem and SetActiveLayer count from 1, while LayerIdx, DimIdx,
 * ActiveLayerIndex and SetActiveDimStyle count from 0.
 */
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_base_measure.h"
#include "platform/exceptions.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

namespace {

// A text-like item that records the font calls it receives.
class TFontItem : public TTestItem, public IKZVFont {
public:
    explicit TFontItem(TKZVBaseLabel& aOwner) : TTestItem(aOwner, TKZVItemType::itText) {}
    // Holds the calls in order of arrival, so a test can check which setters ran and in what
    // sequence.
    std::vector<std::string> Calls;
    float GetInterline() override { return 0; }
    QString GetFontName() override { return {}; }
    float GetFontHeight() override { return 0; }
    bool GetBold() override { return false; }
    bool GetItalic() override { return false; }
    bool GetUnderline() override { return false; }
    TAlphaColor GetFontColor() override { return 0; }
    void SetFontName(const QString&) override { Calls.push_back("name"); }
    void SetFontColor(TAlphaColor) override { Calls.push_back("colour"); }
    void SetFontHeight(float) override { Calls.push_back("height"); }
    void SetInterline(float) override { Calls.push_back("interline"); }
    void SetBold(bool) override { Calls.push_back("bold"); }
    void SetItalic(bool) override { Calls.push_back("italic"); }
    void SetUnderline(bool) override { Calls.push_back("underline"); }
    // Recorded like the others, so that a strikeout call nobody expects would show up in the list
    // and fail the comparison.
    void SetStrikeout(bool) override { Calls.push_back("strikeout"); }
};

// A data-bound item.
class TDataItem : public TTestItem, public IKZVData {
public:
    TDataItem(TKZVBaseLabel& aOwner, TKZVFillType aType, const QString& aName)
        : TTestItem(aOwner, TKZVItemType::itText), Type(aType), Name(aName) {}
    // Public, so a test can read the binding that the label leaves behind.
    TKZVFillType Type;
    QString Name;
    TKZVFillType FillType() override { return Type; }
    TKZVFillType StoredFillType() const override { return Type; }
    QString FillName() override { return Name; }
    QString SymFillName() override { return Name; }
    QString Format() override { return {}; }
    // This is where the unbinding by RemoveCounter becomes visible: the type turns into ftNone and
    // the name becomes empty. The third argument is dropped, as Format returns an empty string
    // anyway.
    void SetData(TKZVFillType aType, const QString& aName, const QString&) override {
        Type = aType;
        Name = aName;
    }
};

// A symbol identified by its GUID alone. It counts CalcBounds calls, which shows whether AddSymbol
// measures a symbol it takes in; a clone keeps the GUID but starts its own count at zero.
class TBoundsSymbol : public TKZVBaseLibSymbol {
public:
    explicit TBoundsSymbol(const QString& aGuid) { fGuid = aGuid; }
    int BoundsCalls = 0;
    void CalcBounds() override { ++BoundsCalls; }
    void CalcOrigin() override {}
    QString JsonDef() const override { return {}; }
    std::unique_ptr<TKZVBaseLibSymbol> Clone() const override { return std::make_unique<TBoundsSymbol>(fGuid); }
    TJson WriteJson() const override { return TJson::object(); }
    bool ParseJson(const TJson&, QString&) override { return true; }
};

// A label with something in every list that Clear empties.
struct TFilledLabel {
    TTestLabel label;
    TTestObserver editor{0};

    // The totals built here must match the row named full in the Clear test. A new label already
    // owns one layer and one dimension style, so adding two of each gives three.
    TFilledLabel() {
        label.AddLayer();
        label.AddLayer();
        TKZVDimStyle::Create(label, QStringLiteral("Two"), 0xFF000000, 0xFF000000, true, false);
        TKZVDimStyle::Create(label, QStringLiteral("Three"), 0xFF000000, 0xFF000000, true, false);
        TKZVCounter::Create(label).Name = QStringLiteral("A");
        TKZVCounter::Create(label).Name = QStringLiteral("B");
        label.AddSymbol(std::make_unique<TBoundsSymbol>(QStringLiteral("{1}")), true);
        label.AddSymbol(std::make_unique<TBoundsSymbol>(QStringLiteral("{2}")), true);
        // Kept by reference because it is selected below. As the first item created it is also the
        // one that tests reach through GetItem(1).
        TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
        label.NewItem<TTestRect>();
        // The argument true sends this rectangle to the preview list, so ItemsCount stays at 2 and
        // PreviewCount becomes 1.
        label.NewItem<TTestRect>(true);
        label.AddToSelection(&line);
        label.Attach(editor);
        // Attaching already sends this observer a code. Dropping it leaves only the codes caused
        // by the test's own action.
        editor.Codes.clear();
    }
};

// Filled by position, so the field order has to agree with CountsOf and with each row of expected
// numbers. The last two fields differ from the rest: they count how often a clearing took place,
// not how long a list is, and therefore go up from 0 to 1.
struct TCounts {
    int items, preview, selection, symbols, layers, styles, counters, undo, valueLists, questions;
    bool operator==(const TCounts&) const = default;
};

TCounts CountsOf(const TTestLabel& l) {
    return {l.ItemsCount(),     l.PreviewCount(), l.SelectionCount(), l.SymbolCount(),     l.LayersCount(),
            l.DimStylesCount(), l.CounterCount(), l.UndoCount(),      l.ValueListsCleared, l.QuestionsCleared};
}

// Lets a failed comparison print named counts instead of raw bytes. It sits in the same namespace
// as TCounts so that the test framework finds it by the argument's type.
std::ostream& operator<<(std::ostream& os, const TCounts& c) {
    return os << "items " << c.items << " preview " << c.preview << " selection " << c.selection << " symbols "
              << c.symbols << " layers " << c.layers << " styles " << c.styles << " counters " << c.counters << " undo "
              << c.undo << " value lists cleared " << c.valueLists << " questions cleared " << c.questions;
}

}  // namespace

// Runs one set of options per row against a freshly filled label. The base entry is treated apart:
// cleLayers takes 3 layers down to 1, while cleBaseLayer removes a single one and leaves 2, and
// the styles behave alike. cleAll also keeps one layer and one style, and it does not touch value
// lists or questions unless their options are named beside it.
TEST(KZVBaseLabel, ClearEmptiesWhatEachOptionNamesAndKeepsTheRest) {
    using enum TKZVClear;
    //                  items prev sel sym lay sty cnt undo vl q
    const TCounts full{2, 1, 1, 2, 3, 3, 2, 2, 0, 0};
    struct Case {
        TKZVClearOpts opts;
        TCounts expected;
    };
    // Deleting the items empties the selection too, since a selected item is one of them, whereas
    // clearing the selection leaves both items in place. Previews are a separate list and survive
    // cleItems.
    const Case cases[] = {
        {{cleAll}, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
        {{cleAll, cleValList, cleAskList}, {0, 0, 0, 0, 1, 1, 0, 0, 1, 1}},
        {{cleItems}, {0, 1, 0, 2, 3, 3, 2, 4, 0, 0}},  // one step deletes both items
        {{cleSelection}, {2, 1, 0, 2, 3, 3, 2, 2, 0, 0}},
        {{cleLayers}, {2, 1, 1, 2, 1, 3, 2, 2, 0, 0}},
        {{cleBaseLayer}, {2, 1, 1, 2, 2, 3, 2, 2, 0, 0}},
        {{cleCounters}, {2, 1, 1, 2, 3, 3, 0, 2, 0, 0}},
        {{cleSymbols}, {2, 1, 1, 0, 3, 3, 2, 2, 0, 0}},
        {{cleAskList}, {2, 1, 1, 2, 3, 3, 2, 2, 0, 1}},
        {{cleValList}, {2, 1, 1, 2, 3, 3, 2, 2, 1, 0}},
        {{cleUndoRedo}, {2, 1, 1, 2, 3, 3, 2, 0, 0, 0}},
        {{clePreview}, {2, 0, 1, 2, 3, 3, 2, 2, 0, 0}},
        {{cleDimStyles}, {2, 1, 1, 2, 3, 1, 2, 2, 0, 0}},
        {{cleBaseStyle}, {2, 1, 1, 2, 3, 2, 2, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        // Clear destroys the state it works on, so each row needs a new fixture. The check before
        // the call stops the test if the starting counts are off, so that no option is blamed for
        // it.
        TFilledLabel f;
        ASSERT_EQ(CountsOf(f.label), full);
        f.label.Clear(c.opts, true);
        EXPECT_EQ(CountsOf(f.label), c.expected) << "options " << c.opts.Bits();
    }
}

// Code 9 goes out in both cases and 7 follows only when painting is requested. The selected item
// must also return to isNormal, since emptying the list alone would leave it marked as selected.
TEST(KZVBaseLabel, ClearOfTheSelectionSendsNineThenSevenWhenPaintingASelection) {
    struct Case {
        bool paint;
        std::vector<int> codes;
    };
    for (const Case& c : {Case{true, {9, 7}}, Case{false, {9}}}) {
        TFilledLabel f;
        f.label.Clear({TKZVClear::cleSelection}, c.paint);
        EXPECT_EQ(f.editor.Codes, c.codes);
        EXPECT_EQ(f.label.GetItem(1)->State(), TKZVItemState::isNormal);
    }
}

// The fixture has already created a line, so getting Line001 again shows that the numbering starts
// over. The pointer comparison tells a first layer that was kept from a new default layer put in
// its place.
TEST(KZVBaseLabel, ClearOfTheItemsRestartsInternalIDsAndKeepsFirstLayerAndStyle) {
    TFilledLabel f;
    TKZVLayer* first = f.label.GetLayer(1);
    f.label.Clear({TKZVClear::cleAll}, false);
    EXPECT_EQ(f.label.GetLayer(1), first);
    EXPECT_EQ(f.label.NewItem<TTestItem>(TKZVItemType::itLine)->ID(), QStringLiteral("Line001"));
}

TEST(KZVBaseLabel, ClearOfTheUndoStackReportsBothStacksEmpty) {
    TFilledLabel f;
    std::vector<std::pair<bool, bool>> events;
    // Both flags mean empty: the pair true, true says there is nothing to undo and nothing to
    // redo. Collecting the events in a vector also proves that exactly one was raised.
    f.label.OnUndoRedoEvent = [&](void*, bool u, bool r) { events.emplace_back(u, r); };
    f.label.Clear({TKZVClear::cleUndoRedo}, false);
    EXPECT_EQ(events, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST(KZVBaseLabel, ClearOfAnEmptyBaseListRaisesBeforeClearingAnything) {
    TTestLabel label;
    // Takes away the only layer and the only style, so that the base options in the next calls
    // have nothing left to remove.
    label.Clear({TKZVClear::cleBaseLayer, TKZVClear::cleBaseStyle}, false);
    EXPECT_THROW(label.Clear({TKZVClear::cleBaseLayer}, false), EArgumentOutOfRangeException);
    EXPECT_THROW(label.Clear({TKZVClear::cleBaseStyle}, false), EArgumentOutOfRangeException);
    label.NewItem<TTestItem>(TKZVItemType::itLine);
    // cleAll would delete the item, but the missing base layer has to be noticed first. The item
    // count of 1 afterwards shows that the call raised before it changed anything.
    EXPECT_THROW(label.Clear({TKZVClear::cleAll, TKZVClear::cleBaseLayer}, false), EArgumentOutOfRangeException);
    EXPECT_EQ(label.ItemsCount(), 1);
}

TEST(KZVBaseLabel, ActiveLayerStaysInsideTheListWhenLayersGo) {
    TFilledLabel f;
    ASSERT_TRUE(f.label.SetActiveLayer(3));
    // Layer 3 is index 2. With a single layer left that index would lie outside the list, so it
    // has to fall back to 0.
    f.label.Clear({TKZVClear::cleLayers}, false);
    EXPECT_EQ(f.label.ActiveLayerIndex(), 0);
    EXPECT_EQ(&f.label.ActiveLayer(), f.label.GetLayer(1));

    // A load with fewer layers: every layer goes, then the file's two come.
    TFilledLabel g;
    ASSERT_TRUE(g.label.SetActiveLayer(3));
    // Styles are activated by a position from 0 and layers by one from 1, so 2 here and 3 above
    // both pick the last entry.
    ASSERT_TRUE(g.label.SetActiveDimStyle(2));
    // cleAll spares one layer and one style, and the two base options remove those as well. An
    // active index of 2 kept from before would lie beyond the two layers and the one style created
    // next.
    g.label.Clear({TKZVClear::cleAll, TKZVClear::cleBaseLayer, TKZVClear::cleBaseStyle}, false);
    TKZVLayer::Create(g.label);
    TKZVLayer::Create(g.label);
    EXPECT_EQ(&g.label.ActiveLayer(), g.label.GetLayer(1));
    TKZVDimStyle::Create(g.label, false);
    EXPECT_EQ(&g.label.ActiveDimStyle(), g.label.GetDimStyle(1));
}

TEST(KZVBaseLabel, DeletingALayerBelowTheActiveOneShiftsTheActiveIndex) {
    TFilledLabel f;
    TKZVLayer* third = f.label.GetLayer(3);
    ASSERT_TRUE(f.label.SetActiveLayer(3));
    // Puts the item on the layer about to be deleted, so the deletion has to move it to the first
    // layer.
    f.label.GetItem(1)->SetLayer(f.label.GetLayer(2));
    // The active layer goes from index 2 to 1 and must still be the same object. Deleting position
    // 2 again removes that active layer itself, and the index drops to 0.
    EXPECT_TRUE(f.label.DeleteLayer(2));
    EXPECT_EQ(&f.label.ActiveLayer(), third);
    EXPECT_EQ(f.label.GetItem(1)->Layer(), f.label.GetLayer(1));
    EXPECT_TRUE(f.label.DeleteLayer(2));
    EXPECT_EQ(f.label.ActiveLayerIndex(), 0);
    // The first layer, by now the only one, is refused with false, while a position outside the
    // list raises.
    EXPECT_FALSE(f.label.DeleteLayer(1));
    EXPECT_THROW(f.label.DeleteLayer(5), EArgumentOutOfRangeException);
}

TEST(KZVBaseLabel, ItemsOnAClearedLayerMoveToTheFirstLayer) {
    TFilledLabel f;
    f.label.GetItem(1)->SetLayer(f.label.GetLayer(3));
    // Follows the same rule as DeleteLayer: an item must not keep pointing at a layer that is
    // gone.
    f.label.Clear({TKZVClear::cleLayers}, false);
    EXPECT_EQ(f.label.GetItem(1)->Layer(), f.label.GetLayer(1));
}

TEST(KZVBaseLabel, LayerAccessorsAndExchange) {
    TTestLabel label;
    EXPECT_EQ(label.GetLayer(1)->Name(), QStringLiteral("Default"));
    EXPECT_EQ(label.GetLayer(1)->Color(), 0xFF000000u);
    // With one layer, positions 0 and 2 both give null, but a negative position raises, so callers
    // have to expect either outcome.
    EXPECT_EQ(label.GetLayer(0), nullptr);
    EXPECT_EQ(label.GetLayer(2), nullptr);
    EXPECT_THROW(label.GetLayer(-1), EArgumentOutOfRangeException);
    TKZVLayer& added = label.AddLayer();
    EXPECT_EQ(added.Name(), QStringLiteral("New Layer"));
    TKZVLayer& third = label.AddLayer();
    // Position 1 exists but is refused, because the first layer keeps its place. The next call
    // fails for another reason: there is no position 4 among three layers.
    EXPECT_FALSE(label.ExchangeLayers(1, 2));
    EXPECT_FALSE(label.ExchangeLayers(2, 4));
    EXPECT_TRUE(label.ExchangeLayers(2, 3));
    EXPECT_EQ(label.LayerIdx(&third), 1);
    // False here means no change, as layer 1 is already active. After the exchange, position 2
    // holds the layer that was created third.
    EXPECT_FALSE(label.SetActiveLayer(1));
    EXPECT_TRUE(label.SetActiveLayer(2));
    EXPECT_EQ(&label.ActiveLayer(), &third);
}

TEST(KZVBaseLabel, ItemsSortByLayerOnlyWithLayerZOrder) {
    TTestLabel label;
    TKZVLayer& top = label.AddLayer();
    TTestItem& a = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    a.SetLayer(&top);
    TTestItem& b = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    EXPECT_EQ(label.GetItem(1), &a);
    // Item a was created first but lies on the second layer, b on the first. Creation order gives
    // a, b; ordering by layer turns it into b, a.
    label.SetLayerZOrder(true);
    EXPECT_EQ(label.GetItem(1), &b);
    EXPECT_EQ(label.GetItem(2), &a);
}

TEST(KZVBaseLabel, DimensionStylesByIndexNameAndID) {
    TTestLabel label;
    ASSERT_EQ(label.DimStylesCount(), 1);
    EXPECT_EQ(label.ActiveDimStyle().Name(), QStringLiteral("Default"));
    EXPECT_EQ(label.ActiveDimStyle().DimColor(), 0xFF808080u);
    TKZVDimStyle& two = TKZVDimStyle::Create(label, QStringLiteral("Two"), 0xFF000000, 0xFF000000, true, false);
    // Position 0 is refused because that style is already active, and 2 because two styles only
    // cover positions 0 and 1.
    EXPECT_FALSE(label.SetActiveDimStyle(0));
    EXPECT_FALSE(label.SetActiveDimStyle(2));
    // Names match without regard to case, so two finds Two. The next call would find it as well,
    // yet returns false because that style is active by then.
    EXPECT_TRUE(label.SetActiveDimStyle(QStringLiteral("two")));
    EXPECT_FALSE(label.SetActiveDimStyle(QStringLiteral("TWO")));
    EXPECT_EQ(&label.ActiveDimStyle(), &two);
    EXPECT_EQ(label.DimStyleByID(two.ID()), &two);
    EXPECT_EQ(label.DimIdx(&two), 1);
    QStringList names;
    label.GetDimStylesNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Default"), QStringLiteral("Two")}));
}

TEST(KZVBaseLabel, CountersAreFoundIgnoringCaseAndUnboundExactlyOnRemoval) {
    TTestLabel label;
    TKZVCounter& a = TKZVCounter::Create(label);
    a.Name = QStringLiteral("Serial");
    EXPECT_EQ(label.FindCounter(QStringLiteral("SERIAL")), &a);
    // The second argument is left out of the search, so a counter is not reported as clashing with
    // its own name.
    EXPECT_TRUE(label.CounterName(QStringLiteral("serial"), nullptr));
    EXPECT_FALSE(label.CounterName(QStringLiteral("serial"), &a));
    TDataItem& bound = *label.NewItem<TDataItem>(TKZVFillType::ftCounter, QStringLiteral("Serial"));
    TDataItem& otherCase = *label.NewItem<TDataItem>(TKZVFillType::ftCounter, QStringLiteral("SERIAL"));
    TDataItem& field = *label.NewItem<TDataItem>(TKZVFillType::ftField, QStringLiteral("Serial"));
    // Unbinding is stricter than FindCounter: an item must be of type ftCounter and spell the name
    // exactly. Of the three items, otherCase fails on spelling and field fails on type, so only
    // bound is released.
    EXPECT_TRUE(label.RemoveCounter(&a));
    EXPECT_EQ(bound.Type, TKZVFillType::ftNone);
    EXPECT_EQ(bound.Name, QString());
    EXPECT_EQ(otherCase.Type, TKZVFillType::ftCounter);
    EXPECT_EQ(field.Type, TKZVFillType::ftField);
    EXPECT_FALSE(label.RemoveCounter(&a));
    EXPECT_EQ(label.CounterCount(), 0);
}

TEST(KZVBaseLabel, SymbolsWithAKnownGuidAreNotAddedTwice) {
    TTestLabel label;
    // Null means that the caller has nothing left to own. An accepted symbol also becomes the
    // current one and has its bounds calculated once.
    EXPECT_EQ(label.AddSymbol(std::make_unique<TBoundsSymbol>(QStringLiteral("{ab}")), true), nullptr);
    TKZVBaseLibSymbol* first = label.CurrentLibSym();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<TBoundsSymbol*>(first)->BoundsCalls, 1);
    // The GUID {AB} equals {ab} when case is ignored. With false the duplicate is handed back to
    // the caller; with true, as in the next call, it is not returned, and the count stays at 1
    // both times.
    auto back = label.AddSymbol(std::make_unique<TBoundsSymbol>(QStringLiteral("{AB}")), false);
    EXPECT_NE(back, nullptr);
    EXPECT_EQ(label.AddSymbol(std::move(back), true), nullptr);
    EXPECT_EQ(label.SymbolCount(), 1);
    label.SetCurrentLibSym(nullptr);
    // Looking a symbol up has a side effect: the one found becomes current, which is why the
    // current symbol is set to null first.
    EXPECT_TRUE(label.FindSymbolByGuid(QStringLiteral("{Ab}")));
    EXPECT_EQ(label.CurrentLibSym(), first);
}

TEST(KZVBaseLabel, UnitsOfLargeLengthsAreKeptOnlyInTheDrawingModes) {
    struct Case {
        TKZVEditorMode mode;
        TKZVUnits expected;
    };
    for (const Case& c :
         {Case{TKZVEditorMode::emLabelling, TKZVUnits::unMM}, Case{TKZVEditorMode::emFlowChart, TKZVUnits::unMM},
          Case{TKZVEditorMode::emDrawing, TKZVUnits::unYd}}) {
        TTestLabel label;
        // The mode is set before the observer is attached, so the recorded codes are just 0 from
        // attaching and 4 from the change of units. The 4 is sent even where yards are turned into
        // millimetres.
        label.SetEditorMode(c.mode);
        TTestObserver editor(0);
        label.Attach(editor);
        label.SetUnits(TKZVUnits::unYd);
        EXPECT_EQ(label.Units(), c.expected);
        EXPECT_EQ(editor.Codes, (std::vector<int>{0, 4}));
    }
}

TEST(KZVBaseLabel, EditorModeSetsLabelNameScaleAndPaper) {
    TTestLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    // Moves the scale away from 1, so that reading 1 after the switch to labelling shows a reset
    // and not an untouched default.
    label.Measure().SetDrawScale(50);
    EXPECT_EQ(label.Measure().LabelName(), QStringLiteral("My drawing"));
    EXPECT_EQ(label.Measure().DrawScale(), 50);
    EXPECT_TRUE(label.Measure().ContinousPaper());
    label.SetEditorMode(TKZVEditorMode::emLabelling);
    EXPECT_EQ(label.Measure().LabelName(), QStringLiteral("My label"));
    EXPECT_EQ(label.Measure().DrawScale(), 1);
    EXPECT_TRUE(label.Editable());
    label.SetEditorMode(TKZVEditorMode::emInteractive);
    EXPECT_FALSE(label.Editable());
}

TEST(KZVBaseLabel, LayerValuesReachTheItemsOnThatLayerOnly) {
    TTestLabel label;
    TKZVLayer& other = label.AddLayer();
    TTestRect& on = *label.NewItem<TTestRect>();
    TTestRect& off = *label.NewItem<TTestRect>();
    off.SetLayer(&other);
    TKZVLayer& base = *label.GetLayer(1);
    base.SetColor(0xFF112233);
    base.SetPenWidth(0.25f);
    base.SetBackColor(0xFF445566);
    // Read after the layer has changed but before SetValues carries the changes to the items, so
    // these are the values that a single Undo has to restore.
    const int32_t penWidth = on.BasePenWidth();
    const TAlphaColor backColor = on.BackColor();
    base.SetValues();
    EXPECT_EQ(on.Color(), 0xFF112233u);
    // The layer's width of 0.25 arrives as 250, because the item stores an integer that is 1000
    // times as large.
    EXPECT_EQ(on.BasePenWidth(), 250);
    EXPECT_EQ(on.BackColor(), 0xFF445566u);
    EXPECT_EQ(off.Color(), 0xFF000000u);
    // One step, through the items' recording setters: its undo gives each back.
    label.Undo();
    EXPECT_EQ(on.Color(), 0xFF000000u);
    EXPECT_EQ(on.BasePenWidth(), penWidth);
    EXPECT_EQ(on.BackColor(), backColor);
    label.Redo();
    // The flag true passes this one property on at once, without SetValues. The item on the other
    // layer keeps its own colour.
    base.SetBackColor(0xFF000001, true);
    EXPECT_EQ(on.BackColor(), 0xFF000001u);
    EXPECT_EQ(off.BackColor(), 0xFFFFFFFFu);
}

TEST(KZVBaseLabel, LayerFontsReachFontItemsInOrderWithoutStrikeout) {
    TTestLabel label;
    TFontItem& text = *label.NewItem<TFontItem>();
    label.GetLayer(1)->SetValues();
    EXPECT_EQ(text.Calls, (std::vector<std::string>{"colour", "name", "height", "bold", "italic", "underline"}));
    text.Calls.clear();
    // Sets the colour the layer already has. It still reaches the item, so an equal value is no
    // reason to skip the update, and none of the other font setters run.
    label.GetLayer(1)->SetFontColor(label.GetLayer(1)->FontColor(), true);
    EXPECT_EQ(text.Calls, std::vector<std::string>{"colour"});
}

TEST(KZVBaseLabel, CommandsOfClearedItemsLoseTheirReceiver) {
    TFilledLabel f;
    f.label.GetItem(1)->SetColor(0xFF0000FF);
    // The undo stack outlives cleItems, so its commands must let go of the deleted items. A null
    // receiver is the sign of that, and Undo has to cope with it.
    f.label.Clear({TKZVClear::cleItems}, false);
    ASSERT_FALSE(f.label.IsUndoEmpty());
    EXPECT_EQ(f.label.UndoTop()->Receiver(), nullptr);
    f.label.UndoTop()->Undo();  // acts on nothing
}

TEST(KZVBaseLabel, DoubleClickAnnouncesTheEditorOfTheSingleSelectedItem) {
    TTestLabel label;
    TTestObserver view(1);
    label.Attach(view);
    TTestRect& table = *label.NewItem<TTestRect>(false, TKZVItemType::itTable);
    TTestRect& image = *label.NewItem<TTestRect>(false, TKZVItemType::itImage);
    label.AddToSelection(&table);
    label.AddToSelection(&image);
    // With two items selected there is no single editor to open, so the call returns false and
    // sends nothing.
    EXPECT_FALSE(label.DoDblClick());
    EXPECT_TRUE(view.Codes.empty());
    label.Clear({TKZVClear::cleSelection}, false);
    label.AddToSelection(&table);
    EXPECT_TRUE(label.DoDblClick());
    // Clearing the selection in between adds no code for this observer, which leaves 13 alone in
    // the list. The assertion also guards the access to the first entry of Values below.
    ASSERT_EQ(view.Codes, std::vector<int>{13});
    EXPECT_EQ(view.Values[0].fInt1, 10);
    EXPECT_EQ(view.Values[0].fInt2, 2);
    EXPECT_TRUE(view.Values[0].fBool);
}

TEST(KZVBaseLabel, EditorActionChangesAreAnnounced) {
    TTestLabel label;
    // Starts from a known action before anyone listens, so whatever this reset sends stays out of
    // the recorded codes.
    label.ResetAction();
    TTestObserver editor(0);
    label.Attach(editor);
    std::vector<QString> infos;
    label.OnInfoMsg = [&](void*, const QString& a, const QString&) { infos.push_back(a); };
    label.SetAction(TKZVEdAction::eaLine);
    label.SetAction(TKZVEdAction::eaLine);
    label.SetAction(TKZVEdAction::eaEdText);
    label.SetAction(TKZVEdAction::eaSymbol);
    label.SetAction(TKZVEdAction::eaSymbol);
    label.ResetAction();
    // Repeating eaLine adds no second 10, while repeating eaSymbol sends 19 again. Messages are
    // rarer than calls: the six calls made while the handler is set up to the end yield three.
    EXPECT_EQ(editor.Codes, (std::vector<int>{0, 10, 19, 19, 11}));
    EXPECT_EQ(infos.size(), 3u);
    EXPECT_EQ(label.Action(), TKZVEdAction::eaSelection);
}

TEST(KZVBaseLabel, DataSetterCopiesTheBindingAndIgnoresNull) {
    TTestLabel source;
    const QString json = QStringLiteral(R"({"rows":[{"a":1}]})");
    source.Data()->SetJson(json);
    TTestLabel label;
    TKZVData* own = label.Data();
    label.SetData(source.Data());
    // SetData copies into the object the label already owns, so pointers obtained earlier stay
    // valid and the source keeps its own. Finding the rows dataset shows that the copy is usable
    // as data and not just as text.
    EXPECT_EQ(label.Data(), own);
    EXPECT_EQ(label.Data()->Json(), json);
    EXPECT_NE(label.Data()->GetDataset(QStringLiteral("rows")), nullptr);
    label.SetData(nullptr);
    EXPECT_EQ(label.Data()->Json(), json);
}
