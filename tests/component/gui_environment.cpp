#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The windows under test and the text measuring they draw with
// need an application object with widgets. It goes before the statics of Qt's
// input devices do, which the key tests create.
class TGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        fApplication = std::make_unique<QApplication>(fArgc, fArgv);
    }
    void TearDown() override { fApplication.reset(); }

private:
    int fArgc = 1;
    char fName[5] = "test";
    char* fArgv[2] = {fName, nullptr};
    std::unique_ptr<QApplication> fApplication;
};

const auto* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
