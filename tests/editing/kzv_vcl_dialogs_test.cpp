/*
 * Drives the editing operations for properties, dimension styles, layers and symbol definitions
 * through their modal dialogs and checks what they leave in the label. A test builds a TKZorvek,
 * queues the user's actions in a TModalSteps and then calls the operation; the actions have to be
 * queued first, because the operation does not return until its dialog has closed. Seen() then
 * tells how many dialogs came up, and the label, its JSON text or its files are compared with the
 * earlier state. Where an operation asks a question or shows a message, a TKZVDialogScript
 * supplies the answers and collects the messages.
 */
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "editing/kzv_dimstyles.h"
#include "editing/kzv_drawing.h"
#include "editing/kzv_edjson.h"
#include "editing/kzv_labelling.h"
#include "editing/kzv_layers.h"
#include "editing/kzv_vcl_dialogs.h"
#include "items/kzv_base_dim.h"
#include "items/kzv_libsymbol.h"
#include "tests/component/control_by_name.h"
#include "tests/component/scoped_locale.h"
#include "tests/editing/gesture_check.h"
#include "tests/editing/kzv_dialog_script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using TVclStep = TModalSteps::TStep;

// Turns an action on a concrete dialog class into a step, which receives a plain QDialog. The cast
// is to a reference, so a dialog of another class raises std::bad_cast instead of running the
// action on the wrong window. The action is copied into the step; whatever it captured by
// reference must still exist when the dialog opens.
template <class D>
TVclStep VclOn(std::function<void(D&)> aAct) {
    return [aAct](QDialog& aDialog) { aAct(dynamic_cast<D&>(aDialog)); };
}

// A null text leaves the dialog's text as it came, while an empty but non-null one would replace
// it with nothing. VclJsonOk(QString()) therefore accepts the proposed definition unchanged.
TVclStep VclJsonOk(const QString& aText) {
    return VclOn<TFJsonData>([aText](TFJsonData& d) {
        if (!aText.isNull()) ControlByName<QPlainTextEdit>(d, "MemJson")->setPlainText(aText);
        ControlByName<QPushButton>(d, "btnOkBtn")->click();
    });
}

// A label of aMode with one rectangle and no undo history.
void VclMake(TKZorvek& aLabel, TKZVEditorMode aMode) {
    aLabel.SetEditorMode(aMode);
    aLabel.AddBaseRectangle(10000, 10000, 20000, 10000);
    // Comes last, once the rectangle is in, so that undoing as far as possible keeps the rectangle
    // and the next edit is the first step in the history.
    aLabel.Clear({TKZVClear::cleUndoRedo}, false);
}

// Takes the Items part of the label's JSON alone. Page size, layers, styles and symbols lie
// elsewhere in the label, and Undo is expected to leave them as the operations wrote them, so
// comparing the whole text would mix the two.
QByteArray VclItems(const TKZorvek& aLabel) {
    return QByteArray::fromStdString(KZVJson::Parse(aLabel.JsonText(true))["Items"].dump());
}

// Queues a step that rejects whatever dialog opens. Where the operation does not open one, the
// step stays unused and Seen() is empty, so the same script serves both kinds of row.
TEST(EditingOperations, EachOperationOpensItsDialogOnlyInItsModes) {
    struct Case {
        const char* name;
        std::function<void(TKZorvek&)> operation;
        TKZVEditorMode mode;
        bool opens;
    };
    const auto properties = [](TKZorvek& l) { EditProperties(l); };
    const auto styles = [](TKZorvek& l) { EditDimStyles(l); };
    using enum TKZVEditorMode;
    // The last two rows go against the pattern. Layers open even in the interactive mode, where
    // properties and styles do not, and the symbol definition stays shut although the mode is
    // drawing, because a new label has no current symbol.
    const Case cases[] = {
        {"properties, labelling", properties, emLabelling, true},
        {"properties, flowchart", properties, emFlowChart, true},
        {"properties, drawing", properties, emDrawing, true},
        {"properties, interactive", properties, emInteractive, false},
        {"styles, labelling", styles, emLabelling, false},
        {"styles, flowchart", styles, emFlowChart, false},
        {"styles, drawing", styles, emDrawing, true},
        {"styles, interactive", styles, emInteractive, false},
        {"layers, interactive", [](TKZorvek& l) { EditLayers(l); }, emInteractive, true},
        {"symbol definition, none current", [](TKZorvek& l) { EditSymbolDef(l); }, emDrawing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        label.SetEditorMode(c.mode);
        const QByteArray before = label.JsonText(true);
        const TModalSteps user({[](QDialog& d) { d.reject(); }});
        c.operation(label);
        EXPECT_EQ(user.Seen().size(), c.opens ? 1 : 0);
        EXPECT_EQ(label.JsonText(true), before) << "a closed dialog changes nothing";
    }
}

// Starts from LETTER paper that is not continuous, so A4 and the continuous flag found afterwards
// must have come from the dialog. The flag is switched off in the JSON of one label, which is then
// loaded into another.
TEST(EditingOperations, TheDrawingDialogWritesThePaperNameFirstAndContinuousPaper) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek source;
    source.SetEditorMode(TKZVEditorMode::emDrawing);
    source.Measure().SetPaperName("LETTER");
    TJson json = KZVJson::Parse(source.JsonText(true));
    json["Measures"]["ContinousPaper"] = false;
    TKZorvek label;
    label.LoadJson(KZVJson::Dump(json, -1));
    // Guards the starting point: were the flag already set, the check after the dialog would prove
    // nothing.
    ASSERT_FALSE(label.Measure().ContinousPaper());
    const TModalSteps user({VclOn<TFDrawing>([](TFDrawing& d) {
        ControlByName<QComboBox>(d, "cbPapers")
            ->setCurrentIndex(ControlByName<QComboBox>(d, "cbPapers")->findText("A4"));
        ControlByName<QRadioButton>(d, "RaBuHor")->click();
        ControlByName<QSpinBox>(d, "seScale")->setValue(20);
        ControlByName<QLineEdit>(d, "edTitle")->setText("Boiler room");
        ControlByName<QPlainTextEdit>(d, "memNote")->setPlainText("Scale 1:20");
        ControlByName<QPushButton>(d, "butOK")->click();
    })});
    EditProperties(label);
    EXPECT_EQ(user.Seen().size(), 1);
    const TKZVMeasure& m = label.Measure();
    EXPECT_TRUE(m.ContinousPaper());
    EXPECT_EQ(m.PaperName(), "A4");
    // A4 is 210 x 297 mm upright. With landscape chosen the sides change places, so the paper is
    // 297 wide and 210 high, and the label's own width follows the paper's.
    EXPECT_FLOAT_EQ(m.PaperWidth(), 297);
    EXPECT_FLOAT_EQ(m.PaperHeight(), 210);
    EXPECT_FLOAT_EQ(m.Width(), 297);
    EXPECT_EQ(m.DrawScale(), 20);
    EXPECT_EQ(m.Title(), "Boiler room");
    EXPECT_EQ(m.Note(), "Scale 1:20");
    EXPECT_EQ(label.PrintInfo().Orientation, TPrinterOrientation::poLandscape);
}

// The dimension runs from x 0 to 40000 thousandths of a millimetre, hence 40.0 at first. The test
// calls CalcSize before the dialog and not again, so the 40.00 at the end shows that EditDimStyles
// measured the item anew after the format changed.
TEST(EditingOperations, TheStylesDialogRecalculatesTheDimensionsOfChangedStyles) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    auto* dim = dynamic_cast<TKZVBaseDim*>(label.AddBaseDim(0, 0, 40000, 0, 20000, -10000));
    ASSERT_NE(dim, nullptr);
    dim->CalcSize(0);
    EXPECT_EQ(dim->DisplayText(), "40.0");
    const TModalSteps user({VclOn<TfDimStls>([](TfDimStls& d) {
        d.edFormat->setText("0.00");
        d.close();
    })});
    EditDimStyles(label);
    EXPECT_EQ(user.Seen().size(), 1);
    EXPECT_EQ(label.ActiveDimStyle().Format(), "0.00");
    EXPECT_FALSE(label.ActiveDimStyle().Changed()) << "the flags are cleared after the recalculation";
    EXPECT_EQ(dim->DisplayText(), "40.00");
}

// Accepts the proposed definition twice on one label. The second round shows that a new proposal
// brings an id of its own: with a repeated id the count would stay at 1, since a known id adds no
// symbol.
TEST(EditingOperations, AnUnchangedSymbolDefinitionAddsAnEmptyMillimetreSymbol) {
    TKZorvek label;
    TKZVDialogScript script;
    QStringList guids;
    for (int n = 1; n <= 2; ++n) {
        const TModalSteps user({VclJsonOk(QString())});
        EXPECT_TRUE(AddSymbolDef(label));
        EXPECT_EQ(user.Seen().size(), 1);
        // Symbols are numbered from 1, so the one just added has the number n. The check is fatal,
        // which stops the test before a symbol that was not added is read.
        ASSERT_EQ(label.SymbolCount(), n);
        const TKZVBaseLibSymbol* symbol = label.CurrentLibSym();
        ASSERT_EQ(symbol, label.GetSymbol(n));
        EXPECT_EQ(symbol->Units(), TKZVUnits::unMM);
        EXPECT_EQ(symbol->BInsertX(), 0);
        EXPECT_EQ(symbol->BInsertY(), 0);
        EXPECT_EQ(symbol->ItemsCount(), 0);
        EXPECT_EQ(symbol->Name(), "");
        guids << symbol->Guid();
    }
    // Braces and upper-case digits are part of the expected form. A lower-case id would fail here,
    // although one is recognised as known when a definition is entered.
    const QRegularExpression braced("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    EXPECT_TRUE(braced.match(guids[0]).hasMatch()) << guids[0].toStdString();
    EXPECT_NE(guids[0], guids[1]);
    EXPECT_TRUE(script.Services.Messages().isEmpty());
}

// Needs two symbols. Adding the second one makes it current, so that the return to number 1 at the
// end is a visible change.
TEST(EditingOperations, AKnownIdOnlyMakesItsSymbolCurrent) {
    TKZorvek label;
    auto first = TKZVLibSymbol::AddSymbol("Valve", "Pipes", "", TKZVUnits::unMM, 0, 0);
    first->Line(0, 0, 4, 4);
    // Copied now, since first can no longer be used once it has been moved into the label.
    const QString guid = first->Guid();
    label.AddSymbol(std::move(first), true);
    {
        const TModalSteps user({VclJsonOk(QString())});
        ASSERT_TRUE(AddSymbolDef(label));
        EXPECT_EQ(user.Seen().size(), 1);
    }
    auto copy = TKZVLibSymbol::AddSymbol("Copy", "", "", TKZVUnits::unCM, 0, 0);
    // Puts the first symbol's id, in lower case, into a definition named Copy. A comparison that
    // heeded case would add a third symbol, and one that overwrote the known symbol would rename
    // Valve to Copy.
    const QString definition = copy->JsonDef().replace(copy->Guid(), guid.toLower());
    const TModalSteps user({VclJsonOk(definition)});
    // False means that no symbol was added, even though the dialog was accepted and the current
    // symbol changed.
    EXPECT_FALSE(AddSymbolDef(label));
    EXPECT_EQ(user.Seen().size(), 1);
    EXPECT_EQ(label.SymbolCount(), 2);
    ASSERT_EQ(label.CurrentLibSym(), label.GetSymbol(1));
    EXPECT_EQ(label.CurrentLibSym()->Name(), "Valve");
}

TEST(EditingOperations, AWrongDefinitionIsShownAndAddsNothing) {
    // Ends after a comma, so that a case completes the object with its own Name and Def.
    const QString head = R"({"Version":1,"Category":"","ID":"{X}","Units":"mm","InsertX":0,"InsertY":0,)";
    struct Case {
        const char* name;
        QString text;
        const char* message;  // contained in the one message shown; empty: none
    };
    // The texts fail at different depths: a missing property, a property holding a number where a
    // text belongs, and a Line element without its coordinates. The empty text counts as a cancel
    // and so brings no message.
    const Case cases[] = {
        {"no name", head + R"("Def":[]})", "Name property not defined"},
        {"a name of the wrong type", head + R"("Name":5,"Def":[]})", "Name"},
        {"an element without its values", head + R"("Name":"N","Def":[{"Type":"Line"}]})",
         "Line element wrong defined"},
        {"an empty text cancels", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        TKZVDialogScript script;
        const TModalSteps user({VclOn<TFJsonData>([&](TFJsonData& d) {
            ControlByName<QPlainTextEdit>(d, "MemJson")->setPlainText(c.text);
            ControlByName<QPushButton>(d, "btnOkBtn")->click();
        })});
        EXPECT_FALSE(AddSymbolDef(label));
        EXPECT_EQ(user.Seen().size(), 1);
        EXPECT_EQ(label.SymbolCount(), 0);
        EXPECT_EQ(label.CurrentLibSym(), nullptr);
        if (*c.message) {
            // Has to hold before Messages()[0] is read, since the list is empty when nothing was
            // shown.
            ASSERT_EQ(script.Services.Messages().size(), 1);
            EXPECT_TRUE(script.Services.Messages()[0].contains(c.message))
                << script.Services.Messages()[0].toStdString();
        } else {
            EXPECT_TRUE(script.Services.Messages().isEmpty());
        }
    }
}

// Both typing into the dialog and pressing its OK must leave the symbol alone. The text is brought
// to compact form before the comparison, because JsonDef() is compact and the layout in the dialog
// may differ.
TEST(EditingOperations, TheSymbolDefinitionIsShownReadOnly) {
    TKZorvek label;
    auto symbol = TKZVLibSymbol::AddSymbol("Valve", "Pipes", "", TKZVUnits::unMM, 0, 0);
    symbol->Line(0, 0, 4, 4);
    label.AddSymbol(std::move(symbol), true);
    const QString before = label.CurrentLibSym()->JsonDef();
    const TModalSteps user({VclOn<TFJsonData>([&](TFJsonData& d) {
        EXPECT_TRUE(ControlByName<QPlainTextEdit>(d, "MemJson")->isReadOnly());
        EXPECT_FALSE(ControlByName<QPushButton>(d, "butLoad")->isEnabled());
        EXPECT_EQ(CompactJsonText(ControlByName<QPlainTextEdit>(d, "MemJson")->toPlainText()), before);
        // Sends key events, which a read-only editor ignores. Calling setPlainText instead would
        // prove nothing, as it writes past the read-only flag.
        QTest::keyClicks(ControlByName<QPlainTextEdit>(d, "MemJson"), "x");
        ControlByName<QPushButton>(d, "btnOkBtn")->click();
    })});
    EditSymbolDef(label);
    EXPECT_EQ(user.Seen().size(), 1);
    EXPECT_EQ(label.CurrentLibSym()->JsonDef(), before);
}

// An item edit made before an operation undoes and redoes past it.
TEST(EditingOperations, TheUndoHistoryStaysUsableAroundEachOperation) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        const char* name;
        TKZVEditorMode mode;
        std::function<void(TKZorvek&)> operation;
        std::deque<TVclStep> steps;
        std::function<bool(TKZorvek&)> kept;  // the operation's own change survives undo and redo
    };
    // A new label has one layer and no symbol, so the counts 2 and 1 in the kept checks each stand
    // for a single addition.
    const Case cases[] = {
        {"properties, labelling",
         TKZVEditorMode::emLabelling,
         [](TKZorvek& l) { EditProperties(l); },
         {VclOn<TfLabelling>([](TfLabelling& d) {
             d.seWidth->setText("44");
             ControlByName<QPushButton>(d, "butOK")->click();
         })},
         [](TKZorvek& l) { return l.Measure().Width() == 44; }},
        {"properties, drawing",
         TKZVEditorMode::emDrawing,
         [](TKZorvek& l) { EditProperties(l); },
         {VclOn<TFDrawing>([](TFDrawing& d) {
             ControlByName<QLineEdit>(d, "edAuthor")->setText("Ann");
             ControlByName<QPushButton>(d, "butOK")->click();
         })},
         [](TKZorvek& l) { return l.Measure().Author() == "Ann"; }},
        {"layers",
         TKZVEditorMode::emLabelling,
         [](TKZorvek& l) { EditLayers(l); },
         {VclOn<TfLayers>([](TfLayers& d) {
             ControlByName<QPushButton>(d, "butAdd")->click();
             d.close();
         })},
         [](TKZorvek& l) { return l.LayersCount() == 2; }},
        {"dimension styles",
         TKZVEditorMode::emDrawing,
         [](TKZorvek& l) { EditDimStyles(l); },
         {VclOn<TfDimStls>([](TfDimStls& d) {
             d.edSuffix->setText(" mm");
             d.close();
         })},
         [](TKZorvek& l) { return l.ActiveDimStyle().Suffix() == " mm"; }},
        {"symbol definition",
         TKZVEditorMode::emDrawing,
         [](TKZorvek& l) { AddSymbolDef(l); },
         {VclJsonOk(QString())},
         [](TKZorvek& l) { return l.SymbolCount() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        VclMake(label, c.mode);
        const QByteArray original = VclItems(label);
        // The one undoable edit of the case. Items are counted from 1, and item 1 is the rectangle
        // from VclMake.
        label.GetItem(1)->SetPenWidth(0.5f);
        const QByteArray edited = VclItems(label);
        {
            const TModalSteps user(c.steps);
            c.operation(label);
            EXPECT_EQ(user.Seen().size(), qsizetype(c.steps.size()));
        }
        EXPECT_TRUE(c.kept(label));
        // One Undo has to restore the items and empty the history as well. Had the operation
        // recorded a step of its own, this call would take back that step instead, and the pen
        // width would still be 0.5.
        label.Undo();
        EXPECT_EQ(VclItems(label), original);
        EXPECT_TRUE(label.IsUndoEmpty());
        label.Redo();
        EXPECT_EQ(VclItems(label), edited);
        // Asked again because Undo and Redo replace the items' state and must not bring back the
        // old page, layers, styles or symbols along with it.
        EXPECT_TRUE(c.kept(label));
    }
}

// Changes the pen width of one item before and after the dialog. If the two edits were merged into
// one step, the first Undo would skip 0.5 and go straight to the original width; the accepted
// dialog between them has to keep them apart.
TEST(EditingOperations, AnEditAfterThePropertiesIsAStepOfItsOwn) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        const char* name;
        TKZVEditorMode mode;
        TVclStep step;
    };
    const Case cases[] = {
        {"labelling", TKZVEditorMode::emLabelling,
         VclOn<TfLabelling>([](TfLabelling& d) { ControlByName<QPushButton>(d, "butOK")->click(); })},
        {"drawing", TKZVEditorMode::emDrawing,
         VclOn<TFDrawing>([](TFDrawing& d) { ControlByName<QPushButton>(d, "butOK")->click(); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        VclMake(label, c.mode);
        // Held across EditProperties and written again afterwards, so the operation must leave the
        // item object in place. It is not used after Undo or Redo.
        TKZVBaseItem& item = *label.GetItem(1);
        const QByteArray original = VclItems(label);
        item.SetPenWidth(0.5f);
        const QByteArray edited = VclItems(label);
        {
            const TModalSteps user({c.step});
            EditProperties(label);
            EXPECT_EQ(user.Seen().size(), 1);
        }
        item.SetPenWidth(0.75f);
        const QByteArray after = VclItems(label);
        label.Undo();
        EXPECT_EQ(VclItems(label), edited);
        label.Undo();
        EXPECT_EQ(VclItems(label), original);
        label.Redo();
        label.Redo();
        EXPECT_EQ(VclItems(label), after);
    }
}

// A user's OK that changes the file marks the label, whichever part or plain
// field the dialog wrote; an OK that changes nothing, or a Cancel, leaves both.
TEST(EditingOperations, ThePropertiesDialogMarksTheLabelWhereItChangesTheFile) {
    const TScopedLocale locale(QLocale::c());
    const auto ok = [](TfLabelling& d) { d.butOK->click(); };
    struct Case {
        const char* name;
        std::function<void(TfLabelling&)> act;
        bool marks;
    };
    // The cancelled rows repeat changes of accepted ones, landscape and a value list, so each pair
    // shows that the button decides and not the editing. The row without a change shows that OK by
    // itself does not mark the label.
    const Case cases[] = {
        {"landscape, OK",
         [&](TfLabelling& d) {
             ControlByName<QRadioButton>(d, "RaBuHor")->click();
             ok(d);
         },
         true},
        {"the data's text kept, OK",
         [&](TfLabelling& d) {
             d.ckSaveJson->setChecked(true);
             ok(d);
         },
         true},
        {"nothing, OK", ok, false},
        {"landscape, Cancel",
         [](TfLabelling& d) {
             ControlByName<QRadioButton>(d, "RaBuHor")->click();
             d.butCancel->click();
         },
         false},
        {"a counter added, OK",
         [&](TfLabelling& d) {
             d.butAddCounter->click();
             d.butSaveCounter->click();
             ok(d);
         },
         true},
        {"a value list added, OK",
         [&](TfLabelling& d) {
             d.butListVal->click();
             ok(d);
         },
         true},
        {"a value list added, Cancel",
         [](TfLabelling& d) {
             d.butListVal->click();
             d.butCancel->click();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZVDialogScript script({TUIAnswer::Ok(QString("Sizes"))});
        TKZorvek label;
        VclMake(label, TKZVEditorMode::emLabelling);
        // Building the label may have marked it, so the mark is cleared and the files are recorded
        // here, as the state from which the dialog's effect is judged.
        label.ClearModified();
        const TLabelFiles saved = Files(label);
        // The start must differ from what the rows set. On a label that was landscape already, for
        // example, choosing landscape would change nothing and the expected mark would be wrong.
        ASSERT_EQ(label.PrintInfo().Orientation, TPrinterOrientation::poPortrait);
        ASSERT_FALSE(label.Data()->SaveJson());
        ASSERT_EQ(label.Data()->NumListVal(), 0);
        ASSERT_EQ(label.CounterCount(), 0);
        // The second step serves the list dialog that butListVal opens from within the first one.
        // Rows without a value list do not reach it, which is why the number of dialogs is not
        // checked here.
        const TModalSteps user(
            {VclOn<TfLabelling>(c.act), [](QDialog& aList) { ControlByName<QPushButton>(aList, "butAdd")->click(); }});
        EditProperties(label);
        EXPECT_EQ(label.Modified(), c.marks);
        // Parting gives an empty text when the files equal the saved ones. Expecting the same
        // answer as from Modified() ties the mark to a real difference, in both directions.
        EXPECT_EQ(Parting(label, saved) != "", c.marks);
    }
}

// The layers' and the styles' dialogs write the label as the user goes: a
// change marks it once the dialog closes.
TEST(EditingOperations, TheLayersAndStylesDialogsMarkTheLabelWhereTheyChangeTheFile) {
    struct Case {
        const char* name;
        void (*edit)(TKZorvek&);
        TVclStep step;
        bool marks;
    };
    const Case cases[] = {
        {"a layer added", EditLayers,
         VclOn<TfLayers>([](TfLayers& d) { ControlByName<QPushButton>(d, "butAdd")->click(); }), true},
        {"the layers seen", EditLayers, VclOn<TfLayers>([](TfLayers&) {}), false},
        {"a style's format", EditDimStyles, VclOn<TfDimStls>([](TfDimStls& d) {
             d.edFormat->setText("0.00");
             d.close();
         }),
         true},
        {"the styles seen", EditDimStyles, VclOn<TfDimStls>([](TfDimStls& d) { d.close(); }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        VclMake(label, TKZVEditorMode::emDrawing);
        label.ClearModified();
        const TLabelFiles saved = Files(label);
        const TModalSteps user({c.step});
        c.edit(label);
        // Fatal, because without a dialog the rows that expect no mark would pass for the wrong
        // reason.
        ASSERT_EQ(user.Seen().size(), 1);
        EXPECT_EQ(label.Modified(), c.marks);
        EXPECT_EQ(Parting(label, saved) != "", c.marks);
    }
}

TEST(EditingOperations, ALabelEditedThroughTheOperationsSavesAndReopensEqual) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    TKZVDialogScript script({TUIAnswer::Ok(QString("Lot"))});
    // The steps nest: butJson opens the JSON dialog while this action is still running, and the
    // second step answers it before click() returns. Jars and its field Count come from that JSON,
    // so the order is JSON, then data, then field. A text that findText does not find gives index
    // -1, which clears the choice and fails the DataSel or FieldRepeat check below.
    const TModalSteps user({VclOn<TfLabelling>([](TfLabelling& d) {
                                ControlByName<QRadioButton>(d, "RaBuHor")->click();
                                d.seRows->setText("4");
                                d.butAddCounter->click();
                                d.edTextBefore->setText("L-");
                                d.butSaveCounter->click();
                                d.butJson->click();
                                ControlByName<QComboBox>(d, "cbData")
                                    ->setCurrentIndex(ControlByName<QComboBox>(d, "cbData")->findText("Jars"));
                                d.cbFieldRepeat->setCurrentIndex(d.cbFieldRepeat->findText("Count"));
                                d.ckSaveJson->setChecked(true);
                                ControlByName<QPushButton>(d, "butOK")->click();
                            }),
                            VclJsonOk(R"({"Jars":[{"Name":"Jam","Count":12},{"Name":"Honey","Count":6}]})")});
    EditProperties(label);
    ASSERT_EQ(user.Seen().size(), 2);
    EXPECT_EQ(label.PrintInfo().Orientation, TPrinterOrientation::poLandscape);
    ASSERT_EQ(label.CounterCount(), 1);
    EXPECT_EQ(label.GetCounter(1)->TextBefore, "L-");
    EXPECT_EQ(label.Data()->DataSel(), "Jars");
    EXPECT_EQ(label.Data()->FieldRepeat(), "Count");
    KZVExpectSavesAndReopensEqual(label);
}

TEST(EditingOperations, ADrawingEditedThroughTheOperationsSavesAndReopensEqual) {
    const TScopedLocale locale(QLocale::c());
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    // Each new dimension measures itself, as a view's first paint has it do.
    label.AddBaseDim(0, 0, 40000, 0, 20000, -10000)->CalcSize(0);
    auto tick = TKZVLibSymbol::AddSymbol("Tick", "Marks", "", TKZVUnits::unMM, 0, 0);
    tick->LineWidth(0.5f).Line(0, 0, 5, 5).Line(0, 5, 5, 0);
    // Answers are taken in order, the text for seAddStyle and then the colour for shDimColor, so
    // the clicks in the dialog must keep that order.
    TKZVDialogScript script({TUIAnswer::Ok(QString("Section")), TUIAnswer::Ok(0x000000FFu)});
    {
        const TModalSteps user({VclOn<TfDimStls>([](TfDimStls& d) {
            // Comes before the settings, so that they go to the new style: the colour is found in
            // style 2 further down.
            d.seAddStyle->click();
            d.edFormat->setText("0.00");
            d.shDimColor->click();
            d.seExtSize->setText("8");
            d.close();
        })});
        EditDimStyles(label);
        EXPECT_EQ(user.Seen().size(), 1);
    }
    {
        // Passes the symbol on as text while tick stays with the test. The label builds a symbol
        // of its own, so the equal Guid below shows that the id survived the trip through the
        // JSON.
        const TModalSteps user({VclJsonOk(tick->JsonDef())});
        ASSERT_TRUE(AddSymbolDef(label));
        EXPECT_EQ(user.Seen().size(), 1);
    }
    label.AddBaseDim(0, 20000, 0, 60000, -10000, 40000)->CalcSize(0);
    // Receives a position and no symbol, so the definition has to be in the label by now.
    label.AddBaseSymbol(30000, 30000);
    ASSERT_EQ(label.DimStylesCount(), 2);
    // The scripted colour 0x000000FF has red in its lowest byte, while the style keeps ARGB. Red
    // moves up to bits 16 to 23 and alpha becomes FF, which gives 0xFFFF0000.
    EXPECT_EQ(label.GetDimStyle(2)->DimColor(), 0xFFFF0000u);
    ASSERT_EQ(label.SymbolCount(), 1);
    EXPECT_EQ(label.CurrentLibSym()->Guid(), tick->Guid());
    KZVExpectSavesAndReopensEqual(label);
}

}  // namespace
