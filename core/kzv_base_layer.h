#pragma once

#include "core/kzv_font.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>
#include <memory>

class TJsonWriter;

class TKZVLabelOwner;
class TBinaryReader;
class TBinaryWriter;

// One layer of a label: options for its items, a Z position, and the style
// given to new items created on it. Created through Create, which hands the
// layer to its owner's list, or read complete before it joins it. Its
// setters and fields, as its creation (the label's AddLayer), mark nothing:
// host code makes them inside the label's ChangeParts, which marks the label
// where the file changed.
class TKZVLayer {
public:
    // Lifecycle
    static TKZVLayer& Create(TKZVLabelOwner& aOwner);
    static TKZVLayer& Create(TKZVLabelOwner& aOwner, const QString& aName, TAlphaColor aColor, TAlphaColor bColor);
    // A new layer read from a record; it joins the owner only when read, so a
    // record that raises leaves the owner as it was.
    static TKZVLayer& CreateFromData(TKZVLabelOwner& aOwner, int32_t aVersion, TBinaryReader& aReader);
    static TKZVLayer& CreateFromJson(TKZVLabelOwner& aOwner, int32_t aVersion, const TJson& aObject);
    void Assign(const TKZVLayer& aSource);

    // Properties
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue);  // raises on an empty name
    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue);
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue);
    TKZLineType LineType() const { return fLineType; }
    void SetLineType(TKZLineType aValue);
    TKZLayerOpts Options() const { return fOptions; }
    void SetOptions(TKZLayerOpts aValue) { fOptions = aValue; }
    uint16_t ZPos() const { return fZPos; }
    void SetZPos(uint16_t aValue) { fZPos = aValue; }
    float PenWidth() const;  // millimetres
    void SetPenWidth(float aValue);
    bool Bold() const { return fFont.Bold; }
    void SetBold(bool aValue);
    bool Italic() const { return fFont.Italic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fFont.Underline; }
    void SetUnderline(bool aValue);
    bool Strikeout() const { return fFont.Strikeout; }
    void SetStrikeout(bool aValue);
    const QString& FontName() const { return fFont.Name; }
    void SetFontName(const QString& aValue);
    float FontHeight() const;  // millimetres
    void SetFontHeight(float aValue);
    TAlphaColor FontColor() const { return fFont.Color; }
    void SetFontColor(TAlphaColor aValue);
    bool Fill() const { return fFill; }
    void SetFill(bool aValue);

    // Items on this layer
    void SetColor(TAlphaColor aValue, bool UpdateItems);
    void SetBackColor(TAlphaColor aValue, bool UpdateItems);
    void SetFontColor(TAlphaColor aValue, bool UpdateItems);
    void SetValues();

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    TKZVLayer(TKZVLabelOwner& aOwner, const QString& aName);
    static std::unique_ptr<TKZVLayer> New(TKZVLabelOwner& aOwner);

    TKZVLabelOwner& fOwner;
    QString fName;
    TAlphaColor fColor = 0xFF000000;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    TKZLineType fLineType = TKZLineType::iiSolid;
    TKZLayerOpts fOptions{TKZLayerOp::lopVisible, TKZLayerOp::lopPrint, TKZLayerOp::lopSelectable,
                          TKZLayerOp::lopExport};
    uint16_t fZPos = 0;
    int32_t fPenWidth = 100;
    TKZVFont fFont;
    bool fFill = true;
};
