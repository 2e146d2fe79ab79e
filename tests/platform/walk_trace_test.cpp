#include "tests/platform/walk_trace.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr const char* kSeedVariables[] = {"KZV_GESTURE_SEED", "KZV_GESTURE_SEED_FIRST", "KZV_GESTURE_SEEDS"};

// The seed variables as a case sets them, put back as they were at the end.
class TSeedVariables {
public:
    TSeedVariables() {
        for (int i = 0; i < 3; ++i)
            if (qEnvironmentVariableIsSet(kSeedVariables[i])) fWas[i] = qgetenv(kSeedVariables[i]);
    }
    ~TSeedVariables() {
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
    std::optional<QByteArray> fWas[3];
};

}  // namespace

TEST(WalkSeedRange, GivesTheSeedsTheVariablesNameAndFailsWhereTheyNameNone) {
    struct Case {
        const char* name;
        const char* seed;
        const char* first;
        const char* last;
        int wantFirst;
        int wantLast;
        bool fails;
    };
    const Case cases[] = {
        {"none set: 1 to the walk's own last", nullptr, nullptr, nullptr, 1, 200, false},
        {"one seed", "37", nullptr, nullptr, 37, 37, false},
        {"one seed, the range ignored", "37", "50001", "500", 37, 37, false},
        {"the last seed", nullptr, nullptr, "500", 1, 500, false},
        {"first to last", nullptr, "300", "500", 300, 500, false},
        {"first and last alike", nullptr, "500", "500", 500, 500, false},
        {"first past the last", nullptr, "50001", "500", 50001, 500, true},
        {"first past the walk's own last", nullptr, "201", nullptr, 201, 200, true},
    };
    const TSeedVariables restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSeedVariables::Set(0, c.seed);
        TSeedVariables::Set(1, c.first);
        TSeedVariables::Set(2, c.last);
        const TWalkSeeds seeds = WalkSeedRange(200);
        EXPECT_EQ(seeds.First, c.wantFirst);
        EXPECT_EQ(seeds.Last, c.wantLast);
        EXPECT_EQ(!seeds.Fault.empty(), c.fails) << seeds.Fault;
        if (c.fails) {
            EXPECT_NE(seeds.Fault.find("KZV_GESTURE_SEED_FIRST"), std::string::npos) << seeds.Fault;
            EXPECT_NE(seeds.Fault.find("KZV_GESTURE_SEEDS"), std::string::npos) << seeds.Fault;
        }
    }
}
