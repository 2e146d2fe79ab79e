#pragma once

#include "legacy/zvelement.h"
#include "platform/picture.h"

#include <QImage>
#include <QString>

// Where a picture that keeps its aspect sits in its box.
enum class TZVImageAlign : uint8_t { iaLeftTop, iaCenter, iaRightBottom };

// A picture in the box P1 to P2: from a file, embedded in the label file,
// stored as a bitmap block, or a bound BLOB field's.
class TZVImage : public TZVData {
public:
    explicit TZVImage(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deImage; }

    // Properties
    const QString& FileImage() const { return fFileImage; }
    void SetFileImage(const QString& aValue);  // loads the picture; ignored when bound
    const QString& Relative() const { return fRelative; }
    const TPicture& Picture() const { return fPic; }
    // The picture itself; the work bitmap is rebuilt before the next drawing.
    void SetPicture(const TPicture& aValue);
    bool Valid() const { return fValid; }
    bool Aspect() const { return fAspect; }
    void SetAspect(bool aValue);
    bool AutoSize() const { return fAutoSize; }
    void SetAutoSize(bool aValue);
    bool GrayScale() const { return fGrayScale; }
    void SetGrayScale(bool aValue);
    TZVImageAlign ImageAlign() const { return fImgAlign; }
    void SetImageAlign(TZVImageAlign aValue);
    // The picture travels inside the label file; the element's own field
    // (TZVElement's stored values): no step, no event, no mark.
    bool Embeded = false;
    // The box's extent in the display unit; writing moves P2.
    float BoxWidth() const;
    void SetBoxWidth(float aValue);
    float BoxHeight() const;
    void SetBoxHeight(float aValue);
    void SetTransparent(bool aValue) override;
    void SetAngle(int32_t aValue) override;
    void SetBorder(const TZVIntRect& aValue) override;  // P2 follows the border's corner

    TRefPoints GetRefPoints() const override { return {P1, P2}; }

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;
    // The picture kind of the bytes at the reader's position, which stays.
    static TPictureKind PeekGraphicClass(TBinaryReader& aReader);

    // Drawing: the picture (or the bound field's) fitted into the box; on the
    // surface a placeholder stands for a picture that cannot be drawn.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;
    // The part of aBox a picture of aWidth x aHeight pixels fills by ImageAlign.
    TZVIntRect FitBox(TZVIntRect aBox, int32_t aWidth, int32_t aHeight) const;
    // The picture turned by Angle and, with GrayScale, in grey tones.
    QImage WorkBitmap() const;

private:
    // P2's coordinate aCorner := aStart + aValue (display unit), repainting both names.
    void SetExtent(int32_t& aCorner, int32_t aStart, int32_t aOld, float aValue, const char* aPoint, const char* aName);
    // Resolves the picture of a pass: a bound image takes its field's into
    // aField on output. Answers the placeholder text of an invalid picture.
    QString Resolve(TZVDrawType aDrawType, TZVFillType aFill, TPicture& aField);
    void DrawPlaceholder(TCanvas& aCanvas, TZVIntRect aBox, const QString& aText) const;
    // WorkBitmap of aPicture: the label's or a record's.
    QImage WorkBitmapOf(const TPicture& aPicture) const;
    // Loads FileImage; a failure is shown through the UI services.
    void LoadPictureFile();
    // The picture's bytes embedded in a whole file or read from a bitmap block.
    void ReadGraphic(TBinaryReader& aReader, int32_t aSize);

    bool fImgChange = false;
    QImage fBitComo;
    QString fFileImage;
    QString fRelative;
    TPicture fPic;
    bool fValid = false;
    bool fAspect = true;
    bool fAutoSize = false;
    bool fGrayScale = false;
    TZVImageAlign fImgAlign = TZVImageAlign::iaCenter;
};
