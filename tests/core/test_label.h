#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_point.h"
#include "platform/binary_stream.h"

#include <memory>
#include <stdexcept>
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
    void CreateElementFromStream(const QByteArray&) override {}
    void PasteSelection() override {}
    void Print() override {}
    void ExportDoc(TKZVExport, const QString&, int32_t, float, int32_t, bool, bool, bool) override {}
    void LoadFromFile(const QString&) override {}
    void SaveToFile(const QString&, TKZVExt) override {}

protected:
    void ClearValueLists() override { ++ValueListsCleared; }
    void ClearQuestions() override { ++QuestionsCleared; }
};

// An observer that records the codes and payloads it receives.
class TTestObserver : public IKZObserver {
public:
    explicit TTestObserver(uint8_t aKind) : Kind(aKind) {}
    uint8_t Kind;
    std::vector<int> Codes;
    std::vector<TKZChangeValue> Values;

    uint8_t ObserverKind() override { return Kind; }
    void Update(TKZVChangeCode aChange, const TKZChangeValue& aValue) override
    {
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

    void WriteData(TBinaryWriter& bW) const override
    {
        bW.WriteInt32(static_cast<int32_t>(this->ItemType()));
        Base::WriteData(bW);
    }
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override
    {
        Base::ReadData(aVersion, bR, aReadType);
        this->CalcBounds();
        if (aReadType == TKZVReadType::rdPaste) this->PasteDone();
    }
};

// Any base item type: line, polyline, polygon, arrow line ...
class TTestItem : public TTestItemOf<TKZVBaseItem> {
public:
    TTestItem(TKZVBaseLabel& aOwner, TKZVItemType aType, bool aPreview = false)
        : TTestItemOf<TKZVBaseItem>(aOwner, aType, aPreview)
    {
    }
};

class TTestRect : public TTestItemOf<TKZV2DItem> {
public:
    explicit TTestRect(TKZVBaseLabel& aOwner, bool aPreview = false,
                       TKZVItemType aType = TKZVItemType::itRectangle)
        : TTestItemOf<TKZV2DItem>(aOwner, aType, aPreview)
    {
    }
};

class TTestPoint : public TKZVBasePoint {
public:
    using TKZVBasePoint::TKZVBasePoint;
    explicit TTestPoint(TKZVBaseLabel& aOwner) : TKZVBasePoint(aOwner, false) {}
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};

// Sets points from micrometre pairs and recomputes the bounds.
inline void SetPoints(TKZVBaseItem& aItem, std::initializer_list<std::pair<int64_t, int64_t>> aPoints)
{
    int32_t i = 0;
    for (const auto& p : aPoints) aItem.SetBase(++i, p.first, p.second);
    aItem.CalcBounds();
}
