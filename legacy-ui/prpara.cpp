/*
 * Edits the text of one element in place: Ini loads it into the memo, and from then on a change
 * goes through MemTextChange straight to the element. Kind chooses which of the four element
 * pointers is used, so the matching pointer has to be set before Ini. fIntro blocks the way back
 * while Ini fills the memo, and FAllowUndo with fTimerUndo divides typing into bursts.
 */
#include "legacy-ui/prpara.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zvtimers.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvqrcode.h"
#include "platform/codepage.h"
#include "platform/font_mapping.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions by kind, 1 to 4.
constexpr TZVDialogText kParaCaptions[] = {
    {"ZvParaPro", "Paragraph Properties", "Propiedades P\xC3\xA1rrafo"},
    {"ZvPdfPro", "PDF417 Properties", "Propiedades PDF417"},
    {"ZvDataMatrixPro", "DataMatrix Properties", "Propiedades DataMatrix"},
    {"ZvQRPro", "QR Properties", "Propiedades QR"},
};
constexpr TZVControlText kParaTexts[] = {
    {"ButOK", {"ZvOK", "OK", "&Aceptar"}},
    {"ButCancel", {"ZvCancel", "Cancel", "&Cancelar"}},
};
constexpr int kTimerUndo = 3000;

}  // namespace

// Without aTimers the timer comes from ZVQtTimers().
TPropPara::TPropPara(QWidget* aParent, TZVTimers* aTimers)
    : QDialog(aParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      MemText(KZVControl<QPlainTextEdit>(this, "MemText")),
      ButOK(KZVControl<QPushButton>(this, "ButOK")),
      ButCancel(KZVControl<QPushButton>(this, "ButCancel")),
      fTimerUndo((aTimers ? *aTimers : ZVQtTimers()).NewTimer()) {
    setFixedSize(414, 246);
    MemText->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemText->setTabChangesFocus(true);
    MemText->setFont(MappedFont(QStringLiteral("MS Sans Serif"), 13, 400, false, false));
    ButOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButOK);
    buttons->addWidget(ButCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(MemText, 1);
    layout->addLayout(buttons);
    connect(ButOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(MemText, &QPlainTextEdit::textChanged, this, [this] { KZVGuard([this] { MemTextChange(); }); });
    fTimerUndo->SetInterval(kTimerUndo);
    // The timer disables itself, so it fires once for each burst.
    fTimerUndo->SetOnTimer([this] {
        FAllowUndo = true;
        fTimerUndo->SetEnabled(false);
    });
}

// Defined here, where TZVTimer is a complete type, because the header only declares it and
// unique_ptr has to delete it.
TPropPara::~TPropPara() = default;

// A null element pointer or an unknown kind gives null, and FillLanguage then goes on without a
// label.
TZVCustomLab* TPropPara::Lab() const {
    switch (Kind) {
        case 1: return FPara ? &FPara->Owner() : nullptr;
        case 2: return FPdf ? &FPdf->Owner() : nullptr;
        case 3: return FDMa ? &FDMa->Owner() : nullptr;
        case 4: return FQRc ? &FQRc->Owner() : nullptr;
        default: return nullptr;
    }
}

void TPropPara::Ini(int16_t Tipo, bool) {
    // Kind is set first because FillLanguage picks both the label and the caption by it.
    Kind = Tipo;
    // setPlainText emits textChanged, and without the flag the text just read would be written
    // back to the element.
    fIntro = true;
    FillLanguage();
    QString text;
    if (Kind == 1 && FPara) text = FPara->Text();
    if (Kind == 2 && FPdf) text = AnsiToString(FPdf->Code());
    if (Kind == 3 && FDMa) text = AnsiToString(FDMa->Code());
    if (Kind == 4 && FQRc) text = FQRc->Code();
    MemText->setPlainText(text);
    FAllowUndo = true;
    fIntro = false;
}

void TPropPara::FillLanguage() {
    // The label's translation file, which works without an editor too.
    const TZVCustomLab* lab = Lab();
    const TZVTranslation translation(lab ? lab->IniTranslate : QString());
    KZVSetCaptions(*this, translation.Captions(Texts(Kind)));
}

std::vector<TZVControlText> TPropPara::Texts(int16_t aKind) {
    std::vector<TZVControlText> texts{std::begin(kParaTexts), std::end(kParaTexts)};
    // The table starts at kind 1, so kind 4 reads entry 3; other kinds get the button texts alone.
    if (aKind >= 1 && aKind <= 4) texts.push_back({"", kParaCaptions[aKind - 1]});
    return texts;
}

QString TPropPara::WText() const { return MemText->toPlainText(); }

QByteArray TPropPara::AText() const { return StringToAnsi(WText()); }

void TPropPara::MemTextChange() {
    if (fIntro) return;
    // Paragraph and QR text is passed on as Unicode, while PDF417 and Data Matrix data goes
    // through the 8-bit code page.
    if (Kind == 1 && FPara) FPara->SetText(WText());
    if (Kind == 2 && FPdf) FPdf->SetCode(AText());
    if (Kind == 3 && FDMa) FDMa->SetCode(AText());
    if (Kind == 4 && FQRc) FQRc->SetCode(WText());
    if (!FAllowUndo) return;
    // The first change starts the 3 seconds and later ones do not restart them: after a change at
    // 0 s, one at 2 s stops above and one at 4 s opens a new burst.
    FAllowUndo = false;
    fTimerUndo->SetEnabled(true);
}
