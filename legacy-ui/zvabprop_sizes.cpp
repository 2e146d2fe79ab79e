/*
 * Runs the dimensions page: edits for label, paper, gaps, margins and counts, and a picture of the
 * sheet in which the first label can be picked. A handler writes its edit's value to the label's
 * TZVMeasure or print info, calls FitPreview if the sheet's proportions may have changed, and then
 * PaintPreview. FitPreview sizes the box and its image fBit, and the MapW2S methods scale label
 * units to that box, so the order matters. While fIntro is set, the edit handlers ignore changes
 * that the form makes itself.
 */
#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvpage_dialogs.h"
#include "legacy-ui/zvpage_sizes.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvbaselab_paper.h"
#include "platform/canvas_colors.h"
#include "platform/printer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <cmath>

namespace {

constexpr TCanvasColor kSheetColor = 0x96FFFF;
constexpr TCanvasColor kSheetPen = 0x808080;
constexpr TCanvasColor kCellColor = 0xFFFFFF;
constexpr TCanvasColor kFirstCellColor = 0xFFFF00;
// The largest size of the preview; FitPreview shrinks one of the two sides to match the paper.
constexpr int kPreviewWidth = 192;
constexpr int kPreviewHeight = 276;

// A rectangle or ellipse from (x1, y1) to (x2, y2), the right and bottom edges outside, as GDI draws it.
void PropCell(QPainter& aPainter, int x1, int y1, int x2, int y2, bool aEllipse) {
    // With a one-pixel pen Qt draws a rectangle one pixel wider than its width. For x1 = 10 and x2
    // = 20 the width is 9 and the pixels 10 to 19 are drawn, which leaves 20 outside.
    const QRect r(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    if (aEllipse)
        aPainter.drawEllipse(r);
    else
        aPainter.drawRect(r);
}

// The sheet's groups on the left, the paper's preview on the right with the
// shape below it.
constexpr TZVSheetPlaces kPropSheetPlaces{
    .Name = {4, 2, 204, 42},
    .Sizes = {4, 46, 204, 58},
    .Gaps = {4, 106, 204, 58},
    .Margins = {4, 166, 204, 58},
    .Layout = {4, 226, 204, 58},
    .Paper = {4, 286, 204, 104},
    .Type = {206, 282, 200, 82},
    .TypeColumns = 2,
};

}  // namespace

void TFPropLab::BuildSizes() {
    QWidget* page = TabSize;
    // This object holds the page's size controls, and ConnectSizes and the handlers reach them
    // through it, so it is created first.
    fSizes = std::make_unique<TZVSheetSizes>(*page, kPropSheetPlaces);
    PaintBoxPaper = KZVControl<QWidget>(page, "PaintBoxPaper", 210, 4, kPreviewWidth, kPreviewHeight);
    PaintBoxPaper->setCursor(Qt::PointingHandCursor);
    // The box is a plain widget with no behaviour of its own, so its events are routed through the
    // form's event filter.
    PaintBoxPaper->installEventFilter(this);
    CbPaperContinous = KZVControl<QCheckBox>(page, "CbPaperContinous", 210, 366, 194, 20);
}

void TFPropLab::ConnectSizes() {
    // The work is copied into the connection, as the std::function passed in does not outlive this
    // call.
    const auto handle = [this](QLineEdit* aEdit, std::function<void()> aWork) {
        connect(aEdit, &QLineEdit::textChanged, this, [aWork] { KZVGuard(aWork); });
    };
    handle(fSizes->SpEdFloatWidth, [this] { LabelSizeChange(true); });
    handle(fSizes->SpEdFloatHeight, [this] { LabelSizeChange(false); });
    handle(fSizes->SpEdFloatPaWidth, [this] { PaperSizeChange(true); });
    handle(fSizes->SpEdFloatPaHeight, [this] { PaperSizeChange(false); });
    const std::pair<TZvSpinEditFloat*, void (TZVMeasure::*)(float)> spacings[] = {
        {fSizes->SpEdFloatDiHor, &TZVMeasure::SetDiHor},
        {fSizes->SpEdFloatDiVer, &TZVMeasure::SetDiVer},
        {fSizes->SpEdFloatLeftMar, &TZVMeasure::SetMarLeft},
        {fSizes->SpEdFloatTopMar, &TZVMeasure::SetMarTop},
        {fSizes->SpEdFloatInnerRadio, &TZVMeasure::SetInnerCircle},
    };
    // Five edits share this handler. Gaps, margins and the inner circle leave the paper's
    // proportions alone, so a repaint is enough and FitPreview is not called.
    for (const auto& [edit, setter] : spacings)
        handle(edit, [this, edit = edit, setter = setter] {
            if (fIntro) return;
            (fZvLab->Measure().*setter)(float(edit->Value()));
            PaintPreview();
        });
    const std::pair<TZvSpinEditFloat*, void (TZVMeasure::*)(int32_t)> counts[] = {
        {fSizes->SpinEdNuHor, &TZVMeasure::SetNuHor}, {fSizes->SpinEdNuVer, &TZVMeasure::SetNuVer}};
    for (const auto& [edit, setter] : counts)
        handle(edit, [this, edit = edit, setter = setter] {
            // An emptied edit has no count to store; the sheet keeps its last one until a digit is
            // typed.
            if (fIntro || edit->text().isEmpty()) return;
            (fZvLab->Measure().*setter)(edit->AsInteger());
            PaintPreview();
        });
    connect(fSizes->CBoxPaperName, &QComboBox::currentIndexChanged, this,
            [this] { KZVGuard([this] { CBoxPaperNameChange(); }); });
    // The radio buttons use clicked, which setChecked does not send, so loading a label into the
    // form does not run these handlers.
    connect(fSizes->RaBuVer, &QRadioButton::clicked, this, [this] { KZVGuard([this] { OrientationClick(false); }); });
    connect(fSizes->RaBuHor, &QRadioButton::clicked, this, [this] { KZVGuard([this] { OrientationClick(true); }); });
    connect(fSizes->RaBuRect, &QRadioButton::clicked, this, [this] { KZVGuard([this] { ShapeClick(false); }); });
    connect(fSizes->RaBuCircle, &QRadioButton::clicked, this, [this] { KZVGuard([this] { ShapeClick(true); }); });
    connect(CbPaperContinous, &QCheckBox::clicked, this, [this](bool aChecked) {
        KZVGuard([&] {
            fZvLab->PrintInfo().SetContinousPaper(aChecked);
            ApplyContinuousPaper();
        });
    });
}

bool TFPropLab::Landscape() const {
    // Without a label the answer is portrait.
    return fZvLab && fZvLab->PrintInfo().Orientation == TPrinterOrientation::poLandscape;
}

// The width edit holds the label's width in portrait and its height in
// landscape; on continuous paper the paper follows across.
void TFPropLab::LabelSizeChange(bool aWidthEdit) {
    if (fIntro) return;
    {
        // The paper edits set below would otherwise call PaperSizeChange, which writes their
        // values back to the measure.
        const QScopedValueRollback intro(fIntro, true);
        TZVMeasure& m = fZvLab->Measure();
        // True when exactly one of the two holds. In portrait the width edit sets the width; in
        // landscape the same edit gives false and sets the height, while the height edit sets the
        // width.
        const bool width = aWidthEdit != Landscape();
        const float value = float((aWidthEdit ? fSizes->SpEdFloatWidth : fSizes->SpEdFloatHeight)->Value());
        if (width)
            m.SetWidth(value);
        else
            m.SetHeight(value);
        // The size is read back from the measure, so the paper follows what was stored and not
        // what was typed.
        const float size = width ? m.Width() : m.Height();
        if (fZvLab->PrintInfo().ContinousPaper()) {
            if (aWidthEdit && size != m.PaperWidth()) {
                m.SetPaperWidth(size);
                fSizes->SpEdFloatPaWidth->SetValue(m.PaperWidth());
            } else if (!aWidthEdit && size != m.PaperHeight()) {
                m.SetPaperHeight(size);
                fSizes->SpEdFloatPaHeight->SetValue(m.PaperHeight());
            }
        }
    }
    // The fit comes after the block because the paper may have changed along with the label.
    FitPreview();
    PaintPreview();
}

void TFPropLab::PaperSizeChange(bool aWidthEdit) {
    if (fIntro) return;
    TZVMeasure& m = fZvLab->Measure();
    if (aWidthEdit)
        m.SetPaperWidth(float(fSizes->SpEdFloatPaWidth->Value()));
    else
        m.SetPaperHeight(float(fSizes->SpEdFloatPaHeight->Value()));
    FitPreview();
    PaintPreview();
}

// The user size keeps the paper's size for the edits to change.
void TFPropLab::CBoxPaperNameChange() {
    // Done even when the index has no row in the paper table; in that case nothing else changes.
    fSizes->UpdatePaperSizeEdits();
    const std::optional<TZVPaperRow> row = ZVPaperTableRow(fSizes->CBoxPaperName->currentIndex());
    if (!row) return;
    {
        // Both paper edits are loaded from the measure, and without the flag each would come back
        // through PaperSizeChange while the other still shows the old size.
        const QScopedValueRollback intro(fIntro, true);
        TZVMeasure& m = fZvLab->Measure();
        if (row->Code != ZVUserPaperCode) m.SetPaperSizeMM(row->Width, row->Height);
        m.SetPaperName(row->Name);
        fSizes->SpEdFloatPaWidth->SetValue(m.PaperWidth());
        fSizes->SpEdFloatPaHeight->SetValue(m.PaperHeight());
        fZvLab->PrintInfo().PaperSize = row->Code;
    }
    FitPreview();
    PaintPreview();
}

void TFPropLab::OrientationClick(bool aLandscape) {
    // Only the print info changes. The measure keeps its widths and heights, and the preview reads
    // them exchanged through Landscape().
    fZvLab->PrintInfo().Orientation = aLandscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    FitPreview();
    PaintPreview();
}

void TFPropLab::ShapeClick(bool aCircle) {
    TZVMeasure& m = fZvLab->Measure();
    if (aCircle) {
        const QScopedValueRollback intro(fIntro, true);
        m.SetLabelType(TZorvekType::ltCircle);
        // The height is reloaded because the change to a circle may have altered it in the
        // measure; fIntro keeps the edit from sending it back through LabelSizeChange.
        fSizes->SpEdFloatHeight->SetValue(m.Height());
        UpdateInnerRadius();
        FitPreview();
    } else {
        m.SetLabelType(TZorvekType::ltRect);
        UpdateInnerRadius();
        FitPreview();
    }
    PaintPreview();
}

// Goes by the radio button and not by the measure, so the button must already show the new shape.
// It does in ShapeClick, since a button is checked before clicked is sent.
void TFPropLab::UpdateInnerRadius() { fSizes->SpEdFloatInnerRadio->setEnabled(fSizes->RaBuCircle->isChecked()); }

void TFPropLab::ApplyContinuousPaper() {
    const bool continuous = fZvLab->PrintInfo().ContinousPaper();
    if (continuous) {
        // The user size is selected quietly so that CBoxPaperNameChange does not run; the one step
        // of it needed here, the state of the size edits, follows by hand.
        const QSignalBlocker quiet(fSizes->CBoxPaperName);
        fSizes->CBoxPaperName->setCurrentIndex(ZVUserPaperIndex());
        fSizes->UpdatePaperSizeEdits();
    }
    // Continuous paper carries a single label across, so named sizes, gaps, margins and counts
    // cannot be changed while it is on.
    for (QWidget* control : {static_cast<QWidget*>(fSizes->CBoxPaperName), static_cast<QWidget*>(fSizes->GpBoxDist),
                             static_cast<QWidget*>(fSizes->GpBoxMargins), static_cast<QWidget*>(fSizes->GpBoxNumber)})
        control->setEnabled(!continuous);
    // While the form is loading, only the controls are enabled or disabled and the label's values
    // stay as they are. Switching continuous paper off also ends here: the zero gaps and the
    // counts of 1 remain.
    if (!continuous || fIntro) return;
    {
        // With fIntro set the edit handlers do nothing, which is why each value is set twice, once
        // in the edit and once in the measure.
        const QScopedValueRollback intro(fIntro, true);
        TZVMeasure& m = fZvLab->Measure();
        for (TZvSpinEditFloat* edit :
             {fSizes->SpEdFloatDiHor, fSizes->SpEdFloatDiVer, fSizes->SpEdFloatLeftMar, fSizes->SpEdFloatTopMar})
            edit->SetValue(0);
        fSizes->SpinEdNuHor->SetAsInteger(1);
        fSizes->SpinEdNuVer->SetAsInteger(1);
        m.SetDiHor(0);
        m.SetDiVer(0);
        m.SetMarLeft(0);
        m.SetMarTop(0);
        m.SetNuHor(1);
        m.SetNuVer(1);
        // The paper shrinks to one label: in portrait a label of 100 by 50 gives a paper of 100 by
        // 50.
        const float width = Landscape() ? m.Height() : m.Width();
        const float height = Landscape() ? m.Width() : m.Height();
        if (m.PaperWidth() != width) {
            m.SetPaperWidth(width);
            fSizes->SpEdFloatPaWidth->SetValue(m.PaperWidth());
        }
        if (m.PaperHeight() != height) {
            m.SetPaperHeight(height);
            fSizes->SpEdFloatPaHeight->SetValue(m.PaperHeight());
        }
    }
    PaintPreview();
}

void TFPropLab::FitPreview() {
    const TZVMeasure& m = fZvLab->Measure();
    const double r = Landscape() ? double(m.PaperHeight()) / m.PaperWidth() : double(m.PaperWidth()) / m.PaperHeight();
    // The limit is close to the box's own 192 / 276. Paper of 210 by 297 gives 0.707, so the width
    // stays 192 and the height becomes 272. Paper of 100 by 200 gives 0.5, so the height stays 276
    // and the width becomes 138.
    if (r >= 0.7)
        PaintBoxPaper->resize(kPreviewWidth, int(std::nearbyint(kPreviewWidth / r)));
    else
        PaintBoxPaper->resize(int(std::nearbyint(kPreviewHeight * r)), kPreviewHeight);
    // A new QImage starts with undefined pixels, so PaintPreview has to follow before the box is
    // shown.
    fBit = QImage(PaintBoxPaper->size(), QImage::Format_RGB32);
}

int TFPropLab::MapW2Sx(float aXf) const {
    const TZVMeasure& m = fZvLab->Measure();
    // On paper 210 wide and a box of 192 pixels, 50 units become 45.7 and so pixel 46.
    return int(std::nearbyint(double(aXf) * PaintBoxPaper->width() / (Landscape() ? m.PaperHeight() : m.PaperWidth())));
}

int TFPropLab::MapW2Sy(float aYf) const {
    const TZVMeasure& m = fZvLab->Measure();
    return int(
        std::nearbyint(double(aYf) * PaintBoxPaper->height() / (Landscape() ? m.PaperWidth() : m.PaperHeight())));
}

void TFPropLab::PaintPreview() {
    if (!fZvLab) return;
    const TZVMeasure& m = fZvLab->Measure();
    const TZVPrintInfo& p = fZvLab->PrintInfo();
    const float ml = m.MarLeft(), mt = m.MarTop(), gh = m.DiHor(), gv = m.DiVer();
    const float cw = Landscape() ? m.Height() : m.Width();
    const float ch = Landscape() ? m.Width() : m.Height();
    const bool circle = m.LabelType() == TZorvekType::ltCircle;
    // The sheet is drawn into the image and not on the widget; the update at the end asks the
    // widget to repaint.
    QPainter painter(&fBit);
    painter.setBrush(CanvasQColor(kSheetColor));
    painter.setPen(CanvasQColor(kSheetPen));
    painter.drawRect(fBit.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    const auto cell = [&](int c, int r) {
        // Each edge is computed from the sheet's origin and rounded once, so rounding errors do
        // not add up from cell to cell.
        PropCell(painter, MapW2Sx(c * cw + ml + c * gh), MapW2Sy(r * ch + mt + r * gv),
                 MapW2Sx(ml + (c + 1) * cw + c * gh), MapW2Sy(mt + (r + 1) * ch + r * gv), circle);
    };
    painter.setBrush(CanvasQColor(kCellColor));
    // Rows run to NuHor and columns to NuVer; exchanging them would turn the grid on its side.
    for (int r = 0; r < m.NuHor(); ++r)
        for (int c = 0; c < m.NuVer(); ++c) cell(c, r);
    painter.setBrush(CanvasQColor(kFirstCellColor));
    // Drawn after the white cells to cover the one in its place. The print info counts from 1 and
    // the cells from 0.
    cell(p.FirstCol() - 1, p.FirstRow() - 1);
    // The printer's unprintable border; without a printer there is none to show.
    if (fZvLab->ShowMargins && fZvLab->Printer() && !fZvLab->Printer()->Printers().isEmpty()) {
        const auto units = [this](int32_t aHundredths) { return float(fZvLab->HundredthsToUnits(aHundredths)); };
        // A pen of width 0 is cosmetic: one pixel wide whatever the scale.
        painter.setPen(QPen(CanvasQColor(p.MarginColor()), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        PropCell(painter, MapW2Sx(units(p.MarginLeft())), MapW2Sy(units(p.MarginTop())),
                 MapW2Sx(m.PaperWidth() - units(p.MarginRight())), MapW2Sy(m.PaperHeight() - units(p.MarginBottom())),
                 false);
    }
    painter.end();
    PaintBoxPaper->update();
}

// Integer division toward zero, as the cell steps are whole pixels.
void TFPropLab::PickFirstLabel(QPoint aAt) {
    const TZVMeasure& m = fZvLab->Measure();
    const float cw = Landscape() ? m.Height() : m.Width();
    const float ch = Landscape() ? m.Width() : m.Height();
    if (cw == 0 || ch == 0) return;
    // A step is a label plus its gap, so a click in a gap counts for the label before it.
    const int stepX = MapW2Sx(cw + m.DiHor());
    const int stepY = MapW2Sy(ch + m.DiVer());
    // A sheet drawn smaller than a pixel a label has no cell to pick.
    if (stepX == 0 || stepY == 0) return;
    TZVPrintInfo& p = fZvLab->PrintInfo();
    // With a left margin of 5 pixels and steps of 48, a click at 110 gives 105 / 48 = 2, so column
    // 3; on a sheet of 2 columns the result is held to 2.
    p.SetFirstCol(std::min((aAt.x() - MapW2Sx(m.MarLeft())) / stepX + 1, m.NuVer()));
    p.SetFirstRow(std::min((aAt.y() - MapW2Sy(m.MarTop())) / stepY + 1, m.NuHor()));
    PaintPreview();
}
