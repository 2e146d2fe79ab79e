/*
 * Holds KZVReadJson to the behaviour of nlohmann::json's parser: chosen edge cases and 5000
 * randomly damaged documents go through both, which have to agree on refusal and on the value.
 * Further tests cover what that comparison leaves out, namely the nesting limit passed as second
 * argument, texts cut inside a character, and the byte position in the message of EJsonException.
 */
#include "platform/exceptions.h"
#include "platform/json_reader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <utility>

namespace {

// The JSON object model's own parser is the reference: the same texts are
// refused, and the accepted ones give the same value, kinds of numbers included.
void ExpectAsTheModelReads(const std::string& aText) {
    std::string expected;
    bool modelReads = true;
    try {
        // The dump stands inside the try as well: strict throws on invalid UTF-8, which then
        // counts as a refusal.
        expected = TJson::parse(aText).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        modelReads = false;
    }
    if (!modelReads) {
        // 10000 is far deeper than these texts nest, so a refusal comes from the text and not from
        // the limit.
        EXPECT_THROW(KZVReadJson(aText, 10000), EJsonException) << aText;
        return;
    }
    TJson value;
    // Returns on a throw, as there is no value to compare then.
    ASSERT_NO_THROW(value = KZVReadJson(aText, 10000)) << aText;
    EXPECT_EQ(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict), expected) << aText;
    // Signed and unsigned integers print alike, so the text alone would not show a difference in
    // kind.
    if (value.is_number()) {
        EXPECT_EQ(value.type(), TJson::parse(aText).type()) << aText;
    }
}

// Gathers what damage should hit: escapes, a surrogate pair, the largest unsigned and smallest
// signed 64-bit integers, exponents, nesting and empty containers.
const char* const kDocument = R"({"Version":3000,"Name":"K\u00fcche \ud834\udd1e \"q\"","Items":[{"X":-2410.6,)"
                              R"("Y":1e-07,"N":18446744073709551615,"M":-9223372036854775808,"Ok":true,"No":null,)"
                              R"("Font":{"Name":"Arial","Bold":false},"Empty":[],"E":{}}]})";

}  // namespace

TEST(JsonReader, ReadsAndRefusesAsTheObjectModel) {
    // No result is written beside a case because the model supplies it, so a text can be added
    // without one. The element type is std::string since one case holds a zero byte, kept by its
    // explicit length. 18446744073709551615 is the last value that fits 64 unsigned bits; the next
    // one becomes a floating-point number.
    const std::string cases[] = {
        "",
        " ",
        "\xEF\xBB\xBF{}",
        "\xEF\xBB{}",
        "{}x",
        std::string("[1]\0x", 5),
        "01",
        "-0",
        "-",
        "1.",
        ".5",
        "1e",
        "1e+",
        "1E5",
        "-0.0e-0",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "1e400",
        "-1e400",
        "1e-400",
        "2e-324",
        "4.9e-324",
        "0." + std::string(400, '0') + "1",
        "1" + std::string(400, '0'),
        "\"\\u0000\"",
        "\"\\ud834\\udd1e\"",
        "\"\\ud834\"",
        "\"\\udd1e\"",
        "{\"\\udd1e\":1}",
        "\"\\ud834\\u0041\"",
        "\"\\x\"",
        "\"\x01\"",
        "\"\x7f\"",
        "\"\xc3\xa9\"",
        "\"\xc3\"",
        "\"\xe0\x80\x80\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xf0\x9d\x84\x9e\"",
        "\"\xc0\xaf\"",
        "\"\xff\"",
        R"({"a":1,"a":2,"b":3})",
        "[1,]",
        R"({"a":1,})",
        "[,1]",
        "{,}",
        "[1 2]",
        R"({"a" 1})",
        "{1:2}",
        "tru",
        "[true,false,null]",
        " [ 1 , { \"x\" : [ ] } ] \n",
        "\"a\\/b\"",
        "[-]",
        "[+1]",
        "[0x10]",
        "[NaN]",
        kDocument,
    };
    for (const std::string& text : cases) ExpectAsTheModelReads(text);
}

// Damaged copies of a document: random bytes changed, inserted, removed or repeated.
TEST(JsonReader, DamagedTextsReadAsTheObjectModelReadsThem) {
    const std::string document = kDocument;
    // Mostly characters with a meaning in JSON, plus single bytes of multi-byte sequences: such
    // changes give nearly valid texts that get further into the reader than arbitrary bytes would.
    const std::string alphabet = "{}[],:\"\\/0123456789.eE+-tfnulrsaxu \n\x01\x7f\xc3\xa9\xed\xa0\xef\xbb\xbf\xf0\x9d";
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(11);
    for (int i = 0; i < 5000; ++i) {
        std::string text = document;
        // One to three changes. Removal can empty the text, and the modulo below needs a size
        // above zero.
        for (int changes = 1 + static_cast<int>(random() % 3); changes > 0 && !text.empty(); --changes) {
            const size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
                case 0: text[at] = c; break;
                case 1: text.insert(at, 1, c); break;
                case 2: text.erase(at, 1); break;
                default: text.insert(at, text.substr(random() % text.size(), random() % 12)); break;
            }
        }
        ExpectAsTheModelReads(text);
    }
}

// The text ends inside a multi-byte sequence; the copy read in place is long enough to sit on the heap.
TEST(JsonReader, TextEndingInsideAMultiByteSequenceRaises) {
    // Sequences of two, three and four bytes, cut at each possible length. A reader that trusts
    // the length given by the first byte would run past the end, in a value as well as in a key.
    for (const std::string tail : {"\xc3", "\xe0", "\xe0\xa0", "\xf0", "\xf0\x9d", "\xf0\x9d\x84"}) {
        EXPECT_THROW(KZVReadJson("{\"key\": \"a long enough value " + tail, 10), EJsonException) << tail.size();
        EXPECT_THROW(KZVReadJson("{\"a long enough key " + tail, 10), EJsonException) << tail.size();
    }
}

TEST(JsonReader, NestingBeyondTheLimitRaises) {
    // The limit counts containers open at the same time: eight pass at a limit of 8, the ninth
    // raises.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(KZVReadJson(nested(8), 8));
    EXPECT_THROW(KZVReadJson(nested(9), 8), EJsonException);
    EXPECT_THROW(KZVReadJson(std::string(100'000, '{'), 512), EJsonException);
}

TEST(JsonReader, FaultsNameTheirBytePosition) {
    // Positions count from 0 and include the signature: the "x" of "[1,x]" is byte 3, and byte 6
    // behind three signature bytes. A number out of range is reported where it starts, at byte 1.
    const std::pair<std::string, QString> cases[] = {
        {"[1,x]", "byte 3"},
        {"\xEF\xBB\xBF[1,x]", "byte 6"},
        {"[1e999]", "byte 1"},
        {"[\"\\udd1e\"]", "surrogate"},
    };
    for (const auto& [text, part] : cases) {
        try {
            KZVReadJson(text, 10);
            ADD_FAILURE() << text;
        } catch (const EJsonException& e) {
            EXPECT_TRUE(e.Message().startsWith("Not valid JSON at byte ")) << e.what();
            EXPECT_TRUE(e.Message().contains(part)) << e.what();
        }
    }
}
