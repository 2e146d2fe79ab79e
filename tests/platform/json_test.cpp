/*
 * Covers the KZVJson helpers that read and write members of a TJson and turn it into text and
 * back. Reading is lenient about absence and strict about kind: a missing or null member gives an
 * empty value, while a member of the wrong kind raises EJsonException naming its key. Writing
 * keeps members in the order of their first Put and gives numbers a stable text. Parse limits
 * nesting, because later copying and dumping recurse.
 */
#include "platform/exceptions.h"
#include "platform/json.h"

#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

using namespace KZVJson;

TEST(Json, MissingMembersReadAsEmptyValues) {
    // A const object selects the reading forms of Obj and Arr, which have to return something
    // empty without adding a member.
    const TJson object = TJson::object();
    EXPECT_EQ(Str(object, "Name"), QString());
    EXPECT_EQ(Int(object, "Count"), 0);
    EXPECT_EQ(Float(object, "Width"), 0.0);
    EXPECT_FALSE(Bool(object, "Visible"));
    EXPECT_TRUE(Obj(object, "Font").empty());
    EXPECT_TRUE(Arr(object, "Items").is_array());
    EXPECT_FALSE(Has(object, "Name"));
}

TEST(Json, MissingObjectAndArrayAreCreatedEmpty) {
    TJson object = TJson::object();
    // On an object that can change, Obj and Arr insert the missing member and return a reference
    // to it, so what is written through the result lands in the object.
    Put(Obj(object, "Font"), "Name", "Arial");
    Arr(object, "Items").push_back(1);
    EXPECT_EQ(Dump(object, -1), QByteArray(R"({"Font":{"Name":"Arial"},"Items":[1]})"));
}

TEST(Json, KeysKeepTheirWritingOrder) {
    // Starts as null, not as an object; the first Put makes it one.
    TJson object;
    Put(object, "Zeta", 1);
    Put(object, "Alpha", true);
    Put(object, "Mid", QStringLiteral("ü"));
    Put(object, "Zeta", 2);  // rewriting keeps the first position
    EXPECT_EQ(Dump(object, -1), QByteArray(R"({"Zeta":2,"Alpha":true,"Mid":"ü"})"));
    // Loading and saving without a change gives the same text, order included.
    EXPECT_EQ(Dump(Parse(Dump(object))), Dump(object));
}

TEST(Json, ValuesRoundTripThroughText) {
    TJson object;
    // U+1F600 is a surrogate pair in a QString and has to come back as one, and the quotes have to
    // be escaped.
    Put(object, "Text", QString::fromUcs4(U"Añ \U0001F600 \"q\""));
    // This is -(2^53 + 1), which no double can hold; passed through one, it would come back as
    // -9007199254740992.
    Put(object, "Big", int64_t{-9007199254740993});
    Put(object, "On", true);
    PutFloat(object, "Ratio", 0.1);
    const TJson back = Parse(Dump(object));
    EXPECT_EQ(Str(back, "Text"), QString::fromUcs4(U"Añ \U0001F600 \"q\""));
    EXPECT_EQ(Int(back, "Big"), -9007199254740993);
    EXPECT_TRUE(Bool(back, "On"));
    EXPECT_EQ(Float(back, "Ratio"), 0.1);
}

TEST(Json, NumbersHaveStableText) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, so a row can use whichever
        // helper it tests.
        void (*put)(TJson&);
        const char* text;
    };
    // PutSingle writes the shortest digits that identify the float: 12.3f is about 12.3000002 as a
    // double, yet gives 12.3. Whole values lose the decimal point, -0.0 loses its sign, and NaN,
    // which JSON cannot express, becomes null.
    const Case cases[] = {
        {[](TJson& o) { PutSingle(o, "v", 12.3f); }, "12.3"},
        {[](TJson& o) { PutSingle(o, "v", 0.1f); }, "0.1"},
        {[](TJson& o) { PutSingle(o, "v", 5.0f); }, "5"},
        {[](TJson& o) { PutSingle(o, "v", -1.5f); }, "-1.5"},
        {[](TJson& o) { PutSingle(o, "v", 1e-7f); }, "1e-07"},
        {[](TJson& o) { PutSingle(o, "v", 16777216.0f); }, "16777216"},
        {[](TJson& o) { PutSingle(o, "v", 3.4028235e38f); }, "3.4028235e+38"},
        {[](TJson& o) { PutFloat(o, "v", 0.1); }, "0.1"},
        {[](TJson& o) { PutFloat(o, "v", 1.0 / 3.0); }, "0.3333333333333333"},
        {[](TJson& o) { PutFloat(o, "v", 5.0); }, "5"},
        {[](TJson& o) { PutFloat(o, "v", -0.0); }, "0"},
        {[](TJson& o) { PutFloat(o, "v", 1.235); }, "1.235"},
        {[](TJson& o) { PutFloat(o, "v", 1e20); }, "1e+20"},
        {[](TJson& o) { PutFloat(o, "v", std::numeric_limits<double>::quiet_NaN()); }, "null"},
        {[](TJson& o) { Put(o, "v", -7); }, "-7"},
        {[](TJson& o) { Put(o, "v", std::numeric_limits<int64_t>::min()); }, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        TJson object;
        c.put(object);
        EXPECT_EQ(Dump(object, -1), QByteArray(R"({"v":)") + c.text + "}");
    }
}

TEST(Json, SinglesReadBackToTheSameSingle) {
    // Includes a third, which has no finite binary form, and 7.0e-45f, which is subnormal. Float
    // returns a double, so the result is narrowed before it is compared.
    for (float f : {12.3f, 0.1f, 1.0f / 3.0f, 123456.79f, 1e-30f, 7.0e-45f}) {
        TJson object;
        PutSingle(object, "v", f);
        EXPECT_EQ(float(Float(Parse(Dump(object)), "v")), f) << f;
    }
}

TEST(Json, NumbersOfTheOtherKindAreAcceptedWhenExact) {
    // 4.0 is whole and reads as an integer. 4.5 would lose its half, while 1e30 and 2^64 - 1
    // exceed int64_t, so these raise instead of being rounded or wrapped.
    const TJson object = Parse(R"({"i": 3, "f": 4.0, "g": 4.5, "huge": 1e30, "u": 18446744073709551615})");
    EXPECT_EQ(Float(object, "i"), 3.0);
    EXPECT_EQ(Int(object, "f"), 4);
    EXPECT_THROW(Int(object, "g"), EJsonException);
    EXPECT_THROW(Int(object, "huge"), EJsonException);
    EXPECT_THROW(Int(object, "u"), EJsonException);
}

TEST(Json, WrongKindRaisesNamingTheKey) {
    // No conversion is tried, not even for "1", which looks like a number.
    TJson object = Parse(R"({"Name": 5, "Flag": "yes", "Items": {}, "Font": [], "Num": "1"})");
    struct Case {
        const char* key;
        void (*read)(TJson&);
    };
    // Obj is tried in both its changing and its const form: neither may pass off the array as an
    // empty object.
    const Case cases[] = {
        {"Name", [](TJson& o) { Str(o, "Name"); }},
        {"Flag", [](TJson& o) { Bool(o, "Flag"); }},
        {"Items", [](TJson& o) { Arr(o, "Items"); }},
        {"Font", [](TJson& o) { Obj(o, "Font"); }},
        {"Font", [](TJson& o) { Obj(std::as_const(o), "Font"); }},
        {"Num", [](TJson& o) { Int(o, "Num"); }},
        {"Num", [](TJson& o) { Float(o, "Num"); }},
    };
    for (const Case& c : cases) {
        try {
            c.read(object);
            ADD_FAILURE() << c.key << ": no error";
        } catch (const EJsonException& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.key))) << e.what();
        }
    }
}

TEST(Json, NullReadsAsMissing) {
    const TJson object = Parse(R"({"a": null})");
    EXPECT_EQ(Str(object, "a"), QString());
    EXPECT_EQ(Int(object, "a"), 0);
    EXPECT_TRUE(Obj(object, "a").is_object());
}

TEST(Json, TextThatIsNotJsonRaises) {
    // The last text holds a complete value with something behind it, which is refused as well.
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} x"})
        EXPECT_THROW(Parse(text), EJsonException) << text;
}

// Copying and writing recurse, so a text nested without bound must not parse.
TEST(Json, NestingTooDeepRaises) {
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    // 512 levels are the most that Parse accepts. TJson(deep) makes a copy, so copying and writing
    // are both tried at full depth.
    const TJson deep = Parse(nested(512));
    EXPECT_EQ(Dump(TJson(deep), -1), nested(512));
    EXPECT_THROW(Parse(nested(513)), EJsonException);
    EXPECT_THROW(Parse(nested(100'000)), EJsonException);
}

// Two spaces a level is the default; -1 leaves out line breaks and spaces alike.
TEST(Json, DumpIndentsOrWritesOneLine) {
    TJson object;
    Put(object, "a", 1);
    EXPECT_EQ(Dump(object), QByteArray("{\n  \"a\": 1\n}"));
    EXPECT_EQ(Dump(object, -1), QByteArray(R"({"a":1})"));
}

TEST(Json, ArrayElementsFollowTheNumberRules) {
    TJson array = TJson::array();
    // FromSingle and FromString give values without a key, so array elements get the same text as
    // members written by PutSingle and Put.
    array.push_back(FromSingle(12.3f));
    array.push_back(FromString(QStringLiteral("é")));
    EXPECT_EQ(Dump(array, -1), QByteArray(R"([12.3,"é"])"));
}

TEST(Json, NumbersBeyondTheFieldSaturate) {
    const TJson o =
        KZVJson::Parse(R"({"big":65540,"neg":-1,"huge":1e300,"tiny":-1e300,"half":1.5,"max":9223372036854775807})");
    // The value is clamped to the range of the template type: 65540 gives 32767 for int16_t and
    // 255 for uint8_t. Plain narrowing to 16 bits would leave 4, since 65540 is 65536 + 4.
    EXPECT_EQ(KZVJson::IntSaturated<int16_t>(o, "big"), 32767);
    EXPECT_EQ(KZVJson::IntSaturated<uint8_t>(o, "big"), 255);
    EXPECT_EQ(KZVJson::IntSaturated<int32_t>(o, "big"), 65540);
    EXPECT_EQ(KZVJson::IntSaturated<uint16_t>(o, "neg"), 0);
    EXPECT_EQ(KZVJson::IntSaturated<int32_t>(o, "max"), std::numeric_limits<int32_t>::max());
    // Has to stay an integer on the way: a double would round it up to 2^63.
    EXPECT_EQ(KZVJson::IntSaturated<uint64_t>(o, "max"), uint64_t{9223372036854775807});
    EXPECT_EQ(KZVJson::IntSaturated<int16_t>(o, "missing"), 0);
    // Clamps to the largest finite float, where a plain conversion could not represent 1e300.
    EXPECT_EQ(KZVJson::Single(o, "huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(KZVJson::Single(o, "tiny"), -std::numeric_limits<float>::max());
    EXPECT_EQ(KZVJson::Single(o, "half"), 1.5f);
    // Only the range saturates; a fraction still raises, as it does with Int.
    EXPECT_THROW(KZVJson::IntSaturated<int16_t>(o, "half"), EJsonException);
}
