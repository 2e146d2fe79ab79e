#pragma once

#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_inspector.h"
#include "legacy-ui/zvinspector_rows.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvtypes.h"

#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QScrollBar;
class TZVCustomInspector;
class TZVCustomLab;
class TZVTimer;
class TZVTimers;

enum class TZVLanguage : uint8_t { zvEnglish, zvSpanish, zvDutch, zvCustom };
// Whether a single click on a value cell acts as a double click.
enum class TZVInspectMode : uint8_t { imClick, imDblClick };
enum class TZVBorderStyle : uint8_t { bsNone, bsSingle };

// Asked as a float editor opens; it may change the step and the limits.
using TZVFloatEditEvent = std::function<void(TZVCustomInspector& aSender, const QByteArray& aPropertyName,
                                             double& aIncrement, double& aMinValue, double& aMaxValue)>;
// Fills the names a value-list row offers.
using TZVGetListNames = std::function<void(TZVCustomInspector& aSender, QStringList& aList)>;

// The legacy property inspector's grid: the published properties of the
// selected elements, names left of a movable split and values right of it.
// The active row carries an in-place editor; a double click on a value opens
// a picker, the colour question or the element's dialog. Every change goes to
// all selected elements: a burst of edits within 2.5 s is one undo step, and
// the design surface repaints at most every TimeRefresh milliseconds. The
// painting, the translated names and the Unicode text editor are left to a
// concrete inspector.
class TZVCustomInspector : public TZVBaseInspector {
public:
    // Lifecycle: the timers come from aTimers, which must outlive the inspector.
    explicit TZVCustomInspector(QWidget* aParent = nullptr, TZVTimers* aTimers = nullptr);
    // A pending refresh of the design surface runs first.
    ~TZVCustomInspector() override;

    // Rows
    void Inspect() override;
    void UpdateProperty(const QByteArray& aPropName) override;
    const std::vector<TZvProp>& Props() const { return fProps; }
    int ActiveRow() const { return fActive; }
    // Makes row aIndex (clamped to the rows) the active one with its in-place editor.
    void SelectRow(int aIndex);
    int TopRow() const { return fTopRow; }
    int ItemHeight() const;
    int RowsPerPage() const;
    // The cell of the aVIndex-th visible row in client coordinates: its value
    // with aEsData, else its name.
    QRect GetVisibleItemRect(int aVIndex, bool aEsData) const;
    // The area the rows take, in widget coordinates: inside the border, left of the scroll bar.
    QRect ClientRect() const;
    QScrollBar* ScrollBar() const { return fScrollBar; }
    // The in-place editor of the active row; null when none.
    QWidget* InplaceEditor() const { return fInplace; }
    // Writes aValue into the active text row, as the Unicode text editor does on every change.
    void ChangeText(const QString& aValue);
    // Names never shown (case ignored), from the next Inspect on.
    void AddExcludePropety(const QByteArray& aPropName);
    void ClearExcludeList() { fExclude.clear(); }
    // Opens the Unicode text editor for the text row aPropName holding aValue.
    virtual void EditUnicodeText(const QByteArray& aPropName, const QString& aValue) = 0;

    // Properties
    TZVBorderStyle BorderStyle() const { return fBorderStyle; }
    void SetBorderStyle(TZVBorderStyle aValue);
    int SplitPos() const { return fSplitPos; }
    // Kept 30 pixels from either side.
    void SetSplitPos(int aValue);
    TZVLanguage Language() const { return fLanguage; }
    void SetLanguage(TZVLanguage aValue);
    const QString& IniTranslate() const { return fIniTranslate; }
    void SetIniTranslate(const QString& aValue);
    TColor NamesColor() const { return fNamesColor; }
    void SetNamesColor(TColor aValue);
    TColor ValuesColor() const { return fValuesColor; }
    void SetValuesColor(TColor aValue);
    // The font of the text editors: the value of the last FontName row shown.
    const QString& FontName() const { return fTextFontName; }
    int TimeRefresh() const { return fTimeRefresh; }
    // Held within 0 to 2000 milliseconds.
    void SetTimeRefresh(int aValue);
    bool DropDownOnSelect = false;
    bool ShowUnicodeEditor = true;
    TAlignment NamesAlign = TAlignment::taLeftJustify;
    TZVInspectMode InspectMode = TZVInspectMode::imDblClick;

    // Events
    TZVFloatEditEvent OnFloatEdit;
    TZVGetListNames OnGetListNames;

protected:
    // Names by IdProp; left empty here.
    QStringList& TranslatedNames() { return fNames; }
    void EditorDetaching() override;

    bool event(QEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    // Selection
    // No rows, no active row, no in-place editor, the undo gate open.
    void ClearRows();
    std::vector<TZVElement*> Selection() const;
    TZVCustomLab* Lab() const;
    // The selected elements that publish aInfo.
    std::vector<TZVElement*> Targets(const TZVPropInfo& aInfo) const;
    TZvProp* ActiveProp();
    bool UnicodeEditing() const;

    // Layout and scrolling
    int LargestTopRow() const;
    void UpdateScrollBar();
    void ScrollInView();
    void ScrollTo(int aTopRow);
    void PlaceInplace();

    // In-place editors
    // Without a field's event under way the field goes at once; within one
    // (a key, a change, a focus loss that ended in host code reading the rows
    // anew) it goes once the event returns, from now on hidden, disabled and
    // heard no more.
    void FreeInplace();
    // The field's events and changes under way, each answered within this scope.
    [[nodiscard]] auto InFieldEvent() {
        ++fFieldEvents;
        return qScopeGuard([this] { --fFieldEvents; });
    }
    // A field's change: its value written.
    void FieldChanged();
    // The active row's field. Host code asked as it is made (a float's
    // limits, a list's names) may read the rows anew or open a field itself:
    // then this one is not made.
    void CreateInplace();
    std::unique_ptr<QWidget> CreateTextEdit();
    std::unique_ptr<QWidget> CreateFloatEdit(const TZvProp& aRow);
    std::unique_ptr<QWidget> CreateListEdit(const TZvProp& aRow);
    QStringList ListItems(const TZvProp& aRow) const;
    void ShowInplaceValue();
    QString InplaceText() const;
    std::optional<QVariant> InplaceValue() const;
    void InplaceChanged();
    // Escape: the elements get back what they held at the escape point, and
    // the editor shows it. When the label recorded nothing but the editor's
    // writes meanwhile, its undo and redo lists are put back as they were
    // there, else the putting back is a step of its own. False when there was
    // nothing to put back.
    bool RestoreOpenedValues();
    // The editor's opening and Enter: what Escape puts back from here on.
    void MarkEscapePoint();
    // Enter: the editor's edits so far are done, as one undo step; it shows
    // the row's value.
    void CommitInplace();
    // At each write of the editor and however it closes: when the label
    // recorded nothing but its writes since the escape point and they change
    // no byte, they go, and the undo lists and Modified are as the editor
    // found them.
    void DropStepsOfNoChange();
    // An editor left holding no value of its row shows the row's value again.
    void RestoreWhenNoValue();

    // Writes aWrite to every selected element that publishes aInfo, inside an
    // update bracket; a change marks the label modified and is one undo step.
    // Gated, the step is recorded only while the undo gate is open and the
    // surface repaints at once or TimeRefresh later; else it is always
    // recorded and the surface repaints at once.
    using TZVWrite = std::function<void(const TZVPropInfo& aInfo, TZVElement& aElement)>;
    void WriteSelected(const TZVPropInfo& aInfo, bool aGated, const TZVWrite& aWrite);
    // The active row's value, when it is still the row aName; repaints.
    void SetActiveValue(const QByteArray& aName, const QVariant& aValue);
    void OpenGate();
    void CloseGate();
    std::vector<uint32_t> SelectionSerials() const;
    void RunPendingRefresh();

    // Actions of a value cell
    void ValueAction();
    void PickAlignment();

    void OpenUnicodeEditor(const TZvProp& aRow);
    QPoint ClientPos(const QPointF& aPos) const;
    void SetCursorAt(QPoint aAt, int aRow);

    std::vector<TZvProp> fProps;
    QStringList fNames;
    QStringList fExclude;
    int fTopRow = 0;
    int fActive = -1;
    // Times the rows were cleared.
    uint32_t fRowsCleared = 0;
    int fSplitPos = 100;
    mutable int fItemHeight = -1;
    QWidget* fInplace = nullptr;
    // What each element held at the escape point, by serial.
    std::vector<std::pair<uint32_t, QVariant>> fOpenedValues;
    // The selected elements at the escape point, as a put-back gives them.
    std::vector<TZVEditor::TElementWas> fOpenedElements;
    // The label's undo lists and Modified at the escape point, and the lists
    // as the editor's writes left them; none once anything else changed them.
    struct TFieldUndo {
        TZVUndoLists AtOpen;
        TZVUndoLists Written;
        TZVModifiedAsFound Modified;
    };
    std::optional<TFieldUndo> fFieldUndo;
    QScrollBar* fScrollBar;
    QString fTextFontName = QStringLiteral("Arial");
    int fLastX = -1;
    bool fMovingSplit = false;
    bool fIgnoreChange = false;
    bool fDestroying = false;
    int fFieldEvents = 0;
    TZVBorderStyle fBorderStyle = TZVBorderStyle::bsSingle;
    TZVLanguage fLanguage = TZVLanguage::zvEnglish;
    QString fIniTranslate;
    TColor fNamesColor = 0x000000;
    TColor fValuesColor = 0x800000;
    int fTimeRefresh = 0;
    // The undo gate: open, the next write is recorded; it shuts for a burst of
    // edits of one row on one selection while nothing else records a step.
    bool fAllowUndo = true;
    std::vector<uint32_t> fGateSelection;
    TZVUndoLists fGateLists;
    std::unique_ptr<TZVTimer> fUndoTimer;
    std::unique_ptr<TZVTimer> fRefreshTimer;
    // The editor whose update bracket a refresh will close.
    QPointer<TZVEditor> fPendingRefresh;
};
