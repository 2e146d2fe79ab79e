#pragma once

#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_edactions.h"
#include "core/kzv_types.h"
#include "platform/codepage.h"
#include "platform/json.h"
#include "platform/ordinal.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

// The parts of the inspector write-back: one entry per editable cell, found
// by (row type, editor kind, position) in the table of its row kind. An entry
// applies the value sent to one item and writes what the item holds into the
// result; it gives false for an item it does not apply to, which is skipped.

struct TKZVPropEdit {
    TKZVBaseLabel& Label;
    TKZVBaseItem& Item;
    const TJson& Value;
    TJson& Result;
};

using TKZVPropApply = bool (*)(TKZVPropEdit&);

// After an applied entry: the handles rebuilt at once, or once after the loop.
namespace KZVPropMark {
inline constexpr uint8_t None = 0, Handles = 1, Flag = 2;
// Handles rebuilt after every item, whether the entry applied or not.
inline constexpr uint8_t HandlesAll = 4;
}  // namespace KZVPropMark

// "any" in the editor-kind and position columns.
enum class TKZVPropAny { Any };

struct TKZVPropKey {
    int32_t Value;
    constexpr TKZVPropKey(TKZVInsProp aProp) : Value(static_cast<int32_t>(aProp)) {}
    constexpr TKZVPropKey(int32_t aPos) : Value(aPos) {}
    constexpr TKZVPropKey(TKZVPropAny) : Value(-1) {}
    constexpr bool Matches(int32_t aValue) const { return Value < 0 || Value == aValue; }
};

template <typename T>
struct TKZVPropEntry {
    T Type;
    TKZVPropKey Prop;
    TKZVPropKey Pos;
    TKZVPropApply Apply;
    uint8_t Marks;
};

// The first entry of a table for a cell; null when it has none. Earlier rows
// win, so a row for "other" positions follows the rows it leaves out.
template <typename T, size_t N>
const TKZVPropEntry<T>* KZVFindPropEntry(const TKZVPropEntry<T> (&aTable)[N], uint8_t aType, TKZVInsProp aProp,
                                         int32_t aPos) {
    for (const TKZVPropEntry<T>& e : aTable)
        if (static_cast<uint8_t>(e.Type) == aType && e.Prop.Matches(static_cast<int32_t>(aProp)) && e.Pos.Matches(aPos))
            return &e;
    return nullptr;
}
const TKZVPropEntry<TKZVInsTypeBase>* KZVBasePropEntry(uint8_t aType, TKZVInsProp aProp, int32_t aPos);
const TKZVPropEntry<TKZVInsType>* KZVItemPropEntry(uint8_t aType, TKZVInsProp aProp, int32_t aPos);

// The last ordinal of each enumeration a cell sends under "int".
template <typename E>
inline constexpr E KZVPropLast = E{};
// clang-format off
template <> inline constexpr TKZVAngle KZVPropLast<TKZVAngle> = TKZVAngle::ag270;
template <> inline constexpr TKZVHorzAlign KZVPropLast<TKZVHorzAlign> = TKZVHorzAlign::haJustify;
template <> inline constexpr TKZVVertAlign KZVPropLast<TKZVVertAlign> = TKZVVertAlign::vaBottom;
template <> inline constexpr TKZLineType KZVPropLast<TKZLineType> = TKZLineType::ii411;
template <> inline constexpr TKZVImgFilter KZVPropLast<TKZVImgFilter> = TKZVImgFilter::ifBlackWhite;
template <> inline constexpr TKZVFrame KZVPropLast<TKZVFrame> = TKZVFrame::pfCropCircle;
template <> inline constexpr TKZVBarType KZVPropLast<TKZVBarType> = TKZVBarType::btPOSTNET;
template <> inline constexpr TKZVTermType KZVPropLast<TKZVTermType> = TKZVTermType::ttCross;
template <> inline constexpr TKZVGrid KZVPropLast<TKZVGrid> = TKZVGrid::gtBoth;
template <> inline constexpr TKZVRankType KZVPropLast<TKZVRankType> = TKZVRankType::rtRhombus;
template <> inline constexpr TKZVRankPos KZVPropLast<TKZVRankPos> = TKZVRankPos::rpVertRight;
template <> inline constexpr TKZVLevelType KZVPropLast<TKZVLevelType> = TKZVLevelType::ltRadialVert;
template <> inline constexpr TKZVTextPos KZVPropLast<TKZVTextPos> = TKZVTextPos::tpVert;
template <> inline constexpr TKZVPolyType KZVPropLast<TKZVPolyType> = TKZVPolyType::poQR;
template <> inline constexpr TKZVPackageStyle KZVPropLast<TKZVPackageStyle> = TKZVPackageStyle::poSolidDim;
template <> inline constexpr TKZVNutriType KZVPropLast<TKZVNutriType> = TKZVNutriType::ntStyle2;
// clang-format on

// The value sent, under the key of its type: "ext" a single, "i64" a colour
// (its low 32 bits), "bol", "txt" (8-bit text for byte strings), "int" an
// ordinal or a whole number kept within its type. An ordinal outside its
// enumeration gives none: nothing changes.
template <typename V>
std::optional<V> KZVPropIn(const TJson& aValue) {
    if constexpr (std::is_same_v<V, float>) {
        return KZVJson::Single(aValue, "ext");
    } else if constexpr (std::is_same_v<V, bool>) {
        return KZVJson::Bool(aValue, "bol");
    } else if constexpr (std::is_same_v<V, TAlphaColor>) {
        return static_cast<TAlphaColor>(KZVJson::Int(aValue, "i64"));
    } else if constexpr (std::is_same_v<V, QString>) {
        return KZVJson::Str(aValue, "txt");
    } else if constexpr (std::is_same_v<V, QByteArray>) {
        return StringToAnsi(KZVJson::Str(aValue, "txt"));
    } else if constexpr (std::is_enum_v<V>) {
        const int64_t value = KZVJson::Int(aValue, "int");
        if (!KZVIsOrdinal(value, KZVPropLast<V>)) return std::nullopt;
        return static_cast<V>(value);
    } else {
        static_assert(std::is_integral_v<V>);
        return KZVJson::IntSaturated<V>(aValue, "int");
    }
}

// A value into the result under the key of its type.
template <typename V>
void KZVPropOut(TJson& aResult, const V& aValue) {
    if constexpr (std::is_same_v<V, float>) {
        KZVJson::PutSingle(aResult, "ext", aValue);
    } else if constexpr (std::is_same_v<V, bool>) {
        KZVJson::Put(aResult, "bol", aValue);
    } else if constexpr (std::is_same_v<V, TAlphaColor>) {
        KZVJson::Put(aResult, "i64", int64_t{aValue});
    } else if constexpr (std::is_same_v<V, QString>) {
        KZVJson::Put(aResult, "txt", aValue);
    } else if constexpr (std::is_same_v<V, QByteArray>) {
        KZVJson::Put(aResult, "txt", AnsiToString(aValue));
    } else if constexpr (std::is_enum_v<V>) {
        KZVJson::Put(aResult, "int", static_cast<int64_t>(aValue));
    } else {
        static_assert(std::is_integral_v<V>);
        KZVJson::Put(aResult, "int", static_cast<int64_t>(aValue));
    }
}

// The argument a setter takes: a member function, or a function of the target.
template <typename F>
struct TKZVSetterArg;
template <typename R, typename B, typename A>
struct TKZVSetterArg<R (B::*)(A)> {
    using Type = std::remove_cvref_t<A>;
};
template <typename R, typename B, typename A>
struct TKZVSetterArg<R (*)(B&, A)> {
    using Type = std::remove_cvref_t<A>;
};
template <auto Set>
using TKZVSetterArgOf = typename TKZVSetterArg<decltype(Set)>::Type;

// The pieces the tables are written with.
namespace KZVPropEntries {

using enum TKZVInsProp;
using namespace KZVPropMark;
using TKZVPropAny::Any;

// What an entry applies to: an item of class (or with interface) C, or a part of one.
template <typename C>
C* As(TKZVBaseItem& aItem) {
    return dynamic_cast<C*>(&aItem);
}

// Entries: To names what the entry applies to, Set the setter; the result
// reads Get back or echoes the value sent.
template <auto To, auto Set, auto Get>
bool ReadBack(TKZVPropEdit& e) {
    auto* target = To(e.Item);
    if (!target) return false;
    if (auto v = KZVPropIn<TKZVSetterArgOf<Set>>(e.Value)) std::invoke(Set, *target, *v);
    KZVPropOut(e.Result, std::remove_cvref_t<decltype(std::invoke(Get, *target))>(std::invoke(Get, *target)));
    return true;
}

template <auto To, auto Set>
bool Echo(TKZVPropEdit& e) {
    auto* target = To(e.Item);
    if (!target) return false;
    const auto v = KZVPropIn<TKZVSetterArgOf<Set>>(e.Value);
    if (!v) return true;
    std::invoke(Set, *target, *v);
    KZVPropOut(e.Result, *v);
    return true;
}

// The alpha byte of a colour: Get reads the colour, Set writes it back; the
// result is the byte the colour then holds.
template <auto To, auto Get, auto Set>
bool Alpha(TKZVPropEdit& e) {
    auto* target = To(e.Item);
    if (!target) return false;
    const auto alpha = *KZVPropIn<uint8_t>(e.Value);
    const TAlphaColor color = std::invoke(Get, *target);
    std::invoke(Set, *target, (color & 0x00FFFFFFu) | (TAlphaColor{alpha} << 24));
    KZVPropOut(e.Result, static_cast<uint8_t>(std::invoke(Get, *target) >> 24));
    return true;
}

// The first of two entries that applies.
template <TKZVPropApply A, TKZVPropApply B>
bool Either(TKZVPropEdit& e) {
    return A(e) || B(e);
}

// An entry that changes nothing: its marks still count.
inline bool NoChange(TKZVPropEdit&) { return true; }

// Point aIndex (0: the one the editor last picked), X or (with aY) Y.
template <int32_t aIndex, bool aY>
bool PointAt(TKZVPropEdit& e) {
    const int32_t index = aIndex > 0 ? aIndex : TEdActions::EdPos();
    const float value = *KZVPropIn<float>(e.Value);
    aY ? e.Item.SetPointY(index, value) : e.Item.SetPointX(index, value);
    KZVPropOut(e.Result, aY ? e.Item.PointY(index) : e.Item.PointX(index));
    return true;
}

// The field of a binding sent from its cell, which shows the name without
// the prefix of its kind: that name reads as no kind while the label's data
// is unlinked, so sent back as shown it leaves the binding as it is; another
// name keeps the format.
inline void SetField(IKZVData& aData, const QString& aName) {
    if (aName != aData.FillName()) aData.SetData(aData.FillType(), aName, aData.Format());
}

// The quarter turn, which several rows offer.
inline constexpr TKZVPropApply kAngle = ReadBack<As<IKZVAngle>, &IKZVAngle::SetAngle, &IKZVAngle::GetAngle>;

}  // namespace KZVPropEntries
