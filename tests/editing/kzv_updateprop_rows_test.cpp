#include "core/kzv_base_data.h"
#include "core/kzv_itemtypes.h"
#include "core/kzv_msg.h"
#include "editing/kzv_updateprop.h"
#include "items/kzv_base_text.h"
#include "items/kzv_item_binding.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/gesture_check.h"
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

// Names that begin with each character a field reference reads as a prefix
// (an image's "6" and "[" too), and one that begins with none.
const QStringList kEveryPrefix = {QStringLiteral("Serial"), QStringLiteral("@id"),    QStringLiteral("{id"),
                                  QStringLiteral("~id"),    QStringLiteral("=Total"), QStringLiteral("?id"),
                                  QStringLiteral("^id"),    QStringLiteral("6id"),    QStringLiteral("[id")};

// aCheck for each kind of binding and each of aNames, with the label's data unlinked and linked.
void ForEachBinding(TKZorvek& aLabel, const QStringList& aNames,
                    const std::function<void(TKZVFillType, const QString&)>& aCheck) {
    for (const bool linked : {false, true})
        for (auto kind = TKZVFillType::ftField; kind <= TKZVFillType::ftImg64;
             kind = static_cast<TKZVFillType>(static_cast<int>(kind) + 1))
            for (const QString& name : aNames) {
                SCOPED_TRACE(std::string(linked ? "linked, kind " : "unlinked, kind ") +
                             std::to_string(static_cast<int>(kind)) + ", " + name.toStdString());
                aLabel.Data()->SetLinkData(linked);
                aCheck(kind, name);
            }
}

// The cells that show the field of a binding, and the name each shows.
std::vector<std::pair<TKZVCellKey, QString>> FieldCells(TKZVBaseItem& aItem) {
    using enum TKZListProp;
    const std::set<int64_t> fieldLists = {static_cast<int>(lpField), static_cast<int>(lpFieldImg),
                                          static_cast<int>(lpFieldInt), static_cast<int>(lpFieldNum),
                                          static_cast<int>(lpFieldTxt)};
    std::vector<std::pair<TKZVCellKey, QString>> cells;
    for (const TJson& row : RowsOf(aItem))
        for (int i = 1; i <= KZVJson::Int(row, "N"); ++i)
            if (fieldLists.contains(KZVJson::Int(row, RowKey("List", i))))
                cells.emplace_back(TKZVCellKey{KZVJson::Int(row, "Kind"), KZVJson::Int(row, "Type"),
                                               KZVJson::Int(row, RowKey("Prop", i)), KZVJson::Int(row, RowKey("P", i))},
                                   KZVJson::Str(row, RowKey("Value", i)));
    return cells;
}

// The first item of each class that binds.
std::vector<TKZVBaseItem*> BindingItems(const TKZorvek& aLabel) {
    std::set<TKZVItemType> seen;
    std::vector<TKZVBaseItem*> binding;
    for (int32_t n = 1; n <= aLabel.ItemsCount(); ++n)
        if (dynamic_cast<IKZVData*>(aLabel.GetItem(n)) && seen.insert(aLabel.GetItem(n)->ItemType()).second)
            binding.push_back(aLabel.GetItem(n));
    return binding;
}

// The binding as a file holds it, the name taken whole; the item measured.
void Bind(TKZorvek& aLabel, TKZVBaseItem& aItem, TKZVFillType aKind, const QString& aName, const QString& aFormat) {
    auto& data = dynamic_cast<TKZVItemData&>(aItem);
    aLabel.BeginUpdate(true);
    data.SetBinding({aKind, aName}, aFormat);
    aLabel.EndUpdate();
    ASSERT_EQ(data.StoredFillType(), aKind);
    ASSERT_EQ(data.FillName(), aName);
}

}  // namespace

// A field cell shows the name of a binding without the prefix of its kind.
// That name sent back as shown keeps the binding of every kind, whatever the
// name begins with, with the label's data linked or not (unlinked, the kind
// reads as none), so it records nothing: each class that binds shows one
// such cell.
TEST_F(InspectorRows, AFieldRetypedAsShownKeepsItsBindingAndRecordsNothing) {
    QTemporaryDir dir;
    TKZorvek label;
    FillEveryItemDrawing(label, dir);
    const std::vector<TKZVBaseItem*> binding = BindingItems(label);
    EXPECT_EQ(binding.size(), 10u);
    const QStringList names = {QStringLiteral("Serial"), QStringLiteral("@id"), QStringLiteral("=Total")};
    ForEachBinding(label, names, [&](TKZVFillType kind, const QString& bound) {
        for (TKZVBaseItem* item : binding) {
            const std::string name = KZVItemTypeName(static_cast<int32_t>(item->ItemType())).toStdString();
            Bind(label, *item, kind, bound, QString());
            label.SetSelection(item, TKZVItemState::isSelected);
            const auto cells = FieldCells(*item);
            EXPECT_EQ(cells.size(), 1u) << name;
            for (const auto& [cell, shown] : cells) {
                EXPECT_EQ(shown, bound) << name;
                label.Clear({TKZVClear::cleUndoRedo}, false);
                const std::string record = Record(*item);
                Retype(label, *item, cell);
                EXPECT_TRUE(label.IsUndoEmpty()) << name << ": no step";
                EXPECT_EQ(Record(*item), record) << name << ": the binding kept";
            }
        }
    });
}

// A field renamed through its cell keeps the format of the binding, a
// barcode's too, whose row shows no format cell to type it again.
TEST_F(InspectorRows, AFieldRenamedThroughItsCellKeepsTheFormat) {
    QTemporaryDir dir;
    TKZorvek label;
    FillEveryItemDrawing(label, dir);
    label.Data()->SetLinkData(true);
    std::set<TKZVItemType> formatted;  // the classes that keep a format
    for (TKZVBaseItem* item : BindingItems(label)) {
        const std::string name = KZVItemTypeName(static_cast<int32_t>(item->ItemType())).toStdString();
        auto& data = dynamic_cast<TKZVItemData&>(*item);
        Bind(label, *item, TKZVFillType::ftField, QStringLiteral("Serial"), QStringLiteral("000000"));
        const QString format = data.Format();
        if (format == QStringLiteral("000000")) formatted.insert(item->ItemType());
        label.SetSelection(item, TKZVItemState::isSelected);
        for (const auto& [cell, shown] : FieldCells(*item)) {
            TJson value = TJson::object();
            KZVJson::Put(value, "txt", QStringLiteral("Lot"));
            UpdateProp(label, static_cast<TKZVInsProp>(std::get<2>(cell)), static_cast<int32_t>(std::get<0>(cell)),
                       static_cast<int32_t>(std::get<1>(cell)), static_cast<int32_t>(std::get<3>(cell)), value);
            EXPECT_EQ(data.FillName(), QStringLiteral("Lot")) << name << ": renamed";
            EXPECT_EQ(data.StoredFillType(), TKZVFillType::ftField) << name;
            EXPECT_EQ(data.Format(), format) << name;
        }
    }
    EXPECT_TRUE(formatted.contains(TKZVItemType::itBarcode));
}

// The data format cell of a bound item, retyped as shown, records nothing;
// another format changes the format alone. The binding stays of its kind and
// its name, whatever the name begins with (a JSON key "@id" does not become a
// counter, nor a field "=Total" a value list), linked or not, on every class
// that shows the cell.
TEST_F(InspectorRows, ADataFormatCellChangesTheFormatAloneAndRetypedAsShownNothing) {
    using enum TKZVInsTypeBase;
    const TKZVCellKey formatCell{1, static_cast<int>(iyData), static_cast<int>(TKZVInsProp::ipText), 2};
    QTemporaryDir dir;
    TKZorvek label;
    FillEveryItemDrawing(label, dir);
    std::vector<TKZVBaseItem*> formatted;  // the items whose rows show the format cell
    std::set<TKZVItemType> classes;
    for (int32_t n = 1; n <= label.ItemsCount(); ++n) {
        int index = 0;
        const TJson rows = RowsOf(*label.GetItem(n));
        if (!FindCell(rows, formatCell, index)) continue;
        formatted.push_back(label.GetItem(n));
        classes.insert(label.GetItem(n)->ItemType());
    }
    EXPECT_EQ(classes.size(), 3u);  // text, paragraph and gauge
    ForEachBinding(label, kEveryPrefix, [&](TKZVFillType kind, const QString& bound) {
        for (TKZVBaseItem* item : formatted) {
            auto& data = dynamic_cast<TKZVItemData&>(*item);
            const std::string name = KZVItemTypeName(static_cast<int32_t>(item->ItemType())).toStdString();
            Bind(label, *item, kind, bound, QStringLiteral("0.00"));
            label.SetSelection(item, TKZVItemState::isSelected);
            label.Clear({TKZVClear::cleUndoRedo}, false);
            const std::string record = Record(*item);
            Retype(label, *item, formatCell);
            EXPECT_TRUE(label.IsUndoEmpty()) << name << ": no step";
            EXPECT_EQ(Record(*item), record) << name;
            TJson value = TJson::object();
            KZVJson::Put(value, "txt", QStringLiteral("0.000"));
            UpdateProp(label, TKZVInsProp::ipText, 1, static_cast<int32_t>(iyData), 2, value);
            EXPECT_EQ(data.Format(), QStringLiteral("0.000")) << name;
            EXPECT_EQ(data.StoredFillType(), kind) << name;
            EXPECT_EQ(data.FillName(), bound) << name;
        }
    });
}

// A gesture that drops a binding keeps it in its step, so that its undo gives
// back the binding and both files: a host's in-place editor writing a text
// over a bound text while the label's data is linked (an empty one, or any
// while unlinked, keeps the binding), and a field cell sent the list's
// "Unassign" (the data field cell and a barcode's field cell), for every
// kind, names with a prefix character among them, linked or not.
TEST_F(InspectorRows, AGestureThatDropsABindingIsOneStepThatGivesItBack) {
    using enum TKZVInsTypeBase;
    const auto typed = [](const QString& aText) {
        return [=](TKZorvek& aLabel, TKZVBaseItem& aItem) {
            aLabel.BeginUpdate(true);  // as a host's in-place editor writes it
            static_cast<TKZVBaseText&>(aItem).SetText(aText);
            aLabel.EndUpdate();
        };
    };
    const auto unassign = [](int32_t aKind, int32_t aType, int32_t aPos) {
        return [=](TKZorvek& aLabel, TKZVBaseItem&) {
            TJson value = TJson::object();
            KZVJson::Put(value, "txt", TKZVMsg::GetListValue(QStringLiteral("Unassign")));
            UpdateProp(aLabel, TKZVInsProp::ipList, aKind, aType, aPos, value);
        };
    };
    struct Case {
        const char* Name;
        bool Text;  // on a text, else on a barcode
        std::function<void(TKZorvek&, TKZVBaseItem&)> Gesture;
        bool DropsUnlinked, DropsLinked;
    };
    const Case cases[] = {
        {"SetText", true, typed(QStringLiteral("Typed")), false, true},
        {"SetText of nothing", true, typed(QString()), false, false},
        {"the data field cell", true, unassign(1, static_cast<int32_t>(iyData), 1), true, true},
        {"a barcode's field cell", false, unassign(2, static_cast<int32_t>(TKZVInsType::iyBarcode), 2), true, true},
    };
    for (const Case& c : cases)
        for (const bool linked : {false, true})
            for (auto kind = TKZVFillType::ftField; kind <= TKZVFillType::ftImg64;
                 kind = static_cast<TKZVFillType>(static_cast<int>(kind) + 1))
                for (const QString& name : {QStringLiteral("Serial"), QStringLiteral("@id")}) {
                    SCOPED_TRACE(std::string(c.Name) + (linked ? ", linked, kind " : ", unlinked, kind ") +
                                 std::to_string(static_cast<int>(kind)) + ", " + name.toStdString());
                    TKZorvek label;
                    label.Measure().SetLabelSizeMM(100, 60);
                    label.Data()->SetLinkData(linked);
                    TKZVBaseItem& item = c.Text ? *label.AddBaseText(10000, 10000)
                                                : *label.AddBaseBarcode(10000, 10000, "123456", TKZVBarType::btCODE39);
                    Bind(label, item, kind, name, QStringLiteral("000000"));
                    label.SetSelection(&item, TKZVItemState::isSelected);
                    label.Clear({TKZVClear::cleUndoRedo}, false);
                    auto& data = dynamic_cast<TKZVItemData&>(item);
                    ExpectOneStep(label, c.Name, [&] {
                        c.Gesture(label, item);
                        EXPECT_EQ(data.StoredFillType() == TKZVFillType::ftNone,
                                  linked ? c.DropsLinked : c.DropsUnlinked)
                            << "dropped";
                        EXPECT_FALSE(label.IsUndoEmpty()) << "a step";
                    });
                    label.Undo();
                    EXPECT_EQ(data.StoredFillType(), kind);
                    EXPECT_EQ(data.FillName(), name);
                }
}
