/*
 * Runs WalkSeedRange over a table of settings of the three seed variables and compares the range
 * and the fault it returns. The environment belongs to the whole process, so a guard saves the
 * variables before the table runs and puts them back afterwards. Faults are checked by the
 * variables they name, not by their full wording.
 */
#include "tests/platform/walk_trace.h"

#include <QByteArray>
#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The order matters: Set takes an index into this array, and the test passes seed, first and last
// as 0, 1 and 2.
constexpr const char* kSeedVariables[] = {"KZV_GESTURE_SEED", "KZV_GESTURE_SEED_FIRST", "KZV_GESTURE_SEEDS"};

// The seed variables as a case sets them, put back as they were at the end.
class TSeedVariables {
public:
    TSeedVariables() {
        for (int i = 0; i < 3; ++i)
            if (qEnvironmentVariableIsSet(kSeedVariables[i])) fWas[i] = qgetenv(kSeedVariables[i]);
    }
    ~TSeedVariables() {
        // A variable that was unset is unset again, not left as an empty text, which
        // WalkSeedVariable would report as a fault.
        for (int i = 0; i < 3; ++i) Set(i, fWas[i] ? fWas[i]->constData() : nullptr);
    }
    TSeedVariables(const TSeedVariables&) = delete;
    TSeedVariables& operator=(const TSeedVariables&) = delete;

    static void Set(int aIndex, const char* aValue) {
        if (aValue)
            qputenv(kSeedVariables[aIndex], aValue);
        else
            qunsetenv(kSeedVariables[aIndex]);
    }

private:
    // No value means the variable was unset, which differs from one set to an empty text.
    std::optional<QByteArray> fWas[3];
};

// Whether aText names the variable aName, not only one whose name begins with it.
bool NamesVariable(const std::string& aText, const std::string& aName) {
    // Looking for KZV_GESTURE_SEED in "KZV_GESTURE_SEEDS is" finds a match followed by "S", which
    // is passed over; the search goes on, so a later exact mention still counts. The cast is
    // needed because isupper is undefined for negative char values.
    for (size_t at = aText.find(aName); at != std::string::npos; at = aText.find(aName, at + 1)) {
        const size_t end = at + aName.size();
        if (end == aText.size() || !(std::isupper(static_cast<unsigned char>(aText[end])) || aText[end] == '_'))
            return true;
    }
    return false;
}

}  // namespace

TEST(WalkSeedRange, GivesTheSeedsTheVariablesNameAndFailsWhereTheyNameNone) {
    struct Case {
        // In these three columns a null pointer leaves the variable unset, while "" sets it to an
        // empty text.
        const char* name;
        const char* seed;
        const char* first;
        const char* last;
        int wantFirst;
        int wantLast;
        // The variables the fault names; none where the walk plays.
        std::vector<std::string> faultNames;
    };
    const std::vector<std::string> range = {"KZV_GESTURE_SEED_FIRST", "KZV_GESTURE_SEEDS"};
    // A bad value gives the empty range 1 to 0 even beside good ones, since all three variables
    // are read before any is used: "37" with a last seed of "0" still fails. A reversed range
    // keeps its ends, as 50001 to 500, so a loop from First to Last plays nothing. "010" is read
    // in base 10 and gives 10, not 8.
    const Case cases[] = {
        {"none set: 1 to the walk's own last", nullptr, nullptr, nullptr, 1, 200, {}},
        {"one seed", "37", nullptr, nullptr, 37, 37, {}},
        {"one seed, the range ignored", "37", "50001", "500", 37, 37, {}},
        {"the last seed", nullptr, nullptr, "500", 1, 500, {}},
        {"first to last", nullptr, "300", "500", 300, 500, {}},
        {"first and last alike", nullptr, "500", "500", 500, 500, {}},
        {"a leading zero, decimal", "010", nullptr, nullptr, 10, 10, {}},
        {"first past the last", nullptr, "50001", "500", 50001, 500, range},
        {"first past the walk's own last", nullptr, "201", nullptr, 201, 200, range},
        {"seed 0", "0", nullptr, nullptr, 1, 0, {"KZV_GESTURE_SEED"}},
        {"seed a word", "abc", nullptr, nullptr, 1, 0, {"KZV_GESTURE_SEED"}},
        {"seed with a tail", "12x", nullptr, nullptr, 1, 0, {"KZV_GESTURE_SEED"}},
        {"seed negative", "-3", nullptr, nullptr, 1, 0, {"KZV_GESTURE_SEED"}},
        {"seed empty", "", nullptr, nullptr, 1, 0, {"KZV_GESTURE_SEED"}},
        {"seed past int", "99999999999", nullptr, nullptr, 1, 0, {"KZV_GESTURE_SEED"}},
        {"seed 0 beside a range", "0", "300", "500", 1, 0, {"KZV_GESTURE_SEED"}},
        {"first 0", nullptr, "0", "500", 1, 0, {"KZV_GESTURE_SEED_FIRST"}},
        {"first a word", nullptr, "x", nullptr, 1, 0, {"KZV_GESTURE_SEED_FIRST"}},
        {"last 0", nullptr, nullptr, "0", 1, 0, {"KZV_GESTURE_SEEDS"}},
        {"last a word", nullptr, "300", "five", 1, 0, {"KZV_GESTURE_SEEDS"}},
        {"last beside one seed", "37", nullptr, "0", 1, 0, {"KZV_GESTURE_SEEDS"}},
    };
    // Must come before the loop, which overwrites the variables; its destructor restores them
    // however the test ends.
    const TSeedVariables restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row sets or unsets all three, so nothing carries over from the row before.
        TSeedVariables::Set(0, c.seed);
        TSeedVariables::Set(1, c.first);
        TSeedVariables::Set(2, c.last);
        // The 200 is the last seed wherever a row leaves KZV_GESTURE_SEEDS unset.
        const TWalkSeeds seeds = WalkSeedRange(200);
        EXPECT_EQ(seeds.First, c.wantFirst);
        EXPECT_EQ(seeds.Last, c.wantLast);
        // Compares only whether there is a fault with whether one is expected, so a row without
        // names also proves that the fault is empty.
        EXPECT_EQ(!seeds.Fault.empty(), !c.faultNames.empty()) << seeds.Fault;
        for (const std::string& name : c.faultNames) EXPECT_TRUE(NamesVariable(seeds.Fault, name)) << seeds.Fault;
    }
}
