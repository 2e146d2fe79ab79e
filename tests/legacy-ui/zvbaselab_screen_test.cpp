/*
 * Checks the screen's fixed resolution under test and the cursor lookup, which answers a number
 * with a drawn bitmap, a stock shape or the arrow.
 */
#include "legacy-ui/zvbaselab_screen.h"

#include <gtest/gtest.h>

TEST(ZVScreen, ReadsNinetySixPixelsPerInchUnderTest) {
    const TZVScreenDPI dpi = ZVScreenDPI();
    EXPECT_EQ(dpi.X, 96);
    EXPECT_EQ(dpi.Y, 96);
}

TEST(ZVScreen, ToolCursorsAreDrawnAndUnregisteredNumbersGiveTheArrow) {
    // Relies on consecutive values from MoveLeft to Triangle: a number added between them must
    // have a drawn bitmap too.
    for (int32_t number = ZVCursors::MoveLeft; number <= ZVCursors::Triangle; ++number) {
        const QCursor cursor = ZVCursor(number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        EXPECT_FALSE(cursor.pixmap().isNull()) << number;
    }
    EXPECT_EQ(ZVCursor(ZVCursors::Rank).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ZVCursor(ZVCursors::crDefault).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ZVCursor(ZVCursors::crHandPoint).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(ZVCursor(-1000).shape(), Qt::ArrowCursor);
}
