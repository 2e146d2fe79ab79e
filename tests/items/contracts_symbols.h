#pragma once

// The contract of the symbol item: placed on the bench's library symbol, a
// 10 x 5 mm box with a circle and two connection points.

#include "items/kzv_libsymbol.h"
#include "tests/items/item_contracts.h"

#include <memory>

inline const QString kBenchSymbolGuid = QStringLiteral("{5E1D0A11-0000-4000-8000-00000000CAFE}");

constexpr const char* kBenchSymbolDef =
    R"({"Version":1,"Name":"Bench","Category":"Tests","Note":"","ID":"{5E1D0A11-0000-4000-8000-00000000CAFE}",)"
    R"("Units":"mm","InsertX":0,"InsertY":0,"Def":[{"Type":"PenWidth","PenWidth":0.3},)"
    R"({"Type":"Rectangle","X1":0,"Y1":0,"X2":10,"Y2":5,"Radio":1},{"Type":"Circle","CX":5,"CY":2.5,"R":2}],)"
    R"("Links":[{"X":0,"Y":0},{"X":10000,"Y":5000}]})";

// The label's copy of the bench symbol, added when it has none.
inline TKZVBaseLibSymbol& BenchSymbol(TKZVBaseLabel& aLabel) {
    if (TKZVBaseLibSymbol* symbol = aLabel.SymbolOfGuid(kBenchSymbolGuid)) return *symbol;
    auto symbol = std::make_unique<TKZVLibSymbol>();
    QString msg;
    if (!symbol->ParseJson(KZVJson::Parse(kBenchSymbolDef), msg)) throw Exception(msg);
    aLabel.AddSymbol(std::move(symbol), true);
    return *aLabel.SymbolOfGuid(kBenchSymbolGuid);
}

struct SymbolContract : TContractOf<TFakeSymbol, TKZVItemType::itSymbol, false> {
    static void Prepare(TBenchLabel& aLabel) { BenchSymbol(aLabel); }
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& item = Make(aLabel, {{20000, 20000}});
        item.SetSymbol(&BenchSymbol(aLabel));
        return item;
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& item = static_cast<TFakeSymbol&>(New(aLabel));
        item.SetAngle(90.0f);
        item.SetScale(2.5f);
        item.SetID(QStringLiteral("Mark"));
        return item;
    }
    // The placed box: measured only where the symbol is linked.
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) { return aItem.BoundsRect().GetWidth(); }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "18000000"                  // itSymbol
            "01000000"                  // internal ID 1
            "09" "53796d626f6c303031"   // "Symbol001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0300"                      // three points
            "204e000000000000"          // X1 20000
            "204e000000000000"          // Y1 20000
            "0000000000000000"          // X2
            "0000000000000000"          // Y2
            "0000000000000000"          // X3
            "0000000000000000"          // Y3
            "26" "7b35453144304131312d303030302d343030302d383030302d3030303030303030434146457d"
                                        // GUID "{5E1D0A11-0000-4000-8000-00000000CAFE}"
            "00000000"                  // angle 0 radians
            "0000803f");                // scale 1.0
        // clang-format on
    }
    static constexpr const char* kJson = R"({"Type":24,"TypeName":"Symbol","InID":1,"ID":"Symbol001","Layer":0,)"
                                         R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
                                         R"("Points":[{"X":20,"Y":20},{"X":0,"Y":0},{"X":0,"Y":0}],)"
                                         R"("Guid":"{5E1D0A11-0000-4000-8000-00000000CAFE}","Angle":0,"Scale":1})";
};
