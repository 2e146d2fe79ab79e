#pragma once

#include "core/kzv_basedraw.h"
#include "core/kzv_points.h"
#include "core/kzv_records.h"
#include "core/kzv_types.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>

// Optional capabilities of items. An item that has one implements the
// interface; callers ask an item for it and skip items without it. Lengths
// are in the label's display unit unless named Base (micrometres); pen
// widths, font heights, paddings and terminator sizes are in millimetres.

// In-place text editing.
class IKZVText {
public:
    static constexpr std::string_view IID = "{ECE487D4-1438-4B4C-90FB-E377E3147976}";
    virtual ~IKZVText() = default;
    virtual bool Style() = 0;
    virtual QString FName() = 0;
    virtual bool IsBold() = 0;
    virtual bool IsItalic() = 0;
    virtual bool IsUnderline() = 0;
    virtual bool IsStrikeOut() = 0;
    virtual float GetHeight() = 0;
    virtual float GetScaleX() = 0;
    virtual QString GetText() = 0;
    virtual TKZVSPoint Position(const TKZVBaseDraw& drw) = 0;
    virtual TAlphaColor FAColor() = 0;
    virtual void SetText(const QString& aText) = 0;
};

class IKZVFont {
public:
    static constexpr std::string_view IID = "{FC0F55E7-DEE4-4480-BE8B-C38707B626DB}";
    virtual ~IKZVFont() = default;
    virtual float GetInterline() = 0;
    virtual QString GetFontName() = 0;
    virtual float GetFontHeight() = 0;
    virtual bool GetBold() = 0;
    virtual bool GetItalic() = 0;
    virtual bool GetUnderline() = 0;
    virtual TAlphaColor GetFontColor() = 0;
    virtual void SetFontName(const QString& aValue) = 0;
    virtual void SetFontColor(TAlphaColor aValue) = 0;
    virtual void SetFontHeight(float aValue) = 0;
    virtual void SetInterline(float aValue) = 0;
    virtual void SetBold(bool aValue) = 0;
    virtual void SetItalic(bool aValue) = 0;
    virtual void SetUnderline(bool aValue) = 0;
    virtual void SetStrikeout(bool aValue) = 0;
};

// Data binding.
class IKZVData {
public:
    static constexpr std::string_view IID = "{3C7529D2-FBAB-4B84-8E0E-C92B202FC1F9}";
    virtual ~IKZVData() = default;
    // The kind while the label's data is linked, else ftNone; the kind the file holds.
    virtual TKZVFillType FillType() = 0;
    virtual TKZVFillType StoredFillType() const = 0;
    virtual QString FillName() = 0;
    // The field reference with its prefix.
    virtual QString SymFillName() = 0;
    virtual QString Format() = 0;
    virtual void SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) = 0;
};

class IKZVPadding {
public:
    static constexpr std::string_view IID = "{50EC85D1-7A1C-4895-A7AF-20A6E05EB8EF}";
    virtual ~IKZVPadding() = default;
    virtual float GetPaddingX() = 0;
    virtual float GetPaddingY() = 0;
    virtual void SetPaddingX(float aValue) = 0;
    virtual void SetPaddingY(float aValue) = 0;
};

class IKZVAlign {
public:
    static constexpr std::string_view IID = "{5B7D3CF2-0525-410A-A60C-14467ACC92BF}";
    virtual ~IKZVAlign() = default;
    virtual TKZVHorzAlign GetHorzAlign() = 0;
    virtual TKZVVertAlign GetVertAlign() = 0;
    virtual void SetHorzAlign(TKZVHorzAlign aValue) = 0;
    virtual void SetVertAlign(TKZVVertAlign aValue) = 0;
};

class IKZVRadio {
public:
    static constexpr std::string_view IID = "{E2CF8E29-8BF0-4CC7-9FFC-8D932D2D4DB6}";
    virtual ~IKZVRadio() = default;
    virtual float GetRadio() = 0;
    virtual int32_t GetBaseRadio() = 0;
    virtual void SetBaseRadio(int32_t aValue) = 0;
    virtual void SetRadio(float aValue) = 0;
};

class IKZVCenter {
public:
    static constexpr std::string_view IID = "{429D01EA-5D09-43A9-8E43-47F3345B1B4E}";
    virtual ~IKZVCenter() = default;
    virtual float GetCenterX() = 0;
    virtual float GetCenterY() = 0;
    // Midpoint of the defining points.
    virtual int64_t CalcCenterX() = 0;
    virtual int64_t CalcCenterY() = 0;
    virtual void SetCenterX(float aValue) = 0;
    virtual void SetCenterY(float aValue) = 0;
};

class IKZVBack {
public:
    static constexpr std::string_view IID = "{469A4603-5DD1-4905-B502-392528F2960A}";
    virtual ~IKZVBack() = default;
    virtual TAlphaColor GetBackColor() = 0;
    virtual bool GetFilled() = 0;
    virtual void SetFilled(bool aValue) = 0;
    virtual void SetBackColor(TAlphaColor aValue) = 0;
};

class IKZVWidthHeight {
public:
    static constexpr std::string_view IID = "{C456453F-6323-4CAF-9350-86131E7E9A69}";
    virtual ~IKZVWidthHeight() = default;
    virtual float GetHeight() = 0;
    virtual float GetWidth() = 0;
    virtual void SetHeight(float aValue) = 0;
    virtual void SetWidth(float aValue) = 0;
};

class IKZVAngle {
public:
    static constexpr std::string_view IID = "{E3317589-FD39-4880-9737-06265871898B}";
    virtual ~IKZVAngle() = default;
    virtual TKZVAngle GetAngle() = 0;
    virtual void SetAngle(TKZVAngle aValue) = 0;
};

// Every item has a stroke.
class IKZVStroke {
public:
    static constexpr std::string_view IID = "{A302C5E3-B037-40E6-9C10-2BA2D42EB726}";
    virtual ~IKZVStroke() = default;
    virtual float GetPenWidth() = 0;
    virtual TAlphaColor GetColor() = 0;
    virtual void SetColor(TAlphaColor aValue) = 0;
    virtual void SetPenWidth(float aValue) = 0;
};

class IKZVStyle {
public:
    static constexpr std::string_view IID = "{A64A7396-4B3F-49E2-85C1-B20DC9130BF0}";
    virtual ~IKZVStyle() = default;
    virtual TKZLineType GetLineType() = 0;
    virtual void SetLineType(TKZLineType aValue) = 0;
};

// A caption (arrow lines, levels).
class IKZVSText {
public:
    static constexpr std::string_view IID = "{F30DC28B-1BCC-4996-9126-04A8F1887B2B}";
    virtual ~IKZVSText() = default;
    virtual QString GetText() = 0;
    virtual void SetText(const QString& aValue) = 0;
};

class IKZVSize {
public:
    static constexpr std::string_view IID = "{52E8C72F-323C-4E5D-B45E-8B1B3E349203}";
    virtual ~IKZVSize() = default;
    virtual float GetHeight() = 0;
    virtual float GetWidth() = 0;
    virtual int64_t GetBaseWidth() = 0;
    virtual int64_t GetBaseHeight() = 0;
    virtual void SetHeight(float aValue) = 0;
    virtual void SetWidth(float aValue) = 0;
    virtual void SetBaseHeight(int64_t aValue) = 0;
    virtual void SetBaseWidth(int64_t aValue) = 0;
};

// Line terminators.
class IKZVSTerm {
public:
    static constexpr std::string_view IID = "{1BC3D385-9EC6-4CDB-8F77-A2C003C1C3C7}";
    virtual ~IKZVSTerm() = default;
    virtual float GetSizeFrom() = 0;
    virtual float GetSizeTo() = 0;
    virtual TAlphaColor GetFromColor() = 0;
    virtual TAlphaColor GetToColor() = 0;
    virtual TKZVTermType GetFromType() = 0;
    virtual TKZVTermType GetToType() = 0;
    virtual void SetFromType(TKZVTermType aValue) = 0;
    virtual void SetToType(TKZVTermType aValue) = 0;
    virtual void SetFromColor(TAlphaColor aValue) = 0;
    virtual void SetToColor(TAlphaColor aValue) = 0;
    virtual void SetSizeFrom(float aValue) = 0;
    virtual void SetSizeTo(float aValue) = 0;
};

// A target of links.
class IKZVLink {
public:
    static constexpr std::string_view IID = "{695AC500-7B6B-4E76-99F1-936D6A600CD7}";
    virtual ~IKZVLink() = default;
    virtual TKZVBase LinkPoint(uint16_t aPos) = 0;
    virtual int32_t InternalID() = 0;
    virtual bool CheckLink(int64_t bx, int64_t by, TKZLink& aLink) = 0;
};

// What the SVG writer and the renderers read of a linear barcode.
class IKZVBarcode {
public:
    static constexpr std::string_view IID = "{7A46D540-3B46-4223-BBAB-17F582083A4B}";
    virtual ~IKZVBarcode() = default;
    virtual float GetBarWidth() = 0;
    virtual float GetBarHeight() = 0;
    virtual float GetPaddingX() = 0;
    virtual float GetPaddingY() = 0;
    virtual float GetBarWidthFactor() = 0;
    virtual TKZVHorzAlign GetHorzAlign() = 0;
    virtual TKZVAngle GetAngle() = 0;
    virtual float GetFontHeight() = 0;
    virtual bool GetShowNumber() = 0;
    virtual TKZVBarType GetCodeType() = 0;
    virtual QByteArray GetCCode() = 0;   // the code with its check digit
    virtual QByteArray GetDrCode() = 0;  // the bar pattern
    virtual QByteArray GetBarCode() = 0;
    virtual QString GetFontName() = 0;
    // A display-unit length in pixels at dpi, fractional and rounded.
    virtual float DrawValue(float aValue, int32_t dpi) = 0;
    virtual int32_t PrintValue(float aValue, int32_t dpi) = 0;
};

class TKZVBaseLibSymbol;
class TKZVDimStyle;

// A link item: two ends bound by internal item ID and a route of points (micrometres, 1-based).
class IKZVLinkEnds {
public:
    virtual ~IKZVLinkEnds() = default;
    virtual int32_t GetFromID() = 0;
    virtual int32_t GetToID() = 0;
    // Store the ID and bind the end to the linkable item with that internal ID (unbound when none).
    virtual void SetFromID(int32_t aValue) = 0;
    virtual void SetToID(int32_t aValue) = 0;
    // The bound ends; null when unbound.
    virtual IKZVLink* FromEnd() = 0;
    virtual IKZVLink* ToEnd() = 0;
    virtual TKZLinkType GetLinkType() = 0;
    virtual int32_t NumLinkPoints() = 0;
    virtual TKZVPto GetLinkPoint(int32_t aIndex) = 0;
    virtual bool SetBasePoint(int32_t aIndex, int32_t bx, int32_t by, bool aCalc) = 0;
};

// A polyline or arc link keeps a route of its own; the others are routed from their ends.
inline bool KZVKeepsRoute(IKZVLinkEnds& aLink) {
    const TKZLinkType type = aLink.GetLinkType();
    return type == TKZLinkType::ltPolyline || type == TKZLinkType::ltArc;
}

// An arc through three points: its start, a point on the way and its end (1-based).
class IKZVArcPoints {
public:
    virtual ~IKZVArcPoints() = default;
    virtual float GetPX(int32_t Index) const = 0;
    virtual float GetPY(int32_t Index) const = 0;
};

// A symbol item: bound to a library symbol of its label by GUID.
class IKZVSymbolRef {
public:
    virtual ~IKZVSymbolRef() = default;
    virtual QString SymbolGuid() = 0;
    virtual TKZVBaseLibSymbol* GetSymbol() = 0;
    virtual void SetSymbol(TKZVBaseLibSymbol* aValue) = 0;
};

// A dimension item: bound to a dimension style of its label by 16-bit ID.
class IKZVDimRef {
public:
    virtual ~IKZVDimRef() = default;
    virtual int16_t DimStyleID() = 0;
    virtual TKZVDimStyle* GetDimStyle() = 0;
    virtual void SetDimStyle(TKZVDimStyle* aValue) = 0;
};

// An arrow line that shows its measured length as its text.
class IKZVMeasured {
public:
    virtual ~IKZVMeasured() = default;
    virtual bool TextMeasure() = 0;
};
