/*
 * Checks the value lists and questions that a TKZVData holds, with a fresh TFakeDataOwner in each
 * test. Entries are added by name, reached by an index that starts at 1, then edited, answered,
 * saved, copied or deleted. Two ways of comparing names run side by side: adding, renaming and the
 * validity checks tell upper from lower case, while finding an entry or its answer does not. The
 * owner notes reported deletions in Unbound, so the tests can see that side effect. Refused input
 * shows up either as a false return or as a message caught by RaisedMessage.
 */
#include "core/kzv_base_data.h"

#include "tests/core/data_test_helpers.h"
#include "tests/core/fake_data_owner.h"
#include "tests/core/record_helpers.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

TEST(DataValueLists, UniquenessIsExactLookUpIgnoresCase) {
    TFakeDataOwner owner;
    TKZVData& data = owner.Data;
    EXPECT_TRUE(data.AddListVal("Size"));
    EXPECT_FALSE(data.AddListVal("Size"));
    EXPECT_TRUE(data.AddListVal("SIZE"));
    ASSERT_EQ(data.NumListVal(), 2);
    EXPECT_TRUE(data.NameListExists("SIZE"));
    EXPECT_FALSE(data.NameListExists("size"));
    // Both entries match when case is ignored, and the first one wins. Even "SIZE", the exact name
    // of entry 2, finds entry 1, so an entry that differs only in case from an earlier one can't
    // be reached by FindListVal.
    EXPECT_EQ(data.FindListVal("size"), data.GetListVal(1));
    EXPECT_EQ(data.FindListVal("SIZE"), data.GetListVal(1));
    // With two entries the valid indexes are 1 and 2; the neighbours on both sides give null
    // instead of raising.
    EXPECT_EQ(data.GetListVal(0), nullptr);
    EXPECT_EQ(data.GetListVal(3), nullptr);
    EXPECT_EQ(RaisedMessage([&] { data.GetListVal(2)->SetName("Size"); }), "The name must be unique");
    EXPECT_EQ(data.GetListVal(2)->Name(), "SIZE");
    // An entry's own current name doesn't count as a duplicate, so setting it again is accepted.
    data.GetListVal(2)->SetName("SIZE");
    EXPECT_EQ(data.GetListVal(2)->Name(), "SIZE");
}

TEST(DataQuestions, UniquenessIsExactLookUpIgnoresCase) {
    TFakeDataOwner owner;
    TKZVData& data = owner.Data;
    EXPECT_TRUE(data.AddAskVal("Lot"));
    EXPECT_TRUE(data.AddAskVal("lot"));
    EXPECT_FALSE(data.AddAskVal("lot"));
    EXPECT_EQ(data.NumQuestions(), 2);
    EXPECT_EQ(data.FindAskField("LOT"), data.GetAskField(1));
    // The exact check finds no "LOT" although the lookup above just did; a false here doesn't mean
    // that FindAskField returns null.
    EXPECT_FALSE(data.NameAskExists("LOT"));
    EXPECT_EQ(RaisedMessage([&] { data.GetAskField(1)->SetName("lot"); }), "The name must be unique");
    EXPECT_EQ(RaisedMessage([&] { data.GetAskField(1)->SetName(""); }), "The text cannot be empty");
    EXPECT_EQ(data.GetAskField(1)->Name(), "Lot");
}

// A duplicate name makes the add return false, but an empty one raises, so a caller has to handle
// both. The counts stay at 0, which shows that the failed add puts nothing in the lists.
TEST(DataValueLists, EmptyNameIsRefusedWithoutLeavingAnObject) {
    TFakeDataOwner owner;
    EXPECT_EQ(RaisedMessage([&] { owner.Data.AddListVal(""); }), "The text cannot be empty");
    EXPECT_EQ(RaisedMessage([&] { owner.Data.AddAskVal(""); }), "The text cannot be empty");
    EXPECT_EQ(owner.Data.NumListVal(), 0);
    EXPECT_EQ(owner.Data.NumQuestions(), 0);
}

TEST(DataValueLists, ValuesIgnoreCaseAndRoundTripAsLines) {
    TFakeDataOwner owner;
    owner.Data.AddListVal("L");
    TKZValList& list = *owner.Data.GetListVal(1);
    // "A" equals the stored "a" when case is ignored, so it is dropped and the first spelling and
    // the order of arrival remain.
    for (const char* value : {"a", "b", "A", "c"}) list.AddValue(value);
    EXPECT_EQ(list.Values(), QStringList({"a", "b", "c"}));
    EXPECT_FALSE(list.DeleteValue("x"));
    // clang-format off
    EXPECT_EQ(BinaryOf(list), QByteArray::fromHex("01" "4C" "09" "610D0A620D0A630D0A"));
    // clang-format on
    list.Active = true;
    // Active is set on the source before it is written, yet the copy reads back false: the flag
    // belongs to the running session and isn't part of the saved form.
    TKZValList copy(owner.Data);
    ReadBinary(copy, BinaryOf(list));
    EXPECT_EQ(copy.Name(), "L");
    EXPECT_EQ(copy.Values(), list.Values());
    EXPECT_FALSE(copy.Active);
    EXPECT_TRUE(list.DeleteValue("B"));
    EXPECT_EQ(list.Values(), QStringList({"a", "c"}));
    // Line breaks of any kind separate values when read.
    TKZValList mixed(owner.Data);
    mixed.ReadJson(3000, TJson::parse(R"({"Name": "M", "Values": "x\ny\rz"})"));
    EXPECT_EQ(mixed.Values(), QStringList({"x", "y", "z"}));
}

TEST(DataQuestions, JsonKeepsAskType) {
    TFakeDataOwner owner;
    owner.Data.AddAskVal("Q");
    TKZAskField& ask = *owner.Data.GetAskField(1);
    ask.AskType = TKZVAskType::atNumber;
    ask.Question = "How many?";
    ask.Active = true;
    const TJson json = ElementJsonOf(ask);
    // The type is written as its number, and Active is left out even though it was set above.
    EXPECT_EQ(json, TJson::parse(R"({"AskType": 2, "Name": "Q", "Question": "How many?"})"));
    TKZAskField copy(owner.Data);
    // Set beforehand so that the check below proves that reading clears the flag, not merely that
    // it starts false.
    copy.Active = true;
    copy.ReadJson(3000, json);
    EXPECT_EQ(copy.AskType, TKZVAskType::atNumber);
    EXPECT_EQ(copy.Name(), "Q");
    EXPECT_EQ(copy.Question, "How many?");
    EXPECT_FALSE(copy.Active);
}

TEST(DataQuestions, AnswersByType) {
    TFakeDataOwner owner;
    TKZVData& data = owner.Data;
    for (const char* name : {"text", "int", "num", "date"}) data.AddAskVal(name);
    data.GetAskField(1)->AnsText = "42";
    data.GetAskField(2)->AskType = TKZVAskType::atInteger;
    data.GetAskField(2)->AnsInt = 7;
    data.GetAskField(3)->AskType = TKZVAskType::atNumber;
    data.GetAskField(3)->AnsNumber = -2.75;
    data.GetAskField(4)->AskType = TKZVAskType::atDateTime;
    data.GetAskField(4)->AnsDateTime = EncodeDateTime(2024, 3, 14, 15, 30);
    struct Case {
        const char* name;
        const char* format;
        const char* text;
        int32_t integer;
        float number;
    };
    // An empty format gives the plain form of the answer. The number -2.75 rounds to "-2.8" as
    // text but is cut towards zero to -2 as an integer. The date is a day count: 45365 whole days,
    // plus 15.5 / 24 = 0.646 for half past three. The text answer "42" also converts to a number.
    // An unknown name comes back as its own text and counts as 0.
    const Case cases[] = {
        {"TEXT", "", "42", 42, 42},
        {"int", "", "7", 7, 7},
        {"int", "000", "007", 7, 7},
        {"num", "", "-2.75", -2, -2.75f},
        {"num", "0.0", "-2.8", -2, -2.75f},
        {"date", "", "03/14/2024", 45365, 45365.646f},
        {"date", "yyyy-mm-dd hh:nn", "2024-03-14 15:30", 45365, 45365.646f},
        {"none", "0.0", "none", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.DataAsk(c.name, c.format), c.text) << c.name << " " << c.format;
        EXPECT_EQ(data.DataAskInt(c.name), c.integer) << c.name;
        EXPECT_FLOAT_EQ(data.DataAskNum(c.name), c.number) << c.name;
    }
    // Text that isn't a number yields 0 instead of raising, so 0 alone doesn't tell a real zero
    // from an unusable answer.
    data.GetAskField(1)->AnsText = "many";
    EXPECT_EQ(data.DataAskInt("text"), 0);
    EXPECT_EQ(data.DataAskNum("text"), 0);
}

TEST(DataValueLists, AnswerIsTheChosenValue) {
    TFakeDataOwner owner;
    owner.Data.AddListVal("Colour");
    owner.Data.GetListVal(1)->AnsText = "Red";
    // The number format has no effect on a chosen value, and a list that doesn't exist yields the
    // name that was asked for.
    EXPECT_EQ(owner.Data.DataList("COLOUR", "0.00"), "Red");
    EXPECT_EQ(owner.Data.DataList("Size", ""), "Size");
}

TEST(DataValueLists, DeletingUnbindsItemsByExactName) {
    TFakeDataOwner owner;
    owner.Data.AddListVal("A");
    owner.Data.AddListVal("a");
    owner.Data.AddAskVal("Q");
    EXPECT_FALSE(owner.Data.DeleteList(3));
    // Index 2 is "a". The owner must be told that exact spelling, because items bound to "A" have
    // to keep their binding.
    EXPECT_TRUE(owner.Data.DeleteList(2));
    EXPECT_TRUE(owner.Data.DeleteAsk(1));
    EXPECT_FALSE(owner.Data.DeleteAsk(1));
    using Unbind = std::pair<TKZVFillType, QString>;
    // Only the two successful deletions are reported, in the order they happened; the failed calls
    // with index 3 and with the emptied question list add nothing.
    EXPECT_EQ(owner.Unbound, (std::vector<Unbind>{{TKZVFillType::ftList, "a"}, {TKZVFillType::ftAsk, "Q"}}));
    ASSERT_EQ(owner.Data.NumListVal(), 1);
    EXPECT_EQ(owner.Data.GetListVal(1)->Name(), "A");
}

TEST(DataValueLists, ResetActiveClearsFlagsAndValidityFollowsExactNames) {
    TFakeDataOwner owner;
    TKZVData& data = owner.Data;
    data.AddListVal("L");
    data.AddAskVal("Q");
    data.GetListVal(1)->Active = true;
    data.GetAskField(1)->Active = true;
    data.SetHasList(true);
    data.SetHasQuest(true);
    data.ResetActive();
    EXPECT_FALSE(data.HasList());
    EXPECT_FALSE(data.HasQuest());
    EXPECT_FALSE(data.GetListVal(1)->Active);
    EXPECT_FALSE(data.GetAskField(1)->Active);
    EXPECT_TRUE(data.IsValidData(TKZVFillType::ftList, "L"));
    EXPECT_FALSE(data.IsValidData(TKZVFillType::ftList, "l"));
    EXPECT_TRUE(data.IsValidData(TKZVFillType::ftAsk, "Q"));
    EXPECT_FALSE(data.IsValidData(TKZVFillType::ftAsk, "q"));
}

// The copies keep names, values, questions and answers; the source and the
// items bound to what the target held stay as they are.
TEST(DataValueLists, AssignListsTakesCopiesInPlaceOfItsOwn) {
    TFakeDataOwner from;
    from.Data.AddListVal("Sizes");
    TKZValList& sizes = *from.Data.GetListVal(1);
    sizes.AssignValues({"S", "M"});
    sizes.AnsText = "M";
    from.Data.AddAskVal("Weight");
    TKZAskField& weight = *from.Data.GetAskField(1);
    weight.Question = "Net weight?";
    weight.AskType = TKZVAskType::atNumber;
    weight.AnsNumber = 2.5;
    TFakeDataOwner to;
    // The target starts with one entry of each kind, so the counts of 1 below prove replacement;
    // appending would give 2.
    to.Data.AddListVal("Colours");
    to.Data.AddAskVal("Code");
    to.Data.AssignLists(from.Data);
    ASSERT_EQ(to.Data.NumListVal(), 1);
    ASSERT_EQ(to.Data.NumQuestions(), 1);
    const TKZValList& list = *to.Data.GetListVal(1);
    EXPECT_NE(&list, &sizes);
    EXPECT_EQ(list.Name(), "Sizes");
    EXPECT_EQ(list.Values(), QStringList({"S", "M"}));
    EXPECT_EQ(list.AnsText, "M");
    const TKZAskField& ask = *to.Data.GetAskField(1);
    EXPECT_EQ(ask.Name(), "Weight");
    EXPECT_EQ(ask.Question, "Net weight?");
    EXPECT_EQ(ask.AskType, TKZVAskType::atNumber);
    EXPECT_EQ(ask.AnsNumber, 2.5);
    // The source's date answer was never set, so it is compared with the source itself and not
    // with a fixed value.
    EXPECT_EQ(ask.AnsDateTime, weight.AnsDateTime);
    EXPECT_TRUE(to.Unbound.empty());
    EXPECT_EQ(BinaryOf(to.Data), BinaryOf(from.Data));
    to.Data.GetListVal(1)->AssignValues({"L"});
    EXPECT_EQ(sizes.Values(), QStringList({"S", "M"})) << "a copy, not the source";
}
