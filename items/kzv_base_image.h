#pragma once

#include "core/kzv_base_2ditem.h"
#include "items/kzv_item_binding.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A picture: a file of the label's images folder, bytes held in the item
// (embedded) or a picture field of the label's data. A frame (rectangle,
// circle, or a circle cropping the picture), the aspect ratio with an
// alignment, a colour filter and quarter turns; sixteen connection points on
// its rectangle for links. The renderer decodes the picture whenever the
// need-to-read flag is set and stores its pixel size here.
class TKZVBaseImage : public TKZV2DItem,
                      public IKZVWidthHeight,
                      public TKZVItemData,
                      public IKZVAngle,
                      public IKZVLink {
public:
    // Lifecycle
    TKZVBaseImage(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseImage(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Picture source. Assigning an absolute name copies the file into the
    // images folder (unless one of that name is there) and stores its bare
    // name; a failed copy raises EInOutError and changes nothing.
    const QString& FileName() const { return fFile; }
    void SetFileName(const QString& aValue);
    // The stream's whole content becomes the embedded bytes.
    void LoadStream(const QByteArray& aStream);
    const QByteArray& Bytes() const { return fArrayB; }
    bool Embeded() const { return fEmbeded; }
    void SetEmbeded(bool aValue) { Change(fEmbeded, aValue, 0, TKZVNotify::ntChanged); }
    TKZVImgType ImageType() const { return fImageType; }
    bool NeedRead() const { return fNeedRead; }

    // Appearance; Frame and Filter record undo commands
    TKZVImgFilter Filter() const { return fFilter; }
    void SetFilter(TKZVImgFilter aValue);
    TKZVFrame Frame() const { return fFrame; }
    void SetFrame(TKZVFrame aValue);
    bool AspectRatio() const { return fAspectRatio; }
    void SetAspectRatio(bool aValue) { Change(fAspectRatio, aValue, 0, TKZVNotify::ntChanged); }
    TKZVImgAlign ImageAlign() const { return fImgAlign; }
    void SetImageAlign(TKZVImgAlign aValue) { Change(fImgAlign, aValue, 0, TKZVNotify::ntChanged); }
    // Display unit: the padding at most a quarter of the height, the corner radius at most the height.
    float Padding() const;
    void SetPadding(float aValue);
    float Radio() const;
    void SetRadio(float aValue);

    // Decoded pixel size, stored by the renderer
    int32_t ImgWidth() const { return fImgWidth; }
    int32_t ImgHeight() const { return fImgHeight; }

    // IKZVWidthHeight, IKZVAngle
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    void SetWidth(float aValue) override { TKZV2DItem::SetWidth(aValue); }
    void SetHeight(float aValue) override { TKZV2DItem::SetHeight(aValue); }
    TKZVAngle GetAngle() override { return fAngle; }
    void SetAngle(TKZVAngle aValue) override { TKZVBaseItem::SetAngle(aValue); }

    // IKZVLink: positions 1 to 16 clockwise from the top-left corner
    TKZVBase LinkPoint(uint16_t aPos) override;
    int32_t InternalID() override { return fInID; }
    bool CheckLink(int64_t bx, int64_t by, TKZLink& aLink) override;

    // Data binding (IKZVData): "6" a Base64 text field, "[" a picture field
    TKZVFillType FillType() override;
    QString SymFillName() override { return {}; }
    void SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) override;
    void SetBinding(const TKZVBinding& aBinding, const QString& aFormat) override;

    // Overrides
    bool IsData() override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // ordinals 21 and 22
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void UpdateData(bool aFlag) override;
    TKZVBase CenterPoint() override { return BoundsCenter(); }
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the 2D record, then the picture's fields and bytes
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    // The pixel size a file holds: none for a picture it neither embeds nor names,
    // which its reader could not measure.
    int32_t CarriedSize(int32_t aSize) const { return fEmbeded || !fFile.isEmpty() ? aSize : 0; }
    void ReadDone() override { aIsData = Bound(); }
    // The bytes of Base64 picture text, plain or in MIME lines; empty when it is not Base64.
    static QByteArray Base64Picture(const QString& aText);
    // The renderer's measure of the decoded picture; 0 x 0 when none.
    void SetImageSize(int32_t aWidth, int32_t aHeight);

    QString fFile;
    TKZVImgFilter fFilter = TKZVImgFilter::ifNone;
    bool fAspectRatio = true;
    bool fEmbeded = true;
    TKZVImgAlign fImgAlign = TKZVImgAlign::iaCenter;
    TKZVFrame fFrame = TKZVFrame::pfNone;
    int32_t fImgWidth = 0;
    int32_t fImgHeight = 0;
    int32_t fImgAngWidth = 0;
    int32_t fImgAngHeight = 0;
    int32_t fRadio = 0;
    int32_t fPadding = 0;
    TKZVImgType fImageType = TKZVImgType::itNone;
    QByteArray fArrayB;
};

// The picture type of a file name by its extension, ignoring case.
TKZVImgType KZVImageTypeOf(const QString& aFileName);
