#include "component/kzv_control.h"
#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvpage_dialogs.h"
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
constexpr int kPreviewWidth = 192;
constexpr int kPreviewHeight = 276;

// A caption over a number edit in column aColumn (0 or 1) of a group, from aTop.
TZvSpinEditFloat* PropEditCell(QGroupBox* aBox, QLabel*& aLabel, const char* aLabelName, const char* aEditName,
                               int aColumn, double aMax = 0, int aTop = 14) {
    const int x = 8 + aColumn * 98;
    aLabel = KZVControl<QLabel>(aBox, aLabelName, x, aTop, 90, 15);
    auto* edit = KZVControl<TZvSpinEditFloat>(aBox, aEditName, x, aTop + 16, 90, 22);
    edit->SetMaxValue(aMax);
    return edit;
}

// A rectangle or ellipse from (x1, y1) to (x2, y2), the right and bottom edges outside, as GDI draws it.
void PropCell(QPainter& aPainter, int x1, int y1, int x2, int y2, bool aEllipse) {
    const QRect r(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    if (aEllipse)
        aPainter.drawEllipse(r);
    else
        aPainter.drawRect(r);
}

}  // namespace

void TFPropLab::BuildSizes() {
    QWidget* page = TabSize;
    GpBoxLabName = KZVControl<QGroupBox>(page, "GpBoxLabName", 4, 2, 204, 42);
    EdLabName = KZVControl<QLineEdit>(GpBoxLabName, "EdLabName", 8, 16, 188, 22);
    GpBoxSizes = KZVControl<QGroupBox>(page, "GpBoxSizes", 4, 46, 204, 58);
    SpEdFloatWidth = PropEditCell(GpBoxSizes, LabWidth, "LabWidth", "SpEdFloatWidth", 0);
    SpEdFloatHeight = PropEditCell(GpBoxSizes, LabHeight, "LabHeight", "SpEdFloatHeight", 1);
    GpBoxDist = KZVControl<QGroupBox>(page, "GpBoxDist", 4, 106, 204, 58);
    SpEdFloatDiHor = PropEditCell(GpBoxDist, LabHorDis, "LabHorDis", "SpEdFloatDiHor", 0, 50);
    SpEdFloatDiVer = PropEditCell(GpBoxDist, LabVerDis, "LabVerDis", "SpEdFloatDiVer", 1, 50);
    GpBoxMargins = KZVControl<QGroupBox>(page, "GpBoxMargins", 4, 166, 204, 58);
    SpEdFloatLeftMar = PropEditCell(GpBoxMargins, LabLeftMar, "LabLeftMar", "SpEdFloatLeftMar", 0, 100);
    SpEdFloatTopMar = PropEditCell(GpBoxMargins, LabTopMar, "LabTopMar", "SpEdFloatTopMar", 1, 100);
    GpBoxNumber = KZVControl<QGroupBox>(page, "GpBoxNumber", 4, 226, 204, 58);
    SpinEdNuHor = PropEditCell(GpBoxNumber, LabNuHor, "LabNuHor", "SpinEdNuHor", 0, 50);
    SpinEdNuVer = PropEditCell(GpBoxNumber, LabNuVer, "LabNuVer", "SpinEdNuVer", 1, 50);
    for (TZvSpinEditFloat* count : {SpinEdNuHor, SpinEdNuVer}) {
        ZVSetWholeEdit(*count);
        count->SetMinValue(1);
    }
    GpBoxPaper = KZVControl<QGroupBox>(page, "GpBoxPaper", 4, 286, 204, 86);
    LabPaperName = KZVControl<QLabel>(GpBoxPaper, "LabPaperName", 8, 16, 50, 22);
    CBoxPaperName = KZVControl<QComboBox>(GpBoxPaper, "CBoxPaperName", 58, 16, 138, 22);
    SpEdFloatPaWidth = PropEditCell(GpBoxPaper, LabPaperWidth, "LabPaperWidth", "SpEdFloatPaWidth", 0, 0, 42);
    SpEdFloatPaHeight = PropEditCell(GpBoxPaper, LabPaperHeight, "LabPaperHeight", "SpEdFloatPaHeight", 1, 0, 42);

    PaintBoxPaper = KZVControl<QWidget>(page, "PaintBoxPaper", 210, 4, kPreviewWidth, kPreviewHeight);
    PaintBoxPaper->setCursor(Qt::PointingHandCursor);
    PaintBoxPaper->installEventFilter(this);
    GpBoxType = KZVControl<QGroupBox>(page, "GpBoxType", 208, 282, 196, 82);
    RaBuVer = KZVControl<QRadioButton>(GpBoxType, "RaBuVer", 8, 16, 94, 20);
    RaBuHor = KZVControl<QRadioButton>(GpBoxType, "RaBuHor", 104, 16, 88, 20);
    RaBuRect = KZVControl<QRadioButton>(GpBoxType, "RaBuRect", 8, 36, 94, 20);
    RaBuCircle = KZVControl<QRadioButton>(GpBoxType, "RaBuCircle", 104, 36, 88, 20);
    for (auto [first, second] : {std::pair{RaBuVer, RaBuHor}, std::pair{RaBuRect, RaBuCircle}}) {
        auto* group = new QButtonGroup(GpBoxType);
        group->addButton(first);
        group->addButton(second);
    }
    LabInnerRadio = KZVControl<QLabel>(GpBoxType, "LabInnerRadio", 8, 56, 94, 22);
    SpEdFloatInnerRadio = KZVControl<TZvSpinEditFloat>(GpBoxType, "SpEdFloatInnerRadio", 104, 56, 84, 22);
    SpEdFloatInnerRadio->SetMaxValue(100);
    CbPaperContinous = KZVControl<QCheckBox>(page, "CbPaperContinous", 210, 366, 194, 20);
}

void TFPropLab::ConnectSizes() {
    const auto handle = [this](QLineEdit* aEdit, std::function<void()> aWork) {
        connect(aEdit, &QLineEdit::textChanged, this, [aWork] { ZVHandle(aWork); });
    };
    handle(SpEdFloatWidth, [this] { LabelSizeChange(true); });
    handle(SpEdFloatHeight, [this] { LabelSizeChange(false); });
    handle(SpEdFloatPaWidth, [this] { PaperSizeChange(true); });
    handle(SpEdFloatPaHeight, [this] { PaperSizeChange(false); });
    const std::pair<TZvSpinEditFloat*, void (TZVMeasure::*)(float)> spacings[] = {
        {SpEdFloatDiHor, &TZVMeasure::SetDiHor},
        {SpEdFloatDiVer, &TZVMeasure::SetDiVer},
        {SpEdFloatLeftMar, &TZVMeasure::SetMarLeft},
        {SpEdFloatTopMar, &TZVMeasure::SetMarTop},
        {SpEdFloatInnerRadio, &TZVMeasure::SetInnerCircle},
    };
    for (const auto& [edit, setter] : spacings)
        handle(edit, [this, edit, setter] {
            if (fIntro) return;
            (fZvLab->Measure().*setter)(float(edit->Value()));
            PaintPreview();
        });
    const std::pair<TZvSpinEditFloat*, void (TZVMeasure::*)(int32_t)> counts[] = {{SpinEdNuHor, &TZVMeasure::SetNuHor},
                                                                                  {SpinEdNuVer, &TZVMeasure::SetNuVer}};
    for (const auto& [edit, setter] : counts)
        handle(edit, [this, edit, setter] {
            if (fIntro || edit->text().isEmpty()) return;
            (fZvLab->Measure().*setter)(edit->AsInteger());
            PaintPreview();
        });
    connect(CBoxPaperName, &QComboBox::currentIndexChanged, this,
            [this] { ZVHandle([this] { CBoxPaperNameChange(); }); });
    connect(RaBuVer, &QRadioButton::clicked, this, [this] { ZVHandle([this] { OrientationClick(false); }); });
    connect(RaBuHor, &QRadioButton::clicked, this, [this] { ZVHandle([this] { OrientationClick(true); }); });
    connect(RaBuRect, &QRadioButton::clicked, this, [this] { ZVHandle([this] { ShapeClick(false); }); });
    connect(RaBuCircle, &QRadioButton::clicked, this, [this] { ZVHandle([this] { ShapeClick(true); }); });
    connect(CbPaperContinous, &QCheckBox::clicked, this, [this](bool aChecked) {
        ZVHandle([&] {
            fZvLab->PrintInfo().SetContinousPaper(aChecked);
            ApplyContinuousPaper();
        });
    });
}

bool TFPropLab::Landscape() const {
    return fZvLab && fZvLab->PrintInfo().Orientation == TPrinterOrientation::poLandscape;
}

// The width edit holds the label's width in portrait and its height in
// landscape; on continuous paper the paper follows across.
void TFPropLab::LabelSizeChange(bool aWidthEdit) {
    if (fIntro) return;
    {
        const QScopedValueRollback intro(fIntro, true);
        TZVMeasure& m = fZvLab->Measure();
        const bool width = aWidthEdit != Landscape();
        const float value = float((aWidthEdit ? SpEdFloatWidth : SpEdFloatHeight)->Value());
        if (width)
            m.SetWidth(value);
        else
            m.SetHeight(value);
        const float size = width ? m.Width() : m.Height();
        if (fZvLab->PrintInfo().ContinousPaper()) {
            if (aWidthEdit && size != m.PaperWidth()) {
                m.SetPaperWidth(size);
                SpEdFloatPaWidth->SetValue(m.PaperWidth());
            } else if (!aWidthEdit && size != m.PaperHeight()) {
                m.SetPaperHeight(size);
                SpEdFloatPaHeight->SetValue(m.PaperHeight());
            }
        }
    }
    FitPreview();
    PaintPreview();
}

void TFPropLab::PaperSizeChange(bool aWidthEdit) {
    if (fIntro) return;
    TZVMeasure& m = fZvLab->Measure();
    if (aWidthEdit)
        m.SetPaperWidth(float(SpEdFloatPaWidth->Value()));
    else
        m.SetPaperHeight(float(SpEdFloatPaHeight->Value()));
    FitPreview();
    PaintPreview();
}

// The user size keeps the paper's size for the edits to change.
void TFPropLab::CBoxPaperNameChange() {
    UpdatePaperSizeEdits();
    const std::optional<TZVPaperRow> row = ZVPaperTableRow(CBoxPaperName->currentIndex());
    if (!row) return;
    {
        const QScopedValueRollback intro(fIntro, true);
        TZVMeasure& m = fZvLab->Measure();
        if (row->Code != ZVUserPaperCode) m.SetPaperSizeMM(row->Width, row->Height);
        m.SetPaperName(row->Name);
        SpEdFloatPaWidth->SetValue(m.PaperWidth());
        SpEdFloatPaHeight->SetValue(m.PaperHeight());
        fZvLab->PrintInfo().PaperSize = row->Code;
    }
    FitPreview();
    PaintPreview();
}

void TFPropLab::OrientationClick(bool aLandscape) {
    fZvLab->PrintInfo().Orientation = aLandscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    FitPreview();
    PaintPreview();
}

void TFPropLab::ShapeClick(bool aCircle) {
    TZVMeasure& m = fZvLab->Measure();
    if (aCircle) {
        const QScopedValueRollback intro(fIntro, true);
        m.SetLabelType(TZorvekType::ltCircle);
        SpEdFloatHeight->SetValue(m.Height());
        UpdateInnerRadius();
        FitPreview();
    } else {
        m.SetLabelType(TZorvekType::ltRect);
        UpdateInnerRadius();
        FitPreview();
    }
    PaintPreview();
}

// Selecting a paper here only shows the label's; the list's handler is for the user's choice.
void TFPropLab::FillPaperList() {
    const QSignalBlocker quiet(CBoxPaperName);
    ZVFillPaperList(*CBoxPaperName);
    CBoxPaperName->setCurrentIndex(CBoxPaperName->findText(fZvLab->Measure().PaperName(), Qt::MatchFixedString));
    UpdatePaperSizeEdits();
}

void TFPropLab::UpdatePaperSizeEdits() {
    const bool user = ZVUserPaperShown(*CBoxPaperName);
    SpEdFloatPaWidth->setEnabled(user);
    SpEdFloatPaHeight->setEnabled(user);
}

void TFPropLab::UpdateInnerRadius() { SpEdFloatInnerRadio->setEnabled(RaBuCircle->isChecked()); }

void TFPropLab::ApplyContinuousPaper() {
    const bool continuous = fZvLab->PrintInfo().ContinousPaper();
    if (continuous) {
        const QSignalBlocker quiet(CBoxPaperName);
        CBoxPaperName->setCurrentIndex(ZVUserPaperIndex());
        UpdatePaperSizeEdits();
    }
    for (QWidget* control : {static_cast<QWidget*>(CBoxPaperName), static_cast<QWidget*>(GpBoxDist),
                             static_cast<QWidget*>(GpBoxMargins), static_cast<QWidget*>(GpBoxNumber)})
        control->setEnabled(!continuous);
    if (!continuous || fIntro) return;
    {
        const QScopedValueRollback intro(fIntro, true);
        TZVMeasure& m = fZvLab->Measure();
        for (TZvSpinEditFloat* edit : {SpEdFloatDiHor, SpEdFloatDiVer, SpEdFloatLeftMar, SpEdFloatTopMar})
            edit->SetValue(0);
        SpinEdNuHor->SetAsInteger(1);
        SpinEdNuVer->SetAsInteger(1);
        m.SetDiHor(0);
        m.SetDiVer(0);
        m.SetMarLeft(0);
        m.SetMarTop(0);
        m.SetNuHor(1);
        m.SetNuVer(1);
        const float width = Landscape() ? m.Height() : m.Width();
        const float height = Landscape() ? m.Width() : m.Height();
        if (m.PaperWidth() != width) {
            m.SetPaperWidth(width);
            SpEdFloatPaWidth->SetValue(m.PaperWidth());
        }
        if (m.PaperHeight() != height) {
            m.SetPaperHeight(height);
            SpEdFloatPaHeight->SetValue(m.PaperHeight());
        }
    }
    PaintPreview();
}

void TFPropLab::FitPreview() {
    const TZVMeasure& m = fZvLab->Measure();
    const double r = Landscape() ? double(m.PaperHeight()) / m.PaperWidth() : double(m.PaperWidth()) / m.PaperHeight();
    if (r >= 0.7)
        PaintBoxPaper->resize(kPreviewWidth, int(std::nearbyint(kPreviewWidth / r)));
    else
        PaintBoxPaper->resize(int(std::nearbyint(kPreviewHeight * r)), kPreviewHeight);
    fBit = QImage(PaintBoxPaper->size(), QImage::Format_RGB32);
}

int TFPropLab::MapW2Sx(float aXf) const {
    const TZVMeasure& m = fZvLab->Measure();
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
    QPainter painter(&fBit);
    painter.setBrush(CanvasQColor(kSheetColor));
    painter.setPen(CanvasQColor(kSheetPen));
    painter.drawRect(fBit.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    const auto cell = [&](int c, int r) {
        PropCell(painter, MapW2Sx(c * cw + ml + c * gh), MapW2Sy(r * ch + mt + r * gv),
                 MapW2Sx(ml + (c + 1) * cw + c * gh), MapW2Sy(mt + (r + 1) * ch + r * gv), circle);
    };
    painter.setBrush(CanvasQColor(kCellColor));
    for (int r = 0; r < m.NuHor(); ++r)
        for (int c = 0; c < m.NuVer(); ++c) cell(c, r);
    painter.setBrush(CanvasQColor(kFirstCellColor));
    cell(p.FirstCol() - 1, p.FirstRow() - 1);
    // The printer's unprintable border; without a printer there is none to show.
    if (fZvLab->ShowMargins && fZvLab->Printer() && !fZvLab->Printer()->Printers().isEmpty()) {
        const auto units = [this](int32_t aHundredths) { return float(fZvLab->HundredthsToUnits(aHundredths)); };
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
    const int stepX = MapW2Sx(cw + m.DiHor());
    const int stepY = MapW2Sy(ch + m.DiVer());
    // A sheet drawn smaller than a pixel a label has no cell to pick.
    if (stepX == 0 || stepY == 0) return;
    TZVPrintInfo& p = fZvLab->PrintInfo();
    p.SetFirstCol(std::min((aAt.x() - MapW2Sx(m.MarLeft())) / stepX + 1, m.NuVer()));
    p.SetFirstRow(std::min((aAt.y() - MapW2Sy(m.MarTop())) / stepY + 1, m.NuHor()));
    PaintPreview();
}
