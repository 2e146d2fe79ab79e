/*
 * Saves one recorded preview page as a PDF document or a picture. A filter number picks a row of
 * one table, which supplies the format, the filter text and the accepted extensions.
 * ZVSavePreviewPage settles the file name and the JPEG quality first, then opens the file and
 * either replays the page into a PDF writer or renders it to an image for an encoder. Unusable
 * arguments give an empty name back, while failures throw.
 */
#include "component/kzv_save_name.h"
#include "component/kzv_vcl_gif.h"
#include "legacy-ui/zvprev.h"
#include "platform/canvas_qpainter.h"
#include "platform/canvas_recording.h"
#include "platform/exceptions.h"
#include "platform/format.h"
#include "platform/jpeg.h"
#include "platform/text_measurer_qt.h"
#include "platform/ui_services.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <functional>

namespace {

enum class TPageFormat { PDF, BMP, JPEG, GIF, PNG };

struct TPageFilter {
    TPageFormat Format;
    const char* Filter;
    const char* Extensions;  // the first is the one a name gets
};

// The platform's metafile has no writer here: its place is the PDF document.
// clang-format off
constexpr TPageFilter kPageFilters[] = {
    {TPageFormat::PDF,  "PDF document (*.pdf)|*.pdf", "pdf"},
    {TPageFormat::BMP,  "Bitmap (*.bmp)|*.bmp",       "bmp"},
    {TPageFormat::JPEG, "Jpeg (*.jpg)|*.jpg",         "jpg jpeg"},
    {TPageFormat::GIF,  "GIF (*.gif)|*.gif",          "gif"},
    {TPageFormat::PNG,  "PNG (*.png)|*.png",          "png"},
};
// clang-format on

const TPageFilter* PageFilter(int32_t aFilter) {
    // Filter numbers count from 1 in table order: 1 is the PDF row, 5 the PNG row, and 0 or 6
    // gives null, which callers must test for.
    return aFilter >= 1 && aFilter <= int32_t(std::size(kPageFilters)) ? &kPageFilters[aFilter - 1] : nullptr;
}

QStringList PageExtensions(const TPageFilter& aFilter) { return QString::fromLatin1(aFilter.Extensions).split(u' '); }

// The page's pixels: white, the page drawn at (0, 0).
QImage PageImage(const TRecordedPage& aPage) {
    // At least 1 x 1, since a QImage without width or height is null and would be reported as too
    // large.
    QImage image(std::max(aPage.Pixels.Cx, 1), std::max(aPage.Pixels.Cy, 1), QImage::Format_RGB32);
    if (image.isNull()) throw Exception(QStringLiteral("The page is too large to be drawn as a picture"));
    image.fill(Qt::white);
    TQtTextMeasurer measurer;
    QPainter painter(&image);
    TQPainterCanvas canvas(painter, measurer);
    aPage.List.Replay(canvas);
    return image;
}

// The JPEG quality asked for: 1 to 100.
int JpegQuality() {
    const QString answer = UIServices().InputText(QStringLiteral("Compression"),
                                                  QStringLiteral("Compression Quality (1..100)"), QStringLiteral("80"));
    int64_t quality = 0;
    if (!TryStrToInt64(Trim(answer), quality))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(answer));
    // Out of range answers are pulled in, not refused: 0 becomes 1 and 250 becomes 100.
    return int(std::clamp<int64_t>(quality, 1, 100));
}

// One page at a tenth of a millimetre a pixel: 254 dots per inch.
void WritePdf(const TRecordedPage& aPage, QIODevice& aDevice) {
    QPdfWriter writer(&aDevice);
    writer.setResolution(254);
    // A page 2100 pixels wide becomes 210 mm. Size and margins must be set before the painter
    // starts, because the first page takes its layout then.
    writer.setPageSize(QPageSize(QSizeF(aPage.Pixels.Cx / 10.0, aPage.Pixels.Cy / 10.0), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF());
    TQtTextMeasurer measurer;
    QPainter painter(&writer);
    if (!painter.isActive()) throw Exception(QStringLiteral("The PDF document cannot be started"));
    TQPainterCanvas canvas(painter, measurer);
    // The painter is destroyed before the writer, which completes the document before the caller
    // commits the file.
    aPage.List.Replay(canvas);
}

void WriteImage(const QImage& aImage, QIODevice& aDevice, const char* aFormat) {
    QImageWriter writer(&aDevice, aFormat);
    if (!writer.write(aImage)) throw Exception(writer.errorString());
}

}  // namespace

QString ZVPreviewSaveFilter() {
    QStringList filters;
    for (const TPageFilter& f : kPageFilters) filters.append(QLatin1String(f.Filter));
    return filters.join(QLatin1Char('|'));
}

QString ZVPreviewSaveExtension(int32_t aFilter) {
    const TPageFilter* filter = PageFilter(aFilter);
    return filter ? PageExtensions(*filter).constFirst() : QString();
}

QString ZVSavePreviewPage(const TRecordedPage& aPage, const QString& aFileName, int32_t aFilter) {
    const TPageFilter* filter = PageFilter(aFilter);
    if (!filter || aFileName.isEmpty()) return {};
    const QString fileName = KZVSaveFileName(aFileName, PageExtensions(*filter));
    if (fileName.isEmpty()) return {};
    const TPageFormat format = filter->Format;
    // Asked before the file is opened, so an answer that is no number throws with nothing started.
    const int quality = format == TPageFormat::JPEG ? JpegQuality() : 0;
    // QSaveFile writes to a temporary file; an exception below skips the commit and leaves an
    // existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot save \"%1\": %2").arg(fileName, file.errorString()));
    switch (format) {
        case TPageFormat::PDF: WritePdf(aPage, file); break;
        // RGB32 carries an unused fourth byte; RGB888 hands the bitmap over at 24 bits a pixel.
        case TPageFormat::BMP: WriteImage(PageImage(aPage).convertToFormat(QImage::Format_RGB888), file, "bmp"); break;
        case TPageFormat::JPEG: KZVWriteJpeg(PageImage(aPage), file, quality); break;
        case TPageFormat::GIF: KZVWriteGif(PageImage(aPage), file); break;
        case TPageFormat::PNG: WriteImage(PageImage(aPage), file, "png"); break;
    }
    // Earlier write errors on the device also surface here, as commit then fails.
    if (!file.commit()) throw Exception(QStringLiteral("Cannot save \"%1\": %2").arg(fileName, file.errorString()));
    return fileName;
}
