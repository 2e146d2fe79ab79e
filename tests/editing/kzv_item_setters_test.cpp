/*
 * A table of rows drives the checks here: a row names a setter and carries closures that tell
 * which items have it, write back the value an item holds, and write a different one. The
 * parameterized test takes a row's index, builds a fresh scene and runs the row on the items it
 * applies to, comparing saved files, steps and events. Those items share the scene, so each pass
 * must hand the label on unchanged and without history. A second test scans the class headers as
 * text and looks up the setters it finds in the table by name, so the names must be spelled as in
 * the headers.
 */
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_classes.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_units.h"
#include "items/kzv_base_arc.h"
#include "items/kzv_base_arrowline.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_datamatrix.h"
#include "items/kzv_base_dim.h"
#include "items/kzv_base_ellipse.h"
#include "items/kzv_base_flow.h"
#include "items/kzv_base_image.h"
#include "items/kzv_base_level.h"
#include "items/kzv_base_link.h"
#include "items/kzv_base_nutri.h"
#include "items/kzv_base_package.h"
#include "items/kzv_base_para.h"
#include "items/kzv_base_pdf417.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_qrcode.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_base_rectangle.h"
#include "items/kzv_base_sector.h"
#include "items/kzv_base_symbol.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "items/kzv_item_binding.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_terms.h"
#include "items/kzv_libsymbol.h"
#include "items/kzv_matrix_code.h"
#include "tests/core/test_label.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/gesture_check.h"
#include "tests/editing/host_writes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// Every public setter of every item class, given the value it holds and given
// another: the first changes nothing, the second is one step whose undo gives
// back the files, as a host makes it (the item's own setters through the
// record-then-write recipe).

namespace {

// How the file holds what a setter writes.
enum class TSetterHeld {
    Step,  // a call is one step
    Own,   // the item's own: host code records the item before it in a group of its own
    // A row held this way is called bare, like a Step row, but the test then expects the step
    // count, the event count and both files to stay as they were, and skips the undo and redo part
    // because there is nothing to undo.
    None,  // the file holds nothing of it: no call records, marks or changes the file
};

// Applies has to be asked first. Same and Other cast the item to the row's class by reference, so
// an item of another class would make them throw std::bad_cast instead of being passed over.
struct TSetterRow {
    // Owner goes into the name of the test instance and no further: the test that looks for
    // missing rows compares Setter alone. Owner and Setter together must be unique in the table,
    // as gtest refuses two instances of one name.
    std::string Owner;  // the class or interface that declares it
    std::string Setter;
    TSetterHeld Held;
    std::function<bool(TKZVBaseItem&)> Applies;
    std::function<void(TKZVBaseItem&)> Same;
    // Works its value out from the one held at the time of the call, so calling it twice need not
    // write the same value twice.
    std::function<void(TKZVBaseItem&)> Other;
    // The items whose file holds nothing of it (None for them); none when empty.
    std::function<bool(TKZVBaseItem&)> HeldByNone = {};
};

// The row, for items of the item types the setter changes nothing of.
TSetterRow Except(TSetterRow aRow, std::vector<TKZVItemType> aTypes) {
    // The row still applies to these item types and still runs on them; what changes is the
    // expectation, from one step to no step, no event and an unchanged file. The types are moved
    // into the closure, so the row keeps its own list.
    aRow.HeldByNone = [types = std::move(aTypes)](TKZVBaseItem& i) {
        return std::ranges::count(types, i.ItemType()) > 0;
    };
    return aRow;
}

// Passed by value to Except for four size rows, so each of those rows owns a copy of the list.
const std::vector<TKZVItemType> kCodeTypes{TKZVItemType::itBarcode, TKZVItemType::itPDF417, TKZVItemType::itDataMatrix,
                                           TKZVItemType::itQRCode};

// Answers whether the item can be used as a C. When C is TKZVBaseItem itself or one of its bases
// the answer is known at compile time. Otherwise the cast asks the item's dynamic type, which also
// finds an interface such as IKZVFont that a derived class adds beside TKZVBaseItem.
template <class C>
bool IsA(TKZVBaseItem& aItem) {
    if constexpr (std::is_base_of_v<C, TKZVBaseItem>)
        return true;
    else
        return dynamic_cast<C*>(&aItem) != nullptr;
}

// A row whose value the getter reads: the setter given it, and given aNext of it.
template <class C, class Get, class Set, class Next>
TSetterRow ValueRow(const char* aOwner, const char* aSetter, Get aGet, Set aSet, Next aNext,
                    TSetterHeld aHeld = TSetterHeld::Step) {
    // The row stores the getter and the setter, not a value. Both closures read the item when they
    // are called, so one row serves every class that has the setter, whatever values the scene
    // gave the items.
    return {aOwner,
            aSetter,
            aHeld,
            IsA<C>,
            [=](TKZVBaseItem& i) {
                C& c = dynamic_cast<C&>(i);
                // Plain auto makes a copy even where a getter returns a reference, so the setter
                // is not handed a reference into the very field it is about to write.
                const auto held = std::invoke(aGet, c);
                std::invoke(aSet, c, held);
            },
            [=](TKZVBaseItem& i) {
                C& c = dynamic_cast<C&>(i);
                const auto held = std::invoke(aGet, c);
                // For example, with Plus(0.25f) an item holding a pen width of 0.5 is given 0.75.
                std::invoke(aSet, c, aNext(held));
            }};
}

// A row written out: aWrite given whether to write the value held.
template <class C>
TSetterRow WriteRow(const char* aOwner, const char* aSetter, std::function<void(C&, bool)> aWrite,
                    TSetterHeld aHeld = TSetterHeld::Step) {
    // For setters that ValueRow cannot express: those that take an index or several arguments, or
    // whose held value needs a conversion or a lookup in the label. The flag is true for the value
    // held and false for another, so one lambda serves both closures. C has to be named by the
    // caller, since it cannot be deduced from a lambda.
    return {aOwner,
            aSetter,
            aHeld,
            IsA<C>,
            [=](TKZVBaseItem& i) { aWrite(dynamic_cast<C&>(i), true); },
            [=](TKZVBaseItem& i) { aWrite(dynamic_cast<C&>(i), false); }};
}

// SetBaseFontHeight in micrometres, given the height held or a millimetre more.
template <class C>
TSetterRow BaseFontHeightRow(const char* aOwner) {
    // The held value is read in millimetres and converted to the setter's unit: 4 mm is written as
    // 4000, or as 5000 for the other value. The conversion has to land exactly on the stored
    // height, or writing the value held would itself count as a change.
    return WriteRow<C>(aOwner, "SetBaseFontHeight",
                       [](C& i, bool held) { i.SetBaseFontHeight(KZVMMToBase32(i.FontHeight()) + (held ? 0 : 1000)); });
}

// The row's strings come from the same tokens as the member pointers, so a renamed setter that is
// not renamed here stops the build. Taking &C::Set this way needs a name that is not overloaded;
// an overloaded setter goes through WriteRow instead. Commas inside Either(a, b) are protected by
// its parentheses.
#define KZV_SETTER(C, Get, Set, Next) ValueRow<C>(#C, #Set, &C::Get, &C::Set, Next)
// The same row with an explicit TSetterHeld, for setters that are not a step of their own.
#define KZV_SETTER_HELD(C, Get, Set, Next, Held) ValueRow<C>(#C, #Set, &C::Get, &C::Set, Next, Held)

// Another value than the one held.
const auto kFlip = [](bool v) { return !v; };
// Exclusive or with a nonzero mask gives a different colour whatever the item held, and leaves the
// top byte alone: 0xFF102030 becomes 0xFFB07010. Adding a constant could carry from one byte into
// the next.
const auto kRecolour = [](TAlphaColor v) { return v ^ 0x00A05020u; };
const auto kAppend = [](const QString& v) { return v + QStringLiteral("+"); };
// Swaps whole values instead of appending, so the code keeps a fixed length of eight digits.
// Anything other than 12345670 becomes 12345670, and 12345670 becomes 96385074, so the result
// differs from the value held in both cases.
const auto kAppendBytes = [](const QByteArray& v) {
    return v == "12345670" ? QByteArray("96385074") : QByteArray("12345670");
};
// The sum is cast back to the type of the value held, because adding to a type narrower than int
// would otherwise yield an int. With Plus(500) a held 100 becomes 600; a negative delta lowers the
// value, as the sweep angle row does.
template <typename T>
auto Plus(T aDelta) {
    return [aDelta](auto v) { return static_cast<decltype(v)>(v + aDelta); };
}
// A length less where it can shrink (a radius the item may clamp above), else more.
const auto kNudge = [](float v) { return v >= 1.0f ? v - 0.5f : v + 0.5f; };
// Gives b when a is held and a in every other case, so the result differs from the held value as
// long as a and b differ: Either(0, 2) turns 0 into 2, 2 into 0 and 7 into 0. Both arguments must
// have one type, and the held value is converted to it, hence literals such as int16_t{1} in the
// table.
template <typename E>
auto Either(E a, E b) {
    return [a, b](E v) { return v == a ? b : a; };
}

// Another layer, dimension style or library symbol of the item's label.
TKZVBaseLabel& LabelOf(TKZVBaseItem& aItem) { return dynamic_cast<TKZVBaseLabel&>(aItem.KZVab()); }

// The rows are built once, on the first call. The test instances, their names and the test bodies
// all index this one vector, so a row's position is its test parameter and a new row needs no
// registration beyond its entry here.
const std::vector<TSetterRow>& SetterRows() {
    using enum TSetterHeld;
    using B = TKZVBaseItem;
    static const std::vector<TSetterRow> rows = {
        // Every item
        WriteRow<B>("TKZVBaseItem", "SetID",
                    [](B& i, bool held) { i.SetID(held ? i.ID() : i.ID() + QStringLiteral("X")); }),
        KZV_SETTER(TKZVBaseItem, Color, SetColor, kRecolour),
        KZV_SETTER(TKZVBaseItem, PenWidth, SetPenWidth, Plus(0.25f)),
        KZV_SETTER_HELD(TKZVBaseItem, BasePenWidth, SetBasePenWidth, Plus(250), Own),
        WriteRow<B>("TKZVBaseItem", "SetOptions",
                    [](B& i, bool held) {
                        // Taking lopPrint away is another value only while the item has that
                        // option. For an item without it the write would change nothing, and the
                        // test's check that the file changed would fail.
                        i.SetOptions(held ? i.Options() : i.Options() - TKZLayerOpts{TKZLayerOp::lopPrint});
                    },
                    Own),
        WriteRow<B>("TKZVBaseItem", "SetLayer",
                    [](B& i, bool held) {
                        TKZVBaseLabel& label = LabelOf(i);
                        // LayerIdx is compared with 0 while GetLayer is asked for 1 or 2: an item
                        // at index 0 goes to layer 2 and any other item to layer 1. The scene
                        // needs two layers for the second one to exist.
                        i.SetLayer(held ? i.Layer() : label.GetLayer(label.LayerIdx(i.Layer()) == 0 ? 2 : 1));
                    }),
        KZV_SETTER(TKZVBaseItem, Angle, SetAngle, Either(TKZVAngle::ag0, TKZVAngle::ag90)),
        KZV_SETTER_HELD(TKZVBaseItem, State, SetState, Either(TKZVItemState::isNormal, TKZVItemState::isRef), None),
        WriteRow<B>("TKZVBaseItem", "SetPoint",
                    [](B& i, bool held) { const TKZVPto p = i.GetPoint(1);
                        // Both coordinates move, by different amounts: a point at (1000, 1000)
                        // goes to (2500, 2000). The point is copied out first, so the write does
                        // not depend on what the item does to its own points meanwhile.
                        i.SetPoint(1, held ? p : TKZVPto{p.bX + 1500, p.bY + 1000}); },
                    Own),
        WriteRow<B>("TKZVBaseItem", "SetPointX",
                    [](B& i, bool held) { i.SetPointX(1, i.PointX(1) + (held ? 0.0f : 1.5f)); }),
        WriteRow<B>("TKZVBaseItem", "SetPointY",
                    [](B& i, bool held) { i.SetPointY(1, i.PointY(1) + (held ? 0.0f : 1.5f)); }),
        WriteRow<B>("TKZVBaseItem", "SetBase",
                    [](B& i, bool held) {
                        // One copy of the point feeds both arguments, so the X and the Y written
                        // belong to the same state of the item.
                        const TKZVPto p = i.GetPoint(1);
                        i.SetBase(1, p.bX + (held ? 0 : 1500), p.bY + (held ? 0 : 1000));
                    },
                    Own),
        WriteRow<B>("TKZVBaseItem", "SetBaseX",
                    [](B& i, bool held) { i.SetBaseX(1, i.GetPoint(1).bX + (held ? 0 : 1500)); }, Own),
        WriteRow<B>("TKZVBaseItem", "SetBaseY",
                    [](B& i, bool held) { i.SetBaseY(1, i.GetPoint(1).bY + (held ? 0 : 1500)); }, Own),
        // Areas
        KZV_SETTER_HELD(TKZV2DItem, BackColor, SetBaseBackColor, kRecolour, Own),
        KZV_SETTER(IKZVBack, GetBackColor, SetBackColor, kRecolour),
        KZV_SETTER(IKZVBack, GetFilled, SetFilled, kFlip),
        // A code takes its size from its code.
        Except(KZV_SETTER(IKZVSize, GetWidth, SetWidth, Plus(2.0f)), kCodeTypes),
        Except(KZV_SETTER(IKZVSize, GetHeight, SetHeight, Plus(2.0f)), kCodeTypes),
        Except(KZV_SETTER(IKZVSize, GetBaseWidth, SetBaseWidth, Plus(int64_t{2000})), kCodeTypes),
        Except(KZV_SETTER(IKZVSize, GetBaseHeight, SetBaseHeight, Plus(int64_t{2000})), kCodeTypes),
        KZV_SETTER(IKZVWidthHeight, GetWidth, SetWidth, Plus(2.0f)),
        KZV_SETTER(IKZVWidthHeight, GetHeight, SetHeight, Plus(2.0f)),
        // Capabilities
        KZV_SETTER(IKZVStyle, GetLineType, SetLineType, Either(TKZLineType::iiSolid, TKZLineType::ii21)),
        KZV_SETTER(IKZVAngle, GetAngle, SetAngle, Either(TKZVAngle::ag0, TKZVAngle::ag90)),
        KZV_SETTER(IKZVPadding, GetPaddingX, SetPaddingX, Plus(0.5f)),
        KZV_SETTER(IKZVPadding, GetPaddingY, SetPaddingY, Plus(0.5f)),
        KZV_SETTER(IKZVAlign, GetHorzAlign, SetHorzAlign, Either(TKZVHorzAlign::haLeft, TKZVHorzAlign::haCenter)),
        KZV_SETTER(IKZVAlign, GetVertAlign, SetVertAlign, Either(TKZVVertAlign::vaTop, TKZVVertAlign::vaBottom)),
        KZV_SETTER(IKZVRadio, GetRadio, SetRadio, kNudge),
        KZV_SETTER(IKZVRadio, GetBaseRadio, SetBaseRadio, Plus(500)),
        KZV_SETTER(IKZVCenter, GetCenterX, SetCenterX, Plus(1.5f)),
        KZV_SETTER(IKZVCenter, GetCenterY, SetCenterY, Plus(1.5f)),
        KZV_SETTER(IKZVSText, GetText, SetText, kAppend),
        KZV_SETTER(IKZVText, GetText, SetText, kAppend),
        // Fonts
        KZV_SETTER(IKZVFont, GetFontName, SetFontName, Either(QStringLiteral("Arial"), QStringLiteral("Courier New"))),
        KZV_SETTER(IKZVFont, GetFontColor, SetFontColor, kRecolour),
        KZV_SETTER(IKZVFont, GetFontHeight, SetFontHeight, Plus(1.0f)),
        KZV_SETTER(IKZVFont, GetBold, SetBold, kFlip),
        KZV_SETTER(IKZVFont, GetItalic, SetItalic, kFlip),
        KZV_SETTER(IKZVFont, GetUnderline, SetUnderline, kFlip),
        KZV_SETTER(TKZVItemFontBase, Strikeout, SetStrikeout, kFlip),
        KZV_SETTER(TKZVBaseText, GetInterline, SetInterline, Plus(0.5f)),
        KZV_SETTER(TKZVBasePara, GetInterline, SetInterline, Plus(0.5f)),
        KZV_SETTER(TKZVBaseFlow, GetInterline, SetInterline, Plus(0.5f)),
        KZV_SETTER_HELD(TKZVBaseArrowLine, GetInterline, SetInterline, Plus(0.5f), None),
        KZV_SETTER_HELD(TKZVBaseLevel, GetInterline, SetInterline, Plus(0.5f), None),
        WriteRow<TKZVBaseArrowLine>("TKZVBaseArrowLine", "SetStrikeout",
                                    [](TKZVBaseArrowLine& i, bool held) { i.SetStrikeout(!held); }, None),
        BaseFontHeightRow<TKZVBaseText>("TKZVBaseText"),
        BaseFontHeightRow<TKZVBasePara>("TKZVBasePara"),
        BaseFontHeightRow<TKZVBaseFlow>("TKZVBaseFlow"),
        BaseFontHeightRow<TKZVBaseLevel>("TKZVBaseLevel"),
        WriteRow<TKZVBaseArrowLine>("TKZVBaseArrowLine", "SetBaseFontHeight",
                                    [](TKZVBaseArrowLine& i, bool held) {
                                        // The height is read from the font record in the setter's
                                        // own unit, so unlike the rows of BaseFontHeightRow this
                                        // one needs no conversion; 1000 is again one millimetre.
                                        i.SetBaseFontHeight(i.Font().Height + (held ? 0 : 1000));
                                    }),
        // Terminators
        KZV_SETTER(IKZVSTerm, GetFromType, SetFromType, Either(TKZVTermType::ttNone, TKZVTermType::ttArrow)),
        KZV_SETTER(IKZVSTerm, GetToType, SetToType, Either(TKZVTermType::ttNone, TKZVTermType::ttArrow)),
        KZV_SETTER(IKZVSTerm, GetFromColor, SetFromColor, kRecolour),
        KZV_SETTER(IKZVSTerm, GetToColor, SetToColor, kRecolour),
        KZV_SETTER(IKZVSTerm, GetSizeFrom, SetSizeFrom, Plus(1.0f)),
        KZV_SETTER(IKZVSTerm, GetSizeTo, SetSizeTo, Plus(1.0f)),
        // Data binding
        WriteRow<IKZVData>("IKZVData", "SetData",
                           [](IKZVData& i, bool held) {
                               // Type, name and format are written together, so the value held
                               // means all three read back from the item. The other value changes
                               // type and name but keeps the format, so it still changes the file
                               // for pictures, ratings and Nutri-Scores, which hold no format.
                               if (held)
                                   i.SetData(i.StoredFillType(), i.SymFillName(), i.Format());
                               else
                                   i.SetData(TKZVFillType::ftNone, QStringLiteral("~Other"), i.Format());
                           }),
        WriteRow<TKZVItemData>("TKZVItemData", "SetBinding",
                               [](TKZVItemData& i, bool held) {
                                   // The X added to the name makes this another binding even for
                                   // an item whose type is ftField already.
                                   i.SetBinding({held ? i.StoredFillType() : TKZVFillType::ftField,
                                                 held ? i.FillName() : i.FillName() + QStringLiteral("X")},
                                                i.Format());
                               }),
        // Pictures, ratings and Nutri-Scores hold no format.
        Except(KZV_SETTER(TKZVItemData, Format, SetFormat, Either(QString(), QStringLiteral("0.00"))),
               {TKZVItemType::itImage, TKZVItemType::itRank, TKZVItemType::itNutriScore}),
        // Texts and paragraphs
        KZV_SETTER(TKZVBaseText, ScaleX, SetScaleX, Plus(0.5f)),
        KZV_SETTER(TKZVBaseText, GetBaseRadio, SetRadioBase, Plus(500)),
        KZV_SETTER(TKZVBasePara, Text, SetTextValue, kAppend),
        KZV_SETTER(TKZVBasePara, GetRadioBase, SetRadioBase, Plus(500)),
        KZV_SETTER(TKZVBasePara, IncHeight, SetIncHeight, kFlip),
        KZV_SETTER(TKZVBasePara, DecHeight, SetDecHeight, kFlip),
        // Arcs
        KZV_SETTER(TKZVBaseArc, StartAngle, SetStartAngle, Plus(0.25)),
        KZV_SETTER(TKZVBaseArc, EndAngle, SetEndAngle, Plus(0.25)),
        WriteRow<TKZVBaseArc>("TKZVBaseArc", "SetPX",
                              [](TKZVBaseArc& i, bool held) { i.SetPX(2, i.GetPX(2) + (held ? 0.0f : 1.5f)); }),
        WriteRow<TKZVBaseArc>("TKZVBaseArc", "SetPY",
                              [](TKZVBaseArc& i, bool held) { i.SetPY(2, i.GetPY(2) + (held ? 0.0f : 1.5f)); }),
        // Arrow lines and dimensions
        KZV_SETTER(TKZVBaseArrowLine, TextPos, SetTextPos, Either(TKZVTextPos::tpAbove, TKZVTextPos::tpBelow)),
        KZV_SETTER(TKZVBaseArrowLine, TextMeasure, SetTextMeasure, kFlip),
        KZV_SETTER(TKZVBaseDim, DimExt, SetDimExt, kFlip),
        KZV_SETTER(TKZVBaseDim, Text, SetText, kAppend),
        KZV_SETTER(TKZVBaseDim, TextMeasure, SetTextMeasure, kFlip),
        WriteRow<IKZVDimRef>("IKZVDimRef", "SetDimStyle",
                             [](IKZVDimRef& i, bool held) {
                                 // The interface is cast back to the item to reach the label,
                                 // which owns the dimension styles to choose from.
                                 TKZVBaseLabel& label = LabelOf(dynamic_cast<TKZVBaseItem&>(i));
                                 // An item on style 1 gets style 2 and any other item gets style
                                 // 1, so the scene must hold at least two dimension styles.
                                 i.SetDimStyle(held ? i.GetDimStyle()
                                                    : label.GetDimStyle(i.GetDimStyle() == label.GetDimStyle(1) ? 2 : 1));
                             }),
        // Circles, ellipses, sectors
        KZV_SETTER(TKZVBaseEllipse, RadioX, SetRadioX, Plus(1.5f)),
        KZV_SETTER(TKZVBaseEllipse, RadioY, SetRadioY, Plus(1.5f)),
        KZV_SETTER(TKZVBaseSector, StartAngle, SetStartAngle, Plus(10.0f)),
        KZV_SETTER(TKZVBaseSector, SweepAngle, SetSweepAngle, Plus(-10.0f)),
        // Linear barcodes
        KZV_SETTER(TKZVBaseBarcode, BarCode, SetBarCode, kAppendBytes),
        KZV_SETTER(TKZVBaseBarcode, CodeType, SetCodeType, Either(TKZVBarType::btEAN13, TKZVBarType::btCODE128B)),
        KZV_SETTER(TKZVBaseBarcode, Checksum, SetChecksum, kFlip),
        KZV_SETTER(TKZVBaseBarcode, IgnoreParentheses, SetIgnoreParentheses, kFlip),
        KZV_SETTER(TKZVBaseBarcode, E128Auto, SetE128Auto,
                   Either(TKZV128AutoType::at128None, TKZV128AutoType::at128b)),
        KZV_SETTER(TKZVBaseBarcode, GetBarWidth, SetBarWidth, Plus(0.1f)),
        KZV_SETTER(TKZVBaseBarcode, GetBarHeight, SetBarHeight, Plus(2.0f)),
        KZV_SETTER(TKZVBaseBarcode, BarWidthFactor, SetBarWidthFactor, Either(2.0f, 2.5f)),
        KZV_SETTER(TKZVBaseBarcode, Distance, SetDistance, Plus(0.5f)),
        KZV_SETTER(TKZVBaseBarcode, ShowNumber, SetShowNumber, kFlip),
        KZV_SETTER(TKZVBaseBarcode, FontName, SetFontName,
                   Either(QStringLiteral("Arial"), QStringLiteral("Courier New"))),
        KZV_SETTER(TKZVBaseBarcode, FontHeight, SetFontHeight, Plus(1.0f)),
        KZV_SETTER(TKZVBaseBarcode, GetHorzAlign, SetHorzAlign,
                   Either(TKZVHorzAlign::haLeft, TKZVHorzAlign::haCenter)),
        // Two-dimensional codes
        KZV_SETTER(TKZVMatrixCode, BarWidth, SetBarWidth, Plus(0.1f)),
        KZV_SETTER(TKZVMatrixCode, BarHeight, SetBarHeight, Plus(0.1f)),
        KZV_SETTER(TKZVMatrixCode, Ratio, SetRatio, Plus(0.5f)),
        KZV_SETTER(TKZVBasePDF417, Code, SetCode, kAppendBytes),
        KZV_SETTER(TKZVBasePDF417, CorrectionLevel, SetCorrectionLevel,
                   Either(TKZVPdf417CorrectionLevel::Level2, TKZVPdf417CorrectionLevel::Level4)),
        KZV_SETTER(TKZVBasePDF417, RowCount, SetRowCount, Either(int16_t{0}, int16_t{20})),
        KZV_SETTER(TKZVBasePDF417, ColCount, SetColCount, Either(int16_t{0}, int16_t{4})),
        KZV_SETTER(TKZVBasePDF417, Truncated, SetTruncated, kFlip),
        KZV_SETTER(TKZVBaseDataMatrix, Code, SetCode, kAppendBytes),
        KZV_SETTER(TKZVBaseDataMatrix, DMSize, SetDMSize,
                   Either(TECC200Size::ecc200_Autosize, TECC200Size::ecc200_24x24)),
        KZV_SETTER(TKZVBaseDataMatrix, DMShape, SetDMShape,
                   Either(TECC200Shape::ecc200_Square, TECC200Shape::ecc200_Rectangle)),
        KZV_SETTER(TKZVBaseQRCode, Code, SetCode, kAppend),
        KZV_SETTER(TKZVBaseQRCode, Encoding, SetEncoding,
                   Either(KZVQRCode::TQRCodeEncoding::Automatic, KZVQRCode::TQRCodeEncoding::UTF8BOM)),
        // Poly texts
        KZV_SETTER(TKZVBasePoly, PolyType, SetPolyType, Either(TKZVPolyType::poText, TKZVPolyType::poBarcode)),
        KZV_SETTER(TKZVBasePoly, GetSymData, SetData, Either(QString(), QStringLiteral("~Lot"))),
        KZV_SETTER(TKZVBasePoly, GetBaseRadio, SetRadioBase, Plus(500)),
        KZV_SETTER(TKZVBasePoly, BarWidth, SetBarWidth, Plus(0.1f)),
        KZV_SETTER(TKZVBasePoly, BarHeight, SetBarHeight, Plus(2.0f)),
        KZV_SETTER(TKZVBasePoly, BarWidthFactor, SetBarWidthFactor, Plus(0.5f)),
        KZV_SETTER(TKZVBasePoly, Distance, SetDistance, Plus(0.5f)),
        KZV_SETTER(TKZVBasePoly, ShowNumber, SetShowNumber, kFlip),
        KZV_SETTER(TKZVBasePoly, Checksum, SetChecksum, kFlip),
        KZV_SETTER(TKZVBasePoly, CodeType, SetCodeType, Either(TKZVBarType::btCODE128B, TKZVBarType::btCODE39)),
        KZV_SETTER(TKZVBasePoly, E128Auto, SetE128Auto, Either(TKZV128AutoType::at128None, TKZV128AutoType::at128b)),
        KZV_SETTER(TKZVBasePoly, Encoding, SetEncoding,
                   Either(KZVQRCode::TQRCodeEncoding::Automatic, KZVQRCode::TQRCodeEncoding::UTF8BOM)),
        // Flowchart nodes and links
        KZV_SETTER(TKZVBaseFlow, FlowType, SetFlowType, Either(TKZVFlowType::ftProcess, TKZVFlowType::ftDocument)),
        KZV_SETTER(TKZVBaseFlow, Gradient, SetGradient, Either(TKZVGradient::grNone, TKZVGradient::grHorz)),
        KZV_SETTER(TKZVBaseFlow, GradientToColor, SetGradientToColor, kRecolour),
        KZV_SETTER(TKZVBaseFlow, ShadowColor, SetShadowColor, kRecolour),
        KZV_SETTER(TKZVBaseFlow, ShadowDX, SetShadowDX, Plus(0.5f)),
        KZV_SETTER(TKZVBaseFlow, ShadowDY, SetShadowDY, Plus(0.5f)),
        KZV_SETTER(TKZVBaseLink, LinkType, SetLinkType,
                   Either(TKZLinkType::ltLeftRightTopBottom, TKZLinkType::ltStepLineTwoPto)),
        KZV_SETTER(TKZVBaseLink, FromIndex, SetFromIndex, Either(int16_t{1}, int16_t{3})),
        KZV_SETTER(TKZVBaseLink, ToIndex, SetToIndex, Either(int16_t{1}, int16_t{3})),
        KZV_SETTER(TKZVBaseLink, FromType, SetFromType, Either(TKZVTermType::ttNone, TKZVTermType::ttArrow)),
        KZV_SETTER(TKZVBaseLink, ToType, SetToType, Either(TKZVTermType::ttNone, TKZVTermType::ttArrow)),
        KZV_SETTER(TKZVBaseLink, FromColor, SetFromColor, kRecolour),
        KZV_SETTER(TKZVBaseLink, ToColor, SetToColor, kRecolour),
        WriteRow<IKZVLinkEnds>("IKZVLinkEnds", "SetFromID",
                               [](IKZVLinkEnds& i, bool held) {
                                   TKZVBaseLabel& label = LabelOf(dynamic_cast<TKZVBaseItem&>(i));
                                   // The point item is looked up for the value held as well, so
                                   // the scene must contain an itPoint item in both cases. It must
                                   // also not be the item this end of the link is at already, or
                                   // the other value would be the one held.
                                   const int32_t other = FirstOf(label, TKZVItemType::itPoint)->InID();
                                   i.SetFromID(held ? i.GetFromID() : other);
                               }),
        WriteRow<IKZVLinkEnds>("IKZVLinkEnds", "SetToID",
                               [](IKZVLinkEnds& i, bool held) {
                                   TKZVBaseLabel& label = LabelOf(dynamic_cast<TKZVBaseItem&>(i));
                                   // The same choice of item as for the link's start, read against
                                   // the other end.
                                   const int32_t other = FirstOf(label, TKZVItemType::itPoint)->InID();
                                   i.SetToID(held ? i.GetToID() : other);
                               }),
        WriteRow<IKZVLinkEnds>("IKZVLinkEnds", "SetBasePoint",
                               [](IKZVLinkEnds& i, bool held) {
                                   const TKZVPto p = i.GetLinkPoint(1);
                                   // Only X moves, by 1500. The casts narrow the coordinates to
                                   // the setter's int32_t; in micrometres that has room for about
                                   // 2147 metres, far more than a label needs.
                                   i.SetBasePoint(1, static_cast<int32_t>(p.bX + (held ? 0 : 1500)),
                                                  static_cast<int32_t>(p.bY), true);
                               },
                               Own),
        WriteRow<TKZVBaseLink>("TKZVBaseLink", "SetLinkPoint",
                               [](TKZVBaseLink& i, bool held) {
                                   // This setter works in millimetres, so 1.5f is the same
                                   // distance as the 1500 in the row above. It relies on the scene
                                   // having made the link an ltPolyline, the type that keeps a
                                   // route of its own.
                                   i.SetLinkPoint(1, i.GetLinkPointMMX(1) + (held ? 0.0f : 1.5f),
                                                  i.GetLinkPointMMY(1));
                               }),
        // Images
        KZV_SETTER(TKZVBaseImage, FileName, SetFileName,
                   Either(QStringLiteral("logo.png"), QStringLiteral("mark.png"))),
        KZV_SETTER(TKZVBaseImage, Embeded, SetEmbeded, kFlip),
        KZV_SETTER(TKZVBaseImage, Filter, SetFilter, Either(TKZVImgFilter::ifNone, TKZVImgFilter::ifGrayScale)),
        KZV_SETTER(TKZVBaseImage, Frame, SetFrame, Either(TKZVFrame::pfNone, TKZVFrame::pfRectangle)),
        KZV_SETTER(TKZVBaseImage, AspectRatio, SetAspectRatio, kFlip),
        KZV_SETTER(TKZVBaseImage, ImageAlign, SetImageAlign, Either(TKZVImgAlign::iaLeftTop, TKZVImgAlign::iaCenter)),
        KZV_SETTER(TKZVBaseImage, Padding, SetPadding, Plus(0.5f)),
        KZV_SETTER(TKZVBaseImage, Radio, SetRadio, Plus(0.5f)),
        // Levels
        KZV_SETTER(TKZVBaseLevel, LevelType, SetLevelType,
                   Either(TKZVLevelType::ltFluidHorz, TKZVLevelType::ltRadialHorz)),
        KZV_SETTER(TKZVBaseLevel, Value, SetValue, Either(0.0f, 25.0f)),
        KZV_SETTER(TKZVBaseLevel, Maximum, SetMaximum, Either(100.0f, 200.0f)),
        KZV_SETTER(TKZVBaseLevel, AngleGap, SetAngleGap, Either(0.0f, 30.0f)),
        KZV_SETTER(TKZVBaseLevel, ValueColor, SetValueColor, kRecolour),
        // Ratings
        KZV_SETTER(TKZVBaseRank, Gap, SetGap, Plus(0.5f)),
        KZV_SETTER(TKZVBaseRank, Position, SetPosition, Either(uint16_t{1}, uint16_t{2})),
        KZV_SETTER(TKZVBaseRank, Maximum, SetMaximum, Either(uint16_t{5}, uint16_t{6})),
        KZV_SETTER(TKZVBaseRank, RankType, SetRankType, Either(TKZVRankType::rtSquare, TKZVRankType::rtStar)),
        KZV_SETTER(TKZVBaseRank, RankPos, SetRankPos, Either(TKZVRankPos::rpHorzLeft, TKZVRankPos::rpHorzRight)),
        KZV_SETTER(TKZVBaseRank, EmptyColor, SetEmptyColor, kRecolour),
        KZV_SETTER(TKZVBaseRank, DrawEmpty, SetDrawEmpty, kFlip),
        // Nutri-Score marks
        KZV_SETTER(TKZVBaseNutri, Value, SetValue, Either(QChar(u'A'), QChar(u'C'))),
        KZV_SETTER(TKZVBaseNutri, ValChar, SetValChar, Either(0, 2)),
        KZV_SETTER(TKZVBaseNutri, NutriType, SetNutriType, Either(TKZVNutriType::ntStyle1, TKZVNutriType::ntStyle2)),
        KZV_SETTER(TKZVBaseNutri, Title, SetTitle, kAppend),
        KZV_SETTER(TKZVBaseNutri, ShowTitle, SetShowTitle, kFlip),
        KZV_SETTER(TKZVBaseNutri, BlackWhite, SetBlackWhite, kFlip),
        KZV_SETTER(TKZVBaseNutri, TitleAlign, SetTitleAlign, Either(TKZVHorzAlign::haLeft, TKZVHorzAlign::haCenter)),
        WriteRow<TKZVBaseNutri>("TKZVBaseNutri", "SetGradeColor",
                                [](TKZVBaseNutri& i, bool held) {
                                    // The setter takes an index, so the row reads and writes the
                                    // same grade, 2, to keep the value held truly the one held.
                                    i.SetGradeColor(2, held ? i.GradeColor(2) : kRecolour(i.GradeColor(2)));
                                }),
        KZV_SETTER(TKZVBaseNutri, TitleColor, SetTitleColor, kRecolour),
        KZV_SETTER(TKZVBaseNutri, CharColor, SetCharColor, kRecolour),
        KZV_SETTER(TKZVBaseNutri, ValueColor, SetValueColor, kRecolour),
        KZV_SETTER(TKZVBaseNutri, Gap, SetGap, Plus(0.5f)),
        KZV_SETTER(TKZVBaseNutri, GapValue, SetGapValue, Plus(0.5f)),
        KZV_SETTER(TKZVBaseNutri, Margin, SetMargin, Plus(0.5f)),
        KZV_SETTER(TKZVBaseNutri, InnerRadio, SetInnerRadio, Plus(0.5f)),
        // Packages
        KZV_SETTER(TKZVBasePackage, SizeWidth, SetSizeWidth, Plus(10.0f)),
        KZV_SETTER(TKZVBasePackage, SizeLength, SetSizeLength, Plus(10.0f)),
        KZV_SETTER(TKZVBasePackage, SizeHeight, SetSizeHeight, Plus(10.0f)),
        KZV_SETTER(TKZVBasePackage, Format, SetFormat, kAppend),
        KZV_SETTER(TKZVBasePackage, NameWidth, SetNameWidth, kAppend),
        KZV_SETTER(TKZVBasePackage, NameLength, SetNameLength, kAppend),
        KZV_SETTER(TKZVBasePackage, NameHeight, SetNameHeight, kAppend),
        KZV_SETTER(TKZVBasePackage, Style, SetStyle,
                   Either(TKZVPackageStyle::psWireFrameNoDim, TKZVPackageStyle::poSolidDim)),
        KZV_SETTER(TKZVBasePackage, BoxColor, SetBoxColor, kRecolour),
        KZV_SETTER(TKZVBasePackage, FontColor, SetFontColor, kRecolour),
        KZV_SETTER(TKZVBasePackage, FontHeightSize, SetFontHeightSize, Plus(1.0f)),
        KZV_SETTER(TKZVBasePackage, FontHeightBox, SetFontHeightBox, Plus(1.0f)),
        // Symbols
        WriteRow<TKZVBaseSymbol>("TKZVBaseSymbol", "SetAngle(float)",
                                 [](TKZVBaseSymbol& i, bool held) {
                                     // The float argument selects the overload that takes a free
                                     // angle. The row's name spells out the parameter to tell it
                                     // from the other SetAngle rows; the text from the parenthesis
                                     // on is cut off before the name is compared with the headers.
                                     const float angle = i.Angle();
                                     i.SetAngle(held ? angle : angle + 30.0f);
                                 }),
        KZV_SETTER(TKZVBaseSymbol, Scale, SetScale, Plus(0.5f)),
        WriteRow<IKZVSymbolRef>("IKZVSymbolRef", "SetSymbol",
                                [](IKZVSymbolRef& i, bool held) {
                                    TKZVBaseLabel& label = LabelOf(dynamic_cast<TKZVBaseItem&>(i));
                                    // The choice works as for dimension styles: symbol 1 gives way
                                    // to symbol 2, anything else to symbol 1. The scene adds a
                                    // second library symbol for this.
                                    i.SetSymbol(held ? i.GetSymbol()
                                                     : label.GetSymbol(i.GetSymbol() == label.GetSymbol(1) ? 2 : 1));
                                }),
        // Tables
        KZV_SETTER(TKZVBaseTable, GridType, SetGridType, Either(TKZVGrid::gtNone, TKZVGrid::gtBoth)),
        KZV_SETTER(TKZVBaseTable, GridColor, SetGridColor, kRecolour),
        KZV_SETTER(TKZVBaseTable, GridWidth, SetGridWidth, Plus(0.25f)),
        KZV_SETTER(TKZVBaseTable, Detail, SetDetail, kAppend),
        KZV_SETTER(TKZVBaseTable, FixedSize, SetFixedSize, kFlip),
        KZV_SETTER(TKZVBaseTable, BottomFoot, SetBottomFoot, kFlip),
        KZV_SETTER_HELD(TKZVBaseTable, UpdateColumn, SetUpdateColumn, Plus(1), None),
        KZV_SETTER_HELD(TKZVBaseTable, DrawState, SetDrawState,
                        Either(TKZVDrawState::dsLabel, TKZVDrawState::dsPrint), None),
        WriteRow<TKZVBaseTable>("TKZVBaseTable", "SetLinePos",
                                [](TKZVBaseTable& i, bool held) { i.SetLinePos(0, i.GetLinePos(0) + (held ? 0 : 1)); },
                                None),
    };
    return rows;
}

#undef KZV_SETTER
#undef KZV_SETTER_HELD

// typeid on the reference gives the item's dynamic class, not TKZVBaseItem. The readable name is
// looked up among the class names scanned from the headers, which carry no namespace, so the item
// classes have to live in the global one.
std::string ItemClassName(const TKZVBaseItem& aItem) {
    int status = 0;
    // With no buffer passed in, the function allocates one with malloc, which the caller has to
    // free. On failure it returns null with a nonzero status: the raw type name is used then, and
    // freeing null does nothing.
    char* name = abi::__cxa_demangle(typeid(aItem).name(), nullptr, nullptr, &status);
    std::string result = status == 0 ? name : typeid(aItem).name();
    std::free(name);
    return result;
}

// A drawing with an item of every class, two layers, two dimension styles,
// two library symbols and two pictures, measured and with no history.
class TSetterScene {
public:
    TKZorvek Label;

    // The order matters. The drawing comes first, as the later lines change items it made; then
    // the barcode, the link, the second picture and the second symbol; last, the history and the
    // modified mark those changes may have left are cleared.
    TSetterScene() {
        FillEveryItemDrawing(Label, fDir);
        // A code whose wide bars host code may set, and a link that keeps a route of its own.
        dynamic_cast<TKZVBaseBarcode&>(*FirstOf(Label, TKZVItemType::itBarcode)).SetCodeType(TKZVBarType::btCODE39);
        dynamic_cast<TKZVBaseLink&>(*FirstOf(Label, TKZVItemType::itLink)).SetLinkType(TKZLinkType::ltPolyline);
        // The FileName row switches between logo.png and mark.png, so the second picture must
        // exist too. QImage::save creates no folder, so images/ has to be there by now.
        QImage(6, 3, QImage::Format_RGB32).save(fDir.filePath(QStringLiteral("images/mark.png")));
        auto other = TKZVLibSymbol::AddSymbol(QStringLiteral("Ring"), QStringLiteral("shapes"), QString(),
                                              TKZVUnits::unMM, 0, 0);
        // The symbol is drawn before it is moved into the label; after the move the local pointer
        // must not be used.
        other->Rectangle(0, 0, 6, 6);
        Label.AddSymbol(std::move(other), false);
        // The setters called above can record steps of their own. The test counts on an empty
        // history, since it proves that a setter made a single step by finding the history empty
        // after one undo.
        Label.Clear({TKZVClear::cleUndoRedo}, false);
        // The bytes are dropped: the call is made for what saving does to the label. It stands
        // before ClearModified so that a mark it might leave is cleared as well.
        Label.SaveBinary();
        Label.ClearModified();
    }

    // The label's item of each class of its table.
    std::vector<TKZVBaseItem*> EveryClass() {
        // The list follows the order of the renderer's class table. An item that is not found
        // stays in the list as a null pointer instead of being skipped, so both tests can fail on
        // a class the scene does not cover.
        std::vector<TKZVBaseItem*> items;
        for (const TKZVItemClass& c : KZVRendererClasses()) items.push_back(FirstOf(Label, c.Type));
        return items;
    }

private:
    // The folder must stay while the label is in use, as its pictures are read from there, also by
    // the second label in ReadBackAs. Being declared after Label, it is removed first when the
    // scene ends.
    QTemporaryDir fDir;
};

// What host code hears of the label: its events and its observers' notices.
class THeard {
public:
    // Takes over the label's four events and attaches two observers for as long as the object
    // lives. Handlers set earlier are replaced and not kept, so nothing else may be listening
    // through those events meanwhile.
    explicit THeard(TKZorvek& aLabel) : fLabel(aLabel) {
        aLabel.OnUndoRedoEvent = [this](void*, bool, bool) { ++Events; };
        aLabel.OnSelectItem = [this](void*, TKZVBaseItem*) { ++Events; };
        aLabel.OnUnSelectItem = [this](void*, TKZVBaseItem*) { ++Events; };
        aLabel.OnInfoMsg = [this](void*, const QString&, const QString&) { ++Events; };
        aLabel.Attach(fView);
        aLabel.Attach(fInspector);
        // Only the first observer's list is emptied. The second must hear nothing as it attaches,
        // or Notices would not start at 0.
        fView.Codes.clear();  // what the view hears as it attaches
    }
    // The label outlives this object, so everything that points into it is taken back: the
    // observers are members about to be destroyed, and the handlers hold this. The events end up
    // empty, not as they were before.
    ~THeard() {
        fLabel.Detach(fView);
        fLabel.Detach(fInspector);
        fLabel.OnUndoRedoEvent = nullptr;
        fLabel.OnSelectItem = nullptr;
        fLabel.OnUnSelectItem = nullptr;
        fLabel.OnInfoMsg = nullptr;
    }
    // A copy would share the label while the handlers and the attached observers still belonged to
    // the original, and the first of the two to be destroyed would disconnect both.
    THeard(const THeard&) = delete;
    THeard& operator=(const THeard&) = delete;

    // Counts the notices of both observers together, since the test asks only whether there were
    // none.
    int Notices() const { return static_cast<int>(fView.Codes.size() + fInspector.Codes.size()); }
    int Events = 0;

private:
    TKZorvek& fLabel;
    TTestObserver fView{0};
    TTestObserver fInspector{1};
};

// Another value as the README tells host code to write it: an own setter in
// a group of host code's own, the item recorded first.
void WriteAsHostCode(TKZorvek& aLabel, TKZVBaseItem& aItem, const TSetterRow& aRow) {
    // Step and None rows are called bare on purpose. A group opened here would hide whether a Step
    // setter makes its single step by itself, or whether a None setter records one it should not.
    if (aRow.Held == TSetterHeld::Own)
        WriteRecorded(aLabel, aItem, aRow.Other);
    else
        aRow.Other(aItem);
}

// What a read of the label's binary file writes again, pictures found where the label finds them.
QByteArray ReadBackAs(const TKZorvek& aLabel, const QByteArray& aFile) {
    // A fresh label shares nothing with the first one except the image folder. The folder is set
    // before the load so that pictures kept by file name can be found while the file is read.
    TKZorvek read;
    read.SetImageFolder(aLabel.ImageFolder());
    read.LoadBinary(aFile);
    return read.SaveBinary();
}

// TEditingTest supplies the gtest fixture, so the parameter is mixed in through
// WithParamInterface. The TEST_F below uses this class without a parameter and must not call
// GetParam, which aborts outside a parameterized test.
class ItemSetters : public TEditingTest, public ::testing::WithParamInterface<size_t> {};

}  // namespace

// Given the value it holds, a setter records no step, marks nothing, tells
// host code nothing and leaves the file as it was; given another, it is one
// step (or, for the item's own, host code's step) whose undo gives back both
// files and whose redo gives back those after, and the files read back.
TEST_P(ItemSetters, AValueHeldChangesNothingAndAnotherIsOneStep) {
    const TSetterRow& row = SetterRows()[GetParam()];
    TSetterScene scene;
    // Counts the items the row ran on; a row whose Applies matches nothing would otherwise pass
    // without checking anything.
    int applied = 0;
    for (TKZVBaseItem* item : scene.EveryClass()) {
        ASSERT_NE(item, nullptr) << "the scene holds an item of every class";
        if (!row.Applies(*item)) continue;
        ++applied;
        SCOPED_TRACE(ItemClassName(*item));
        TKZorvek& label = scene.Label;
        // Taken anew for each item, though the last check of the loop makes sure it equals the
        // files the previous item started from.
        const TLabelFiles before = Files(label);
        const int32_t steps = label.UndoCount();
        // The later checks for a mark mean something only if the label starts without one.
        ASSERT_FALSE(label.Modified());
        {
            // The inner scope ends the listening before the second half. THeard's destructor
            // empties OnUndoRedoEvent, so a handler set while it was still alive would be lost.
            THeard heard(label);
            row.Same(*item);
            EXPECT_EQ(heard.Events, 0) << "the value held: an event";
            EXPECT_EQ(heard.Notices(), 0) << "the value held: a notice";
        }
        EXPECT_EQ(label.UndoCount(), steps) << "the value held: a step";
        EXPECT_FALSE(label.Modified()) << "the value held: a mark";
        EXPECT_EQ(Parting(label, before), "") << "the value held: the file changed";

        int events = 0;
        // Only this event is counted for the other value, because the write is meant to raise it;
        // selection events and observer notices are not checked here.
        label.OnUndoRedoEvent = [&](void*, bool, bool) { ++events; };
        WriteAsHostCode(label, *item, row);
        // The handler refers to the local counter, so it is removed before that goes out of scope.
        // Removing it ahead of the undo and redo also keeps their events out of the count.
        label.OnUndoRedoEvent = nullptr;
        const TLabelFiles after = Files(label);
        EXPECT_FALSE(label.Modified()) << "another value: a mark";
        EXPECT_EQ(Parting(ReadBackAs(label, after.Binary), after.Binary), "") << "another value: the file reads back";
        // The item may now hold the new value in memory, but its file must not show it. With no
        // step recorded there is nothing to undo or clear, and the next item starts from the same
        // files and history.
        if (row.Held == TSetterHeld::None || (row.HeldByNone && row.HeldByNone(*item))) {
            EXPECT_EQ(label.UndoCount(), steps) << "another value: a step";
            EXPECT_EQ(events, 0) << "another value: an event";
            EXPECT_EQ(Parting(after, before), "") << "another value: the file changed";
            continue;
        }
        // Guards the table itself: if a row's other value were the one held, the undo and redo
        // checks below would pass without proving anything.
        EXPECT_NE(Parting(after, before), "") << "another value: the file is as it was";
        EXPECT_EQ(events, 1) << "another value: OnUndoRedoEvent";
        // Stops the test here when nothing was recorded, since the undo that follows needs a step
        // to work on.
        ASSERT_FALSE(label.IsUndoEmpty()) << "another value: no step";
        // From here on the loop compares only the label's files and no longer touches the item, so
        // it does not matter whether an undo restores the item in place or puts another object
        // there.
        label.Undo();
        EXPECT_EQ(Parting(label, before), "") << "another value: its undo";
        // The history was empty before the write, so one undo must empty it again; a setter that
        // recorded two steps would leave one behind.
        EXPECT_TRUE(label.IsUndoEmpty()) << "another value: more than one step";
        label.Redo();
        EXPECT_EQ(Parting(label, after), "") << "another value: its redo";
        // The redo left the new value in place, so it is undone once more. Clearing the history
        // then drops the step still waiting for a redo, and the next item begins with no steps in
        // either direction.
        label.Undo();
        label.Clear({TKZVClear::cleUndoRedo}, false);
        // A fatal check, because a scene left changed would make every later item of this row fail
        // for a reason that is not its own.
        ASSERT_EQ(Parting(label, before), "") << "the next item starts from the scene";
    }
    EXPECT_GT(applied, 0) << "no item of the scene has the setter";
}

// The parameter is an index, not the row, as a row is made of closures that gtest could not print
// usefully. The range leaves out its upper end, so the last index is size() - 1.
INSTANTIATE_TEST_SUITE_P(Rows, ItemSetters, ::testing::Range<size_t>(0, SetterRows().size()),
                         [](const ::testing::TestParamInfo<size_t>& aInfo) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so SetAngle(float) of TKZVBaseSymbol becomes
                             // TKZVBaseSymbol_SetAngle_float_. The cast to unsigned char is needed
                             // because isalnum is undefined for negative values.
                             const TSetterRow& row = SetterRows()[aInfo.param];
                             std::string name = row.Owner + "_" + row.Setter;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

namespace {

// The public setters (Set…) each class of the item headers declares, and the
// classes it derives from, read from the headers.
struct TDeclaredClass {
    // Kept as written in the class head, including names that no scanned header declares;
    // CollectSetters passes over those.
    std::vector<std::string> Bases;
    // A set of bare names, so overloads such as two forms of SetAngle count as one setter and a
    // single row satisfies them.
    std::set<std::string> Setters;
};

// A line-by-line text scan, not a C++ parser: it depends on the way the headers are laid out,
// which the patterns below spell out. Classes of the same name in two headers are merged into one
// entry.
std::map<std::string, TDeclaredClass> DeclaredClasses() {
    const QDir root(QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../..")));
    // Headers in core are listed one by one, while items and component are read by pattern. A new
    // core header that declares setters for items has to be added here.
    QStringList headers{root.filePath(QStringLiteral("core/kzv_base_item.h")),
                        root.filePath(QStringLiteral("core/kzv_base_2ditem.h")),
                        root.filePath(QStringLiteral("core/kzv_capabilities.h"))};
    for (const char* folder : {"items", "component"}) {
        // Looks only at headers directly in the folder, not at those in subfolders.
        QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) headers << it.next();
    }
    // A class head has to start in the first column, so nested, indented classes are not matched,
    // and a forward declaration is left out because it has no brace. The base list may run over
    // several lines, as it takes everything up to the brace.
    const QRegularExpression head(QStringLiteral("^(?:class|struct)\\s+(\\w+)\\s*(?::([^{]*))?\\{"),
                                  QRegularExpression::MultilineOption);
    // Picks the bases out of the list by their TKZ or IKZ prefix, which drops the words public and
    // virtual as well as bases from other libraries.
    const QRegularExpression base(QStringLiteral("\\b([TI]KZ\\w+)"));
    const QRegularExpression access(QStringLiteral("^\\s*(public|protected|private):"));
    // Wants the return type, the name and the opening parenthesis on one line, and a capital after
    // Set: void SetWidth(float) is taken, Settings() is not.
    const QRegularExpression setter(QStringLiteral("^\\s*(?:virtual\\s+)?[\\w:<>]+\\s+(Set[A-Z]\\w*)\\s*\\("));
    std::map<std::string, TDeclaredClass> classes;
    for (const QString& path : headers) {
        QFile file(path);
        // A header that cannot be opened adds no classes; the test below stops when an item's own
        // class is missing from the result.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : head.globalMatch(text)) {
            TDeclaredClass& declared = classes[m.captured(1).toStdString()];
            for (const QRegularExpressionMatch& b : base.globalMatch(m.captured(2)))
                declared.Bases.push_back(b.captured(1).toStdString());
            // Before the first access label, a struct's members are public and a class's are
            // private.
            bool isPublic = text.mid(m.capturedStart(), 6) == QStringLiteral("struct");
            // The match has already consumed the opening brace of the class, so the text that
            // follows starts one level deep.
            int depth = 1;
            for (const QString& line : text.mid(m.capturedEnd()).split(u'\n')) {
                // Only lines that start directly inside the class are looked at; the statements of
                // a function body that spans several lines are deeper and are skipped.
                if (depth == 1) {
                    const QRegularExpressionMatch a = access.match(line);
                    if (a.hasMatch()) isPublic = a.captured(1) == QStringLiteral("public");
                    const QRegularExpressionMatch s = setter.match(line);
                    if (isPublic && s.hasMatch()) declared.Setters.insert(s.captured(1).toStdString());
                }
                // Updated after the line is examined, so void SetX(int a) { fX = a; } is still
                // seen at depth 1 and leaves it at 1. A line ending in an open brace raises it to
                // 2 until the brace closes. Braces in comments and strings count too.
                depth += static_cast<int>(line.count(u'{')) - static_cast<int>(line.count(u'}'));
                // The closing brace of the class brings the depth to 0; without the stop, members
                // of the next class would be added to this one.
                if (depth <= 0) break;
            }
        }
    }
    return classes;
}

// Every setter a class and its bases declare, with the class that declares it.
void CollectSetters(const std::map<std::string, TDeclaredClass>& aClasses, const std::string& aClass,
                    std::map<std::string, std::string>& aSetters) {
    const auto found = aClasses.find(aClass);
    // A base from a header that is not scanned ends the walk on that branch without an error.
    if (found == aClasses.end()) return;
    // emplace keeps the first entry, and a class is entered before its bases, so a setter
    // redeclared in a derived class is reported under that class. For the same reason an interface
    // reached along two paths does no harm.
    for (const std::string& s : found->second.Setters) aSetters.emplace(s, aClass);
    for (const std::string& b : found->second.Bases) CollectSetters(aClasses, b, aSetters);
}

}  // namespace

// A setter added to an item class, its bases or its capabilities needs its
// row above: every setter each class of the item-class table declares, or
// inherits, has a row that applies to an item of that class.
TEST_F(ItemSetters, EverySetterOfEveryItemClassHasARow) {
    const std::map<std::string, TDeclaredClass> classes = DeclaredClasses();
    // Stops at once when the source folder was not found, before the scene is built.
    ASSERT_TRUE(classes.count("TKZVBaseItem")) << "the item headers are read";
    TSetterScene scene;
    for (TKZVBaseItem* item : scene.EveryClass()) {
        ASSERT_NE(item, nullptr);
        const std::string name = ItemClassName(*item);
        // Without this an unknown class would yield no setters at all and would pass.
        ASSERT_TRUE(classes.count(name)) << name << " is declared in the headers read";
        std::map<std::string, std::string> declared;
        CollectSetters(classes, name, declared);
        std::set<std::string> rows;
        // Rows are gathered by whether they apply to this item, whichever class their Owner names.
        // The name is cut at a parenthesis, so SetAngle(float) counts as SetAngle; a name without
        // one is taken whole, as find then returns npos.
        for (const TSetterRow& row : SetterRows())
            if (row.Applies(*item)) rows.insert(row.Setter.substr(0, row.Setter.find('(')));
        // A check that does not stop the test, so one run lists every setter that still needs a
        // row.
        for (const auto& [setter, owner] : declared)
            EXPECT_TRUE(rows.count(setter)) << name << " has no row for " << owner << "::" << setter;
    }
}
