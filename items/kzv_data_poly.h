#pragma once

#include "core/kzv_font.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TBinaryReader;
class TBinaryWriter;
class TJsonWriter;
class TKZVBasePoly;

// A styled run of a poly-text: its text, font and optional background, and
// what the renderer measured of its result text. It belongs to one poly-text,
// which owns it; its setters notify that item.
class TKZVBaseData {
public:
    // Lifecycle: Arial at 6 mm
    explicit TKZVBaseData(TKZVBasePoly& aOwner);
    virtual ~TKZVBaseData() = default;
    TKZVBaseData(const TKZVBaseData&) = delete;
    TKZVBaseData& operator=(const TKZVBaseData&) = delete;

    // Text and font
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue);
    const TKZVFont& Font() const { return fFont; }
    const QString& FontName() const { return fFont.Name; }
    void SetFontName(const QString& aValue);
    float FontHeight() const { return fFont.HeightMM(); }
    int32_t GetBaseFontHeight() const { return fFont.Height; }
    void SetFontHeight(float aValue);
    bool Bold() const { return fFont.Bold; }
    void SetBold(bool aValue);
    bool Italic() const { return fFont.Italic; }
    void SetItalic(bool aValue);
    // The style flags and colours below store only.
    bool Underline() const { return fFont.Underline; }
    void SetUnderline(bool aValue) { fFont.Underline = aValue; }
    bool Strikeout() const { return fFont.Strikeout; }
    void SetStrikeout(bool aValue) { fFont.Strikeout = aValue; }
    TAlphaColor FontColor() const { return fFont.Color; }
    void SetFontColor(TAlphaColor aValue) { fFont.Color = aValue; }
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue) { fBackColor = aValue; }
    bool FillBackground() const { return fFillBack; }
    void SetFillBackground(bool aValue) { fFillBack = aValue; }

    // A new run's text, and the font of another run when there is one (not its strikeout).
    void StoreRun(const QString& aText, const TKZVFont* aFont);
    // The text without notice: a data value while labels are printed.
    void StoreText(const QString& aValue) { fText = aValue; }

    // Measured by the renderer: micrometres, or the label unit
    void SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio);
    int32_t BaseWidth() const { return fWidth; }
    int32_t BaseAscent() const { return fAscent; }
    int32_t BaseDescent() const { return fDescent; }
    int64_t BaseHeight() const;
    float Width() const;
    float Ascent() const;
    float Descent() const;
    float Height() const;
    double Ratio() const { return fRatio; }

    // Records
    virtual void WriteData(TBinaryWriter& bW) const;
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR);
    virtual void WriteJson(TJsonWriter& aWriter) const;
    virtual void ReadJson(int32_t aVersion, const TJson& aJson);

protected:
    TKZVBasePoly& fOwner;
    bool fFillBack = false;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    TKZVFont fFont;
    QString fText;
    int32_t fWidth = 0;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    double fRatio = 1.0;
};

// A run that can be bound to a data value and carry an application
// identifier written before it: what a poly-text holds.
class TKZVDataPoly : public TKZVBaseData {
public:
    explicit TKZVDataPoly(TKZVBasePoly& aOwner) : TKZVBaseData(aOwner) {}

    // Binding: "@" counter, "{" JSON, "~" field, "?" question; any other
    // reference (value lists too) or the list text "Unassign" unbinds.
    const QString& Field() const { return fField; }
    void SetField(const QString& aValue);
    TKZVFillType FillType() const { return fFillType; }
    // The reference with its prefix.
    QString SymField() const;
    bool Bound() const { return aIsData; }
    // The field as given, with no prefix read: the run stays unbound until SetField.
    void StoreFieldName(const QString& aValue) { fField = aValue; }
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { fFormat = aValue; }

    // The application identifier, and whether it is written in parentheses; each measures the item again.
    const QString& IA() const { return fIA; }
    void SetIA(const QString& aValue);
    bool AddParenthesis() const { return fAddPar; }
    void SetAddParenthesis(bool aValue);

    // The identifier, then the text or, for a bound run while labels are printed, its data value.
    QString ResText() const;

    // Records
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

private:
    // Stores the field as read, without its prefix.
    void StoreField(const QString& aField, TKZVFillType aFillType);

    bool fAddPar = false;
    QString fField;
    TKZVFillType fFillType = TKZVFillType::ftNone;
    QString fIA;
    QString fFormat;
    bool aIsData = false;
};

// The smallest binary record of a run (bytes), for checking a run count.
constexpr int64_t KZVMinRunRecord = 25;
