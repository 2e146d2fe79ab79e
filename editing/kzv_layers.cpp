/*
 * Runs the grid dialog that edits a label's layers, and applies a layer's style to its items.
 * Text, font and number edits go from the editor into the cell, whose change then writes the
 * layer; colours, the active flag and options go the other way, changing the layer first and
 * refilling the rows. fIntro is set while code fills cells or editors, so that those changes are
 * not written back, and fCommitting while an editor writes its own cell. fRowSel counts layers
 * from 1, grid rows count from 0. Ini must come first, as it sets the label that the handlers work
 * on.
 */
#include "editing/kzv_layers.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_msg.h"
#include "core/kzv_units.h"
#include "editing/kzv_dialogs.h"
#include "editing/kzv_selcolor.h"
#include "platform/exceptions.h"
#include "platform/format.h"
#include "platform/ui_services.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <array>

namespace {

namespace TfLayersCol {
// The order carries meaning: range tests split the columns at Pen, Back and Color,
// TfLayersOptionOf counts from View, and kTfLayersColumns and the texts in FillRow follow the same
// sequence.
enum : int { Name, Font, Height, Pen, Back, Color, Active, View, Print, Select, Export };
}

constexpr TKZVControlText kTfLayersTexts[] = {
    {"", TKZVTextKind::Dialogs, "Layers", "    "},      {"butAdd", TKZVTextKind::Dialogs, "Add"},
    {"butDelete", TKZVTextKind::Dialogs, "Delete"},     {"menuApplyValues", TKZVTextKind::Dialogs, "ApplyLayer"},
    {"ckLayerZPos", TKZVTextKind::Prop, "ZOrderLayer"},
};

struct TfLayersColumnDef {
    int Width;  // at 96 dpi
    TKZVControlText Heading;
};

constexpr std::array<TfLayersColumnDef, 11> kTfLayersColumns{{
    {120, {"sgLayers", TKZVTextKind::Dialogs, "Layer"}},
    {170, {"sgLayers", TKZVTextKind::Prop, "FontName"}},
    {50, {"sgLayers", TKZVTextKind::Prop, "Height"}},
    {60, {"sgLayers", TKZVTextKind::Prop, "PenWidth"}},
    {60, {"sgLayers", TKZVTextKind::Prop, "BackColor"}},
    {60, {"sgLayers", TKZVTextKind::Prop, "Color"}},
    {60, {"sgLayers", TKZVTextKind::Prop, "Active"}},
    {60, {"sgLayers", TKZVTextKind::Prop, "View"}},
    {60, {"sgLayers", TKZVTextKind::Prop, "Print"}},
    {60, {"sgLayers", TKZVTextKind::Prop, "Select"}},
    {60, {"sgLayers", TKZVTextKind::Dialogs, "Export"}},
}};

// The option of the toggle columns 7 to 10.
TKZLayerOp TfLayersOptionOf(int aCol) {
    static constexpr std::array<TKZLayerOp, 4> options{TKZLayerOp::lopVisible, TKZLayerOp::lopPrint,
                                                       TKZLayerOp::lopSelectable, TKZLayerOp::lopExport};
    // Takes only View to Export: Print is 8 - 7 = 1 and gives lopPrint, while an earlier column
    // would turn into a huge index.
    return options[size_t(aCol - TfLayersCol::View)];
}

// Paint reads this text back from the cell; only "1" gives a ticked box.
QString TfLayersFlagText(bool aValue) { return aValue ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// Paints the swatches and check boxes and lays the font list and the number
// edit of the dialog over the cell they edit; the name column gets a line edit.
class TfLayersDelegate : public QStyledItemDelegate {
public:
    // The dialog becomes the parent and so frees the delegate.
    explicit TfLayersDelegate(TfLayers& aDialog) : QStyledItemDelegate(&aDialog), fDialog(aDialog) {}

    // Works from the cell's text alone: a decimal number for the two colour columns, 1 or 0 for
    // the flags after them. A layer change therefore shows only once its row is refilled.
    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        if (aIndex.column() < TfLayersCol::Back) {
            QStyledItemDelegate::paint(aPainter, aOption, aIndex);
            return;
        }
        aPainter->save();
        // The guard restores the painter on every way out, as the swatch changes its pen.
        const auto restore = qScopeGuard([&] { aPainter->restore(); });
        aPainter->fillRect(aOption.rect, aOption.palette.base());
        const QString text = aIndex.data().toString();
        if (aIndex.column() <= TfLayersCol::Color)
            PaintSwatch(aPainter, aOption.rect, text);
        else
            PaintCheck(aPainter, aOption, text == QLatin1String("1"));
        if (aOption.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(aOption);
            focus.rect = aOption.rect.adjusted(1, 1, -1, -1);
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, aPainter, aOption.widget);
        }
    }

    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem& aOption,
                          const QModelIndex& aIndex) const override {
        // Clearing and filling the list changes its current index, which would reach CommitLive
        // and overwrite the layer's font; fIntro stops that.
        const QScopedValueRollback intro(fDialog.fIntro, true);
        switch (aIndex.column()) {
            case TfLayersCol::Name: return QStyledItemDelegate::createEditor(aParent, aOption, aIndex);
            case TfLayersCol::Font:
                fDialog.cbData->clear();
                fDialog.cbData->addItems(fDialog.FontList());
                return fDialog.cbData;
            case TfLayersCol::Height:
            case TfLayersCol::Pen:
                // The one number edit serves both columns, so its step is set anew each time it
                // opens.
                fDialog.spinFloat->SetIncrement(aIndex.column() == TfLayersCol::Height ? 0.5 : 0.1);
                return fDialog.spinFloat;
            // No editor opens for the columns from Back on; sgLayersDblClick handles them.
            default: return nullptr;
        }
    }

    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override {
        // The view refreshes an open editor when its cell changes, so without this test the text
        // could be replaced while the user is still typing.
        if (fDialog.fCommitting) return;  // the cell took the editor's own value
        const QScopedValueRollback intro(fDialog.fIntro, true);
        // Numbers are read from the layer because the cell shows only two decimals: 0.125 would
        // otherwise reach the editor already rounded.
        const TKZVLayer* layer = fDialog.fLabel ? fDialog.fLabel->GetLayer(aIndex.row() + 1) : nullptr;
        if (aEditor == fDialog.cbData)
            fDialog.cbData->setCurrentIndex(fDialog.cbData->findText(aIndex.data().toString()));
        else if (aEditor == fDialog.spinFloat && layer)
            fDialog.spinFloat->SetValue(aIndex.column() == TfLayersCol::Height ? layer->FontHeight()
                                                                               : layer->PenWidth());
        else if (aEditor != fDialog.spinFloat)
            QStyledItemDelegate::setEditorData(aEditor, aIndex);
    }

    // Writes only the cell. Its change signal leads to sgLayersCellChanged, which sets the layer.
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override {
        if (aEditor == fDialog.cbData) {
            // Nothing chosen (the cell's font is not in the list): the font stays.
            if (fDialog.cbData->currentIndex() >= 0) aModel->setData(aIndex, fDialog.cbData->currentText());
        } else if (aEditor == fDialog.spinFloat) {
            // The same format as in FillRow. The layer is set from this text, so a value of 1.256
            // reaches it as 1.26.
            aModel->setData(aIndex, FormatFloat(QStringLiteral("0.00"), fDialog.spinFloat->Value()));
        } else {
            QStyledItemDelegate::setModelData(aEditor, aModel, aIndex);
        }
    }

    void updateEditorGeometry(QWidget* aEditor, const QStyleOptionViewItem& aOption,
                              const QModelIndex&) const override {
        aEditor->setGeometry(aOption.rect);
    }

    // The dialog's own editors are hidden, not freed.
    void destroyEditor(QWidget* aEditor, const QModelIndex& aIndex) const override {
        // createEditor hands out the same two widgets again, so deleting them here would leave the
        // dialog with dangling pointers.
        if (aEditor != fDialog.cbData && aEditor != fDialog.spinFloat)
            QStyledItemDelegate::destroyEditor(aEditor, aIndex);
    }

private:
    // The colour of the cell, alpha included, blended over the cell.
    void PaintSwatch(QPainter* aPainter, const QRect& aRect, const QString& aText) const {
        uint32_t color = 0;
        try {
            color = KZVStrToCardinal(aText);
        } catch (const Exception&) {
            // Text that is not a number leaves the cell blank; an exception must not escape from a
            // paint event.
            return;
        }
        // fBmp is one scratch image for all swatches, refilled for each cell just before it is
        // drawn.
        KZVFillSwatch(fDialog.fBmp, color);
        const QPoint at(aRect.left() + 2, aRect.top() + 2);
        aPainter->drawImage(at, fDialog.fBmp);
        // A frame, so that a colour like the cell's still shows where it is.
        aPainter->setPen(fDialog.palette().color(QPalette::Mid));
        // An outline is drawn one pixel beyond its rectangle on the right and bottom; taking one
        // off each side keeps it on the swatch, on columns 0 to 55 of its 56.
        aPainter->drawRect(QRect(at, fDialog.fBmp.size()).adjusted(0, 0, -1, -1));
    }

    static void PaintCheck(QPainter* aPainter, const QStyleOptionViewItem& aOption, bool aChecked) {
        QStyle* style = aOption.widget ? aOption.widget->style() : QApplication::style();
        QStyleOptionButton check;
        check.QStyleOption::operator=(aOption);
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &check, aOption.widget),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &check, aOption.widget));
        check.rect = QRect(aOption.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        // The state is set afresh, not taken from the cell, so selection or hovering does not
        // alter the box.
        check.state = QStyle::State_Enabled | (aChecked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, aPainter, aOption.widget);
    }

    TfLayers& fDialog;
};

// Walks the items before the layer writes to them, so that the commands are added while the items
// still hold their old values.
void KZVApplyLayerValues(TKZorvek& aLabel, TKZVLayer& aLayer) {
    // Converted once into the whole base units that the items store, so that the comparison below
    // is exact.
    const int32_t penWidth = int32_t(KZVMMToBase(aLayer.PenWidth()));
    // Declared before the guard, so it is destroyed after it: EndUpdate runs while this object
    // still exists.
    const TKZVHostCallsWait calls(aLabel);
    aLabel.BeginUpdate(true);
    const auto end = qScopeGuard([&] { aLabel.EndUpdate(); });
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) {
        TKZVBaseItem& item = *aLabel.GetItem(i);
        if (item.Layer() != &aLayer) continue;
        // Items that already have the layer's value get no command.
        if (item.BasePenWidth() != penWidth) TKZVBaseValueCmd::AddCommand(item, 0);
        // Only items derived from TKZV2DItem have a fill colour to record; the cast gives null for
        // the others.
        if (auto* area = dynamic_cast<TKZV2DItem*>(&item); area && area->BackColor() != aLayer.BackColor())
            TKZVColorCmd::AddCommand(item, 1);
    }
    // Has to stay last: once the values are written, the comparisons above would find no
    // difference and add no commands.
    aLayer.SetValues();
}

// The grid is created first because the font list and the number edit are children of its
// viewport.
TfLayers::TfLayers(QWidget* aParent)
    : QDialog(aParent),
      sgLayers(new TKZVDialogGrid(0, int(kTfLayersColumns.size()), this)),
      cbData(KZVControl<QComboBox>(sgLayers->viewport(), "cbData")),
      spinFloat(KZVControl<TKZVSpinEditFloat>(sgLayers->viewport(), "spinFloat")),
      butAdd(KZVControl<QPushButton>(this, "butAdd", 8, 325, 70, 25)),
      butDelete(KZVControl<QPushButton>(this, "butDelete", 84, 325, 70, 25)),
      SBUp(KZVControl<QToolButton>(this, "SBUp", 162, 326, 20, 24)),
      SBDown(KZVControl<QToolButton>(this, "SBDown", 184, 326, 20, 24)),
      ckLayerZPos(KZVControl<QCheckBox>(this, "ckLayerZPos", 216, 327, 400, 22)),
      PopLayer(KZVControl<QMenu>(this, "PopLayer")),
      menuApplyValues(PopLayer->addAction(QString())),
      fDelegate(new TfLayersDelegate(*this)) {
    setFixedSize(858, 353);
    fDPIX = KZVDialogDPI(*this);
    sgLayers->setObjectName("sgLayers");
    sgLayers->setGeometry(0, 0, 858, 321);
    sgLayers->verticalHeader()->hide();
    sgLayers->setSelectionMode(QAbstractItemView::SingleSelection);
    // With all triggers on, an editable cell opens its editor as soon as it becomes current, not
    // only on a double click.
    sgLayers->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgLayers->setItemDelegate(fDelegate);
    sgLayers->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see Space and Enter before the grid does.
    sgLayers->installEventFilter(this);
    QFont bold = sgLayers->horizontalHeader()->font();
    bold.setBold(true);
    sgLayers->horizontalHeader()->setFont(bold);
    sgLayers->horizontalHeader()->setSectionsClickable(false);
    cbData->hide();
    spinFloat->SetDigits(2);
    spinFloat->SetPrecision(9);
    spinFloat->hide();
    // The font list sets the height of all rows, so that it fits the cell it is laid over.
    const int rowHeight = cbData->sizeHint().height();
    sgLayers->verticalHeader()->setDefaultSectionSize(rowHeight);
    sgLayers->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Four pixels less than the row leave two above and two below, matching the offset in
    // PaintSwatch: a row of 24 has a swatch of 20.
    fBmp = QImage(56, rowHeight - 4, QImage::Format_ARGB32_Premultiplied);
    SBUp->setArrowType(Qt::UpArrow);
    SBDown->setArrowType(Qt::DownArrow);
    menuApplyValues->setObjectName("menuApplyValues");
    // Otherwise Enter in the dialog could press Add or Delete.
    for (QPushButton* button : {butAdd, butDelete}) button->setAutoDefault(false);
    connect(butAdd, &QPushButton::clicked, this, &TfLayers::butAddClick);
    connect(butDelete, &QPushButton::clicked, this, &TfLayers::butDeleteClick);
    connect(SBUp, &QToolButton::clicked, this, [this] { MoveLayer(-1); });
    connect(SBDown, &QToolButton::clicked, this, [this] { MoveLayer(1); });
    connect(ckLayerZPos, &QCheckBox::toggled, this, &TfLayers::ckLayerZPosClick);
    connect(menuApplyValues, &QAction::triggered, this, &TfLayers::menuApplyValuesClick);
    connect(sgLayers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { PopLayer->popup(sgLayers->viewport()->mapToGlobal(aAt)); });
    connect(sgLayers, &QTableWidget::cellDoubleClicked, this, &TfLayers::sgLayersDblClick);
    connect(sgLayers, &QTableWidget::currentCellChanged, this, &TfLayers::sgLayersSelectCell);
    connect(sgLayers, &QTableWidget::cellChanged, this, &TfLayers::sgLayersCellChanged);
    // The font list and the number edit write the layer as they change.
    connect(cbData, &QComboBox::currentIndexChanged, this, [this] { CommitLive(cbData); });
    connect(spinFloat, &QLineEdit::textChanged, this, [this] { CommitLive(spinFloat); });
}

// The editors live on the grid's viewport: they go while the grid is whole.
TfLayers::~TfLayers() {
    // A deleted widget leaves its parent's list of children, so the viewport does not free these
    // two a second time.
    delete cbData;
    delete spinFloat;
}

void TfLayers::Ini(TKZorvek& aLabel) {
    // Kept by address: the label has to outlive the use of the dialog.
    fLabel = &aLabel;
    {
        const QScopedValueRollback intro(fIntro, true);
        SetCaptions();
        FillGrid();
    }
    // If this changes the box, ckLayerZPosClick runs, but it only hands the label the value just
    // read from it.
    ckLayerZPos->setChecked(aLabel.LayerZOrder());
}

void TfLayers::SetCaptions() { KZVSetCaptions(*this, KZVCaptions(kTfLayersTexts)); }

// Each column as wide as designed, scaled to the screen, and never narrower than its header.
void TfLayers::FillGrid() {
    const QFontMetrics header(sgLayers->horizontalHeader()->font());
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    for (int col = 0; col < int(kTfLayersColumns.size()); ++col) {
        const TfLayersColumnDef& def = kTfLayersColumns[size_t(col)];
        const QString text = KZVText(def.Heading);
        sgLayers->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        sgLayers->setColumnWidth(col, std::max(KZVScaleDPI(def.Width, fDPIX), header.horizontalAdvance(text) + margin));
    }
    // The rows must be filled before the widths are measured, as widest reads their items.
    RefreshRows(true);
    // The layer names show whole, taking room from the font names where they can.
    const QFontMetrics cells(sgLayers->font());
    const auto widest = [&](int aCol) {
        int width = header.horizontalAdvance(sgLayers->horizontalHeaderItem(aCol)->text());
        for (int row = 0; row < sgLayers->rowCount(); ++row)
            width = std::max(width, cells.horizontalAdvance(sgLayers->item(row, aCol)->text()));
        return width + margin;
    };
    // At 96 dpi both are 120 + 170 = 290. If the names need 150, the fonts get the remaining 140;
    // if the fonts need 160, they get that and the grid grows by 20.
    const int both = sgLayers->columnWidth(TfLayersCol::Name) + sgLayers->columnWidth(TfLayersCol::Font);
    const int name = std::max(sgLayers->columnWidth(TfLayersCol::Name), widest(TfLayersCol::Name));
    sgLayers->setColumnWidth(TfLayersCol::Name, name);
    sgLayers->setColumnWidth(TfLayersCol::Font, std::max(both - name, widest(TfLayersCol::Font)));
}

void TfLayers::FillRow(int aLayer) {
    // Setting an item raises cellChanged, which would write the texts straight back into the
    // layer.
    const QScopedValueRollback intro(fIntro, true);
    const TKZVLayer& layer = *fLabel->GetLayer(aLayer);
    const TKZLayerOpts options = layer.Options();
    // One text per column, in the order of TfLayersCol. ActiveLayerIndex counts from 0, so index 2
    // marks layer 3.
    const QString texts[] = {
        layer.Name(),
        layer.FontName(),
        FormatFloat(QStringLiteral("0.00"), layer.FontHeight()),
        FormatFloat(QStringLiteral("0.00"), layer.PenWidth()),
        QString::number(layer.BackColor()),
        QString::number(layer.Color()),
        TfLayersFlagText(fLabel->ActiveLayerIndex() + 1 == aLayer),
        TfLayersFlagText(options.Contains(TKZLayerOp::lopVisible)),
        TfLayersFlagText(options.Contains(TKZLayerOp::lopPrint)),
        TfLayersFlagText(options.Contains(TKZLayerOp::lopSelectable)),
        TfLayersFlagText(options.Contains(TKZLayerOp::lopExport)),
    };
    for (int col = 0; col < int(kTfLayersColumns.size()); ++col) {
        auto* item = new QTableWidgetItem(texts[col]);
        // Without the editable flag no edit trigger applies, and the double click is left to
        // sgLayersDblClick.
        if (col >= TfLayersCol::Back) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The grid deletes the item it replaces, so item pointers must not be kept across a
        // refill.
        sgLayers->setItem(aLayer - 1, col, item);
    }
}

void TfLayers::RefreshRows(bool aSelectLast) {
    {
        const QScopedValueRollback intro(fIntro, true);
        // The rows have to exist before FillRow can put items into them.
        sgLayers->setRowCount(fLabel->LayersCount());
        for (int layer = 1; layer <= fLabel->LayersCount(); ++layer) FillRow(layer);
    }
    if (aSelectLast) fRowSel = fLabel->LayersCount();
    // Before a cell has been current the column is -1, which is raised to the first one. The call
    // runs outside fIntro and may change fRowSel through sgLayersSelectCell, to the same row.
    sgLayers->setCurrentCell(fRowSel - 1, std::max(0, sgLayers->currentColumn()));
    // Needed even if the current cell stays the same: no signal comes then, but the number of
    // layers may have changed.
    UpdateButtons();
}

// The first layer is the label's default layer: it is never moved or deleted.
void TfLayers::UpdateButtons() {
    // Of four layers, layer 2 can only go down, since going up would displace layer 1; layer 3 can
    // go both ways and layer 4 only up. Without a label this is false, and the tests below do not
    // reach fLabel.
    const bool movable = fLabel && fRowSel > 1;
    SBUp->setEnabled(movable && fRowSel != 2);
    SBDown->setEnabled(movable && fRowSel != fLabel->LayersCount());
    butDelete->setEnabled(movable);
}

TKZVLayer& TfLayers::LayerOfRow(int aRow) const {
    TKZVLayer* layer = fLabel ? fLabel->GetLayer(aRow + 1) : nullptr;
    // Throwing spares the callers a null test; each of them runs inside KZVGuard.
    if (!layer) throw EArgumentOutOfRangeException(QStringLiteral("Layer %1 out of range").arg(aRow + 1));
    return *layer;
}

QStringList TfLayers::FontList() {
    // A host that sets the event decides the list alone; the system's fonts are not added to it.
    if (!fLabel->OnGetFontListEvent) return QFontDatabase::families();
    QStringList list;
    KZVGuard([&] { fLabel->OnGetFontListEvent(this, list); });
    return list;
}

void TfLayers::butAddClick() {
    KZVGuard([this] {
        // An edit still open belongs to the row current until now and must reach its layer before
        // the rows change.
        sgLayers->CommitEditor();
        fLabel->AddLayer();
        sgLayers->setRowCount(fLabel->LayersCount());
        // Only the new last row is filled; the others have not changed.
        FillRow(fLabel->LayersCount());
        fRowSel = fLabel->LayersCount();
        sgLayers->setCurrentCell(fRowSel - 1, TfLayersCol::Name);
        sgLayers->setFocus();
        UpdateButtons();
    });
}

void TfLayers::butDeleteClick() {
    KZVGuard([this] {
        sgLayers->CommitEditor();
        // Checked again although the button is disabled for the default layer, because the commit
        // above runs first and the deletion must not reach layer 1.
        if (fRowSel <= 1) {
            UIServices().ShowMessage(TKZVMsg::GetErrorValue("DelDefLayer"));
            return;
        }
        if (!UIServices().Confirm(TKZVMsg::GetDialogsValue("DelLayer"))) return;
        // After a deletion the last layer is selected; a refused one leaves the grid as it is.
        if (fLabel->DeleteLayer(fRowSel)) RefreshRows(true);
    });
}

// A refused exchange leaves the selection where it was.
void TfLayers::MoveLayer(int aStep) {
    KZVGuard([&] {
        sgLayers->CommitEditor();
        if (!fLabel->ExchangeLayers(fRowSel, fRowSel + aStep)) return;
        // The selection follows the moved layer: moving layer 3 up exchanges it with layer 2 and
        // selects row 2. It must be set before RefreshRows, which makes that row current.
        fRowSel += aStep;
        RefreshRows(false);
    });
}

void TfLayers::ckLayerZPosClick(bool aChecked) {
    // The signal is connected in the constructor, when no label is set yet.
    if (fLabel) fLabel->SetLayerZOrder(aChecked);
}

void TfLayers::menuApplyValuesClick() {
    KZVGuard([this] {
        // Commits first, so that a value still being edited is among those applied.
        sgLayers->CommitEditor();
        if (fRowSel >= 1) KZVApplyLayerValues(*fLabel, LayerOfRow(fRowSel - 1));
    });
}

void TfLayers::sgLayersSelectCell(int aRow, int /*aCol*/) {
    // Row -1 means that no cell is current; UpdateButtons then disables moving and deleting.
    fRowSel = aRow >= 0 ? aRow + 1 : -1;
    UpdateButtons();
}

void TfLayers::sgLayersDblClick(int aRow, int aCol) {
    // The columns before Back are edited in place, so a double click there is left to their
    // editors.
    if (aRow < 0 || aCol < TfLayersCol::Back) return;
    KZVGuard([&] {
        TKZVLayer& layer = LayerOfRow(aRow);
        if (aCol <= TfLayersCol::Color) {
            TfSelColor picker(this);
            picker.Ini(aCol == TfLayersCol::Back ? layer.BackColor() : layer.Color());
            // Cancelling leaves before the layer is written, so no row needs refilling.
            if (KZVShowModal(picker) != QDialog::Accepted) return;
            if (aCol == TfLayersCol::Back)
                layer.SetBackColor(picker.AColor());
            else
                layer.SetColor(picker.AColor());
        } else if (aCol == TfLayersCol::Active) {
            if (!fLabel->SetActiveLayer(aRow + 1)) return;
        } else {
            // Options are read as a copy: the one flag is switched in it and the whole set written
            // back, keeping the others.
            TKZLayerOpts options = layer.Options();
            if (options.Contains(TfLayersOptionOf(aCol)))
                options.Exclude(TfLayersOptionOf(aCol));
            else
                options.Include(TfLayersOptionOf(aCol));
            layer.SetOptions(options);
        }
        const QScopedValueRollback intro(fIntro, true);
        // All rows are refilled, because making one layer active clears the tick of another.
        for (int n = 1; n <= fLabel->LayersCount(); ++n) FillRow(n);
    });
}

// The cells edited in place reach the layer when their editor commits; an
// empty name is refused and the cell shows the name again.
void TfLayers::sgLayersCellChanged(int aRow, int aCol) {
    // Skips cells filled by code and the columns that are not edited as text; only edits by the
    // user go on to the layer.
    if (fIntro || aCol > TfLayersCol::Pen) return;
    const bool written = KZVGuard([&] {
        TKZVLayer& layer = LayerOfRow(aRow);
        const QString text = sgLayers->item(aRow, aCol)->text();
        switch (aCol) {
            case TfLayersCol::Name: layer.SetName(text); break;
            case TfLayersCol::Font: layer.SetFontName(text); break;
            // Text that is no number raises an exception, so the layer keeps its value and the row
            // is refilled below.
            case TfLayersCol::Height: layer.SetFontHeight(float(StrToFloat(text))); break;
            case TfLayersCol::Pen: layer.SetPenWidth(float(StrToFloat(text))); break;
            default: break;
        }
    });
    // The range is tested because the failure may have been a row without a layer, which FillRow
    // could not read.
    if (!written && aRow < fLabel->LayersCount()) FillRow(aRow + 1);
}

void TfLayers::CommitLive(QWidget* aEditor) {
    if (fIntro) return;
    // Covers the whole chain run by the signal: the view calls setModelData, the cell changes, the
    // layer is written, and setEditorData is held back meanwhile.
    const QScopedValueRollback committing(fCommitting, true);
    emit fDelegate->commitData(aEditor);
}

// Space and Enter on the columns of the double click act as one.
bool TfLayers::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == sgLayers && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        const bool act = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (act && sgLayers->currentColumn() >= TfLayersCol::Back && sgLayers->currentRow() >= 0) {
            sgLayersDblClick(sgLayers->currentRow(), sgLayers->currentColumn());
            // The key is used up, so Enter does not also reach the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

// Escape and the window's close button arrive here too, through reject, so they also keep the open
// edit and return Accepted.
void TfLayers::done(int /*aResult*/) {
    sgLayers->CommitEditor();
    QDialog::done(QDialog::Accepted);
}
