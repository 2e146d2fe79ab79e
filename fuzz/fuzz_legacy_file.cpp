#include "fuzz/fuzz_check.h"
#include "legacy/zvimage.h"
#include "legacy/zvlab.h"
#include "platform/binary_stream.h"
#include "platform/canvas_recording.h"
#include "platform/exceptions.h"
#include "platform/text_measurer.h"

#include <algorithm>

namespace {

// Texts loaded for the migration measure with fixed metrics.
TZVLab& Loaded(TZVLab& aLab, const QByteArray& aFile, bool aMigrate, bool aOnlyBitmap) {
    static TFixedTextMeasurer measurer;
    aLab.SetTextMeasurer(&measurer);
    aLab.SetOnlyBitmap(aOnlyBitmap);
    aLab.LoadFromStream(aFile, false, aMigrate);
    return aLab;
}

// An image read as embedded without a picture is saved as not embedded, so
// the file saved reads otherwise: its image looks for its file.
bool SavesAnImageAsNotEmbedded(const TZVLab& aLab) {
    for (int32_t i = 1; i <= aLab.ElementCount(); ++i) {
        const auto* image = dynamic_cast<const TZVImage*>(aLab.GetElement(i));
        if (image && image->Embeded && image->Picture().Empty()) return true;
    }
    return false;
}

// Loads a legacy file of any version and saves it as the current legacy version;
// aSettled says whether the file saved reads as the label read.
QByteArray Rewrite(const QByteArray& aFile, bool aMigrate, bool aOnlyBitmap, bool* aSettled = nullptr) {
    TZVLab lab;
    Loaded(lab, aFile, aMigrate, aOnlyBitmap);
    if (aSettled) *aSettled = !SavesAnImageAsNotEmbedded(lab);
    TBinaryWriter writer;
    lab.SaveToStream(writer);
    return writer.Data();
}

// Draws the label whole into a picture of 600 x 400 pixels, as a preview or the designer
// fitted to its window shows it. Drawing may move a text's second point, so the label
// drawn is not the one saved.
void DrawFitted(const QByteArray& aFile, bool aMigrate, bool aOnlyBitmap) {
    constexpr TCanvasSize kPixels{600, 400};
    TZVLab lab;
    Loaded(lab, aFile, aMigrate, aOnlyBitmap);
    TRecordingCanvas& canvas = lab.OpenMetaCanvas(lab.TextMeasurer(), kPixels);
    canvas.SetWindowExt({std::max(lab.Measure().WidthHundredths(), 1), std::max(lab.Measure().HeightHundredths(), 1)});
    canvas.SetViewportExt(kPixels);
    lab.ResetTransform();
    lab.DrawFrame(0, 0, TZVDrawType::tdOpenDialog);
    lab.DrawElements({}, TZVDrawType::tdOpenDialog, TZVFillType::ftNone);
    lab.CloseMetaCanvas();
}

}  // namespace

// Input: a flags byte (bit 0: read for the migration, bit 1: pictures as bitmaps), then a legacy
// label file of any version.
// A file that loads draws, and saves a file that loads and saves the same bytes
// (from its second saving on when it held an image embedded without a picture).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize < 1) return 0;
    const bool migrate = (aData[0] & 1) != 0;
    const bool onlyBitmap = (aData[0] & 2) != 0;
    const QByteArray file(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1));
    QByteArray first;
    bool settled = true;
    try {
        DrawFitted(file, migrate, onlyBitmap);
        first = Rewrite(file, migrate, onlyBitmap, &settled);
    } catch (const Exception&) {
        return 0;
    }
    if (!settled) first = Rewrite(first, migrate, onlyBitmap);
    const QByteArray second = Rewrite(first, migrate, onlyBitmap);
    FuzzCheck(first == second, "legacy file changed on its second reading", first.toHex(' '), second.toHex(' '));
    return 0;
}
