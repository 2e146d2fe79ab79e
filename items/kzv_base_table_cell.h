#pragma once

#include "core/kzv_font.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TJsonWriter;

class TKZVColumn;
class TBinaryReader;
class TBinaryWriter;

// One formatted cell of a table column: the header, the data rows or the
// footer. Setters of the layout (group A) make the table re-measure the
// column and notify it; setters of the look (group B) only refresh the
// editing state. No cell setter records an undo command.
// Largest line spacing of a cell or title.
constexpr float KZVMaxCellInterline = 3.0f;

class TKZVTableCell {
public:
    // Lifecycle
    explicit TKZVTableCell(TKZVColumn& aOwner);
    virtual ~TKZVTableCell() = default;
    TKZVTableCell(const TKZVTableCell&) = delete;
    TKZVTableCell& operator=(const TKZVTableCell&) = delete;
    TKZVColumn& Owner() const { return fOwner; }
    // Copies everything but the text.
    virtual void AssignFormat(const TKZVTableCell& aSource);

    // Layout (group A); heights in millimetres, stored as micrometres
    float Height() const { return static_cast<float>(fHeight) / 1000.0f; }
    int32_t BaseHeight() const { return fHeight; }
    void SetHeight(float aValue);
    float FontHeight() const { return static_cast<float>(fFont.Height) / 1000.0f; }
    int32_t BaseFontHeight() const { return fFont.Height; }
    void SetFontHeight(float aValue);
    bool Bold() const { return fFont.Bold; }
    void SetBold(bool aValue) { SetLayout(fFont.Bold, aValue); }
    bool Italic() const { return fFont.Italic; }
    void SetItalic(bool aValue) { SetLayout(fFont.Italic, aValue); }
    TKZVHorzAlign HorzAlign() const { return fHorzAlign; }
    void SetHorzAlign(TKZVHorzAlign aValue) { SetLayout(fHorzAlign, aValue); }
    TKZVVertAlign VertAlign() const { return fVertAlign; }
    void SetVertAlign(TKZVVertAlign aValue) { SetLayout(fVertAlign, aValue); }
    bool WrapText() const { return fWrapText; }
    void SetWrapText(bool aValue) { SetLayout(fWrapText, aValue); }
    const QString& FontName() const { return fFont.Name; }
    void SetFontName(const QString& aValue) { SetLayout(fFont.Name, aValue); }
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue) { SetLayout(fText, aValue); }
    // Line spacing, 0.2 to 3.
    float Interline() const { return fInterline; }
    void SetInterline(float aValue);

    // Look (group B)
    bool FillBackground() const { return fFillBack; }
    void SetFillBackground(bool aValue) { SetLook(fFillBack, aValue); }
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue) { SetLook(fBackColor, aValue); }
    TAlphaColor FontColor() const { return fFont.Color; }
    void SetFontColor(TAlphaColor aValue) { SetLook(fFont.Color, aValue); }
    bool Underline() const { return fFont.Underline; }
    void SetUnderline(bool aValue) { SetLook(fFont.Underline, aValue); }
    bool Strikeout() const { return fFont.Strikeout; }
    void SetStrikeout(bool aValue) { SetLook(fFont.Strikeout, aValue); }
    TKZVGradient Gradient() const { return fGradient; }
    void SetGradient(TKZVGradient aValue) { fGradient = aValue; }
    TAlphaColor GradientToColor() const { return fGradColor; }
    void SetGradientToColor(TAlphaColor aValue) { fGradColor = aValue; }

    // Records; the binary form has no room for the wrap flag
    virtual void WriteJson(TJsonWriter& aWriter) const;
    virtual void WriteData(TBinaryWriter& bW) const;
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR);
    virtual void ReadJson(int32_t aVersion, const TJson& aObject);

protected:
    template <typename T>
    void SetLayout(T& aField, const T& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        LayoutChanged();
    }
    template <typename T>
    void SetLook(T& aField, const T& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        LookChanged();
    }
    void LayoutChanged();
    void LookChanged();

    TKZVColumn& fOwner;
    int32_t fHeight = 8000;
    bool fFillBack = false;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    TKZVHorzAlign fHorzAlign = TKZVHorzAlign::haLeft;
    TKZVVertAlign fVertAlign = TKZVVertAlign::vaCenter;
    TKZVFont fFont{.Height = 6000};
    bool fWrapText = true;
    TKZVGradient fGradient = TKZVGradient::grNone;
    TAlphaColor fGradColor = 0xFFFFFFFF;
    float fInterline = 1.0f;
    QString fText;
};

// The header cell: a border and a visibility of its own.
class TKZVColumnHeader : public TKZVTableCell {
public:
    explicit TKZVColumnHeader(TKZVColumn& aOwner) : TKZVTableCell(aOwner) {}
    void AssignFormat(const TKZVTableCell& aSource) override;

    TAlphaColor BorderColor() const { return fBorderColor; }
    void SetBorderColor(TAlphaColor aValue) { fBorderColor = aValue; }
    float PenWidth() const { return static_cast<float>(fPenWidth) / 1000.0f; }
    void SetPenWidth(float aValue);
    bool Visible() const { return fVisible; }
    void SetVisible(bool aValue) { fVisible = aValue; }

    void WriteJson(TJsonWriter& aWriter) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;
    void ReadJson(int32_t aVersion, const TJson& aObject) override;

private:
    TAlphaColor fBorderColor = 0xFF000000;
    int32_t fPenWidth = 100;
    bool fVisible = true;
};

// The cell that formats the data rows.
class TKZVColumnRow : public TKZVTableCell {
public:
    explicit TKZVColumnRow(TKZVColumn& aOwner) : TKZVTableCell(aOwner) {}
};

// The footer cell: the aggregate it shows over the rows, and its border.
class TKZVColumnFooter : public TKZVTableCell {
public:
    explicit TKZVColumnFooter(TKZVColumn& aOwner) : TKZVTableCell(aOwner) {}

    TKZVFooter Footer() const { return fFooter; }
    void SetFooter(TKZVFooter aValue);
    TAlphaColor BorderColor() const { return fBorderColor; }
    void SetBorderColor(TAlphaColor aValue) { SetLook(fBorderColor, aValue); }
    float PenWidth() const { return static_cast<float>(fPenWidth) / 1000.0f; }
    void SetPenWidth(float aValue);
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue) { fFormat = aValue; }

    void WriteJson(TJsonWriter& aWriter) const override;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR) override;
    void ReadJson(int32_t aVersion, const TJson& aObject) override;

private:
    TKZVFooter fFooter = TKZVFooter::foNone;
    TAlphaColor fBorderColor = 0xFF000000;
    int32_t fPenWidth = 100;
    QString fFormat;
};
