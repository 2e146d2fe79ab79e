#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_base_point.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// A concrete label for the tests of the abstract document: it creates no
// items of its own (the tests build their items directly) and counts the
// calls the document makes to the data binding.
class TTestLabel : public TKZVBaseLabel {
public:
    int ValueListsCleared = 0;
    int QuestionsCleared = 0;

#define KZV_NO_ITEM(...) \
    TKZVBaseItem* __VA_ARGS__ override { throw std::logic_error("not made by the test label"); }
    KZV_NO_ITEM(AddBaseText(int64_t, int64_t))
    KZV_NO_ITEM(AddBaseParagraph(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBasePoint(int64_t, int64_t))
    KZV_NO_ITEM(AddBaseLine(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseArrowLine(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBasePolyLine(const std::vector<int64_t>&))
    KZV_NO_ITEM(AddBaseBezier(const std::vector<int64_t>&))
    KZV_NO_ITEM(AddBaseArc(int64_t, int64_t, int64_t, float, float))
    KZV_NO_ITEM(AddBaseArc(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseRectangle(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBasePackage(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBasePolygon(const std::vector<int64_t>&))
    KZV_NO_ITEM(AddBaseCircle(int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseCircle2P(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseCircle3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseSector(int64_t, int64_t, int64_t, float, float))
    KZV_NO_ITEM(AddBaseSector2P(int64_t, int64_t, int64_t, int64_t, float, float))
    KZV_NO_ITEM(AddBaseSector3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, float, float))
    KZV_NO_ITEM(AddBaseLevel(int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseEllipse(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseBarcode(int64_t, int64_t, const QByteArray&, TKZVBarType))
    KZV_NO_ITEM(AddBasePDF417(int64_t, int64_t, const QByteArray&))
    KZV_NO_ITEM(AddBaseDataMatrix(int64_t, int64_t, const QByteArray&))
    KZV_NO_ITEM(AddBaseQRCode(int64_t, int64_t, const QString&))
    KZV_NO_ITEM(AddBaseImage(int64_t, int64_t, int64_t, int64_t, const QString&))
    KZV_NO_ITEM(AddBaseFlow(int64_t, int64_t, int64_t, int64_t, TKZVFlowType))
    KZV_NO_ITEM(AddBaseLink(int32_t, int32_t, int16_t, int16_t, TKZLinkType))
    KZV_NO_ITEM(AddBasePolyLink(int32_t, int32_t, int16_t, int16_t, TKZLinkType, const std::vector<int64_t>&))
    KZV_NO_ITEM(AddBaseTable(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBasePolyText(int64_t, int64_t))
    KZV_NO_ITEM(AddBaseRank(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseNutriScore(int64_t, int64_t, int64_t, int64_t))
    KZV_NO_ITEM(AddBaseSymbol(int64_t, int64_t))
    KZV_NO_ITEM(AddBaseDim(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t))
#undef KZV_NO_ITEM

    void AskListValues() override {}
    void AskQuestions() override {}
    // Version, type code and record; the item is appended last.
    void CreateElementFromStream(const QByteArray& aStream) override;
    void PasteSelection() override {}
    void Print() override {}
    void ExportDoc(TKZVExport, const QString&, int32_t, float, int32_t, bool, bool, bool) override {}
    void LoadFromFile(const QString&) override {}
    void SaveToFile(const QString&, TKZVExt) override {}

protected:
    void ClearValueLists() override {
        ++ValueListsCleared;
        TKZVBaseLabel::ClearValueLists();
    }
    void ClearQuestions() override {
        ++QuestionsCleared;
        TKZVBaseLabel::ClearQuestions();
    }
    std::unique_ptr<TKZVBaseItem> CreateItemOfType(int32_t aType) override;
    std::unique_ptr<TKZVBaseLibSymbol> CreateLibSymbol() override;
};

// An observer that records the codes and payloads it receives.
class TTestObserver : public IKZObserver {
public:
    explicit TTestObserver(uint8_t aKind) : Kind(aKind) {}
    uint8_t Kind;
    std::vector<int> Codes;
    std::vector<TKZChangeValue> Values;

    uint8_t ObserverKind() override { return Kind; }
    void Update(TKZVChangeCode aChange, const TKZChangeValue& aValue) override {
        Codes.push_back(static_cast<int>(aChange));
        Values.push_back(aValue);
    }
};

// Small item types: the record is the type code, the base record and, for
// area items, the area fields; drawing does nothing.
template <typename Base>
class TTestItemOf : public Base {
public:
    using Base::Base;
    using Base::ReadData;
    int CalcSizeCalls = 0;
    void SetPointCount(size_t n) { this->fPoints.resize(n); }

    void WriteSVG(QStringList&, QStringList&, TKZVExportSVG, float, bool) override {}
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
    TKZVBase CenterPoint() override { return {}; }
    void CheckProp(TKZVInpectorBaseTypes&, TKZVInpectorTypes&) override {}
    void CalcSize(int16_t) override { ++CalcSizeCalls; }

    void WriteData(TBinaryWriter& bW) const override {
        bW.WriteInt32(static_cast<int32_t>(this->ItemType()));
        Base::WriteData(bW);
    }
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override {
        Base::ReadData(aVersion, bR, aReadType);
        this->CalcBounds();
        if (aReadType == TKZVReadType::rdPaste) this->PasteDone();
    }
};

// Any base item type: line, polyline, polygon, arrow line ...
class TTestItem : public TTestItemOf<TKZVBaseItem> {
public:
    TTestItem(TKZVBaseLabel& aOwner, TKZVItemType aType, bool aPreview = false)
        : TTestItemOf<TKZVBaseItem>(aOwner, aType, aPreview) {}
};

class TTestRect : public TTestItemOf<TKZV2DItem> {
public:
    explicit TTestRect(TKZVBaseLabel& aOwner, bool aPreview = false, TKZVItemType aType = TKZVItemType::itRectangle)
        : TTestItemOf<TKZV2DItem>(aOwner, aType, aPreview) {}
};

class TTestPoint : public TKZVBasePoint {
public:
    using TKZVBasePoint::TKZVBasePoint;
    explicit TTestPoint(TKZVBaseLabel& aOwner) : TKZVBasePoint(aOwner, false) {}
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};

// Sets points from micrometre pairs and recomputes the bounds.
inline void SetPoints(TKZVBaseItem& aItem, std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
    int32_t i = 0;
    for (const auto& p : aPoints) aItem.SetBase(++i, p.first, p.second);
    aItem.CalcBounds();
}

// A link between two linkable items; the route is the item's points.
class TTestLink : public TTestItemOf<TKZVBaseItem>, public IKZVLinkEnds {
public:
    explicit TTestLink(TKZVBaseLabel& aOwner, TKZLinkType aRoute = TKZLinkType::ltDirLine)
        : TTestItemOf<TKZVBaseItem>(aOwner, TKZVItemType::itLink, false), Route(aRoute) {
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
    bool SetBasePoint(int32_t aIndex, int32_t bx, int32_t by, bool) override {
        if (aIndex < 1 || aIndex > NumPoints()) return false;
        SetBase(aIndex, bx, by);
        return true;
    }
    // Route points (kind 9) as undo values.
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override {
        if (aKind != TKZVBasePosCmd::kRouteKind) return TTestItemOf<TKZVBaseItem>::CaptureUndo(aKind, aIndex);
        return GetPoint(aIndex);
    }
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override {
        if (aKind != TKZVBasePosCmd::kRouteKind) return TTestItemOf<TKZVBaseItem>::ApplyUndo(aKind, aIndex, aValue);
        const TKZVPto p = KZVUndoAs<TKZVPto>(aValue);
        SetBasePoint(aIndex, static_cast<int32_t>(p.bX), static_cast<int32_t>(p.bY), true);
    }

    void WriteData(TBinaryWriter& bW) const override {
        TTestItemOf<TKZVBaseItem>::WriteData(bW);
        bW.WriteInt32(fFromID);
        bW.WriteInt32(fToID);
        bW.WriteByte(static_cast<uint8_t>(Route));
    }
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override {
        TKZVBaseItem::ReadData(aVersion, bR, aReadType);
        fFromID = bR.ReadInt32();
        fToID = bR.ReadInt32();
        Route = static_cast<TKZLinkType>(bR.ReadByte() & 7);
        CalcBounds();
        if (aReadType == TKZVReadType::rdPaste) PasteDone();
    }
    void WriteJson(TJson& aObject) const override {
        TKZVBaseItem::WriteJson(aObject);
        TJson& o = aObject;
        KZVJson::Put(o, "FromID", fFromID);
        KZVJson::Put(o, "ToID", fToID);
    }
    void ReadJson(int32_t aVersion, const TJson& aJson) override {
        TKZVBaseItem::ReadJson(aVersion, aJson);
        fFromID = KZVJson::IntSaturated<int32_t>(aJson, "FromID");
        fToID = KZVJson::IntSaturated<int32_t>(aJson, "ToID");
    }

private:
    void Bind(int32_t& aID, IKZVLink*& aEnd, int32_t aValue) {
        if (aValue == aID && aEnd) return;
        aID = aValue;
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
    T Stored{};

    void WriteData(TBinaryWriter& bW) const override {
        TTestItemOf<TKZVBaseItem>::WriteData(bW);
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
        CalcBounds();
        if (aReadType == TKZVReadType::rdPaste) PasteDone();
    }
    void WriteJson(TJson& aObject) const override {
        TKZVBaseItem::WriteJson(aObject);
        if constexpr (std::is_same_v<T, QString>)
            KZVJson::Put(aObject, fKey, Stored);
        else
            KZVJson::Put(aObject, fKey, static_cast<int>(Stored));
    }
    void ReadJson(int32_t aVersion, const TJson& aJson) override {
        TKZVBaseItem::ReadJson(aVersion, aJson);
        if constexpr (std::is_same_v<T, QString>)
            Stored = KZVJson::Str(aJson, fKey);
        else
            Stored = KZVJson::IntSaturated<T>(aJson, fKey);
    }

private:
    const char* fKey;
};

// A symbol item bound to a library symbol by GUID (Stored).
class TTestSymbolItem : public TTestRefItem<QString>, public IKZVSymbolRef {
public:
    explicit TTestSymbolItem(TKZVBaseLabel& aOwner) : TTestRefItem(aOwner, TKZVItemType::itSymbol, 1, "Guid") {}
    QString SymbolGuid() override { return Stored; }
    TKZVBaseLibSymbol* GetSymbol() override { return fSymbol; }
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
    void SetDimStyle(TKZVDimStyle* aValue) override {
        fStyle = aValue;
        if (aValue) Stored = aValue->ID();
    }

private:
    TKZVDimStyle* fStyle = nullptr;
};

// The test item class of a type code.
inline std::unique_ptr<TKZVBaseItem> MakeTestItem(TKZVBaseLabel& aLabel, int32_t aType) {
    const auto type = static_cast<TKZVItemType>(aType);
    switch (type) {
        case TKZVItemType::itPoint: return std::make_unique<TTestPoint>(aLabel);
        case TKZVItemType::itLink: return std::make_unique<TTestLink>(aLabel);
        case TKZVItemType::itSymbol: return std::make_unique<TTestSymbolItem>(aLabel);
        case TKZVItemType::itDim: return std::make_unique<TTestDimItem>(aLabel);
        case TKZVItemType::itRectangle:
        case TKZVItemType::itCircle:
        case TKZVItemType::itEllipse: return std::make_unique<TTestRect>(aLabel, false, type);
        default:
            if (aType < 1 || aType > 28) throw EReadError(QStringLiteral("Unknown item type %1").arg(aType));
            return std::make_unique<TTestItem>(aLabel, type);
    }
}

inline void TTestLabel::CreateElementFromStream(const QByteArray& aStream) {
    TBinaryReader bR(aStream);
    const int32_t version = bR.ReadInt32();
    std::unique_ptr<TKZVBaseItem> item = MakeTestItem(*this, bR.ReadInt32());
    BeginUpdate(true);
    ReadItem(std::move(item), version, bR, TKZVReadType::rdNormal);
    EndUpdate();
}

inline std::unique_ptr<TKZVBaseItem> TTestLabel::CreateItemOfType(int32_t aType) { return MakeTestItem(*this, aType); }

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
        fGuid = KZVJson::Str(aJson, "Guid");
        SetName(KZVJson::Str(aJson, "Name"));
        if (fGuid.isEmpty()) aMsg = QStringLiteral("A symbol without GUID");
        return !fGuid.isEmpty();
    }
};

inline std::unique_ptr<TKZVBaseLibSymbol> TTestLabel::CreateLibSymbol() { return std::make_unique<TTestLibSymbol>(); }
