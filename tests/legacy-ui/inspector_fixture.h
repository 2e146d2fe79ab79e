#pragma once

#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvinspector_inplace.h"
#include "legacy-ui/zvinspector_painted.h"
#include "legacy-ui/zvtimers.h"
#include "legacy/zvelement_rows.h"
#include "legacy/zvrect.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// A label whose element dialogs are only counted.
class TInspectedLab : public TTestLab {
public:
    void ShowElementProp() override { ++DialogsShown; }
    int DialogsShown = 0;
};

// The library's classes, the rectangle publishing aExtra after its own rows.
inline TZVElementClasses RectPublishing(std::vector<TZVPropInfo> aExtra) {
    std::vector<TZVElementClass> rows = ZVElementClasses().Rows();
    for (TZVElementClass& row : rows) {
        if (row.Code != TZVEle::deRect) continue;
        for (TZVPropInfo& extra : aExtra) {
            extra.DeclaredIn = row.Name;
            row.Properties.push_back(extra);
        }
    }
    return TZVElementClasses(std::move(rows));
}

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget& aWidget) { aWidget.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Paint) ++Count;
        return false;
    }
};

// aTyped over the whole text of a field.
inline void TypeOverField(QWidget* aField, const char* aTyped) {
    QTest::keyClick(aField, Qt::Key_Home);
    QTest::keyClick(aField, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(aField, aTyped);
}

// A 100 x 50 mm label in an editor at 100 %, with an inspector beside it on a
// clock that only the test moves.
struct TInspectorFixture {
    TInspectorFixture() {
        Lab.Measure().SetLabelSizeMM(100, 50);
        Editor.resize(600, 400);
        Editor.SetZorvek(&Lab);
        Editor.SetZoom(TZVZoom::zm100);
        Inspector.resize(300, 700);
        Editor.SetInspector(&Inspector);
    }

    // Both shown offscreen, so that the surface paints when asked.
    void Show() {
        Editor.show();
        Inspector.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Editor));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Inspector));
    }

    // Shown and active, so that the keyboard reaches the inspector and its fields.
    void Activate() {
        Show();
        Inspector.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Inspector));
    }

    template <typename T>
    T& Add(int32_t aX1 = 1000, int32_t aY1 = 1000) {
        T& element = Lab.Add(std::make_unique<T>(Lab));
        element.SetPoint1(aX1, aY1);
        return element;
    }

    // aElements selected in order, and the inspector showing them.
    void Select(std::initializer_list<TZVElement*> aElements) {
        Editor.ClearSelection();
        for (TZVElement* element : aElements) Editor.AddToSelection(element);
        Inspector.Inspect();
    }

    // The row named aName; -1 when none.
    int Row(const char* aName) const {
        const std::vector<TZvProp>& rows = Inspector.Props();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Name == aName) return int(i);
        return -1;
    }
    QStringList RowNames() const {
        QStringList names;
        for (const TZvProp& row : Inspector.Props()) names << QString::fromLatin1(row.Name);
        return names;
    }

    // Makes row aName active and gives its in-place editor.
    template <typename W>
    W* Open(const char* aName) {
        const int row = Row(aName);
        EXPECT_GE(row, 0) << aName;
        Inspector.SelectRow(row);
        auto* editor = dynamic_cast<W*>(Inspector.InplaceEditor());
        EXPECT_NE(editor, nullptr) << aName;
        return editor;
    }

    // A point of row aName's value cell (or name cell) in the inspector's coordinates.
    QPoint CellPoint(const char* aName, bool aValue = true) const {
        const QRect cell = Inspector.GetVisibleItemRect(Row(aName) - Inspector.TopRow(), aValue);
        return cell.center() + Inspector.ClientRect().topLeft();
    }
    // As a keyboard user enters row aName's field: a click on its name, then
    // Tab, which selects the field's text. Gives the field with the focus.
    QWidget* EnterField(const char* aName) {
        QTest::mouseClick(&Inspector, Qt::LeftButton, Qt::NoModifier, CellPoint(aName, false));
        QTest::keyClick(&Inspector, Qt::Key_Tab);
        EXPECT_NE(Inspector.InplaceEditor(), nullptr) << aName;
        return QApplication::focusWidget();
    }
    // As a user double-clicks: a click, then the double click.
    void DoubleClick(const char* aName, bool aValue = true) {
        const QPoint at = CellPoint(aName, aValue);
        QTest::mouseClick(&Inspector, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(&Inspector, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&Inspector, Qt::LeftButton, Qt::NoModifier, at);
    }

    TZVManualTimers Clock;
    TInspectedLab Lab;
    TZVEditor Editor;
    TZVInspector Inspector{nullptr, &Clock};
};
