/*
 * Works one label through the layer, value list and question dialogs in turn, clicking and typing
 * as a user would, while scripted services answer the prompts. The test then reads the label back
 * and hands it to a comparison of its saved and reopened forms. The dialogs share nothing but the
 * label, so what one leaves there is what the next one and the checks see.
 */
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_vallist.h"
#include "editing/kzv_layers.h"
#include "editing/kzv_listask.h"
#include "editing/kzv_listval.h"
#include "editing/kzv_selcolor.h"
#include "tests/component/control_by_name.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Edits aLabel as a user does: a new layer with its name, fill colour, pen
// width and print option; a value list with two values; a question of numbers.
void DialogsEditLabel(TKZorvek& aLabel) {
    // Answers are used up in the order listed: the colour while the layers dialog is open, then a
    // name for the list and one for the question. Reordering the steps below means reordering
    // these.
    TKZVDialogScript script(
        {TUIAnswer::Ok(0x0000FF00u), TUIAnswer::Ok(QString("Sizes")), TUIAnswer::Ok(QString("Weight"))});
    TfLayers layers;
    layers.Ini(aLabel);
    layers.show();
    ControlByName<QPushButton>(layers, "butAdd")->click();
    auto* name = qobject_cast<QLineEdit*>(ControlByName<TKZVDialogGrid>(layers, "sgLayers")->Editor());
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, "Texts");
    // Must exist before the double click, since the dialog runs inside that click and this handler
    // closes it with OK.
    const TKZVModalScope modal([](QDialog& aDialog) {
        aDialog.show();
        ControlByName<QPushButton>(aDialog, "butOK")->click();
        return aDialog.result();
    });
    KZVDoubleClickCell(*ControlByName<TKZVDialogGrid>(layers, "sgLayers"), 1, 4);
    ControlByName<TKZVDialogGrid>(layers, "sgLayers")->setCurrentCell(1, 3);
    ControlByName<TKZVSpinEditFloat>(layers, "spinFloat")->setText("0.5");
    KZVDoubleClickCell(*ControlByName<TKZVDialogGrid>(layers, "sgLayers"), 1, 8);
    layers.close();

    TfListVal lists;
    lists.Ini(*aLabel.Data());
    lists.show();
    ControlByName<QPushButton>(lists, "butAdd")->click();
    // Each added value opens its own cell editor, so the editor is looked up again on each pass.
    for (const QString value : {"S", "M"}) {
        ControlByName<QPushButton>(lists, "butAddVal")->click();
        auto* editor = qobject_cast<QLineEdit*>(ControlByName<TKZVDialogGrid>(lists, "sgValues")->Editor());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, value);
    }
    lists.close();

    TfListAsk questions;
    questions.Ini(*aLabel.Data());
    questions.show();
    ControlByName<QPushButton>(questions, "butAdd")->click();
    QTest::keyClicks(ControlByName<QPlainTextEdit>(questions, "memQuest"), "Net weight?");
    // The enum value serves as the list index, so the entries must keep the enum's order.
    ControlByName<QComboBox>(questions, "cbType")->setCurrentIndex(int(TKZVAskType::atNumber));
    questions.close();
    EXPECT_EQ(script.Services.ScriptLeft(), 0u);
}

TEST(EditingDialogs, ALabelEditedThroughTheDialogsSavesAndReopensEqualInBothForms) {
    TKZorvek label;
    DialogsEditLabel(label);
    ASSERT_EQ(label.LayersCount(), 2);
    const TKZVLayer& texts = *label.GetLayer(2);
    EXPECT_EQ(texts.Name(), "Texts");
    // The answer 0x0000FF00 carries no alpha; the layer keeps it opaque.
    EXPECT_EQ(texts.BackColor(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(texts.PenWidth(), 0.5f);
    EXPECT_FALSE(texts.Options().Contains(TKZLayerOp::lopPrint));
    ASSERT_EQ(label.Data()->NumListVal(), 1);
    EXPECT_EQ(label.Data()->GetListVal(1)->Values(), (QStringList{"S", "M"}));
    ASSERT_EQ(label.Data()->NumQuestions(), 1);
    EXPECT_EQ(label.Data()->GetAskField(1)->Question, "Net weight?");
    EXPECT_EQ(label.Data()->GetAskField(1)->AskType, TKZVAskType::atNumber);

    KZVExpectSavesAndReopensEqual(label);
}

}  // namespace
