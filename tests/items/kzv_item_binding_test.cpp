/*
 * Checks how text and paragraph items are bound to data sources and how text changes are recorded
 * for undo. SetData turns a prefixed name into a stored fill type and a field name. StoredFillType
 * gives that kind at once, while FillType reports it only after the label's data is linked. The
 * last test looks at the command on top of the label's undo stack after each setter and undoes one
 * directly.
 */
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_data.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

namespace {

// type and name are what goes into SetData; fill and field are what the item must hold afterwards.
struct BindCase {
    TKZVFillType type;
    const char* name;
    TKZVFillType fill;
    const char* field;
};

// With ftNone the first character picks the kind and is cut off, so ~Name becomes field Name. The
// last row passes ftCsv itself, and there ^Col keeps its prefix.
constexpr BindCase kBindCases[] = {
    {TKZVFillType::ftNone, "~Name", TKZVFillType::ftField, "Name"},
    {TKZVFillType::ftNone, "@Cnt", TKZVFillType::ftCounter, "Cnt"},
    {TKZVFillType::ftNone, "=Sizes", TKZVFillType::ftList, "Sizes"},
    {TKZVFillType::ftNone, "{Root", TKZVFillType::ftJson, "Root"},
    {TKZVFillType::ftNone, "?Who", TKZVFillType::ftAsk, "Who"},
    {TKZVFillType::ftCsv, "^Col", TKZVFillType::ftCsv, "^Col"},
};

// Text and paragraph bind alike: the prefix picks the kind, the stored text becomes the name.
template <typename Item>
void CheckBindings() {
    for (const BindCase& c : kBindCases) {
        TBenchLabel label;
        Item item(label);
        item.SetText(QStringLiteral("before"));
        item.SetData(c.type, QString::fromUtf8(c.name), QStringLiteral("fmt"));
        EXPECT_EQ(item.StoredFillType(), c.fill) << c.name;
        EXPECT_EQ(item.FillName(), QString::fromUtf8(c.field)) << c.name;
        EXPECT_EQ(item.Format(), "fmt") << c.name;
        EXPECT_EQ(item.Text(), QString::fromUtf8(c.field)) << c.name;

        // The reserved name wins over the ftField passed with it: the kind becomes none and the
        // fill name empty.
        item.SetData(TKZVFillType::ftField, QStringLiteral("-Unassign-"), QString());
        EXPECT_EQ(item.StoredFillType(), TKZVFillType::ftNone) << c.name;
        EXPECT_TRUE(item.FillName().isEmpty()) << c.name;
        EXPECT_EQ(item.Text(), QString::fromUtf8(c.field)) << c.name;  // the former field name stays
    }
}

TEST(ItemBinding, PrefixesChooseTheSourceAndUnassignClearsIt) {
    CheckBindings<TFakeText>();
    CheckBindings<TFakePara>();
}

TEST(ItemBinding, SettingTextDropsTheBindingOfATextOnly) {
    TBenchLabel label;
    // Without linked data FillType would read none for both items, and the difference between them
    // would not show.
    label.Data()->SetLinkData(true);
    auto& text = *label.NewItem<TFakeText>();
    auto& para = *label.NewItem<TFakePara>();
    text.SetData(TKZVFillType::ftNone, QStringLiteral("~Name"), QString());
    para.SetData(TKZVFillType::ftNone, QStringLiteral("~Name"), QString());
    // Typing into a text item clears its kind and name, while the same call leaves the paragraph
    // bound to Name.
    text.SetText(QStringLiteral("Typed"));
    para.SetText(QStringLiteral("Typed"));
    EXPECT_EQ(text.FillType(), TKZVFillType::ftNone);
    EXPECT_TRUE(text.FillName().isEmpty());
    EXPECT_EQ(text.DisplayText(), "Typed");
    EXPECT_EQ(para.FillType(), TKZVFillType::ftField);
    EXPECT_EQ(para.FillName(), "Name");
}

TEST(ItemBinding, FillTypeReadsNoneUntilTheDataIsLinked) {
    TBenchLabel label;
    TFakeText text(label);
    text.SetData(TKZVFillType::ftNone, QStringLiteral("~Name"), QString());
    EXPECT_EQ(text.FillType(), TKZVFillType::ftNone);
    // The name with its prefix is rebuilt from the stored kind, so it reads ~Name even while
    // FillType still gives none.
    EXPECT_EQ(text.SymFillName(), "~Name");
    label.Data()->SetLinkData(true);
    EXPECT_EQ(text.FillType(), TKZVFillType::ftField);
}

TEST(ItemBinding, TextAndFontNameRecordTheValueTheyReplace) {
    TBenchLabel label;
    auto& text = *label.NewItem<TFakeText>();
    text.SetText(QStringLiteral("one"));
    text.SetFontName(QStringLiteral("Courier"));
    // The cast gives null if the top command is of another type, and the ASSERT then stops the
    // test before the pointer is used.
    auto* font = dynamic_cast<TKZVTxtCmd*>(label.UndoTop());
    ASSERT_NE(font, nullptr);
    // The index tells which text property a command restores: 1 for the font name, 2 for the text.
    // The value is the one replaced, here the font the item had before Courier.
    EXPECT_EQ(font->Idx(), 1);
    EXPECT_EQ(font->Value(), "Arial");
    text.SetText(QStringLiteral("two"));
    auto* command = dynamic_cast<TKZVTxtCmd*>(label.UndoTop());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Idx(), 2);
    EXPECT_EQ(command->Value(), "one");
    // Undoing the text command brings back "one" but must leave the later-set font alone, as each
    // command holds a single property.
    command->Undo();
    EXPECT_EQ(text.Text(), "one");
    EXPECT_EQ(text.FontName(), "Courier");
}

}  // namespace
