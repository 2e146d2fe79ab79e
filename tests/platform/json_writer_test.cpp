/*
 * Checks TJsonWriter, which builds JSON text piece by piece, against nlohmann::json's dump and
 * against exact strings. AddValue writes a whole value in the model's layout; the Put calls write
 * single members into the open object and follow number rules of their own. Obj and Arr return a
 * TJsonScope that closes its bracket when destroyed, so blocks have to end before Text gives a
 * complete document.
 */
#include "platform/json_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The JSON object model's own writer: the reference for layout and number text.
std::string ModelText(const TJson& aValue, int aIndent) {
    // The replace handler puts U+FFFD for invalid UTF-8 instead of throwing.
    return aValue.dump(aIndent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WriterText(const TJson& aValue, int aIndent) {
    TJsonWriter writer(aIndent);
    writer.AddValue(aValue);
    return writer.Text();
}

TJson Sample() {
    // Combines what layout and text depend on: escapes, a character beyond 16 bits, empty
    // containers at several depths, and numbers such as 0.0001 and 0.00001, which lie on either
    // side of the change to exponent form.
    return KZVJson::Parse(QByteArray(R"({"Name":"a \"q\" \\ \t\n\r\b\f é 𝄞","Empty":{},"None":[],)"
                                     R"("Nums":[0,-7,5.5,0.0001,0.00001,1e20,-1.5e-7,123456789012345.6,)"
                                     R"(-0.0,2.0,18446744073709551615],)"
                                     R"("Deep":{"A":[{"B":[[],{}]}],"T":true,"F":false,"N":null}})"));
}

}  // namespace

TEST(JsonWriter, LaysOutValuesAsTheObjectModelDoes) {
    TJson sample = Sample();
    // JSON requires escapes for 01 and 1F but not for 7F, so the three bytes cover both sides of
    // that rule.
    sample["Control"] = std::string("\x01\x1f\x7f", 3);
    for (const int indent : {2, 4, -1}) EXPECT_EQ(WriterText(sample, indent), ModelText(sample, indent)) << indent;
}

// from_chars ignores the locale and rounds correctly, so the result can be compared exactly. Text
// that is no number leaves 0.
double ReadBack(const std::string& aText) {
    double value = 0;
    std::from_chars(aText.data(), aText.data() + aText.size(), value);
    return value;
}

// Lengths rounded to three decimals (every millimetre value of the files)
// get the model's text exactly, in its forms (5.0, 0.001, 1e+20).
TEST(JsonWriter, ThreeDecimalNumbersHaveTheModelsText) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 100'000; ++i) {
        // Gives whole thousandths from -10^12 to 10^12 - 1, so the values stay within a billion
        // either way.
        const auto thousandths = static_cast<int64_t>(random() % 2'000'000'000'000) - 1'000'000'000'000;
        const double value = static_cast<double>(thousandths) / 1000.0;
        ASSERT_EQ(WriterText(TJson(value), -1), ModelText(TJson(value), -1)) << value;
    }
}

// Any double, and values of more decimals: the shortest text that reads
// back, never longer than the model's, whose digit generation is not always
// the shortest (6068.2903910000005 for 6068.290391).
TEST(JsonWriter, DoublesAreWrittenShortestAndReadBack) {
    EXPECT_EQ(WriterText(TJson(6068.290391), -1), "6068.290391");
    std::mt19937_64 random(7);
    for (int i = 0; i < 100'000; ++i) {
        // Odd rounds take 64 random bits as a double, which brings in tiny, huge and non-finite
        // values. Even rounds give up to 10^9 with 4 to 9 decimals.
        const double value = i % 2 ? std::bit_cast<double>(random())
                                   : static_cast<double>(static_cast<int64_t>(random() % 10'000'000'000'000)) /
                                         std::pow(10.0, static_cast<double>(4 + random() % 6));
        const std::string text = WriterText(TJson(value), -1);
        const std::string model = ModelText(TJson(value), -1);
        // Has to come before the comparison: "null" reads back as no number, and NaN does not
        // equal itself.
        if (!std::isfinite(value)) {
            ASSERT_EQ(text, "null");
            continue;
        }
        ASSERT_EQ(ReadBack(text), value) << text;
        ASSERT_LE(text.size(), model.size()) << text << " " << model;
    }
}

TEST(JsonWriter, StreamsMembersInCallOrder) {
    TJsonWriter writer;
    {
        // Needs a name: a temporary scope would end, and close the object, in the same statement.
        const TJsonScope root = writer.Obj();
        writer.Put("Text", QStringLiteral("ü"));
        writer.Put("Flag", true);
        writer.Put("Count", int64_t{-9});
        writer.PutFloat("Whole", 5.0);
        writer.PutFloat("Half", 2.5);
        writer.PutSingle("Single", 12.3f);
        {
            // Destroyed in reverse order, so the element closes before the list. The inner block
            // ends the list here; otherwise "Empty" would open inside it.
            const TJsonScope list = writer.Arr("List");
            const TJsonScope element = writer.Obj();
        }
        const TJsonScope empty = writer.Arr("Empty");
    }
    // PutFloat gives 5 for a whole value, where AddValue follows the model and gives 5.0.
    EXPECT_EQ(writer.Text(),
              "{\n  \"Text\": \"ü\",\n  \"Flag\": true,\n  \"Count\": -9,\n  \"Whole\": 5,\n  \"Half\": 2.5,\n"
              "  \"Single\": 12.3,\n  \"List\": [\n    {}\n  ],\n  \"Empty\": []\n}");
}

// A whole value up to 2^53 is an integer, a single its own shortest text.
TEST(JsonWriter, NumbersFollowTheFileRules) {
    struct Case {
        double value;
        bool single;
        const char* text;
    };
    // 9007199254740992 is 2^53, the last whole value written as an integer; the next double,
    // ending in 994, takes the exponent form.
    const Case cases[] = {
        {5.0, false, "5"},
        {-0.0, false, "0"},
        {9007199254740992.0, false, "9007199254740992"},
        {9007199254740994.0, false, "9.007199254740994e+15"},
        {1e20, false, "1e+20"},
        {std::numeric_limits<double>::infinity(), false, "null"},
        {12.3, true, "12.3"},
        {1e10, true, "10000000000"},
        {123456790528.0, true, "123456790528"},  // whole: its value, not its shortest digits
        {1e-7, true, "1e-07"},
    };
    for (const Case& c : cases) {
        TJsonWriter writer(-1);
        {
            // Closed by the end of this block, so the text read below includes the "}".
            const TJsonScope root = writer.Obj();
            if (c.single)
                writer.PutSingle("v", static_cast<float>(c.value));
            else
                writer.PutFloat("v", c.value);
        }
        EXPECT_EQ(writer.Text(), std::string(R"({"v":)") + c.text + "}") << c.value;
    }
}

// An exception leaving a scope does not close it: the text is abandoned.
TEST(JsonWriter, ScopesLeftByAnExceptionStayOpen) {
    TJsonWriter writer(-1);
    try {
        // Its destructor runs during unwinding, before the catch is entered, and has to tell this
        // from a normal end of the block.
        const TJsonScope root = writer.Obj();
        writer.Put("a", 1);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(writer.Text(), R"({"a":1)");
}

#ifndef NDEBUG
TEST(JsonWriterDeathTest, AKeyWrittenTwiceIsCaught) {
    // The block runs in a child process, and the empty pattern accepts whatever message it leaves.
    EXPECT_DEATH(
        {
            TJsonWriter writer;
            const TJsonScope root = writer.Obj();
            writer.Put("a", 1);
            writer.Put("a", 2);
        },
        "");
}
#endif
