/*
 * Bundles the colours, line types, lengths, font and text parts that describe how a dimension
 * looks. The constructor is private, so new styles come from the static factories, which return a
 * reference because the owner's list holds the object. Lengths are kept as integers and offered in
 * millimetres through float accessors, with a few raw getters for integer work. A changed flag
 * sits beside the settings for callers to read and clear.
 */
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

// A named dimension style of a label. Lengths are micrometres, their
// properties millimetres. Created through Create, which hands the style to
// its owner's list, or read complete before it joins it. Its setters and
// fields, as its creation, mark nothing: host code makes them inside the
// label's ChangeParts, which marks the label where the file changed.
class TKZVDimStyle {
public:
    // Lifecycle
    static TKZVDimStyle& Create(TKZVLabelOwner& aOwner, bool addID);
    static TKZVDimStyle& Create(TKZVLabelOwner& aOwner, const QString& aName, TAlphaColor aColor, TAlphaColor bColor,
                                bool addID, bool setActive);
    // A new style (without a new ID) read from a record; it joins the owner
    // only when read, so a record that raises leaves the owner as it was.
    static TKZVDimStyle& CreateFromData(TKZVLabelOwner& aOwner, int32_t aVersion, TBinaryReader& aReader);
    static TKZVDimStyle& CreateFromJson(TKZVLabelOwner& aOwner, int32_t aVersion, const TJson& aObject);
    void Assign(const TKZVDimStyle& aSource);

    // Identity
    int16_t ID() const { return fID; }
    // Refers to the stored string itself, so a reference kept across SetName shows the new name;
    // copy it first if the old one is still needed.
    const QString& Name() const { return fName; }
    // Stores the name as given: it does not look for another style of that name and leaves
    // fChanged alone, so Changed() does not report a rename.
    void SetName(const QString& aValue) { fName = aValue; }
    bool Changed() const { return fChanged; }
    void ClearChanged() { fChanged = false; }

    // Lines and terminators
    TAlphaColor DimColor() const { return fDimColor; }
    void SetDimColor(TAlphaColor aValue);
    TAlphaColor FillColor() const { return fFillColor; }
    void SetFillColor(TAlphaColor aValue);
    TAlphaColor ExtColor() const { return fExtColor; }
    void SetExtColor(TAlphaColor aValue);
    TAlphaColor HeadColor() const { return fHeadColor; }
    void SetHeadColor(TAlphaColor aValue);
    TKZLineType DimLineType() const { return fDimLineType; }
    void SetDimLineType(TKZLineType aValue);
    TKZLineType ExtLineType() const { return fExtLineType; }
    void SetExtLineType(TKZLineType aValue);
    TKZVTermType HeadType() const { return fHeadType; }
    void SetHeadType(TKZVTermType aValue);
    float HeadSize() const;
    void SetHeadSize(float aValue);
    float DimPenWidth() const;
    void SetDimPenWidth(float aValue);
    float ExtPenWidth() const;
    void SetExtPenWidth(float aValue);
    int16_t ArrowOpen() const { return fArrowOpen; }
    void SetArrowOpen(int16_t aValue);

    // Text
    bool Bold() const { return fFont.Bold; }
    void SetBold(bool aValue);
    bool Italic() const { return fFont.Italic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fFont.Underline; }
    void SetUnderline(bool aValue);
    bool Strikeout() const { return fFont.Strikeout; }
    void SetStrikeout(bool aValue);
    TKZVTextPos TextPos() const { return fTextPos; }
    void SetTextPos(TKZVTextPos aValue);
    TKZVRadialStyle RadialStyle() const { return fRadialStyle; }
    void SetRadialStyle(TKZVRadialStyle aValue);
    const QString& FontName() const { return fFont.Name; }
    void SetFontName(const QString& aValue);
    float FontHeight() const;
    void SetFontHeight(float aValue);
    // The stored height with no conversion: the default 4000 stands for 4 mm.
    int32_t GetBaseFontHeight() const { return fFont.Height; }
    TAlphaColor FontColor() const { return fFont.Color; }
    void SetFontColor(TAlphaColor aValue);

    // Layout
    // Micrometres
    int32_t BaseDimBreak() const { return fDimBreak; }
    int32_t BaseExtGap() const { return fExtGap; }
    int32_t BaseExtSize() const { return fExtSize; }
    float DimBreak() const;
    void SetDimBreak(float aValue);
    float DimSpace() const;
    void SetDimSpace(float aValue);
    // The millimetre view of the field BaseExtGap returns raw: the default 1500 reads as 1.5 here.
    float ExtGap() const;
    void SetExtGap(float aValue);
    float ExtSize() const;
    void SetExtSize(float aValue);

    // Value text
    const QString& Format() const { return fFormat; }
    void SetFormat(const QString& aValue);
    const QString& Prefix() const { return fPrefix; }
    void SetPrefix(const QString& aValue);
    const QString& Suffix() const { return fSuffix; }
    void SetSuffix(const QString& aValue);
    TKZVUnits Units() const { return fUnits; }
    void SetUnits(TKZVUnits aValue);

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    TKZVDimStyle(TKZVLabelOwner& aOwner, const QString& aName);
    // The unique_ptr owns the style until the owner's list takes it, so a read that raises in
    // between destroys the half-read style while the stack unwinds.
    static std::unique_ptr<TKZVDimStyle> New(TKZVLabelOwner& aOwner, const QString& aName, TAlphaColor aColor,
                                             TAlphaColor bColor);
    void NewID();
    void MarkChanged(bool aMoved = true);
    // T is deduced from both arguments, so they must have exactly the same type:
    // Change(fArrowOpen, 8) does not compile, because the field is int16_t and the literal is int.
    template <typename T>
    void Change(T& aField, const T& aValue);
    // A length kept within aRange (see MarkChanged).
    template <typename R>
    void SetLength(int32_t& aField, int32_t aValue, R aRange);
    void SetBaseExtGap(int32_t aValue);
    void SetBaseExtSize(int32_t aValue);

    // A reference cannot be reseated, so a style stays with one owner for life and the owner must
    // outlive it. It also rules out the implicit copy assignment; settings are taken over through
    // Assign.
    TKZVLabelOwner& fOwner;
    // Stays 0 until an ID is given; the type ends at 32767.
    int16_t fID = 0;
    QString fName;
    TAlphaColor fDimColor = 0xFF808080;
    TAlphaColor fFillColor = 0xFF808080;
    TAlphaColor fExtColor = 0xFF808080;
    TAlphaColor fHeadColor = 0xFF808080;
    TKZLineType fDimLineType = TKZLineType::iiSolid;
    TKZLineType fExtLineType = TKZLineType::iiSolid;
    TKZVTermType fHeadType = TKZVTermType::ttFillArrow;
    // Micrometres: 1500 is a head of 1.5 mm, and the pen widths of 100 below are 0.1 mm.
    int32_t fHeadSize = 1500;
    int32_t fDimPenWidth = 100;
    int32_t fExtPenWidth = 100;
    int16_t fArrowOpen = 8;
    // Only the height is named here; the other font members keep what TKZVFont itself gives them.
    TKZVFont fFont{.Height = 4000};
    TKZVTextPos fTextPos = TKZVTextPos::tpAbove;
    TKZVRadialStyle fRadialStyle = TKZVRadialStyle::rs01;
    int32_t fDimBreak = 0;
    int32_t fDimSpace = 5000;
    int32_t fExtGap = 1500;
    int32_t fExtSize = 5000;
    QString fFormat;
    QString fPrefix;
    QString fSuffix;
    // Has no initialiser here, unlike the lengths and line types above, so the class states no
    // default unit.
    TKZVUnits fUnits;
    bool fChanged = false;
};
