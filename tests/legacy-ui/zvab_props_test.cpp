/*
 * Opens the property dialogs of a label's elements through ShowElementProp, edits in them as a
 * user would, and checks what stays behind after OK, Cancel or Escape. Scripted steps run while
 * the dialog is open; around them the tests compare saved bytes, undo and redo counts and the
 * Modified flag. Byte comparison lets one test serve many element types without knowing their
 * properties. Most tests clear the history after adding the element, so that the steps counted
 * later come from the dialog. The last test compares pixels and selection handles of the editor's
 * surface instead.
 */
#include "legacy-ui/prpara.h"
#include "legacy-ui/prpoly.h"
#include "legacy-ui/prqrpoly.h"
#include "legacy-ui/prsym.h"
#include "legacy-ui/prtable.h"
#include "legacy-ui/zvab.h"
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvedtext.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "platform/binary_stream.h"
#include "platform/dataset.h"
#include "platform/ui_services.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy/lab_loading.h"
#include "tests/platform/qstring_printer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A step that changes the dialog's element and closes it with OK or Cancel.
template <typename D>
TModalSteps::TStep Change(std::function<void(D&)> aChange, bool aOK) {
    return [aChange, aOK](QDialog& aDialog) {
        aChange(dynamic_cast<D&>(aDialog));
        if (aOK)
            aDialog.accept();
        else
            aDialog.reject();
    };
}

void PickPictogram(TPropSym& aDialog) {
    // The pictograms are on the second tab, which has to be in front before its box can take a
    // click.
    ControlByName<QTabWidget>(aDialog, "Notebook")->setCurrentIndex(1);
    QTest::mouseClick(ControlByName<TZvEdTextBox>(aDialog, "PaintBoxNum"), Qt::LeftButton, {}, QPoint(150, 50));
}

// Replaces the whole text in one call, where TypeInto sends single key presses.
void TypeText(TPropPara& aDialog) { ControlByName<QPlainTextEdit>(aDialog, "MemText")->setPlainText("typed"); }

// Gives the element a real extent, from (500, 500) to (3000, 2000), and hands it to the label. The
// reference stays good while the label keeps the element.
template <typename T>
T& AddElement(TZVDesignLab& aLab) {
    T& element = aLab.Add(std::make_unique<T>(aLab));
    element.SetPoint1(500, 500);
    element.SetPoint2(3000, 2000);
    return element;
}

// The bytes of the whole label, so a comparison also notices changes outside the edited element.
QByteArray SavedLabel(TZVCustomLab& aLab) {
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    return writer.Data();
}

// Sends key events to the control, so the edit takes the path of a user's typing. The text is read
// as Latin-1.
void TypeInto(QDialog& aDialog, const char* aControl, const char* aText) {
    QTest::keyClicks(ControlByName<QWidget>(aDialog, aControl), QLatin1String(aText));
}

void ClickOn(QDialog& aDialog, const char* aControl, QPoint aAt = {}) {
    QWidget* control = ControlByName<QWidget>(aDialog, aControl);
    // A null point stands for the centre of the control. QPoint(0, 0) is null as well, so the top
    // left corner cannot be asked for this way.
    QTest::mouseClick(control, Qt::LeftButton, {}, aAt.isNull() ? control->rect().center() : aAt);
}

// An element and what a user does in its dialog.
struct TEditCase {
    const char* Name;
    std::function<TZVElement&(TZVDesignLab&)> Add;
    std::function<void(QDialog&)> Edit;
};

// Shared by the tests that close with Cancel, Escape or OK, so each entry's dialog needs both
// ButCancel and ButOK. The table dialog has no Cancel and is added separately where it fits. To
// cover another element type, add an entry whose edit changes the label's bytes while the dialog
// is still open.
const TEditCase kEditCases[] = {
    {"symbol", AddElement<TZVSymbol>, [](QDialog& d) { ClickOn(d, "PaintBoxSym", QPoint(30, 30)); }},
    {"paragraph", AddElement<TZVParagraph>, [](QDialog& d) { TypeInto(d, "MemText", "typed"); }},
    {"PDF417", AddElement<TZVPdf417>, [](QDialog& d) { TypeInto(d, "MemText", "typed"); }},
    {"Data Matrix", AddElement<TZVDataMatrix>, [](QDialog& d) { TypeInto(d, "MemText", "typed"); }},
    {"QR code", AddElement<TZVQRCode>, [](QDialog& d) { TypeInto(d, "MemText", "typed"); }},
    {"poly text", AddElement<TZVPolyText>,
     [](QDialog& d) {
         ClickOn(d, "BuAdd");
         TypeInto(d, "EdPolyText", "2");
         ClickOn(d, "SBCBold");
     }},
    {"QR poly", AddElement<TZVQRCodePoly>,
     [](QDialog& d) {
         ClickOn(d, "BuAdd");
         TypeInto(d, "EdFormat", "0.00");
     }},
};

// A label whose one element, selected, has its dialog edited as a user edits
// it and closed by a button or, without one, by Escape.
struct TEditBench {
    explicit TEditBench(const TEditCase& aCase) : Case(aCase) {
        Lab.SetSelected(&aCase.Add(Lab));
        // Building the label must not count: after this an undo count of 1 can come from the
        // dialog alone.
        Lab.ClearUndoRedo();
    }
    // The classes and captions of the dialogs shown; aEdited sees the dialog
    // edited, before it closes.
    QStringList Run(const char* aClose, const std::function<void()>& aEdited = {}) {
        // The step runs inside ShowElementProp, before Run returns, so capturing by reference is
        // enough. The order is edit, then aEdited, then close, which lets a caller look at the
        // label while the edit is in place but not yet accepted or cancelled.
        TModalSteps steps({[&](QDialog& aDialog) {
            Case.Edit(aDialog);
            if (aEdited) aEdited();
            if (aClose)
                ControlByName<QPushButton>(aDialog, aClose)->click();
            else
                QTest::keyClick(&aDialog, Qt::Key_Escape);
        }});
        Lab.ShowElementProp();
        return steps.Seen();
    }
    // A reference, so the case has to outlive the bench.
    const TEditCase& Case;
    // Holds one OK answer, "second", for an edit that asks for a text through the UI services.
    // Declared before the label, it is ready when the label is built and is destroyed after it.
    TKZVDialogScript UI{TUIAnswer::Ok(QStringLiteral("second"))};
    TZVDesignLab Lab;
};

}  // namespace

// Each dialog is one undo step: OK keeps the change and marks the label, one
// undo brings the element back; a restoring Cancel, or OK with nothing
// changed, leaves no step and the label unmarked.
TEST(ZVabShowElementProp, EachDialogShownIsOneUndoStep) {
    struct Case {
        const char* name;
        std::function<TZVElement&(TZVDesignLab&)> add;
        TModalSteps::TStep step;
        bool changes;  // the element differs after the dialog
        const char* dialog;
    };
    // The lambdas spell out TZVElement& as their return type, because a lambda without it returns
    // by value and would hand back a copy of the element instead of the one in the label.
    const Case cases[] = {
        {"symbol OK", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVSymbol>(l); },
         Change<TPropSym>(PickPictogram, true), true, "TPropSym"},
        {"symbol Cancel", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVSymbol>(l); },
         Change<TPropSym>(PickPictogram, false), false, "TPropSym"},
        {"paragraph OK", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVParagraph>(l); },
         Change<TPropPara>(TypeText, true), true, "TPropPara"},
        {"paragraph Cancel", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVParagraph>(l); },
         Change<TPropPara>(TypeText, false), false, "TPropPara"},
        {"PDF417 Cancel", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVPdf417>(l); },
         Change<TPropPara>(TypeText, false), false, "TPropPara"},
        {"QR OK", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVQRCode>(l); },
         Change<TPropPara>(TypeText, true), true, "TPropPara"},
        {"poly Cancel", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVPolyText>(l); },
         Change<TPropPoly>([](TPropPoly& d) { ControlByName<QLineEdit>(d, "EdPolyText")->setText("part"); }, false),
         false, "TPropPoly"},
        // The table dialog has no Cancel: closed, it keeps its changes.
        {"table Cancel", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVTable>(l); },
         Change<TPropTable>([](TPropTable& d) { ControlByName<QLineEdit>(d, "EdTitle")->setText("Prices"); }, false),
         true, "TPropTable"},
        {"nothing changed", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVParagraph>(l); },
         Change<TPropPara>([](TPropPara&) {}, true), false, "TPropPara"},
    };
    for (const Case& c : cases) {
        TZVDesignLab lab;
        TZVElement& element = c.add(lab);
        lab.SetSelected(&element);
        lab.ClearUndoRedo();
        // Adding the element may have marked the label, so the flag is cleared here for the check
        // below to speak of the dialog alone.
        lab.SetModified(false);
        const QByteArray before = RecordBytes(element);
        TModalSteps steps({c.step});
        lab.ShowElementProp();
        // Stops the test before Seen()[0] would read from an empty list.
        ASSERT_EQ(steps.Seen().size(), 1) << c.name;
        // An entry is the class name followed by the caption, so just the beginning is compared.
        EXPECT_TRUE(steps.Seen()[0].startsWith(c.dialog)) << c.name;
        // The flag, the undo count and the bytes must agree. With "paragraph OK" the bytes differ,
        // the count is 1 and the label is marked; with "nothing changed", also closed with OK, all
        // three stay as they were.
        EXPECT_EQ(RecordBytes(element) != before, c.changes) << c.name;
        EXPECT_EQ(lab.UndoCount(), c.changes ? 1 : 0) << c.name;
        EXPECT_EQ(lab.Modified(), c.changes) << c.name;
        // Without a change there is no step to undo.
        if (!c.changes) continue;
        const QByteArray after = RecordBytes(element);
        lab.UndoRedo(TZVURAction::urUndo);
        // Read through the reference taken before the undo, so the test relies on undo and redo
        // changing the element in place and not replacing the object.
        EXPECT_EQ(RecordBytes(element), before) << c.name;
        lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_EQ(RecordBytes(element), after) << c.name;
    }
}

// An edit in an element's dialog, then Cancel: the label saves as before and
// its undo history is as before.
TEST(ZVabElementDialogs, CancelPutsTheElementBackAndRecordsNothing) {
    for (const TEditCase& c : kEditCases) {
        TEditBench bench(c);
        const QByteArray before = SavedLabel(bench.Lab);
        // Checks that a dialog did open; if none had, the label would be unchanged and the
        // comparisons below would pass without testing anything.
        EXPECT_EQ(bench.Run("ButCancel").size(), 1) << c.Name;
        EXPECT_EQ(SavedLabel(bench.Lab), before) << c.Name;
        EXPECT_EQ(bench.Lab.UndoCount(), 0) << c.Name;
        EXPECT_EQ(bench.Lab.RedoCount(), 0) << c.Name;
    }
}

// An edit in an element's dialog, which changes the element as it is made
// (and most mark the label), then Cancel or Escape: the label's file and
// Modified are as the dialog found them, modified or not.
TEST(ZVabElementDialogs, CancelLeavesTheFileAndModifiedAsFound) {
    for (const TEditCase& c : kEditCases) {
        // The null entry makes Run close with Escape. Its cast gives both entries one type for the
        // braced list.
        for (const char* close : {"ButCancel", static_cast<const char*>(nullptr)}) {
            for (const bool modified : {false, true}) {
                SCOPED_TRACE(
                    QStringLiteral("%1, %2, %3")
                        .arg(QLatin1String(c.Name), close ? "Cancel" : "Escape", modified ? "modified" : "unmodified")
                        .toStdString());
                TEditBench bench(c);
                // Set after the bench is built, so it overrides whatever adding the element did to
                // the flag. Starting from true as well catches a Cancel that simply clears the
                // flag instead of restoring it.
                bench.Lab.SetModified(modified);
                const QByteArray file = ZVFileBytes(bench.Lab);
                bool edited = false;
                // Compared while the dialog is still open, to prove that the edit had reached the
                // label and that Cancel had something to take back.
                bench.Run(close, [&] { edited = ZVFileBytes(bench.Lab) != file; });
                ASSERT_TRUE(edited) << "the dialog's edit changed no byte of the label";
                EXPECT_EQ(ZVFileBytes(bench.Lab), file);
                EXPECT_EQ(bench.Lab.Modified(), modified);
            }
        }
    }
}

// The same edit, then OK: one undo step, which marks the label, whose undo
// gives the label's bytes back and whose redo the edited ones. The table
// dialog has no Cancel: closed with Escape it keeps the edit the same way.
TEST(ZVabElementDialogs, OKKeepsTheEditAsOneUndoStep) {
    const TEditCase table{"table", AddElement<TZVTable>, [](QDialog& d) { TypeInto(d, "EdTitle", "Prices"); }};
    // Holds pointers and not copies because the bench keeps a reference to its case. Both table
    // and kEditCases outlive the loop. The null closer belongs to the table, which is closed with
    // Escape.
    std::vector<std::pair<const TEditCase*, const char*>> cases{{&table, nullptr}};
    for (const TEditCase& c : kEditCases) cases.emplace_back(&c, "ButOK");
    for (const auto& [c, close] : cases) {
        TEditBench bench(*c);
        const QByteArray before = SavedLabel(bench.Lab);
        // The label has to start unmarked, or the check after Run would say nothing about the
        // edit.
        ASSERT_FALSE(bench.Lab.Modified());
        EXPECT_EQ(bench.Run(close).size(), 1) << c->Name;
        EXPECT_TRUE(bench.Lab.Modified()) << c->Name << ": the edit is kept, and the label not marked";
        const QByteArray after = SavedLabel(bench.Lab);
        // Needed for the undo and redo checks below to mean anything: with equal bytes both would
        // pass without a step.
        EXPECT_NE(after, before) << c->Name;
        EXPECT_EQ(bench.Lab.UndoCount(), 1) << c->Name;
        bench.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(SavedLabel(bench.Lab), before) << c->Name;
        bench.Lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_EQ(SavedLabel(bench.Lab), after) << c->Name;
    }
}

TEST(ZVabShowElementProp, CancelRestoresTheSymbolParagraphAndCode) {
    TZVDesignLab lab;
    TZVSymbol& symbol = AddElement<TZVSymbol>(lab);
    // Character, number and start character are set or checked separately, as a cancelled click in
    // the dialog could leave any one of them changed.
    symbol.SetCharacter(QChar(300));
    symbol.SetStartChar(3);
    lab.SetSelected(&symbol);
    {
        TModalSteps steps({Change<TPropSym>(
            [](TPropSym& d) {
                QTest::mouseClick(ControlByName<TZvEdTextBox>(d, "PaintBoxSym"), Qt::LeftButton, {}, QPoint(30, 30));
            },
            false)});
        lab.ShowElementProp();
    }
    EXPECT_EQ(symbol.Character(), QChar(300));
    EXPECT_EQ(symbol.Number(), 0);
    EXPECT_EQ(symbol.StartChar(), 3u);
    // The second round starts from a symbol that already has a number, so Cancel must bring back
    // 16 and not merely reset the number to 0.
    symbol.SetNumber(16);
    {
        TModalSteps steps({Change<TPropSym>(PickPictogram, false)});
        lab.ShowElementProp();
        EXPECT_EQ(steps.Seen().size(), 1);
    }
    EXPECT_EQ(symbol.Number(), 16);

    TZVParagraph& para = AddElement<TZVParagraph>(lab);
    para.SetText("old text");
    TZVPdf417& pdf = AddElement<TZVPdf417>(lab);
    pdf.SetCode("old code");
    // Paragraph and PDF417 share one dialog class but keep their text in different properties,
    // Text and Code, so both are tried.
    for (TZVElement* element : std::initializer_list<TZVElement*>{&para, &pdf}) {
        lab.SetSelected(element);
        QString seen;
        TModalSteps steps({Change<TPropPara>(
            [&](TPropPara& d) {
                // Read before typing, to show that the dialog opened with this element's own text
                // and not an empty box.
                seen = ControlByName<QPlainTextEdit>(d, "MemText")->toPlainText();
                TypeText(d);
            },
            false)});
        lab.ShowElementProp();
        EXPECT_TRUE(seen.startsWith("old"));
    }
    EXPECT_EQ(para.Text(), "old text");
    EXPECT_EQ(pdf.Code(), "old code");
}

TEST(ZVabShowElementProp, ALineOrNoSelectionOpensNothing) {
    TZVDesignLab lab;
    // An empty script: the first call has nothing selected, the second a line, and neither may
    // open a dialog.
    TModalSteps steps;
    lab.ShowElementProp();
    lab.SetSelected(&AddElement<TZVLine>(lab));
    lab.ShowElementProp();
    EXPECT_TRUE(steps.Seen().isEmpty());
}

TEST(ZVabShowElementProp, AnImageTakesTheChosenPictureFile) {
    TZVDesignLab lab;
    lab.ImagesDir = "/pictures";
    TZVImage& image = AddElement<TZVImage>(lab);
    lab.SetSelected(&image);
    // No picture is scripted here. What is checked is that the request starts in the label's
    // ImagesDir and that the image's file name stays empty when nothing is chosen.
    TRecordingUIServices ui;
    const TUIServicesScope scope(ui);
    lab.ShowElementProp();
    EXPECT_EQ(ui.PictureFolders(), QStringList{"/pictures"});
    EXPECT_TRUE(image.FileImage().isEmpty());
}

// A failure inside a dialog leaves the label recording undo steps again.
TEST(ZVabShowElementProp, AFailingDialogSwitchesUndoBackOn) {
    TZVDesignLab lab;
    TZVPolyText& poly = AddElement<TZVPolyText>(lab);
    lab.SetSelected(&poly);
    // Building the poly text dialog asks for the font list, so the exception comes from inside
    // ShowElementProp, while the undo recording is switched off.
    lab.OnGetFontListEvent = [](TZVCustomLab&, QStringList&) { throw Exception("no fonts"); };
    lab.ClearUndoRedo();
    EXPECT_THROW(lab.ShowElementProp(), Exception);
    // An ordinary change after the failure. It gives a step just when recording is on again, so a
    // count of 0 here would mean the exception left it off.
    poly.SetAngle(90);
    EXPECT_EQ(lab.UndoCount(), 1);
}

// With an editor attached the dialog gets its mark colour and the editor the focus back.
TEST(ZVabShowElementProp, TheEditorMarksTheSymbolAndTakesTheFocusBack) {
    TZVDesignLab lab;
    TZVEditor editor;
    editor.SetZorvek(&lab);
    // Pure green has the same value with red and blue swapped, so the check below does not depend
    // on the byte order of the colour.
    editor.SetMarkColor(0x0000FF00);
    TZVSymbol& symbol = AddElement<TZVSymbol>(lab);
    symbol.SetCharacter(QChar(65));
    editor.Select(&symbol);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QColor marked;
    TModalSteps steps({[&](QDialog& aDialog) {
        auto& dialog = dynamic_cast<TPropSym&>(aDialog);
        const QPoint cell = dialog.SelectedCell();
        // A cell takes 25 by 24 pixels in the buffer, and the sample lies two pixels inside its
        // corner, off the edge: cell (1, 2) would be read at (27, 50).
        marked = dialog.BackBuffer().pixelColor(cell.x() * 25 + 2, cell.y() * 24 + 2);
        dialog.accept();
    }});
    // Some other child gets the focus first; otherwise the editor might have it from the start and
    // the last check would prove nothing.
    QWidget* const other = editor.findChildren<QWidget*>().front();
    other->setFocus();
    ASSERT_EQ(editor.focusWidget(), other);
    editor.ShowElementProp();
    EXPECT_EQ(marked, QColor(0, 0xFF, 0));
    EXPECT_EQ(steps.Seen().size(), 1);
    // A widget with a focus proxy passes the focus on to it, so the expected widget depends on
    // whether the editor has one.
    EXPECT_EQ(editor.focusWidget(), editor.focusProxy() ? editor.focusProxy() : &editor);
}

// What each dialog writes is saved and read back unchanged.
TEST(ZVabShowElementProp, ElementsChangedThroughEachDialogReopenAsSaved) {
    struct Case {
        const char* name;
        std::function<TZVElement&(TZVDesignLab&)> add;
        TModalSteps::TStep step;
    };
    // The four elements edited through TPropPara share this step, which holds no state of its own.
    const auto typeCode = Change<TPropPara>(TypeText, true);
    const Case cases[] = {
        {"symbol", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVSymbol>(l); },
         Change<TPropSym>(PickPictogram, true)},
        {"paragraph", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVParagraph>(l); }, typeCode},
        {"PDF417", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVPdf417>(l); }, typeCode},
        {"Data Matrix", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVDataMatrix>(l); }, typeCode},
        {"QR", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVQRCode>(l); }, typeCode},
        {"poly text", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVPolyText>(l); },
         Change<TPropPoly>(
             [](TPropPoly& d) {
                 ControlByName<QLineEdit>(d, "EdPolyText")->setText("first");
                 ControlByName<QToolButton>(d, "SBCBold")->click();
                 ControlByName<TZvSpinEditFloat>(d, "SpEdCFontHeight")->setText("7.5");
                 ControlByName<QPushButton>(d, "BuAdd")->click();
                 ControlByName<QLineEdit>(d, "EdFormat")->setText("0.00");
             },
             true)},
        {"QR poly", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVQRCodePoly>(l); },
         Change<TPropQrPoly>(
             [](TPropQrPoly& d) {
                 ControlByName<QLineEdit>(d, "EdPolyText")->setText("Lot");
                 ControlByName<QLineEdit>(d, "EdAI")->setText("10");
             },
             true)},
        {"table", [](TZVDesignLab& l) -> TZVElement& { return AddElement<TZVTable>(l); },
         Change<TPropTable>(
             [](TPropTable& d) {
                 // This case is closed with reject() and still counts as changed, because the
                 // table dialog keeps its edits however it is closed.
                 ControlByName<QLineEdit>(d, "EdTitle")->setText("Prices");
                 ControlByName<QToolButton>(d, "SBTBold")->click();
                 ControlByName<QRadioButton>(d, "RGDmRows")->click();
                 ControlByName<TZvSpinEditFloat>(d, "SpEdRowHeight")->setText("6.5");
                 // "Price" is a field of the detail dataset defined below, which the label is
                 // given before the dialog opens.
                 ControlByName<QComboBox>(d, "CBoxFields")->setCurrentText("Price");
                 ControlByName<QPushButton>(d, "BuAdd")->click();
                 ControlByName<QRadioButton>(d, "RGCalcAvg")->click();
                 ControlByName<TZvSpinEditFloat>(d, "SpEdFFontHeight")->setText("4");
             },
             false)},
    };
    // Gives the table dialog its field names; it has no records and is not opened. It is declared
    // outside the loop so that it outlives the labels that refer to it.
    TMemDataSet detail;
    detail.AddField("Name", TFieldType::ftString);
    detail.AddField("Price", TFieldType::ftFloat);
    for (const Case& c : cases) {
        TKZVDialogScript ui;
        ui.Services.Script({TUIAnswer::Ok("second")});
        TZVDesignLab lab;
        lab.SetLinkData(true);
        lab.SetDetail(&detail);
        TZVElement& element = c.add(lab);
        const QByteArray before = RecordBytes(element);
        lab.SetSelected(&element);
        {
            TModalSteps steps({c.step});
            lab.ShowElementProp();
            ASSERT_EQ(steps.Seen().size(), 1) << c.name;
        }
        // An edit that changed nothing would make the round trip below pass for a plain new
        // element, so the test stops here in that case.
        ASSERT_NE(RecordBytes(element), before) << c.name;
        const QByteArray saved = SavedLabel(lab);
        TZVDesignLab reopened;
        // Set up like the first label before loading, so that a difference can come from the saved
        // data and not from the surroundings.
        reopened.SetLinkData(true);
        reopened.SetDetail(&detail);
        reopened.LoadFromStream(saved, false, false);
        ASSERT_EQ(reopened.ElementCount(), 1) << c.name;
        EXPECT_EQ(RecordBytes(*reopened.GetElement(1)), RecordBytes(element)) << c.name;
        // Saving the reopened label must give the same bytes again, which also covers what belongs
        // to the label and not to its element.
        EXPECT_EQ(SavedLabel(reopened), saved) << c.name;
    }
}

// After an edit and Cancel the surface shows the element as it is: the same
// picture and selection handles as when every layer is drawn afresh.
TEST(ZVabElementDialogs, CancelShowsTheElementAsItIs) {
    for (const TEditCase& c : kEditCases) {
        SCOPED_TRACE(c.Name);
        TEditBench bench(c);
        TZVEditor editor;
        editor.resize(600, 400);
        editor.SetZorvek(&bench.Lab);
        editor.SetZoom(TZVZoom::zm100);
        editor.Select(bench.Lab.Selected());
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        TZVBackLab& surface = *editor.BackLab();
        // Grabs the surface as it is now. Both sides of a comparison get the same 32-bit format,
        // so equal pixels compare as equal images.
        const auto shown = [&] { return surface.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage before = shown();
        bench.Run("ButCancel");
        // Picture and handles are both taken before the forced redraw, since that redraw would
        // cover up whatever the cancelled edit left on the surface. The handles are copied, as R
        // changes with the redraw.
        const QImage cancelled = shown();
        const auto handles = surface.R;
        // Both flags are raised so that the update draws the element and selection layers again
        // instead of reusing what is there.
        editor.PaintEle = editor.PaintSel = true;
        editor.UpdateEditor(false);
        EXPECT_TRUE(cancelled == shown()) << "the surface shows the cancelled edit";
        EXPECT_TRUE(handles == surface.R) << "the handles fit the cancelled edit";
        // Agreeing with the fresh drawing is not enough: if Cancel had left the edit in the
        // element, both pictures would show it. Comparing with the picture from before the dialog
        // rules that out.
        EXPECT_TRUE(cancelled == before);
    }
}
