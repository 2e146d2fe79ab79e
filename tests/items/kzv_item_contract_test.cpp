/*
 * Runs one set of checks over the item classes, each described by a contract type that supplies
 * its type code, fixture records and ways to build and measure an item. Typed tests repeat each
 * check per contract: records are written and read, labels saved and loaded, items pasted, deleted
 * and restored, damaged records refused and IDs assigned. New builds the item the fixtures
 * describe, and Rich the one used where measuring matters. A separate test ties the list of
 * contracts to the class table, so that neither can grow alone.
 */
#include "core/kzv_base_label.h"
#include "core/kzv_item_class.h"
#include "platform/exceptions.h"
#include "tests/items/contracts_codes.h"
#include "tests/items/contracts_flow.h"
#include "tests/items/contracts_marks.h"
#include "tests/items/contracts_shapes.h"
#include "tests/items/contracts_symbols.h"
#include "tests/items/item_bench.h"
#include "tests/items/item_contracts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

// What every item class of the table keeps: records, loads, paste, undo, damage
// and IDs. A new item type adds its contract (item_contracts.h) to this list.

namespace {

// clang-format off
using Contracts = ::testing::Types<
    PointContract,
    TextContract,
    ParaContract,
    TableContract,
    RankContract,
    NutriContract,
    ImageContract,
    PackageContract,
    LevelContract,
    CircleContract,
    LineContract,
    PolyLineContract,
    PolygonContract,
    BezierContract,
    RectangleContract,
    EllipseContract,
    FlowContract,
    LinkContract,
    BarcodeContract,
    PDF417Contract,
    DataMatrixContract,
    QRCodeContract,
    PolyContract,
    SectorContract,
    ArcContract,
    ArrowLineContract,
    DimContract,
    SymbolContract>;
// clang-format on

template <typename... C>
std::set<TKZVItemType> TypesOf(::testing::Types<C...>) {
    // Expands to the type code of each contract in the list. As a set it drops duplicates, so a
    // type listed twice does not show here.
    return {C::kType...};
}

// What a fresh label needs before a type's record is read into it (the
// library symbol of a symbol item); nothing for most types.
template <typename Contract>
void PrepareLabel(TBenchLabel& aLabel) {
    // The call is compiled only for contracts that have a Prepare taking a label; for the others
    // the function is empty.
    if constexpr (requires { Contract::Prepare(aLabel); }) Contract::Prepare(aLabel);
}

TEST(ItemContracts, EveryItemClassOfTheTableHasAContract) {
    std::set<TKZVItemType> rows;
    for (const TKZVItemClass& row : kBenchItemClasses) {
        rows.insert(row.Type);
        // The name is built from pointer and length, so it needs no terminating zero.
        EXPECT_EQ(QString::fromLatin1(row.Name.data(), static_cast<qsizetype>(row.Name.size())),
                  KZVItemTypeName(static_cast<int32_t>(row.Type)));
        TBenchLabel label;
        EXPECT_EQ(label.CreateItemOfType(static_cast<int32_t>(row.Type))->ItemType(), row.Type);
    }
    // Equality works both ways: a table row without a contract fails, and so does a contract whose
    // type has no row.
    EXPECT_EQ(rows, TypesOf(Contracts{}));
}

TEST(ItemContracts, ATypeWithoutAClassIsAReadError) {
    TBenchLabel label;
    EXPECT_THROW(label.CreateItemOfType(0), EReadError);
    EXPECT_THROW(label.CreateItemOfType(99), EReadError);
}

template <typename Contract>
class ItemContract : public ::testing::Test {
protected:
    static QString Name() { return KZVItemTypeName(static_cast<int32_t>(Contract::kType)); }

    // The read item is measured as its original was and lies where it did.
    static void ExpectMeasured(TKZVBaseItem* aRead, TKZVBaseItem& aOriginal) {
        // An ASSERT in a helper leaves only the helper, not the calling test. It still protects
        // the lines below from a null item.
        ASSERT_NE(aRead, nullptr);
        EXPECT_EQ(aRead->BoundsRect(), aOriginal.BoundsRect());
        const auto measured = Contract::Measured(aOriginal);
        // Some contracts have nothing to measure; for those the bounds are the whole check.
        if (!measured) return;
        // Two unmeasured items would both give 0 and compare equal, so the original has to show a
        // real measure first.
        EXPECT_NE(*measured, 0);
        EXPECT_EQ(Contract::Measured(*aRead), measured);
    }

    // The label's items, undo stack and file.
    struct TState {
        int32_t Items, Undo;
        QByteArray File;
        bool operator==(const TState&) const = default;
    };
    static TState StateOf(TBenchLabel& aLabel) {
        return {aLabel.ItemsCount(), aLabel.UndoCount(), aLabel.SaveBinary()};
    }
};

TYPED_TEST_SUITE(ItemContract, Contracts);

TYPED_TEST(ItemContract, RecordsAreWrittenAsTheFixtureSays) {
    TBenchLabel label;
    TKZVBaseItem& item = TypeParam::New(label);
    // Hex text makes a failed comparison of binary records readable.
    EXPECT_EQ(BinaryOfItem(item).toHex().toStdString(), TypeParam::Record().toHex().toStdString());
    // The fixture is parsed and dumped again, so its spacing and line breaks do not matter, only
    // its content.
    EXPECT_EQ(JsonOfItem(item), KZVJson::Dump(KZVJson::Parse(TypeParam::kJson)).toStdString());
}

TYPED_TEST(ItemContract, FixturesReadBackToTheSameRecords) {
    TBenchLabel binary;
    EXPECT_EQ(BinaryOfItem(ReadRecord(binary, TypeParam::Record())).toHex(), TypeParam::Record().toHex());
    TBenchLabel json;
    const std::string text = KZVJson::Dump(KZVJson::Parse(TypeParam::kJson)).toStdString();
    EXPECT_EQ(JsonOfItem(ReadJsonRecord(json, TypeParam::kJson)), text);
}

TYPED_TEST(ItemContract, LoadedItemsKeepTheirRecordsAndAreMeasured) {
    // Both unit systems are tried, and the label that loads is created with the unit of the one
    // that saved.
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        TBenchLabel label(unit);
        TKZVBaseItem& item = TypeParam::Rich(label);
        TBenchLabel fromBinary(unit);
        fromBinary.LoadBinary(label.SaveBinary());
        ASSERT_EQ(fromBinary.ItemsCount(), 1);
        EXPECT_EQ(BinaryOfItem(*fromBinary.GetItem(1)), BinaryOfItem(item)) << static_cast<int>(unit);
        // The base class depends on the type parameter, so its members are reached through this->
        // in these tests.
        this->ExpectMeasured(fromBinary.GetItem(1), item);
        TBenchLabel fromJson(unit);
        fromJson.LoadJson(label.GetJsonString(false).toUtf8());
        ASSERT_EQ(fromJson.ItemsCount(), 1);
        EXPECT_EQ(JsonOfItem(*fromJson.GetItem(1)), JsonOfItem(item)) << static_cast<int>(unit);
        this->ExpectMeasured(fromJson.GetItem(1), item);
    }
}

TYPED_TEST(ItemContract, PasteMovesByTheKeyboardStepSelectsAndMeasures) {
    TBenchLabel label;
    TKZVBaseItem& item = TypeParam::Rich(label);
    label.AddToSelection(&item);
    label.CopySelection();
    label.PasteFromMemCopy();
    ASSERT_EQ(label.ItemsCount(), 2);
    TKZVBaseItem& pasted = *label.GetItem(2);
    // A class that pastes in place keeps the copy where it was and leaves it unselected.
    constexpr bool inPlace = requires { TypeParam::kPastedInPlace; };
    // The mere presence of kPastedInPlace in a contract counts, whatever its value. Such a copy is
    // expected at distance 0, others one keyboard step away in both X and Y.
    const int64_t step = inPlace ? 0 : label.BaseMoveInc();
    // Points are numbered from 1, so the last index is NumPoints() itself.
    for (int32_t i = 1; i <= item.NumPoints(); ++i) {
        EXPECT_EQ(pasted.GetPoint(i).bX, item.GetPoint(i).bX + step) << i;
        EXPECT_EQ(pasted.GetPoint(i).bY, item.GetPoint(i).bY + step) << i;
    }
    ASSERT_EQ(label.SelectionCount(), inPlace ? 0 : 1);
    if (!inPlace) {
        EXPECT_EQ(label.GetSelection(1), &pasted);
    }
    const auto measured = TypeParam::Measured(item);
    if (measured) {
        EXPECT_NE(*measured, 0);
        EXPECT_EQ(TypeParam::Measured(pasted), measured);
    }
}

TYPED_TEST(ItemContract, UndoAndRedoOfACreation) {
    TBenchLabel source;
    const QByteArray record = BinaryOfItem(TypeParam::Rich(source));
    TBenchLabel label;
    // Has to come before the record is read, as the item may need what Prepare puts into the
    // label.
    PrepareLabel<TypeParam>(label);
    ReadRecord(label, record);
    // Reading the record must leave exactly one undo step, since a single Undo has to empty the
    // label.
    label.Undo();
    EXPECT_EQ(label.ItemsCount(), 0);
    label.Redo();
    ASSERT_EQ(label.ItemsCount(), 1);
    EXPECT_EQ(BinaryOfItem(*label.GetItem(1)), record);
    this->ExpectMeasured(label.GetItem(1), *source.GetItem(1));
}

TYPED_TEST(ItemContract, UndoAndRedoOfADeletion) {
    TBenchLabel source;
    TKZVBaseItem& original = TypeParam::Rich(source);
    const QByteArray record = BinaryOfItem(original);
    TBenchLabel label;
    PrepareLabel<TypeParam>(label);
    label.DeleteItem(&ReadRecord(label, record), true);
    ASSERT_EQ(label.ItemsCount(), 0);
    // The second round undoes a deletion that was itself redone, so a command that works only once
    // is caught. The label goes from 0 items to 1 and back to 0 in each round.
    for (int round = 0; round < 2; ++round) {
        label.Undo();
        ASSERT_EQ(label.ItemsCount(), 1) << round;
        EXPECT_EQ(BinaryOfItem(*label.GetItem(1)), record) << round;
        this->ExpectMeasured(label.GetItem(1), original);
        label.Redo();
        EXPECT_EQ(label.ItemsCount(), 0) << round;
    }
}

// Counts past the bytes left or below zero: the point count of every
// record, and the list count that ends a record of a type with a list.
TYPED_TEST(ItemContract, DamagedCountsAreRefusedAndTheLabelIsUnchanged) {
    TBenchLabel source;
    TKZVBaseItem& item = TypeParam::New(source);
    const QByteArray good = BinaryOfItem(item);
    // type code, internal ID, ID text, layer, colour, pen width, angle, options
    const qsizetype points = 4 + 4 + 1 + item.ID().toUtf8().size() + 2 + 4 + 4 + 4 + 4;
    std::vector<QByteArray> damaged;
    // Two-byte counts with the low byte first: ffff is -1 and ff7f is 32767.
    for (const char* count : {"ffff", "ff7f"})
        damaged.push_back(QByteArray(good).replace(points, 2, QByteArray::fromHex(count)));
    if (TypeParam::kEndsInCount)
        for (const char* count : {"ffffffff", "ffffff7f", "01000000"})
            damaged.push_back(QByteArray(good).replace(good.size() - 4, 4, QByteArray::fromHex(count)));
    TBenchLabel label;
    // The label already holds an item, so a failed read that harmed existing content would show as
    // well.
    TypeParam::New(label);
    const auto before = this->StateOf(label);
    for (const QByteArray& bad : damaged) {
        EXPECT_THROW(ReadRecord(label, bad), EReadError) << bad.toHex().toStdString();
        EXPECT_TRUE(this->StateOf(label) == before) << bad.toHex().toStdString();
    }
}

TYPED_TEST(ItemContract, IDsAreUniqueAndPastedCopiesNumberedAnew) {
    TBenchLabel label;
    TKZVBaseItem& first = TypeParam::New(label);
    EXPECT_EQ(first.InID(), 1);
    EXPECT_EQ(first.ID(), this->Name() + QStringLiteral("001"));
    TKZVBaseItem& second = TypeParam::New(label);
    EXPECT_EQ(second.ID(), this->Name() + QStringLiteral("002"));
    // IDs are compared without regard to case, so the lower-case form of the first ID counts as
    // taken. The refused call must leave the old ID in place.
    EXPECT_THROW(second.SetID(first.ID().toLower()), Exception);
    EXPECT_EQ(second.ID(), this->Name() + QStringLiteral("002"));
    // Blanks around the new ID are cut off before it is stored.
    second.SetID(QStringLiteral("  Mine "));
    EXPECT_EQ(second.ID(), QStringLiteral("Mine"));

    TBenchLabel loaded;
    loaded.LoadBinary(label.SaveBinary());
    EXPECT_EQ(loaded.GetItem(2)->InID(), 2);
    EXPECT_EQ(loaded.GetItem(2)->ID(), QStringLiteral("Mine"));
    loaded.AddToSelection(loaded.GetItem(2));
    loaded.CopySelection();
    loaded.PasteFromMemCopy();
    ASSERT_EQ(loaded.ItemsCount(), 3);
    EXPECT_EQ(loaded.GetItem(3)->InID(), 3);
    // The copy does not inherit Mine, and it takes 003, matching its internal ID, although 002
    // became free when the second item was renamed.
    EXPECT_EQ(loaded.GetItem(3)->ID(), this->Name() + QStringLiteral("003"));
}

}  // namespace
