/*
 * Death tests for the checks that compare a label's bytes with its file at a save and at an open.
 * A gesture runs on a freshly saved label of one box, and the program must die with that case's
 * message. The last block repeats the calls without the faults in the parent process, where the
 * label must end unmodified.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvelement_registry.h"
#include "legacy/zvrect.h"
#include "platform/binary_stream.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/test_lab.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A rectangle whose reader moves it: a file written with it does not read back as written.
class TDriftingRect : public TZVRect {
public:
    explicit TDriftingRect(TZVCustomLab& aOwner) : TZVRect(aOwner, TZVMadeBy::Reader) {}
    void LoadFromStream(TBinaryReader& aReader) override {
        TZVRect::LoadFromStream(aReader);
        ++P1.X;
    }
};

// Works on a copy of the library's rows and swaps the factory of the rectangle kind alone, so the
// other kinds keep their own classes.
TZVElementClasses DriftingRects() {
    std::vector<TZVElementClass> rows = ZVElementClasses().Rows();
    for (TZVElementClass& row : rows)
        if (row.Code == TZVEle::deRect)
            row.Create = [](TZVCustomLab& aOwner) { return std::make_unique<TDriftingRect>(aOwner); };
    return TZVElementClasses(std::move(rows));
}

// A label of one box, saved to a file.
struct TSavedBox {
    TSavedBox() {
        Box.SetPoint1(1000, 1000);
        Box.SetPoint2(3000, 2000);
        Lab.SaveLabel(Path);
    }
    // The order matters: Path is built from Folder and Box from Lab, and the constructor body
    // needs all four.
    QTemporaryDir Folder;
    QString Path = Folder.filePath("box.eti");
    TTestLab Lab;
    TZVRect& Box = Lab.Add(std::make_unique<TZVRect>(Lab));
};

}  // namespace

// Each check of the test builds stops the program where a save or an open
// breaks what Modified() says, with its own message.
TEST(ZVFileChecks, TheTestBuildsStopWhereASaveOrAnOpenIsNotTheFile) {
#ifdef NDEBUG
    GTEST_SKIP() << "the checks are in the test builds only";
#else
    // This style starts the test program anew for each death test instead of only forking it,
    // which is slower but holds up when threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* Name;
        std::function<void(TSavedBox&)> Gesture;
        const char* Message;
    };
    const TZVElementClasses drifting = DriftingRects();
    const Case cases[] = {
        {"a field written where no setter tells, saved",
         [](TSavedBox& s) {
             s.Box.P1.X += 100;
             s.Lab.SaveLabel(s.Path);
         },
         "A save of a label not modified writes another file than the one saved or read"},
        {"a file whose reader moves a box, saved",
         [&drifting](TSavedBox& s) {
             // Box stays an ordinary rectangle. The drifting class comes in when the saved file is
             // read back, where X comes out one higher than written.
             s.Lab.SetElementClasses(drifting);
             s.Box.SetColor(7);
             s.Lab.SaveLabel(s.Path);
         },
         "A file saved, read into a new label, is written otherwise"},
        {"host code's unmarked write as the file is read",
         [](TSavedBox& s) {
             s.Lab.OnReadData = [](TZVCustomLab& aLab) {
                 if (aLab.ElementCount() > 0) aLab.GetElement(1)->P1.X += 100;
             };
             s.Lab.LoadLabel(s.Path, false, false);
         },
         "A label opened does not write the file it read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSavedBox saved;
        ASSERT_FALSE(saved.Lab.Modified());
        EXPECT_DEATH(c.Gesture(saved), c.Message);
    }
    // Without the faults, the same gestures pass.
    TSavedBox saved;
    saved.Box.SetColor(7);
    saved.Lab.SaveLabel(saved.Path);
    saved.Lab.SaveLabel(saved.Path);
    saved.Lab.LoadLabel(saved.Path, false, false);
    EXPECT_FALSE(saved.Lab.Modified());
#endif
}
