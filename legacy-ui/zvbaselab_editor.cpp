/*
 * Builds the editor's rulers, scroll box and design surface, ties them to a document and an
 * inspector that it does not own, and keeps the tool, colour and snap state. fWatch is registered
 * with the document and with the inspector's notifier, so freeing either one leads to Forget,
 * which drops the pointers. Setters that change how elements look flag layers through PaintEle and
 * PaintSel and ask the surface to update. Draw holds recording back during set-up and between
 * BeginUpdate and EndUpdate.
 */
#include "legacy-ui/zvbaselab_editor.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_backlab.h"
#include "legacy-ui/zvbaselab_inspector.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zvbaselab_scroll.h"
#include "legacy-ui/zvrulers_ruler.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvline.h"
#include "legacy/zvrect.h"
#include "platform/canvas_colors.h"

#include <QResizeEvent>

namespace {

// Marks a tool that leaves the surface's cursor as it is; ToolCursor also returns it for a tool
// without a row in the table.
constexpr int32_t kUnchangedCursor = INT32_MIN;

// clang-format off
struct TToolCursor {
    TZVDrawTool Tool;
    int32_t Cursor;
};

constexpr TToolCursor kToolCursors[] = {
    {TZVDrawTool::dwSelection,  ZVCursors::crDefault},
    {TZVDrawTool::dwLine,       ZVCursors::Line},
    {TZVDrawTool::dwRect,       ZVCursors::Rect},
    {TZVDrawTool::dwText,       ZVCursors::Text},
    {TZVDrawTool::dwBarCode,    ZVCursors::BarCode},
    {TZVDrawTool::dwSymbol,     ZVCursors::Symbol},
    {TZVDrawTool::dwAddText,    ZVCursors::AddText},
    {TZVDrawTool::dwImage,      ZVCursors::Image},
    {TZVDrawTool::dwParagraph,  ZVCursors::Paragraph},
    {TZVDrawTool::dwTable,      ZVCursors::Table},
    {TZVDrawTool::dwAskText,    ZVCursors::AskText},
    {TZVDrawTool::dwPolyText,   ZVCursors::PolyText},
    {TZVDrawTool::dwLayout,     ZVCursors::Layout},
    {TZVDrawTool::dwPdf417,     ZVCursors::Pdf417},
    {TZVDrawTool::dwDataMatrix, ZVCursors::DataMatrix},
    {TZVDrawTool::dwMaxicode,   kUnchangedCursor},
    {TZVDrawTool::dwListText,   ZVCursors::Text},
    {TZVDrawTool::dwRank,       ZVCursors::Rank},
    {TZVDrawTool::dwQRCode,     ZVCursors::QRCode},
    {TZVDrawTool::dwQRCodePoly, ZVCursors::QRCode},
    {TZVDrawTool::dwCircle,     ZVCursors::Circle},
    {TZVDrawTool::dwTriangle,   ZVCursors::Triangle},
    {TZVDrawTool::dwDateTime,   ZVCursors::DateTime},
    {TZVDrawTool::dwExtendLine, ZVCursors::RefLine},
    {TZVDrawTool::dwTrimLine,   ZVCursors::RefLine},
    {TZVDrawTool::dwJoinLines,  ZVCursors::RefLine},
};
// clang-format on

int32_t ToolCursor(TZVDrawTool aTool) {
    for (const TToolCursor& row : kToolCursors)
        if (row.Tool == aTool) return row.Cursor;
    return kUnchangedCursor;
}

void Fill(QWidget& aWidget, TColor aColor) {
    QPalette palette = aWidget.palette();
    palette.setColor(QPalette::Window, CanvasQColor(aColor));
    // The palette is a copy, so the new colour takes effect only once it is set back.
    aWidget.setPalette(palette);
    aWidget.setBackgroundRole(QPalette::Window);
    aWidget.setAutoFillBackground(true);
}

}  // namespace

void TZVEditor::TWatch::Notification(TComponent* aComponent, TOperation aOperation) {
    TComponent::Notification(aComponent, aOperation);
    // Any component's removal may arrive here; Forget sorts out by address whether it concerns
    // this editor.
    if (aOperation == TOperation::opRemove) fEditor.Forget(aComponent);
}

TZVEditor::TZVEditor(QWidget* aParent) : QWidget(aParent) {
    // Drawing stays off until the rulers, the scroll box and the surface exist.
    Draw = false;
    Snap = uint8_t(TZVSnap::snNone);
    Grid = {0xEEEEEE, 1000, 1000, false};
    SelColor = 0x0000FF;
    Color = ZVclBtnFace;
    ShowMarks = true;
    MarkColor = 0x00FF8E33;
    const TZVScreenDPI dpi = ZVScreenDPI();
    fDPIX = dpi.X;
    fDPIY = dpi.Y;
    setFocusPolicy(Qt::StrongFocus);
    resize(400, 300);

    fTopRuler = new TZVTopRuler(this);
    fLeftRuler = new TZVLeftRuler(this);
    fTopRuler->SetFont(fRulers.Font());
    fLeftRuler->SetFont(fRulers.Font());
    // Both rulers point at the same data inside fRulers, so one change there serves both, and
    // fRulers must outlive them.
    fTopRuler->SetData(&fRulers.DataRuler());
    fLeftRuler->SetData(&fRulers.DataRuler());
    fScroll = new TZVBaseScroll(this);
    fScroll->setFocusPolicy(Qt::NoFocus);
    fScroll->OnScrollHEvent = [this] { fTopRuler->SetFirstPos(fScroll->HPos()); };
    fScroll->OnScrollVEvent = [this] { fLeftRuler->SetFirstPos(fScroll->VPos()); };
    fRulers.DataRuler().SetSizeBorder(fScroll->frameWidth());
    fClient = new QWidget;
    fBackLab = new TZVBackLab(fClient);
    fBackLab->move(ZVSurfaceOffset, ZVSurfaceOffset);
    fBackLab->SetEditor(this);
    fBotMargin = new TZVMargin(fClient);
    fRightMargin = new TZVMargin(fClient);
    fScroll->setWidget(fClient);
    // SetColor reaches into the scroll box, the client and both margins, so it has to come after
    // all of them are created.
    SetColor(Color);
    Draw = true;
    LayoutChildren();
    ApplyZoom(false);
    ZoomChanged = false;
}

TZVEditor::~TZVEditor() {
    // resizeEvent checks this flag and leaves the zoom alone during teardown.
    fDestroying = true;
    Draw = false;
    // After Assign two editors can hold the same document, so the link is cut only when it leads
    // to this one.
    if (fLab && fLab->Editor() == this) fLab->SetEditor(nullptr);
    if (fInspector && fInspector->fEditor == this) fInspector->fEditor = nullptr;
    // The rulers use the ruler settings' data until they go.
    delete fScroll;
    // Left to QWidget's destructor, the rulers would be deleted as children only after the member
    // fRulers was gone.
    delete fTopRuler;
    delete fLeftRuler;
}

void TZVEditor::Forget(TComponent* aComponent) {
    // The inspector is being freed, so nothing is called on it; only the pointers are dropped.
    if (aComponent == fInspectorNotifier) {
        fInspector = nullptr;
        fInspectorNotifier = nullptr;
    }
    if (aComponent != fLab) return;
    // Its elements are gone already.
    fLab = nullptr;
    // The list is emptied directly because its pointers already dangle and must not be followed.
    fSelected.clear();
    fSelectLayout = nullptr;
    fRefLine = fRefRect = 0;
    fBackLayer.reset();
    fEleLayer.reset();
    fSelLayer.reset();
    // Drawing stays off until SetZorvek attaches another document or EndUpdate turns it on.
    Draw = false;
}

void TZVEditor::Assign(const TZVEditor& aSource) {
    if (&aSource == this) return;
    // The document and the inspector are shared, not taken over: neither is told of this editor,
    // so their own links stay as they were.
    fLab = aSource.fLab;
    // This editor needs its own registration, or its pointer would dangle once the document is
    // freed.
    if (fLab) fLab->FreeNotification(&fWatch);
    fInspector = aSource.fInspector;
    fInspectorNotifier = aSource.fInspectorNotifier;
    if (fInspectorNotifier) fInspectorNotifier->FreeNotification(&fWatch);
    fGridSettings.Assign(aSource.fGridSettings);
    fRulers.Assign(aSource.fRulers);
    SetDrawTool(aSource.fDrawTool);
    fZoom = aSource.fZoom;
    Snap = aSource.Snap;
    LineMove = aSource.LineMove;
    SelectStyle = aSource.SelectStyle;
    ResizeAspect = aSource.ResizeAspect;
    fInsertImage.Assign(aSource.fInsertImage);
}

void TZVEditor::Loaded() {
    // Cleared first, because ClearRefTool and resizeEvent hold back while it is set.
    fLoading = false;
    ApplyZoom(false);
    if (fLab) {
        fRulers.DataRuler().SetUnits(fLab->Units());
        fGridSettings.ApplyLoaded();
    }
    ZoomChanged = false;
}

void TZVEditor::SetZorvek(TZVCustomLab* aValue) {
    // Null is ignored, so a document is let go only by attaching another or by freeing it.
    if (!aValue || aValue == fLab) return;
    if (fLab) {
        // The selected elements belong to the old document, so they are released while it is still
        // attached.
        ClearSelection();
        if (fLab->Editor() == this) fLab->SetEditor(nullptr);
        fLab->RemoveFreeNotification(&fWatch);
    }
    fLab = aValue;
    fLab->FreeNotification(&fWatch);
    fLab->SetEditor(this);
    Draw = true;
    TZVDataRuler& data = fRulers.DataRuler();
    // The rulers take over the alignment values the document already holds, so notification is
    // off.
    data.PutAlignX(false, fLab->BackSurf().AlignX());
    data.PutAlignY(false, fLab->BackSurf().AlignY());
    data.SetShowAlign(fLab->BackSurf().ShowAlign());
    if (fInspector) fInspector->LoadTranslations();
}

void TZVEditor::SetInspector(TZVBaseInspector* aValue) {
    if (aValue == fInspector) return;
    if (fInspector && fInspector->fEditor == this) {
        // The inspector is told while its link to this editor still stands; the link is cut on the
        // next line.
        fInspector->EditorDetaching();
        fInspector->fEditor = nullptr;
    }
    if (fInspectorNotifier) fInspectorNotifier->RemoveFreeNotification(&fWatch);
    fInspector = aValue;
    // Freeing is heard through the inspector's notifier component, whose address Forget compares,
    // not the inspector's.
    fInspectorNotifier = aValue ? &aValue->FreeNotifier() : nullptr;
    // Unlike SetZorvek, null is accepted here and simply detaches.
    if (!fInspector) return;
    fInspectorNotifier->FreeNotification(&fWatch);
    fInspector->fEditor = this;
    fInspector->LoadTranslations();
}

void TZVEditor::SetRulers(const TZVRulers* aValue) {
    if (aValue) fRulers.Assign(*aValue);
}

void TZVEditor::SetGridSettings(const TZVGridSettings* aValue) {
    if (aValue) fGridSettings.Assign(*aValue);
}

void TZVEditor::SetInsertImage(const TZVInsertImage* aValue) {
    if (aValue) fInsertImage.Assign(*aValue);
}

void TZVEditor::SetAllowEdit(bool aValue) {
    fAllowEdit = aValue;
    // Allowing edits again does not bring the earlier tool back.
    if (!aValue) SetDrawTool(TZVDrawTool::dwSelection);
}

void TZVEditor::SetColor(TColor aValue) {
    Color = aValue;
    Fill(*fScroll->viewport(), aValue);
    Fill(*fClient, aValue);
    fBotMargin->SetFillColor(aValue);
    fRightMargin->SetFillColor(aValue);
}

void TZVEditor::SetSnapMode(TZVSnap aValue) {
    if (uint8_t(aValue) == Snap) return;
    Snap = uint8_t(aValue);
    // The label's file holds the surface's settings.
    if (fLab) fLab->SetModified(true);
}

void TZVEditor::SetSelColor(TColor aValue) {
    // The comparison must come before the assignment. Setting the same colour again repaints but
    // does not mark the label.
    if (aValue != SelColor && fLab) fLab->SetModified(true);
    SelColor = aValue;
    PaintSel = true;
    fBackLab->update();
}

void TZVEditor::SetShowMarks(bool aValue) {
    ShowMarks = aValue;
    PaintEle = true;
    PaintSel = true;
    fBackLab->update();
}

void TZVEditor::SetMarkColor(TColor aValue) {
    MarkColor = aValue;
    PaintEle = true;
    PaintSel = true;
    fBackLab->update();
}

void TZVEditor::SetDrawTool(TZVDrawTool aValue) {
    // Choosing the current tool again keeps a reference already picked and the action under way.
    if (aValue == fDrawTool) return;
    const TZVDrawTool old = fDrawTool;
    fAction = TZVAction::acNone;
    ClearRefTool();
    // The handler runs before the switch, so DrawTool() still gives the old tool. It is passed the
    // requested tool even when editing is off and the selection tool is set instead.
    if (OnChangeDrawTool) OnChangeDrawTool(*this, old, aValue);
    fDrawTool = fAllowEdit ? aValue : TZVDrawTool::dwSelection;
    switch (fDrawTool) {
        case TZVDrawTool::dwExtendLine:
        case TZVDrawTool::dwTrimLine:
            ClearRefTool();
            // Extending and trimming wait for a line or a rectangle as reference, joining for a
            // line only. Other tools keep the acNone set above.
            fAction = TZVAction::acSelRefLineOrRect;
            break;
        case TZVDrawTool::dwJoinLines:
            ClearRefTool();
            fAction = TZVAction::acSelRefLine;
            break;
        default: break;
    }
    if (const int32_t cursor = ToolCursor(fDrawTool); cursor != kUnchangedCursor) fBackLab->SetCursorNumber(cursor);
    fBackLab->DragMod = TZVDrag::drgNone;
}

// The serial is looked up on each call, so no pointer to an element that may be freed is kept. The
// result can be null and must be checked.
TZVLine* TZVEditor::RefLine() const { return fLab ? dynamic_cast<TZVLine*>(fLab->ElementBySerial(fRefLine)) : nullptr; }

void TZVEditor::SetRefLine(TZVLine* aValue) { fRefLine = aValue ? aValue->Serial : 0; }

TZVRect* TZVEditor::RefRect() const { return fLab ? dynamic_cast<TZVRect*>(fLab->ElementBySerial(fRefRect)) : nullptr; }

void TZVEditor::SetRefRect(TZVRect* aValue) { fRefRect = aValue ? aValue->Serial : 0; }

void TZVEditor::ClearRefTool() {
    if (fLoading) return;
    // The selection kinds go back before the serials are cleared, because RefLine and RefRect find
    // the elements by them.
    if (TZVLine* line = RefLine()) line->SetSelType(TZVSelType::stLine);
    if (TZVRect* rect = RefRect()) rect->SetSelType(TZVSelType::stRect);
    fRefLine = fRefRect = 0;
    if (fLab) fLab->ClearRefMarks();
}

void TZVEditor::LayoutChildren() {
    // With a 400 by 300 editor and a thickness of 20, the scroll box sits at (20, 20) and measures
    // 380 by 280. The top ruler spans the full 400, and the left one starts below it with height
    // 280.
    const int32_t t = fRulers.Thickness();
    const QSize box = ScrollBoxSize();
    fTopRuler->setGeometry(0, 0, width(), t);
    fLeftRuler->setGeometry(0, t, t, box.height());
    fScroll->setGeometry(t, t, box.width(), box.height());
}

QSize TZVEditor::ScrollBoxSize() const {
    const int32_t t = fRulers.Thickness();
    // An editor smaller than its rulers gets an empty box, not a negative size.
    return {std::max(0, width() - t), std::max(0, height() - t)};
}

void TZVEditor::resizeEvent(QResizeEvent*) {
    LayoutChildren();
    // The children are placed in any case; the zoom waits for Loaded while loading.
    if (fDestroying || fLoading) return;
    KZVGuard([this] {
        ApplyZoom(true);
        fBackLab->update();
    });
}

void TZVEditor::BeginUpdate() {
    // Draw is a flag, not a counter: with nested brackets the first EndUpdate already turns
    // drawing on again.
    Draw = false;
    if (fLab) fLab->SetUnReIni(0);
}

void TZVEditor::EndUpdate(bool aInspect) {
    // Drawing must be on before UpdateEditor, since layers are not recorded while it is off.
    Draw = true;
    if (fLab) fLab->SetUnReIni(1);
    UpdateEditor(aInspect);
}

void TZVEditor::UpdateEditor(bool aInspect) { UpdateSelection(aInspect, {}); }

void TZVEditor::BuildRefLines() { fBackLab->BuildRefLines(); }

void TZVEditor::AdjustLabel() {
    // The zoom is applied before the repaint is requested, so that the repaint meets the surface
    // at its new size.
    ApplyZoom(false);
    if (fLab) fLab->RequestRepaint(ZVRepaint::All, false, {});
    ZoomChanged = false;
}

void TZVEditor::ShowElementProp() {
    if (fLab) fLab->ShowElementProp();
}

void TZVEditor::PutAlignX(bool aNotify, float aValue) { fRulers.DataRuler().PutAlignX(aNotify, aValue); }
void TZVEditor::PutAlignY(bool aNotify, float aValue) { fRulers.DataRuler().PutAlignY(aNotify, aValue); }

void TZVEditor::SetCoorSelect(float aX1, float aY1, float aX2, float aY2) {
    fRulers.DataRuler().SetCoorSelect(aX1, aY1, aX2, aY2);
}

void TZVEditor::SetRulerUnits(TZVUnits aUnits) { fRulers.DataRuler().SetUnits(aUnits); }
void TZVEditor::SetShowAlign(bool aValue) { fRulers.SetShowAlign(aValue); }

void TZVEditor::Inspect() {
    // An editor may have no inspector, so this call and the two after it then do nothing.
    if (fInspector) fInspector->Inspect();
}

void TZVEditor::RefreshInspectorRow(const QByteArray& aPropName) {
    if (fInspector) fInspector->UpdateProperty(aPropName);
}

void TZVEditor::InvalidateInspector() {
    if (fInspector) fInspector->update();
}
