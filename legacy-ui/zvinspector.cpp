/*
 * Builds the inspector's rows from the selected elements and keeps rows, split, scroll bar and top
 * row consistent with each other and with the widget's size. Inspect clears and refills fProps,
 * showing the values of the first selected element, and UpdateProperty rereads a single row. When
 * the number of rows or the size changes, UpdateScrollBar has to follow, as it brings fTopRow back
 * into range. Clearing or scrolling the rows also frees the in-place editor, since it belongs to
 * one row at one place.
 */
#include "legacy-ui/zvinspector.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvtimers.h"
#include "legacy/zvbaselab.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

// Both times are in milliseconds, the height in pixels.
constexpr int kInspectorUndoBurst = 2500;
constexpr int kInspectorMaxRefresh = 2000;
constexpr int kInspectorMinItemHeight = 26;

}  // namespace

TZVCustomInspector::TZVCustomInspector(QWidget* aParent, TZVTimers* aTimers)
    : TZVBaseInspector(aParent), fScrollBar(new QScrollBar(Qt::Vertical, this)) {
    TZVTimers& timers = aTimers ? *aTimers : ZVQtTimers();
    fUndoTimer = timers.NewTimer();
    fUndoTimer->SetInterval(kInspectorUndoBurst);
    fUndoTimer->SetOnTimer([this] { OpenGate(); });
    fRefreshTimer = timers.NewTimer();
    fRefreshTimer->SetInterval(0);
    fRefreshTimer->SetOnTimer([this] { KZVGuard([this] { RunPendingRefresh(); }); });
    // Given before SetBorderStyle, whose layout pass limits the split by the current width.
    resize(225, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    SetBorderStyle(TZVBorderStyle::bsSingle);
    fScrollBar->setObjectName("ScrollBar");
    fScrollBar->setFocusPolicy(Qt::NoFocus);
    connect(fScrollBar, &QScrollBar::valueChanged, this, [this](int aValue) { KZVGuard([&] { ScrollTo(aValue); }); });
    UpdateScrollBar();
}

TZVCustomInspector::~TZVCustomInspector() {
    // Set first, so that UpdateScrollBar and ScrollTo do nothing if the last refresh leads back to
    // them.
    fDestroying = true;
    KZVGuard([this] { RunPendingRefresh(); });
}

void TZVCustomInspector::EditorDetaching() {
    // Runs while the editor is still attached, since the refresh has an update bracket of that
    // editor to close.
    RunPendingRefresh();
    ClearRows();
    UpdateScrollBar();
    update();
}

// Properties

void TZVCustomInspector::SetBorderStyle(TZVBorderStyle aValue) {
    fBorderStyle = aValue;
    const int margin = aValue == TZVBorderStyle::bsSingle ? 2 : 0;
    setContentsMargins(margin, margin, margin, margin);
    // Changing the margins sends no resize event, so the layout is run by hand; the handler does
    // not use its argument, which allows null.
    resizeEvent(nullptr);
    update();
}

void TZVCustomInspector::SetSplitPos(int aValue) {
    // The lower limit is applied last and wins in a narrow widget: at a client width of 205 a
    // request for 300 gives 175, at a width of 50 the result is 30. std::clamp would not do, as
    // its limits must not cross.
    fSplitPos = std::max(std::min(aValue, ClientRect().width() - 30), 30);
    update();
}

void TZVCustomInspector::SetLanguage(TZVLanguage aValue) {
    fLanguage = aValue;
    update();
}

void TZVCustomInspector::SetIniTranslate(const QString& aValue) {
    fIniTranslate = aValue;
    LoadTranslations();
    update();
}

void TZVCustomInspector::SetNamesColor(TColor aValue) {
    fNamesColor = aValue;
    update();
}

void TZVCustomInspector::SetValuesColor(TColor aValue) {
    fValuesColor = aValue;
    update();
}

void TZVCustomInspector::SetTimeRefresh(int aValue) {
    if (aValue == fTimeRefresh) return;
    // A value out of range is held at the nearest limit, so 5000 becomes 2000.
    fTimeRefresh = std::clamp(aValue, 0, kInspectorMaxRefresh);
    fRefreshTimer->SetEnabled(false);
    fRefreshTimer->SetInterval(fTimeRefresh);
}

void TZVCustomInspector::AddExcludePropety(const QByteArray& aPropName) {
    const QString name = QString::fromLatin1(aPropName);
    if (!fExclude.contains(name, Qt::CaseInsensitive)) fExclude << name;
}

// Selection

TZVCustomLab* TZVCustomInspector::Lab() const { return Editor() ? Editor()->Zorvek() : nullptr; }

// Elements are numbered from 1. The list is empty without a label, so callers that find an element
// in it may use Lab() unchecked.
std::vector<TZVElement*> TZVCustomInspector::Selection() const {
    std::vector<TZVElement*> selection;
    if (!Lab()) return selection;
    for (int32_t i = 1; i <= Editor()->SelectedCount(); ++i) selection.push_back(Editor()->GetSelected(i));
    return selection;
}

std::vector<TZVElement*> TZVCustomInspector::Targets(const TZVPropInfo& aInfo) const {
    std::vector<TZVElement*> targets;
    for (TZVElement* element : Selection())
        if (ZVPublishes(Lab()->ElementClasses(), *element, aInfo)) targets.push_back(element);
    return targets;
}

TZvProp* TZVCustomInspector::ActiveProp() {
    // The pointer goes into the vector and is good only until the rows are cleared or refilled.
    return fActive >= 0 && fActive < int(fProps.size()) ? &fProps[size_t(fActive)] : nullptr;
}

bool TZVCustomInspector::UnicodeEditing() const { return ShowUnicodeEditor && Lab() && Lab()->UseUnicodeEditor; }

// Rows

void TZVCustomInspector::ClearRows() {
    // The count tells code that calls out to the host whether the rows were read anew in the
    // meantime.
    ++fRowsCleared;
    fProps.clear();
    fLastX = -1;
    // Reset before the editor is freed, so that anything asking for the active row from there on
    // gets null.
    fActive = -1;
    FreeInplace();
    OpenGate();
}

// Leaves no row active. The top row is kept from the selection before, as far as the new number of
// rows allows.
void TZVCustomInspector::Inspect() {
    ClearRows();
    const std::vector<TZVElement*> selection = Selection();
    if (!selection.empty()) {
        const TZVCustomLab& lab = *Lab();
        const TZVInspectedClass inspected = ZVInspectedClass(lab.ElementClasses(), selection);
        // Without linked data or counters the label has no use for the Data flag and field name
        // rows, and they are left out below.
        const bool dataRows = lab.LinkData() || lab.CounterCount() > 0;
        for (const TZVPropInfo* property : inspected.Properties) {
            if (fExclude.contains(property->Name, Qt::CaseInsensitive)) continue;
            const TZVElementProp kind = ZVPropKind(*property, inspected.Name);
            const bool dataFlag = kind == TZVElementProp::epBoolean &&
                                  property->Name.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0;
            if (!dataRows && (dataFlag || kind == TZVElementProp::epFieldName)) continue;
            const QVariant value = property->Get(*selection.front());
            // A name not found in fNames gives -1, which is raised to 0 so that the number stays a
            // valid index once names are loaded.
            fProps.push_back({int32_t(std::max<qsizetype>(0, fNames.indexOf(property->Name))), true, value,
                              property->Name.toLatin1(), property, kind});
            if (kind == TZVElementProp::epFontName) fTextFontName = value.toString();
        }
    }
    UpdateScrollBar();
    update();
}

void TZVCustomInspector::UpdateProperty(const QByteArray& aPropName) {
    const std::vector<TZVElement*> selection = Selection();
    if (selection.empty() || fProps.empty()) return;
    const auto row = std::ranges::find_if(fProps, [&](const TZvProp& p) {
        return QString::fromLatin1(p.Name).compare(QString::fromLatin1(aPropName), Qt::CaseInsensitive) == 0;
    });
    // The selection may have changed since the rows were read, so the first element is checked to
    // publish the property before it is read.
    if (row == fProps.end() || !ZVPublishes(Lab()->ElementClasses(), *selection.front(), *row->TypeInfo)) return;
    row->Valor = row->TypeInfo->Get(*selection.front());
    update();
}

// Layout and scrolling

QRect TZVCustomInspector::ClientRect() const {
    const QRect inside = contentsRect();
    return inside.adjusted(0, 0, -fScrollBar->sizeHint().width(), 0);
}

int TZVCustomInspector::ItemHeight() const {
    // -1 stands for not yet measured. A font height of 20 gives 23 and is raised to 26; one of 30
    // gives 33.
    if (fItemHeight < 0) fItemHeight = std::max(fontMetrics().height() + 3, kInspectorMinItemHeight);
    return fItemHeight;
}

int TZVCustomInspector::RowsPerPage() const { return ClientRect().height() / ItemHeight(); }

int TZVCustomInspector::LargestTopRow() const {
    const int rows = int(fProps.size());
    // One more than needed to reach the last row, which leaves a blank line below it: 10 rows with
    // 7 to a page give 4, showing rows 4 to 9. Up to 7 rows give 0 and no scrolling.
    return rows > RowsPerPage() ? rows - RowsPerPage() + 1 : 0;
}

// aVIndex counts from the top row shown, not from the start of fProps. With the split at 100 the
// name ends at 97 and the value starts at 102, leaving four pixels around the split to neither.
QRect TZVCustomInspector::GetVisibleItemRect(int aVIndex, bool aEsData) const {
    const int top = aVIndex * ItemHeight();
    if (aEsData) return {fSplitPos + 2, top, ClientRect().width() - fSplitPos - 2, ItemHeight() - 1};
    return {0, top, fSplitPos - 2, ItemHeight()};
}

void TZVCustomInspector::UpdateScrollBar() {
    if (fDestroying) return;
    const int largest = LargestTopRow();
    fTopRow = std::clamp(fTopRow, 0, largest);
    {
        // Setting range and value would otherwise signal valueChanged and come back through
        // ScrollTo, which frees the in-place editor.
        const QSignalBlocker quiet(fScrollBar);
        // The range goes before the value, because the bar cuts a value to the range it has at
        // that moment.
        fScrollBar->setRange(0, largest);
        fScrollBar->setPageStep(std::max(1, RowsPerPage()));
        fScrollBar->setValue(fTopRow);
        fScrollBar->setEnabled(largest > 0);
    }
    fTopRow = fScrollBar->value();
}

void TZVCustomInspector::ScrollTo(int aTopRow) {
    if (fDestroying || aTopRow == fTopRow) return;
    FreeInplace();
    fTopRow = aTopRow;
    UpdateScrollBar();
    update();
}

void TZVCustomInspector::ScrollInView() {
    // Keeps the active row off the last whole line: with 7 to a page and top row 0, row 5 stays
    // put while row 6 moves the top to 1. For the last row the result equals LargestTopRow.
    if (fActive > fTopRow && fActive > RowsPerPage() + fTopRow - 2)
        fTopRow = fActive - RowsPerPage() + 2;
    else if (fActive < fTopRow)
        fTopRow = fActive;
    // With no active row, fActive of -1 would have become the top row. Only fTopRow changes here;
    // the bar follows at the next UpdateScrollBar.
    fTopRow = std::max(fTopRow, 0);
}

void TZVCustomInspector::resizeEvent(QResizeEvent*) {
    const QRect inside = contentsRect();
    const int barWidth = fScrollBar->sizeHint().width();
    // QRect's right() is the last pixel inside, hence the 1 added before the bar's width is taken
    // off.
    fScrollBar->setGeometry(inside.right() + 1 - barWidth, inside.top(), barWidth, inside.height());
    UpdateScrollBar();
    // Applies the limits again for the new width. The in-place editor comes last, when top row and
    // split are settled.
    SetSplitPos(fSplitPos);
    PlaceInplace();
}

void TZVCustomInspector::changeEvent(QEvent* aEvent) {
    // Makes ItemHeight measure again with the new font at its next call.
    if (aEvent->type() == QEvent::FontChange) fItemHeight = -1;
    TZVBaseInspector::changeEvent(aEvent);
}
