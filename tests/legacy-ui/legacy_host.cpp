#include "tests/legacy-ui/legacy_host.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvinspector_painted.h"
#include "platform/ui_services.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TTool {
    const char* Name;
    const char* Text;
    TZVDrawTool Tool;
};
constexpr TTool kTools[] = {
    {"ToolSelection", "Select", TZVDrawTool::dwSelection},
    {"ToolRect", "Rectangle", TZVDrawTool::dwRect},
    {"ToolLine", "Line", TZVDrawTool::dwLine},
    {"ToolText", "Text", TZVDrawTool::dwText},
    {"ToolSymbol", "Symbol", TZVDrawTool::dwSymbol},
    {"ToolParagraph", "Paragraph", TZVDrawTool::dwParagraph},
    {"ToolTable", "Table", TZVDrawTool::dwTable},
    {"ToolPolyText", "Poly text", TZVDrawTool::dwPolyText},
    {"ToolImage", "Image", TZVDrawTool::dwImage},
    {"ToolPdf417", "PDF417", TZVDrawTool::dwPdf417},
    {"ToolDataMatrix", "Data Matrix", TZVDrawTool::dwDataMatrix},
    {"ToolQRCode", "QR code", TZVDrawTool::dwQRCode},
    {"ToolQRCodePoly", "QR from parts", TZVDrawTool::dwQRCodePoly},
};

// The size of a new label.
constexpr double kWidthMM = 100;
constexpr double kHeightMM = 50;

}  // namespace

TLegacyHost::TLegacyHost(const QString& aPdfFile, const QString& aTranslation) : fPrinter(fMeasurer, aPdfFile) {
    // A printer, with a text measurer that outlives it; the dialogs' texts and
    // the inspector's captions come from IniTranslate, the label definitions
    // from LabelDefs (else "labels.dls" beside the program).
    fLab.SetPrinter(&fPrinter);
    fLab.IniTranslate = aTranslation;
    fLab.Measure().SetLabelSizeMM(kWidthMM, kHeightMM);
    // The label's only change event: an undo step recorded, undone or redone.
    fLab.OnUndoRedoEvent = [this](TZVCustomLab&, bool, bool) { ShowModified(); };

    fTools = new QWidget(this);
    auto* tools = new QVBoxLayout(fTools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    AddButton("FileNew", QStringLiteral("New"), [this] { New(); });
    AddButton("FileOpen", QStringLiteral("Open"), [this] { OpenAsked(); });
    AddButton("FileSave", QStringLiteral("Save"), [this] { SaveAsked(); });
    // The page set-up dialogs resize the editor themselves; they set Modified
    // without an undo event.
    AddButton("LabelProps", QStringLiteral("Label"), [this] {
        fLab.ShowProp(0);
        ShowModified();
    });
    AddButton("LabelDefs", QStringLiteral("Labels"), [this] {
        fLab.ShowLabelsList();
        ShowModified();
    });
    for (const TTool& tool : kTools) AddTool(tool.Name, QString::fromUtf8(tool.Text), tool.Tool);
    AddButton("TurnLeft", QStringLiteral("Turn left"), [this] { fLab.RotateLeft(); });
    AddButton("TurnRight", QStringLiteral("Turn right"), [this] { fLab.RotateRight(); });
    tools->addStretch();

    fEditor = new TZVEditor(this);
    fEditor->setObjectName("Editor");
    fInspector = new TZVInspector(this);
    fEditor->SetZorvek(&fLab);
    fEditor->SetInspector(fInspector);
    fEditor->SetZoom(TZVZoom::zm100);
    // One click on a value toggles a check box or opens its colour, picker or dialog.
    fInspector->InspectMode = TZVInspectMode::imClick;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fTools);
    layout->addWidget(fEditor, 1);
    layout->addWidget(fInspector);
    fInspector->setMinimumWidth(240);
    fEditor->setFocus();
    ShowModified();
}

// The views go before the label they show.
TLegacyHost::~TLegacyHost() {
    delete fInspector;
    delete fEditor;
}

void TLegacyHost::AddButton(const char* aName, const QString& aText, std::function<void()> aClicked) {
    auto* button = new QToolButton(fTools);
    button->setObjectName(aName);
    button->setText(aText);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the editor
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QToolButton::clicked, this, [aClicked] { KZVGuard(aClicked); });
    fTools->layout()->addWidget(button);
}

void TLegacyHost::AddTool(const char* aName, const QString& aText, TZVDrawTool aTool) {
    AddButton(aName, aText, [this, aTool] { fEditor->SetDrawTool(aTool); });
}

void TLegacyHost::ShowModified() {
    setWindowTitle(QStringLiteral("%1%2").arg(fFileName.isEmpty() ? QStringLiteral("Label") : fFileName,
                                              fLab.Modified() ? QStringLiteral(" *") : QString()));
}

// NewLabel keeps the page set-up: the host's size goes first, and the editor
// takes it with AdjustLabel. The undo event of the cleared history comes
// before Modified is cleared.
void TLegacyHost::New() {
    fLab.Measure().SetLabelSizeMM(kWidthMM, kHeightMM);
    fLab.NewLabel();
    fEditor->AdjustLabel();
    fFileName.clear();
    ShowModified();
}

void TLegacyHost::OpenAsked() {
    const QString name = UIServices().OpenFile(QStringLiteral("eti"), QStringLiteral("Labels (*.eti)|*.eti"));
    if (!name.isEmpty()) Open(name);
}

void TLegacyHost::SaveAsked() {
    int32_t type = 1;
    const QString name = UIServices().SaveFile(QStringLiteral("eti"), QStringLiteral("Labels (*.eti)|*.eti"), type);
    if (!name.isEmpty()) Save(name);
}

void TLegacyHost::Open(const QString& aFileName) {
    KZVGuard([&] {
        try {
            fLab.LoadLabel(aFileName, false, false);
            fFileName = aFileName;
        } catch (const EZvError& e) {
            UIServices().ShowMessage(e.Message() + u'\n' + fLab.LoadFailureReason());
        }
    });
    ShowModified();
}

void TLegacyHost::Save(const QString& aFileName) {
    KZVGuard([&] {
        fLab.SaveToFile(aFileName);  // clears Modified
        fFileName = aFileName;
    });
    ShowModified();
}

// Undo and redo live on the document and are reachable from the whole
// window; the other keys act on the selection and come from the editor frame.
void TLegacyHost::keyPressEvent(QKeyEvent* aEvent) {
    const Qt::KeyboardModifiers shift = aEvent->modifiers() & ~Qt::KeypadModifier;
    const int key = aEvent->key();
    const bool ctrl = shift == Qt::ControlModifier;
    const bool undo = ctrl && key == Qt::Key_Z;
    const bool redo =
        (ctrl && key == Qt::Key_Y) || (shift == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z);
    bool handled = true;
    KZVGuard([&] {
        if (undo || redo)
            fLab.UndoRedo(undo ? TZVURAction::urUndo : TZVURAction::urRedo);
        else
            handled = (fEditor->hasFocus() || fEditor->isAncestorOf(focusWidget())) && SelectionKey(key, shift);
    });
    if (!handled) QWidget::keyPressEvent(aEvent);
}

// Ctrl+V is the editor's (the clipboard's text into the one selected
// element): the copied elements are pasted with Ctrl+Shift+V.
bool TLegacyHost::SelectionKey(int aKey, Qt::KeyboardModifiers aShift) {
    const bool ctrl = aShift == Qt::ControlModifier;
    if (aKey == Qt::Key_Delete && aShift == Qt::NoModifier)
        fEditor->DeleteSelection();
    else if (ctrl && aKey == Qt::Key_C)
        fEditor->CopySelection();
    else if (ctrl && aKey == Qt::Key_X)
        fEditor->CutSelection();
    else if (aShift == (Qt::ControlModifier | Qt::ShiftModifier) && aKey == Qt::Key_V)
        fEditor->PasteSelection(0, 0);
    else if ((aKey == Qt::Key_Return || aKey == Qt::Key_Enter) && aShift == Qt::NoModifier)
        fEditor->ShowElementProp();
    else
        return false;
    return true;
}
