/*
 * Checks that an embedded picture survives undo and redo byte for byte. Each case builds a lab
 * with the first picture, saves it, makes one change, and compares the file bytes after the
 * change, after the undo and after the redo. The Modified flag is checked along with the bytes, so
 * the save has to come before the change.
 */
#include "legacy/zvimage.h"
#include "platform/binary_stream.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

// Two PNG files of different pictures in a folder of their own.
struct TTwoPictures {
    // The members below are initialised before this body runs, so the paths are ready. EXPECT is
    // used because a fatal ASSERT returns from the function, which a constructor does not allow.
    TTwoPictures() {
        for (const QString& name : {First, Second}) {
            QImage image(6, 4, QImage::Format_RGB32);
            image.fill(name == First ? qRgb(200, 10, 10) : qRgb(10, 10, 200));
            EXPECT_TRUE(image.save(name, "PNG"));
        }
    }
    // Must stay ahead of the two paths, whose initialisers call it. The folder and its files go
    // when this object does.
    QTemporaryDir Dir;
    QString First = Dir.filePath(QStringLiteral("first.png"));
    QString Second = Dir.filePath(QStringLiteral("second.png"));
};

}  // namespace

// The picture of an embedded image travels in the file: the undo of a step
// that changed it, or took the image away, gives the saved file back
// unmarked, and the redo the changed one.
TEST(ZVImageUndo, AnEmbeddedPictureChangedThenUndoneGivesBackTheSavedFile) {
    struct Case {
        const char* Name;
        std::function<void(TTestLab&, TZVImage&, const TTwoPictures&)> Change;
    };
    const Case cases[] = {
        {"another picture file", [](TTestLab&, TZVImage& i, const TTwoPictures& p) { i.SetFileImage(p.Second); }},
        {"another picture",
         [](TTestLab&, TZVImage& i, const TTwoPictures& p) {
             TPicture picture;
             picture.LoadFromFile(p.Second);
             i.SetPicture(picture);
         }},
        {"deleted", [](TTestLab& l, TZVImage& i, const TTwoPictures&) { l.RemoveElement(&i, false, true); }},
    };
    const TTwoPictures pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLab lab;
        TZVImage& image = lab.Add(std::make_unique<TZVImage>(lab));
        image.P1 = {1000, 1000};
        image.P2 = {3000, 2000};
        image.SetFileImage(pictures.First);
        image.Embeded = true;
        const QByteArray firstPicture = image.Picture().Data();
        TBinaryWriter writer;
        lab.SaveToStream(writer);
        const QByteArray saved = writer.Data();
        // Counted after the setup, so steps recorded while building the label do not matter.
        const int32_t steps = lab.UndoCount();
        ASSERT_FALSE(firstPicture.isEmpty());
        ASSERT_TRUE(saved.contains(firstPicture)) << "the picture does not travel in the file";

        // The image may be gone after this call, so nothing below uses it.
        c.Change(lab, image, pictures);
        const QByteArray changed = ZVFileBytes(lab);
        ASSERT_NE(changed, saved);
        // Exactly one step, or the single undo below would not reach the saved state.
        ASSERT_EQ(lab.UndoCount(), steps + 1);
        lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(ZVFileBytes(lab), saved);
        EXPECT_FALSE(lab.Modified());
        lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_EQ(ZVFileBytes(lab), changed);
        EXPECT_TRUE(lab.Modified());
    }
}
