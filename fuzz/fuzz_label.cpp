#include "fuzz/fuzz_label.h"

#include "core/kzv_item_class.h"
#include "items/kzv_base_para.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"

#include <array>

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
        fHeight = fFont.Height;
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
    void CalcSize(int16_t) override { Metrics(fFont.Height, fAscent, fDescent, fPosUnderline, fRatio); }
};

class TFuzzTable : public TKZVBaseTable {
public:
    using TKZVBaseTable::TKZVBaseTable;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
    void CalcSize(int16_t) override {}
};

constexpr std::array kFuzzItemClasses{
    KZVItemClassOf<TTestPoint>(TKZVItemType::itPoint),
    KZVItemClassOf<TFuzzText>(TKZVItemType::itText),
    KZVItemClassOf<TFuzzPara>(TKZVItemType::itPara),
    KZVItemClassOf<TFuzzTable>(TKZVItemType::itTable),
};

template <typename Label>
QByteArray Rewrite(const QByteArray& aFile, void (Label::*aLoad)(const QByteArray&), QByteArray (*aSave)(Label&)) {
    Label label;
    (label.*aLoad)(aFile);
    return aSave(label);
}

QByteArray SaveBinary(TFuzzLabel& aLabel) { return aLabel.SaveBinary(); }
QByteArray SaveJson(TFuzzLabel& aLabel) { return aLabel.GetJsonString(false).toUtf8(); }

}  // namespace

TFuzzLabel::TFuzzLabel() : TTestLabel(kFuzzItemClasses) {}

void TFuzzLabel::PasteStream(const QByteArray& aStream) {
    fMemCopy = aStream;
    PasteFromMemCopy();
}

QByteArray RewriteLabelBinary(const QByteArray& aFile) {
    return Rewrite<TFuzzLabel>(aFile, &TFuzzLabel::LoadBinary, SaveBinary);
}

QByteArray RewriteLabelJson(const QByteArray& aFile) {
    return Rewrite<TFuzzLabel>(aFile, &TFuzzLabel::LoadJson, SaveJson);
}

std::unique_ptr<TFuzzLabel> SeedLabel() {
    auto label = std::make_unique<TFuzzLabel>();
    for (const TKZVItemClass& itemClass : kFuzzItemClasses) {
        TKZVBaseItem& item = label->AdoptItem(label->CreateItemOfType(static_cast<int32_t>(itemClass.Type)));
        for (int32_t i = 1; i <= item.NumPoints(); ++i) item.SetBase(i, 10000 * (i + 1), 20000 + 10000 * i);
        if (auto* text = dynamic_cast<IKZVText*>(&item)) text->SetText(QStringLiteral("Fuzz 12"));
        item.CalcSize(0);
    }
    return label;
}
