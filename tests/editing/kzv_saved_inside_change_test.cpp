/*
 * Checks the Modified mark when a label is saved or opened while a change to it is still running.
 * In the first test the change is saved half way and then taken back, so the label has its
 * starting bytes but its file does not, and it must end marked. In the second the label ends equal
 * to the file just saved or opened, and must end unmarked. TSavedInsideLabel supplies the label
 * together with its file in a temporary directory.
 */
#include "component/kzv_vcl.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_layer.h"
#include "editing/kzv_dialogs.h"
#include "editing/kzv_layers.h"
#include "editing/kzv_vcl_dialogs.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/editing/gesture_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// A save or an open inside ChangeParts (a host's autosave in a dialog's modal
// loop): the label is then compared with the file, not with its parts as the
// bracket found them.

namespace {

// A label with a layer "Inks", a counter "Lot" and a repeat field, saved to
// its file, unmarked.
struct TSavedInsideLabel {
    // Members are initialised in this order, and the path is built from dir, so dir has to stay
    // first.
    QTemporaryDir dir;
    QString file = dir.filePath("label.eti");
    TKZorvek label;

    TSavedInsideLabel() {
        label.GetLayer(1)->SetName("Inks");
        TKZVCounter::Create(label).Name = "Lot";
        label.Data()->SetFieldRepeat("Qty");
        Save();
    }
    void Save() { label.SaveToFile(file, TKZVExt::lfBin); }
    QByteArray Saved() const {
        // A file that does not open gives empty bytes, which then fail the comparison with the
        // label's own.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Types aText over the first layer's name in the layers dialog and commits it with Enter.
void SavedInsideRenameLayer(TfLayers& aDialog, const QString& aText) {
    auto* grid = ControlByName<TKZVDialogGrid>(aDialog, "sgLayers");
    grid->setCurrentCell(0, 0);
    // Moving to the cell may already have opened an editor; a second one is not asked for.
    if (!grid->Editor()) grid->editItem(grid->item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(grid->Editor());
    ASSERT_NE(editor, nullptr);
    // With the old name selected, the typed text replaces it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, aText);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid commits Enter queued
}

// A change has to call aSave while the label differs from its start, and must leave the label as
// it began; the test asserts both.
struct TSavedInsideCase {
    const char* name;
    // Runs the change, calling aSave where the host saves.
    std::function<void(TKZorvek&, const std::function<void()>& aSave)> change;
    // What the label holds after the change.
    std::function<bool(TKZorvek&)> changed;
};

}  // namespace

TEST(SavedInsideChange, AChangeTakenBackAfterASaveInsideChangePartsMarksTheLabel) {
    const TSavedInsideCase cases[] = {
        {"host code, the repeat field",
         [](TKZorvek& l, const std::function<void()>& aSave) {
             // The repeat field goes from Qty to empty, is saved so, and goes back to Qty before
             // the bracket ends.
             l.ChangeParts([&] {
                 l.Data()->SetFieldRepeat("");
                 aSave();
                 l.Data()->SetFieldRepeat("Qty");
             });
         },
         [](TKZorvek& l) { return l.Data()->FieldRepeat() == ""; }},
        {"the layers dialog, a name typed back and Escape",
         [](TKZorvek& l, const std::function<void()>& aSave) {
             // The step must be queued before EditLayers, since it runs while that call has the
             // dialog open. The layer goes from Inks to Varnish, is saved, and goes back to Inks.
             const TModalSteps user({[&](QDialog& d) {
                 auto& layers = dynamic_cast<TfLayers&>(d);
                 SavedInsideRenameLayer(layers, "Varnish");
                 aSave();
                 SavedInsideRenameLayer(layers, "Inks");
                 QTest::keyClick(&d, Qt::Key_Escape);
             }});
             EditLayers(l);
             EXPECT_EQ(user.Seen().size(), 1);
         },
         [](TKZorvek& l) { return l.GetLayer(1)->Name() == "Varnish"; }},
    };
    for (const TSavedInsideCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSavedInsideLabel f;
        ASSERT_FALSE(f.label.Modified());
        ASSERT_EQ(f.label.GetCounter(1)->Step(), 1);
        const QByteArray before = f.label.SaveBinary();
        ASSERT_EQ(f.Saved(), before);
        bool saved = false;
        // A failed ASSERT in here leaves only the lambda and skips the save; saved then stays
        // false and stops the test below.
        c.change(f.label, [&] {
            ASSERT_TRUE(c.changed(f.label)) << "the change before the save";
            f.Save();
            saved = true;
        });
        ASSERT_TRUE(saved);
        ASSERT_EQ(f.label.SaveBinary(), before) << "the change taken back";
        ASSERT_NE(f.Saved(), before) << "the file holds the change";
        // The label's bytes equal those from before the change, so comparing with the start of the
        // bracket would find nothing to mark. Only the comparison with the file, which holds the
        // change, does.
        EXPECT_TRUE(f.label.Modified()) << "the label is not its file";
    }
}

TEST(SavedInsideChange, ASaveOrAnOpenInsideChangePartsLeavesTheLabelAsItsFileUnmarked) {
    struct Case {
        const char* name;
        bool open;
    };
    for (const Case c : {Case{"a save", false}, Case{"an open", true}}) {
        SCOPED_TRACE(c.name);
        TSavedInsideLabel f;
        TKZorvek other;
        other.GetLayer(1)->SetName("Varnish");
        const QString otherFile = f.dir.filePath("other.eti");
        other.SaveToFile(otherFile, TKZVExt::lfBin);
        ASSERT_FALSE(f.label.Modified());
        // The rename comes before either branch. A save writes it to the label's own file; an open
        // replaces it with what the other file holds. Either way the label and that file must
        // agree when the bracket ends.
        f.label.ChangeParts([&] {
            f.label.GetLayer(1)->SetName("Varnish");
            if (c.open)
                f.label.LoadFromFile(otherFile);
            else
                f.Save();
        });
        EXPECT_FALSE(f.label.Modified());
        QFile read(c.open ? otherFile : f.file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(Parting(f.label.SaveBinary(), read.readAll()), "") << "the label is its file";
    }
}
