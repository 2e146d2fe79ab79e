#include "tests/platform/gui_application.h"

#include <gtest/gtest.h>

namespace {

// Renderers measure text as soon as a text changes: every test has fonts.
class TGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureGuiApplication(); }
};

const ::testing::Environment* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
