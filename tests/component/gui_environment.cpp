#include "tests/platform/gui_application.h"

#include <gtest/gtest.h>

namespace {

// The component measures text with Qt's fonts, which need an application object.
class TGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureGuiApplication(); }
};

const auto* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
