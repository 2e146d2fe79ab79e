#include "component/fpreview.h"

#include "component/kzv_preview.h"
#include "component/kzv_save_name.h"
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_msg.h"
#include "platform/ui_services.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The save dialog's settings of each export kind.
struct TPreviewExport {
    TKZVExport Kind;
    const char* Name;
    const char* Extensions;  // the first is the dialog's and the one a name gets
    const char* Filter;
};

// clang-format off
constexpr TPreviewExport kPreviewExports[] = {
    {TKZVExport::exPDF,  "PDF",  "pdf",      "PDF Files (*.pdf)|*.pdf"},
    {TKZVExport::exXPS,  "XPS",  "xps",      "XPS Documents (*.xps)|*.xps"},
    {TKZVExport::exPNG,  "PNG",  "png",      "PNG images (*.png)|*.png"},
    {TKZVExport::exJPEG, "JPEG", "jpeg jpg", "JPEG images (*.jpeg)|*.jpeg"},
    {TKZVExport::exGIF,  "GIF",  "gif",      "GIF images (*.gif)|*.gif"},
};
// clang-format on

QStringList ExportExtensions(const TPreviewExport& aExport) {
    return QString::fromLatin1(aExport.Extensions).split(u' ');
}

// The settings of aKind; null for a kind the window does not offer.
const TPreviewExport* PreviewExport(TKZVExport aKind) {
    for (const TPreviewExport& e : kPreviewExports)
        if (e.Kind == aKind) return &e;
    return nullptr;
}

QToolButton* PreviewButton(QWidget* aParent, QLayout* aLayout, const char* aName, QStyle::StandardPixmap aIcon) {
    auto* button = new QToolButton(aParent);
    button->setObjectName(aName);
    button->setIcon(aParent->style()->standardIcon(aIcon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    aLayout->addWidget(button);
    return button;
}

}  // namespace

TfPreview::TfPreview(QWidget* aParent) : QDialog(aParent) {
    resize(780, 560);
    setFont(QFont("Tahoma", 8));
    auto* panel = new QWidget(this);
    panel->setFixedHeight(32);
    auto* bar = new QHBoxLayout(panel);
    bar->setContentsMargins(2, 2, 2, 2);
    butFirst = PreviewButton(panel, bar, "butFirst", QStyle::SP_MediaSkipBackward);
    butPrior = PreviewButton(panel, bar, "butPrior", QStyle::SP_MediaSeekBackward);
    edNumPage = new QLineEdit("1/1", panel);
    edNumPage->setObjectName("edNumPage");
    edNumPage->setAlignment(Qt::AlignCenter);
    edNumPage->setFixedWidth(80);
    QFont pageFont = edNumPage->font();
    pageFont.setBold(true);
    pageFont.setPointSize(12);
    edNumPage->setFont(pageFont);
    edNumPage->setStyleSheet("color: #0080C0");
    bar->addWidget(edNumPage);
    butNext = PreviewButton(panel, bar, "butNext", QStyle::SP_MediaSeekForward);
    butLast = PreviewButton(panel, bar, "butLast", QStyle::SP_MediaSkipForward);
    pageFull = PreviewButton(panel, bar, "pageFull", QStyle::SP_TitleBarNormalButton);
    pageWidth = PreviewButton(panel, bar, "pageWidth", QStyle::SP_ToolBarHorizontalExtensionButton);
    butPrint = PreviewButton(panel, bar, "butPrint", QStyle::SP_DialogApplyButton);
    butSave = PreviewButton(panel, bar, "butSave", QStyle::SP_DialogSaveButton);
    popSave = new QMenu(this);
    popSave->setObjectName("popSave");
    QAction** actions[] = {&savePDF, &saveXPS, &savePNG, &saveJPEG, &saveGIF};
    for (size_t i = 0; i < std::size(kPreviewExports); ++i) {
        const TPreviewExport& e = kPreviewExports[i];
        QAction* action = popSave->addAction(e.Name);
        action->setObjectName(QStringLiteral("save") + e.Name);
        connect(action, &QAction::triggered, this, [this, kind = e.Kind] { Export(kind); });
        *actions[i] = action;
    }
    butSave->setMenu(popSave);
    butSave->setPopupMode(QToolButton::MenuButtonPopup);
    seQuality = new TKZVSpinEditFloat(panel);
    seQuality->setObjectName("seQuality");
    seQuality->SetDigits(0);
    seQuality->SetIncrement(5);
    seQuality->SetMinValue(10);
    seQuality->SetMaxValue(100);
    seQuality->setFixedWidth(60);
    bar->addWidget(seQuality);
    sfScale = new TKZVSpinEditFloat(panel);
    sfScale->setObjectName("sfScale");
    sfScale->SetIncrement(0.05);
    sfScale->SetMinValue(0.2);
    sfScale->SetMaxValue(5);
    sfScale->setFixedWidth(60);
    bar->addWidget(sfScale);
    ckFit = new QCheckBox("Fit", panel);
    ckFit->setObjectName("ckFit");
    bar->addWidget(ckFit);
    ckTransparent = new QCheckBox("Transparent", panel);
    ckTransparent->setObjectName("ckTransparent");
    bar->addWidget(ckTransparent);
    butClose = PreviewButton(panel, bar, "butClose", QStyle::SP_DialogCloseButton);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);

    connect(butFirst, &QToolButton::clicked, this, [this] { GoToPage(1); });
    connect(butPrior, &QToolButton::clicked, this,
            [this] { GoToPage(fLabel ? fLabel->PrintInfo().CurrentPage - 1 : 1); });
    connect(butNext, &QToolButton::clicked, this,
            [this] { GoToPage(fLabel ? fLabel->PrintInfo().CurrentPage + 1 : 1); });
    connect(butLast, &QToolButton::clicked, this, [this] { GoToPage(fLabel ? fLabel->PrintInfo().PagesToPrint : 1); });
    connect(pageFull, &QToolButton::clicked, this, [this] {
        if (fPrev) fPrev->SetViewType(TKZVViewType::vtFitPage);
    });
    connect(pageWidth, &QToolButton::clicked, this, [this] {
        if (fPrev) fPrev->SetViewType(TKZVViewType::vtFitWidth);
    });
    connect(butPrint, &QToolButton::clicked, this, [this] { PrintLabel(); });
    connect(butSave, &QToolButton::clicked, this, [this] { ExportAs(); });
    connect(butClose, &QToolButton::clicked, this, &QDialog::close);
}

void TfPreview::Ini(TKZorvek& aLabel) {
    fLabel = &aLabel;
    setWindowTitle(QStringLiteral("    ") + aLabel.Measure().LabelName());
    aLabel.CheckPrintData();
    const TKZVData* data = aLabel.Data();
    ckFit->setVisible(aLabel.PrintInfo().FillType == TKZVFillType::ftNone && !data->HasList() && !data->HasQuest());
    sfScale->setToolTip(TKZVMsg::GetDialogsValue("ScaleExp"));
    ckFit->setToolTip(TKZVMsg::GetDialogsValue("FitExp"));
    ckFit->setText(TKZVMsg::GetDialogsValue("Fit"));
    seQuality->setToolTip(TKZVMsg::GetDialogsValue("Quality"));
    ckTransparent->setToolTip(TKZVMsg::GetDialogsValue("Transparent"));
    delete fPrev;
    fPrev = new TKZVPreview(this);
    fPrev->setObjectName("fPrev");
    layout()->addWidget(fPrev);
    fPrev->SetZorvek(&aLabel);
    sfScale->SetValue(1.0);
    seQuality->SetValue(100);
    GoToPage(1);
}

void TfPreview::GoToPage(int32_t aPage) {
    if (!fLabel) return;
    fLabel->GoToPage(aPage, true, true);
    if (fPrev) fPrev->Draw();
    UpdateNavigation();
}

void TfPreview::UpdateNavigation() {
    const TKZVBasePrintInfo& print = fLabel->PrintInfo();
    const int32_t pages = print.PagesToPrint, page = print.CurrentPage;
    if (pages <= 1) {
        for (QToolButton* button : {butFirst, butPrior, butNext, butLast}) button->setEnabled(false);
        edNumPage->setText("1 / 1");
        edNumPage->setReadOnly(true);
        return;
    }
    butFirst->setEnabled(page > 1);
    butPrior->setEnabled(page > 1);
    butNext->setEnabled(page < pages);
    butLast->setEnabled(page < pages);
    edNumPage->setText(QString::number(page) + " / " + QString::number(pages));
    edNumPage->setReadOnly(false);
}

void TfPreview::PrintLabel() {
    if (!fLabel) return;
    int32_t printer = fLabel->PrintInfo().PrinterIndex;
    if (!UIServices().SelectPrinter(printer)) return;
    fLabel->PrintInfo().PrinterIndex = printer;
    fLabel->Print();
}

void TfPreview::Export(TKZVExport aKind) {
    const TPreviewExport* e = PreviewExport(aKind);
    if (!fLabel || !e) return;
    int32_t filter = 1;
    const QString fileName = UIServices().SaveFile(ExportExtensions(*e).constFirst(), e->Filter, filter);
    if (!fileName.isEmpty()) ExportTo(aKind, fileName);
}

void TfPreview::ExportAs() {
    if (!fLabel) return;
    QStringList filters;
    for (const TPreviewExport& e : kPreviewExports) filters.append(e.Filter);
    int32_t filter = 1;
    const QString fileName =
        UIServices().SaveFile(ExportExtensions(kPreviewExports[0]).constFirst(), filters.join(u'|'), filter);
    if (fileName.isEmpty() || filter < 1 || filter > int32_t(std::size(kPreviewExports))) return;
    ExportTo(kPreviewExports[filter - 1].Kind, fileName);
}

// The file's name ends in the kind's extension, as the dialog's type says.
void TfPreview::ExportTo(TKZVExport aKind, const QString& aFileName) {
    const QString fileName = KZVSaveFileName(aFileName, ExportExtensions(*PreviewExport(aKind)));
    if (fileName.isEmpty()) return;
    const TKZVBasePrintInfo& print = fLabel->PrintInfo();
    const TKZVData* data = fLabel->Data();
    const bool fixed = print.FillType == TKZVFillType::ftNone && !data->HasList() && !data->HasQuest();
    fLabel->ExportDoc(aKind, fileName, fixed ? 0 : print.CurrentPage, float(sfScale->Value()),
                      int32_t(seQuality->AsInteger()), false, ckTransparent->isChecked(), ckFit->isChecked());
}
