/*
 * Saves labels in the binary and the JSON form, loads them again and compares the results, and
 * copies items through the label's own clipboard. TFullLabel supplies a label with an entry in
 * each list and a link between two points; Find and ExpectLinked look into the loaded copy.
 * Further tests feed truncated, altered or unknown data to the loaders and expect an error or a
 * skipped item, and a label that can still be used afterwards. TFailingPasteLabel does the same
 * for a paste that breaks off.
 */
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_printinfo.h"
#include "platform/exceptions.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A label with something in every list the file holds; points p and q are joined by a link.
struct TFullLabel {
    TTestLabel label;
    int32_t pID = 0;
    int32_t qID = 0;

    explicit TFullLabel(TKZVEditorMode aMode) {
        // The mode decides which lists a save writes: dimension styles are in the file for a
        // drawing and left out for labelling.
        label.SetEditorMode(aMode);
        label.AddLayer().SetName(QStringLiteral("Second"));
        label.AddLayer().SetName(QStringLiteral("Third"));
        // The label already has a first style, so this one is number 2 and the next number 3.
        TKZVDimStyle::Create(label, QStringLiteral("Two"), 0xFF112233, 0xFF445566, true, false);
        TKZVDimStyle::Create(label, QStringLiteral("Three"), 0xFF000000, 0xFF000000, true, false);
        TKZVCounter::Create(label).Name = QStringLiteral("Serial");
        label.Data()->AddListVal(QStringLiteral("Sizes"));
        label.Data()->AddAskVal(QStringLiteral("Batch"));
        // Symbol 1 is used by the symbol item below; symbol 2 is used by nothing and has to drop
        // out of a saved file.
        label.AddSymbol(std::make_unique<TTestLibSymbol>(QStringLiteral("{A1}"), QStringLiteral("Used")), false);
        label.AddSymbol(std::make_unique<TTestLibSymbol>(QStringLiteral("{B2}"), QStringLiteral("Unused")), false);

        TTestRect& rect = *label.NewItem<TTestRect>();
        SetPoints(rect, {{1000, 2000}, {11000, 7000}});
        TTestPoint& p = *label.NewItem<TTestPoint>();
        SetPoints(p, {{3000, 3000}});
        TTestPoint& q = *label.NewItem<TTestPoint>();
        SetPoints(q, {{9000, 9000}});
        // The IDs are kept because a loaded label has other item objects: its link can be checked
        // only by the numbers of its ends.
        pID = p.InID();
        qID = q.InID();
        TTestLink& link = *label.NewItem<TTestLink>();
        SetPoints(link, {{3000, 3000}, {9000, 9000}});
        // The ends are stored as IDs, so both points must exist and have theirs before the link is
        // set up.
        link.SetFromID(pID);
        link.SetToID(qID);
        TTestSymbolItem& sym = *label.NewItem<TTestSymbolItem>();
        SetPoints(sym, {{5000, 5000}});
        sym.SetSymbol(label.GetSymbol(1));
        TTestDimItem& dim = *label.NewItem<TTestDimItem>();
        dim.SetDimStyle(label.GetDimStyle(2));
    }
};

template <typename T>
T* Find(TKZVBaseLabel& aLabel, TKZVItemType aType) {
    // Items count from 1. The first one of the type is returned, or null if there is none or if it
    // is not a T.
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        if (aLabel.GetItem(i)->ItemType() == aType) return dynamic_cast<T*>(aLabel.GetItem(i));
    return nullptr;
}

// The link is bound to the two points with the stored IDs.
void ExpectLinked(TKZVBaseLabel& aLabel, int32_t aFrom, int32_t aTo) {
    auto* link = Find<TTestLink>(aLabel, TKZVItemType::itLink);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->FromEnd(), nullptr);
    ASSERT_NE(link->ToEnd(), nullptr);
    EXPECT_EQ(link->FromEnd()->InternalID(), aFrom);
    EXPECT_EQ(link->ToEnd()->InternalID(), aTo);
}

// A rectangle whose pasted copy cannot be read.
class TPasteRefusingRect : public TTestRect {
public:
    using TTestRect::TTestRect;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override {
        // Refuses in paste mode alone, so the same rectangle can still be created, copied and
        // saved.
        if (aReadType == TKZVReadType::rdPaste) throw EReadError(QStringLiteral("refused"));
        TTestRect::ReadData(aVersion, bR, aReadType);
    }
};

// The item classes a TFailingPasteLabel can create: an ordinary point and the refusing rectangle.
// The paste test needs both, one that succeeds and one that fails after it.
constexpr std::array kFailingPasteClasses{
    KZVItemClassOf<TTestPoint>(TKZVItemType::itPoint),
    KZVItemClassOf<TPasteRefusingRect>(TKZVItemType::itRectangle),
};

class TFailingPasteLabel : public TTestLabel {
public:
    TFailingPasteLabel() : TTestLabel(kFailingPasteClasses) {}
};

}  // namespace

TEST(LabelFile, SavedLoadedAndSavedAgainIsIdenticalInBothFormsAndModes) {
    for (TKZVEditorMode mode : {TKZVEditorMode::emDrawing, TKZVEditorMode::emLabelling}) {
        TFullLabel full(mode);
        const QByteArray first = full.label.SaveBinary();
        // The unused symbol is dropped from what is written, not from the label being saved: 2
        // here, 1 after loading.
        EXPECT_EQ(full.label.SymbolCount(), 2) << "a save leaves the unused symbol in the label";

        TTestLabel binary;
        binary.LoadBinary(first);
        EXPECT_EQ(binary.SymbolCount(), 1) << "but not in the file";
        // Comparing a second save with the first covers the fields that have no check of their
        // own, as long as they are written.
        EXPECT_EQ(binary.SaveBinary(), first);
        ExpectLinked(binary, full.pID, full.qID);
        // An ASSERT, since the symbol item stores only a reference and the loader has to find the
        // symbol again.
        ASSERT_NE(Find<TTestSymbolItem>(binary, TKZVItemType::itSymbol)->GetSymbol(), nullptr);
        EXPECT_EQ(binary.LayersCount(), 3);
        EXPECT_EQ(binary.CounterCount(), 1);

        const QString json = full.label.GetJsonString(false);
        TTestLabel fromJson;
        fromJson.LoadJson(json.toUtf8());
        EXPECT_EQ(fromJson.GetJsonString(false), json);
        ExpectLinked(fromJson, full.pID, full.qID);

        const bool drawing = mode == TKZVEditorMode::emDrawing;
        EXPECT_EQ(KZVJson::Parse(json.toUtf8()).contains("DimStyles"), drawing);
        if (drawing) {
            // Three styles: the label's first one and the two from the file. The dimension has to
            // point at the loaded label's own style 2, not at a style of the source.
            EXPECT_EQ(binary.DimStylesCount(), 3);
            EXPECT_EQ(Find<TTestDimItem>(binary, TKZVItemType::itDim)->GetDimStyle(), binary.GetDimStyle(2));
        } else {
            EXPECT_EQ(binary.DimStylesCount(), 1) << "the label's own first style stays";
            EXPECT_EQ(binary.Data()->NumQuestions(), 1);
            EXPECT_EQ(binary.Data()->NumListVal(), 1);
        }
    }
}

TEST(LabelFile, BinaryFileBeginsWithHeaderRows) {
    TTestLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.SetUnits(TKZVUnits::unCM);
    // Numbers are stored low byte first: 3000 is 0x0BB8 and appears as b8 0b 00 00.
    const QByteArray bytes = label.SaveBinary();
    // Int32 3000, Int16 editor mode 2, Int16 units 2
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("b80b0000"
                                                "0200"
                                                "0200"));
}

// The streamed file is laid out as the JSON object model writes the same
// document: indentation, key order and number forms.
TEST(LabelFile, JsonTextIsWhatTheObjectModelWrites) {
    for (TKZVEditorMode mode : {TKZVEditorMode::emDrawing, TKZVEditorMode::emLabelling}) {
        for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH, TKZVUnits::unYd}) {
            TFullLabel full(mode);
            full.label.SetUnits(unit);
            // Covers each kind of character a JSON writer treats differently: the quote and
            // backslash, a control character with a short escape, one without, a two-byte letter,
            // and a sign that takes two UTF-16 units and four UTF-8 bytes.
            full.label.GetLayer(2)->SetName(QStringLiteral("Quote \" \\ tab\t control\x01 é 𝄞"));
            for (const bool compact : {false, true}) {
                const QByteArray text = full.label.JsonText(compact);
                // The text is parsed and written again by the object model; an indent of -1 gives
                // the compact form and 2 the indented one. Any difference in spacing, key order or
                // number form shows up as unequal text.
                const std::string model = KZVJson::Parse(text).dump(compact ? -1 : 2);
                EXPECT_EQ(text.toStdString(), model) << int(mode) << " " << int(unit) << " " << compact;
                EXPECT_EQ(full.label.GetJsonString(compact), QString::fromUtf8(text));
            }
        }
    }
}

TEST(LabelFile, JsonKeysComeInFileOrder) {
    TFullLabel full(TKZVEditorMode::emDrawing);
    std::vector<std::string> keys;
    const TJson root = full.label.GetJson();
    // The object keeps its keys in the order they were inserted, so the loop yields them as the
    // file has them.
    for (const auto& [key, value] : root.items()) keys.push_back(key);
    const std::vector<std::string> expected{"Version",   "EditorMode", "Units", "Measures", "BackSurface",
                                            "Settings",  "PrintInfo",  "Data",  "Symbols",  "Layers",
                                            "DimStyles", "Counters",   "Items"};
    EXPECT_EQ(keys, expected);
}

TEST(LabelFile, LoadingStartsFromEmptyValueListsAndQuestions) {
    TFullLabel full(TKZVEditorMode::emLabelling);
    const QByteArray bytes = full.label.SaveBinary();
    const QByteArray json = full.label.GetJsonString(true).toUtf8();
    TTestLabel label;
    // A question from before the load must be replaced, not added to: with both kept the count
    // would be 2. The same is done below for the value list and the JSON form.
    label.Data()->AddAskVal(QStringLiteral("FromBefore"));
    label.LoadBinary(bytes);
    EXPECT_EQ(label.Data()->NumQuestions(), 1);
    EXPECT_EQ(label.Data()->FindAskField(QStringLiteral("FromBefore")), nullptr);
    label.Data()->AddListVal(QStringLiteral("Other"));
    label.LoadJson(json);
    EXPECT_EQ(label.Data()->NumListVal(), 1);
    EXPECT_EQ(label.Data()->NumQuestions(), 1);
}

TEST(LabelFile, EveryTruncatedBinaryFileRaisesAndLeavesAUsableLabel) {
    TFullLabel full(TKZVEditorMode::emDrawing);
    const QByteArray bytes = full.label.SaveBinary();
    // Cuts the file after each possible number of bytes, from none to one short of the whole, so
    // that each field is once the place where reading ends.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        TTestLabel label;
        EXPECT_THROW(label.LoadBinary(bytes.left(n)), Exception) << n;
        EXPECT_FALSE(label.IsReading());
        // Reading state and undo option have to be restored on the way out of a failed load, or
        // later edits would be handled as part of a load.
        EXPECT_TRUE(label.Options().Contains(TKZorvekOption::loUndoRedo));
        // Creating, saving and loading once more proves the label is usable. The item count then
        // equals the source's, so neither this rectangle nor leftovers of the broken load remain.
        label.NewItem<TTestRect>();
        label.SaveBinary();
        label.LoadBinary(bytes);
        ASSERT_EQ(label.ItemsCount(), full.label.ItemsCount()) << n;
    }
}

TEST(LabelFile, JsonWithAKeyMissingOrOfTheWrongKindReadsOrRaisesCleanly) {
    TFullLabel full(TKZVEditorMode::emDrawing);
    const TJson root = full.label.GetJson();
    // One value of each kind: text, array, object and number. For each key the ones of its own
    // kind are left out, because they would not be wrong.
    const TJson wrongs[] = {TJson("text"), TJson::array({1, 2}), TJson::object({{"a", 1}}), TJson(12)};
    for (const auto& [key, value] : root.items()) {
        std::vector<TJson> variants;
        TJson removed = root;
        removed.erase(key);
        variants.push_back(removed);
        for (const TJson& wrong : wrongs) {
            if (wrong.type() == value.type()) continue;
            TJson changed = root;
            changed[key] = wrong;
            variants.push_back(changed);
        }
        for (const TJson& variant : variants) {
            TTestLabel label;
            // Loading may succeed or raise an Exception; both are accepted. What counts is the
            // state afterwards. An exception of another type is not caught here and fails the
            // test.
            try {
                label.LoadJson(KZVJson::Dump(variant));
            } catch (const Exception&) {
            }
            EXPECT_FALSE(label.IsReading()) << key;
            label.NewItem<TTestRect>();
            // The intact document has to load into the same label, whatever the damaged one left
            // in it.
            label.LoadJson(KZVJson::Dump(root));
            EXPECT_EQ(label.ItemsCount(), full.label.ItemsCount()) << key;
        }
    }
}

TEST(LabelFile, JsonWithoutPrintSettingsKeepsTheCurrentOnes) {
    TFullLabel full(TKZVEditorMode::emLabelling);
    TJson root = full.label.GetJson();
    root.erase("PrintInfo");
    TTestLabel label;
    // A value set before the load; it survives because a document without the PrintInfo key does
    // not reset the settings.
    label.PrintInfo().SetNumLabs(7);
    label.LoadJson(KZVJson::Dump(root));
    EXPECT_EQ(label.PrintInfo().NumLabs(), 7);
}

TEST(LabelFile, SymbolItemWithAnUnknownGuidStaysUnbound) {
    TFullLabel full(TKZVEditorMode::emLabelling);
    // Neither symbol of the label has this GUID, so the item finds no match on loading. That is no
    // error: the load succeeds and the symbol pointer stays null.
    Find<TTestSymbolItem>(full.label, TKZVItemType::itSymbol)->Stored = QStringLiteral("{none}");
    TJson root = full.label.GetJson();
    TTestLabel label;
    label.LoadJson(KZVJson::Dump(root));
    EXPECT_EQ(Find<TTestSymbolItem>(label, TKZVItemType::itSymbol)->GetSymbol(), nullptr);
}

TEST(LabelFile, PastedLinkJoinsThePastedNodes) {
    struct Case {
        bool withNodes;
        bool toCopies;
    };
    // Copied together with its points, the link must join the new copies. Copied alone, it joins
    // the original points, which are still in the label.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        TFullLabel full(TKZVEditorMode::emFlowChart);
        TTestLabel& label = full.label;
        if (c.withNodes) {
            label.AddToSelection(label.SearchItem(full.pID, false));
            label.AddToSelection(label.SearchItem(full.qID, false));
        }
        label.AddToSelection(Find<TTestLink>(label, TKZVItemType::itLink));
        label.CopySelection();
        const int32_t before = label.ItemsCount();
        label.PasteFromMemCopy();
        ASSERT_EQ(label.ItemsCount(), before + (c.withNodes ? 3 : 1));
        // The link was selected last and is pasted last, so it is the label's last item.
        auto* pasted = dynamic_cast<TTestLink*>(label.GetItem(label.ItemsCount()));
        ASSERT_NE(pasted, nullptr);
        ASSERT_NE(pasted->FromEnd(), nullptr);
        EXPECT_EQ(pasted->FromEnd()->InternalID() != full.pID, c.toCopies);
        // The paste replaces the selection: were the copies added to it, the counts would be 6 and
        // 2.
        EXPECT_EQ(label.SelectionCount(), c.withNodes ? 3 : 1);
    }
}

TEST(LabelFile, PastingAnEmptyClipboardChangesNothing) {
    TTestLabel label;
    TTestObserver editor(0);
    label.Attach(editor);
    editor.Codes.clear();
    label.PasteFromMemCopy();
    EXPECT_TRUE(editor.Codes.empty());
    EXPECT_EQ(label.ItemsCount(), 0);
}

TEST(LabelFile, JsonItemsCountTheLowSevenBitsOfTheirTypeAndUnknownOnesAreSkipped) {
    TTestLabel label;
    SetPoints(*label.NewItem<TTestPoint>(), {{3000, 4000}});
    TJson root = label.GetJson();
    TJson point = root["Items"][0];
    // 129 is 128 + 1, and its low seven bits give 1, the type of a point. The other three entries
    // have no class and are passed over, which leaves one item.
    point["Type"] = 129;
    root["Items"] = TJson::array(
        {TJson::object({{"Type", 0}}), point, TJson::object({{"Type", 29}}), TJson::object({{"Type", 99}})});
    label.LoadJson(KZVJson::Dump(root));
    ASSERT_EQ(label.ItemsCount(), 1);
    EXPECT_EQ(label.GetItem(1)->ItemType(), TKZVItemType::itPoint);
    EXPECT_FALSE(label.IsReading());

    // An entry that is no object at all is not skipped like an unknown type but raises.
    root["Items"] = TJson::array({1});
    EXPECT_THROW(label.LoadJson(KZVJson::Dump(root)), EJsonException);
}

// A binary record's code counts by its low seven bits; a code without a class
// names itself and where it stands, since nothing else can be read after it.
TEST(LabelFile, BinaryItemCodesCountTheLowSevenBitsAndUnknownOnesAreErrors) {
    TTestLabel label;
    SetPoints(*label.NewItem<TTestPoint>(), {{3000, 4000}});
    QByteArray file = label.SaveBinary();
    TBinaryWriter record;
    label.GetItem(1)->WriteData(record);
    // The only item is the last thing in the file and its record starts with the type code, so the
    // code lies one record length before the end.
    const qsizetype code = file.size() - record.Data().size();
    file[code] = char(0x81);
    TTestLabel read;
    read.LoadBinary(file);
    ASSERT_EQ(read.ItemsCount(), 1);
    EXPECT_EQ(read.GetItem(1)->ItemType(), TKZVItemType::itPoint);
    // 0x80 is unknown as well, since its low seven bits are 0. The message still names the stored
    // byte, 128; the cast to uint8_t keeps it from being printed as -128 where char is signed.
    for (const char stored : {char(0), char(29), char(0x80)}) {
        file[code] = stored;
        try {
            read.LoadBinary(file);
            ADD_FAILURE() << "code " << int(stored) << " was read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Unknown item type %1 at offset %2").arg(int(uint8_t(stored))).arg(code));
        }
    }
}

TEST(LabelFile, ImplausibleCountsAreReadErrors) {
    TTestLabel label;
    const QByteArray file = label.SaveBinary();
    // The file ends with the symbol and item counts.
    for (const qsizetype at : {file.size() - 8, file.size() - 4}) {
        // Both counts are 0 in an empty label. A negative count, one entry that is not there and a
        // huge number all have to end as a read error, the last without an attempt to make room
        // for that many.
        for (const int32_t count : {-1, 1, 0x7FFFFFFF}) {
            QByteArray damaged = file;
            damaged.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&count), 4));
            TTestLabel read;
            EXPECT_THROW(read.LoadBinary(damaged), EReadError) << at << " " << count;
        }
    }
}

TEST(LabelFile, APasteThatFailsHalfWayTakesBackWhatItPasted) {
    TFailingPasteLabel label;
    SetPoints(*label.NewItem<TTestPoint>(), {{1000, 1000}});
    SetPoints(*label.NewItem<TTestRect>(), {{2000, 2000}, {5000, 5000}});
    // The point comes first on purpose: its copy is already in the label when the rectangle
    // refuses, so there is something to take back.
    label.AddToSelection(label.GetItem(1));
    label.AddToSelection(label.GetItem(2));
    label.CopySelection();
    const QByteArray before = label.SaveBinary();
    EXPECT_THROW(label.PasteFromMemCopy(), EReadError);
    EXPECT_EQ(label.ItemsCount(), 2);
    // Comparing the whole file, not just the item count, shows that nothing else the save writes
    // was changed either.
    EXPECT_EQ(label.SaveBinary(), before);
    EXPECT_FALSE(label.IsReading());
}

TEST(LabelFile, AssignCopiesTheDataBinding) {
    TTestLabel label;

    // Set before the copy is made, so the text can reach the second label only through Assign.
    label.Data()->SetJson(QStringLiteral(R"({"rows":[{"a":"1"}]})"));
    TTestLabel copy;
    copy.Assign(label);
    EXPECT_EQ(copy.Data()->Json(), label.Data()->Json());
}
