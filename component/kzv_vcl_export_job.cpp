/*
 * Exports a label to a PDF, XPS or picture file on the calling thread. KZVRunExportJob clamps the
 * settings, fills the data for a chosen page and picks a writer by type. The writers get their
 * size from PageOf and paint through PaintExport, which scales the painter, sets up the draw
 * context and draws either the items alone or the sheet cell by cell. The output gathers in memory
 * and reaches the target file last, so a failure while painting leaves an existing file untouched.
 */
#include "component/kzv_vcl_export_job.h"

#include "component/kzv_vcl.h"
#include "component/kzv_vcl_gif.h"
#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_xps.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_sheet_walk.h"
#include "platform/atomic_file.h"
#include "platform/device_painter_qt.h"
#include "platform/exceptions.h"
#include "platform/jpeg.h"
#include "platform/text_measurer_qt.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace {

using enum TKZVMeasureType;

constexpr int kDocumentDpi = 300;
constexpr int kPictureDpi = 96;
// 268,435,456 pixels, which at the 4 bytes per pixel of both formats used here is 1 GiB.
constexpr double kMaxPicturePixels = 1 << 28;
// 96 dpi, the unit of XPS pages.
constexpr int kXpsDotsPerMetre = 3780;

// An item is exported when it has both options and its layer, if it has one, has both too; an item
// without a layer is judged by its own options.
bool Exported(const TKZVBaseItem& aItem) {
    const TKZVLayer* layer = aItem.Layer();
    for (TKZLayerOp op : {TKZLayerOp::lopVisible, TKZLayerOp::lopExport})
        if (!aItem.Options().Contains(op) || (layer && !layer->Options().Contains(op))) return false;
    return true;
}

// The page in dots and, in fit mode, the corner of the items' bounds.
struct TExportPage {
    // Width and Height include the export scale. DSX and DSY do not, because PaintExport scales
    // the painter and so scales them as well.
    double Width = 0, Height = 0;
    bool Fit = false;
    float DSX = 0, DSY = 0;
};

TExportPage PageOf(TKZorvek& aLabel, const TKZVExportSettings& s, int aDpi) {
    TKZVMeasure& m = aLabel.Measure();
    TExportPage page;
    // Fit counts only for page 0; a chosen page is exported at paper size. Sizes are micrometres,
    // 25400 to the inch: paper 210000 wide at 300 dpi and scale 1 gives 2480.3 dots.
    if (!s.Fit || s.Page != 0) {
        page.Width = static_cast<double>(m.GetSize(mtPaperWidth, false)) * s.Scale * aDpi / 25400.0;
        page.Height = static_cast<double>(m.GetSize(mtPaperHeight, false)) * s.Scale * aDpi / 25400.0;
        return page;
    }
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    aLabel.CheckFit(minX, maxX, minY, maxY);
    // Item bounds are in micrometres times DrawScale, so this is a margin of 1 mm on each side.
    const int64_t margin = int64_t{m.DrawScale()} * 1000;
    minX -= margin;
    minY -= margin;
    maxX += margin;
    maxY += margin;
    const double base = double(m.DrawScale()) * 25400.0;
    page.Fit = true;
    // Never under 10 dots: bounds of no extent leave just the 2 mm of margins, 7.6 dots at 96 dpi,
    // which become 10.
    page.Width = std::max(double(maxX - minX) * s.Scale * aDpi / base, 10.0);
    page.Height = std::max(double(maxY - minY) * s.Scale * aDpi / base, 10.0);
    // Moves the corner of the bounds to the origin. Items that begin 5 mm from the left have minX
    // at 4 mm after the margin, so at 96 dpi DSX is -15.1 dots.
    page.DSX = static_cast<float>(-double(minX) * aDpi / base);
    page.DSY = static_cast<float>(-double(minY) * aDpi / base);
    return page;
}

void SetUpExportDraw(TKZVDraw& drw, TKZorvek& aLabel, TDevicePainter& aPainter, int aDpi, const TKZVExportSettings& s) {
    drw.SetState(s.Page > 0 || s.Fit ? TKZVDrawState::dsPreview : TKZVDrawState::dsPDF);
    // Both painters are the same device, so an item's output lands in the export whether it paints
    // through kC, as Draw does, or through aG, as Print does.
    drw.kC = &aPainter;
    drw.aG = &aPainter;
    drw.SetDpix(aDpi);
    drw.SetDpiy(aDpi);
    // Dots per micrometre here and dots per millimetre below, both without the export scale, which
    // the painter already carries.
    drw.SetBDpix(aDpi / 25400.0);
    drw.SetBDpiy(aDpi / 25400.0);
    drw.SetSC(s.Scale);
    drw.SetDrawScale(aLabel.Measure().DrawScale());
    drw.SetMMyToPto(static_cast<float>(aDpi / 25.4));
    drw.SetDashUnits();
}

void DrawItems(TKZorvek& aLabel, TKZVDraw& drw) {
    // Item numbers run from 1 up to and including ItemsCount; later items paint over earlier ones.
    for (int32_t k = 1; k <= aLabel.ItemsCount(); ++k) {
        TKZVBaseItem& item = *aLabel.GetItem(k);
        if (Exported(item)) item.DrawElement(drw);
    }
}

// One sheet, or the items alone in fit mode; the data is not advanced.
void DrawExport(TKZorvek& aLabel, TKZVDraw& drw, const TExportPage& page, int32_t aPage) {
    if (page.Fit) {
        drw.SetDSX(page.DSX);
        drw.SetDSY(page.DSY);
        DrawItems(aLabel, drw);
        return;
    }
    const TKZVBasePrintInfo& pi = aLabel.PrintInfo();
    KZVWalkSheet(aLabel.Measure(), pi, pi.CurrentPage, pi.CurrentLabel, [&](const TKZVSheetCell& aCell) {
        // The cell's place must be set before its items are drawn, since they take their offsets
        // from drw.
        KZVPlaceCell(drw, aCell);
        DrawItems(aLabel, drw);
    });
    // Pairs with the GoToPage call in KZVRunExportJob; both run only for a chosen page.
    if (aPage > 0) aLabel.GoToPage(pi.CurrentPage, false, true);
}

void PaintExport(QPainter& aPainter, TKZorvek& aLabel, const TKZVExportSettings& s, const TExportPage& page, int aDpi) {
    aPainter.scale(s.Scale, s.Scale);
    TQtTextMeasurer measurer;
    TQtDevicePainter device(aPainter, measurer);
    TKZVDraw drw;
    SetUpExportDraw(drw, aLabel, device, aDpi, s);
    DrawExport(aLabel, drw, page, s.Page);
}

void ExportDocument(TKZorvek& aLabel, const TKZVExportSettings& s, QIODevice& aFile) {
    const TExportPage page = PageOf(aLabel, s, kDocumentDpi);
    QPdfWriter writer(&aFile);
    writer.setResolution(kDocumentDpi);
    writer.setCreator(QStringLiteral("Zorvek"));
    const QPageSize size(QSizeF(page.Width * 25.4 / kDocumentDpi, page.Height * 25.4 / kDocumentDpi),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // Zero margins put the painter's origin at the corner of the paper, where the item positions
    // start.
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) throw Exception(QStringLiteral("Cannot write the PDF file"));
    painter.fillRect(QRectF(0, 0, page.Width, page.Height), Qt::white);
    PaintExport(painter, aLabel, s, page, kDocumentDpi);
    painter.end();
}

// The page drawn on a white picture of its size in whole dots.
QImage PaintPicture(TKZorvek& aLabel, const TKZVExportSettings& s, const TExportPage& page, int aDpi,
                    QImage::Format aFormat) {
    // The limit itself is allowed: 16384 x 16384 dots pass, one more column does not. The sides
    // are checked too, because a long thin page can stay under the pixel count.
    if (std::round(page.Width) * std::round(page.Height) > kMaxPicturePixels || page.Width > 32767 ||
        page.Height > 32767)
        throw Exception(QStringLiteral("The picture is too large"));
    QImage image(static_cast<int>(std::lround(page.Width)), static_cast<int>(std::lround(page.Height)), aFormat);
    if (image.isNull()) throw Exception(QStringLiteral("Not enough memory for the picture"));
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is returned, so nothing is still painting on
        // it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintExport(painter, aLabel, s, page, aDpi);
    }
    return image;
}

// Only PNG and GIF hold transparency: JPEG and BMP keep their white.
QImage ExportPicture(TKZorvek& aLabel, const TKZVExportSettings& s) {
    QImage image =
        PaintPicture(aLabel, s, PageOf(aLabel, s, kPictureDpi), kPictureDpi, QImage::Format_ARGB32_Premultiplied);
    // Exactly opaque white becomes clear, including white that an item painted. A near white such
    // as 0xFFFEFEFE stays, and so do smoothed edges already blended with the background.
    if (s.Transparent && (s.Type == TKZVExport::exPNG || s.Type == TKZVExport::exGIF))
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] == 0xFFFFFFFFu) line[x] = 0;
        }
    return image;
}

// A fixed page holding the sheet as a PNG picture at the document resolution.
void ExportXps(TKZorvek& aLabel, const TKZVExportSettings& s, QIODevice& aFile) {
    const TExportPage page = PageOf(aLabel, s, kDocumentDpi);
    QImage image = PaintPicture(aLabel, s, page, kDocumentDpi, QImage::Format_RGB32);
    // The package measures the picture in 1/96 inch of its own resolution: at 96 dpi, one pixel each.
    image.setDotsPerMeterX(kXpsDotsPerMetre);
    image.setDotsPerMeterY(kXpsDotsPerMetre);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Exception(QStringLiteral("Cannot encode the XPS page"));
    // From 300 dpi dots to units of 1/96 inch, a factor of 0.32: 2480.3 dots become 793.7.
    const double toXps = double(kPictureDpi) / kDocumentDpi;
    KZVWriteXps(aFile, QSizeF(page.Width * toXps, page.Height * toXps), image.size(), png);
}

}  // namespace

TKZVExportSettings KZVClampedExport(TKZVExportSettings aSettings) {
    // The negated test also catches NaN, which fails every comparison and would slip through a
    // plain less-than; it becomes 0.2.
    if (!(aSettings.Scale >= 0.2f)) aSettings.Scale = 0.2f;
    aSettings.Scale = std::min(aSettings.Scale, 5.0f);
    aSettings.Quality = std::clamp(aSettings.Quality, 1, 100);
    return aSettings;
}

TKZVJobResult KZVRunExportJob(TKZorvek& aLabel, const TKZVExportSettings& aSettings) {
    const TKZVExportSettings s = KZVClampedExport(aSettings);
    try {
        // A chosen page shows the preview's data, as the preview fills it.
        if (s.Page > 0) aLabel.GoToPage(aLabel.PrintInfo().CurrentPage, true, false);
        // Made whole in memory, then written beside the target and renamed over it.
        QByteArray bytes;
        QBuffer file(&bytes);
        file.open(QIODevice::WriteOnly);
        bool written = true;
        switch (s.Type) {
            case TKZVExport::exPDF: ExportDocument(aLabel, s, file); break;
            case TKZVExport::exBMP: written = ExportPicture(aLabel, s).save(&file, "BMP"); break;
            case TKZVExport::exPNG: written = ExportPicture(aLabel, s).save(&file, "PNG"); break;
            case TKZVExport::exJPEG: KZVWriteJpeg(ExportPicture(aLabel, s), file, s.Quality); break;
            case TKZVExport::exGIF: KZVWriteGif(ExportPicture(aLabel, s), file); break;
            case TKZVExport::exXPS: ExportXps(aLabel, s, file); break;
        }
        // QImage reports failure by its result, so it is turned into an exception here. The
        // handler below makes the message of any std::exception the job's failure text.
        if (!written) throw Exception(QStringLiteral("Cannot write the picture %1").arg(s.FileName));
        WriteFileReplacing(s.FileName, bytes, true);
    } catch (const std::exception& e) {
        return {false, QString::fromUtf8(e.what())};
    }
    return {true, {}};
}
