/*
 * Builds the table that describes each element class: its code, published name, reader, inherited
 * lineage and property rows. A row ties a published name to a getter and a setter, so callers can
 * read and write properties as QVariant without knowing the concrete type. The builder functions
 * here are combined with the code classes from ZVCodeElementClasses into one table on the first
 * call to ZVElementClasses. Callers look up a class by its code, then a property by its name.
 */
#include "legacy/zvelement_registry.h"

#include "legacy/zvelement_rows.h"
#include "legacy/zvimage.h"
#include "legacy/zvlayout.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"

#include <algorithm>

namespace {

using namespace ZVRows;

// Rows lists are joined with +, so shared groups such as PointTwoRows can sit between a class's
// own rows. The published strings are lookup keys: renaming an accessor is harmless, but changing
// a string makes ZVFindProperty miss the old name.
TZVElementClass LineClass() {
    return MakeClass(TZVEle::deLine, "TZVLine", Reader<TZVLine>(), Base1D(),
                     Rows{IDRow()} + PointTwoRows() + Rows{PenWidthRow()});
}

TZVElementClass RectClass() {
    // FloatRow and BoolRow take a getter and setter pair directly; a property that needs
    // conversion or a check uses Row with two lambdas, as in RankClass and SymbolClass.
    return MakeClass(TZVEle::deRect, "TZVRect", Reader<TZVRect>(), BaseEx2D(),
                     {IDRow(), FloatRow("Radio", &TZVRect::Radio, &TZVRect::SetRadio),
                      BoolRow("Ellipse", &TZVRect::Ellipse, &TZVRect::SetEllipse), LockedRow(), PenWidthRow()});
}

// RValue goes through QVariant::toInt, which yields 0 for a value it cannot convert, so writing
// "abc" calls SetRValue(0). Range checks, if wanted, belong in the setter, as the row does none.
TZVElementClass RankClass() {
    return MakeClass(TZVEle::deRank, "TZVRank", Reader<TZVRank>(), Data(),
                     Rows{IDRow()} + PointTwoRows() +
                         Rows{EnumRow("RankType", "TZVRankType", &TZVRank::RankType, &TZVRank::SetRankType,
                                      {"Estrella", "Circulo", "Cuadrado"}),
                              Row<TZVRank>(
                                  "RValue", pkInteger, [](const TZVRank& e) { return e.RValue(); },
                                  [](TZVRank& e, const QVariant& v) { e.SetRValue(v.toInt()); }),
                              AngleRow(), LockedRow(), PenWidthRow()});
}

// The frame rows a symbol and the single-line texts publish.
Rows FrameRows() {
    // Already contains PenWidthRow, so a class that appends this group must not list that row
    // again. The paragraph and the image publish only some of these properties and therefore name
    // their rows one by one.
    return {BoolRow("ShowBorder", &TZVElement::ShowBorder, &TZVElement::SetShowBorder),
            ColorRow("BorderColor", &TZVElement::BorderColor, &TZVElement::SetBorderColor),
            FloatRow("BorderRadio", &TZVElement::BorderRadio, &TZVElement::SetBorderRadio),
            PenWidthRow(),
            FloatRow("PaddingX", &TZVElement::PaddingX, &TZVElement::SetPaddingX),
            FloatRow("PaddingY", &TZVElement::PaddingY, &TZVElement::SetPaddingY)};
}

// Derives from Data rather than DataText, so the font height, font name and bold rows are listed
// here. Italic, underline and separation are not among them. The font name is converted as Latin-1
// both ways, so characters outside that set do not survive a write.
TZVElementClass SymbolClass() {
    return MakeClass(TZVEle::deSymbol, "TZVSymbol", Reader<TZVSymbol>(), Data(),
                     Rows{IDRow(), FloatRow("FontHeight", &TZVData::FontHeight, &TZVData::SetFontHeight),
                          Row<TZVData>(
                              "FontName", pkString, [](const TZVData& e) { return QString::fromLatin1(e.FontName()); },
                              [](TZVData& e, const QVariant& v) { e.SetFontName(v.toString().toLatin1()); }),
                          Row<TZVSymbol>(
                              "Character", pkChar, [](const TZVSymbol& e) { return QString(e.Character()); },
                              [](TZVSymbol& e, const QVariant& v) {
                                  const QString text = v.toString();
                                  // Only the first UTF-16 unit is kept: "AB" stores 'A'. Empty
                                  // text leaves the character unchanged, and the check is required
                                  // because front() must not be called on an empty string.
                                  if (!text.isEmpty()) e.SetCharacter(text.front());
                              }),
                          BoolRow("Bold", &TZVSymbol::Bold, &TZVSymbol::SetBold), AngleRow()} +
                         FrameRows());
}

// Both lambdas capture the member pointers by value, so the row stays usable after this function
// returns. E is deduced from both pointers; when the getter and setter are declared in different
// classes of the hierarchy, deduction conflicts and E must be named, as for "Before" in
// TextClasses.
template <typename E>
TZVPropInfo TextRow(const char* aName, const QString& (E::*aGet)() const, void (E::*aSet)(const QString&)) {
    return Row<E>(
        aName, pkString, [aGet](const E& e) { return (e.*aGet)(); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(v.toString()); });
}

// Adds the font rows to the Data lineage. ShadowDataText builds on this and the paragraph uses it
// directly, so a row added here reaches both branches.
Lineage DataText() {
    return Derive(Data(), "TZVDataText",
                  {FloatRow("FontHeight", &TZVData::FontHeight, &TZVData::SetFontHeight),
                   AnsiRow("FontName", &TZVData::FontName, &TZVData::SetFontName),
                   BoolRow("Bold", &TZVDataText::Bold, &TZVDataText::SetBold),
                   BoolRow("Italic", &TZVDataText::Italic, &TZVDataText::SetItalic),
                   BoolRow("Underline", &TZVDataText::Underline, &TZVDataText::SetUnderline),
                   FloatRow("Separation", &TZVDataText::Separation, &TZVDataText::SetSeparation)});
}

// Serves the four kinds made by TextKind. The paragraph bypasses it, so a row added here does not
// reach the paragraph.
Lineage ShadowDataText() {
    return Derive(DataText(), "TZVShadowDataText",
                  {TextRow("Text", &TZVDataText::Text, &TZVDataText::SetText),
                   AnsiRow("DisplayFormat", &TZVDataText::DisplayFormat, &TZVDataText::SetDisplayFormat),
                   EnumRow<TZVDataText, TTextAlign>(
                       "TextAlign", "TTextAlign", &TZVElement::TextAlign, &TZVDataText::SetTextAlign,
                       {"taLeBo", "taCeBo", "taRiBo", "taLeTo", "taCeTo", "taRiTo", "taLeCe", "taCeCe", "taRiCe"}),
                   AngleRow(), BoolRow("Shadow", &TZVDataText::Shadow, &TZVDataText::SetShadow),
                   ColorRow("ShadowColor", &TZVDataText::ShadowColor, &TZVDataText::SetShadowColor),
                   FloatRow("GapX", &TZVDataText::GapX, &TZVDataText::SetGapX),
                   FloatRow("GapY", &TZVDataText::GapY, &TZVDataText::SetGapY)});
}

// A single-line text kind: its ID, its own rows and the frame rows.
template <typename E>
TZVElementClass TextKind(TZVEle aCode, const char* aName, Rows aOwnRows) {
    return MakeClass(aCode, aName, Reader<E>(), ShadowDataText(), Rows{IDRow()} + aOwnRows + FrameRows());
}

// The single-line kinds differ only in the rows handed to TextKind; TZVText adds none. The
// paragraph starts from DataText instead, so it lists Text and the angle itself and publishes
// "Alignment" with twelve names, where the others have "TextAlign" with nine.
std::vector<TZVElementClass> TextClasses() {
    return {
        TextKind<TZVText>(TZVEle::deText, "TZVText", {}),
        TextKind<TZVAddText>(TZVEle::deAddText, "TZVAddText",
                             {TextRow<TZVAddText>("Before", &TZVDataText::Before, &TZVAddText::SetBefore),
                              TextRow("After", &TZVAddText::After, &TZVAddText::SetAfter)}),
        TextKind<TZVAskText>(TZVEle::deAskText, "TZVAskText",
                             {TextRow("Question", &TZVAskText::Question, &TZVAskText::SetQuestion),
                              TextRow("Answer", &TZVAskText::Answer, &TZVAskText::SetAnswer)}),
        TextKind<TZVListText>(TZVEle::deListText, "TZVListText",
                              {AnsiRow("NameList", &TZVListText::NameList, &TZVListText::SetNameList),
                               TextRow("ValueList", &TZVListText::ValueList, &TZVListText::SetValueList)}),
        MakeClass(
            TZVEle::deParagraph, "TZVParagraph", Reader<TZVParagraph>(), DataText(),
            Rows{IDRow()} + PointTwoRows() +
                Rows{TextRow("Text", &TZVDataText::Text, &TZVDataText::SetText), AngleRow(),
                     EnumRow("Alignment", "TZVTextFormat", &TZVParagraph::Alignment, &TZVParagraph::SetAlignment,
                             {"tfLeftTop", "tfRightTop", "tfCenterTop", "tfJustifyTop", "tfLeftCenter", "tfRightCenter",
                              "tfCenterCenter", "tfJustifyCenter", "tfLeftBottom", "tfRightBottom", "tfCenterBottom",
                              "tfJustifyBottom"}),
                     PenWidthRow(), ColorRow("BorderColor", &TZVElement::BorderColor, &TZVElement::SetBorderColor),
                     BoolRow("ShowBorder", &TZVElement::ShowBorder, &TZVElement::SetShowBorder)}),
    };
}

// "Width" and "Height" publish BoxWidth and BoxHeight, so a search for the accessor names would
// find nothing under those strings.
TZVElementClass ImageClass() {
    return MakeClass(
        TZVEle::deImage, "TZVImage", Reader<TZVImage>(), Data(),
        Rows{IDRow()} + PointTwoRows() +
            Rows{BoolRow("GrayScale", &TZVImage::GrayScale, &TZVImage::SetGrayScale), AngleRow(),
                 BoolRow("Aspect", &TZVImage::Aspect, &TZVImage::SetAspect),
                 BoolRow("AutoSize", &TZVImage::AutoSize, &TZVImage::SetAutoSize), LockedRow(),
                 TextRow("FileImage", &TZVImage::FileImage, &TZVImage::SetFileImage),
                 FloatRow("Width", &TZVImage::BoxWidth, &TZVImage::SetBoxWidth),
                 FloatRow("Height", &TZVImage::BoxHeight, &TZVImage::SetBoxHeight),
                 BoolRow("ShowBorder", &TZVElement::ShowBorder, &TZVElement::SetShowBorder), PenWidthRow()});
}

// Publishes neither an angle nor a locked row of its own, unlike RectClass with its LockedRow and
// TableClass with its AngleRow on the same BaseEx2D lineage.
TZVElementClass LayoutClass() {
    return MakeClass(TZVEle::deLayout, "TZVLayout", Reader<TZVLayout>(), BaseEx2D(),
                     {PenWidthRow(), IntRow("ColCount", &TZVLayout::ColCount, &TZVLayout::SetColCount),
                      IntRow("RowCount", &TZVLayout::RowCount, &TZVLayout::SetRowCount),
                      BoolRow("EqualRows", &TZVLayout::EqualRows, &TZVLayout::SetEqualRows),
                      BoolRow("EqualCols", &TZVLayout::EqualCols, &TZVLayout::SetEqualCols), IDRow()});
}

// "EditTable" can be read but not changed: its setter is an empty lambda, so a write is dropped
// without any error. "TitleText" has a working setter.
TZVElementClass TableClass() {
    return MakeClass(
        TZVEle::deTable, "TZVTable", Reader<TZVTable>(), BaseEx2D(),
        {IDRow(),
         Row<TZVTable>(
             "EditTable", pkString, [](const TZVTable& e) { return e.EditTable(); }, [](TZVTable&, const QVariant&) {}),
         Row<TZVTable>(
             "TitleText", pkString, [](const TZVTable& e) { return e.TitleText(); },
             [](TZVTable& e, const QVariant& v) { e.SetTitleText(v.toString()); }),
         FloatRow("TitleFontHeight", &TZVTable::TitleFontHeight, &TZVTable::SetTitleFontHeight),
         BoolRow("TitleVisible", &TZVTable::TitleVisible, &TZVTable::SetTitleVisible),
         FloatRow("TitleHeight", &TZVTable::TitleHeight, &TZVTable::SetTitleHeight),
         ColorRow("GridColor", &TZVTable::GridColor, &TZVTable::SetGridColor),
         EnumRow("GridStyle", "TZVGridStyle", &TZVTable::GridStyle, &TZVTable::SetGridStyle,
                 {"gsNone", "gsHorz", "gsVert", "gsBoth"}),
         AngleRow(), PenWidthRow(), ColorRow("RowColor", &TZVTable::RowColor, &TZVTable::SetRowColor),
         FloatRow("RowHeight", &TZVTable::RowHeight, &TZVTable::SetRowHeight)});
}

}  // namespace

// Takes the raw byte and compares it with each code, so a value that matches no class gives null
// instead of being cast to an enumerator that does not exist. If two classes shared a code, the
// earlier one would win. The pointer refers into fRows and is not the caller's to delete.
const TZVElementClass* TZVElementClasses::Find(uint8_t aCode) const {
    const auto it = std::find_if(fRows.begin(), fRows.end(),
                                 [aCode](const TZVElementClass& c) { return uint8_t(c.Code) == aCode; });
    return it == fRows.end() ? nullptr : &*it;
}

// The table is a function-local static: it is built on the first call, initialisation is
// thread-safe, and the reference stays valid until static objects are destroyed at exit. Pointers
// from Find and ZVFindProperty into this table last equally long.
const TZVElementClasses& ZVElementClasses() {
    static const TZVElementClasses classes([] {
        std::vector<TZVElementClass> rows{LineClass(),  RectClass(),   RankClass(), SymbolClass(),
                                          ImageClass(), LayoutClass(), TableClass()};
        // The returned vector is a temporary that the range-for keeps alive for the whole loop, so
        // moving its rows out is sound. Text classes follow the seven listed above and the code
        // classes come last, which is also the order Find searches.
        for (TZVElementClass& row : TextClasses()) rows.push_back(std::move(row));
        for (TZVElementClass& row : ZVCodeElementClasses()) rows.push_back(std::move(row));
        return rows;
    }());
    return classes;
}

// Ignores case, so "fontheight" finds "FontHeight". The first match in Properties wins, and an
// unknown name gives null, which the caller must check. The result points into aClass, so it must
// not outlive that object; passing a temporary class would leave it dangling.
const TZVPropInfo* ZVFindProperty(const TZVElementClass& aClass, const QString& aName) {
    const auto it = std::find_if(aClass.Properties.begin(), aClass.Properties.end(), [&aName](const TZVPropInfo& p) {
        return p.Name.compare(aName, Qt::CaseInsensitive) == 0;
    });
    return it == aClass.Properties.end() ? nullptr : &*it;
}
