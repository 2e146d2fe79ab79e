/*
 * Draws a barcode element through a temporary editor into a greyscale image and returns the bytes
 * that ZXing reads from it, or nothing if no valid symbol of the given format is found.
 */
#include "tests/legacy/code_image.h"

#include "legacy/zvbaselab.h"
#include "platform/canvas_qpainter.h"
#include "platform/text_measurer_qt.h"
#include "tests/legacy/fake_editor.h"

#include <QImage>
#include <QPainter>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

std::optional<std::string> DecodeDrawn(TZVElement& aElement, ZXing::BarcodeFormat aFormat) {
    constexpr int kPixels = 1600;
    QImage image(kPixels, kPixels, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    TQtTextMeasurer measurer;
    {
        QPainter painter(&image);
        TQPainterCanvas canvas(painter, measurer);
        // Ten drawing units make one pixel, so the image covers 16000 units, and Frame is divided
        // by 10 when the symbol is cut out.
        canvas.SetWindowExt({10, 10});
        canvas.SetViewportExt({1, 1});
        TFakeEditor editor;
        editor.Canvas = &canvas;
        TZVCustomLab& lab = aElement.Owner();
        TZVCustomEditor* before = lab.Editor();
        lab.SetEditor(&editor);
        aElement.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
        // The temporary editor and its canvas end with this block, so the lab gets its own editor
        // back first.
        lab.SetEditor(before);
    }
    // The symbol with a quiet zone, as a scanner would frame it.
    constexpr int kQuiet = 30;
    const TZVIntRect& f = aElement.Frame;
    image = image.copy(f.Left / 10 - kQuiet, f.Top / 10 - kQuiet, (f.Right - f.Left) / 10 + 2 * kQuiet,
                       (f.Bottom - f.Top) / 10 + 2 * kQuiet);
    ZXing::DecodeHints hints;
    hints.setFormats(aFormat);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                            int(image.bytesPerLine())),
                           hints);
    if (!result.isValid()) return std::nullopt;
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}
