#include "legacy/zvbarcode.h"
#include "legacy/zvlayout.h"
#include "legacy/zvline.h"
#include "legacy/zvtext.h"
#include "tests/legacy-ui/inspector_fixture.h"
#include "tests/legacy-ui/surface_fixture.h"
#include "tests/legacy/lab_loading.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

namespace {

// The designer's undo and redo as a host wires them: shortcuts of the window
// that holds the inspector, working on the label.
struct THostUndo {
    explicit THostUndo(TInspectorFixture& aF) {
        for (auto [action, key, kind] : {std::tuple{&Undo, QKeySequence::Undo, TZVURAction::urUndo},
                                         std::tuple{&Redo, QKeySequence::Redo, TZVURAction::urRedo}}) {
            action->setShortcut(key);
            QObject::connect(action, &QAction::triggered, [&aF, kind = kind] { aF.Lab.UndoRedo(kind); });
            aF.Inspector.addAction(action);
        }
    }
    QAction Undo;
    QAction Redo;
};

// Rectangles at aXA and aXB selected in the active inspector, in a window
// with the host's undo and redo.
struct TTwoRectsFixture : TInspectorFixture {
    TTwoRectsFixture(int32_t aXA, int32_t aXB) : A(Add<TZVRect>(aXA, 1500)), B(Add<TZVRect>(aXB, 2500)) {
        Activate();
        Select({&A, &B});
    }
    THostUndo Host{*this};
    TZVRect& A;
    TZVRect& B;
};

void PressOnFocus(QKeySequence::StandardKey aKey) {
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(aKey));
}

}  // namespace

TEST(ZVInspectorFields, UndoAndRedoInANumberFieldAreTheLabels) {
    TInspectorFixture f;
    THostUndo host(f);
    TZVRect& a = f.Add<TZVRect>(1000, 1500);
    TZVRect& b = f.Add<TZVRect>(2000, 2500);
    TZVRect& c = f.Add<TZVRect>(3000, 3500);
    f.Activate();
    f.Select({&a, &b, &c});
    const std::vector<TZVRect*> rects{&a, &b, &c};
    for (const auto& [row, read] : {std::pair{"X1", &TZVElement::X1}, {"Y1", &TZVElement::Y1}}) {
        SCOPED_TRACE(row);
        std::vector<float> was;
        for (TZVRect* rect : rects) was.push_back((rect->*read)());
        const int32_t steps = f.Lab.UndoCount();
        QTest::keyClicks(f.EnterField(row), "8");
        for (TZVRect* rect : rects) EXPECT_EQ((rect->*read)(), 8.0f);
        EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
        PressOnFocus(QKeySequence::Undo);
        for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ((rects[i]->*read)(), was[i]);
        EXPECT_EQ(f.Lab.UndoCount(), steps);
        // The rows show the label again; redo from the inspector brings the edit back.
        EXPECT_EQ(f.Inspector.Props()[size_t(f.Row(row))].Valor.toFloat(), was[0]);
        f.Inspector.setFocus();
        PressOnFocus(QKeySequence::Redo);
        for (TZVRect* rect : rects) EXPECT_EQ((rect->*read)(), 8.0f);
        EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
    }
}

TEST(ZVInspectorFields, AFieldHoldingNoNumberChangesNothing) {
    const TZVElementClasses classes =
        RectPublishing({ZVRows::IntRow("Turn", &TZVElement::Angle, &TZVElement::SetAngle)});
    struct Case {
        const char* Row;
        const char* Typed;  // after the whole text is erased
    };
    const Case cases[] = {{"X1", ""}, {"X1", "-"}, {"Y1", "."}, {"RowCount", ""}, {"Turn", ""}, {"Turn", "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << " \"" << c.Typed << "\"");
        TInspectorFixture f;
        f.Lab.SetElementClasses(classes);
        TZVElement& element =
            QByteArray(c.Row) == "RowCount" ? static_cast<TZVElement&>(f.Add<TZVLayout>()) : f.Add<TZVRect>(1250, 1500);
        f.Activate();
        f.Select({&element});
        auto* field = dynamic_cast<QLineEdit*>(f.EnterField(c.Row));
        ASSERT_NE(field, nullptr);
        const QString shown = field->text();
        QString left;
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        QTest::keyClick(field, Qt::Key_Backspace);
                                        QTest::keyClicks(field, c.Typed);
                                        // Leaving the field puts back the value the row holds.
                                        QTest::keyClick(field, Qt::Key_Tab);
                                        left = field->text();
                                    }),
                  0);
        EXPECT_EQ(left, shown);
    }
}

TEST(ZVInspectorFields, EscapePutsBackWhatEveryElementHeldWhenTheFieldOpened) {
    const TZVElementClasses classes =
        RectPublishing({ZVRows::IntRow("Turn", &TZVElement::Angle, &TZVElement::SetAngle)});
    struct Case {
        const char* Row;
        const char* Typed;
    };
    const Case cases[] = {{"X1", "8"}, {"Turn", "270"}, {"Text", "abc"}, {"X1", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << " \"" << c.Typed << "\"");
        TInspectorFixture f;
        f.Lab.SetElementClasses(classes);
        f.Inspector.ShowUnicodeEditor = false;
        std::vector<TZVElement*> elements;
        for (int i = 0; i < 3; ++i) {
            if (QByteArray(c.Row) == "Text") {
                TZVText& text = f.Add<TZVText>(1000, 1000 + 500 * i);
                text.SetText(QStringLiteral("text %1").arg(i));
                elements.push_back(&text);
            } else {
                TZVRect& rect = f.Add<TZVRect>(1000 * (i + 1), 1000);
                rect.SetAngle(90 * i);
                elements.push_back(&rect);
            }
        }
        f.Activate();
        f.Select({elements[0], elements[1], elements[2]});
        const QByteArray original = DocumentBytes(f.Lab);
        QString shown, left;
        // The field opened, typed into and escaped leaves no undo step.
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        auto* field = dynamic_cast<QLineEdit*>(f.EnterField(c.Row));
                                        ASSERT_NE(field, nullptr);
                                        shown = field->text();
                                        QTest::keyClicks(field, c.Typed);
                                        QTest::keyClick(field, Qt::Key_Escape);
                                        left = field->text();
                                    }),
                  0);
        EXPECT_EQ(DocumentBytes(f.Lab), original);
        EXPECT_EQ(left, shown);
    }
}

// X1 := 8 undone from the field, so that it waits to be redone; then the
// field again, 50 typed and escaped: the label is as before the field, with
// the same undo and redo steps, and the next edit is a step of its own.
TEST(ZVInspectorFields, EscapeLeavesTheUndoAndRedoStepsAsTheFieldFoundThem) {
    TTwoRectsFixture f(1000, 1000);
    TZVRect& a = f.A;
    TZVRect& b = f.B;
    const QByteArray original = DocumentBytes(f.Lab);
    TypeOverField(f.EnterField("X1"), "8");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(a.P1.X, 800);
    PressOnFocus(QKeySequence::Undo);
    ASSERT_EQ(DocumentBytes(f.Lab), original);
    ASSERT_EQ(f.Lab.RedoCount(), 1);

    // 50 typed, then aBack, and Escape.
    const auto escaped = [&](const char* aBack) {
        const int32_t undo = f.Lab.UndoCount(), redo = f.Lab.RedoCount();
        QWidget* field = f.EnterField("X1");
        const QString shown = dynamic_cast<QLineEdit&>(*field).text();
        TypeOverField(field, "50");
        EXPECT_EQ(b.P1.X, 5000) << "no live edit";
        if (*aBack) TypeOverField(field, aBack);
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_EQ(DocumentBytes(f.Lab), original);
        EXPECT_EQ(f.Lab.UndoCount(), undo);
        EXPECT_EQ(f.Lab.RedoCount(), redo);
        EXPECT_EQ(dynamic_cast<QLineEdit&>(*field).text(), shown);
        return field;
    };
    escaped("");
    PressOnFocus(QKeySequence::Redo);
    EXPECT_EQ(a.P1.X, 800) << "the redo is not X1 := 8";
    EXPECT_EQ(b.P1.X, 800) << "the redo is not X1 := 8";
    PressOnFocus(QKeySequence::Undo);
    EXPECT_EQ(DocumentBytes(f.Lab), original);

    // Typed again in the escaped field, within the burst of the escaped edit;
    // also when the value was typed back before the Escape.
    for (const char* back : {"", "10"}) {
        SCOPED_TRACE(back);
        QWidget* field = escaped(back);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { TypeOverField(field, "7"); }), 1)
            << "the edit after Escape is not a step of its own";
        EXPECT_EQ(a.P1.X, 700);
        PressOnFocus(QKeySequence::Undo);
        EXPECT_EQ(DocumentBytes(f.Lab), original);
    }
}

// A step of another hand (a host's command) between the field's edit and its
// Escape stays; the putting back is then a step of its own.
TEST(ZVInspectorFields, EscapeAfterAnotherStepPutsBackInAStepOfItsOwn) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>(1000, 1500);
    f.Activate();
    f.Select({&rect});
    QWidget* field = f.EnterField("X1");
    TypeOverField(field, "50");
    const int32_t steps = f.Lab.UndoCount();
    rect.SetColor(0x0000FF);
    ASSERT_EQ(f.Lab.UndoCount(), steps + 1);
    ASSERT_EQ(f.Inspector.InplaceEditor(), field);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(field, Qt::Key_Escape); }), 1);
    EXPECT_EQ(rect.P1.X, 1000);
    EXPECT_EQ(f.Lab.UndoCount(), steps + 2);
}

// Between the field's edit and its Escape, a change of the page set-up by
// host code, which records no step, or a save (the host's Ctrl+S) of the
// label as typed: the value goes back, and the label, which differs from its
// file, stays marked modified.
TEST(ZVInspectorFields, EscapeAfterAnUnrecordedChangeOrASaveKeepsModified) {
    QTemporaryDir dir;
    struct Case {
        const char* Name;
        std::function<void(TZVCustomLab&)> Meanwhile;
    };
    const Case cases[] = {
        {"a change of the frame",
         [](TZVCustomLab& aLab) {
             aLab.Frame().SetColor(aLab.Frame().Color() ^ 0xFF);
         }},  // sets nothing, records nothing
        {"a save",
         [&](TZVCustomLab& aLab) {
             aLab.SaveToFile(dir.filePath(QStringLiteral("label.eti")));
             ASSERT_FALSE(aLab.Modified());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TInspectorFixture f;
        TZVRect& rect = f.Add<TZVRect>(1000, 1500);
        f.Activate();
        f.Select({&rect});
        f.Lab.SetModified(false);
        QWidget* field = f.EnterField("X1");
        TypeOverField(field, "50");
        ASSERT_TRUE(f.Lab.Modified());
        ASSERT_EQ(rect.P1.X, 5000);
        c.Meanwhile(f.Lab);
        ASSERT_EQ(f.Inspector.InplaceEditor(), field);
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_EQ(rect.P1.X, 1000);
        EXPECT_TRUE(f.Lab.Modified()) << "the label differs from its file";
    }
}

// Within one burst: 20 typed and entered, then 50 typed and ended with a key.
// Enter ends an edit as one step; Escape takes back only what came after it.
TEST(ZVInspectorFields, EnterEndsAnEditThatEscapeThenKeeps) {
    struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Shift;
        int32_t X;      // P1.X of both rectangles afterwards
        int32_t Steps;  // new undo steps
    };
    const Case cases[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier, 2000, 1},
                          {"Return", Qt::Key_Return, Qt::NoModifier, 5000, 2},
                          {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 5000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTwoRectsFixture f(529, 3013);
        // A step to undo and one waiting to be redone.
        f.A.SetColor(0x0000FF);
        f.B.SetColor(0x00FF00);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        const QByteArray original = DocumentBytes(f.Lab);
        const int32_t undo = f.Lab.UndoCount();
        QWidget* field = f.EnterField("X1");
        TypeOverField(field, "20");
        QTest::keyClick(field, Qt::Key_Return);
        const QByteArray entered = DocumentBytes(f.Lab);
        const QString shown = dynamic_cast<QLineEdit&>(*field).text();
        EXPECT_EQ(shown, QStringLiteral("20.00"));
        EXPECT_EQ(f.Lab.UndoCount(), undo + 1);
        TypeOverField(field, "50");
        ASSERT_EQ(f.A.P1.X, 5000) << "no live edit";
        QTest::keyClick(field, c.Key, c.Shift);
        EXPECT_EQ(f.A.P1.X, c.X);
        EXPECT_EQ(f.B.P1.X, c.X);
        EXPECT_EQ(f.Lab.UndoCount(), undo + c.Steps);
        EXPECT_EQ(f.Lab.RedoCount(), 0);
        if (c.Key == Qt::Key_Escape) {
            EXPECT_EQ(DocumentBytes(f.Lab), entered);
            EXPECT_EQ(dynamic_cast<QLineEdit&>(*field).text(), shown);
        }
        for (int32_t i = 0; i < c.Steps; ++i) PressOnFocus(QKeySequence::Undo);
        EXPECT_EQ(DocumentBytes(f.Lab), original);
    }
}

// A selected line keeps its ends as typed, which the file holds in the order a
// read gives: the click that unselects it changes no byte and leaves Modified.
TEST(ZVInspectorFields, ALineTypedPastItsOtherEndIsFiledAsItReadsBack) {
    TInspectorFixture f;
    TZVLine& line = f.Add<TZVLine>(1000, 2000);
    line.SetPoint2(3000, 2500);
    TZVRect& rect = f.Add<TZVRect>(6000, 1000);
    f.Activate();
    f.Select({&line});
    TypeOverField(f.EnterField("X1"), "50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_GT(line.P1.X, line.P2.X) << "the ends as typed";
    const QByteArray file = ZVFileBytes(f.Lab);
    TInspectedLab read;
    read.LoadFromStream(file, false, false);
    ASSERT_NE(read.GetElement(1), nullptr);
    EXPECT_EQ(ZVElementRecord(*read.GetElement(1)), ZVElementRecord(line)) << "the line as a read gives it";
    f.Lab.SetModified(false);
    const int32_t steps = f.Lab.UndoCount();
    f.Select({&rect});
    EXPECT_LT(line.P1.X, line.P2.X) << "ordered once unselected";
    EXPECT_EQ(ZVFileBytes(f.Lab), file);
    EXPECT_EQ(f.Lab.UndoCount(), steps);
    EXPECT_FALSE(f.Lab.Modified());
}

namespace {

// The ways a field closes, with the focus in it: Enter, Tab, a press on the
// surface, the focus lost.
struct TFieldClose {
    const char* Name;
    std::function<void(TInspectorFixture&, QWidget*)> Close;
};
std::vector<TFieldClose> FieldCloses() {
    return {
        {"Enter", [](TInspectorFixture&, QWidget* aField) { QTest::keyClick(aField, Qt::Key_Return); }},
        {"Tab", [](TInspectorFixture&, QWidget* aField) { QTest::keyClick(aField, Qt::Key_Tab); }},
        {"a press on the surface",
         [](TInspectorFixture& f, QWidget*) {
             const QPoint empty(f.Editor.HundredthsToScreenX(9000), f.Editor.HundredthsToScreenY(4500));
             QTest::mouseClick(f.Editor.BackLab(), Qt::LeftButton, Qt::NoModifier, empty);
         }},
        {"the focus lost", [](TInspectorFixture&, QWidget* aField) { aField->clearFocus(); }},
    };
}

// Rectangle A's X1, at 16 mm, typed over with 1 in its field after rectangle
// B's colour step was undone: the key's step is recorded. File and Lists are
// the label's as the field found it.
struct TTypedOverFixture : TInspectorFixture {
    explicit TTypedOverFixture(bool aModified) : A(Add<TZVRect>(1600, 1500)), B(Add<TZVRect>(3000, 2500)) {
        Activate();
        Select({&B});
        B.SetColor(7);
        Lab.UndoRedo(TZVURAction::urUndo);
        Lab.SetModified(aModified);
        Select({&A});
        File = ZVFileBytes(Lab);
        Lists = Lab.UndoLists();
        Field = EnterField("X1");
        TypeOverField(Field, "1");
    }
    TZVRect& A;
    TZVRect& B;
    QByteArray File;
    TZVUndoLists Lists;
    QWidget* Field;
};

}  // namespace

// A value typed over a field and back to what it held: the first key's step
// changes no byte once the last key is typed, so it goes then, and however the
// field closes (Enter, Tab, a press on the surface, the focus lost) the undo
// and redo lists and Modified are as the field found them.
TEST(ZVInspectorFields, AValueTypedBackToWhatItHeldRecordsNothingHoweverTheFieldCloses) {
    for (const TFieldClose& c : FieldCloses()) {
        for (const bool modified : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (modified ? ", modified" : ", unmodified"));
            TTypedOverFixture f(modified);
            ASSERT_EQ(f.Lists.Redo.size(), 1u);
            ASSERT_EQ(f.A.P1.X, 100);
            ASSERT_EQ(f.Lab.UndoCount(), int32_t(f.Lists.Undo.size()) + 1) << "the key wrote no step";
            ASSERT_EQ(f.Lab.RedoCount(), 0);
            QTest::keyClicks(f.Field, "6");
            ASSERT_EQ(f.A.P1.X, 1600);
            c.Close(f, f.Field);
            EXPECT_EQ(ZVFileBytes(f.Lab), f.File);
            EXPECT_EQ(f.Lab.UndoLists(), f.Lists) << "a step stays, or the redo list is gone";
            EXPECT_EQ(f.Lab.Modified(), modified);
        }
    }
}

// A value typed over a field, then put back by host code with recording off
// while the field is open, no key of the field's bringing it back: the key's
// step changes no byte now, and however the field closes it goes. The file,
// the lists and Modified are as the field found them: the field's step held
// the element the host changed.
TEST(ZVInspectorFields, AValuePutBackByHostCodeLeavesNoStepOfTheFieldHoweverItCloses) {
    for (const TFieldClose& c : FieldCloses()) {
        for (const bool modified : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (modified ? ", modified" : ", unmodified"));
            TTypedOverFixture f(modified);
            ASSERT_EQ(f.A.P1.X, 100);
            const TZVUndoLists typed = f.Lab.UndoLists();
            ASSERT_EQ(typed.Undo.size(), f.Lists.Undo.size() + 1) << "the key wrote no step";
            f.Lab.SetUnReIni(0);
            f.A.SetX1(16);
            f.Lab.SetUnReIni(1);
            ASSERT_EQ(ZVFileBytes(f.Lab), f.File);
            ASSERT_EQ(f.Lab.UndoLists(), typed) << "host code recorded a step";
            c.Close(f, f.Field);
            EXPECT_EQ(ZVFileBytes(f.Lab), f.File);
            EXPECT_EQ(f.Lab.UndoCount(), int32_t(f.Lists.Undo.size())) << "a step that changes no byte stays";
            EXPECT_TRUE(f.Lab.UndoLists() == f.Lists) << "the undo or redo list is not as the field found it";
            EXPECT_EQ(f.Lab.Modified(), modified);
        }
    }
}

// Writes of a barcode's field that leave every byte as it was: its Factor
// typed past the range of Code 39, which reads each value back as the 3 it
// held, and its bar width pasted with the value it holds. The field records
// nothing and, closed by Enter, leaves Modified as it found it.
TEST(ZVInspectorFields, WritesThatChangeNoByteLeaveModifiedAsTheFieldFoundIt) {
    struct Case {
        const char* Row;
        std::function<void(QWidget*)> Write;
    };
    const Case cases[] = {
        {"Factor", [](QWidget* aField) { TypeOverField(aField, "4.5"); }},
        {"BarWidth",
         [](QWidget* aField) {
             QGuiApplication::clipboard()->setText(QStringLiteral("0.3"));
             QTest::keyClick(aField, Qt::Key_Home);
             QTest::keyClick(aField, Qt::Key_End, Qt::ShiftModifier);
             QTest::keySequence(aField, QKeySequence::Paste);
         }},
    };
    for (const Case& c : cases) {
        for (const bool modified : {false, true}) {
            SCOPED_TRACE(std::string(c.Row) + (modified ? ", modified" : ", unmodified"));
            TInspectorFixture f;
            TZVBarCode& code = f.Add<TZVBarCode>(2000, 1500);
            f.Activate();
            f.Select({&code});
            f.Lab.ClearUndoRedo();
            f.Lab.SetModified(modified);
            ASSERT_EQ(code.CodeType(), TZVBar::CODE39);
            ASSERT_EQ(code.BarWidthHundredths(), 30);
            const QByteArray file = ZVFileBytes(f.Lab);
            QWidget* field = f.EnterField(c.Row);
            const QString shown = static_cast<QLineEdit*>(field)->text();
            c.Write(field);
            ASSERT_NE(static_cast<QLineEdit*>(field)->text(), shown) << "nothing written";
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(code.Factor(), 3.0f);
            EXPECT_EQ(ZVFileBytes(f.Lab), file);
            EXPECT_EQ(f.Lab.UndoCount(), 0);
            EXPECT_EQ(f.Lab.Modified(), modified);
        }
    }
}

// A value typed back to what the field held, then, before the field closes,
// a drag of the selection (with the field's Escape while the button is down,
// or released before Enter) or the host's undo from the field: the first
// key's step is gone as the last key brings the value back, so no step of the
// field's lies under the drag's or waits in the redo list. Every step the
// label then holds changes the file, and undone they give back the label.
TEST(ZVInspectorFields, AValueTypedBackLeavesNoStepUnderADragOrInTheRedoList) {
    const auto drag = [](TTwoRectsFixture& f, QWidget* aEscaped) {
        f.Editor.PaintEle = f.Editor.PaintSel = true;
        f.Editor.BackLab()->repaint();
        TSurfaceMouse mouse{*f.Editor.BackLab()};
        const QPoint at = BorderMiddle(f.A), to = at + QPoint(40, 20);
        const TZVIntPoint was = f.A.P1;
        mouse.Press(at);
        mouse.Move((at + to) / 2);
        mouse.Move(to);
        ASSERT_NE(f.A.P1, was) << "the drag moved nothing";
        if (aEscaped) QTest::keyClick(aEscaped, Qt::Key_Escape);
        mouse.Release(to);
    };
    struct Case {
        const char* Name;
        std::function<void(TTwoRectsFixture&, QWidget*)> Between;
        int32_t Undo, Redo;  // the steps left, the colour's among them
    };
    const Case cases[] = {
        {"a drag released", [&](TTwoRectsFixture& f, QWidget*) { drag(f, nullptr); }, 2, 0},
        {"the field's Escape while the button is down", drag, 3, 0},
        {"an undo", [](TTwoRectsFixture&, QWidget*) { PressOnFocus(QKeySequence::Undo); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTwoRectsFixture f(1600, 1600);
        // Filled, a press in its middle takes it.
        f.A.SetPoint2(3600, 2200);
        f.A.SetTransparent(false);
        f.Lab.ClearUndoRedo();
        const QByteArray original = ZVFileBytes(f.Lab);
        f.B.SetColor(7);
        ASSERT_EQ(f.Lab.UndoCount(), 1);
        const QByteArray coloured = ZVFileBytes(f.Lab);
        const QPointer<QWidget> field = f.EnterField("X1");
        TypeOverField(field, "1");
        ASSERT_EQ(f.A.P1.X, 100);
        ASSERT_EQ(f.Lab.UndoCount(), 2) << "the key wrote no step";
        QTest::keyClicks(field, "6");
        ASSERT_EQ(ZVFileBytes(f.Lab), coloured) << "not typed back";
        c.Between(f, field);
        if (field && f.Inspector.InplaceEditor() == field) QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(f.Lab.UndoCount(), c.Undo);
        EXPECT_EQ(f.Lab.RedoCount(), c.Redo);
        // Redone to the newest, then undone to the first, each step changes the file.
        const auto walk = [&](TZVURAction aAction, int32_t aSteps) {
            for (int32_t i = 0; i < aSteps; ++i) {
                const QByteArray was = ZVFileBytes(f.Lab);
                f.Lab.UndoRedo(aAction);
                EXPECT_TRUE(ZVFileBytes(f.Lab) != was) << "a step that changes no byte";
            }
        };
        const int32_t redo = f.Lab.RedoCount();
        walk(TZVURAction::urRedo, redo);
        walk(TZVURAction::urUndo, f.Lab.UndoCount());
        EXPECT_TRUE(ZVFileBytes(f.Lab) == original) << "the steps do not give back the label";
    }
}

// A layout whose equal columns and rows no longer share its size, as Shift
// and an arrow on the 3 mm grid leave them with CheckBounds off: a field of
// the layout typed into and escaped gives back the file it found, with the
// undo lists as they were, though its setter equalises them again.
TEST(ZVInspectorFields, EscapeOnALayoutsFieldGivesBackTheFileItFound) {
    struct Case {
        const char* Row;
        const char* Typed;
    };
    const Case cases[] = {{"X1", "-1"}, {"X1", "12"}, {"X2", "-1"},      {"X2", "72"},     {"Y1", "-1"},
                          {"Y1", "9"},  {"Y2", "45"}, {"ColCount", "4"}, {"RowCount", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << " \"" << c.Typed << "\"");
        TInspectorFixture f;
        f.Lab.CheckBounds = false;
        TZVLayout& layout = f.Add<TZVLayout>(1000, 1000);
        layout.SetPoint2(6000, 3000);
        layout.SetColCount(3);
        layout.SetRowCount(2);
        f.Editor.SetSnapMode(TZVSnap::snGrid);
        f.Editor.GridSettings().SetIncX(3);
        f.Editor.GridSettings().SetIncY(3);
        f.Activate();
        f.Select({&layout});
        QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&f.Editor, Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_TRUE(layout.EqualCols() && layout.EqualRows());
        ASSERT_NE(layout.GetColumn(1)->Span(), (layout.P2.X - layout.P1.X) / 3) << "the columns share the width";
        ASSERT_NE(layout.GetRow(1)->Span(), (layout.P2.Y - layout.P1.Y) / 2) << "the rows share the height";
        const auto spans = [&] {
            return testing::PrintToString(
                std::vector{layout.GetColumn(1)->Span(), layout.GetColumn(2)->Span(), layout.GetRow(1)->Span()});
        };
        const std::string found = spans();
        const QByteArray file = ZVFileBytes(f.Lab);
        const TZVUndoLists lists = f.Lab.UndoLists();
        QWidget* field = f.EnterField(c.Row);
        TypeOverField(field, c.Typed);
        ASSERT_NE(ZVFileBytes(f.Lab), file) << "no live edit";
        ASSERT_EQ(f.Inspector.InplaceEditor(), field);
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_TRUE(ZVFileBytes(f.Lab) == file) << "the spans are " << spans() << ", not " << found;
        EXPECT_TRUE(f.Lab.UndoLists() == lists) << "the undo lists changed";
    }
}

// Host code moves one rectangle with SetPoint1, which records no step, while a
// field of another is typed over and back to its value: the field's step
// goes, the host's move stays, and the label stays marked unless it is the
// saved file again, however the field closes.
TEST(ZVSavedPosition, AFieldTypedBackAroundAHostEditLeavesTheLabelMarked) {
    for (const auto& [name, key] : {std::pair{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}}) {
        SCOPED_TRACE(name);
        TInspectorFixture f;
        TZVRect& a = f.Add<TZVRect>(1000, 1500);
        TZVRect& b = f.Add<TZVRect>(3000, 2500);
        f.Activate();
        f.Select({&b});
        const QByteArray saved = DocumentBytes(f.Lab);
        QWidget* field = f.EnterField("X1");
        TypeOverField(field, "3");
        ASSERT_EQ(b.P1.X, 300);
        ASSERT_EQ(f.Lab.UndoCount(), 1) << "the key wrote no step";
        a.SetPoint1(1200, 1500);
        QTest::keyClicks(field, "0");
        ASSERT_EQ(b.P1.X, 3000) << "not typed back";
        QTest::keyClick(field, key);
        ASSERT_EQ(a.P1.X, 1200) << "the host's move is not in the label";
        ASSERT_NE(ZVFileBytes(f.Lab), saved) << "the host's move is in the saved file";
        EXPECT_TRUE(ModifiedOrSaved(f.Lab, saved))
            << "a field typed back around a host's SetPoint1, closed by " << name;
    }
}

// A host that saves whenever a step is recorded (in OnUndoRedoEvent) holds
// in its file the label as a field's key leaves it, for the field's step is
// recorded after the write: an undo and a redo back to that save leave the
// label unmodified.
TEST(ZVSavedPosition, AHostSavingInTheUndoEventOfAFieldsKeyFindsTheLabelUnmodifiedWhenRedoneToIt) {
    TInspectorFixture f;
    TZVRect& a = f.Add<TZVRect>(1000, 1500);
    f.Activate();
    f.Select({&a});
    QByteArray saved;
    f.Lab.OnUndoRedoEvent = [&](TZVCustomLab& aLab, bool, bool) {
        if (saved.isEmpty()) saved = DocumentBytes(aLab);
    };
    QWidget* field = f.EnterField("X1");
    TypeOverField(field, "3");
    QTest::keyClick(field, Qt::Key_Return);
    f.Lab.OnUndoRedoEvent = nullptr;
    ASSERT_EQ(a.P1.X, 300);
    ASSERT_EQ(f.Lab.UndoCount(), 1) << "the key wrote no step";
    ASSERT_FALSE(f.Lab.Modified()) << "not saved in the step's event";
    ASSERT_EQ(ZVFileBytes(f.Lab), saved) << "the save in the step's event lacks the write";
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_TRUE(f.Lab.Modified());
    f.Lab.UndoRedo(TZVURAction::urRedo);
    ASSERT_EQ(ZVFileBytes(f.Lab), saved);
    EXPECT_FALSE(f.Lab.Modified()) << "redone to the file saved";
}
