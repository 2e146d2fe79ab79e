#include "tests/editing/host_window.h"

#include "component/kzv_dialog_kit.h"
#include "component/kzv_vcl_job_copy.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_edactions.h"
#include "editing/kzv_updateprop.h"
#include "platform/ui_services.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

THostProperties::THostProperties(TKZorvek& aLabel, QWidget* aParent) : QDialog(aParent), fLabel(aLabel) {
    setWindowTitle(QStringLiteral("Properties"));
    fPenWidth = new QDoubleSpinBox(this);
    fPenWidth->setObjectName("PenWidth");
    fPenWidth->setRange(0, 20);
    fPenWidth->setDecimals(2);
    fPenWidth->setSingleStep(0.1);
    if (aLabel.SelectionCount() > 0) fPenWidth->setValue(aLabel.GetSelection(1)->PenWidth());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("Buttons");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Pen width (mm)"), fPenWidth);
    form->addRow(buttons);
}

// The pen width cell of the border row: base row (kind 1) iyBorder, float editor, position 1.
void THostProperties::Apply() {
    TJson value = TJson::object();
    KZVJson::PutFloat(value, "ext", fPenWidth->value());
    UpdateProp(fLabel, TKZVInsProp::ipFloat, 1, static_cast<int32_t>(TKZVInsTypeBase::iyBorder), 1, value);
}

THostWindow::THostWindow(const QString& aPdfFile) : fPrinter(fMeasurer, aPdfFile) {
    setWindowTitle(QStringLiteral("Label"));
    fLabel.SetPrinter(&fPrinter);
    fLabel.Measure().SetLabelSizeMM(100, 60);
    // Item edits do not set Modified (only the page set-up does): every
    // command recorded or replayed says the label changed.
    fLabel.OnUndoRedoEvent = [this](void*, bool, bool) { SetChanged(true); };
    // Print and export jobs report on this thread once they end.
    fLabel.SetOnJobResult([](void*, const TKZVJobResult& aResult) {
        if (!aResult.Done) UIServices().ShowMessage(aResult.Error);
    });
    // The action is one per process and starts as eaNone, in which presses
    // do nothing: the selection, without points picked or a move.
    TEdActions::Reset(fLabel.EditInfo());
    fTools = new QWidget(this);
    auto* tools = new QHBoxLayout(fTools);
    tools->setContentsMargins(0, 0, 0, 0);
    AddTool("ToolSelect", QStringLiteral("Select"), TKZVEdAction::eaSelection);
    AddTool("ToolLine", QStringLiteral("Line"), TKZVEdAction::eaLine);
    AddTool("ToolRectangle", QStringLiteral("Rectangle"), TKZVEdAction::eaRectangle);
    AddTool("ToolEllipse", QStringLiteral("Ellipse"), TKZVEdAction::eaEllipse);
    AddTool("ToolText", QStringLiteral("Text"), TKZVEdAction::eaText);
    AddButton("ToolFlow", QStringLiteral("Process"),
              [this] { fSurface->Editor().FlowAction(TKZVFlowType::ftProcess); });
    AddButton("ToolLink", QStringLiteral("Link"), [this] { fSurface->Editor().LinkAction(TKZLinkType::ltDirLine); });
    tools->addStretch();
    AddButton("FileOpen", QStringLiteral("Open"), [this] { OpenAsked(); });
    AddButton("FileSave", QStringLiteral("Save"), [this] { SaveAsked(); });
    AddButton("FileExport", QStringLiteral("Export"), [this] { ExportAsked(); });
    fSurface = new THostSurface(fLabel, this);
    fSurface->setObjectName("Surface");
    const QPoint corner = fSurface->Pixels(100000, 60000);
    fSurface->setMinimumSize(corner.x() + THostSurface::kMargin, corner.y() + THostSurface::kMargin);
    fSurface->OnProperties = [this] { ShowProperties(); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fTools);
    layout->addWidget(fSurface, 1);
    fSurface->setFocus();
    SetChanged(false);
}

// The surface goes before the label it observes.
THostWindow::~THostWindow() { delete fSurface; }

void THostWindow::AddTool(const char* aName, const QString& aText, TKZVEdAction aAction) {
    AddButton(aName, aText, [this, aAction] { fLabel.SetAction(aAction); });
}

void THostWindow::AddButton(const char* aName, const QString& aText, std::function<void()> aClicked) {
    auto* button = new QToolButton(fTools);
    button->setObjectName(aName);
    button->setText(aText);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the surface
    connect(button, &QToolButton::clicked, this, [aClicked] { KZVGuard(aClicked); });
    fTools->layout()->addWidget(button);
}

void THostWindow::SetChanged(bool aValue) {
    fChanged = aValue;
    setWindowTitle(QStringLiteral("%1%2").arg(fFileName.isEmpty() ? QStringLiteral("Label") : fFileName,
                                              aValue ? QStringLiteral(" *") : QString()));
}

void THostWindow::OpenAsked() {
    const QString name =
        UIServices().OpenFile(QStringLiteral("eti"), QStringLiteral("Labels (*.eti;*.json)|*.eti;*.json"));
    if (!name.isEmpty()) Open(name);
}

void THostWindow::SaveAsked() {
    int32_t type = 1;
    const QString name = UIServices().SaveFile(QStringLiteral("eti"), QStringLiteral("Labels (*.eti)|*.eti"), type);
    if (!name.isEmpty()) Save(name);
}

// A load that fails raises and leaves the label, its undo history and the changed mark as they were.
void THostWindow::Open(const QString& aFileName) {
    KZVGuard([&] {
        fLabel.LoadFromFile(aFileName);
        fFileName = aFileName;
        SetChanged(false);
    });
}

void THostWindow::Save(const QString& aFileName) {
    KZVGuard([&] {
        fLabel.SaveToFile(aFileName, aFileName.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) ? TKZVExt::lfJSON
                                                                                                      : TKZVExt::lfBin);
        fFileName = aFileName;
        SetChanged(false);
    });
}

// Page 0 exports the sheet as it prints (a page from 1 on: that page of the
// preview, with its data); scale 1 gives 300 dpi in a PDF document and 96 in
// a picture; the quality is JPEG's. No questions asked, no transparency, not
// cropped to the items.
void THostWindow::ExportAsked() {
    int32_t type = 1;
    const QString name =
        UIServices().SaveFile(QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)|*.pdf|PNG (*.png)|*.png"), type);
    if (name.isEmpty()) return;
    const bool png = name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
    fLabel.ExportDoc(png ? TKZVExport::exPNG : TKZVExport::exPDF, name, 0, 1, 90, false, false, false);
}

void THostWindow::ShowProperties() {
    if (fLabel.SelectionCount() == 0) return;
    THostProperties dialog(fLabel, this);
    if (KZVShowModal(dialog) == QDialog::Accepted) dialog.Apply();
    fSurface->setFocus();
}
