/*
 * Stores a picture item as a binary record and as JSON, reads both back, and draws it as SVG. Each
 * record form starts with the base class's part and then handles the picture's own fields, and the
 * binary reader must take them in exactly the order the writer put them. Both readers set the
 * need-to-read flag, because the stored pixel size and type only describe the picture until it is
 * decoded again. WriteSVG works from that pixel size and from the frame, padding and alignment
 * fields, narrowing one rectangle step by step until it is the picture's box.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_image.h"
#include "items/kzv_item_svg.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"

#include <QRectF>
#include <cmath>
#include <nlohmann/json.hpp>

// The record has no field names, so a field added, dropped or moved here must be matched at the
// same place in ReadData. The enumerations are stored as 16-bit ordinals, which ties existing
// records to the present order of the enumerators.
void TKZVBaseImage::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    bW.WriteInt16(static_cast<int16_t>(fImageType));
    bW.WriteInt16(static_cast<int16_t>(fImgAlign));
    bW.WriteInt16(static_cast<int16_t>(fFrame));
    bW.WriteInt32(CarriedSize(fImgWidth));
    bW.WriteInt32(CarriedSize(fImgHeight));
    bW.WriteInt32(fRadio);
    bW.WriteInt32(fPadding);
    bW.WriteInt16(static_cast<int16_t>(fFilter));
    bW.WriteBoolean(fAspectRatio);
    bW.WriteBoolean(fEmbeded);
    bW.WriteString(fFile);
    WriteField(bW);
    // Bytes left in an item that is no longer embedded are not stored; the record then carries a
    // count of 0 and relies on the file name.
    const QByteArray bytes = fEmbeded ? fArrayB : QByteArray();
    bW.WriteInt32(static_cast<int32_t>(bytes.size()));
    bW.WriteBytes(bytes);
}

// The byte count is checked against what remains; preview copies leave the bytes unread.
void TKZVBaseImage::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fImageType = KZVReadOrdinal(bR.ReadInt16(), TKZVImgType::itGif);
    fImgAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVImgAlign::iaRightBottom);
    fFrame = KZVReadOrdinal(bR.ReadInt16(), TKZVFrame::pfCropCircle);
    fImgWidth = bR.ReadInt32();
    fImgHeight = bR.ReadInt32();
    fRadio = bR.ReadInt32();
    fPadding = bR.ReadInt32();
    fFilter = KZVReadOrdinal(bR.ReadInt16(), TKZVImgFilter::ifBlackWhite);
    fAspectRatio = bR.ReadBoolean();
    fEmbeded = bR.ReadBoolean();
    fFile = bR.ReadString();
    ReadField(bR);
    const int32_t count = bR.ReadCount("picture bytes");
    fArrayB.clear();
    // A preview read ends with the stream still in front of the bytes, so a field added after them
    // would be misread in that mode.
    if (count > 0 && aReadType != TKZVReadType::rdPreview) fArrayB = bR.ReadBytes(count);
    fNeedRead = true;
}

void TKZVBaseImage::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("ImageType", static_cast<int>(fImageType));
    aWriter.Put("ImageAlign", static_cast<int>(fImgAlign));
    aWriter.Put("Frame", static_cast<int>(fFrame));
    aWriter.Put("ImgWidth", CarriedSize(fImgWidth));
    aWriter.Put("ImgHeight", CarriedSize(fImgHeight));
    aWriter.Put("File", fFile);
    KZVPutLength(aWriter, "Radio", fRadio, Unit());
    KZVPutLength(aWriter, "Padding", fPadding, Unit());
    aWriter.Put("Filter", static_cast<int>(fFilter));
    aWriter.Put("AspectRatio", fAspectRatio);
    aWriter.Put("Embeded", fEmbeded);
    WriteFieldJson(aWriter);
    // One character per byte through the code page.
    if (fEmbeded) aWriter.Put("Img", AnsiToString(fArrayB));
}

void TKZVBaseImage::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fImageType = KZVJsonOrdinal(aJson, "ImageType", TKZVImgType::itGif);
    fImgAlign = KZVJsonOrdinal(aJson, "ImageAlign", TKZVImgAlign::iaRightBottom);
    fFrame = KZVJsonOrdinal(aJson, "Frame", TKZVFrame::pfCropCircle);
    fImgWidth = KZVJson::IntSaturated<int32_t>(aJson, "ImgWidth");
    fImgHeight = KZVJson::IntSaturated<int32_t>(aJson, "ImgHeight");
    fFile = KZVJson::Str(aJson, "File");
    // Kept as stored in both forms: the setter's limit follows the size, which may have changed since.
    fRadio = KZVJsonLength(aJson, "Radio", Unit());
    fPadding = KZVJsonLength(aJson, "Padding", Unit());
    fFilter = KZVJsonOrdinal(aJson, "Filter", TKZVImgFilter::ifBlackWhite);
    fAspectRatio = KZVJson::Bool(aJson, "AspectRatio");
    fEmbeded = KZVJson::Bool(aJson, "Embeded");
    ReadFieldJson(aJson);
    // StringToAnsi undoes the AnsiToString of WriteJson, turning each character back into one
    // byte. Without the embedded flag the text is ignored and earlier bytes are dropped.
    fArrayB = fEmbeded ? StringToAnsi(KZVJson::Str(aJson, "Img")) : QByteArray();
    fNeedRead = true;
}

namespace {

// Open is both the first line put into defs and the key by which a filter already there is
// recognised. Values is a colour matrix of four rows by five columns, and Attribute goes into the
// image element.
struct TImageFilter {
    const char* Open;
    const char* Values;
    const char* Attribute;
};
constexpr TImageFilter kImageFilters[] = {
    {nullptr, nullptr, ""},
    {" <filter id=\"grayFilter\">",
     "0.3333 0.3333 0.3333 0 0 0.3333 0.3333 0.3333 0 0 0.3333 0.3333 0.3333 0 0 0 0 0 1 0",
     " filter=\"url(#grayFilter)\" "},
    {" <filter id=\"bwFilter\">", "1.5 1.5 1.5 0 0 1.5 1.5 1.5 0 0 1.5 1.5 1.5 0 0 0 0 0 1 0",
     " filter=\"url(#bwFilter)\" "},
};

// Indexed by the ordinal of fImageType; the text completes the image/ media type of the data URL.
constexpr const char* kImageTypeNames[] = {"none", "jpeg", "png", "gif"};

// MIME Base64: lines of 76 characters joined by CR LF.
QString MimeBase64(const QByteArray& aBytes) {
    const QByteArray text = aBytes.toBase64();
    QString result;
    result.reserve(text.size() + text.size() / 76 * 2);
    // The line break goes before each line but the first, so the text does not end in one: 100
    // characters give lines of 76 and 24 with a single CR LF between.
    for (qsizetype k = 0; k < text.size(); k += 76) {
        if (k > 0) result += QStringLiteral("\r\n");
        result += QLatin1String(text.mid(k, 76));
    }
    return result;
}

// The picture's box kept in proportion inside aRect.
void FitImage(QRectF& aRect, int32_t aWidth, int32_t aHeight, TKZVImgAlign aAlign) {
    // aHeight must not be 0, which WriteSVG ensures by returning early. A picture of 100 x 100 in
    // a box of 40 x 20 is relatively narrower than the box, so 40 - 20 = 20 is left over in width;
    // centred, each side gives up 10 and the box becomes 20 x 20. A picture of 200 x 50 in the
    // same box leaves 10 over in height instead.
    const double w = aRect.width(), h = aRect.height();
    // The part of the spare room that goes before the picture, at the left or top; the rest goes
    // after it.
    const double share = aAlign == TKZVImgAlign::iaLeftTop ? 0 : aAlign == TKZVImgAlign::iaCenter ? 0.5 : 1;
    if (static_cast<double>(aWidth) / aHeight >= w / h) {
        const double rest = h - w * aHeight / aWidth;
        aRect.adjust(0, rest * share, 0, -rest * (1 - share));
    } else {
        const double rest = w - h * aWidth / aHeight;
        aRect.adjust(rest * share, 0, -rest * (1 - share), 0);
    }
}

}  // namespace

// Every length in millimetres of the drawing.
void TKZVBaseImage::WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) {
    const TImageFilter& filter = kImageFilters[static_cast<int>(fFilter)];
    // The filters have fixed ids, so each is defined once and shared: two grey pictures add one
    // grayFilter, and both refer to it.
    if (filter.Open && !defs.contains(QLatin1String(filter.Open))) {
        defs.append(QLatin1String(filter.Open));
        defs.append(QStringLiteral("  <feColorMatrix type=\"matrix\" values=\"") + QLatin1String(filter.Values) +
                    QStringLiteral("\" />"));
        defs.append(QStringLiteral(" </filter>"));
    }
    // Without a measured picture neither the image nor its frame is drawn. The test also keeps the
    // divisions in FitImage away from zero.
    if (fImgWidth <= 0 || fImgHeight <= 0) return;

    const TKZVSvgNum num{ExportType, Factor};
    const auto n = [&](double v) { return num(static_cast<float>(v)); };
    QString stroke, pen;
    KZVSvgStroke(fColor, stroke);
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, pen, PenWidth(), Factor);
    // The filled text gets only a trailing space here, so the circle element below puts one in
    // front of it, while the unfilled text brings its own.
    const QString fill = fFill ? KZVSvgFillText(fBackColor) + u' ' : QStringLiteral(" fill=\"none\" ");
    // Starts as the item's bounds and is then reduced in turn by the circle, the inset and the
    // aspect ratio; each step needs the result of the one before.
    QRectF r(BaseToMM(fBoundsRect.Left), BaseToMM(fBoundsRect.Top), WidthMM(), HeightMM());
    if (fFrame == TKZVFrame::pfRectangle) {
        QString corner;
        if (fRadio != 0) {
            // Only rx is written, since SVG takes ry from rx when it is absent.
            QString radius;
            KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, radius, BaseToMM(fRadio), Factor);
            corner = QStringLiteral(" rx=\"") + radius + QStringLiteral("\" ");
        }
        svg.append(QStringLiteral("<rect x=\"") + n(r.left()) + QStringLiteral("\" y=\"") + n(r.top()) +
                   QStringLiteral("\" width=\"") + n(r.width()) + QStringLiteral("\" height=\"") + n(r.height()) +
                   QStringLiteral("\" ") + corner + fill + stroke + QStringLiteral(" stroke-width=\"") + pen +
                   QStringLiteral("\"/>"));
    } else if (fFrame != TKZVFrame::pfNone) {
        // The largest circle, centred across the longer side.
        const double radius = std::min(r.width(), r.height()) / 2;
        // A box of 40 x 20 gives a radius of 10 and a square of 20 x 20 in the middle.
        r = QRectF(r.center().x() - radius, r.center().y() - radius, 2 * radius, 2 * radius);
        if (fFill || PenWidth() > 0)
            svg.append(QStringLiteral("<circle cx=\"") + n(r.center().x()) + QStringLiteral("\" cy=\"") +
                       n(r.center().y()) + QStringLiteral("\" r=\"") + n(radius) + u'"' + (fFill ? u' ' + fill : fill) +
                       stroke + QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"/>"));
        if (fFrame == TKZVFrame::pfCircle) {
            // The picture goes into the square inscribed in the circle, so that its corners touch
            // the line: radius 10 gives a half side of about 7.07. A cropping circle keeps the
            // full square, because the clip path cuts the corners off.
            const double half = radius * std::sqrt(2.0) / 2;
            r = QRectF(r.center().x() - half, r.center().y() - half, 2 * half, 2 * half);
        }
    }
    if (fFrame != TKZVFrame::pfNone) {
        // Half the pen's width lies inside the frame line, so it is added to the padding: 1 mm of
        // padding and a pen of 0.5 mm move each side in by 1.25 mm.
        const double inset = BaseToMM(fPadding) + PenWidth() / 2;
        r.adjust(inset, inset, -inset, -inset);
    }
    QString clip;
    if (fFrame == TKZVFrame::pfCropCircle) {
        // The clip depends on this item's place and size, so its id carries the item's internal
        // number and is not shared as the filters are. It is built before FitImage, so the circle
        // follows the frame and not the fitted picture.
        const QString id = QStringLiteral("circle%1").arg(fInID);
        defs.append(QStringLiteral("<clipPath id=\"") + id + QStringLiteral("\">"));
        defs.append(QStringLiteral(" <circle cx=\"") + n(r.center().x()) + QStringLiteral("\" cy=\"") +
                    n(r.center().y()) + QStringLiteral("\" r=\"") + n(r.width() / 2) + QStringLiteral("\" />"));
        defs.append(QStringLiteral("</clipPath>"));
        clip = QStringLiteral(" clip-path=\"url(#") + id + QStringLiteral(")\"");
    }
    if (fAspectRatio) FitImage(r, fImgWidth, fImgHeight, fImgAlign);

    QString href;
    if (fEmbeded && !fArrayB.isEmpty()) {
        href = QStringLiteral("data:image/") + QLatin1String(kImageTypeNames[static_cast<int>(fImageType)]) +
               QStringLiteral(";base64,") + MimeBase64(fArrayB);
    } else {
        QString folder = fOwner.GetAbsoluteImagePath();
        // The separator is added only when the folder lacks one, in either style.
        if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
        // A path may hold characters such as an ampersand that cannot stand unescaped in an
        // attribute; the Base64 text above has none.
        KZVSvgEscape(folder + fFile, href);
    }
    // SVG paints in document order, so the image comes after its frame and lies over the frame's
    // fill.
    svg.append(QStringLiteral("<image") + SvgID(attrID) + QStringLiteral(" href=\"") + href +
               QStringLiteral("\" x=\"") + n(r.left()) + QStringLiteral("\" y=\"") + n(r.top()) +
               QStringLiteral("\" width=\"") + n(r.width()) + QStringLiteral("\" height=\"") + n(r.height()) + u'"' +
               clip + QLatin1String(filter.Attribute) + QStringLiteral("/>"));
}
