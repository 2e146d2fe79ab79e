/*
 * Paints a picture into its element's box, taken either from the element itself or from a data set
 * field. Draw is the entry: it has Resolve pick the source and set fValid, works out the box, then
 * paints the picture or, on the design surface, may paint a placeholder with the text Resolve
 * returned. WorkBitmapOf turns and greys a picture, and FitBox cuts the box to the picture's
 * proportions. The worked version of the element's own picture stays in fBitComo until fImgChange
 * asks for a new one; a field's picture is worked anew at each paint.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvimage.h"
#include "platform/canvas.h"
#include "platform/dataset.h"

#include <cmath>

namespace {

constexpr int32_t kPlaceholderPen = 5;
constexpr int32_t kPlaceholderInset = 10;
constexpr int32_t kPlaceholderFont = 350;
constexpr TColor kPlaceholderFrame = 0x808080;
constexpr TColor kPlaceholderText = 0x0000FF;

// Works in 64 bits before clamping, so coordinates near the int32_t limits cannot overflow. {0, 0,
// 100, 50} by 10 gives {10, 10, 90, 40}.
TZVIntRect Shrunk(const TZVIntRect& aR, int32_t aBy) {
    return {ZVClamp32(int64_t{aR.Left} + aBy), ZVClamp32(int64_t{aR.Top} + aBy), ZVClamp32(int64_t{aR.Right} - aBy),
            ZVClamp32(int64_t{aR.Bottom} - aBy)};
}

bool FillsFromFields(TZVFillType aFill) {
    return aFill == TZVFillType::ftField || aFill == TZVFillType::ftFieldCounter;
}

}  // namespace

// Success with a field leaves fValid true, the picture in aField and an empty text. Failure leaves
// fValid false and returns the field name for the placeholder.
QString TZVImage::Resolve(TZVDrawType aDrawType, TZVFillType aFill, TPicture& aField) {
    fValid = true;
    if (!Data() || !FillsFromFields(aFill)) return QStringLiteral("INVALID FILE : ") + fFileImage;
    // The early returns below rely on this: the flag turns true again once a field's picture has
    // loaded.
    fValid = false;
    if (aDrawType == TZVDrawType::tdLab || aDrawType == TZVDrawType::tdOpenDialog) return FieldName();
    const TDataSet* data = Owner().DataSet();
    if (!data || data->RecordCount() == 0) return FieldName();
    const TField& field = data->FieldByName(StoredFieldName());
    if (field.IsNull()) return FieldName();
    QByteArray bytes;
    field.SaveToStream(bytes);
    const TPictureKind kind = TPicture::GraphicClassOf(bytes);
    if (kind == TPictureKind::pkNone) return FieldName();
    try {
        aField.LoadFromData(bytes, kind);
    } catch (const EInvalidGraphic&) {
        return FieldName();
    }
    fValid = true;
    return {};
}

// Compares proportions by cross products, without fractions, and cuts the side of the box that is
// too long; fImgAlign decides which edge gives way. A 100 x 100 picture in a 400 x 100 box has 400
// * 100 > 100 * 100, so the width becomes 100: iaLeftTop moves the right edge, iaRightBottom the
// left, and iaCenter takes 150 off both.
TZVIntRect TZVImage::FitBox(TZVIntRect aBox, int32_t aWidth, int32_t aHeight) const {
    const int64_t bw = int64_t{aBox.Right} - aBox.Left;
    const int64_t bh = std::max<int64_t>(int64_t{aBox.Bottom} - aBox.Top, 1);
    const int64_t w = aWidth, h = std::max(aHeight, 1);
    if (bw * h > w * bh) {
        const int32_t d = ZVMulDiv(bh, w, h);
        switch (fImgAlign) {
            case TZVImageAlign::iaLeftTop: aBox.Right = ZVClamp32(int64_t{aBox.Left} + d); break;
            case TZVImageAlign::iaCenter: {
                // Halving drops an odd unit: a box 401 wide with d = 100 gets a spare of 150 and
                // ends up 101 wide.
                const int64_t spare = (bw - d) / 2;
                aBox.Left = ZVClamp32(aBox.Left + spare);
                aBox.Right = ZVClamp32(aBox.Right - spare);
                break;
            }
            case TZVImageAlign::iaRightBottom: aBox.Left = ZVClamp32(int64_t{aBox.Right} - d); break;
        }
    } else {
        const int32_t e = ZVMulDiv(bw, h, std::max<int64_t>(w, 1));
        switch (fImgAlign) {
            case TZVImageAlign::iaLeftTop: aBox.Bottom = ZVClamp32(int64_t{aBox.Top} + e); break;
            case TZVImageAlign::iaCenter: {
                const int64_t spare = (bh - e) / 2;
                aBox.Top = ZVClamp32(aBox.Top + spare);
                aBox.Bottom = ZVClamp32(aBox.Bottom - spare);
                break;
            }
            case TZVImageAlign::iaRightBottom: aBox.Top = ZVClamp32(int64_t{aBox.Bottom} - e); break;
        }
    }
    return aBox;
}

QImage TZVImage::WorkBitmap() const { return WorkBitmapOf(fPic); }

// Copies pixel by pixel to the turned place. 90 is a quarter turn anticlockwise: in a 3 x 2 source
// the top right pixel (2, 0) lands at (0, 0) of the 2 x 3 result. 270 turns clockwise.
QImage TZVImage::WorkBitmapOf(const TPicture& aPicture) const {
    // In RGB32 setPixel takes a colour; in an indexed image it would take a palette index.
    const QImage source = aPicture.Image().convertToFormat(QImage::Format_RGB32);
    const int w = source.width(), h = source.height();
    const bool upright = Angle() == 90 || Angle() == 270;
    QImage work(upright ? h : w, upright ? w : h, QImage::Format_RGB32);
    work.fill(Qt::white);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = source.pixel(x, y);
            switch (Angle()) {
                case 0: work.setPixel(x, y, pixel); break;
                case 90: work.setPixel(y, w - 1 - x, pixel); break;
                case 180: work.setPixel(w - 1 - x, h - 1 - y, pixel); break;
                case 270: work.setPixel(h - 1 - y, x, pixel); break;
                default: break;
            }
        }
    }
    if (!fGrayScale) return work;
    for (int y = 0; y < work.height(); ++y) {
        for (int x = 0; x < work.width(); ++x) {
            const QRgb p = work.pixel(x, y);
            // The weights add up to 1, so white stays 255. Pure red gives 0.299 * 255 = 76.2,
            // stored as 76.
            const int grey = int(std::lround(0.114 * qBlue(p) + 0.587 * qGreen(p) + 0.299 * qRed(p)));
            work.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return work;
}

void TZVImage::DrawPlaceholder(TCanvas& aCanvas, TZVIntRect aBox, const QString& aText) const {
    aCanvas.SetPen({TCanvasPenStyle::psInsideFrame, kPlaceholderPen, kPlaceholderFrame, false});
    aCanvas.SetBrush({TCanvasBrushStyle::bsClear, BackColor()});
    aCanvas.Rectangle({aBox.Left, aBox.Top, aBox.Right, aBox.Bottom});
    // The frame used the full box, the text starts from the inset one. aBox is a copy, so the
    // caller's box stays as it was.
    aBox = Shrunk(aBox, kPlaceholderInset);
    TCanvasFont font;
    font.Face = QStringLiteral("Arial");
    font.Height = kPlaceholderFont;
    font.Color = kPlaceholderText;
    font.Charset = 1;
    aCanvas.SetFont(font);
    aCanvas.SetTextAlign(TCanvasTextAlign::taTopCentre);
    aCanvas.SetCharacterExtra(0);
    aCanvas.TextOut({ZVClamp32(aBox.Left + (int64_t{aBox.Right} - aBox.Left) / 2), aBox.Top}, aText);
}

void TZVImage::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    // A record's picture is the run's alone: the label keeps its own picture and box.
    TPicture field;
    // Has to run before pic is chosen: it may fill field, and it sets the fValid that sizing and
    // painting read below.
    const QString placeholder = Resolve(aDrawType, aFill, field);
    const TPicture& pic = field.Empty() ? fPic : field;
    const bool upright = Angle() == 90 || Angle() == 270;
    const int32_t w = upright ? pic.PixelSize().height() : pic.PixelSize().width();
    const int32_t h = upright ? pic.PixelSize().width() : pic.PixelSize().height();
    const TZVCustomEditor* editor = Owner().Editor();
    TZVIntPoint corner = P2;
    if (fAutoSize && fValid && editor) {
        // Shrunk takes the pen off both sides further down, so it is added twice here: P1.X = 100,
        // a pen of 20 and a picture 300 wide give 440, and the inset leaves 300 again.
        const int64_t border = ShowBorder() ? 2 * int64_t{PenWidthHundredths()} : 0;
        corner = {ZVClamp32(P1.X + border + editor->PixelsToHundredthsX(w)),
                  ZVClamp32(P1.Y + border + editor->PixelsToHundredthsY(h))};
    }
    // The design surface stores the new corner; other draw types use it for this paint and leave
    // P2 alone.
    if (aDrawType == TZVDrawType::tdLab && corner != P2) {
        P2 = corner;
        UpdateSize();
    }
    const TZVIntPoint a = Offset(aPos, P1), b = Offset(aPos, corner);
    TZVIntRect box{a.X, a.Y, b.X, b.Y};
    if (ShowBorder()) {
        const int32_t pen = std::max(PenWidthHundredths(), 0);
        canvas->SetPen({TCanvasPenStyle::psInsideFrame, pen, Color(), false});
        canvas->SetBrush({TCanvasBrushStyle::bsClear, BackColor()});
        canvas->Rectangle({a.X, a.Y, ZVClamp32(int64_t{b.X} + 1), ZVClamp32(int64_t{b.Y} + 1)});
        box = Shrunk(box, pen);
    }
    // A picture without pixels in either direction has no shape to fit.
    const bool drawable = fValid && !pic.Empty() && !pic.Image().isNull() && w > 0 && h > 0;
    if (drawable) {
        if (fAspect) box = FitBox(box, w, h);
        const TCanvasRect target{box.Left, box.Top, box.Right, box.Bottom};
        if (Angle() != 0 || fGrayScale) {
            if (!field.Empty()) {
                canvas->DrawPicture(WorkBitmapOf(field), target);
            } else {
                // Code that changes the picture, the angle or the greyscale has to set fImgChange
                // or empty fBitComo, or the old bitmap is painted again.
                if (fImgChange || fBitComo.isNull()) {
                    fBitComo = WorkBitmap();
                    fImgChange = false;
                }
                canvas->DrawPicture(fBitComo, target);
            }
        } else {
            canvas->DrawPicture(pic.Image(), target);
        }
    } else if (!fValid && aDrawType == TZVDrawType::tdLab && Owner().MarkEmptyImage) {
        DrawPlaceholder(*canvas, box, placeholder);
    }
    // What follows is state for the design surface. It comes after P2 may have moved, so the
    // recorded frame matches the size just painted.
    if (aDrawType != TZVDrawType::tdLab) return;
    if (Locked()) DrawLockMark(*canvas, a);
    SetDrawnFrame({P1.X, P1.Y, P2.X, P2.Y});
    MarkBox(Data());
}
