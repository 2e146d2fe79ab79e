/*
 * Drives the layers dialog through its controls, found by name, and checks that the label, the
 * grid cells and the buttons agree afterwards. The tests build a label, hand it to the dialog with
 * Ini, act on a cell or button, then read the result from both sides. Grid rows count from 0 and
 * layers from 1, so row r shows GetLayer(r + 1) and row 0 is the default layer. Options, colours,
 * fonts and numbers reach the label at once, while a typed name waits for Enter or for the dialog
 * to close. Where a message or question is expected, a dialog script is set up before the click
 * that raises it.
 */
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "editing/kzv_layers.h"
#include "editing/kzv_selcolor.h"
#include "tests/component/control_by_name.h"
#include "tests/component/on_screen.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A label with aCount layers named L1 .. Ln (the first is the default layer).
void LayersMake(TKZorvek& aLabel, int aCount) {
    // A new label already holds layer 1, so that one is renamed and the loop adds from 2. With
    // aCount 3 the result is L1, L2, L3, and with aCount 1 nothing is added.
    aLabel.GetLayer(1)->SetName("L1");
    for (int n = 2; n <= aCount; ++n) aLabel.AddLayer().SetName(QString("L%1").arg(n));
}

// Reads the text stored in the grid, not what is painted. The cell must hold an item, because the
// pointer is used unchecked.
QString LayersCell(const TfLayers& aDialog, int aRow, int aCol) {
    return ControlByName<TKZVDialogGrid>(aDialog, "sgLayers")->item(aRow, aCol)->text();
}

// Types aText into the open editor of the current cell and commits it with Enter.
void LayersTypeName(TfLayers& aDialog, int aRow, const QString& aText, bool aEnter) {
    ControlByName<TKZVDialogGrid>(aDialog, "sgLayers")->setCurrentCell(aRow, 0);
    // Making the cell current may already have opened its editor, so editItem is called only when
    // there is none.
    if (!ControlByName<TKZVDialogGrid>(aDialog, "sgLayers")->Editor())
        ControlByName<TKZVDialogGrid>(aDialog, "sgLayers")
            ->editItem(ControlByName<TKZVDialogGrid>(aDialog, "sgLayers")->item(aRow, 0));
    auto* editor = qobject_cast<QLineEdit*>(ControlByName<TKZVDialogGrid>(aDialog, "sgLayers")->Editor());
    // A failed ASSERT leaves this helper alone: the calling test goes on with its next line.
    ASSERT_NE(editor, nullptr);
    // With the old text selected, the first key replaces it. An empty aText would send no keys at
    // all, so Delete is what clears the name in that case.
    editor->selectAll();
    if (aText.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, aText);
    // Leaves the editor open with its text uncommitted, the state a test needs to see what closing
    // the dialog does with it.
    if (!aEnter) return;
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid commits Enter queued
}

// The table fixes three rules. Delete needs a row other than 0. Down needs the same and a row
// below it. Up needs row 2 or more, since row 1 would otherwise trade places with the default
// layer. So with 3 layers row 1 can only go down, and row 2 can only go up.
TEST(TfLayers, TheButtonsFollowTheSelectedLayer) {
    struct Case {
        int layers;
        int row;
        bool up, down, del;
    };
    const Case cases[] = {
        {1, 0, false, false, false}, {3, 0, false, false, false}, {3, 1, false, true, true},
        {3, 2, true, false, true},   {4, 2, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, row " << c.row);
        TKZorvek label;
        LayersMake(label, c.layers);
        TfLayers dialog;
        dialog.Ini(label);
        ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(c.row, 7);
        EXPECT_EQ(ControlByName<QToolButton>(dialog, "SBUp")->isEnabled(), c.up);
        EXPECT_EQ(ControlByName<QToolButton>(dialog, "SBDown")->isEnabled(), c.down);
        EXPECT_EQ(ControlByName<QPushButton>(dialog, "butDelete")->isEnabled(), c.del);
    }
}

TEST(TfLayers, AddingALayerSelectsItsName) {
    TKZorvek label;
    TfLayers dialog;
    dialog.Ini(label);
    EXPECT_FALSE(ControlByName<QPushButton>(dialog, "butDelete")->isEnabled());
    ControlByName<QPushButton>(dialog, "butAdd")->click();
    // The layer is in the label as soon as the button is clicked; the dialog need not be closed
    // first.
    ASSERT_EQ(label.LayersCount(), 2);
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->rowCount(), 2);
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->currentRow(), 1);
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->currentColumn(), 0);
    EXPECT_EQ(LayersCell(dialog, 1, 0), "New Layer");
    EXPECT_TRUE(ControlByName<QPushButton>(dialog, "butDelete")->isEnabled());
    EXPECT_FALSE(ControlByName<QToolButton>(dialog, "SBDown")->isEnabled());
    EXPECT_FALSE(ControlByName<QToolButton>(dialog, "SBUp")->isEnabled()) << "row 2 cannot go above the default layer";
    // The second new layer lands in row 2, with an ordinary layer above it in row 1, so Up becomes
    // available.
    ControlByName<QPushButton>(dialog, "butAdd")->click();
    EXPECT_TRUE(ControlByName<QToolButton>(dialog, "SBUp")->isEnabled());
}

TEST(TfLayers, DeletingALayerMovesItsItemsToTheDefaultLayer) {
    // Holds the answer to the one question the delete asks.
    TKZVDialogScript script({TUIAnswer::Yes()});
    TKZorvek label;
    LayersMake(label, 4);
    TKZVBaseItem& third = *label.AddBaseRectangle(0, 0, 10000, 10000);
    third.SetLayer(label.GetLayer(3));
    TKZVBaseItem& fourth = *label.AddBaseRectangle(0, 0, 10000, 10000);
    fourth.SetLayer(label.GetLayer(4));
    TfLayers dialog;
    dialog.Ini(label);
    // Row 2 is layer 3, the one that holds the third rectangle.
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(2, 0);
    ControlByName<QPushButton>(dialog, "butDelete")->click();
    EXPECT_EQ(script.Services.Questions(), QStringList{"Delete selected layer?"});
    ASSERT_EQ(label.LayersCount(), 3);
    EXPECT_EQ(third.Layer(), label.GetLayer(1));
    // Layer L4 moves up from number 4 to 3 when L3 goes, and its item must stay with it and not
    // fall back to the default layer.
    EXPECT_EQ(fourth.Layer(), label.GetLayer(3));
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->rowCount(), 3);
    EXPECT_EQ(LayersCell(dialog, 2, 0), "L4");
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->currentRow(), 2) << "the new last row";
}

// Covers both ways a delete can come to nothing: the user cancels the question for row 1, or the
// row is the default layer, which gives a message and no question.
TEST(TfLayers, TheDefaultLayerAndADeclinedDeleteStay) {
    TKZVDialogScript script({TUIAnswer::Cancel()});
    TKZorvek label;
    LayersMake(label, 2);
    TfLayers dialog;
    dialog.Ini(label);
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(1, 0);
    ControlByName<QPushButton>(dialog, "butDelete")->click();
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(0, 0);
    // The button is disabled on row 0, and click() does nothing on a disabled button. Emitting the
    // signal reaches the handler, whose own check is what this tests.
    emit ControlByName<QPushButton>(dialog, "butDelete")->clicked();
    EXPECT_EQ(label.LayersCount(), 2);
    EXPECT_EQ(script.Services.Messages(), QStringList{"Default layer cannot be removed"});
}

TEST(TfLayers, ARefusedExchangeKeepsTheSelection) {
    TKZorvek label;
    LayersMake(label, 3);
    TfLayers dialog;
    dialog.Ini(label);
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(1, 3);
    // Up is disabled on row 1, so the signal is emitted directly to show that the handler itself
    // refuses to swap L2 with the default layer.
    emit ControlByName<QToolButton>(dialog, "SBUp")->clicked();
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->currentRow(), 1);
    EXPECT_EQ(LayersCell(dialog, 1, 0), "L2");
    // The order L1, L2, L3 becomes L1, L3, L2, and the selection goes along with L2 from row 1 to
    // row 2. That lets the following Up move the same layer back.
    ControlByName<QToolButton>(dialog, "SBDown")->click();
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->currentRow(), 2);
    EXPECT_EQ(LayersCell(dialog, 1, 0), "L3");
    EXPECT_EQ(LayersCell(dialog, 2, 0), "L2");
    EXPECT_EQ(label.GetLayer(3)->Name(), "L2");
    ControlByName<QToolButton>(dialog, "SBUp")->click();
    EXPECT_EQ(label.GetLayer(2)->Name(), "L2");
    EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->currentRow(), 1);
}

TEST(TfLayers, DoubleClickSpaceAndEnterToggleTheOptions) {
    struct Case {
        int col;
        TKZLayerOp option;
        int key;  // 0: double click
    };
    const Case cases[] = {
        {7, TKZLayerOp::lopVisible, 0},
        {7, TKZLayerOp::lopVisible, Qt::Key_Space},
        {8, TKZLayerOp::lopPrint, Qt::Key_Return},
        {9, TKZLayerOp::lopSelectable, 0},
        {10, TKZLayerOp::lopExport, Qt::Key_Space},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " key " << c.key);
        TKZorvek label;
        LayersMake(label, 2);
        TfLayers dialog;
        dialog.Ini(label);
        dialog.show();
        const TKZVLayer& layer = *label.GetLayer(2);
        // The options start switched on, so the first toggle must give "0" and the second "1". The
        // two passes share one dialog, which shows that a toggle also works back from the off
        // state.
        for (const bool on : {false, true}) {
            if (c.key == 0) {
                KZVDoubleClickCell(*ControlByName<TKZVDialogGrid>(dialog, "sgLayers"), 1, c.col);
            } else {
                // A key acts on the current cell, so the cell is chosen first; the double click
                // names its cell itself.
                ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(1, c.col);
                QTest::keyClick(ControlByName<TKZVDialogGrid>(dialog, "sgLayers"), Qt::Key(c.key));
            }
            EXPECT_EQ(LayersCell(dialog, 1, c.col), on ? "1" : "0");
            EXPECT_EQ(layer.Options().Contains(c.option), on);
            EXPECT_TRUE(label.GetLayer(1)->Options().Contains(c.option)) << "the other layer stays";
        }
    }
}

// Exactly one layer is active, so the column acts like a group of radio buttons: a double click on
// the active layer leaves it on, and one on another layer clears the old mark.
TEST(TfLayers, TheActiveColumnMakesAnotherLayerActive) {
    TKZorvek label;
    LayersMake(label, 3);
    TfLayers dialog;
    dialog.Ini(label);
    dialog.show();
    EXPECT_EQ(LayersCell(dialog, 0, 6), "1");
    KZVDoubleClickCell(*ControlByName<TKZVDialogGrid>(dialog, "sgLayers"), 0, 6);
    EXPECT_EQ(label.ActiveLayerIndex(), 0);
    EXPECT_EQ(LayersCell(dialog, 0, 6), "1");
    KZVDoubleClickCell(*ControlByName<TKZVDialogGrid>(dialog, "sgLayers"), 2, 6);
    // ActiveLayerIndex counts from 0, unlike GetLayer, so row 2 gives 2 here for the third layer.
    EXPECT_EQ(label.ActiveLayerIndex(), 2);
    EXPECT_EQ(LayersCell(dialog, 0, 6), "0");
    EXPECT_EQ(LayersCell(dialog, 1, 6), "0");
    EXPECT_EQ(LayersCell(dialog, 2, 6), "1");
}

TEST(TfLayers, ColoursShowAsUnsignedNumbersAndBlendedSwatches) {
    TKZorvek label;
    LayersMake(label, 2);
    label.GetLayer(2)->SetBackColor(0x80FF0000);
    label.GetLayer(2)->SetColor(0xFF0000FF);
    TfLayers dialog;
    dialog.Ini(label);
    // Keeps the current cell off row 1, where the two swatches are sampled.
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(0, 0);
    // 0x80FF0000 is 2164195328 unsigned; read as a signed 32-bit number it would show as
    // -2130771968.
    EXPECT_EQ(LayersCell(dialog, 1, 4), "2164195328");
    EXPECT_EQ(LayersCell(dialog, 1, 5), "4278190335");
    // visualRect gives viewport coordinates, so the picture is taken of the viewport and not of
    // the whole grid, whose headers would shift the positions. Using them as pixel positions also
    // presumes a device pixel ratio of 1.
    const QImage shot = ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->viewport()->grab().toImage();
    const QRect back = ControlByName<TKZVDialogGrid>(dialog, "sgLayers")
                           ->visualRect(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->model()->index(1, 4));
    const QRect line = ControlByName<TKZVDialogGrid>(dialog, "sgLayers")
                           ->visualRect(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->model()->index(1, 5));
    const QColor base = ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->palette().color(QPalette::Base);
    const QColor half = shot.pixelColor(back.left() + 10, back.center().y());
    // Alpha 0x80 is about one half, so each channel is the mean of the colour and the grid's base.
    // Over a white base, green is 255 * 127 / 255 = 127, against an expected (255 + 1) / 2 = 128,
    // within the tolerance of 2. The red check needs a base whose own red is close to 255.
    EXPECT_NEAR(half.red(), 255, 2);
    EXPECT_NEAR(half.green(), (base.green() + 1) / 2, 2);
    EXPECT_NEAR(half.blue(), (base.blue() + 1) / 2, 2);
    EXPECT_EQ(shot.pixelColor(line.left() + 10, line.center().y()), QColor(Qt::blue));
}

TEST(TfLayers, ThePickerSetsTheColourOfItsColumn) {
    struct Case {
        int col;
        TUIAnswer colour;
        bool ok;
        TAlphaColor back, line;
    };
    // The scripted answers have blue in the high byte and no alpha, while the layer's colours are
    // alpha, red, green, blue. So 0x00FF0000 in column 5 becomes 0xFF0000FF, and 0x0000FF00 in
    // column 4 becomes 0x8000FF00: the alpha is the one the layer had before. The last case has
    // the same answer as the first, but Cancel must leave both colours alone.
    const Case cases[] = {
        {4, TUIAnswer::Ok(0x0000FF00u), true, 0x8000FF00, 0xFF000000},
        {5, TUIAnswer::Ok(0x00FF0000u), true, 0x80FF0000, 0xFF0000FF},
        {4, TUIAnswer::Ok(0x0000FF00u), false, 0x80FF0000, 0xFF000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << (c.ok ? " OK" : " Cancel"));
        TKZVDialogScript script({c.colour});
        TKZorvek label;
        label.GetLayer(1)->SetBackColor(0x80FF0000);
        TfLayers dialog;
        dialog.Ini(label);
        dialog.show();
        int shown = 0;
        // Takes the place of the modal run: it receives the dialog, presses OK or Cancel and hands
        // back the result the caller would have waited for. It has to be in force before the
        // double click that opens the picker.
        const TKZVModalScope modal([&](QDialog& aDialog) {
            // A cast to a reference throws when another kind of dialog arrives, so a wrong dialog
            // cannot pass unnoticed.
            auto& picker = dynamic_cast<TfSelColor&>(aDialog);
            ++shown;
            picker.show();
            (c.ok ? ControlByName<QPushButton>(picker, "butOK") : ControlByName<QPushButton>(picker, "butCancel"))
                ->click();
            return picker.result();
        });
        KZVDoubleClickCell(*ControlByName<TKZVDialogGrid>(dialog, "sgLayers"), 0, c.col);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(label.GetLayer(1)->BackColor(), c.back);
        EXPECT_EQ(label.GetLayer(1)->Color(), c.line);
        // Both cells are compared in each case, so a colour written to the wrong column shows up
        // as well.
        EXPECT_EQ(LayersCell(dialog, 0, 4), QString::number(c.back));
        EXPECT_EQ(LayersCell(dialog, 0, 5), QString::number(c.line));
    }
}

TEST(TfLayers, ColumnsScaleWithTheScreen) {
    struct Case {
        int dpi;
        int name, font;
    };
    // The widths grow with dpi / 96: at 144 the name column is 120 * 1.5 = 180 and the font column
    // 170 * 1.5 = 255.
    for (const Case& c : {Case{96, 120, 170}, Case{144, 180, 255}, Case{192, 240, 340}}) {
        SCOPED_TRACE(c.dpi);
        // Declared ahead of the dialog, so the resolution is in force while the dialog is built
        // and filled, and is given back only after it is destroyed.
        const TKZVDialogDPIScope dpi(c.dpi);
        TKZorvek label;
        TfLayers dialog;
        dialog.Ini(label);
        EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->columnWidth(0), c.name);
        EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->columnWidth(1), c.font);
        EXPECT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->model()->headerData(1, Qt::Horizontal).toString(),
                  "Font Name");
    }
}

TEST(TfLayers, ANameTypedLastIsWrittenWhenTheDialogCloses) {
    TKZorvek label;
    LayersMake(label, 2);
    TfLayers dialog;
    dialog.Ini(label);
    dialog.show();
    LayersTypeName(dialog, 1, "Dimensions", false);
    EXPECT_EQ(label.GetLayer(2)->Name(), "L2") << "not yet committed";
    // Must exist before close(), as it catches the result with which the dialog ends.
    const TKZVDialogEnd end(dialog);
    dialog.close();
    EXPECT_EQ(label.GetLayer(2)->Name(), "Dimensions");
    EXPECT_EQ(end.Result, QDialog::Accepted) << "the dialog always closes with OK";
}

TEST(TfLayers, AnEmptyNameIsRefusedAndTheCellShowsTheName) {
    TKZVDialogScript script;
    TKZorvek label;
    LayersMake(label, 2);
    TfLayers dialog;
    dialog.Ini(label);
    dialog.show();
    LayersTypeName(dialog, 1, "Top", true);
    EXPECT_EQ(label.GetLayer(2)->Name(), "Top");
    // The refused text must neither reach the layer nor remain in the cell, which goes back to the
    // last accepted name, "Top", and not to the original "L2".
    LayersTypeName(dialog, 1, "", true);
    EXPECT_EQ(label.GetLayer(2)->Name(), "Top");
    EXPECT_EQ(LayersCell(dialog, 1, 0), "Top");
    // The list is compared whole, so it also shows that the valid name "Top" raised no message.
    EXPECT_EQ(script.Services.Messages(), QStringList{"The text cannot be empty"});
    LayersTypeName(dialog, 1, "Bottom", true);
    EXPECT_EQ(label.GetLayer(2)->Name(), "Bottom") << "the dialog stays usable";
}

TEST(TfLayers, TheFontListWritesAChoiceAndKeepsTheFontWithoutOne) {
    TKZorvek label;
    QObject* asked = nullptr;
    label.OnGetFontListEvent = [&](void* aSender, QStringList& aList) {
        // The sender travels as a void pointer. Casting it back to QObject is right only if it was
        // a QObject pointer when it was passed, and the comparison with &dialog below relies on
        // that.
        asked = static_cast<QObject*>(aSender);
        aList = QStringList{"Alpha Sans", "Beta Serif"};
    };
    TfLayers dialog;
    dialog.Ini(label);
    dialog.show();
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(0, 1);
    ASSERT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->Editor(), ControlByName<QComboBox>(dialog, "cbData"));
    EXPECT_EQ(asked, &dialog);
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbData")->count(), 2);
    EXPECT_EQ(ControlByName<QComboBox>(dialog, "cbData")->currentIndex(), -1) << "Arial is not in the list";
    // Leaves the font cell while the list has no choice. The layer must keep "Arial" and not take
    // the empty text of index -1.
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(0, 0);
    EXPECT_EQ(label.GetLayer(1)->FontName(), "Arial");
    EXPECT_EQ(LayersCell(dialog, 0, 1), "Arial");
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(0, 1);
    // The layer is checked straight after this, with the cell still open, so the write cannot
    // depend on leaving the cell.
    ControlByName<QComboBox>(dialog, "cbData")->setCurrentIndex(1);
    EXPECT_EQ(label.GetLayer(1)->FontName(), "Beta Serif") << "written as it changes";
    EXPECT_EQ(LayersCell(dialog, 0, 1), "Beta Serif");
}

TEST(TfLayers, TheNumberEditWritesHeightAndPenWidthAsTheyChange) {
    struct Case {
        int col;
        QString typed;
        float height, pen;
        QString cell;
    };
    // Each case types one value and expects the other at its default, height 10 or pen width 0.1,
    // so a write to the wrong field fails. The cell shows two decimals, "12.50" for a typed
    // "12.5".
    for (const Case& c : {Case{2, "12.5", 12.5f, 0.1f, "12.50"}, Case{3, "0.35", 10.0f, 0.35f, "0.35"}}) {
        SCOPED_TRACE(c.col);
        TKZorvek label;
        TfLayers dialog;
        dialog.Ini(label);
        dialog.show();
        ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(0, c.col);
        ASSERT_EQ(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->Editor(),
                  ControlByName<TKZVSpinEditFloat>(dialog, "spinFloat"));
        EXPECT_DOUBLE_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "spinFloat")->Increment(), c.col == 2 ? 0.5 : 0.1);
        // The edit must not be reformatted while the user types: were "12.5" turned into "12.50"
        // after a change, the next digit would land in the wrong place.
        ControlByName<TKZVSpinEditFloat>(dialog, "spinFloat")->setText(c.typed);
        EXPECT_EQ(ControlByName<TKZVSpinEditFloat>(dialog, "spinFloat")->text(), c.typed)
            << "the edit keeps what is typed";
        EXPECT_FLOAT_EQ(label.GetLayer(1)->FontHeight(), c.height);
        EXPECT_FLOAT_EQ(label.GetLayer(1)->PenWidth(), c.pen);
        EXPECT_EQ(LayersCell(dialog, 0, c.col), c.cell);
        // Closing with the edit still open must not alter the values already written.
        dialog.close();
        EXPECT_FLOAT_EQ(label.GetLayer(1)->FontHeight(), c.height);
        EXPECT_FLOAT_EQ(label.GetLayer(1)->PenWidth(), c.pen);
    }
}

TEST(TfLayers, TheOrderBoxWritesTheLabel) {
    TKZorvek label;
    label.SetLayerZOrder(true);
    TfLayers dialog;
    dialog.Ini(label);
    // Ini has to take the state from the label; without that the click below would switch the
    // order on and not off.
    EXPECT_TRUE(ControlByName<QCheckBox>(dialog, "ckLayerZPos")->isChecked());
    ControlByName<QCheckBox>(dialog, "ckLayerZPos")->click();
    EXPECT_FALSE(label.LayerZOrder());
    // Caption and title are compared character for character, the title with its four leading
    // spaces.
    EXPECT_EQ(ControlByName<QCheckBox>(dialog, "ckLayerZPos")->text(), "Display items acording layer position");
    EXPECT_EQ(dialog.windowTitle(), "    Layers");
}

// The items record no font height: the layer keeps the items' own.
TEST(TfLayers, ApplyValuesIsOneUndoStep) {
    TKZorvek label;
    LayersMake(label, 2);
    label.AddBaseRectangle(0, 0, 20000, 10000);
    label.AddBaseText(5000, 5000);
    // The only item on the second layer; it shows that the action keeps to the selected layer.
    label.AddBaseRectangle(0, 0, 30000, 10000)->SetLayer(label.GetLayer(2));
    TKZVLayer& layer = *label.GetLayer(1);
    layer.SetColor(0xFF112233);
    layer.SetBackColor(0x80445566);
    layer.SetPenWidth(0.75f);
    layer.SetFontName("Beta Serif");
    layer.SetBold(true);
    layer.SetFontColor(0xFF00AA00);
    label.GetItem(2)->CalcSize(2);  // the new text takes its size, as a view's first paint gives it
    const QByteArray before = label.JsonText(false);
    TfLayers dialog;
    dialog.Ini(label);
    // Row 0 makes the first layer the target of the action; the column plays no part in which
    // items are changed.
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(0, 4);
    ControlByName<QAction>(dialog, "menuApplyValues")->trigger();
    const QByteArray applied = label.JsonText(true);
    ASSERT_NE(applied, before);
    // The layer's pen width of 0.75 is held by the item in thousandths, so it becomes 750. The
    // untouched item below keeps 100, which is 0.1.
    EXPECT_EQ(label.GetItem(1)->BasePenWidth(), 750);
    EXPECT_EQ(label.GetItem(3)->BasePenWidth(), 100) << "the other layer's item stays";
    // A single Undo must bring back the whole file, although the action changed several properties
    // on two items.
    label.Undo();
    EXPECT_EQ(QString::fromUtf8(label.JsonText(false)), QString::fromUtf8(before));
    label.Redo();
    EXPECT_EQ(label.JsonText(true), applied);
    EXPECT_EQ(ControlByName<QAction>(dialog, "menuApplyValues")->text(), "Applies values to elements on this layer");
}

TEST(TfLayers, OnScreenShowsTheGridWithSwatchesAndCheckBoxes) {
    SKIP_UNLESS_ON_SCREEN();
    TKZorvek label;
    LayersMake(label, 3);
    label.GetLayer(2)->SetBackColor(0x80FF0000);
    label.GetLayer(2)->SetName("Dimensions and texts");
    TKZLayerOpts hidden = label.GetLayer(3)->Options();
    hidden.Exclude(TKZLayerOp::lopVisible);
    // The options were copied into a local set, so the change counts only once it is written back.
    label.GetLayer(3)->SetOptions(hidden);
    TfLayers dialog;
    dialog.Ini(label);
    // Puts the current cell in row 0, away from the swatch in row 1 that is sampled below.
    ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->setCurrentCell(0, 9);
    TOnScreenShot shot(dialog);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    const QRect swatch = ControlByName<TKZVDialogGrid>(dialog, "sgLayers")
                             ->visualRect(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->model()->index(1, 4));
    const QColor base = ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->palette().color(QPalette::Base);
    // The same half blend as in the swatch test: over a white base the expected colour is (255,
    // 128, 128), give or take 3 per channel.
    shot.ExpectColor(*ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->viewport(),
                     {swatch.left() + 10, swatch.center().y()},
                     QColor(255, (base.green() + 1) / 2, (base.blue() + 1) / 2), 3);
    const QHeaderView& header = *ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->horizontalHeader();
    const QFontMetrics metrics(header.font());
    for (int col = 0; col < ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->columnCount(); ++col) {
        const QString text =
            ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->model()->headerData(col, Qt::Horizontal).toString();
        // Each heading is measured in the header's own font, so a longer caption or a narrower
        // column fails here before it is cut off on screen.
        EXPECT_LE(metrics.horizontalAdvance(text), header.sectionSize(col)) << text.toStdString();
    }
    const QString name = ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->item(1, 0)->text();
    // Uses the grid's font, as the name is drawn in a cell. The comparison is strict, so the text
    // must leave some room in the column.
    EXPECT_LT(QFontMetrics(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->font()).horizontalAdvance(name),
              header.sectionSize(0));
    // All the columns must fit the dialog's width at once. The check carries weight only while the
    // dialog is showing, since isVisible() is false for any child of a hidden window.
    EXPECT_FALSE(ControlByName<TKZVDialogGrid>(dialog, "sgLayers")->horizontalScrollBar()->isVisible());
}

}  // namespace
