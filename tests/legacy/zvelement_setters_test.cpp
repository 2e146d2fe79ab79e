/*
 * Checks what each public setter of the label elements does to the undo list, the modified mark
 * and the saved file. Setter rows say how to write the held value or another one, and fixtures
 * make one element of each class in a label of its own. ForEachSetterCase pairs them, giving each
 * pair a new label that is already saved with an empty undo list, and hands it to the checks. A
 * further test scans the library's headers as text and compares the setters found there with the
 * rows, in both directions. The last one covers values that a setter clamps.
 */
#include "legacy/zvbarcode.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvlayout.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "tests/legacy/test_lab.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// What a setter given another value than the one it holds leaves.
enum class TSetterHolds : uint8_t {
    Step,    // one undo step, the label marked
    Mark,    // no step: the label marked and its saved position lost
    Nothing  // the file keeps no such value: no step, no mark
};

// One public setter, named by the class that declares it, written with the
// value its subject holds or with another one.
struct TSetterRow {
    // The declaring class, spelled as in the headers, because the name made from it is compared
    // with the names the header scan finds.
    std::string Class;
    std::string Setter;
    std::function<bool(TZVElement&)> Applies;  // the element is or holds a subject of the class
    // With false it writes back the value held at that moment, with true a different one. It reads
    // the current value on every call, so it can be called again after a change without keeping
    // anything in between.
    std::function<void(TZVElement&, bool)> Write;
    // What writing another value must leave behind. Writing the held value must leave nothing in
    // any of the three cases.
    TSetterHolds Holds = TSetterHolds::Step;
    // Before the label is saved: what makes the held value one worth writing again.
    std::function<void(TZVElement&)> Prepare = {};
    // This form is shared with the scanned setters, with OnlyRows and with the book-keeping
    // exceptions, so all of them can be compared as plain strings.
    std::string Name() const { return Class + "::" + Setter; }
};

// The subject of class E an element is or holds: a table's first column, a
// poly text's or a QR code's first part.
template <typename E>
E* SetterSubject(TZVElement& aElement) {
    // An element class is looked for by a plain cast, so a row for a base class also runs on the
    // elements derived from it. The result is null when there is no subject, and Applies relies on
    // that.
    if constexpr (std::is_base_of_v<TZVElement, E>) {
        return dynamic_cast<E*>(&aElement);
    } else if constexpr (std::is_same_v<E, TZVColumn>) {
        // Columns are counted from 0 here, while the parts below are counted from 1.
        auto* table = dynamic_cast<TZVTable*>(&aElement);
        return table ? table->Column(0) : nullptr;
    } else {
        // The cast is made on the part, not on the element, so a row for a derived part class
        // finds nothing where the first part is of another class.
        if (auto* poly = dynamic_cast<TZVPolyText*>(&aElement)) return dynamic_cast<E*>(poly->GetElement(1));
        if (auto* qr = dynamic_cast<TZVQRCodePoly*>(&aElement)) return dynamic_cast<E*>(qr->GetElement(1));
        return nullptr;
    }
}

// Gives a value that differs from the held one, provided that aOne and aTwo differ. With 0 and 90,
// a held 90 gives 0, and a held 0 gives 90; any other held value gives 0.
template <typename T>
T OtherOf(const T& aHeld, const T& aOne, const T& aTwo) {
    return aHeld == aOne ? aTwo : aOne;
}

// Used as an XOR mask. As it is not zero, it changes any colour it is applied to, with no need to
// know the colour beforehand.
constexpr TColor kColourFlip = 0x00A05A;

// The rows of the setters a class declares (of any of the classes E, the
// instantiations of a class template), by the kind of value through the
// subject's getter and setter: a flag turned over, a colour flipped, a
// number or a text moved on by a step, an enumeration between two of its
// values; or written by a function of the subject and of another value.
template <typename... E>
class TSetterRowsOf {
public:
    // Keeps the pointer and not a copy, so the name has to outlive this object. A finished row
    // holds its own std::string.
    explicit TSetterRowsOf(const char* aClass) : fClass(aClass) {}

    // aSetter written on a subject of any of the classes E by aWrite(subject, another value).
    template <typename W>
    TSetterRow Row(const char* aSetter, W aWrite, TSetterHolds aHolds = TSetterHolds::Step,
                   std::function<void(TZVElement&)> aPrepare = {}) const {
        // The row stores aWrite by value inside its own function, so it does not depend on this
        // object, which is a local of AllSetterRows and is gone when the rows run.
        return {fClass,
                aSetter,
                [](TZVElement& aElement) { return ((SetterSubject<E>(aElement) != nullptr) || ...); },
                [aWrite](TZVElement& aElement, bool aOther) {
                    // The lambda is generic because each class E gives a pointer of another type.
                    // The fold stops at the first class that has a subject, so a row over two
                    // instantiations writes once at most.
                    const auto write = [&](auto* aSubject) {
                        if (!aSubject) return false;
                        aWrite(*aSubject, aOther);
                        return true;
                    };
                    (void)(write(SetterSubject<E>(aElement)) || ...);
                },
                aHolds,
                std::move(aPrepare)};
    }
    // Comparing with o does both jobs: with o false, held != false is the held value; with o true,
    // held != true is its opposite.
    template <typename G, typename S>
    TSetterRow Toggle(const char* aSetter, G aGet, S aSet, TSetterHolds aHolds = TSetterHolds::Step) const {
        return Row(
            aSetter, [aGet, aSet](auto& e, bool o) { (e.*aSet)((e.*aGet)() != o); }, aHolds);
    }
    // XOR with 0 writes the held colour back unchanged, XOR with the mask writes another one.
    template <typename G, typename S>
    TSetterRow Flip(const char* aSetter, G aGet, S aSet, TSetterHolds aHolds = TSetterHolds::Step) const {
        return Row(
            aSetter, [aGet, aSet](auto& e, bool o) { (e.*aSet)((e.*aGet)() ^ (o ? kColourFlip : 0)); }, aHolds);
    }
    // Adds aStep with the value's own operator +, so a number grows by it and a text gets it
    // appended. A step may be negative where a setter has room only downwards. The step must be
    // large enough to survive any rounding or clamping by the setter, or the other value would
    // equal the held one.
    template <typename G, typename S, typename D>
    TSetterRow Shift(const char* aSetter, G aGet, S aSet, D aStep, TSetterHolds aHolds = TSetterHolds::Step) const {
        return Row(
            aSetter, [aGet, aSet, aStep](auto& e, bool o) { (e.*aSet)(o ? (e.*aGet)() + aStep : (e.*aGet)()); },
            aHolds);
    }
    // aOne and aTwo must have one and the same type, since V is deduced from both. That is why
    // some rows spell out int16_t(0) and int16_t(2).
    template <typename G, typename S, typename V>
    TSetterRow Choice(const char* aSetter, G aGet, S aSet, V aOne, V aTwo,
                      TSetterHolds aHolds = TSetterHolds::Step) const {
        return Row(
            aSetter,
            [aGet, aSet, aOne, aTwo](auto& e, bool o) {
                // The value is read once and kept, so the comparison and the write back use the
                // same one.
                const V held = (e.*aGet)();
                (e.*aSet)(o ? OtherOf(held, aOne, aTwo) : held);
            },
            aHolds);
    }

private:
    // Not owned; the callers pass string literals.
    const char* fClass;
};

// Joins two lists of rows. The left one is taken by value, so a chain of + keeps extending a list
// it owns and leaves the right-hand lists untouched.
std::vector<TSetterRow> operator+(std::vector<TSetterRow> aA, const std::vector<TSetterRow>& aB) {
    aA.insert(aA.end(), aB.begin(), aB.end());
    return aA;
}

// The points any element publishes, as a class declares or overrides them.
template <typename E>
std::vector<TSetterRow> PointRows(const TSetterRowsOf<E>& aRows) {
    // E comes from the argument, so the rows reach the members through the class they are named
    // after. Calling this for a derived class gives rows under that class's own name, next to
    // those of TZVElement, which run on the same element as well.
    return {aRows.Shift("SetX1", &E::X1, &E::SetX1, 1.5f), aRows.Shift("SetY1", &E::Y1, &E::SetY1, 1.25f),
            aRows.Shift("SetX2", &E::X2, &E::SetX2, 1.5f), aRows.Shift("SetY2", &E::Y2, &E::SetY2, 1.25f)};
}

// Binds a data element to the counter "Count", so that FieldName reads it back.
void BindToCount(TZVElement& aElement) {
    // The cast to a reference throws std::bad_cast for an element that is not a TZVData, so this
    // is fit as a Prepare only for rows whose subject is one. The counter must be in the label
    // already; TSetterLab adds it before it makes the element.
    auto& data = dynamic_cast<TZVData&>(aElement);
    data.SetData(true);
    data.SetFieldName(QStringLiteral("Count"));
}

// The binding of a data element, as a class declares or overrides it.
template <typename E>
std::vector<TSetterRow> BindingRows(const TSetterRowsOf<E>& aRows) {
    // SetFieldName needs BindToCount first: the row writes FieldName() back as the held value, and
    // that has to be a name the setter takes as unchanged. The other value names the second
    // counter of the label.
    return {aRows.Toggle("SetData", &E::Data, &E::SetData),
            aRows.Row(
                "SetFieldName", [](E& e, bool o) { e.SetFieldName(o ? QStringLiteral("Other") : e.FieldName()); },
                TSetterHolds::Step, BindToCount)};
}

// A transparency and an angle a class overrides.
template <typename E>
std::vector<TSetterRow> OverridingRows(const TSetterRowsOf<E>& aRows) {
    // Registered under the name of the overriding class, since the header scan lists an override
    // as a setter of that class. The rows of TZVElement for the same two setters stay in place.
    return {aRows.Toggle("SetTransparent", &E::Transparent, &E::SetTransparent),
            aRows.Choice("SetAngle", &E::Angle, &E::SetAngle, 0, 90)};
}

// Three by two pixels in a blue tone, unlike the red two by five picture the image fixture holds,
// so setting it is a real change.
TPicture SmallPicture() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(20, 120, 220));
    TPicture picture;
    picture.LoadFromImage(image);
    return picture;
}

// The whole list of rows. A row's class is the one whose body declares the setter, not the one it
// is tried on, and each name may appear once. A new setter goes in with the outcome it should
// have: Step unless Mark or Nothing is given.
std::vector<TSetterRow> AllSetterRows() {
    using enum TSetterHolds;
    using enum TAlignment;
    using enum ZVQRCode::TQRCodeEncoding;
    // The text and the template argument of each of these have to name the same class: the text is
    // matched against the headers, the argument picks the subjects.
    const TSetterRowsOf<TZVElement> element("TZVElement");
    const TSetterRowsOf<TZVData> data("TZVData");
    const TSetterRowsOf<TZVDataText> text("TZVDataText");
    const TSetterRowsOf<TZVLine> line("TZVLine");
    const TSetterRowsOf<TZVRect> rect("TZVRect");
    const TSetterRowsOf<TZVRank> rank("TZVRank");
    const TSetterRowsOf<TZVSymbol> symbol("TZVSymbol");
    const TSetterRowsOf<TZVImage> image("TZVImage");
    const TSetterRowsOf<TZVLayout> layout("TZVLayout");
    const TSetterRowsOf<TZVTable> table("TZVTable");
    const TSetterRowsOf<TZVColumn> column("TZVColumn");
    // A class template declares its setters once, so the scan finds them under one name, while its
    // two instantiations are unrelated types. Listing both here makes one row cover the elements
    // built on either. Its rows use generic lambdas because a single member pointer could not fit
    // both types.
    const TSetterRowsOf<TZVBarSettings<TZVData>, TZVBarSettings<TZVBaseEx1D>> bars("TZVBarSettings");
    const TSetterRowsOf<TZVPolyPart> part("TZVPolyPart");
    // Runs only where the first part of a poly text or QR code is a TZVDataPoly; the TZVPolyPart
    // rows above run on a part of either kind.
    const TSetterRowsOf<TZVDataPoly> polyPart("TZVDataPoly");
    const TSetterRowsOf<TZVPolyText> poly("TZVPolyText");
    const TSetterRowsOf<TZV2DCode<TZVData>, TZV2DCode<TZVBaseEx1D>> sizes("TZV2DCode");
    const TSetterRowsOf<TZVPdf417> pdf("TZVPdf417");
    const TSetterRowsOf<TZVQRCode> qr("TZVQRCode");
    const TSetterRowsOf<TZVQRCodePoly> qrPoly("TZVQRCodePoly");
    const TSetterRowsOf<TZVAddText> addText("TZVAddText");
    const TSetterRowsOf<TZVAskText> askText("TZVAskText");
    const TSetterRowsOf<TZVListText> listText("TZVListText");
    const TSetterRowsOf<TZVParagraph> paragraph("TZVParagraph");
    // A divider is an element too, so plain element rows would apply to it as well. Its fixture
    // limits them through DividerRows.
    const TSetterRowsOf<TZVColLayout> colDivider("TZVColLayout");
    const TSetterRowsOf<TZVRowLayout> rowDivider("TZVRowLayout");
    const TSetterRowsOf<TZVBarCode> barCode("TZVBarCode");
    const TSetterRowsOf<TZVDataMatrix> dataMatrix("TZVDataMatrix");
    // The point setters appear for four classes, the binding for two, the transparency and angle
    // for two; the helpers keep those groups alike. The rest follows as one list, grouped by
    // class.
    return PointRows(element) + PointRows(line) + PointRows(layout) + PointRows(table) + BindingRows(data) +
           BindingRows(text) + OverridingRows(rank) + OverridingRows(image) +
           std::vector<TSetterRow>{
               element.Row(
                   "SetPoint1", [](TZVElement& e, bool o) { e.SetPoint1(e.P1.X + (o ? 100 : 0), e.P1.Y); }, Mark),
               element.Row(
                   "SetPoint2", [](TZVElement& e, bool o) { e.SetPoint2(e.P2.X, e.P2.Y + (o ? 50 : 0)); }, Mark),
               element.Shift("SetID", &TZVElement::ID, &TZVElement::SetID, "b", Mark),
               element.Flip("SetColor", &TZVElement::Color, &TZVElement::SetColor),
               element.Flip("SetBackColor", &TZVElement::BackColor, &TZVElement::SetBackColor),
               element.Toggle("SetTransparent", &TZVElement::Transparent, &TZVElement::SetTransparent),
               element.Toggle("SetPrint", &TZVElement::Print, &TZVElement::SetPrint),
               element.Choice("SetAngle", &TZVElement::Angle, &TZVElement::SetAngle, 0, 90),
               element.Shift("SetPenWidth", &TZVElement::PenWidth, &TZVElement::SetPenWidth, 0.5f),
               element.Toggle("SetShowBorder", &TZVElement::ShowBorder, &TZVElement::SetShowBorder),
               element.Flip("SetBorderColor", &TZVElement::BorderColor, &TZVElement::SetBorderColor),
               element.Shift("SetBorderRadio", &TZVElement::BorderRadio, &TZVElement::SetBorderRadio, 1.0f, Mark),
               element.Shift("SetPaddingX", &TZVElement::PaddingX, &TZVElement::SetPaddingX, 0.5f),
               element.Shift("SetPaddingY", &TZVElement::PaddingY, &TZVElement::SetPaddingY, 0.5f),
               element.Toggle("SetLocked", &TZVElement::Locked, &TZVElement::SetLocked),
               element.Shift("SetMargin", &TZVElement::Margin, &TZVElement::SetMargin, 1.0f, Mark),
               element.Choice("SetEleAlign", &TZVElement::EleAlign, &TZVElement::SetEleAlign, TZVEleAlign::eaNone,
                              TZVEleAlign::eaLeftTop),

               data.Shift("SetFontHeight", &TZVData::FontHeight, &TZVData::SetFontHeight, 1.0f),
               data.Shift("SetFontName", &TZVData::FontName, &TZVData::SetFontName, " Black"),
               data.Shift("SetCharWidth", &TZVData::CharWidth, &TZVData::SetCharWidth, 3),

               text.Shift("SetText", &TZVDataText::Text, &TZVDataText::SetText, "x"),
               text.Shift("SetDisplayFormat", &TZVDataText::DisplayFormat, &TZVDataText::SetDisplayFormat, "0"),
               text.Choice("SetTextAlign", &TZVDataText::TextAlign, &TZVDataText::SetTextAlign, TTextAlign::taLeTo,
                           TTextAlign::taCeCe),
               text.Toggle("SetBold", &TZVDataText::Bold, &TZVDataText::SetBold),
               text.Toggle("SetItalic", &TZVDataText::Italic, &TZVDataText::SetItalic),
               text.Toggle("SetUnderline", &TZVDataText::Underline, &TZVDataText::SetUnderline),
               text.Toggle("SetShadow", &TZVDataText::Shadow, &TZVDataText::SetShadow),
               text.Flip("SetShadowColor", &TZVDataText::ShadowColor, &TZVDataText::SetShadowColor),
               text.Shift("SetGapX", &TZVDataText::GapX, &TZVDataText::SetGapX, 0.5f),
               text.Shift("SetGapY", &TZVDataText::GapY, &TZVDataText::SetGapY, 0.5f),
               text.Shift("SetSeparation", &TZVDataText::Separation, &TZVDataText::SetSeparation, 0.25f),
               addText.Shift("SetBefore", &TZVAddText::Before, &TZVAddText::SetBefore, "x"),
               addText.Shift("SetAfter", &TZVAddText::After, &TZVAddText::SetAfter, "x"),
               askText.Shift("SetQuestion", &TZVAskText::Question, &TZVAskText::SetQuestion, "?"),
               askText.Shift("SetAnswer", &TZVAskText::Answer, &TZVAskText::SetAnswer, "x", Mark),
               listText.Shift("SetNameList", &TZVListText::NameList, &TZVListText::SetNameList, "x"),
               listText.Shift("SetValueList", &TZVListText::ValueList, &TZVListText::SetValueList, "x", Mark),
               paragraph.Choice("SetAlignment", &TZVParagraph::Alignment, &TZVParagraph::SetAlignment,
                                TZVTextFormat::tfLeftTop, TZVTextFormat::tfCenterCenter),

               line.Row(
                   "SetPoint1", [](TZVLine& e, bool o) { e.SetPoint1(e.P1.X, e.P1.Y + (o ? 100 : 0)); }, Mark),
               line.Row(
                   "SetPoint2", [](TZVLine& e, bool o) { e.SetPoint2(e.P2.X + (o ? 100 : 0), e.P2.Y); }, Mark),
               rect.Shift("SetRadio", &TZVRect::Radio, &TZVRect::SetRadio, 1.0f),
               rect.Toggle("SetEllipse", &TZVRect::Ellipse, &TZVRect::SetEllipse),
               rect.Choice("SetFigure", &TZVRect::Figure, &TZVRect::SetFigure, int16_t(0), int16_t(2)),
               rank.Choice("SetRValue", &TZVRank::RValue, &TZVRank::SetRValue, 2, 4),
               rank.Choice("SetRankType", &TZVRank::RankType, &TZVRank::SetRankType, TZVRankType::Estrella,
                           TZVRankType::Cuadrado),
               symbol.Choice("SetCharacter", &TZVSymbol::Character, &TZVSymbol::SetCharacter, QChar(u'$'), QChar(u'%')),
               symbol.Toggle("SetBold", &TZVSymbol::Bold, &TZVSymbol::SetBold),
               symbol.Choice("SetNumber", &TZVSymbol::Number, &TZVSymbol::SetNumber, 7, 8),
               symbol.Shift("SetStartChar", &TZVSymbol::StartChar, &TZVSymbol::SetStartChar, 1u, Mark),
               image.Row("SetFileImage",
                         [](TZVImage& e, bool o) {
                             // The name does not need to lead to a picture: the row still expects
                             // one undo step and a changed file.
                             e.SetFileImage(o ? QStringLiteral("no such picture.png") : e.FileImage());
                         }),
               image.Row("SetPicture", [](TZVImage& e, bool o) { e.SetPicture(o ? SmallPicture() : e.Picture()); }),
               image.Toggle("SetAspect", &TZVImage::Aspect, &TZVImage::SetAspect),
               image.Toggle("SetAutoSize", &TZVImage::AutoSize, &TZVImage::SetAutoSize),
               image.Toggle("SetGrayScale", &TZVImage::GrayScale, &TZVImage::SetGrayScale),
               image.Choice("SetImageAlign", &TZVImage::ImageAlign, &TZVImage::SetImageAlign, TZVImageAlign::iaCenter,
                            TZVImageAlign::iaLeftTop),
               image.Shift("SetBoxWidth", &TZVImage::BoxWidth, &TZVImage::SetBoxWidth, 1.0f),
               image.Shift("SetBoxHeight", &TZVImage::BoxHeight, &TZVImage::SetBoxHeight, 1.0f),

               layout.Shift("SetColCount", &TZVLayout::ColCount, &TZVLayout::SetColCount, 1),
               layout.Shift("SetRowCount", &TZVLayout::RowCount, &TZVLayout::SetRowCount, 1),
               layout.Toggle("SetEqualCols", &TZVLayout::EqualCols, &TZVLayout::SetEqualCols),
               layout.Toggle("SetEqualRows", &TZVLayout::EqualRows, &TZVLayout::SetEqualRows),
               layout.Row("SetColWidth",
                          [](TZVLayout& e, bool o) { e.SetColWidth(e.GetColumn(1)->Span() + (o ? 200 : 0), 0); }),
               layout.Row("SetRowHeight",
                          [](TZVLayout& e, bool o) { e.SetRowHeight(e.GetRow(1)->Span() - (o ? 150 : 0), 0); }),
               colDivider.Shift("SetWidth", &TZVColLayout::Width, &TZVColLayout::SetWidth, 1.0f),
               rowDivider.Shift("SetHeight", &TZVRowLayout::Height, &TZVRowLayout::SetHeight, -1.0f),

               table.Flip("SetGridColor", &TZVTable::GridColor, &TZVTable::SetGridColor),
               table.Choice("SetGridStyle", &TZVTable::GridStyle, &TZVTable::SetGridStyle, TZVGridStyle::gsBoth,
                            TZVGridStyle::gsHorz),
               table.Flip("SetRowColor", &TZVTable::RowColor, &TZVTable::SetRowColor, Nothing),
               table.Shift("SetRowHeight", &TZVTable::RowHeight, &TZVTable::SetRowHeight, 1.0f),
               table.Choice("SetDrawTable", &TZVTable::DrawTable, &TZVTable::SetDrawTable, TZVDrawTable::dtColumns,
                            TZVDrawTable::dtRows),
               table.Flip("SetBackColor", &TZVTable::BackColor, &TZVTable::SetBackColor),
               table.Choice("SetAngle", &TZVTable::Angle, &TZVTable::SetAngle, 0, 90),
               table.Shift("SetTitleText", &TZVTable::TitleText, &TZVTable::SetTitleText, "x"),
               table.Toggle("SetTitleVisible", &TZVTable::TitleVisible, &TZVTable::SetTitleVisible),
               table.Shift("SetTitleHeight", &TZVTable::TitleHeight, &TZVTable::SetTitleHeight, 1.0f),
               table.Shift("SetTitleFontHeight", &TZVTable::TitleFontHeight, &TZVTable::SetTitleFontHeight, 1.0f),
               table.Shift("SetTitleFontName", &TZVTable::TitleFontName, &TZVTable::SetTitleFontName, " Black"),
               table.Flip("SetTitleBackColor", &TZVTable::TitleBackColor, &TZVTable::SetTitleBackColor),
               table.Flip("SetTitleFontColor", &TZVTable::TitleFontColor, &TZVTable::SetTitleFontColor),
               table.Toggle("SetTitleFontBold", &TZVTable::TitleFontBold, &TZVTable::SetTitleFontBold),
               table.Toggle("SetTitleFontItalic", &TZVTable::TitleFontItalic, &TZVTable::SetTitleFontItalic),
               table.Toggle("SetTitleFontUnderline", &TZVTable::TitleFontUnderline, &TZVTable::SetTitleFontUnderline),
               table.Choice("SetTitleTextAlignment", &TZVTable::TitleTextAlignment, &TZVTable::SetTitleTextAlignment,
                            taCenter, taLeftJustify),

               column.Shift("SetFieldName", &TZVColumn::MigrateFieldName, &TZVColumn::SetFieldName, "Qty"),
               column.Shift("SetFormat", &TZVColumn::Format, &TZVColumn::SetFormat, "0.00", Mark),
               column.Choice("SetDrawTable", &TZVColumn::DrawTable, &TZVColumn::SetDrawTable, TZVDrawTable::dtColumns,
                             TZVDrawTable::dtRows, Mark),
               column.Shift("SetWidth", &TZVColumn::Width, &TZVColumn::SetWidth, -20),
               column.Flip("SetColor", &TZVColumn::Color, &TZVColumn::SetColor),
               column.Choice("SetAlign", &TZVColumn::Align, &TZVColumn::SetAlign, taCenter, taRightJustify),
               column.Flip("SetFontColor", &TZVColumn::FontColor, &TZVColumn::SetFontColor),
               column.Shift("SetFontName", &TZVColumn::FontName, &TZVColumn::SetFontName, " Black"),
               column.Shift("SetFontHeight", &TZVColumn::FontHeight, &TZVColumn::SetFontHeight, 1.0f),
               column.Toggle("SetBold", &TZVColumn::Bold, &TZVColumn::SetBold),
               column.Toggle("SetItalic", &TZVColumn::Italic, &TZVColumn::SetItalic),
               column.Toggle("SetUnderline", &TZVColumn::Underline, &TZVColumn::SetUnderline),
               column.Toggle("SetShowTitle", &TZVColumn::ShowTitle, &TZVColumn::SetShowTitle),
               column.Shift("SetTitle", &TZVColumn::Title, &TZVColumn::SetTitle, "Qty"),
               column.Flip("SetTitleColor", &TZVColumn::TitleColor, &TZVColumn::SetTitleColor),
               column.Shift("SetTitleHeight", &TZVColumn::TitleHeight, &TZVColumn::SetTitleHeight, 1.0f),
               column.Choice("SetTitleAlign", &TZVColumn::TitleAlign, &TZVColumn::SetTitleAlign, taCenter,
                             taRightJustify),
               column.Shift("SetTitleFontName", &TZVColumn::TitleFontName, &TZVColumn::SetTitleFontName, " Black",
                            Mark),
               column.Flip("SetTitleFontColor", &TZVColumn::TitleFontColor, &TZVColumn::SetTitleFontColor),
               column.Shift("SetTitleFontHeight", &TZVColumn::TitleFontHeight, &TZVColumn::SetTitleFontHeight, 1.0f),
               column.Toggle("SetTitleBold", &TZVColumn::TitleBold, &TZVColumn::SetTitleBold),
               column.Toggle("SetTitleItalic", &TZVColumn::TitleItalic, &TZVColumn::SetTitleItalic),
               column.Toggle("SetTitleUnderline", &TZVColumn::TitleUnderline, &TZVColumn::SetTitleUnderline),
               column.Toggle("SetShowFooter", &TZVColumn::ShowFooter, &TZVColumn::SetShowFooter),
               column.Shift("SetFooterHeight", &TZVColumn::FooterHeight, &TZVColumn::SetFooterHeight, 1.0f),
               column.Choice("SetFooterAlign", &TZVColumn::FooterAlign, &TZVColumn::SetFooterAlign, taCenter,
                             taRightJustify),
               column.Shift("SetFooterFontHeight", &TZVColumn::FooterFontHeight, &TZVColumn::SetFooterFontHeight, 1.0f),
               column.Flip("SetFooterColor", &TZVColumn::FooterColor, &TZVColumn::SetFooterColor, Mark),
               column.Shift("SetFooterFontName", &TZVColumn::FooterFontName, &TZVColumn::SetFooterFontName, " Black",
                            Mark),
               column.Flip("SetFooterFontColor", &TZVColumn::FooterFontColor, &TZVColumn::SetFooterFontColor, Mark),
               column.Toggle("SetFooterBold", &TZVColumn::FooterBold, &TZVColumn::SetFooterBold, Mark),
               column.Toggle("SetFooterItalic", &TZVColumn::FooterItalic, &TZVColumn::SetFooterItalic, Mark),
               column.Toggle("SetFooterUnderline", &TZVColumn::FooterUnderline, &TZVColumn::SetFooterUnderline, Mark),
               column.Choice("SetFooterType", &TZVColumn::FooterType, &TZVColumn::SetFooterType, TZVFooterType::ftCount,
                             TZVFooterType::ftSum, Mark),

               bars.Row("SetCodeType",
                        [](auto& e, bool o) {
                            // Writes CODE128B, or EAN13 when CODE128B is what the element already
                            // holds.
                            const TZVBar held = e.CodeType();
                            e.SetCodeType(o ? OtherOf(held, TZVBar::CODE128B, TZVBar::EAN13) : held);
                        }),
               bars.Row("SetBarWidth", [](auto& e, bool o) { e.SetBarWidth(e.BarWidth() + (o ? 0.1f : 0)); }),
               bars.Row("SetDistance", [](auto& e, bool o) { e.SetDistance(e.Distance() + (o ? 0.5f : 0)); }),
               bars.Row("SetBHeight", [](auto& e, bool o) { e.SetBHeight(e.BHeight() + (o ? 1.0f : 0)); }),
               bars.Row("SetLeftMargin", [](auto& e, bool o) { e.SetLeftMargin(e.LeftMargin() + (o ? 1.0f : 0)); }),
               bars.Row("SetTopMargin", [](auto& e, bool o) { e.SetTopMargin(e.TopMargin() + (o ? 1.0f : 0)); }),
               // Entered past the symbology's range: it answers the ratio the file keeps.
               bars.Row(
                   "SetFactor", [](auto& e, bool o) { e.SetFactor(e.Factor() - (o ? 0.5f : 0)); }, Step,
                   [](TZVElement& e) {
                       // Whichever instantiation the element is not gives a null subject and is
                       // passed over. As a Prepare this runs before the label is saved, so the
                       // step it may record is cleared and the value it leaves is the held one.
                       if (auto* b = SetterSubject<TZVBarSettings<TZVData>>(e)) b->SetFactor(7.0f);
                       if (auto* b = SetterSubject<TZVBarSettings<TZVBaseEx1D>>(e)) b->SetFactor(7.0f);
                   }),
               bars.Row("SetShowNumber", [](auto& e, bool o) { e.SetShowNumber(e.ShowNumber() != o); }),
               bars.Row("SetChecksum", [](auto& e, bool o) { e.SetChecksum(e.Checksum() != o); }),
               bars.Row(
                   "SetIgnoreParentheses", [](auto& e, bool o) { e.SetIgnoreParentheses(e.IgnoreParentheses() != o); },
                   Nothing),
               barCode.Shift("SetBarCode", &TZVBarCode::BarCode, &TZVBarCode::SetBarCode, "1"),

               part.Shift("SetText", &TZVPolyPart::Text, &TZVPolyPart::SetText, "x"),
               part.Shift("SetIA", &TZVPolyPart::IA, &TZVPolyPart::SetIA, "10"),
               part.Row(
                   "SetFieldName",
                   [](TZVPolyPart& e, bool o) { e.SetFieldName(o ? QStringLiteral("Other") : e.FieldName()); }, Step,
                   [](TZVElement& e) { SetterSubject<TZVPolyPart>(e)->SetFieldName(QStringLiteral("Count")); }),
               part.Shift("SetFormat", &TZVPolyPart::Format, &TZVPolyPart::SetFormat, "0", Mark),
               part.Toggle("SetDatabase", &TZVPolyPart::Database, &TZVPolyPart::SetDatabase),
               part.Toggle("SetAddPar", &TZVPolyPart::AddPar, &TZVPolyPart::SetAddPar),
               polyPart.Flip("SetFontColor", &TZVDataPoly::FontColor, &TZVDataPoly::SetFontColor),
               polyPart.Shift("SetFontHeight", &TZVDataPoly::FontHeight, &TZVDataPoly::SetFontHeight, 1.0f),
               polyPart.Shift("SetFontName", &TZVDataPoly::FontName, &TZVDataPoly::SetFontName, " Black"),
               polyPart.Toggle("SetBold", &TZVDataPoly::Bold, &TZVDataPoly::SetBold),
               polyPart.Toggle("SetItalic", &TZVDataPoly::Italic, &TZVDataPoly::SetItalic),
               polyPart.Toggle("SetUnderline", &TZVDataPoly::Underline, &TZVDataPoly::SetUnderline),
               polyPart.Toggle("SetTransparent", &TZVDataPoly::Transparent, &TZVDataPoly::SetTransparent),
               poly.Toggle("SetIsBarcode", &TZVPolyText::IsBarcode, &TZVPolyText::SetIsBarcode),
               poly.Choice("SetTextAlign", &TZVPolyText::TextAlign, &TZVPolyText::SetTextAlign, TTextAlign::taLeTo,
                           TTextAlign::taRiBo),
               poly.Flip("SetColor", &TZVPolyText::Color, &TZVPolyText::SetColor),
               poly.Flip("SetBackColor", &TZVPolyText::BackColor, &TZVPolyText::SetBackColor),
               poly.Toggle("SetTransparent", &TZVPolyText::Transparent, &TZVPolyText::SetTransparent),

               sizes.Row("SetBarWidth", [](auto& e, bool o) { e.SetBarWidth(e.BarWidth() + (o ? 0.1f : 0)); }),
               sizes.Row("SetBHeight", [](auto& e, bool o) { e.SetBHeight(e.BHeight() + (o ? 0.1f : 0)); }),
               sizes.Row("SetRatio", [](auto& e, bool o) { e.SetRatio(e.Ratio() + (o ? 1.5f : 0)); }),
               sizes.Row("SetLeftMargin", [](auto& e, bool o) { e.SetLeftMargin(e.LeftMargin() + (o ? 1.0f : 0)); }),
               sizes.Row("SetTopMargin", [](auto& e, bool o) { e.SetTopMargin(e.TopMargin() + (o ? 1.0f : 0)); }),
               pdf.Shift("SetCode", &TZVPdf417::Code, &TZVPdf417::SetCode, "x"),
               pdf.Choice("SetCorrectionLevel", &TZVPdf417::CorrectionLevel, &TZVPdf417::SetCorrectionLevel,
                          TKZVPdf417CorrectionLevel::Level2, TKZVPdf417CorrectionLevel::Level4),
               pdf.Choice("SetRowCount", &TZVPdf417::RowCount, &TZVPdf417::SetRowCount, int16_t(0), int16_t(3)),
               pdf.Choice("SetColCount", &TZVPdf417::ColCount, &TZVPdf417::SetColCount, int16_t(0), int16_t(2)),
               pdf.Toggle("SetTruncated", &TZVPdf417::Truncated, &TZVPdf417::SetTruncated),
               dataMatrix.Shift("SetCode", &TZVDataMatrix::Code, &TZVDataMatrix::SetCode, "x"),
               qr.Shift("SetCode", &TZVQRCode::Code, &TZVQRCode::SetCode, "x"),
               qr.Choice("SetEncoding", &TZVQRCode::Encoding, &TZVQRCode::SetEncoding, Automatic, UTF8NoBOM),
               // The parts make its code.
               qrPoly.Shift("SetCode", &TZVQRCodePoly::Code, &TZVQRCodePoly::SetCode, "x", Nothing),
               qrPoly.Choice("SetEncoding", &TZVQRCodePoly::Encoding, &TZVQRCodePoly::SetEncoding, Automatic,
                             UTF8NoBOM),
           };
}

// Built on the first call and then shared. The tests go through the list many times, and handing
// out a reference avoids copying the functions in it.
const std::vector<TSetterRow>& SetterRows() {
    static const std::vector<TSetterRow> rows = AllSetterRows();
    return rows;
}

// One element of each class, placed inside the label, in a label of its own.
struct TSetterFixture {
    // Has to be the class name as the element table and the headers spell it, since three tests
    // look fixtures up or compare them by it.
    const char* Class;
    // Adds the element to the label and returns a reference to it; the label owns it. It runs anew
    // for each case, so nothing carries over from one case to the next.
    std::function<TZVElement&(TTestLab&)> Make;
    // Only these rows, when named (a layout's divider, placed by its layout).
    std::set<std::string> OnlyRows = {};
    // The subject again after an undo or a redo, which makes a layout's dividers anew.
    std::function<TZVElement&(TTestLab&)> Find = {};
};

// Makes an element at the given points and hands it to the label, which takes ownership; the
// reference returned is to the element now held there. Leaving out aP2 marks an element placed by
// one point.
template <typename E>
E& PlacedIn(TTestLab& aLab, TZVIntPoint aP1, TZVIntPoint aP2 = {-1, -1}) {
    auto element = std::make_unique<E>(aLab);
    // The points are written straight into the fields before the element joins the label, so no
    // setter is involved in placing it.
    element->P1 = aP1;
    element->P2 = aP2;
    if (aP2 != TZVIntPoint{-1, -1}) element->NormalizePoints();  // a line's direction
    return aLab.Add(std::move(element));
}

// For classes whose second point is not given by hand. P2 stays at {-1, -1} and NormalizePoints is
// not called.
template <typename E>
std::function<TZVElement&(TTestLab&)> OnePoint() {
    return [](TTestLab& aLab) -> TZVElement& { return PlacedIn<E>(aLab, {1000, 1200}); };
}

// The box is 2000 wide and 1200 high, with the first point above and left of the second, so the
// points are in order already.
template <typename E>
std::function<TZVElement&(TTestLab&)> TwoPoints() {
    return [](TTestLab& aLab) -> TZVElement& { return PlacedIn<E>(aLab, {1000, 1200}, {3000, 2400}); };
}

// A layout of two columns and two rows with a rectangle anchored in its last cell.
TZVLayout& LayoutWithAMember(TTestLab& aLab) {
    // The layout spans 500 to 4500 across and 500 to 3000 down. Even halves would put the dividers
    // at 2500 and 1750, and the rectangle starts past both, at 3000 and 2000.
    auto& layout = PlacedIn<TZVLayout>(aLab, {500, 500}, {4500, 3000});
    layout.SetColCount(2);
    layout.SetRowCount(2);
    auto& member = PlacedIn<TZVRect>(aLab, {3000, 2000}, {3500, 2500});
    // The alignment is set after both elements are in the label, since the rectangle can join a
    // layout only once there is one around it.
    member.SetEleAlign(TZVEleAlign::eaLeftTop);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a reference. The member matters: moving a divider then also has an anchored element
    // to carry along and to restore on undo.
    EXPECT_EQ(member.IDLayout, layout.LayoutNumber()) << "the rectangle is no member";
    return layout;
}

// A divider's own setter and those of what its layout draws it with; its
// layout places it.
std::set<std::string> DividerRows(const char* aOwn) {
    // The names must match TSetterRow::Name() exactly. A misspelt one would silently drop its row
    // from the divider fixtures, although the row could still run on others.
    return {aOwn, "TZVElement::SetColor", "TZVElement::SetPenWidth", "TZVElement::SetPrint"};
}

TZVLayout& LayoutOf(TTestLab& aLab) {
    // Elements are counted from 1 to ElementCount() inclusive. The first layout is the right one,
    // as a divider fixture makes a single layout.
    for (int32_t i = 1; i <= aLab.ElementCount(); ++i)
        if (auto* layout = dynamic_cast<TZVLayout*>(aLab.GetElement(i))) return *layout;
    // There is no reference to return without a layout, so it throws, which the test framework
    // reports as a failure of the running test.
    throw std::logic_error("no layout");
}

// Static, because each TSetterLab keeps a reference to its fixture. Dividers have entries of their
// own beside the layout, with a Find, since they are replaced by an undo.
const std::vector<TSetterFixture>& SetterFixtures() {
    static const std::vector<TSetterFixture> fixtures = {
        {"TZVLine", TwoPoints<TZVLine>()},
        {"TZVRect", TwoPoints<TZVRect>()},
        {"TZVRank", TwoPoints<TZVRank>()},
        {"TZVSymbol", OnePoint<TZVSymbol>()},
        {"TZVImage",
         [](TTestLab& aLab) -> TZVElement& {
             // Gets a picture before the label is saved, so the rows that write the held picture
             // or file name back have something to keep and the picture row has something to
             // replace.
             auto& image = PlacedIn<TZVImage>(aLab, {1000, 1200}, {3000, 2400});
             image.Embeded = true;
             QImage held(2, 5, QImage::Format_RGB32);
             held.fill(qRgb(200, 20, 20));
             TPicture picture;
             picture.LoadFromImage(held);
             image.SetPicture(picture);
             return image;
         }},
        {"TZVLayout", [](TTestLab& aLab) -> TZVElement& { return LayoutWithAMember(aLab); }},
        {"TZVColLayout", [](TTestLab& aLab) -> TZVElement& { return *LayoutWithAMember(aLab).GetColumn(1); },
         DividerRows("TZVColLayout::SetWidth"),
         [](TTestLab& aLab) -> TZVElement& { return *LayoutOf(aLab).GetColumn(1); }},
        {"TZVRowLayout", [](TTestLab& aLab) -> TZVElement& { return *LayoutWithAMember(aLab).GetRow(1); },
         DividerRows("TZVRowLayout::SetHeight"),
         [](TTestLab& aLab) -> TZVElement& { return *LayoutOf(aLab).GetRow(1); }},
        {"TZVTable",
         [](TTestLab& aLab) -> TZVElement& {
             // Two columns, because the width of an only column cannot be changed; the clamping
             // test below removes one to show just that. The first column is the subject of the
             // column rows.
             auto& table = PlacedIn<TZVTable>(aLab, {1000, 1000}, {5000, 3000});
             table.AddColumn(std::make_unique<TZVColumn>(table));
             table.AddColumn(std::make_unique<TZVColumn>(table));
             return table;
         }},
        {"TZVText", OnePoint<TZVText>()},
        {"TZVAddText", OnePoint<TZVAddText>()},
        {"TZVAskText", OnePoint<TZVAskText>()},
        {"TZVListText", OnePoint<TZVListText>()},
        {"TZVParagraph", TwoPoints<TZVParagraph>()},
        {"TZVBarCode", OnePoint<TZVBarCode>()},
        {"TZVPolyText", OnePoint<TZVPolyText>()},
        {"TZVPdf417", OnePoint<TZVPdf417>()},
        {"TZVDataMatrix", OnePoint<TZVDataMatrix>()},
        {"TZVQRCode", OnePoint<TZVQRCode>()},
        {"TZVQRCodePoly", OnePoint<TZVQRCodePoly>()},
    };
    return fixtures;
}

// The label of a fixture with its counters, and the subject element.
struct TSetterLab {
    // Declared before Element, which points into it.
    TTestLab Lab;
    const TSetterFixture& Fixture;
    // Points to the element made first. For a divider it no longer holds after an undo or a redo,
    // so the checks go through Subject() instead.
    TZVElement* Element = nullptr;
    // Undo events sent since the label was saved. Those from making and preparing the element are
    // not counted.
    int Events = 0;

    // Brings a label to the state the checks start from: counters, element, preparation, an empty
    // undo list, a save. The order matters, as each later step wipes or depends on what the
    // earlier ones leave.
    TSetterLab(const TSetterFixture& aFixture, const TSetterRow* aRow) : Fixture(aFixture) {
        // Both names that the binding rows write must exist as counters before an element is bound
        // to them.
        for (const char* name : {"Count", "Other"}) {
            auto counter = std::make_unique<TZVCounter>();
            counter->Name = QLatin1String(name);
            Lab.AddCounter(std::move(counter));
        }
        Element = &aFixture.Make(Lab);
        // An empty std::function throws when called, so a row without a Prepare has to be tested
        // for. A null row makes the plain element, as RowRunsOn needs it.
        if (aRow && aRow->Prepare) aRow->Prepare(*Element);
        // Drops the steps that making and preparing the element recorded, so a count of 1 later on
        // means the setter's own step.
        Lab.ClearUndoRedo();
        // The bytes are thrown away. What counts is that saving clears the modified mark and puts
        // the saved position at 0, which ForEachSetterCase asserts.
        TBinaryWriter saved;
        Lab.SaveToStream(saved);
        // Hooked up last, so Events starts at 0 for the setter. The handler keeps the address of
        // this object, which therefore must stay where it was built and not be copied or moved.
        Lab.OnUndoRedoEvent = [this](TZVCustomLab&, bool, bool) { ++Events; };
    }
    // The file and what no file keeps of the elements (Locked).
    QByteArray State() {
        // Appends one character for each element after the file's bytes: a label of two elements
        // with the first one locked ends in 10. Without it, a change to Locked would look like no
        // change at all.
        QByteArray state = ZVFileBytes(Lab);
        for (int32_t i = 1; i <= Lab.ElementCount(); ++i) state += Lab.GetElement(i)->Locked() ? '1' : '0';
        return state;
    }
    // The place in the undo list where the label was last saved: 0 right after the constructor,
    // and no value once a change without a step has made that saved state impossible to reach by
    // undoing.
    std::optional<int32_t> SavedAt() const { return Lab.UndoLists().Saved.At; }
    // To be called again for each write and not kept, since an undo or a redo between two writes
    // may have replaced a divider.
    TZVElement& Subject() { return Fixture.Find ? Fixture.Find(Lab) : *Element; }
};

// Tells whether a fixture offers a subject for a row. The name filter comes first, which saves
// building a label for rows that a divider fixture leaves out anyway.
bool RowRunsOn(const TSetterRow& aRow, const TSetterFixture& aFixture) {
    if (!aFixture.OnlyRows.empty() && !aFixture.OnlyRows.contains(aRow.Name())) return false;
    // Built without the row, because a Prepare takes its subject for granted and would cast or
    // dereference in vain on an element that has none.
    TSetterLab lab(aFixture, nullptr);
    return aRow.Applies(*lab.Element);
}

// Each row with each fixture it runs on.
template <typename F>
void ForEachSetterCase(F aCheck) {
    // Every pair gets a new label, so cases cannot influence each other and may run in any order.
    for (const TSetterFixture& fixture : SetterFixtures())
        for (const TSetterRow& row : SetterRows()) {
            if (!RowRunsOn(row, fixture)) continue;
            SCOPED_TRACE(row.Name() + " on a " + fixture.Class);
            TSetterLab lab(fixture, &row);
            // These three asserts check the starting point itself. A failure here returns from
            // ForEachSetterCase and so skips the remaining pairs, whereas a failed assert inside
            // aCheck ends only that one case.
            ASSERT_FALSE(lab.Lab.Modified());
            ASSERT_EQ(lab.Lab.UndoCount(), 0);
            ASSERT_EQ(lab.SavedAt(), 0);
            aCheck(row, lab);
        }
}

// Public setters the scan of the headers finds, "Class::SetName", and their classes' bases.
struct TDeclaredSetters {
    // Filled by ScanHeader from one header after another. The names join the class and the setter,
    // and overloads fall together into one entry.
    std::set<std::string> Setters;
    // Holds an entry for every class head found, also for a class with no base, so it doubles as
    // the set of known classes.
    std::map<std::string, std::vector<std::string>> Bases;
};

// The headers are read from the source tree when the test runs, by a path relative to the
// directory of the tests, so that tree has to be there and keep this arrangement.
QDir LegacySources() { return QDir(QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../legacy"))); }

// Setters of a class: the public members named Set... declared in its body,
// read line by line with the braces counted.
void ScanHeader(const QString& aText, TDeclaredSetters& aFound) {
    // A head counts only with its opening brace on the same line. A forward declaration such as
    // class TZVLine; does not match, and neither does enum class, because the line has to start
    // with class or struct.
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*(class|struct)\s+(\w+)\s*(?:final\s*)?(?::([^{;]*))?\{)"));
    static const QRegularExpression access(QStringLiteral(R"(^\s*(public|protected|private)\s*:)"));
    // What may stand before the name is limited to characters of a return type. An opening bracket
    // or an equals sign is not among them, so a Set... call inside an argument list or an
    // initializer is not taken for a declaration.
    static const QRegularExpression setter(QStringLiteral(R"(^\s*[\w:<>,&*\s]*?\b(Set\w+)\s*\()"));
    // Takes every word that starts with T in the base list, template arguments included:
    // TZVBarSettings<TZVData> gives both TZVBarSettings and TZVData as bases.
    static const QRegularExpression baseName(QStringLiteral(R"(\b(T\w+))"));
    struct TOpen {
        std::string Name;
        // The brace depth inside the class body, that is, one more than the depth of the line with
        // its head.
        int Depth;
        bool Public;
    };
    // A stack, so that a class nested in another gets its own setters and the outer one goes on
    // where it was once the inner one closes.
    std::vector<TOpen> open;
    int depth = 0;
    for (QString line : aText.split(u'\n')) {
        // Drops a trailing line comment first, so braces and setter names in comments count for
        // nothing.
        line = line.section(QStringLiteral("//"), 0, 0);
        if (const QRegularExpressionMatch m = head.match(line); m.hasMatch()) {
            const std::string name = m.captured(2).toStdString();
            // Taking the reference creates the entry even when no base follows, which
            // ElementClassesOf relies on to know the class.
            std::vector<std::string>& bases = aFound.Bases[name];
            for (const QRegularExpressionMatch& b : baseName.globalMatch(m.captured(3)))
                bases.push_back(b.captured(1).toStdString());
            // The brace on this line has not been counted yet, hence depth + 1. A struct starts
            // out public and a class private, as in the language.
            open.push_back({name, depth + 1, m.captured(1) == QLatin1String("struct")});
        } else if (!open.empty() && depth == open.back().Depth) {
            // Only lines that begin at the depth of the class body get here, so statements inside
            // a longer inline method are passed over. A class inside one namespace has its body at
            // depth 2, and the lines of such a method are at 3.
            if (const QRegularExpressionMatch m = access.match(line); m.hasMatch())
                open.back().Public = m.captured(1) == QLatin1String("public");
            else if (const QRegularExpressionMatch s = setter.match(line); s.hasMatch() && open.back().Public)
                aFound.Setters.insert(open.back().Name + "::" + s.captured(1).toStdString());
        }
        // Counted after the line has been looked at, so a one-line method is seen at the body's
        // depth and leaves it unchanged. The closing brace of a body at depth 2 brings it to 1,
        // which is below 2, and the class is taken off the stack.
        depth += int(line.count(u'{')) - int(line.count(u'}'));
        while (!open.empty() && depth < open.back().Depth) open.pop_back();
    }
}

// The classes of the elements and of what they hold (columns, parts), with
// the classes they derive from.
std::set<std::string> ElementClassesOf(const TDeclaredSetters& aFound) {
    // Starts from three roots, first adds all that derives from them and then the bases of
    // everything gathered. Going up is needed for class templates named as a base, which may not
    // lead back to a root by themselves.
    std::set<std::string> classes{"TZVElement", "TZVColumn", "TZVPolyPart"};
    // Repeated until a pass adds nothing, because the map is ordered by name and a class may come
    // before the base that brings it in.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : aFound.Bases)
            for (const std::string& base : bases)
                if (classes.contains(base) && classes.insert(name).second) grew = true;
    }
    // The way up, repeated for the same reason. Only bases that the scan has found as classes are
    // taken, so a template parameter or a type from another library stays out.
    for (bool grew = true; grew;) {
        grew = false;
        // Walks a copy, since the set itself grows inside the loop. What a pass adds is followed
        // in the next one.
        for (const std::string& name : std::set<std::string>(classes)) {
            const auto it = aFound.Bases.find(name);
            if (it == aFound.Bases.end()) continue;
            for (const std::string& base : it->second)
                if (aFound.Bases.contains(base) && classes.insert(base).second) grew = true;
        }
    }
    return classes;
}

// Not host code's: the design surface's own, a layout's bookkeeping of its
// dividers and number and a part's text composed for output (kept in no
// file), and the writes named ...Stored.
bool NotForHostCode(const std::string& aSetter) {
    // Left out by the bare name, whatever class declares them, while the book-keeping setters
    // below are left out for the one class named. A setter of the same name in another class still
    // needs a row.
    static const std::set<std::string> kSurfaces{"SetBorder", "SetIsSelected", "SetSelType"};
    static const std::set<std::string> kBookkeeping{"TZVColRowBase::SetLayout", "TZVColRowBase::SetIndex",
                                                    "TZVLayout::SetLayoutNumber", "TZVPolyPart::SetCalcText"};
    // Expects the Class::SetName form. In TZVLayout::SetLayoutNumber the colons are at position 9,
    // so the name begins at 11.
    const std::string name = aSetter.substr(aSetter.find("::") + 2);
    return kSurfaces.contains(name) || kBookkeeping.contains(aSetter) || name.ends_with("Stored");
}

}  // namespace

// A setter added to an element class, a column or a part needs its row here,
// and a row names a public setter of the class it names.
TEST(ZVElementSetters, EveryPublicSetterOfTheElementClassesHasARow) {
    TDeclaredSetters found;
    const QDir folder = LegacySources();
    // Headers directly in the folder are read, not those in folders below it. All of them are
    // scanned before the classes are worked out, because a class and its base may be in different
    // headers.
    for (const QString& name : folder.entryList({QStringLiteral("*.h")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        ScanHeader(QString::fromUtf8(file.readAll()), found);
    }
    const std::set<std::string> classes = ElementClassesOf(found);
    // Checks the scan itself: a class that it overlooks would have its setters missing from the
    // comparison without any other sign.
    for (const TSetterFixture& fixture : SetterFixtures())
        EXPECT_TRUE(classes.contains(fixture.Class)) << "the scan of the headers misses " << fixture.Class;
    EXPECT_TRUE(classes.contains("TZVBarSettings") && classes.contains("TZV2DCode")) << "the scan misses a base";
    // Keeps the setters of element classes, columns and parts, less those that are not for host
    // code.
    std::set<std::string> declared;
    for (const std::string& setter : found.Setters)
        if (classes.contains(setter.substr(0, setter.find("::"))) && !NotForHostCode(setter)) declared.insert(setter);
    // A floor and not the exact number, so that adding setters does not break it. A scan that
    // finds next to nothing would otherwise fail with a long list of rows instead of with its
    // cause.
    ASSERT_GT(declared.size(), 150u) << "the scan found too few setters";
    std::set<std::string> rows;
    // The insert fails for a name already present, which catches a row entered twice.
    for (const TSetterRow& row : SetterRows()) EXPECT_TRUE(rows.insert(row.Name()).second) << row.Name() << " twice";
    for (const std::string& setter : declared) EXPECT_TRUE(rows.contains(setter)) << setter << " has no row";
    for (const std::string& row : rows) EXPECT_TRUE(declared.contains(row)) << row << " is no public setter";
}

// Every class of the library has its fixture, and every row runs on one at least.
TEST(ZVElementSetters, EveryClassHasAFixtureAndEveryRowASubject) {
    // Checked in one direction: each class of the element table needs a fixture, but a fixture
    // need not be in that table.
    std::set<std::string> fixtures;
    for (const TSetterFixture& fixture : SetterFixtures()) fixtures.insert(fixture.Class);
    for (const TZVElementClass& c : ZVElementClasses().Rows())
        EXPECT_TRUE(fixtures.contains(c.Name.toStdString())) << c.Name.toStdString() << " has no fixture";
    for (const TSetterRow& row : SetterRows()) {
        int subjects = 0;
        // A row that fits no fixture would be skipped silently by ForEachSetterCase and its setter
        // would go untested, so each row is counted here.
        for (const TSetterFixture& fixture : SetterFixtures()) subjects += RowRunsOn(row, fixture) ? 1 : 0;
        EXPECT_GT(subjects, 0) << row.Name() << " runs on no fixture";
    }
}

// Given the value it holds, a setter records no step, marks nothing, sends
// no event and changes no byte.
TEST(ZVElementSetters, TheValueItHoldsRecordsAndMarksNothing) {
    ForEachSetterCase([](const TSetterRow& aRow, TSetterLab& aLab) {
        // Taken after the constructor's save, so it holds the value the Prepare left.
        const QByteArray before = aLab.State();
        aRow.Write(aLab.Subject(), false);
        EXPECT_EQ(aLab.Lab.UndoCount(), 0) << "a step";
        EXPECT_FALSE(aLab.Lab.Modified()) << "marked";
        // The position is checked besides the mark, since losing it would mean that undoing could
        // no longer lead back to the saved state.
        EXPECT_EQ(aLab.SavedAt(), 0) << "the saved position lost";
        EXPECT_EQ(aLab.Events, 0) << "an undo event";
        // Compared inside EXPECT_TRUE, which keeps the bytes of two whole files out of the failure
        // message.
        EXPECT_TRUE(aLab.State() == before) << "the file changed";
    });
}

// Given another value, a setter records one step whose undo gives back the
// file and whose redo the file after (or, for those that record none, marks
// the label and loses its saved position); given it again, nothing more.
TEST(ZVElementSetters, AnotherValueIsOneStepWhoseUndoGivesBackTheFile) {
    ForEachSetterCase([](const TSetterRow& aRow, TSetterLab& aLab) {
        const QByteArray before = aLab.State();
        aRow.Write(aLab.Subject(), true);
        // Taken before any undo, as this is the state that both the redo and the second write have
        // to match.
        const QByteArray after = aLab.State();
        switch (aRow.Holds) {
            case TSetterHolds::Nothing:
                EXPECT_TRUE(after == before) << "the file changed";
                EXPECT_EQ(aLab.Lab.UndoCount(), 0) << "a step";
                EXPECT_FALSE(aLab.Lab.Modified()) << "marked";
                EXPECT_EQ(aLab.Events, 0) << "an undo event";
                // Skips the repeated write at the end, which is meant for setters that have
                // changed something.
                return;
            case TSetterHolds::Mark:
                // Asserted, because if the other value leaves the file as it was, the row has
                // picked its value badly and the checks after it would say nothing about the
                // setter.
                ASSERT_FALSE(after == before) << "the other value changed nothing";
                EXPECT_EQ(aLab.Lab.UndoCount(), 0) << "a step";
                EXPECT_TRUE(aLab.Lab.Modified()) << "unmarked";
                // No step leads back from this change, so the saved state can no longer be reached
                // by undoing and its position has to be gone.
                EXPECT_EQ(aLab.SavedAt(), std::nullopt) << "the saved position kept";
                EXPECT_EQ(aLab.Events, 0) << "an undo event";
                break;
            case TSetterHolds::Step:
                ASSERT_FALSE(after == before) << "the other value changed nothing";
                ASSERT_EQ(aLab.Lab.UndoCount(), 1) << "not one step";
                EXPECT_TRUE(aLab.Lab.Modified()) << "unmarked";
                // Unlike a bare mark, a step leaves the saved position at 0: one undo leads back
                // to it, and for that reason the label must be unmarked after the undo below.
                EXPECT_EQ(aLab.SavedAt(), 0) << "the saved position lost";
                EXPECT_EQ(aLab.Events, 1) << "undo events";
                // The subject may be replaced from here on, so only the label is used until
                // Subject() is asked for again.
                aLab.Lab.UndoRedo(TZVURAction::urUndo);
                EXPECT_TRUE(aLab.State() == before) << "the undo gives back another file";
                EXPECT_FALSE(aLab.Lab.Modified()) << "marked after the undo";
                // The redo moves away from the saved position again, so the mark has to come back
                // along with the changed bytes.
                aLab.Lab.UndoRedo(TZVURAction::urRedo);
                EXPECT_TRUE(aLab.State() == after) << "the redo gives back another file";
                EXPECT_TRUE(aLab.Lab.Modified()) << "unmarked after the redo";
                break;
        }
        // Both numbers are read after the undo and redo, so whatever events those two sent are not
        // held against the write that follows.
        const int32_t steps = aLab.Lab.UndoCount();
        const int events = aLab.Events;
        // False writes the value now held, which is the other value from before, so this repeats
        // the first test on a changed element.
        aRow.Write(aLab.Subject(), false);
        EXPECT_EQ(aLab.Lab.UndoCount(), steps) << "a step for the value it now holds";
        EXPECT_EQ(aLab.Events, events) << "an undo event for the value it now holds";
        EXPECT_TRUE(aLab.State() == after) << "the value it now holds changed the file";
    });
}

// A value that the setter brings to the one it holds (clamped) is that value.
TEST(ZVElementSetters, AValueThatStoresWhatItHoldsRecordsAndMarksNothing) {
    using F = std::function<void(TZVElement&)>;
    struct Case {
        const char* Name;
        const char* Fixture;
        F Holds;  // before the label is saved
        F Write;
    };
    // For cases where a new element already holds what the setter makes of the value, such as a
    // border radius that a value below 0 leaves as it is.
    const F asMade = [](TZVElement&) {};
    // In most pairs the first function brings the element to the limit and the second goes past
    // it: a rating is set to 5 and then to 8, which has to come out as 5 again. The last case has
    // no limit but a column that fills its table alone, so its width stays whatever is asked for.
    const Case cases[] = {
        {"a rating past 5", "TZVRank", [](TZVElement& e) { dynamic_cast<TZVRank&>(e).SetRValue(5); },
         [](TZVElement& e) { dynamic_cast<TZVRank&>(e).SetRValue(8); }},
        {"a pictogram past 48", "TZVSymbol", [](TZVElement& e) { dynamic_cast<TZVSymbol&>(e).SetNumber(48); },
         [](TZVElement& e) { dynamic_cast<TZVSymbol&>(e).SetNumber(60); }},
        {"a PDF417's rows past 90", "TZVPdf417", [](TZVElement& e) { dynamic_cast<TZVPdf417&>(e).SetRowCount(90); },
         [](TZVElement& e) { dynamic_cast<TZVPdf417&>(e).SetRowCount(120); }},
        {"a PDF417's columns past 30", "TZVPdf417", [](TZVElement& e) { dynamic_cast<TZVPdf417&>(e).SetColCount(30); },
         [](TZVElement& e) { dynamic_cast<TZVPdf417&>(e).SetColCount(40); }},
        {"a 2D code's module width under its least", "TZVQRCode",
         [](TZVElement& e) { dynamic_cast<TZVQRCode&>(e).SetBarWidth(0.2f); },
         [](TZVElement& e) { dynamic_cast<TZVQRCode&>(e).SetBarWidth(0.05f); }},
        {"a 2D code's row height under its least", "TZVDataMatrix",
         [](TZVElement& e) { dynamic_cast<TZVDataMatrix&>(e).SetBHeight(0.26f); },
         [](TZVElement& e) { dynamic_cast<TZVDataMatrix&>(e).SetBHeight(0.05f); }},
        {"a border radius below 0", "TZVText", asMade, [](TZVElement& e) { e.SetBorderRadio(-2); }},
        {"a padding below 0", "TZVSymbol", asMade, [](TZVElement& e) { e.SetPaddingY(-2); }},
        {"the only column's width", "TZVTable", [](TZVElement& e) { dynamic_cast<TZVTable&>(e).RemoveColumn(1); },
         [](TZVElement& e) { dynamic_cast<TZVTable&>(e).Column(0)->SetWidth(50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Found by name, so the Fixture text of a case must be one of the Class names in
        // SetterFixtures().
        const auto fixture = std::ranges::find_if(
            SetterFixtures(), [&c](const TSetterFixture& f) { return std::string(f.Class) == c.Fixture; });
        ASSERT_NE(fixture, SetterFixtures().end());
        // A bare row that serves only to carry the preparation into TSetterLab. Its Applies and
        // Write are empty and must not be called.
        TSetterRow holding;
        holding.Prepare = c.Holds;
        TSetterLab lab(*fixture, &holding);
        ASSERT_FALSE(lab.Lab.Modified());
        ASSERT_EQ(lab.SavedAt(), 0);
        const QByteArray before = lab.State();
        // Written after the state is taken and past the limit, so any step, mark, event or changed
        // byte comes from a setter that compares the value as given and not as it would be stored.
        c.Write(lab.Subject());
        EXPECT_EQ(lab.Lab.UndoCount(), 0) << "a step";
        EXPECT_FALSE(lab.Lab.Modified()) << "marked";
        EXPECT_EQ(lab.Events, 0) << "an undo event";
        EXPECT_TRUE(lab.State() == before) << "the file changed";
    }
}
