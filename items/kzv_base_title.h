/*
 * Keeps the text, font, size and alignment of a table's title, together with the results of
 * measuring them. Layout values pass through one template that compares, stores and then notifies,
 * so setting an equal value costs nothing. Measured values travel the other way, from the renderer
 * through SetBaseSize and SetLines, and stay as they were until the next measurement. Records
 * carry the set values and leave the measured ones out.
 */
#pragma once

#include "core/kzv_font.h"
#include "core/kzv_records.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TJsonWriter;

// A forward declaration is enough for the reference member; code that calls into the table has to
// stand in the source file.
class TKZVBaseTable;
class TBinaryReader;
class TBinaryWriter;

// The title band over a data table. Its layout setters notify the table;
// the look setters only store. The renderer stores the measured font and
// the wrapped lines.
class TKZVBaseTitle {
public:
    // Lifecycle
    explicit TKZVBaseTitle(TKZVBaseTable& aOwner);
    // A copy would be bound to the same table and notify it as though it were that table's own
    // title.
    TKZVBaseTitle(const TKZVBaseTitle&) = delete;
    TKZVBaseTitle& operator=(const TKZVBaseTitle&) = delete;

    // Layout: each change notifies the table
    bool Visible() const { return fVisible; }
    void SetVisible(bool aValue) { SetLayout(fVisible, aValue); }
    TKZVHorzAlign HorzAlign() const { return fHorzAlign; }
    void SetHorzAlign(TKZVHorzAlign aValue) { SetLayout(fHorzAlign, aValue); }
    TKZVVertAlign VertAlign() const { return fVertAlign; }
    void SetVertAlign(TKZVVertAlign aValue) { SetLayout(fVertAlign, aValue); }
    const QString& FontName() const { return fFont.Name; }
    void SetFontName(const QString& aValue) { SetLayout(fFont.Name, aValue); }
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue) { SetLayout(fText, aValue); }
    // 0.2 to 3.
    float Interline() const { return fInterline; }
    void SetInterline(float aValue);
    // The display unit, as Ascent and Descent.
    float Height() const;
    void SetHeight(float aValue);
    // Millimetres, as the inspector's title height row.
    float HeightMM() const { return static_cast<float>(fHeight) / 1000.0f; }
    void SetHeightMM(float aValue);
    float FontHeight() const { return static_cast<float>(fFont.Height) / 1000.0f; }
    void SetFontHeight(float aValue);
    int32_t BaseHeight() const { return fHeight; }
    int32_t BaseFontHeight() const { return fFont.Height; }

    // Look: stored only
    bool FillBackground() const { return fFillBack; }
    void SetFillBackground(bool aValue) { fFillBack = aValue; }
    TAlphaColor BackColor() const { return fBackColor; }
    void SetBackColor(TAlphaColor aValue) { fBackColor = aValue; }
    TAlphaColor FontColor() const { return fFont.Color; }
    void SetFontColor(TAlphaColor aValue) { fFont.Color = aValue; }
    bool Bold() const { return fFont.Bold; }
    void SetBold(bool aValue) { fFont.Bold = aValue; }
    bool Italic() const { return fFont.Italic; }
    void SetItalic(bool aValue) { fFont.Italic = aValue; }
    bool Underline() const { return fFont.Underline; }
    void SetUnderline(bool aValue) { fFont.Underline = aValue; }
    bool Strikeout() const { return fFont.Strikeout; }
    void SetStrikeout(bool aValue) { fFont.Strikeout = aValue; }

    // Measured by the renderer
    int32_t BaseAscent() const { return fAscent; }
    int32_t BaseDescent() const { return fDescent; }
    float Ascent() const;
    float Descent() const;
    double Ratio() const { return fRatio; }
    const TxtLines& Lines() const { return fLines; }
    void SetBaseSize(int32_t aWidth, int32_t aAscent, int32_t aDescent, double aRatio);
    // Stores without notifying. SetText does not touch these lines, so they belong to the previous
    // text until the renderer wraps the new one.
    void SetLines(const TxtLines& aValue) { fLines = aValue; }

    // Records
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);

private:
    // The field is written before Changed runs, so the table finds the new value when it is told.
    // Both arguments must have the same type, since T is deduced from each of them. Floats are
    // compared exactly.
    template <typename T>
    void SetLayout(T& aField, const T& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        Changed();
    }
    void Changed();

    // Held by reference and never rebound, so the table must outlive its title.
    TKZVBaseTable& fOwner;
    bool fVisible = false;
    // Micrometres: 8000 / 1000 gives a band 8 mm high.
    int32_t fHeight = 8000;
    bool fFillBack = false;
    TAlphaColor fBackColor = 0xFFFFFFFF;
    // Only the height is named, 6000 micrometres or 6 mm; the other font fields keep the defaults
    // of TKZVFont.
    TKZVFont fFont{.Height = 6000};
    TKZVHorzAlign fHorzAlign = TKZVHorzAlign::haLeft;
    TKZVVertAlign fVertAlign = TKZVVertAlign::vaTop;
    QString fText;
    float fInterline = 1.0f;
    TxtLines fLines;
    int32_t fAscent = 0;
    int32_t fDescent = 0;
    // Stays at 1 until the renderer supplies a measured ratio, so a product with it leaves the
    // font height unchanged.
    double fRatio = 1.0;
};
