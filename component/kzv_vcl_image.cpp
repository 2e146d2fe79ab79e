/*
 * Decodes an image item's picture, places it in its frame and draws it on screen or paper.
 * CalcSize fills fPicture and has to run before Draw, which shows nothing without it. Draw and
 * Print share PlaceImage, so frame, padding and alignment follow the same arithmetic on both
 * devices. A bound image is decoded again in Print for the current record into a local picture,
 * which leaves fPicture alone.
 */
#include "component/kzv_vcl_image.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"
#include "core/kzv_base_label.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numbers>

TKZVImage::TKZVImage(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseImage(aOwner, aPreview) {}

// The bytes held in the item, else the file of the images folder; a picture
// that is missing or does not decode is 0 x 0.
void TKZVImage::CalcSize(int16_t aKind) {
    TKZVBaseImage::CalcSize(aKind);
    // When nothing has to be read again, the picture decoded earlier stays in use.
    if (!NeedRead()) return;
    TPicture picture;
    try {
        // Held bytes win over the file name. A file that does not exist leaves the picture empty
        // without an exception; only EInvalidGraphic is caught here.
        if (!fArrayB.isEmpty()) {
            picture.LoadFromData(fArrayB, TPicture::GraphicClassOf(fArrayB));
        } else if (!fFile.isEmpty()) {
            const QString file = QDir(fOwner.GetAbsoluteImagePath()).filePath(fFile);
            if (QFileInfo(file).isFile()) picture.LoadFromFile(file);
        }
    } catch (const EInvalidGraphic&) {
        picture.Clear();
    }
    fPicture = picture.Empty() ? QImage() : picture.Image();
    // An embedded image read from its file keeps the picture as PNG bytes.
    if (fEmbeded && fArrayB.isEmpty() && !fPicture.isNull()) {
        // The buffer writes straight into fArrayB, so the next read takes these bytes and no
        // longer needs the file.
        QBuffer buffer(&fArrayB);
        buffer.open(QIODevice::WriteOnly);
        fPicture.save(&buffer, "PNG", 80);
    }
    const QSize size = picture.Empty() ? QSize(0, 0) : picture.PixelSize();
    SetImageSize(size.width(), size.height());
}

namespace {

// Grey by luminance on the screen; on paper the printer's rounded weights.
constexpr TColorMatrix kScreenGrey{.299f, .587f, .114f, 0, 0, .299f, .587f, .114f, 0, 0,
                                   .299f, .587f, .114f, 0, 0, 0,     0,     0,     1, 0};
constexpr TColorMatrix kPaperGrey{.3f, .59f, .11f, 0, 0, .3f, .59f, .11f, 0, 0, .3f, .59f, .11f, 0, 0, 0, 0, 0, 1, 0};
// Three equal rows make the result grey: 1.5 times the sum of red, green and blue. Black stays 0,
// while a sum of 2/3 already reaches 1, so all but dark colours turn white. The last row keeps
// alpha.
constexpr TColorMatrix kHighContrast{1.5f, 1.5f, 1.5f, 0, 0, 1.5f, 1.5f, 1.5f, 0, 0,
                                     1.5f, 1.5f, 1.5f, 0, 0, 0,    0,    0,    1, 0};

// Null means the picture is drawn with its own colours.
const TColorMatrix* FilterMatrix(TKZVImgFilter aFilter, bool aPrint) {
    if (aFilter == TKZVImgFilter::ifGrayScale) return aPrint ? &kPaperGrey : &kScreenGrey;
    return aFilter == TKZVImgFilter::ifBlackWhite ? &kHighContrast : nullptr;
}

struct TImagePlace {
    QRectF Box;   // the frame
    QRectF Dest;  // the picture, not turned
};

// The frame of the item box, and the picture's place inside it.
TImagePlace PlaceImage(const TKZVDraw& drw, const TKZVBaseImage& aImage, const QRectF& aBox, int64_t aPadding,
                       QSize aPicture) {
    using enum TKZVFrame;
    // The picture's sides must not be 0, since the aspect ratio divides by them; Draw and Print
    // return before this for an empty picture.
    const TKZVFrame frame = aImage.Frame();
    TImagePlace place{aBox, aBox};
    if (frame == pfCircle || frame == pfCropCircle) {
        // The circle takes the shorter side as its diameter and is centred along the longer one: a
        // 200 x 100 box at the origin gives a radius of 50 and a circle box from x = 50 to 150.
        const double ra = std::min(aBox.width(), aBox.height()) / 2;
        const QPointF corner = aBox.width() > aBox.height() ? QPointF(aBox.center().x() - ra, aBox.top())
                                                            : QPointF(aBox.left(), aBox.center().y() - ra);
        place.Box = place.Dest = QRectF(corner, QSizeF(2 * ra, 2 * ra));
        if (frame == pfCircle) {
            // Half the side of the square inscribed in the circle, so the picture's corners touch
            // the ring: a radius of 50 gives 35.4. A cropped circle keeps the full box and is
            // clipped when drawn.
            const double half = ra * std::numbers::sqrt2 / 2;
            place.Dest = QRectF(place.Box.center() - QPointF(half, half), QSizeF(2 * half, 2 * half));
        }
    }
    if (frame != pfNone) {
        // The pen straddles the frame's edge, so half its width is kept free besides the padding.
        // Without a frame, neither applies.
        const double pen = KZVDrawMMY(drw, aImage.PenWidth()) / 2;
        const double dx = pen + drw.GetDrawX(aPadding), dy = pen + drw.GetDrawY(aPadding);
        place.Dest.adjust(dx, dy, -dx, -dy);
    }
    // Without a fixed aspect ratio the picture is stretched over the whole place.
    if (!aImage.AspectRatio()) return place;
    // A quarter turn swaps the sides that the picture shows to the box.
    const bool across = aImage.Angle() == TKZVAngle::ag90 || aImage.Angle() == TKZVAngle::ag270;
    const double w = across ? aPicture.height() : aPicture.width();
    const double h = across ? aPicture.width() : aPicture.height();
    const QRectF ref = frame == pfCircle || frame == pfCropCircle ? place.Dest : place.Box;
    // The part of the spare room that goes before the picture; the rest goes after it.
    const double share = aImage.ImageAlign() == TKZVImgAlign::iaLeftTop  ? 0
                         : aImage.ImageAlign() == TKZVImgAlign::iaCenter ? 0.5
                                                                         : 1;
    // A relatively wider picture fills the width and is trimmed in height, otherwise the reverse.
    // Unframed and centred, a 100 x 100 picture in a 200 x 100 box leaves 100 spare, so it runs
    // from x = 50 to 150.
    if (w / h >= ref.width() / ref.height()) {
        const double spare = ref.height() - h * ref.width() / w;
        place.Dest.adjust(0, spare * share, 0, -spare * (1 - share));
    } else {
        const double spare = ref.width() - w * ref.height() / h;
        place.Dest.adjust(spare * share, 0, -spare * (1 - share), 0);
    }
    return place;
}

QPainterPath FrameOval(const QRectF& aBox) {
    QPainterPath oval;
    oval.addEllipse(aBox);
    return oval;
}

}  // namespace

// Draws the frame first and the picture over it; the colour filter reaches only the picture.
void TKZVImage::Draw(TKZVBaseDraw& aDrw) {
    using enum TKZVFrame;
    if (fPicture.isNull() || fImgWidth == 0 || fImgHeight == 0) return;
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const TImagePlace place = PlaceImage(drw, *this, SkiaItemBox(drw, *this).normalized(), fPadding, fPicture.size());
    TPaint& p = drw.kP;
    const float rx = drw.GetDrawX(fRadio), ry = drw.GetDrawY(fRadio);
    if (fFrame == pfNone) {
        // An unframed picture gets a thin grey outline only in the dsLabel state and while it is
        // not selected.
        if (drw.State() == TKZVDrawState::dsLabel && State() != TKZVItemState::isSelected) {
            p.Dash.clear();
            p.Style = TPaintStyle::psStroke;
            p.Color = 0xFFC0C0C0;
            p.Width = KZVDrawMMY(drw, 0.1f);
            const float inset = p.Width / 2;
            drw.kC->DrawPath(SkiaFramePath(place.Box.adjusted(inset, inset, -inset, -inset), rx, ry), p);
            p.Width = 0;
        }
    } else {
        p.Dash.clear();
        p.AntiAlias = true;
        const TKZVAreaStyle style = AreaStyleOf(*this, TKZLineType::iiSolid);
        if (fFrame == pfRectangle) {
            const float inset = KZVDrawMMY(drw, PenWidth()) / 2;
            DrawSkiaArea(drw, style, SkiaFramePath(place.Box, rx, ry),
                         SkiaFramePath(place.Box.adjusted(inset, inset, -inset, -inset), rx, ry));
        } else {
            DrawSkiaArea(drw, style, FrameOval(place.Box), FrameOval(place.Box));
        }
    }
    const TColorMatrix* matrix = FilterMatrix(fFilter, false);
    TDevicePainter& c = *drw.kC;
    c.Save();
    // Clipped before the turn, so the oval is set in the unturned coordinates of Dest. Save and
    // Restore keep clip and turn from later drawing.
    if (fFrame == pfCropCircle) c.ClipPath(FrameOval(place.Dest));
    QRectF into = place.Dest;
    if (fAngle != TKZVAngle::ag0) {
        // The turn is about the centre of Dest, so the rectangle is rebuilt around the origin. For
        // a quarter turn its sides are swapped first: a 100 x 50 Dest is drawn as 50 x 100 and
        // covers 100 x 50 once turned.
        c.Translate(float(into.center().x()), float(into.center().y()));
        c.Rotate(TurnOf(fAngle));
        const bool across = fAngle == TKZVAngle::ag90 || fAngle == TKZVAngle::ag270;
        const QSizeF size = across ? into.size().transposed() : into.size();
        into = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
    }
    c.DrawPicture(fPicture, into, matrix);
    c.Restore();
}

void TKZVImage::Print(TKZVBaseDraw& aDrw) {
    using enum TKZVFrame;
    // A bound image prints the picture of its field in the current record.
    QImage picture = fPicture;
    if (FillType() != TKZVFillType::ftNone) {
        // The design picture is dropped first, so a record with no picture, or one that does not
        // decode, prints nothing, not even the frame.
        picture = QImage();
        const QByteArray bytes = RecordPicture();
        if (!bytes.isEmpty()) {
            TPicture decoded;
            try {
                decoded.LoadFromData(bytes, TPicture::GraphicClassOf(bytes));
                picture = decoded.Image();
            } catch (const EInvalidGraphic&) {
                picture = QImage();
            }
        }
    }
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0) return;
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const TImagePlace place = PlaceImage(drw, *this, PrintItemBox(drw, *this).normalized(), fPadding, picture.size());
    const TKZVAreaStyle style = AreaStyleOf(*this, TKZLineType::iiSolid);
    // The radius is divided by 1000 before conversion to pixels, so a stored 2000 counts as 2
    // millimetres.
    if (fFrame == pfRectangle)
        PrintGdipArea(drw, style, PrintFramePath(place.Box, float(fRadio) / 1000 * drw.MMyToPto()));
    else if (fFrame != pfNone)
        PrintGdipArea(drw, style, FrameOval(place.Box));
    // The picture turned in place: a quarter turn counter-clockwise for ag90.
    const QImage turned = fAngle == TKZVAngle::ag0 ? picture : picture.transformed(QTransform().rotate(TurnOf(fAngle)));
    const TColorMatrix* matrix = FilterMatrix(fFilter, true);
    // The pixels are already turned here, so the picture goes straight into Dest without the
    // rotation and side swap that Draw needs.
    TDevicePainter& c = *drw.aG;
    c.Save();
    if (fFrame == pfCropCircle) c.ClipPath(FrameOval(place.Dest));
    c.DrawPicture(turned, place.Dest, matrix);
    c.Restore();
}

QByteArray TKZVImage::RecordPicture() const {
    const TKZVBaseLabel& label = RendererLabel(*this);
    QByteArray bytes;
    // Other fill types fetch the field's graphic as bytes. For ftImg64 the field holds text, so it
    // is read as a plain ftField value and then decoded from Base64.
    if (fFillType != TKZVFillType::ftImg64) return label.DataGraphic(fField, bytes) ? bytes : QByteArray();
    return Base64Picture(label.DataValue(fField, QString(), TKZVFillType::ftField));
}
