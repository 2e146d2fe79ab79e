/*
 * Supplies a constructible label, item classes and helpers for tests of the document code. A
 * default TTestLabel hands kTestItemClasses to its base; each row of that table carries a factory
 * that builds the class TestItemClass selects for a type code. Items built on TTestItemOf draw
 * nothing, and the link, symbol and dimension items add their own fields after the base record.
 * Those three store an ID or GUID apart from the raw pointer it stands for, and setters bind the
 * pointer. The table needs the finished item classes, so the label's default constructor is
 * defined after it.
 */
#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_base_point.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/json_writer.h"

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// A concrete label for the tests of the abstract document: it makes its items
// from the stand-in classes below (or the table it is given) and counts the
// calls the document makes to the data binding.
class TTestLabel : public TKZVBaseLabel {
public:
    int ValueListsCleared = 0;
    int QuestionsCleared = 0;

    TTestLabel();
    // Uses the caller's table in place of kTestItemClasses, so a test can decide which class is
    // built for a type code.
    explicit TTestLabel(TKZVItemClasses aClasses) : TKZVBaseLabel(aClasses) {}

    // From here to SaveToFile the overrides have empty bodies: calling them neither changes the
    // label nor touches a file.
    void AskListValues() override {}
    void AskQuestions() override {}
    void PasteSelection() override {}
    void Print() override {}
    void ExportDoc(TKZVExport, const QString&, int32_t, float, int32_t, bool, bool, bool) override {}
    void LoadFromFile(const QString&) override {}
    void SaveToFile(const QString&, TKZVExt) override {}

protected:
    // Counts the call and then passes it on; without the second step the clearing done by the base
    // class would be lost.
    void ClearValueLists() override {
        ++ValueListsCleared;
        TKZVBaseLabel::ClearValueLists();
    }
    void ClearQuestions() override {
        ++QuestionsCleared;
        TKZVBaseLabel::ClearQuestions();
    }
    std::unique_ptr<TKZVBaseLibSymbol> CreateLibSymbol() override;
};

// An observer that records the codes and payloads it receives.
class TTestObserver : public IKZObserver {
public:
    explicit TTestObserver(uint8_t aKind) : Kind(aKind) {}
    uint8_t Kind;
    // Grows in step with Values: Codes[i] and Values[i] come from the same Update call, in the
    // order of arrival.
    std::vector<int> Codes;
    std::vector<TKZChangeValue> Values;

    uint8_t ObserverKind() override { return Kind; }
    void Update(TKZVChangeCode aChange, const TKZChangeValue& aValue) override {
        Codes.push_back(static_cast<int>(aChange));
        Values.push_back(aValue);
    }
};

// The shape each item type's class declares, for the stand-ins.
inline TKZVShapes TestShape(TKZVItemType aType) {
    using enum TKZVItemType;
    using enum TKZVShape;
    switch (aType) {
        case itLine:
        case itDim: return {shKeepsCorners, shThin, shSegment};
        case itArrowLine: return {shKeepsCorners, shThin, shSegment, shFirstTwoPoints};
        case itPolyLine: return {shGrowsByPoint, shSnapVertices, shNotSpaced};
        case itPolygon: return {shGrowsByPoint, shClosed, shSnapVertices, shNotSpaced};
        case itBezier: return {shGrowsByPoint, shSnapEnds, shNotSpaced};
        case itArc: return {shNotSpaced};
        case itLink: return {shThin, shNotSpaced};
        case itText:
        case itPolyText: return {shKeepsCorners, shExtentBounds};
        case itBarcode:
        case itPDF417:
        case itDataMatrix:
        case itQRCode: return {shExtentBounds};
        case itPoint: return {shExtentPoint};
        case itSector: return {shExtentCorners, shUnclamped};
        case itRectangle:
        case itCircle:
        case itEllipse:
        case itPara:
        case itImage:
        case itFlow:
        case itTable:
        case itRank:
        case itNutriScore:
        case itLevel:
        case itPackage: return {shExtentCorners};
        // Reached by itSymbol, for example, which has no case above and so declares no shape
        // flags.
        default: return {};
    }
}

// Small item types: the record is the base record and, for area items, the
// area fields; drawing does nothing.
template <typename Base>
class TTestItemOf : public Base {
public:
    using Base::Base;
    using Base::ReadData;
    // Raised by each CalcSize call, which computes nothing, so a test can tell how often a resize
    // was asked for.
    int CalcSizeCalls = 0;
    // Resizes the point array directly, without recomputing bounds. The this-> is needed because
    // fPoints belongs to a base that depends on the template parameter.
    void SetPointCount(size_t n) { this->fPoints.resize(n); }

    void WriteSVG(QStringList&, QStringList&, TKZVExportSVG, float, bool) override {}
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
    TKZVBase CenterPoint() override { return {}; }
    void CheckProp(TKZVInpectorBaseTypes&, TKZVInpectorTypes&) override {}
    void CalcSize(int16_t) override { ++CalcSizeCalls; }
    // Looks the flags up by the item's own type code, so one class can stand in for many types.
    TKZVShapes Shape() const override { return TestShape(this->ItemType()); }
};

// Any base item type: line, polyline, polygon, arrow line ...
class TTestItem : public TTestItemOf<TKZVBaseItem> {
public:
    // The argument order differs from that of TTestRect, where the preview flag comes before the
    // type; TestItemRow tells the two apart by this.
    TTestItem(TKZVBaseLabel& aOwner, TKZVItemType aType, bool aPreview = false)
        : TTestItemOf<TKZVBaseItem>(aOwner, aType, aPreview) {}
};

class TTestRect : public TTestItemOf<TKZV2DItem> {
public:
    explicit TTestRect(TKZVBaseLabel& aOwner, bool aPreview = false, TKZVItemType aType = TKZVItemType::itRectangle)
        : TTestItemOf<TKZV2DItem>(aOwner, aType, aPreview) {}
};

// Derives from the real point class and not from TTestItemOf, so it overrides drawing and printing
// only and keeps that class's shape, record and sizing.
class TTestPoint : public TKZVBasePoint {
public:
    using TKZVBasePoint::TKZVBasePoint;
    explicit TTestPoint(TKZVBaseLabel& aOwner) : TKZVBasePoint(aOwner, false) {}
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};

// Sets points from micrometre pairs and recomputes the bounds.
inline void SetPoints(TKZVBaseItem& aItem, std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
    // Point indexes start at 1, so the counter is raised before use: the first pair goes to point
    // 1. The bounds are recomputed once, after the last point is in place.
    int32_t i = 0;
    for (const auto& p : aPoints) aItem.SetBase(++i, p.first, p.second);
    aItem.CalcBounds();
}

// The points of an item, for exact comparisons.
inline TKZVPtoA PointsOf(const TKZVBaseItem& aItem) {
    // Reads points 1 to NumPoints, so point 1 lands at index 0 of the result. An item without
    // points gives an empty array.
    TKZVPtoA points;
    for (int32_t i = 1; i <= aItem.NumPoints(); ++i) points.push_back(aItem.GetPoint(i));
    return points;
}

// Every item's record keyed by internal ID: the state an undo must restore.
inline std::map<int32_t, QByteArray> ItemRecords(const TKZVBaseLabel& aLabel) {
    std::map<int32_t, QByteArray> records;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) {
        TBinaryWriter bW;
        aLabel.GetItem(i)->WriteData(bW);
        // The key is the ID and not the position i, so two snapshots can be compared even when
        // items have changed places. Of two items with the same ID, only the later would be kept.
        records[aLabel.GetItem(i)->InID()] = bW.Data();
    }
    return records;
}

// A link between two linkable items; the route is the item's points.
class TTestLink : public TTestItemOf<TKZVBaseItem>, public IKZVLinkEnds {
public:
    explicit TTestLink(TKZVBaseLabel& aOwner, TKZLinkType aRoute = TKZLinkType::ltDirLine)
        : TTestItemOf<TKZVBaseItem>(aOwner, TKZVItemType::itLink, false), Route(aRoute) {
        // A new link has two route points, its start and its end.
        SetPointCount(2);
    }
    TKZLinkType Route;

    int32_t GetFromID() override { return fFromID; }
    int32_t GetToID() override { return fToID; }
    void SetFromID(int32_t aValue) override { Bind(fFromID, fFrom, aValue); }
    void SetToID(int32_t aValue) override { Bind(fToID, fTo, aValue); }
    IKZVLink* FromEnd() override { return fFrom; }
    IKZVLink* ToEnd() override { return fTo; }
    TKZLinkType GetLinkType() override { return Route; }
    int32_t NumLinkPoints() override { return NumPoints(); }
    TKZVPto GetLinkPoint(int32_t aIndex) override { return GetPoint(aIndex); }
    // Accepts indexes 1 to NumPoints; any other returns false and leaves the route unchanged. The
    // last argument has no effect here.
    bool SetBasePoint(int32_t aIndex, int32_t bx, int32_t by, bool) override {
        if (aIndex < 1 || aIndex > NumPoints()) return false;
        SetBase(aIndex, bx, by);
        return true;
    }
    // Route points (kind 9) as undo values.
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override {
        // Only the route kind is answered here with a single point; other kinds go to the base
        // class. ApplyUndo splits them the same way, so a captured value comes back to the code
        // that made it.
        if (aKind != TKZVBasePosCmd::kRouteKind) return TTestItemOf<TKZVBaseItem>::CaptureUndo(aKind, aIndex);
        return GetPoint(aIndex);
    }
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override {
        if (aKind != TKZVBasePosCmd::kRouteKind) return TTestItemOf<TKZVBaseItem>::ApplyUndo(aKind, aIndex, aValue);
        const TKZVPto p = KZVUndoAs<TKZVPto>(aValue);
        SetBasePoint(aIndex, static_cast<int32_t>(p.bX), static_cast<int32_t>(p.bY), true);
    }

    // Appends two 32-bit IDs and one byte for the route to the base record. ReadData must take
    // them in this same order, or the fields would be read from the wrong bytes.
    void WriteData(TBinaryWriter& bW) const override {
        TTestItemOf<TKZVBaseItem>::WriteData(bW);
        bW.WriteInt32(fFromID);
        bW.WriteInt32(fToID);
        bW.WriteByte(static_cast<uint8_t>(Route));
    }
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override {
        TKZVBaseItem::ReadData(aVersion, bR, aReadType);
        // Only the IDs are restored; the end pointers are not looked up here. In a fresh link they
        // stay null until SetFromID and SetToID are called.
        fFromID = bR.ReadInt32();
        fToID = bR.ReadInt32();
        // Keeps the low three bits, so the result lies in 0..7: a byte of 10 would become 2.
        Route = static_cast<TKZLinkType>(bR.ReadByte() & 7);
    }
    // Route is not put here and ReadJson does not set it, so a link read from JSON keeps the route
    // it had before.
    void WriteJson(TJsonWriter& aWriter) const override {
        TKZVBaseItem::WriteJson(aWriter);
        aWriter.Put("FromID", fFromID);
        aWriter.Put("ToID", fToID);
    }
    void ReadJson(int32_t aVersion, const TJson& aJson) override {
        TKZVBaseItem::ReadJson(aVersion, aJson);
        fFromID = KZVJson::IntSaturated<int32_t>(aJson, "FromID");
        fToID = KZVJson::IntSaturated<int32_t>(aJson, "ToID");
    }

private:
    void Bind(int32_t& aID, IKZVLink*& aEnd, int32_t aValue) {
        // Skips the search only when the ID is unchanged and the end is bound. After ReadData has
        // put 5 into a fresh link, SetFromID(5) therefore still looks the item up.
        if (aValue == aID && aEnd) return;
        aID = aValue;
        // The result is null if no item is found or if the one found is not linkable, yet the ID
        // set above stays. The pointer is borrowed from the label, not owned.
        aEnd = dynamic_cast<IKZVLink*>(KZVab().SearchItem(aValue, false));
    }
    int32_t fFromID = 0;
    int32_t fToID = 0;
    IKZVLink* fFrom = nullptr;
    IKZVLink* fTo = nullptr;
};

// A test item with one field of its own after the base record, under aKey in JSON.
template <typename T>
class TTestRefItem : public TTestItemOf<TKZVBaseItem> {
public:
    TTestRefItem(TKZVBaseLabel& aOwner, TKZVItemType aType, size_t aPoints, const char* aKey)
        : TTestItemOf<TKZVBaseItem>(aOwner, aType, false), fKey(aKey) {
        SetPointCount(aPoints);
    }
    // The braces make a numeric field start at 0 and a text field empty.
    T Stored{};

    void WriteData(TBinaryWriter& bW) const override {
        TTestItemOf<TKZVBaseItem>::WriteData(bW);
        // The branch is chosen at compile time: QString is written as a string, and every other T
        // as 16 bits. ReadData makes the same choice, so the two have to change together.
        if constexpr (std::is_same_v<T, QString>)
            bW.WriteString(Stored);
        else
            bW.WriteInt16(Stored);
    }
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override {
        TKZVBaseItem::ReadData(aVersion, bR, aReadType);
        if constexpr (std::is_same_v<T, QString>)
            Stored = bR.ReadString();
        else
            Stored = bR.ReadInt16();
    }
    void WriteJson(TJsonWriter& aWriter) const override {
        TKZVBaseItem::WriteJson(aWriter);
        if constexpr (std::is_same_v<T, QString>)
            aWriter.Put(fKey, Stored);
        else
            aWriter.Put(fKey, static_cast<int>(Stored));
    }
    void ReadJson(int32_t aVersion, const TJson& aJson) override {
        TKZVBaseItem::ReadJson(aVersion, aJson);
        if constexpr (std::is_same_v<T, QString>)
            Stored = KZVJson::Str(aJson, fKey);
        else
            Stored = KZVJson::IntSaturated<T>(aJson, fKey);
    }

private:
    // Holds the pointer only, so the text must outlive the item; the string literals passed by the
    // classes below do.
    const char* fKey;
};

// A symbol item bound to a library symbol by GUID (Stored).
class TTestSymbolItem : public TTestRefItem<QString>, public IKZVSymbolRef {
public:
    explicit TTestSymbolItem(TKZVBaseLabel& aOwner) : TTestRefItem(aOwner, TKZVItemType::itSymbol, 1, "Guid") {}
    QString SymbolGuid() override { return Stored; }
    TKZVBaseLibSymbol* GetSymbol() override { return fSymbol; }
    // Binding copies the symbol's GUID into Stored, while null drops the pointer and keeps the
    // GUID. After binding a symbol "G1" and then null, GetSymbol returns null but SymbolGuid still
    // returns "G1", so the item can be bound again.
    void SetSymbol(TKZVBaseLibSymbol* aValue) override {
        fSymbol = aValue;
        if (aValue) Stored = aValue->Guid();
    }

private:
    TKZVBaseLibSymbol* fSymbol = nullptr;
};

// A dimension item bound to a dimension style by its 16-bit ID (Stored).
class TTestDimItem : public TTestRefItem<int16_t>, public IKZVDimRef {
public:
    explicit TTestDimItem(TKZVBaseLabel& aOwner) : TTestRefItem(aOwner, TKZVItemType::itDim, 8, "DimStyle") {}
    int16_t DimStyleID() override { return Stored; }
    TKZVDimStyle* GetDimStyle() override { return fStyle; }
    // Works like SetSymbol: a null style clears the pointer but leaves the ID, which is also what
    // the record holds.
    void SetDimStyle(TKZVDimStyle* aValue) override {
        fStyle = aValue;
        if (aValue) Stored = aValue->ID();
    }

private:
    TKZVDimStyle* fStyle = nullptr;
};

// The row of a stand-in class for a type code.
template <typename T, TKZVItemType Type>
constexpr TKZVItemClass TestItemRow() {
    // The name is taken from KZVItemTypes at the index of the type code. The factory lambda
    // captures nothing, since T and Type are template parameters.
    return {Type, KZVItemTypes[static_cast<size_t>(Type)].Name,
            [](TKZVBaseLabel& aLabel, bool aPreview) -> std::unique_ptr<TKZVBaseItem> {
                // The first constructor form that fits is used: TTestItem takes this one and
                // TTestRect the next. The link, symbol and dimension classes accept the label
                // alone, so they reach the last branch and the preview flag is dropped.
                if constexpr (std::is_constructible_v<T, TKZVBaseLabel&, TKZVItemType, bool>)
                    return std::make_unique<T>(aLabel, Type, aPreview);
                else if constexpr (std::is_constructible_v<T, TKZVBaseLabel&, bool, TKZVItemType>)
                    return std::make_unique<T>(aLabel, aPreview, Type);
                else if constexpr (std::is_constructible_v<T, TKZVBaseLabel&, bool>)
                    return std::make_unique<T>(aLabel, aPreview);
                else
                    return std::make_unique<T>(aLabel);
            }};
}

// Types whose tests need extra data or a special base get a class of their own; the rest share
// TTestItem.
template <TKZVItemType Type>
constexpr TKZVItemClass TestItemClass() {
    using enum TKZVItemType;
    if constexpr (Type == itPoint)
        return TestItemRow<TTestPoint, Type>();
    else if constexpr (Type == itLink)
        return TestItemRow<TTestLink, Type>();
    else if constexpr (Type == itSymbol)
        return TestItemRow<TTestSymbolItem, Type>();
    else if constexpr (Type == itDim)
        return TestItemRow<TTestDimItem, Type>();
    else if constexpr (Type == itRectangle || Type == itCircle || Type == itEllipse)
        return TestItemRow<TTestRect, Type>();
    else
        return TestItemRow<TTestItem, Type>();
}

// A stand-in class for every item type code 1..28.
inline constexpr auto kTestItemClasses = []<size_t... I>(std::index_sequence<I...>) {
    // Type codes start at 1 while the sequence starts at 0: I = 0 gives code 1 at index 0, and I =
    // 27 gives code 28. A further code needs a longer sequence below.
    return std::array<TKZVItemClass, sizeof...(I)>{TestItemClass<static_cast<TKZVItemType>(I + 1)>()...};
}
(std::make_index_sequence<28>());

inline TTestLabel::TTestLabel() : TKZVBaseLabel(kTestItemClasses) {}

// A library symbol of no elements: its JSON is its GUID and name.
class TTestLibSymbol : public TKZVBaseLibSymbol {
public:
    TTestLibSymbol() = default;
    TTestLibSymbol(const QString& aGuid, const QString& aName) {
        fGuid = aGuid;
        SetName(aName);
    }
    void CalcBounds() override {}
    void CalcOrigin() override {}
    QString JsonDef() const override { return {}; }
    // The copy has the same GUID as the source, so it counts as the same symbol to anything that
    // looks symbols up by GUID.
    std::unique_ptr<TKZVBaseLibSymbol> Clone() const override {
        return std::make_unique<TTestLibSymbol>(Guid(), Name());
    }
    TJson WriteJson() const override {
        TJson o = TJson::object();
        KZVJson::Put(o, "Guid", Guid());
        KZVJson::Put(o, "Name", Name());
        return o;
    }
    bool ParseJson(const TJson& aJson, QString& aMsg) override {
        // GUID and name are assigned before the check, so a failed parse has already replaced
        // both. aMsg is written only on failure.
        fGuid = KZVJson::Str(aJson, "Guid");
        SetName(KZVJson::Str(aJson, "Name"));
        if (fGuid.isEmpty()) aMsg = QStringLiteral("A symbol without GUID");
        return !fGuid.isEmpty();
    }
};

// Returns a symbol without GUID or name set by this class; ParseJson can fill in both.
inline std::unique_ptr<TKZVBaseLibSymbol> TTestLabel::CreateLibSymbol() { return std::make_unique<TTestLibSymbol>(); }
