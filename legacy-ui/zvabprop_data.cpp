/*
 * Runs the Data page: choosing a dataset, linking the label to it, browsing its records and
 * building a filter from the value of a grid cell. SetUpData fills the list and hands over to
 * CBoxTablesChange, which gives the chosen dataset to the label and the grid. RefreshDataState
 * then brings the label count, the print range and the grid in line, and is called again after a
 * change of link or filter. Browsing and filtering work on the grid model's dataset, which is null
 * when none was found. Filter changes go through ApplyFilter, which closes and reopens the
 * dataset.
 */
#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zvabprop_grid.h"
#include "legacy-ui/zveditors.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvutils.h"
#include "platform/dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

const QColor kGridDataColor(0x80, 0, 0);
const QColor kGridTitleColor(0, 0, 0x80);

// Decides whether a value goes into a filter as quoted text; types not listed, such as numbers, go
// in bare.
bool FilterQuoted(TFieldType aType) {
    using enum TFieldType;
    return aType == ftString || aType == ftWideString || aType == ftMemo || aType == ftWideMemo || aType == ftFmtMemo ||
           IsDateFieldType(aType);
}

}  // namespace

void TFPropLab::BuildData() {
    QWidget* page = TabData;
    LabTable = KZVControl<QLabel>(page, "LabTable", 4, 6, 60, 20);
    CBoxTables = KZVControl<QComboBox>(page, "CBoxTables", 66, 4, 180, 22);
    CheckData = KZVControl<QCheckBox>(page, "CheckData", 256, 5, 146, 20);
    DBNavigator1 = KZVControl<QWidget>(page, "DBNavigator1", 4, 32, 116, 24);
    // Holds the addresses of the member pointers, so the loop can create each button and store it
    // in its member.
    const std::tuple<QToolButton**, const char*, Qt::ArrowType> buttons[] = {
        {&NavFirst, "NavFirst", Qt::UpArrow},
        {&NavPrior, "NavPrior", Qt::LeftArrow},
        {&NavNext, "NavNext", Qt::RightArrow},
        {&NavLast, "NavLast", Qt::DownArrow},
    };
    // Four buttons of 29 start at 0, 29, 58 and 87 and fill the navigator's width of 116 exactly.
    int x = 0;
    for (const auto& [button, name, arrow] : buttons) {
        *button = KZVControl<QToolButton>(DBNavigator1, name, x, 0, 29, 24);
        (*button)->setArrowType(arrow);
        x += 29;
    }
    LabCount = KZVControl<QLabel>(page, "LabCount", 128, 34, 120, 20);
    LabCount->setText(QStringLiteral("-"));
    LabFilter = KZVControl<QLabel>(page, "LabFilter", 4, 60, 398, 20);
    LabFilter->setText(QStringLiteral("-"));
    dbgrdData = KZVControl<QTableView>(page, "dbgrdData", 4, 84, 398, 300);
    dbgrdData->setModel(fGridModel);
    dbgrdData->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the view emit customContextMenuRequested, which ConnectData ties to ShowFilterMenu.
    dbgrdData->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont arial(QStringLiteral("Arial"));
    QPalette data = dbgrdData->palette();
    data.setColor(QPalette::Text, kGridDataColor);
    dbgrdData->setPalette(data);
    dbgrdData->setFont(arial);
    QPalette titles = dbgrdData->horizontalHeader()->palette();
    titles.setColor(QPalette::ButtonText, kGridTitleColor);
    dbgrdData->horizontalHeader()->setPalette(titles);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    const std::tuple<QAction**, const char*, const char*> filters[] = {
        {&ActEqual, "ActEqual", "    ="},
        {&ActNotEqual, "ActNotEqual", "   <>"},
        {&ActLess, "ActLess", "    <"},
        {&ActGreater, "ActGreater", "    >"},
    };
    for (const auto& [action, name, text] : filters) {
        *action = PopupMenu->addAction(QLatin1String(text));
        (*action)->setObjectName(name);
    }
    PopupMenu->addSeparator();
    ActExecute = PopupMenu->addAction(QString());
    ActExecute->setObjectName("ActExecute");
    ActExecute->setCheckable(true);
    ActDelete = PopupMenu->addAction(QString());
    ActDelete->setObjectName("ActDelete");
}

void TFPropLab::ConnectData() {
    // activated is emitted for the user's choice only, not for setCurrentIndex, which is why
    // SetUpData calls CBoxTablesChange itself.
    connect(CBoxTables, &QComboBox::activated, this, [this] { KZVGuard([this] { CBoxTablesChange(); }); });
    connect(CheckData, &QCheckBox::clicked, this, [this] { KZVGuard([this] { CheckDataClick(); }); });
    const std::pair<QToolButton*, int> steps[] = {{NavFirst, -2}, {NavPrior, -1}, {NavNext, 1}, {NavLast, 2}};
    for (const auto& [button, step] : steps)
        connect(button, &QToolButton::clicked, this, [this, step = step] { KZVGuard([&] { Navigate(step); }); });
    // The selection model exists only once the view has its model, so BuildData must come first; a
    // later setModel would bring a new selection model without this connection.
    connect(dbgrdData->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aCurrent) {
                KZVGuard([&] {
                    TDataSet* dataSet = fGridModel->DataSet();
                    // Rows count from 0 and records from 1, so row 4 moves the cursor to record 5.
                    // ShowCurrentRecord makes the opposite step and lands on the same row, so the
                    // two do not chase each other.
                    if (dataSet && dataSet->Active() && aCurrent.isValid()) dataSet->SetRecNo(aCurrent.row() + 1);
                });
            });
    connect(dbgrdData, &QTableView::customContextMenuRequested, this, &TFPropLab::ShowFilterMenu);
    // The state is worked out at each opening, as the filter may have changed since. Disabling
    // both actions without a filter also covers a missing dataset, which their handlers rely on
    // when they dereference it.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] {
        const TDataSet* dataSet = fGridModel->DataSet();
        const bool filter = dataSet && !dataSet->Filter().isEmpty();
        ActExecute->setChecked(dataSet && dataSet->Filtered());
        ActExecute->setEnabled(filter);
        ActDelete->setEnabled(filter);
    });
    const std::pair<QAction*, const char*> ops[] = {
        {ActEqual, "="}, {ActNotEqual, "<>"}, {ActLess, "<="}, {ActGreater, ">="}};
    for (const auto& [action, op] : ops)
        connect(action, &QAction::triggered, this,
                [this, op = op] { KZVGuard([&] { AddFilter(QLatin1String(op)); }); });
    connect(ActExecute, &QAction::triggered, this,
            [this] { KZVGuard([this] { ApplyFilter(fGridModel->DataSet()->Filter(), true); }); });
    connect(ActDelete, &QAction::triggered, this, [this] { KZVGuard([this] { ApplyFilter(QString(), false); }); });
}

// The Data page by the label's kind of data access.
void TFPropLab::SetUpData() {
    // daNone hides the whole page; kinds other than daDataSet leave here without filling the list.
    PageMain->setTabVisible(PageMain->indexOf(TabData), fZvLab->DataAccessType() != TZVDataAccessType::daNone);
    if (fZvLab->DataAccessType() != TZVDataAccessType::daDataSet) return;
    QStringList tables;
    const int index = fZvLab->GetDatasets(tables);
    // A negative index means there is nothing to choose from, so the list, its caption and the
    // link box are hidden.
    for (QWidget* control :
         {static_cast<QWidget*>(LabTable), static_cast<QWidget*>(CBoxTables), static_cast<QWidget*>(CheckData)})
        control->setVisible(index >= 0);
    if (index < 0) return;
    CBoxTables->clear();
    CBoxTables->addItems(tables);
    CBoxTables->setCurrentIndex(index);
    CBoxTablesChange();
}

void TFPropLab::CBoxTablesChange() {
    // The grid lets go of the old dataset before the label takes another, and it stays empty if
    // the new one is not found.
    fGridModel->Show(nullptr, {});
    const QString caption = CBoxTables->currentText();
    const QString name = fZvLab->GetTableName(caption, fTableIndex);
    if (fZvLab->FindDataset(name, false, false)) {
        fZvLab->AssignDetail(caption);
        TDataSet* dataSet = fZvLab->DataSet();
        // OpenCloseData says whether the dialog may open a dataset itself; without it a closed one
        // stays closed and the grid gets no columns.
        if (fZvLab->OpenCloseData) dataSet->Open();
        if (dataSet->Active()) dataSet->First();
        ShowGrid(dataSet);
    }
    RefreshDataState();
}

// The columns come from the fields, which a dataset may only know when open.
void TFPropLab::ShowGrid(TDataSet* aDataSet) {
    std::vector<TZVGridColumn> columns;
    if (aDataSet && aDataSet->Active()) columns = ZVGridColumns(*fZvLab, fTableIndex);
    fGridModel->Show(aDataSet, std::move(columns));
}

void TFPropLab::CheckDataClick() {
    if (fIntro) return;
    // The link is set first, because RefreshDataState reads it back from the label to choose what
    // to enable.
    fZvLab->SetLinkData(CheckData->isChecked());
    RefreshDataState();
    AdjustRepetition();
}

// While linked, the number of labels follows the dataset: with 40 records SetNumLabs gets 40 and
// the edit is locked. Unlinked, the number can be typed and the from and to edits are locked
// instead.
void TFPropLab::RefreshDataState() {
    TDataSet* dataSet = fZvLab->DataSet();
    if (!dataSet) return;
    TZVPrintInfo& p = fZvLab->PrintInfo();
    const bool linked = fZvLab->LinkData();
    if (linked) {
        if (!dataSet->Active() && fZvLab->OpenCloseData) dataSet->Open();
        // Linked but closed, there is no record count to go by, so the controls keep what they
        // show.
        if (!dataSet->Active()) return;
        p.SetNumLabs(dataSet->RecordCount());
        const QSignalBlocker quiet(SpEdNuLabs);
        SpEdNuLabs->SetAsInteger(p.NumLabs());
        LabCount->setText(QString::number(dataSet->RecordCount()));
    }
    LabFilter->setText(dataSet->Filter());
    {
        // Both edits are muted, since a new limit or value would otherwise look like an edit by
        // the user and be written back to the range.
        const QSignalBlocker quietFrom(SpinEdFrom);
        const QSignalBlocker quietTo(SpinEdTo);
        // The limit is raised or lowered before the values go in, so they are not held to the old
        // one.
        for (TZvSpinEditFloat* edit : {SpinEdFrom, SpinEdTo}) edit->SetMaxValue(p.NumLabs());
        SpinEdFrom->SetAsInteger(p.FirstLab());
        SpinEdTo->SetAsInteger(p.LastLab());
    }
    SpEdNuLabs->setEnabled(!linked);
    for (QWidget* control : {static_cast<QWidget*>(SpinEdFrom), static_cast<QWidget*>(SpinEdTo),
                             static_cast<QWidget*>(LabPrintFrom), static_cast<QWidget*>(LabPrintTo)})
        control->setEnabled(linked);
    ShowGrid(fGridModel->DataSet());
    // Comes after ShowGrid, as the grid needs its rows and columns before one can be made current.
    ShowCurrentRecord();
}

// The grid's current row follows the dataset's cursor.
void TFPropLab::ShowCurrentRecord() {
    const TDataSet* dataSet = fGridModel->DataSet();
    // A record number below 1 means there is no current record to show.
    if (!dataSet || !dataSet->Active() || dataSet->RecNo() < 1) return;
    // Keeps the column, because it decides which field a filter is built on; with no current cell
    // the column is -1 and the first is taken.
    const int column = std::max(dbgrdData->currentIndex().column(), 0);
    dbgrdData->setCurrentIndex(fGridModel->index(dataSet->RecNo() - 1, column));
}

// -2 first, -1 prior, 1 next, 2 last.
void TFPropLab::Navigate(int aStep) {
    TDataSet* dataSet = fGridModel->DataSet();
    if (!dataSet || !dataSet->Active()) return;
    if (aStep == -2) dataSet->First();
    if (aStep == -1) dataSet->SetRecNo(dataSet->RecNo() - 1);
    if (aStep == 1) dataSet->Next();
    if (aStep == 2) dataSet->SetRecNo(dataSet->RecordCount());
    ShowCurrentRecord();
}

void TFPropLab::ShowFilterMenu(QPoint aAt) {
    // The point is in the viewport's coordinates, not the view's, so it is the viewport that maps
    // it to the screen.
    if (fGridModel->DataSet()) PopupMenu->popup(dbgrdData->viewport()->mapToGlobal(aAt));
}

// The current record's value of the grid's current field, quoted for texts
// and dates, with a decimal point for floats.
QString TFPropLab::FilterCondition(const QString& aOp) const {
    // Needs a dataset and at least one grid column; AddFilter checks both before calling.
    const TDataSet& dataSet = *fGridModel->DataSet();
    const TField& field = dataSet.Fields(fGridModel->FieldOf(std::max(dbgrdData->currentIndex().column(), 0)));
    QString value = field.AsString();
    if (FilterQuoted(field.DataType()))
        ZVQuoteStr(value);
    else if (IsFloatFieldType(field.DataType()))
        ZVCommaToPoint(value);
    // A float field Price at 2,5 with = gives ([Price] = 2.5). The three texts are filled in at
    // one go, so a %1 inside a value stays as it is, and the parentheses keep the condition whole
    // when it is joined to others.
    return QStringLiteral("([%1] %2 %3)").arg(field.FieldName(), aOp, value);
}

void TFPropLab::AddFilter(const QString& aOp) {
    const TDataSet* dataSet = fGridModel->DataSet();
    if (!dataSet || !dataSet->Active() || fGridModel->columnCount() == 0) return;
    const QString condition = FilterCondition(aOp);
    const QString old = dataSet->Filter();
    // Conditions add up: ([Qty] = 3) followed by one on Price becomes ([Qty] = 3) AND ([Price] =
    // 2.5). Passing true switches filtering on even if the old text was not in force.
    ApplyFilter(old.isEmpty() ? condition : old + QStringLiteral(" AND ") + condition, true);
}

// Reopens the dataset with aFilter; a filter it refuses leaves the one before.
void TFPropLab::ApplyFilter(const QString& aFilter, bool aFiltered) {
    // The callers make sure there is a dataset: AddFilter tests for it, and the menu's other two
    // actions are disabled without one.
    TDataSet& dataSet = *fGridModel->DataSet();
    const QString oldFilter = dataSet.Filter();
    const bool oldFiltered = dataSet.Filtered();
    dataSet.Close();
    try {
        dataSet.SetFilter(aFilter);
        dataSet.SetFiltered(aFiltered);
        dataSet.Open();
    } catch (...) {
        // Filtering is off while the old text goes back, and the old switch is restored only then,
        // so the refused filter is never in force on the way.
        dataSet.Close();
        dataSet.SetFiltered(false);
        dataSet.SetFilter(oldFilter);
        dataSet.SetFiltered(oldFiltered);
        dataSet.Open();
        RefreshDataState();
        // Passed on after the page is refreshed, so the caller learns of the refusal while the
        // controls already show the old filter.
        throw;
    }
    // The reopened dataset may report another record count, which a linked label takes over as its
    // number of labels.
    RefreshDataState();
}
