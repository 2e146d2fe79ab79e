#include "platform/ui_services.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(UIServices, DefaultRecordsMessagesAndCursor) {
    TRecordingUIServices& recorded = DefaultUIServices();
    recorded.ClearMessages();
    try {
        TBusyCursor busy;
        EXPECT_TRUE(recorded.Busy());
        UIServices().ShowMessage(QStringLiteral("hello"));
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(recorded.Busy());
    EXPECT_EQ(recorded.Messages(), QStringList{QStringLiteral("hello")});
}

TEST(UIServices, InstalledServicesReplaceTheDefault) {
    TRecordingUIServices mine;
    SetUIServices(&mine);
    UIServices().ShowMessage(QStringLiteral("to mine"));
    SetUIServices(nullptr);
    EXPECT_EQ(mine.Messages(), QStringList{QStringLiteral("to mine")});
    EXPECT_EQ(&UIServices(), &DefaultUIServices());
}
