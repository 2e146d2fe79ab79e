#include "platform/exceptions.h"

#include <gtest/gtest.h>

TEST(Exception, CarriesMessageAsTextAndUtf8) {
    const EReadError e(QStringLiteral("Ünexpected end"));
    EXPECT_EQ(e.Message(), QStringLiteral("Ünexpected end"));
    EXPECT_STREQ(e.what(), "Ünexpected end");
}
