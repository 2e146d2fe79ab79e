#include "legacy-ui/zvbaselab_screen.h"

#include <gtest/gtest.h>

TEST(ZVScreen, ReadsNinetySixPixelsPerInchUnderTest) {
    const TZVScreenDPI dpi = ZVScreenDPI();
    EXPECT_EQ(dpi.X, 96);
    EXPECT_EQ(dpi.Y, 96);
}
