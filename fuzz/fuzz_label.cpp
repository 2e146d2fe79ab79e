/*
 * Supplies the label fuzz targets with labels and with load-and-save round trips. Each round trip
 * loads into a new label, so nothing from an earlier read can reach the bytes compared. Reader
 * exceptions pass through to the caller, which decides whether they are a refusal or a failure.
 */
#include "fuzz/fuzz_label.h"

#include "component/kzv_vcl_classes.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "platform/text_measurer.h"

#include <array>
#include <nlohmann/json.hpp>

namespace {

template <typename Label>
QByteArray Rewrite(const QByteArray& aFile, void (Label::*aLoad)(const QByteArray&), QByteArray (*aSave)(Label&)) {
    // Callers name Label explicitly, which lets a pointer to an inherited load method convert to
    // aLoad's type.
    Label label;
    (label.*aLoad)(aFile);
    return aSave(label);
}

QByteArray SaveBinary(TFuzzLabel& aLabel) { return aLabel.SaveBinary(); }
QByteArray SaveJson(TFuzzLabel& aLabel) { return aLabel.GetJsonString(false).toUtf8(); }

}  // namespace

TFuzzLabel::TFuzzLabel() {
    // Static, because the address handed to SetMeasurer must outlive this constructor.
    static TFixedTextMeasurer measurer;
    TKZVCalc::SetMeasurer(&measurer);
}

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

QByteArray MeasuredJson(const QByteArray& aFile, bool aJson) {
    TFuzzLabel label;
    if (aJson)
        label.LoadJson(aFile);
    else
        label.LoadBinary(aFile);
    // Items count from 1.
    for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
        label.GetItem(i)->CalcSize(2);
        label.GetItem(i)->CalcBounds();
    }
    // The ordered form keeps the keys in file order, so callers can compare the dumped texts byte
    // for byte.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(SaveJson(label).toStdString());
    for (auto& item : json["Items"])
        if (item.contains("TextPos") && item["TextPos"].is_array()) item.erase("TextPos");
    return QByteArray::fromStdString(json.dump(2));
}

std::unique_ptr<TFuzzLabel> SeedLabel() {
    auto label = std::make_unique<TFuzzLabel>();
    for (const TKZVItemClass& itemClass : KZVRendererClasses()) {
        TKZVBaseItem& item = *label->AdoptItem(label->CreateItemOfType(static_cast<int32_t>(itemClass.Type)));
        // Spreads the points so that they never coincide: point 1 lies at (20000, 30000), point 2
        // at (30000, 40000).
        for (int32_t i = 1; i <= item.NumPoints(); ++i) item.SetBase(i, 10000 * (i + 1), 20000 + 10000 * i);
        item.CalcBounds();
        if (auto* text = dynamic_cast<IKZVText*>(&item)) text->SetText(QStringLiteral("Fuzz 12"));
        item.CalcSize(2);  // measured as a load measures
    }
    return label;
}
