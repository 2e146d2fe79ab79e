#include "platform/exceptions.h"
#include "platform/regex.h"

#include <gtest/gtest.h>

TEST(RegEx, GroupsGiveTheirTextsAndOffsetsInUtf16) {
    const TRegEx pattern(QStringLiteral(R"((\w+)\s*(x)?-(\d+))"));
    const auto m = pattern.Match(QStringLiteral("€ ab -42 tail"));
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].Text, QStringLiteral("ab -42"));
    EXPECT_EQ(m[1].Start, 2);
    EXPECT_EQ(m[2].Start, -1);  // took no part
    EXPECT_EQ(m[3].Text, QStringLiteral("42"));
    EXPECT_TRUE(pattern.Match(QStringLiteral("nothing here")).empty());
}

TEST(RegEx, APatternThatDoesNotCompileRaises) { EXPECT_THROW(TRegEx(QStringLiteral("(unclosed")), Exception); }
