#include "fuzz/fuzz_label.h"

#include "items/kzv_base_para.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "platform/binary_stream.h"

namespace {

// Fixed metrics of a font of height h: ascent 0.8 h, descent 0.2 h, each character h / 2 wide.
void Metrics(int32_t h, int32_t& aAscent, int32_t& aDescent, int32_t& aUnderline, double& aRatio) {
    aAscent = h / 10 * 8;
    aDescent = h / 10 * 2;
    aUnderline = h / 10;
    aRatio = 0.75;
}

class TFuzzText : public TKZVBaseText {
public:
    using TKZVBaseText::TKZVBaseText;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
    float GetScaleX() override { return ScaleX(); }
    void CalcSize(int16_t) override {
        fHeight = fFontHeight;
        Metrics(fHeight, fAscent, fDescent, fPosUnderline, fRatio);
        fWidth = static_cast<int32_t>(std::min<int64_t>(int64_t{dText.size()} * (fHeight / 2), INT32_MAX));
        CalcBounds();
    }
};

// The layout a file brings is kept.
class TFuzzPara : public TKZVBasePara {
public:
    using TKZVBasePara::TKZVBasePara;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
    void CalcSize(int16_t) override { Metrics(fFontHeight, fAscent, fDescent, fPosUnderline, fRatio); }
};

class TFuzzTable : public TKZVBaseTable {
public:
    using TKZVBaseTable::TKZVBaseTable;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
    void CalcSize(int16_t) override {}
};

template <typename Label>
QByteArray Rewrite(const QByteArray& aFile, void (Label::*aLoad)(const QByteArray&), QByteArray (*aSave)(Label&)) {
    Label label;
    (label.*aLoad)(aFile);
    label.MeasureItems();
    return aSave(label);
}

QByteArray SaveBinary(TFuzzLabel& aLabel) { return aLabel.SaveBinary(); }
QByteArray SaveJson(TFuzzLabel& aLabel) { return aLabel.GetJsonString(false).toUtf8(); }

}  // namespace

void TFuzzLabel::CreateElementFromStream(const QByteArray& aStream) {
    TBinaryReader bR(aStream);
    const int32_t version = bR.ReadInt32();
    std::unique_ptr<TKZVBaseItem> item = CreateItemOfType(bR.ReadInt32());
    BeginUpdate(true);
    try {
        ReadItem(std::move(item), version, bR, TKZVReadType::rdNormal);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TFuzzLabel::MeasureItems() {
    for (int32_t i = 1; i <= ItemsCount(); ++i) GetItem(i)->CalcSize(0);
}

void TFuzzLabel::PasteStream(const QByteArray& aStream) {
    fMemCopy = aStream;
    PasteFromMemCopy();
}

std::unique_ptr<TKZVBaseItem> TFuzzLabel::CreateItemOfType(int32_t aType) {
    switch (static_cast<TKZVItemType>(aType)) {
        case TKZVItemType::itText: return std::make_unique<TFuzzText>(*this, false);
        case TKZVItemType::itPara: return std::make_unique<TFuzzPara>(*this, false);
        case TKZVItemType::itTable: return std::make_unique<TFuzzTable>(*this, false);
        default: return TTestLabel::CreateItemOfType(aType);
    }
}

QByteArray RewriteLabelBinary(const QByteArray& aFile) {
    return Rewrite<TFuzzLabel>(aFile, &TFuzzLabel::LoadBinary, SaveBinary);
}

QByteArray RewriteLabelJson(const QByteArray& aFile) {
    return Rewrite<TFuzzLabel>(aFile, &TFuzzLabel::LoadJson, SaveJson);
}

std::unique_ptr<TFuzzLabel> SeedLabel() {
    auto label = std::make_unique<TFuzzLabel>();
    for (TKZVItemType type : {TKZVItemType::itText, TKZVItemType::itPara, TKZVItemType::itTable, TKZVItemType::itLine,
                              TKZVItemType::itRectangle}) {
        TKZVBaseItem& item = label->AdoptItem(label->CreateItemOfType(static_cast<int32_t>(type)));
        item.SetBase(1, 10000, 20000);
        item.SetBase(2, 40000, 30000);
        if (auto* text = dynamic_cast<IKZVText*>(&item)) text->SetText(QStringLiteral("Fuzz 12"));
        item.CalcSize(0);
    }
    return label;
}
