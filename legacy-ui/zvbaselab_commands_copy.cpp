/*
 * Copies, cuts and pastes elements through the editor's own byte buffer, and pastes clipboard text
 * into a single selected element. The buffer holds a record count, then each record behind its
 * length; copying writes it and pasting builds new elements from it in one undo group. The fCutEle
 * flag carries over from a cut to the paste and decides whether the elements are shifted.
 */
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_textpaste.h"
#include "legacy/zvlayout_colrow.h"
#include "platform/binary_stream.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A record's length, then the record.
constexpr qint64 kMinCopySize = 4 + 1;

}  // namespace

void TZVEditor::CopySelection() {
    // Both are reset first, so copying with nothing suitable selected leaves an empty buffer.
    fCutEle = false;
    fCopyBuffer.clear();
    std::vector<QByteArray> records;
    for (const TZVElement* element : fSelected)
        if (!dynamic_cast<const TZVColRowBase*>(element)) records.push_back(ZVElementRecord(*element));
    if (records.empty()) return;
    TBinaryWriter writer;
    writer.WriteInt32(int32_t(records.size()));
    for (const QByteArray& record : records) {
        writer.WriteInt32(int32_t(record.size()));
        writer.WriteBytes(record);
    }
    fCopyBuffer = writer.Data();
}

void TZVEditor::CutSelection() {
    // Comes before the copy, so that an exception here leaves the earlier buffer and flag
    // untouched.
    if (fLab) fLab->CheckNoRun();
    CopySelection();
    // Has to follow CopySelection, which clears the flag; the deletion comes last because it
    // empties the selection being copied.
    fCutEle = true;
    DeleteSelection();
}

void TZVEditor::EmptyCopied() { fCopyBuffer.clear(); }

void TZVEditor::PasteSelection() {
    PasteSelection(0, 0);
    PasteClipboardText();
}

void TZVEditor::PasteSelection(int32_t aX, int32_t aY) {
    if (!fLab || fCopyBuffer.isEmpty()) return;
    TBinaryReader reader(fCopyBuffer);
    const int32_t count = reader.ReadCount("copied elements", kMinCopySize);
    std::vector<QByteArray> records;
    for (int32_t i = 0; i < count; ++i) records.push_back(reader.ReadBytes(reader.ReadCount("copied element")));
    const float offset = fLab->Units() == TZVUnits::unINCH ? 0.1f : fLab->Units() == TZVUnits::unCM ? 0.2f : 2.0f;
    // A drag under way stops first, its step before this one.
    fLab->EndEditorGesture(TZVGestureEnd::geStopped);
    {
        TZVUndoGroup group(*fLab, records.size());
        for (const QByteArray& record : records) {
            std::unique_ptr<TZVElement> element;
            try {
                element = fLab->ElementFromRecord(record);
            } catch (const EReadError&) {
                continue;  // a record no class reads whole is left out
            }
            // 0, 0 stands for no position; 0, 5 still counts as one. Without a position, copies
            // are shifted so they don't hide their originals, while cut elements return to their
            // recorded place.
            if (aX != 0 || aY != 0)
                ZVPlaceAt(*element, {PixelsToHundredthsX(aX), PixelsToHundredthsY(aY)});
            else if (!fCutEle)
                element->Move({offset, offset});
            TZVElement& pasted = fLab->AddElement(std::move(element), false);
            fLab->RecordUndo(TZVURAction::urCreate, pasted);
        }
    }
    PaintEle = true;
    UpdateEditor(false);
}

void TZVEditor::PasteClipboardText() {
    if (SelectedCount() != 1) return;
    auto* target = dynamic_cast<IZVTextPaste*>(GetSelected(1));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!target || !data || !data->hasText()) return;
    // The update ends only if the element reports that it took the text.
    if (target->PasteText(data->text())) EndUpdate(false);
}
