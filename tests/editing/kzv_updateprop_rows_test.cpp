#include "core/kzv_base_data.h"
#include "core/kzv_itemtypes.h"
#include "editing/kzv_updateprop.h"
#include "items/kzv_item_binding.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/inspector_cells.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>

// Every cell of every row FillInspector builds for every item class either
// changes the item, as one undo step that gives the file back, or is one that
// the write-back leaves alone on purpose, so that the rows and the write-back
// cannot drift apart.

namespace {

// Cells that have no write-back: the table's and the poly text's contents are
// edited in their own dialogs.
const std::set<TKZVCellKey> kNoWriteBack = {
    {2, static_cast<int>(TKZVInsType::iyTable), static_cast<int>(TKZVInsProp::ipTable), 2},
    {2, static_cast<int>(TKZVInsType::iyPolyText), static_cast<int>(TKZVInsProp::ipPolyText), 2},
};
// Cells the item holds at one value: the walk makes the codes EAN, whose wide factor stays 2.
const std::set<TKZVCellKey> kHeldByTheItem = {
    {2, static_cast<int>(TKZVInsType::iyBarcode), static_cast<int>(TKZVInsProp::ipFloat), 9},
    {2, static_cast<int>(TKZVInsType::iyPolyText), static_cast<int>(TKZVInsProp::ipFloat), 9},
};

// The cell's shown values, both of an alignment pair.
TJson Shown(const TJson& aRow, int i) {
    TJson shown = TJson::array();
    for (const std::string& key : {RowKey("Value", i), std::string("Value2")})
        if (aRow.contains(key)) shown.push_back(aRow.at(key));
    return shown;
}

// Each cell of the rows of the first item of each class, that item selected
// alone; the number of classes walked.
size_t ForEachCell(TKZorvek& aLabel, const std::function<void(TKZVBaseItem&, const TKZVCellKey&)>& aCell) {
    std::set<TKZVItemType> seen;
    for (int32_t n = 1; n <= aLabel.ItemsCount(); ++n) {
        TKZVBaseItem& item = *aLabel.GetItem(n);
        if (!seen.insert(item.ItemType()).second) continue;
        aLabel.SetSelection(&item, TKZVItemState::isSelected);
        const TJson rows = RowsOf(item);
        EXPECT_FALSE(rows.empty());
        for (const TJson& row : rows)
            for (int i = 1; i <= KZVJson::Int(row, "N"); ++i)
                aCell(item, {KZVJson::Int(row, "Kind"), KZVJson::Int(row, "Type"), KZVJson::Int(row, RowKey("Prop", i)),
                             KZVJson::Int(row, RowKey("P", i))});
    }
    return seen.size();
}

class InspectorRows : public TEditingTest {};

}  // namespace

TEST_F(InspectorRows, EveryCellOfEveryItemClassChangesTheItemAsOneStepThatUndoesToTheFile) {
    QTemporaryDir dir;
    TKZorvek label;
    FillEveryItemDrawing(label, dir);
    QImage(2, 4, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("other.png")));
    const QString other = dir.filePath(QStringLiteral("other.png"));

    QStringList unchanged;
    QStringList unrecorded;
    const size_t classes = ForEachCell(label, [&](TKZVBaseItem& item, const TKZVCellKey& key) {
        if (kNoWriteBack.contains(key) || kHeldByTheItem.contains(key)) return;
        int index = 0;
        const TJson rowsBefore = RowsOf(item);
        const TJson before = *FindCell(rowsBefore, key, index);
        const std::string record = Record(item);
        label.Clear({TKZVClear::cleUndoRedo}, false);
        const QByteArray file = label.SaveBinary();
        const auto edit = [&](const TJson& aValue) {
            return UpdateProp(label, static_cast<TKZVInsProp>(std::get<2>(key)), static_cast<int32_t>(std::get<0>(key)),
                              static_cast<int32_t>(std::get<1>(key)), static_cast<int32_t>(std::get<3>(key)), aValue);
        };
        const auto changed = [&] {
            int after = 0;
            const TJson rowsAfter = RowsOf(item);
            const TJson* now = FindCell(rowsAfter, key, after);
            return (now && Shown(*now, after) != Shown(before, index)) || Record(item) != record;
        };
        TJson value = OtherValue(before, index, other, false);
        TJson result = edit(value);
        if (!changed()) {  // a number kept at its limit
            value = OtherValue(before, index, other, true);
            result = edit(value);
        }
        const QString cell =
            QStringLiteral("%1 %2 %3 -> %4")
                .arg(KZVItemTypeName(static_cast<int32_t>(item.ItemType())),
                     QString::fromUtf8(KZVJson::Dump(TJson(key), -1)), QString::fromUtf8(KZVJson::Dump(value, -1)),
                     QString::fromUtf8(KZVJson::Dump(result, -1)));
        if (result.empty() || !changed()) unchanged << cell;
        const QByteArray edited = label.SaveBinary();
        if (edited == file) return;
        label.Undo();
        const bool undone = label.SaveBinary() == file && label.IsUndoEmpty();
        label.Redo();
        if (!undone || label.SaveBinary() != edited) unrecorded << cell;
    });
    EXPECT_EQ(classes, 28u);
    EXPECT_TRUE(unchanged.isEmpty()) << unchanged.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unrecorded.isEmpty()) << unrecorded.join(QLatin1Char('\n')).toStdString();
}

// A number typed again as the inspector shows it changes nothing, so it
// records nothing: every number cell of every item class, with the items
// moved off whole millimetres, in millimetres and in inches.
TEST_F(InspectorRows, EveryNumberRetypedAsShownRecordsNothing) {
    for (const TKZVUnits units : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        SCOPED_TRACE(static_cast<int>(units));
        QTemporaryDir dir;
        TKZorvek label;
        FillEveryItemDrawing(label, dir);
        label.SetUnits(units);
        label.BeginUpdate(true);
        for (int32_t n = 1; n <= label.ItemsCount(); ++n) label.AddToSelection(label.GetItem(n));
        label.MoveSelection(0.002f, 0.005f, false);
        label.EndUpdate();
        QStringList recorded;
        const size_t classes = ForEachCell(label, [&](TKZVBaseItem& item, const TKZVCellKey& key) {
            if (std::get<2>(key) != static_cast<int>(TKZVInsProp::ipFloat)) return;
            label.Clear({TKZVClear::cleUndoRedo}, false);
            const QByteArray file = label.SaveBinary();
            Retype(label, item, key);
            if (!label.IsUndoEmpty() || label.SaveBinary() != file)
                recorded << QStringLiteral("%1 %2").arg(KZVItemTypeName(static_cast<int32_t>(item.ItemType())),
                                                        QString::fromUtf8(KZVJson::Dump(TJson(key), -1)));
        });
        EXPECT_EQ(classes, 28u);
        EXPECT_TRUE(recorded.isEmpty()) << recorded.join(QLatin1Char('\n')).toStdString();
    }
}

// The width and height of rectangles whose corners a float sum cannot give
// back exactly, retyped as shown.
TEST_F(InspectorRows, ARectanglesSizeRetypedAsShownRecordsNothing) {
    struct Case {
        int64_t x, y, width, height;  // micrometres
    };
    const Case cases[] = {
        {10012, 10000, 19976, 12345},
        {10001, 20002, 19976, 20000},
        {10004, 10005, 33333, 19976},
        {7, 3, 40000, 30000},
    };
    using enum TKZVInsTypeBase;
    const auto size = static_cast<int>(iyWidthHeight), number = static_cast<int>(TKZVInsProp::ipFloat);
    for (const Case& c : cases) {
        TKZorvek label;
        label.Measure().SetLabelSizeMM(100, 60);
        TKZVBaseItem& rectangle = *label.AddBaseRectangle(c.x, c.y, c.width, c.height);
        label.SetSelection(&rectangle, TKZVItemState::isSelected);
        for (const int side : {1, 2}) {
            SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                         (side == 1 ? ", width" : ", height"));
            label.Clear({TKZVClear::cleUndoRedo}, false);
            const QByteArray file = label.SaveBinary();
            Retype(label, rectangle, {1, size, number, side});
            EXPECT_TRUE(label.IsUndoEmpty()) << "no step";
            EXPECT_EQ(label.SaveBinary(), file);
        }
    }
}

namespace {

// aCheck for each kind of binding, with the label's data unlinked and linked.
void ForEachBinding(TKZorvek& aLabel, const std::function<void(TKZVFillType)>& aCheck) {
    for (const bool linked : {false, true})
        for (auto kind = TKZVFillType::ftField; kind <= TKZVFillType::ftImg64;
             kind = static_cast<TKZVFillType>(static_cast<int>(kind) + 1)) {
            SCOPED_TRACE(std::string(linked ? "linked, kind " : "unlinked, kind ") +
                         std::to_string(static_cast<int>(kind)));
            aLabel.Data()->SetLinkData(linked);
            aCheck(kind);
        }
}

}  // namespace

// A field cell shows the name of a binding without the prefix of its kind.
// That name sent back as shown keeps the binding of every kind, with the
// label's data linked or not (unlinked, the kind reads as none), so it
// records nothing: each class that binds shows one such cell.
TEST_F(InspectorRows, AFieldRetypedAsShownKeepsItsBindingAndRecordsNothing) {
    using enum TKZListProp;
    const std::set<int64_t> fieldLists = {static_cast<int>(lpField), static_cast<int>(lpFieldImg),
                                          static_cast<int>(lpFieldInt), static_cast<int>(lpFieldNum),
                                          static_cast<int>(lpFieldTxt)};
    QTemporaryDir dir;
    TKZorvek label;
    FillEveryItemDrawing(label, dir);
    std::set<TKZVItemType> seen;
    std::vector<TKZVBaseItem*> binding;  // the first item of each class that binds
    for (int32_t n = 1; n <= label.ItemsCount(); ++n)
        if (dynamic_cast<IKZVData*>(label.GetItem(n)) && seen.insert(label.GetItem(n)->ItemType()).second)
            binding.push_back(label.GetItem(n));
    EXPECT_EQ(binding.size(), 10u);
    ForEachBinding(label, [&](TKZVFillType kind) {
        for (TKZVBaseItem* item : binding) {
            const QString name = KZVItemTypeName(static_cast<int32_t>(item->ItemType()));
            dynamic_cast<IKZVData&>(*item).SetData(kind, QStringLiteral("Serial"), QString());
            label.SetSelection(item, TKZVItemState::isSelected);
            int fields = 0;
            for (const TJson& row : RowsOf(*item))
                for (int i = 1; i <= KZVJson::Int(row, "N"); ++i) {
                    if (!fieldLists.contains(KZVJson::Int(row, RowKey("List", i)))) continue;
                    ++fields;
                    EXPECT_EQ(KZVJson::Str(row, RowKey("Value", i)), QStringLiteral("Serial")) << name.toStdString();
                    label.Clear({TKZVClear::cleUndoRedo}, false);
                    const QByteArray file = label.SaveBinary();
                    Retype(label, *item,
                           {KZVJson::Int(row, "Kind"), KZVJson::Int(row, "Type"), KZVJson::Int(row, RowKey("Prop", i)),
                            KZVJson::Int(row, RowKey("P", i))});
                    EXPECT_TRUE(label.IsUndoEmpty()) << name.toStdString() << ": no step";
                    EXPECT_EQ(label.SaveBinary(), file) << name.toStdString() << ": the binding kept";
                }
            EXPECT_EQ(fields, 1) << name.toStdString();
        }
    });
}

// The data format cell of a bound item, retyped as shown, records nothing;
// another format changes the format alone. The binding stays, of every kind
// (some read back from their prefix as another, or as none), linked or not.
TEST_F(InspectorRows, ADataFormatCellChangesTheFormatAloneAndRetypedAsShownNothing) {
    using enum TKZVInsTypeBase;
    const TKZVCellKey formatCell{1, static_cast<int>(iyData), static_cast<int>(TKZVInsProp::ipText), 2};
    QTemporaryDir dir;
    TKZorvek label;
    FillEveryItemDrawing(label, dir);
    std::vector<TKZVItemData*> formatted;  // the items whose rows show the format cell
    for (int32_t n = 1; n <= label.ItemsCount(); ++n) {
        int index = 0;
        const TJson rows = RowsOf(*label.GetItem(n));
        if (FindCell(rows, formatCell, index)) formatted.push_back(dynamic_cast<TKZVItemData*>(label.GetItem(n)));
    }
    ASSERT_FALSE(formatted.empty());
    ForEachBinding(label, [&](TKZVFillType kind) {
        for (TKZVItemData* data : formatted) {
            auto& item = dynamic_cast<TKZVBaseItem&>(*data);
            const std::string name = KZVItemTypeName(static_cast<int32_t>(item.ItemType())).toStdString();
            data->SetData(kind, QStringLiteral("Serial"), QStringLiteral("0.00"));
            const TKZVFillType bound = data->StoredFillType();
            label.SetSelection(&item, TKZVItemState::isSelected);
            label.Clear({TKZVClear::cleUndoRedo}, false);
            const QByteArray file = label.SaveBinary();
            Retype(label, item, formatCell);
            EXPECT_TRUE(label.IsUndoEmpty()) << name << ": no step";
            EXPECT_EQ(label.SaveBinary(), file) << name;
            TJson value = TJson::object();
            KZVJson::Put(value, "txt", QStringLiteral("0.000"));
            UpdateProp(label, TKZVInsProp::ipText, 1, static_cast<int32_t>(iyData), 2, value);
            EXPECT_EQ(data->Format(), QStringLiteral("0.000")) << name;
            EXPECT_EQ(data->StoredFillType(), bound) << name;
            EXPECT_EQ(data->FillName(), QStringLiteral("Serial")) << name;
        }
    });
}
