#include "tests/platform/gui_application.h"

#include <gtest/gtest.h>

namespace {

// Labels measure their items when they load; without a test's fixed measurer
// that takes the platform's fonts, which need the application object.
class TGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureGuiApplication(); }
};

[[maybe_unused]] const auto* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
