#include "legacy/zvbarcode.h"
#include "legacy/zvimage.h"
#include "legacy/zvrank.h"
#include "legacy/zvtext.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy-ui/inspector_fixture.h"
#include "tests/legacy-ui/surface_fixture.h"

#include <QPointer>
#include <algorithm>
#include <string>
#include <utility>

namespace {

void UndoOnce(TZVCustomLab& aLab) { aLab.UndoRedo(TZVURAction::urUndo); }

template <typename T>
TZVElement& AddOne(TInspectorFixture& aFixture) {
    return aFixture.Add<T>();
}

// A filled box from 10, 10 to 30, 20 mm on the shown surface, selected by a
// click at Press, and the surface's mouse.
struct TBoxFixture : TInspectorFixture {
    TBoxFixture() {
        Show();
        Box.SetTransparent(false);
        Box.SetPoint1(1000, 1000);
        Box.SetPoint2(3000, 2000);
        Editor.PaintEle = Editor.PaintSel = true;
        Editor.BackLab()->repaint();
        Press = {Editor.HundredthsToScreenX(2000), Editor.HundredthsToScreenY(1500)};
        Mouse.Click(Press);
        EXPECT_EQ(Editor.Select(), &Box);
    }
    TZVRect& Box = Lab.Add(std::make_unique<TZVRect>(Lab));
    TSurfaceMouse Mouse{*Editor.BackLab()};
    QPoint Press;
};

}  // namespace

TEST(ZVInspectorUndo, ABurstOfFloatEditsIsOneStepUntilTheGateOpens) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>(1000, 1000);
    f.Select({&rect});
    const int32_t before = f.Lab.UndoCount();
    TZVInplaceFloat* edit = f.Open<TZVInplaceFloat>("X1");
    ASSERT_NE(edit, nullptr);
    edit->setText("12");
    f.Clock.Advance(1000);
    edit->setText("13");
    f.Clock.Advance(1000);
    edit->setText("14");
    EXPECT_EQ(rect.X1(), 14.0f);
    EXPECT_EQ(f.Lab.UndoCount(), before + 1);
    // 2.5 s after the first edit the gate opens again.
    f.Clock.Advance(500);
    edit->setText("15");
    EXPECT_EQ(f.Lab.UndoCount(), before + 2);
    UndoOnce(f.Lab);
    EXPECT_EQ(rect.X1(), 14.0f);
    UndoOnce(f.Lab);
    EXPECT_EQ(rect.X1(), 10.0f);
    EXPECT_EQ(f.Lab.UndoCount(), before);
}

// Rows whose setters mark nothing modified, or record nothing, edited as a
// user does: a value typed over the field's, or a check box double-clicked.
TEST(ZVInspectorUndo, AnEditOfAnyRowMarksTheLabelModifiedAndIsOneStep) {
    struct Case {
        const char* Row;
        const char* Typed;  // none: the check box toggles
        const char* Shown;  // each element's value afterwards
    };
    const Case cases[] = {
        {"PenWidth", "0.5", "0.5"}, {"Locked", nullptr, "true"}, {"Margin", "2", "2"}, {"ID", "Box", "Box"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        TInspectorFixture f;
        TZVRect& a = f.Add<TZVRect>(1000, 1000);
        TZVRect& b = f.Add<TZVRect>(3000, 1000);
        f.Activate();
        f.Select({&a, &b});
        f.Lab.SetModified(false);
        bool modified = false;
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        if (c.Typed) {
                                            QWidget* field = f.EnterField(c.Row);
                                            TypeOverField(field, c.Typed);
                                            QTest::keyClick(field, Qt::Key_Tab);
                                        } else {
                                            f.DoubleClick(c.Row);
                                        }
                                        modified = f.Lab.Modified();
                                    }),
                  1);
        EXPECT_TRUE(modified);
        const TZVPropInfo& info = *f.Inspector.Props()[size_t(f.Row(c.Row))].TypeInfo;
        for (const TZVRect* rect : {&a, &b}) EXPECT_EQ(info.Get(*rect).toString(), QLatin1String(c.Shown));
    }
}

// The angle row lists the quarter turns, but an angle typed into it and
// ended with Enter is one step, as in a number row.
TEST(ZVInspectorUndo, AnAngleTypedIntoItsListIsOneStep) {
    struct Case {
        const char* Name;
        TZVElement& (*Make)(TInspectorFixture&);
        int32_t Angle;
        const char* Typed;
    };
    const Case cases[] = {
        {"barcode", AddOne<TZVBarCode>, 90, "180"},
        {"text", AddOne<TZVText>, 0, "45"},
        {"rating", AddOne<TZVRank>, 90, "270"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TInspectorFixture f;
        TZVElement& element = c.Make(f);
        element.SetAngle(c.Angle);
        f.Activate();
        f.Select({&element});
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        QWidget* field = f.EnterField("Angle");
                                        TypeOverField(field, c.Typed);
                                        QTest::keyClick(field, Qt::Key_Return);
                                    }),
                  1);
        EXPECT_EQ(element.Angle(), QByteArray(c.Typed).toInt());
        UndoOnce(f.Lab);
        EXPECT_EQ(element.Angle(), c.Angle);
    }
}

// No file keeps Locked, but its step does: the undo of a toggle gives the
// flag back and the redo sets it again.
TEST(ZVInspectorUndo, AToggleOfLockedIsUndoneAndRedone) {
    struct Case {
        const char* Name;
        TZVElement& (*Make)(TInspectorFixture&);
        bool Locked;
    };
    const Case cases[] = {
        {"rectangle", AddOne<TZVRect>, false},
        {"image", AddOne<TZVImage>, true},
        {"rating", AddOne<TZVRank>, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TInspectorFixture f;
        TZVElement& element = c.Make(f);
        element.SetLocked(c.Locked);
        f.Activate();
        f.Select({&element});
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.DoubleClick("Locked"); }), 1);
        EXPECT_EQ(element.Locked(), !c.Locked);
        UndoOnce(f.Lab);
        EXPECT_EQ(element.Locked(), c.Locked);
        f.Lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_EQ(element.Locked(), !c.Locked);
    }
}

TEST(ZVInspectorUndo, AnotherRowOrSelectionWithinTheBurstIsAStepOfItsOwn) {
    TInspectorFixture f;
    TZVRect& a = f.Add<TZVRect>(1000, 1000);
    TZVRect& b = f.Add<TZVRect>(2000, 2000);
    const int32_t before = f.Lab.UndoCount();
    f.Select({&a});
    f.Open<TZVInplaceFloat>("X1")->setText("11");
    f.Select({&b});
    f.Open<TZVInplaceFloat>("X1")->setText("21");
    f.Open<TZVInplaceFloat>("Y1")->setText("22");
    // The selection grows without a new Inspect.
    f.Editor.AddToSelection(&a);
    f.Inspector.InplaceEditor()->setFocus();
    static_cast<TZVInplaceFloat*>(f.Inspector.InplaceEditor())->setText("30");
    EXPECT_EQ(f.Lab.UndoCount(), before + 4);
    EXPECT_EQ(a.Y1(), 30.0f);
    EXPECT_EQ(b.Y1(), 30.0f);
    const float expected[][4] = {{11, 10, 21, 22}, {11, 10, 21, 20}, {11, 10, 20, 20}, {10, 10, 20, 20}};
    for (const auto& e : expected) {
        UndoOnce(f.Lab);
        EXPECT_EQ(a.X1(), e[0]);
        EXPECT_EQ(a.Y1(), e[1]);
        EXPECT_EQ(b.X1(), e[2]);
        EXPECT_EQ(b.Y1(), e[3]);
    }
}

// A step recorded by anything else ends a burst of typing: the next key
// starts a step of its own, so that each undo gives back a state the user had.
TEST(ZVInspectorUndo, ABurstOfTypingEndsAtAStepRecordedInBetween) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>(3000, 1000);
    TZVText& text = f.Add<TZVText>(1000, 1000);
    text.SetText(QStringLiteral("x"));
    f.Activate();
    f.Select({&text});
    const QByteArray start = DocumentBytes(f.Lab);
    TZVInplaceEdit* field = f.Open<TZVInplaceEdit>("Text");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "ab");
    const QByteArray typed = DocumentBytes(f.Lab);
    // As a tool bar button does, leaving the field open.
    int32_t steps = f.Lab.UndoCount();
    f.Editor.SelecBringToFront();
    EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
    ASSERT_EQ(f.Lab.GetElement(1), &text);
    ASSERT_EQ(f.Inspector.InplaceEditor(), field);
    const QByteArray reordered = DocumentBytes(f.Lab);
    steps = f.Lab.UndoCount();
    QTest::keyClicks(field, "c");
    EXPECT_EQ(text.Text(), QStringLiteral("xabc"));
    EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
    for (const QByteArray& state : {reordered, typed, start}) {
        UndoOnce(f.Lab);
        EXPECT_EQ(DocumentBytes(f.Lab), state);
    }
    EXPECT_EQ(f.Lab.GetElement(1), &rect);
}

TEST(ZVInspectorUndo, TheSurfaceRepaintsAtOnceOrTimeRefreshAfterTheFirstEdit) {
    struct Case {
        int TimeRefresh;
        int PaintsAfterEdits;
        int PaintsAt499;
        int PaintsAt500;
    };
    for (const Case& c : {Case{500, 0, 0, 1}, Case{0, 3, 3, 3}}) {
        SCOPED_TRACE(c.TimeRefresh);
        TInspectorFixture f;
        f.Show();
        f.Inspector.SetTimeRefresh(c.TimeRefresh);
        TZVRect& rect = f.Add<TZVRect>();
        f.Select({&rect});
        TZVInplaceFloat* edit = f.Open<TZVInplaceFloat>("X1");
        TPaintCounter paints(*f.Editor.BackLab());
        edit->setText("11");
        f.Clock.Advance(200);
        edit->setText("12");
        f.Clock.Advance(200);
        edit->setText("13");
        EXPECT_EQ(paints.Count, c.PaintsAfterEdits);
        EXPECT_EQ(f.Editor.Draw, c.TimeRefresh == 0);
        f.Clock.Advance(99);
        EXPECT_EQ(paints.Count, c.PaintsAt499);
        f.Clock.Advance(1);
        EXPECT_EQ(paints.Count, c.PaintsAt500);
        EXPECT_TRUE(f.Editor.Draw);
        EXPECT_EQ(rect.X1(), 13.0f);
    }
}

TEST(ZVInspectorUndo, TimeRefreshIsHeldWithinZeroAndTwoSeconds) {
    TInspectorFixture f;
    for (const auto& [value, stored] : {std::pair{5000, 2000}, {-1, 0}, {700, 700}, {2000, 2000}}) {
        f.Inspector.SetTimeRefresh(value);
        EXPECT_EQ(f.Inspector.TimeRefresh(), stored) << value;
    }
}

TEST(ZVInspectorUndo, AChangeOfLetterCaseReachesTheElements) {
    TInspectorFixture f;
    TZVText& a = f.Add<TZVText>();
    TZVText& b = f.Add<TZVText>();
    a.SetText(QStringLiteral("abc"));
    b.SetText(QStringLiteral("abc"));
    f.Select({&a, &b});
    TZVInplaceEdit* edit = f.Open<TZVInplaceEdit>("Text");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    edit->setText(QStringLiteral("ABC"));
    EXPECT_EQ(a.Text(), QStringLiteral("ABC"));
    EXPECT_EQ(b.Text(), QStringLiteral("ABC"));
}

TEST(ZVInspectorUndo, AWholeNumberRowTakesTheParsedNumberOrNothing) {
    const TZVElementClasses classes =
        RectPublishing({ZVRows::IntRow("Turn", &TZVElement::Angle, &TZVElement::SetAngle)});
    TInspectorFixture f;
    f.Lab.SetElementClasses(classes);
    TZVRect& rect = f.Add<TZVRect>();
    f.Select({&rect});
    EXPECT_EQ(f.Inspector.Props()[size_t(f.Row("Turn"))].Kind, TZVElementProp::epInteger);
    TZVInplaceEdit* edit = f.Open<TZVInplaceEdit>("Turn");
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("90"));
    EXPECT_EQ(rect.Angle(), 90);
    edit->setText(QStringLiteral("9x"));
    EXPECT_EQ(rect.Angle(), 90);
    EXPECT_EQ(f.Inspector.Props()[size_t(f.Row("Turn"))].Valor.toInt(), 90);
    edit->setText(QStringLiteral(" 180 "));
    EXPECT_EQ(rect.Angle(), 180);
}

TEST(ZVInspectorUndo, ARaisingSetterClosesTheBracketAndTheGroupAndIsShown) {
    TKZVDialogScript ui;
    TInspectorFixture f;
    TZVRect& first = f.Add<TZVRect>();
    TZVRect& second = f.Add<TZVRect>();
    // Writes the pen width of the first rectangle and refuses the second.
    const TZVElementClasses classes = RectPublishing({ZVRows::Row<TZVRect>(
        "Boom", ZVRows::pkFloat, [](const TZVRect& e) { return e.PenWidth(); },
        [&second](TZVRect& e, const QVariant& v) {
            if (&e == &second) throw Exception(QStringLiteral("The value is refused"));
            e.SetPenWidth(v.toFloat());
        })});
    f.Lab.SetElementClasses(classes);
    f.Show();
    f.Inspector.SetTimeRefresh(500);
    f.Select({&first, &second});
    const float pen = first.PenWidth();
    f.Open<TZVInplaceFloat>("X1")->setText("30");
    EXPECT_FALSE(f.Editor.Draw);
    const int32_t before = f.Lab.UndoCount();
    TPaintCounter paints(*f.Editor.BackLab());
    f.Open<TZVInplaceFloat>("Boom")->setText("2");
    EXPECT_EQ(ui.Services.Messages(), QStringList{"The value is refused"});
    EXPECT_TRUE(f.Editor.Draw);
    EXPECT_EQ(paints.Count, 1);
    EXPECT_EQ(first.PenWidth(), 2.0f);
    // The pending refresh went with the error.
    f.Clock.Advance(500);
    EXPECT_EQ(paints.Count, 1);
    // The element written before the error is one step, and the next edit is a step of its own.
    EXPECT_EQ(f.Lab.UndoCount(), before + 1);
    f.Open<TZVInplaceFloat>("Y1")->setText("31");
    EXPECT_EQ(f.Lab.UndoCount(), before + 2);
    UndoOnce(f.Lab);
    UndoOnce(f.Lab);
    EXPECT_EQ(first.PenWidth(), pen);
    EXPECT_EQ(first.X1(), 30.0f);
}

TEST(ZVInspectorUndo, APendingRefreshRunsWhenTheInspectorIsDetachedOrFreed) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>();
    for (bool freed : {false, true}) {
        SCOPED_TRACE(freed);
        auto inspector = std::make_unique<TZVInspector>(nullptr, &f.Clock);
        inspector->SetTimeRefresh(2000);
        f.Editor.SetInspector(inspector.get());
        f.Editor.Select(&rect);
        inspector->SelectRow(0);
        static_cast<TZVInplaceFloat*>(inspector->InplaceEditor())->setText(freed ? "7" : "8");
        EXPECT_FALSE(f.Editor.Draw);
        if (freed) {
            inspector.reset();
        } else {
            f.Editor.SetInspector(&f.Inspector);
            EXPECT_TRUE(inspector->Props().empty());
        }
        EXPECT_TRUE(f.Editor.Draw);
        EXPECT_EQ(rect.X1(), freed ? 7.0f : 8.0f);
    }
}

TEST(ZVInspectorUndo, AnEditOfMoreElementsThanAStepHoldsIsRecorded) {
    // Every element of the label selected, without the editor's own selection,
    // which looks each one up among those chosen before.
    class TAllSelectedEditor : public TZVEditor {
    public:
        int32_t SelectedCount() const override { return Zorvek() ? Zorvek()->ElementCount() : 0; }
        TZVElement* GetSelected(int32_t aNo) const override { return Zorvek() ? Zorvek()->GetElement(aNo) : nullptr; }
    };
    constexpr int kCount = INT16_MAX + 1;
    TZVManualTimers clock;
    TInspectedLab lab;
    TAllSelectedEditor editor;
    editor.SetZorvek(&lab);
    TZVInspector inspector(nullptr, &clock);
    inspector.resize(300, 700);
    editor.SetInspector(&inspector);
    // Made as a file reader makes them: a user's element looks for a free name among all.
    for (int i = 0; i < kCount; ++i) lab.Add(std::make_unique<TZVRect>(lab, TZVMadeBy::Reader));
    inspector.Inspect();
    const int32_t steps = lab.UndoCount();
    int ellipse = 0;
    while (ellipse < int(inspector.Props().size()) && inspector.Props()[size_t(ellipse)].Name != "Ellipse") ++ellipse;
    const QPoint at = inspector.GetVisibleItemRect(ellipse, true).center() + inspector.ClientRect().topLeft();
    QTest::mouseClick(&inspector, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(&inspector, Qt::LeftButton, Qt::NoModifier, at);
    const auto isEllipse = [&](int aNo) { return static_cast<const TZVRect*>(lab.GetElement(aNo))->Ellipse(); };
    EXPECT_TRUE(isEllipse(1));
    EXPECT_TRUE(isEllipse(kCount));
    // A step holds at most INT16_MAX elements: the last one makes a step of its own.
    EXPECT_EQ(lab.UndoCount(), steps + 2);
    UndoOnce(lab);
    EXPECT_TRUE(isEllipse(kCount - 1));
    EXPECT_FALSE(isEllipse(kCount));
}

// A layout's count lowered in the inspector lets the members of the cells it
// drops go. Entered, it is one step, whose undo gives back the file saved
// before with the member in its cell again and whose redo the file after;
// escaped, the field gives back the file and the member's cell.
TEST(ZVInspectorUndo, ALayoutsCountLoweredGivesBackTheMembersItLetGo) {
    struct Case {
        const char* Name;
        bool Columns;
        uint16_t Cell;  // the member's
        const char* Typed;
        Qt::Key Close;
    };
    const Case cases[] = {
        {"columns to two, the member in the third", true, 2, "2", Qt::Key_Return},
        {"columns to one, the member in the second", true, 1, "1", Qt::Key_Return},
        {"rows to two, the member in the third", false, 2, "2", Qt::Key_Return},
        {"columns to two, escaped", true, 2, "2", Qt::Key_Escape},
        {"rows to one, escaped", false, 1, "1", Qt::Key_Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TInspectorFixture f;
        f.Activate();
        const bool columns = c.Columns;
        TAnchored anchored = AnchorInLayout(f.Editor, columns, c.Cell);
        TZVLayout& layout = anchored.Layout;
        TZVRect& member = anchored.Member;
        ASSERT_EQ(member.IDLayout, layout.LayoutNumber());
        ASSERT_EQ(CellAlong(member, columns), c.Cell);
        const QByteArray saved = DocumentBytes(f.Lab);
        ASSERT_FALSE(f.Lab.Modified());
        const int32_t steps = f.Lab.UndoCount();
        f.Select({&layout});

        QWidget* field = f.EnterField(columns ? "ColCount" : "RowCount");
        TypeOverField(field, c.Typed);
        ASSERT_EQ(columns ? layout.ColCount() : layout.RowCount(), QByteArray(c.Typed).toInt());
        ASSERT_EQ(member.IDLayout, 0);
        QTest::keyClick(field, c.Close);
        const bool entered = c.Close == Qt::Key_Return;
        EXPECT_EQ(f.Lab.UndoCount(), steps + (entered ? 1 : 0));
        EXPECT_EQ(f.Lab.Modified(), entered);
        const QByteArray after = ZVFileBytes(f.Lab);
        if (entered) {
            f.Lab.UndoRedo(TZVURAction::urUndo);
            EXPECT_FALSE(f.Lab.Modified());
        }
        EXPECT_EQ(ZVFileBytes(f.Lab), saved) << "the file is not given back";
        EXPECT_EQ(member.IDLayout, layout.LayoutNumber());
        EXPECT_EQ(CellAlong(member, columns), c.Cell);
        EXPECT_EQ(layout.Elements(), (std::vector<TZVElement*>{&member}));
        if (entered) {
            f.Lab.UndoRedo(TZVURAction::urRedo);
            EXPECT_EQ(ZVFileBytes(f.Lab), after) << "the redo does not give back the change";
            EXPECT_TRUE(f.Lab.Modified());
        }
    }
}

// A layout's count lowered, by the inspector's field and Enter or by host
// code's setter, then undone: the saved file again, unmodified, whether the
// member's cell stays (and moves) or goes.
TEST(ZVInspectorUndo, ALayoutsCountLoweredAndUndoneIsTheSavedFileUnmarked) {
    struct Case {
        const char* Name;
        bool Columns;
        uint16_t Cell;  // the member's, of three
    };
    const Case cases[] = {
        {"columns, the member's cell kept", true, 1},
        {"rows, the member's cell kept", false, 1},
        {"columns, the member's cell gone", true, 2},
        {"rows, the member's cell gone", false, 2},
    };
    for (const bool inspector : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (inspector ? ", in the inspector" : ", by host code"));
            TInspectorFixture f;
            f.Activate();
            TAnchored anchored = AnchorInLayout(f.Editor, c.Columns, c.Cell);
            TZVLayout& layout = anchored.Layout;
            const QByteArray saved = DocumentBytes(f.Lab);
            ASSERT_FALSE(f.Lab.Modified());
            const int32_t steps = f.Lab.UndoCount();
            f.Select({&layout});
            if (inspector) {
                QWidget* field = f.EnterField(c.Columns ? "ColCount" : "RowCount");
                TypeOverField(field, "2");
                QTest::keyClick(field, Qt::Key_Return);
            } else if (c.Columns) {
                layout.SetColCount(2);
            } else {
                layout.SetRowCount(2);
            }
            ASSERT_EQ(c.Columns ? layout.ColCount() : layout.RowCount(), 2);
            ASSERT_EQ(f.Lab.UndoCount(), steps + 1);
            ASSERT_NE(ZVFileBytes(f.Lab), saved);
            f.Lab.UndoRedo(TZVURAction::urUndo);
            ASSERT_EQ(ZVFileBytes(f.Lab), saved);
            EXPECT_FALSE(f.Lab.Modified()) << "undone to the saved file, and marked";
        }
}

// An inspector edit while the button is down on a drag: the drag ends first,
// as at its release; the edit stays, and the inspector's field survives it.
TEST(ZVInspectorUndo, AnInspectorEditWhileTheButtonIsDownKeepsTheFieldAndTheEdit) {
    // Moved, or moved and brought back: the drag's own step comes first, if
    // it changed anything, and each step's undo changes the file.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "brought back" : "moved");
        TBoxFixture f;
        TZVRect& box = f.Box;
        TSurfaceMouse& mouse = f.Mouse;
        const QPoint press = f.Press;
        ASSERT_EQ(f.Editor.Select(), &box);
        const QByteArray before = DocumentBytes(f.Lab);
        const int32_t steps = f.Lab.UndoCount();
        mouse.Press(press);
        mouse.Move(press + QPoint(20, 0));
        mouse.Move(press + QPoint(back ? 0 : 40, 0));
        ASSERT_TRUE(f.Editor.BackLab()->Drag);
        const QPointer<TZVInplaceFloat> edit = f.Open<TZVInplaceFloat>("Y1");
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit.data(), Qt::Key_3);
        EXPECT_FALSE(edit.isNull()) << "the field was deleted while it wrote the first key";
        if (edit) QTest::keyClick(edit.data(), Qt::Key_5);
        mouse.Release(press + QPoint(40, 0));
        EXPECT_EQ(box.P1.Y, 3500) << "the second key was lost";
        ASSERT_EQ(f.Lab.UndoCount(), steps + (back ? 1 : 2));
        for (int32_t i = f.Lab.UndoCount(); i > steps; --i) {
            const QByteArray was = DocumentBytes(f.Lab);
            f.Lab.UndoRedo(TZVURAction::urUndo);
            EXPECT_NE(DocumentBytes(f.Lab), was) << "a step that undoes nothing";
        }
        EXPECT_EQ(DocumentBytes(f.Lab), before);
    }
}

// An inspector field's Escape while the button is down on a drag that moved
// the box (host code sends the key): the field typed into before the press,
// or opened and typed into during the drag. The drag's move keeps its own
// step, which the field's Escape does not drop: undoing the steps gives back
// the label from before.
TEST(ZVInspectorUndo, AnInspectorFieldsEscapeDuringADragKeepsTheDragsStep) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "typed before the press" : "opened during the drag");
        TBoxFixture f;
        TZVRect& box = f.Box;
        TSurfaceMouse& mouse = f.Mouse;
        const QPoint press = f.Press;
        ASSERT_EQ(f.Editor.Select(), &box);
        const QByteArray original = DocumentBytes(f.Lab);
        const int32_t steps = f.Lab.UndoCount();
        QPointer<TZVInplaceFloat> edit;
        const auto type = [&] {
            edit = f.Open<TZVInplaceFloat>("Y1");
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClick(edit.data(), Qt::Key_3);
        };
        if (before) type();
        mouse.Press(press);
        mouse.Move(press + QPoint(40, 0));
        ASSERT_TRUE(f.Editor.BackLab()->Drag);
        if (!before) type();
        ASSERT_FALSE(edit.isNull());
        const int32_t movedX = box.P1.X;
        ASSERT_NE(movedX, 1000) << "the drag moved nothing";
        QTest::keyClick(edit.data(), Qt::Key_Escape);
        mouse.Release(press + QPoint(40, 0));
        EXPECT_EQ(box.P1.Y, 1000) << "the field's value did not go back";
        EXPECT_EQ(box.P1.X, movedX) << "the drag's move did not stay";
        EXPECT_GT(f.Lab.UndoCount(), steps) << "the drag's move has no step";
        for (int32_t i = f.Lab.UndoCount(); i > steps; --i) {
            const QByteArray was = DocumentBytes(f.Lab);
            f.Lab.UndoRedo(TZVURAction::urUndo);
            EXPECT_NE(DocumentBytes(f.Lab), was) << "a step that undoes nothing";
        }
        EXPECT_EQ(DocumentBytes(f.Lab), original) << "the steps left do not give back the label";
    }
}

// Host code that shows the label again at every undo event, its inspector
// reading its rows anew: a key typed into a field while a drag is under way
// ends the drag first, whose step's event takes the field's row away. The
// row is read after that step, so the key writes into no row: the drag's
// step is the only one, and the box keeps its Y1.
TEST(ZVInspectorUndo, AKeyTypedDuringADragReadsTheRowAfterTheDragsStep) {
    TBoxFixture f;
    int events = 0;
    f.Lab.OnUndoRedoEvent = [&](TZVCustomLab&, bool, bool) {
        ++events;
        f.Editor.UpdateEditor(true);
    };
    const int32_t steps = f.Lab.UndoCount();
    f.Mouse.Press(f.Press);
    f.Mouse.Move(f.Press + QPoint(40, 0));
    ASSERT_TRUE(f.Editor.BackLab()->Drag);
    ASSERT_NE(f.Box.P1.X, 1000) << "the drag moved nothing";
    const QPointer<TZVInplaceFloat> edit = f.Open<TZVInplaceFloat>("Y1");
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(events, 0);
    edit->selectAll();
    QTest::keyClick(edit.data(), Qt::Key_3);
    f.Mouse.Release(f.Press + QPoint(40, 0));
    f.Lab.OnUndoRedoEvent = nullptr;
    EXPECT_EQ(events, 1) << "the drag's step";
    EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
    EXPECT_EQ(f.Box.P1.Y, 1000) << "the key wrote through a row read before the rows were read anew";
}

// Host code that reads the rows anew when it hears of a step, answering the
// step of a key typed into a field or of the field's Escape: the field is not
// freed inside its own key but once the key returns. Until then it is
// hidden, leaves the focus with the grid and edits nothing more, its timers
// write nothing either; the row shows the box's value, and no second field
// stands beside it.
TEST(ZVInspectorUndo, AFieldThatHostCodeFreesInItsOwnKeyGoesOnceTheKeyReturns) {
    for (const Qt::Key key : {Qt::Key_3, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_3 ? "a key typed" : "Escape");
        TBoxFixture f;
        f.Activate();
        f.Inspector.SetTimeRefresh(500);
        const QPointer<TZVInplaceFloat> edit = f.Open<TZVInplaceFloat>("Y1");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), edit.data());
        edit->selectAll();
        if (key == Qt::Key_Escape) QTest::keyClick(edit.data(), Qt::Key_4);
        bool freedInTheKey = false, freed = false;
        QObject::connect(edit.data(), &QObject::destroyed, [&] { freed = true; });
        f.Lab.OnUndoRedoEvent = [&](TZVCustomLab&, bool, bool) { f.Inspector.Inspect(); };
        const int32_t steps = f.Lab.UndoCount();
        QTest::keyClick(edit.data(), key);
        freedInTheKey = freed;
        f.Lab.OnUndoRedoEvent = nullptr;
        EXPECT_FALSE(freedInTheKey) << "the field was freed inside its own key";
        ASSERT_NE(f.Lab.UndoCount(), steps) << "the key changed no undo step";
        const int32_t recorded = f.Lab.UndoCount();
        const int32_t y = f.Box.P1.Y;
        EXPECT_EQ(f.Inspector.InplaceEditor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), &f.Inspector);
        if (edit) {
            EXPECT_FALSE(edit->isVisible());
            QTest::keyClick(edit.data(), Qt::Key_7);
            edit->setText("8");
        }
        f.Clock.Advance(3000);
        EXPECT_EQ(f.Box.P1.Y, y) << "the freed field wrote";
        EXPECT_EQ(f.Lab.UndoCount(), recorded);
        const int row = f.Row("Y1");
        ASSERT_GE(row, 0);
        EXPECT_EQ(f.Inspector.Props()[size_t(row)].Valor.toFloat(), f.Box.Y1());
        f.Inspector.SelectRow(row);
        const QList<QWidget*> fields = f.Inspector.findChildren<QWidget*>("InplaceFloat");
        EXPECT_EQ(std::ranges::count_if(fields, [](const QWidget* w) { return w->isVisible(); }), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(freed) << "the freed field stays";
    }
}

// Host code that records an edit of its own when it hears of a field's
// write: the field's Escape puts back only what the field wrote, and the
// host's step stays, so undoing every step gives back the label.
TEST(ZVInspectorUndo, AStepHostCodeRecordsAtAFieldsWriteOutlastsTheFieldsEscape) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>(1000, 1000);
    TZVRect& other = f.Add<TZVRect>(5000, 1000);
    f.Select({&rect});
    const QByteArray before = DocumentBytes(f.Lab);
    bool once = true;
    f.Lab.OnUndoRedoEvent = [&](TZVCustomLab&, bool, bool) {
        if (std::exchange(once, false)) other.SetColor(0x123456);
    };
    TZVInplaceFloat* edit = f.Open<TZVInplaceFloat>("X1");
    ASSERT_NE(edit, nullptr);
    edit->setText("12");
    ASSERT_FALSE(once) << "no undo event came";
    QTest::keyClick(edit, Qt::Key_Escape);
    f.Lab.OnUndoRedoEvent = nullptr;
    EXPECT_EQ(rect.X1(), 10.0f) << "the field's value did not go back";
    EXPECT_EQ(other.Color(), 0x123456) << "the host's edit went";
    while (f.Lab.UndoCount() > 0) UndoOnce(f.Lab);
    EXPECT_TRUE(DocumentBytes(f.Lab) == before) << "the host's edit has no step left";
}
