#include "component/kzv_vcl.h"
#include "component/kzv_vcl_link.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_datasets.h"
#include "core/kzv_base_settings.h"
#include "platform/binary_stream.h"
#include "platform/json.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

// What the label's parts write reads back to the same bytes in both forms,
// and what a part's change lays out or unbinds is done as it changes.

namespace {

// What a read of each of the label's files writes again, beside the file.
struct TSettingsDataReadBack {
    QByteArray Binary, BinaryAgain, Json, JsonAgain;

    explicit TSettingsDataReadBack(TKZorvek& aLabel) : Binary(aLabel.SaveBinary()), Json(aLabel.JsonText(false)) {
        TKZorvek binary, json;
        binary.LoadBinary(Binary);
        BinaryAgain = binary.SaveBinary();
        json.LoadJson(Json);
        JsonAgain = json.JsonText(false);
    }
};

// A flowchart of two nodes side by side, linked top to top by a step line
// that runs the link gap above them.
TKZVLink& SettingsDataStepLink(TKZorvek& aLabel) {
    aLabel.SetEditorMode(TKZVEditorMode::emFlowChart);
    const TKZVBaseItem* from = aLabel.AddBaseFlow(10000, 30000, 30000, 20000, TKZVFlowType::ftProcess);
    const TKZVBaseItem* to = aLabel.AddBaseFlow(60000, 40000, 30000, 20000, TKZVFlowType::ftProcess);
    return dynamic_cast<TKZVLink&>(*aLabel.AddBaseLink(from->InID(), to->InID(), 3, 3, TKZLinkType::ltStepLineTwoPto));
}

}  // namespace

TEST(SettingsDataFile, ALinkGapSetRoutesTheStepLinksAsARead) {
    struct Case {
        const char* name;
        std::function<void(TKZorvek&)> set;
    };
    const Case cases[] = {
        {"bare", [](TKZorvek& l) { l.Settings().SetLinkGap(4.5f); }},
        {"inside ChangeParts", [](TKZorvek& l) { l.ChangeParts([&] { l.Settings().SetLinkGap(4.5f); }); }},
        {"SetSettings",
         [](TKZorvek& l) {
             TKZorvek other;
             other.Settings().SetLinkGap(4.5f);
             l.SetSettings(&other.Settings());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZorvek label;
        TKZVLink& link = SettingsDataStepLink(label);
        ASSERT_EQ(label.Settings().BaseLinkGap(), 5000);
        ASSERT_EQ(link.NumLinkPoints(), 1 + 1);
        ASSERT_EQ(link.LinkPoints()[0].bY, 30000 - 5000) << "the step runs the gap above the higher node";
        c.set(label);
        ASSERT_EQ(label.Settings().BaseLinkGap(), 4500);
        ASSERT_EQ(link.LinkPoints()[0].bY, 30000 - 4500);
        ASSERT_EQ(link.LinkPoints()[1].bY, 30000 - 4500);
        const TSettingsDataReadBack files(label);
        EXPECT_EQ(files.BinaryAgain, files.Binary);
        EXPECT_EQ(files.JsonAgain, files.Json);
    }
}

// The binary reader gives a CSV field without a caption its name, the JSON
// reader keeps it empty: either file of such a label reads back to its bytes.
TEST(SettingsDataFile, ACsvFieldWithoutACaptionReadsBackInBothForms) {
    TKZorvek empty;
    TJson json = KZVJson::Parse(empty.JsonText(false));
    json["Data"]["CsvFileName"] = "stock.csv";
    json["Data"]["CsvFields"] = TJson::parse(R"([{"Name": "Item", "Caption": "Item", "FieldType": 0},
                                                 {"Name": "Qty", "Caption": "", "FieldType": 1}])");
    TKZorvek label;
    label.LoadJson(KZVJson::Dump(json, -1));
    ASSERT_EQ(label.Data()->Datasets().Count(), 1);
    const TKZVFields& fields = label.Data()->Datasets().Items(0).Fields();
    ASSERT_EQ(fields.Count(), 2);
    ASSERT_EQ(fields.Items(1).Name(), "Qty");
    ASSERT_EQ(fields.Items(1).Caption(), "");

    // The data's own record first, which the whole file's check would stop at.
    TBinaryWriter written;
    label.Data()->WriteData(written);
    TKZorvek read;
    TBinaryReader reader(written.Data());
    read.Data()->ReadData(kKZVFileVersion, reader);
    TBinaryWriter again;
    read.Data()->WriteData(again);
    ASSERT_EQ(again.Data(), written.Data());

    const TSettingsDataReadBack files(label);
    EXPECT_EQ(files.BinaryAgain, files.Binary);
    EXPECT_EQ(files.JsonAgain, files.Json);
}

// A counter, a value list or a question deleted while the data is unlinked
// unbinds the items bound to it, as while the data is linked.
TEST(SettingsDataFile, ABindingsTargetDeletedUnbindsItsItemsWhetherTheDataIsLinkedOrNot) {
    struct Case {
        const char* name;
        TKZVFillType kind;
        const char* prefix;
        std::function<void(TKZorvek&, const QString&)> add;
        std::function<bool(TKZorvek&)> deleteFirst;
    };
    const Case cases[] = {
        {"counter", TKZVFillType::ftCounter, "@",
         [](TKZorvek& l, const QString& aName) { TKZVCounter::Create(l).Name = aName; },
         [](TKZorvek& l) { return l.RemoveCounter(l.GetCounter(1)); }},
        {"value list", TKZVFillType::ftList, "=",
         [](TKZorvek& l, const QString& aName) { l.Data()->AddListVal(aName); },
         [](TKZorvek& l) { return l.Data()->DeleteList(1); }},
        {"question", TKZVFillType::ftAsk, "?", [](TKZorvek& l, const QString& aName) { l.Data()->AddAskVal(aName); },
         [](TKZorvek& l) { return l.Data()->DeleteAsk(1); }},
    };
    for (const Case& c : cases)
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (linked ? ", linked" : ", unlinked"));
            TKZorvek label;
            c.add(label, "Lot");
            c.add(label, "Box");
            auto& lot = dynamic_cast<TKZVText&>(*label.AddBaseText(10000, 10000));
            auto& box = dynamic_cast<TKZVText&>(*label.AddBaseText(10000, 30000));
            label.BeginUpdate(true);
            lot.SetData(TKZVFillType::ftNone, c.prefix + QString("Lot"), {});
            box.SetData(TKZVFillType::ftNone, c.prefix + QString("Box"), {});
            label.EndUpdate();
            label.Data()->SetLinkData(linked);
            ASSERT_EQ(lot.StoredFillType(), c.kind);
            ASSERT_EQ(lot.FillType(), linked ? c.kind : TKZVFillType::ftNone);
            ASSERT_EQ(lot.FillName(), "Lot");

            ASSERT_TRUE(c.deleteFirst(label));
            EXPECT_EQ(lot.StoredFillType(), TKZVFillType::ftNone);
            EXPECT_EQ(lot.FillName(), "");
            EXPECT_EQ(box.StoredFillType(), c.kind) << "another's binding stays";
            EXPECT_EQ(box.FillName(), "Box");
        }
}
