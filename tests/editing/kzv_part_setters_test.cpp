/*
 * Checks how the settings of a label's parts act on the saved files, the modified mark, the undo
 * steps and the listeners, and how a drawing scale reaches the items. PartSetterRows builds a
 * table of TPartSetter rows; for a row the PartSetters tests fill a fresh label, reset its
 * history, save both file forms, run one of the row's functions and compare. Another test scans
 * the part headers as text, so that a setter without a row fails. The DrawingScale tests use the
 * same save, read back and compare helpers on a drawing. The reference files must be taken after
 * the reset and before the write under test.
 */
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"
#include "core/kzv_units.h"
#include "editing/kzv_vcl_dialogs.h"
#include "items/kzv_base_arrowline.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Every public setter of the label's parts (and the plain fields host code
// writes), one row each: given the value it holds it records nothing, marks
// nothing and tells nothing; given another, both forms of the file read back
// to their bytes, and the label is marked as the part is specified to mark it.

namespace {

using L = TKZorvek;

// The label a row writes.
enum class TPartSetterLabel {
    plDrawing,    // every item, a dimension, two layers and two styles on a 420 x 297 mm drawing
    plLabelling,  // every item, a value list, a question, CSV and JSON data on a label
};

// What another value does to the file and to Modified.
enum class TPartSetterAfter {
    paMarks,        // the file changes and the setter marks the label
    paUnmarked,     // the file changes; the label is marked only where ChangeParts runs it
    paItemsStep,    // the items change in one step, whose undo leaves the part's setting alone
    paNotInFile,    // the file holds none of it: nothing is marked
    paMarksNoFile,  // the file holds none of it, yet the setter marks the label
};

// One case of the table: a write that must change nothing, a write that must change something, and
// what the second does. Part, Setter and Variant together form the test's name, so no two rows may
// share all three.
struct TPartSetter {
    const char* Part;    // the class, as its header declares it
    const char* Setter;  // the setter or field the row writes
    // Empty for the plain row of a setter; a word such as kept or items sets further rows of the
    // same setter apart.
    const char* Variant;
    TPartSetterLabel Label;
    // In the plain rows this writes back what the getter gives. In the kept rows it writes a
    // different value that the setter must not let through, such as a draw scale of 0.
    std::function<void(L&)> Held;   // writes the value the part holds
    // Left empty where the label's mode allows one value alone, as for the draw scale of a
    // labelling label; the tests that need it then return early.
    std::function<void(L&)> Other;  // writes another value
    TPartSetterAfter After;
    // Brings the part to a state in which Held has nothing to change: the width is put to 5 before
    // Held tries SetWidth(1).
    std::function<void(L&)> Ready = {};     // before the label is taken as saved
    // Must be set in a paItemsStep row, since the test calls it there without a check and an empty
    // std::function throws.
    std::function<void(L&)> PartOnly = {};  // what an undo of the items' step leaves of Other
};

// The files of the rows and the label's data.
struct TPartSetterFiles {
    // The folder and its files go when this object ends, so paths handed out are good for its
    // lifetime.
    QTemporaryDir Dir;
    QString Path(const char* aName) const { return Dir.filePath(QString::fromLatin1(aName)); }
    TPartSetterFiles() {
        QImage(4, 2, QImage::Format_RGB32).save(Path("back.png"));
        // The two CSV files differ in separator, field names and number of fields (two against
        // three), so changing from one to the other shows in the datasets.
        Write("parts.csv", "name;size\r\nBolt;8\r\n");
        Write("other.csv", "code,weight,lot\r\nA1,2,x\r\n");
    }
    void Write(const char* aName, const char* aText) const {
        // Opened without the Text flag, so the line ends are written as given on any platform.
        QFile file(Path(aName));
        if (file.open(QIODevice::WriteOnly)) file.write(aText);
    }
};

const TPartSetterFiles& PartSetterFiles() {
    // Made at the first call and kept until the program ends. The rows store paths from it, and
    // the table is built more than once, so the folder has to outlive the rows and be the same for
    // them all.
    static const TPartSetterFiles files;
    return files;
}

// The arrow line shows its length in a gap of the line: the points of the gap follow the text.
void PartSetterMeasured(L& aLabel) {
    // FirstOf finds the item by type, so the label must have been filled before. The cast is
    // needed because the measure settings are reached through the arrow line's class.
    auto* line = dynamic_cast<TKZVBaseArrowLine*>(FirstOf(aLabel, TKZVItemType::itArrowLine));
    ASSERT_NE(line, nullptr);
    line->SetTextMeasure(true);
    line->SetTextPos(TKZVTextPos::tpMiddleRemove);
}

// Fills the label a row asks for. The drawing takes its items from FillEveryItemDrawing and
// returns early; the labelling one also gets the data parts that the list, question, CSV and JSON
// rows work on. Both end up with a measured arrow line, so a change of scale or size has text and
// gap points to move.
void PartSetterFill(L& aLabel, TPartSetterLabel aKind, const QTemporaryDir& aImages) {
    if (aKind == TPartSetterLabel::plDrawing) {
        // The dimension's text in a gap of its line too, as it is made.
        aLabel.GetDimStyle(1)->SetTextPos(TKZVTextPos::tpMiddleRemove);
        FillEveryItemDrawing(aLabel, aImages);
        PartSetterMeasured(aLabel);
        return;
    }
    aLabel.BeginUpdate(true);
    FillEveryItem(aLabel);
    aLabel.EndUpdate();
    PartSetterMeasured(aLabel);
    // A held circle of 30 differs from the 12 that the SetInnerCircle row writes.
    aLabel.Measure().SetInnerCircle(30);
    TKZVData& data = *aLabel.Data();
    data.AddListVal(QStringLiteral("Sizes"));
    // The list rows count on exactly S and M: adding a small m must leave the list alone, deleting
    // XL finds nothing, and deleting S shortens the list.
    data.GetListVal(1)->AddValue(QStringLiteral("S"));
    data.GetListVal(1)->AddValue(QStringLiteral("M"));
    data.AddAskVal(QStringLiteral("Lot"));
    data.GetAskField(1)->Question = QStringLiteral("Which lot?");
    // Header, separator and quote fit parts.csv, which gives the fields name and size. The
    // SetCsvData row later changes these three and the file together.
    data.SetCsvData(PartSetterFiles().Path("parts.csv"), true, TKZVCsvSep::scvSemicolon, TKZVCsvQuote::scqDoubleQuotes);
    data.SetSaveJson(true);
    // The array rows and its field qty are the names that the SetDataSel and SetFieldRepeat rows
    // write.
    data.SetJson(QStringLiteral(R"({"rows": [{"name": "a", "qty": 1}]})"));
}

// These helpers look the part up at each call, because a row is built before its label exists and
// may run on several labels: the host's own and the two read back from files. Index 1 is the first
// part, which the fill must have made.
TKZVLayer& Layer1(L& l) { return *l.GetLayer(1); }
TKZVDimStyle& Style1(L& l) { return *l.GetDimStyle(1); }
TKZVCounter& Counter1(L& l) { return *l.GetCounter(1); }
TKZValList& List1(L& l) { return *l.Data()->GetListVal(1); }
TKZAskField& Ask1(L& l) { return *l.Data()->GetAskField(1); }

// The second field of the CSV source.
const TKZVFieldItem& CsvField2(L& l) {
    // Searches by type rather than by place, as the label carries JSON data as well. Fields count
    // from 0, unlike lists and layers, so Items(1) is the field size.
    for (const auto& source : l.Data()->Datasets())
        if (source->DataType() == TKZVDataType::dtyCsv) return source->Fields().Items(1);
    // A reference cannot be empty, so a label without the CSV source ends the row with an
    // exception, which gtest reports as a failure.
    throw std::logic_error("no CSV source");
}

// Shared by the colour rows. It has to differ from the colours a filled label starts with, or
// writing it would change nothing and the row would fail.
constexpr TAlphaColor kPartSetterColor = 0xFF2040C0;

// A row that writes a value through a setter, the value held read through its getter.
template <class P, class G, class S, class V>
TPartSetter PartRow(const char* aPart, const char* aSetter, TPartSetterLabel aLabel, P& (*aOf)(L&), G aGet, S aSet,
                    V aOther, TPartSetterAfter aAfter, std::function<void(L&)> aReady = {}) {
    // The lambdas copy the accessor and the member pointers, as they run long after this call
    // returned. The other value is converted when the setter is called: a literal such as "A5" is
    // kept as a pointer to static text and becomes a QString then.
    return {aPart,
            aSetter,
            "",
            aLabel,
            [=](L& l) { (aOf(l).*aSet)((aOf(l).*aGet)()); },
            [=](L& l) { (aOf(l).*aSet)(aOther); },
            aAfter,
            std::move(aReady)};
}

// A row that writes a plain field.
template <class P, class V>
TPartSetter PartField(const char* aPart, const char* aField, TPartSetterLabel aLabel, P& (*aOf)(L&), V P::*aMember,
                      V aOther, TPartSetterAfter aAfter) {
    // V is deduced from the member and from the value, and the two must agree exactly; this is why
    // rows pass QStringLiteral or int64_t{9} and not a bare literal. Held assigns a copy of the
    // field, so a real write takes place.
    return {aPart,
            aField,
            "",
            aLabel,
            [=](L& l) { aOf(l).*aMember = V(aOf(l).*aMember); },
            [=](L& l) { aOf(l).*aMember = aOther; },
            aAfter};
}

// PartRow and PartField take a plain function from label to part, which the address of a member
// function such as Measure is not.
TKZVMeasure& MeasureOf(L& l) { return l.Measure(); }
TKZVSettings& SettingsOf(L& l) { return l.Settings(); }
TKZVBackSurf& BackOf(L& l) { return l.BackSurf(); }
TKZVBasePrintInfo& PrintOf(L& l) { return l.PrintInfo(); }
TKZVData& DataOf(L& l) { return *l.Data(); }

// Sizes are kept as whole base units and the setters take millimetres as float. The size rows go
// through both, so a rounding that moved the held size would show up as a changed file.
float MM(int64_t aBase) { return float(KZVBaseToMM(aBase)); }

// Builds the table anew at each call, for the test instantiation and for the check against the
// headers. The rows go part by part, with the values that setters must keep out gathered behind
// the dimension style rows. A new setter of a part needs a row here, or the header check fails.
std::vector<TPartSetter> PartSetterRows() {
    using enum TPartSetterLabel;
    using enum TPartSetterAfter;
    using enum TKZVMeasureType;
    // These names are compared with the class names found in the headers, so they must be spelled
    // like the classes. PartSetterName also counts on a leading T that it can drop.
    const char* m = "TKZVMeasure";
    const char* st = "TKZVSettings";
    const char* b = "TKZVBackSurf";
    const char* p = "TKZVBasePrintInfo";
    const char* d = "TKZVData";
    const char* v = "TKZValList";
    const char* a = "TKZAskField";
    const char* ly = "TKZVLayer";
    const char* ds = "TKZVDimStyle";
    const char* c = "TKZVCounter";
    using LayerColor = void (TKZVLayer::*)(TAlphaColor);  // the layer's own setting, not its items'
    // Reads a size as the setter wants it back, so that SetLabelSizeMM and SetPaperSizeMM can be
    // given both held sides in one call.
    const auto mm = [](L& l, TKZVMeasureType t) { return MM(l.Measure().GetSize(t, false)); };
    // Braced rows follow the member order of TPartSetter: the function after the outcome is Ready
    // and one more after it is PartOnly, while empty braces in sixth place mean there is no other
    // value. LayerColor picks the overload with one argument, as the layer's colour setters also
    // come with a flag for the items.
    std::vector<TPartSetter> rows = {
        PartRow(m, "SetWidth", plLabelling, MeasureOf, &TKZVMeasure::Width, &TKZVMeasure::SetWidth, 25.0f, paMarks),
        PartRow(m, "SetHeight", plLabelling, MeasureOf, &TKZVMeasure::Height, &TKZVMeasure::SetHeight, 45.0f, paMarks),
        PartRow(m, "SetPaperWidth", plLabelling, MeasureOf, &TKZVMeasure::PaperWidth, &TKZVMeasure::SetPaperWidth,
                200.0f, paMarks),
        PartRow(m, "SetPaperHeight", plLabelling, MeasureOf, &TKZVMeasure::PaperHeight, &TKZVMeasure::SetPaperHeight,
                280.0f, paMarks),
        PartRow(m, "SetMarginLeft", plLabelling, MeasureOf, &TKZVMeasure::MarginLeft, &TKZVMeasure::SetMarginLeft, 7.0f,
                paMarks),
        PartRow(m, "SetMarginTop", plLabelling, MeasureOf, &TKZVMeasure::MarginTop, &TKZVMeasure::SetMarginTop, 7.0f,
                paMarks),
        PartRow(m, "SetGapRows", plLabelling, MeasureOf, &TKZVMeasure::GapRows, &TKZVMeasure::SetGapRows, 2.5f,
                paMarks),
        PartRow(m, "SetGapColumns", plLabelling, MeasureOf, &TKZVMeasure::GapColumns, &TKZVMeasure::SetGapColumns, 2.5f,
                paMarks),
        PartRow(m, "SetInnerCircle", plLabelling, MeasureOf, &TKZVMeasure::InnerCircle, &TKZVMeasure::SetInnerCircle,
                12.0f, paMarks),
        PartRow(m, "SetRows", plLabelling, MeasureOf, &TKZVMeasure::Rows, &TKZVMeasure::SetRows, 4, paMarks),
        PartRow(m, "SetColumns", plLabelling, MeasureOf, &TKZVMeasure::Columns, &TKZVMeasure::SetColumns, 2, paMarks),
        PartRow(m, "SetLabelType", plLabelling, MeasureOf, &TKZVMeasure::LabelType, &TKZVMeasure::SetLabelType,
                TKZorvekType::ltCircle, paMarks),
        PartRow(m, "SetContinousPaper", plLabelling, MeasureOf, &TKZVMeasure::ContinousPaper,
                &TKZVMeasure::SetContinousPaper, true, paMarks),
        PartRow(m, "SetDrawScale", plDrawing, MeasureOf, &TKZVMeasure::DrawScale, &TKZVMeasure::SetDrawScale, 50,
                paMarks),
        PartRow(m, "SetPaperName", plLabelling, MeasureOf, &TKZVMeasure::PaperName, &TKZVMeasure::SetPaperName, "A5",
                paMarks),
        PartRow(m, "SetLabelName", plLabelling, MeasureOf, &TKZVMeasure::LabelName, &TKZVMeasure::SetLabelName, "Shelf",
                paMarks),
        PartRow(m, "SetPromoter", plDrawing, MeasureOf, &TKZVMeasure::Promoter, &TKZVMeasure::SetPromoter, "Acme",
                paMarks),
        PartRow(m, "SetAuthor", plLabelling, MeasureOf, &TKZVMeasure::Author, &TKZVMeasure::SetAuthor, "Ana", paMarks),
        PartRow(m, "SetProject", plDrawing, MeasureOf, &TKZVMeasure::Project, &TKZVMeasure::SetProject, "Plant",
                paMarks),
        PartRow(m, "SetTitle", plDrawing, MeasureOf, &TKZVMeasure::Title, &TKZVMeasure::SetTitle, "Boiler", paMarks),
        PartRow(m, "SetDate", plDrawing, MeasureOf, &TKZVMeasure::Date, &TKZVMeasure::SetDate, "2024-05-01", paMarks),
        PartRow(m, "SetNote", plLabelling, MeasureOf, &TKZVMeasure::Note, &TKZVMeasure::SetNote, "Kept dry", paMarks),
        PartRow(m, "SetPlanNumber", plDrawing, MeasureOf, &TKZVMeasure::PlanNumber, &TKZVMeasure::SetPlanNumber, 7,
                paMarks),
        PartRow(m, "SetFormat", plDrawing, MeasureOf, &TKZVMeasure::Format, &TKZVMeasure::SetFormat, "0.000", paMarks),
        PartRow(m, "SetIncludeUnit", plDrawing, MeasureOf, &TKZVMeasure::IncludeUnit, &TKZVMeasure::SetIncludeUnit,
                false, paMarks),
        {m, "SetLabelSizeMM", "", plLabelling,
         [=](L& l) { l.Measure().SetLabelSizeMM(mm(l, mtLabelWidth), mm(l, mtLabelHeight)); },
         [](L& l) { l.Measure().SetLabelSizeMM(25, 40); }, paMarks},
        {m, "SetPaperSizeMM", "", plLabelling,
         [=](L& l) { l.Measure().SetPaperSizeMM(mm(l, mtPaperWidth), mm(l, mtPaperHeight)); },
         [](L& l) { l.Measure().SetPaperSizeMM(200, 250); }, paMarks},

        PartRow(st, "SetTermColor", plLabelling, SettingsOf, &TKZVSettings::TermColor, &TKZVSettings::SetTermColor,
                kPartSetterColor, paMarks),
        PartRow(st, "SetFillTermColor", plLabelling, SettingsOf, &TKZVSettings::FillTermColor,
                &TKZVSettings::SetFillTermColor, kPartSetterColor, paMarks),
        PartRow(st, "SetTermSize", plLabelling, SettingsOf, &TKZVSettings::TermSize, &TKZVSettings::SetTermSize, 2.5f,
                paMarks),
        PartRow(st, "SetLinkGap", plLabelling, SettingsOf, &TKZVSettings::LinkGap, &TKZVSettings::SetLinkGap, 2.5f,
                paMarks),

        PartRow(b, "SetStyle", plLabelling, BackOf, &TKZVBackSurf::Style, &TKZVBackSurf::SetStyle,
                TKZVBackStyle::biGradHor, paMarks),
        PartRow(b, "SetColor", plLabelling, BackOf, &TKZVBackSurf::Color, &TKZVBackSurf::SetColor, kPartSetterColor,
                paMarks),
        PartRow(b, "SetToColor", plLabelling, BackOf, &TKZVBackSurf::ToColor, &TKZVBackSurf::SetToColor,
                kPartSetterColor, paMarks),
        PartRow(b, "SetAlignColor", plLabelling, BackOf, &TKZVBackSurf::AlignColor, &TKZVBackSurf::SetAlignColor,
                kPartSetterColor, paMarksNoFile),
        PartRow(b, "SetFileImage", plLabelling, BackOf, &TKZVBackSurf::FileImage, &TKZVBackSurf::SetFileImage,
                PartSetterFiles().Path("back.png"), paMarks),
        PartRow(b, "SetAlignX", plLabelling, BackOf, &TKZVBackSurf::AlignX, &TKZVBackSurf::SetAlignX, 3.0f,
                paNotInFile),
        PartRow(b, "SetAlignY", plLabelling, BackOf, &TKZVBackSurf::AlignY, &TKZVBackSurf::SetAlignY, 3.0f,
                paNotInFile),
        PartRow(b, "SetShowAlign", plLabelling, BackOf, &TKZVBackSurf::ShowAlign, &TKZVBackSurf::SetShowAlign, true,
                paNotInFile),
        PartRow(b, "SetPrint", plLabelling, BackOf, &TKZVBackSurf::Print, &TKZVBackSurf::SetPrint, true, paMarks),

        PartRow(p, "SetMarginColor", plLabelling, PrintOf, &TKZVBasePrintInfo::MarginColor,
                &TKZVBasePrintInfo::SetMarginColor, kPartSetterColor, paNotInFile),
        PartRow(p, "SetNumLabs", plLabelling, PrintOf, &TKZVBasePrintInfo::NumLabs, &TKZVBasePrintInfo::SetNumLabs, 3,
                paMarks),
        PartRow(p, "SetRepetition", plLabelling, PrintOf, &TKZVBasePrintInfo::Repetition,
                &TKZVBasePrintInfo::SetRepetition, 3, paMarks),
        PartRow(p, "SetFirstRow", plLabelling, PrintOf, &TKZVBasePrintInfo::FirstRow, &TKZVBasePrintInfo::SetFirstRow,
                2, paNotInFile),
        PartRow(p, "SetFirstCol", plLabelling, PrintOf, &TKZVBasePrintInfo::FirstCol, &TKZVBasePrintInfo::SetFirstCol,
                2, paNotInFile),
        PartRow(p, "SetFirstLab", plLabelling, PrintOf, &TKZVBasePrintInfo::FirstLab, &TKZVBasePrintInfo::SetFirstLab,
                2, paNotInFile),
        PartRow(p, "SetLastLab", plLabelling, PrintOf, &TKZVBasePrintInfo::LastLab, &TKZVBasePrintInfo::SetLastLab, 9,
                paNotInFile),
        PartRow(p, "SetContinousPaper", plLabelling, PrintOf, &TKZVBasePrintInfo::ContinousPaper,
                &TKZVBasePrintInfo::SetContinousPaper, true, paNotInFile),
        PartField(p, "Copies", plLabelling, PrintOf, &TKZVBasePrintInfo::Copies, 3, paUnmarked),
        PartField(p, "Orientation", plLabelling, PrintOf, &TKZVBasePrintInfo::Orientation,
                  TPrinterOrientation::poLandscape, paUnmarked),
        PartField(p, "PrinterName", plLabelling, PrintOf, &TKZVBasePrintInfo::PrinterName, QStringLiteral("Zebra"),
                  paNotInFile),
        PartField(p, "PrinterIndex", plLabelling, PrintOf, &TKZVBasePrintInfo::PrinterIndex, 1, paNotInFile),

        {d, "SetDatasets", "", plLabelling, [](L& l) { l.Data()->SetDatasets(l.Data()->Datasets()); },
         [](L& l) {
             // Lends its datasets to the row's label and ends with this function, so what the
             // label took over must stand without it.
             L other;
             other.Data()->SetCsvData(PartSetterFiles().Path("other.csv"), true, TKZVCsvSep::scvComma,
                                      TKZVCsvQuote::scqNone);
             l.Data()->SetDatasets(other.Data()->Datasets());
         },
         paUnmarked},
        PartRow(d, "SetDataSel", plLabelling, DataOf, &TKZVData::DataSel, &TKZVData::SetDataSel, "rows", paUnmarked),
        {d, "MigrateDataSel", "", plLabelling, [](L& l) { l.Data()->MigrateDataSel(l.Data()->DataSel()); },
         [](L& l) { l.Data()->MigrateDataSel(QStringLiteral("Stock")); }, paUnmarked},
        PartRow(d, "SetLinkData", plLabelling, DataOf, &TKZVData::LinkData, &TKZVData::SetLinkData, true, paUnmarked),
        PartRow(d, "SetFieldRepeat", plLabelling, DataOf, &TKZVData::FieldRepeat, &TKZVData::SetFieldRepeat, "qty",
                paUnmarked),
        PartRow(d, "SetJson", plLabelling, DataOf, &TKZVData::Json, &TKZVData::SetJson, R"({"items": [{"code": "b"}]})",
                paUnmarked),
        PartRow(d, "SetSaveJson", plLabelling, DataOf, &TKZVData::SaveJson, &TKZVData::SetSaveJson, false, paUnmarked),
        PartRow(d, "SetCsvFileName", plLabelling, DataOf, &TKZVData::CsvFileName, &TKZVData::SetCsvFileName,
                PartSetterFiles().Path("other.csv"), paUnmarked),
        PartRow(d, "SetCsvSep", plLabelling, DataOf, &TKZVData::CsvSep, &TKZVData::SetCsvSep, TKZVCsvSep::scvComma,
                paUnmarked),
        PartRow(d, "SetCsvHeader", plLabelling, DataOf, &TKZVData::CsvHeader, &TKZVData::SetCsvHeader, false,
                paUnmarked),
        PartRow(d, "SetCsvQuote", plLabelling, DataOf, &TKZVData::CsvQuote, &TKZVData::SetCsvQuote,
                TKZVCsvQuote::scqNone, paUnmarked),
        {d, "SetCsvData", "", plLabelling,
         [](L& l) {
             const TKZVData& data = *l.Data();
             // The four held values go back in one call; the separate CSV rows above cover them
             // one at a time.
             l.Data()->SetCsvData(data.CsvFileName(), data.CsvHeader(), data.CsvSep(), data.CsvQuote());
         },
         [](L& l) {
             // File, header, separator and quote all differ from what the fill set.
             l.Data()->SetCsvData(PartSetterFiles().Path("other.csv"), false, TKZVCsvSep::scvComma,
                                  TKZVCsvQuote::scqQuotes);
         },
         paUnmarked},
        {d, "SetCsvField", "", plLabelling, [](L& l) { l.Data()->SetCsvField(1, CsvField2(l).FieldType()); },
         [](L& l) { l.Data()->SetCsvField(1, TKZVFieldType::ftInt); }, paUnmarked},
        {d, "SetPos", "", plLabelling, [](L& l) { l.Data()->SetPos(l.Data()->RecordPos()); },
         [](L& l) { l.Data()->SetPos(1); }, paNotInFile, [](L& l) { l.Data()->SetLinkData(true); }},
        PartRow(d, "SetRepeatPos", plLabelling, DataOf, &TKZVData::RepeatPos, &TKZVData::SetRepeatPos, 3, paNotInFile),
        PartRow(d, "SetHasList", plLabelling, DataOf, &TKZVData::HasList, &TKZVData::SetHasList, true, paNotInFile),
        PartRow(d, "SetHasQuest", plLabelling, DataOf, &TKZVData::HasQuest, &TKZVData::SetHasQuest, true, paNotInFile),

        PartRow(v, "SetName", plLabelling, List1, &TKZValList::Name, &TKZValList::SetName, "Colours", paUnmarked),
        {v, "AssignValues", "", plLabelling, [](L& l) { List1(l).AssignValues(List1(l).Values()); },
         [](L& l) {
             // Two values replace two others, so the change lies in the texts and not in their
             // number.
             List1(l).AssignValues({QStringLiteral("L"), QStringLiteral("XL")});
         },
         paUnmarked},
        {v, "AddValue", "", plLabelling, [](L& l) { List1(l).AddValue(QStringLiteral("m")); },
         [](L& l) { List1(l).AddValue(QStringLiteral("XL")); }, paUnmarked},
        {v, "DeleteValue", "", plLabelling, [](L& l) { List1(l).DeleteValue(QStringLiteral("XL")); },
         [](L& l) { List1(l).DeleteValue(QStringLiteral("S")); }, paUnmarked},
        PartField(v, "AnsText", plLabelling, List1, &TKZValList::AnsText, QStringLiteral("M"), paNotInFile),
        PartField(v, "Active", plLabelling, List1, &TKZValList::Active, true, paNotInFile),

        PartRow(a, "SetName", plLabelling, Ask1, &TKZAskField::Name, &TKZAskField::SetName, "Batch", paUnmarked),
        PartField(a, "Question", plLabelling, Ask1, &TKZAskField::Question, QStringLiteral("Batch?"), paUnmarked),
        PartField(a, "AskType", plLabelling, Ask1, &TKZAskField::AskType, TKZVAskType::atInteger, paUnmarked),
        PartField(a, "AnsText", plLabelling, Ask1, &TKZAskField::AnsText, QStringLiteral("7"), paNotInFile),
        PartField(a, "AnsInt", plLabelling, Ask1, &TKZAskField::AnsInt, 7, paNotInFile),
        PartField(a, "AnsDateTime", plLabelling, Ask1, &TKZAskField::AnsDateTime, TDateTime(45000), paNotInFile),
        PartField(a, "AnsNumber", plLabelling, Ask1, &TKZAskField::AnsNumber, 7.5, paNotInFile),
        PartField(a, "Active", plLabelling, Ask1, &TKZAskField::Active, true, paNotInFile),

        PartRow(ly, "SetName", plDrawing, Layer1, &TKZVLayer::Name, &TKZVLayer::SetName, "Walls", paUnmarked),
        PartRow(ly, "SetColor", plDrawing, Layer1, &TKZVLayer::Color, LayerColor(&TKZVLayer::SetColor),
                kPartSetterColor, paUnmarked),
        PartRow(ly, "SetBackColor", plDrawing, Layer1, &TKZVLayer::BackColor, LayerColor(&TKZVLayer::SetBackColor),
                kPartSetterColor, paUnmarked),
        PartRow(ly, "SetLineType", plDrawing, Layer1, &TKZVLayer::LineType, &TKZVLayer::SetLineType, TKZLineType::ii21,
                paUnmarked),
        PartRow(ly, "SetOptions", plDrawing, Layer1, &TKZVLayer::Options, &TKZVLayer::SetOptions,
                TKZLayerOpts{TKZLayerOp::lopVisible, TKZLayerOp::lopSelectable}, paUnmarked),
        PartRow(ly, "SetZPos", plDrawing, Layer1, &TKZVLayer::ZPos, &TKZVLayer::SetZPos, uint16_t{3}, paUnmarked),
        PartRow(ly, "SetPenWidth", plDrawing, Layer1, &TKZVLayer::PenWidth, &TKZVLayer::SetPenWidth, 0.7f, paUnmarked),
        PartRow(ly, "SetBold", plDrawing, Layer1, &TKZVLayer::Bold, &TKZVLayer::SetBold, true, paUnmarked),
        PartRow(ly, "SetItalic", plDrawing, Layer1, &TKZVLayer::Italic, &TKZVLayer::SetItalic, true, paUnmarked),
        PartRow(ly, "SetUnderline", plDrawing, Layer1, &TKZVLayer::Underline, &TKZVLayer::SetUnderline, true,
                paUnmarked),
        PartRow(ly, "SetStrikeout", plDrawing, Layer1, &TKZVLayer::Strikeout, &TKZVLayer::SetStrikeout, true,
                paUnmarked),
        PartRow(ly, "SetFontName", plDrawing, Layer1, &TKZVLayer::FontName, &TKZVLayer::SetFontName, "Courier",
                paUnmarked),
        PartRow(ly, "SetFontHeight", plDrawing, Layer1, &TKZVLayer::FontHeight, &TKZVLayer::SetFontHeight, 6.0f,
                paUnmarked),
        PartRow(ly, "SetFontColor", plDrawing, Layer1, &TKZVLayer::FontColor, LayerColor(&TKZVLayer::SetFontColor),
                kPartSetterColor, paUnmarked),
        PartRow(ly, "SetFill", plDrawing, Layer1, &TKZVLayer::Fill, &TKZVLayer::SetFill, false, paUnmarked),
        {ly, "SetColor", "items", plDrawing, [](L& l) { Layer1(l).SetColor(Layer1(l).Color(), true); },
         [](L& l) { Layer1(l).SetColor(kPartSetterColor, true); }, paUnmarked},
        {ly, "SetBackColor", "items", plDrawing, [](L& l) { Layer1(l).SetBackColor(Layer1(l).BackColor(), true); },
         [](L& l) { Layer1(l).SetBackColor(kPartSetterColor, true); }, paItemsStep,
         [](L& l) { Layer1(l).SetBackColor(Layer1(l).BackColor(), true); },
         [](L& l) { Layer1(l).SetBackColor(kPartSetterColor, false); }},
        {ly, "SetFontColor", "items", plDrawing, [](L& l) { Layer1(l).SetFontColor(Layer1(l).FontColor(), true); },
         [](L& l) { Layer1(l).SetFontColor(kPartSetterColor, true); }, paItemsStep,
         [](L& l) { Layer1(l).SetFontColor(Layer1(l).FontColor(), true); },
         [](L& l) { Layer1(l).SetFontColor(kPartSetterColor, false); }},
        {ly, "SetValues", "", plDrawing, [](L& l) { Layer1(l).SetValues(); },
         [](L& l) {
             // The first three calls change the layer alone and record no step. SetValues then
             // carries the layer's settings to its items in the one step that the test undoes.
             // Ready has called SetValues once before, so that Held finds the items already
             // matching.
             Layer1(l).SetPenWidth(0.7f);
             Layer1(l).SetBackColor(kPartSetterColor);
             Layer1(l).SetFontName(QStringLiteral("Courier"));
             Layer1(l).SetValues();
         },
         paItemsStep, [](L& l) { Layer1(l).SetValues(); },
         [](L& l) {
             // The same three settings without SetValues: what must remain after the undo, which
             // takes back the items but not the layer.
             Layer1(l).SetPenWidth(0.7f);
             Layer1(l).SetBackColor(kPartSetterColor);
             Layer1(l).SetFontName(QStringLiteral("Courier"));
         }},

        PartRow(ds, "SetName", plDrawing, Style1, &TKZVDimStyle::Name, &TKZVDimStyle::SetName, "Fine", paUnmarked),
        PartRow(ds, "SetDimColor", plDrawing, Style1, &TKZVDimStyle::DimColor, &TKZVDimStyle::SetDimColor,
                kPartSetterColor, paUnmarked),
        PartRow(ds, "SetFillColor", plDrawing, Style1, &TKZVDimStyle::FillColor, &TKZVDimStyle::SetFillColor,
                kPartSetterColor, paUnmarked),
        PartRow(ds, "SetExtColor", plDrawing, Style1, &TKZVDimStyle::ExtColor, &TKZVDimStyle::SetExtColor,
                kPartSetterColor, paUnmarked),
        PartRow(ds, "SetHeadColor", plDrawing, Style1, &TKZVDimStyle::HeadColor, &TKZVDimStyle::SetHeadColor,
                kPartSetterColor, paUnmarked),
        PartRow(ds, "SetDimLineType", plDrawing, Style1, &TKZVDimStyle::DimLineType, &TKZVDimStyle::SetDimLineType,
                TKZLineType::ii22, paUnmarked),
        PartRow(ds, "SetExtLineType", plDrawing, Style1, &TKZVDimStyle::ExtLineType, &TKZVDimStyle::SetExtLineType,
                TKZLineType::ii22, paUnmarked),
        PartRow(ds, "SetHeadType", plDrawing, Style1, &TKZVDimStyle::HeadType, &TKZVDimStyle::SetHeadType,
                TKZVTermType::ttCross, paUnmarked),
        PartRow(ds, "SetHeadSize", plDrawing, Style1, &TKZVDimStyle::HeadSize, &TKZVDimStyle::SetHeadSize, 3.0f,
                paUnmarked),
        PartRow(ds, "SetDimPenWidth", plDrawing, Style1, &TKZVDimStyle::DimPenWidth, &TKZVDimStyle::SetDimPenWidth,
                0.5f, paUnmarked),
        PartRow(ds, "SetExtPenWidth", plDrawing, Style1, &TKZVDimStyle::ExtPenWidth, &TKZVDimStyle::SetExtPenWidth,
                0.5f, paUnmarked),
        PartRow(ds, "SetArrowOpen", plDrawing, Style1, &TKZVDimStyle::ArrowOpen, &TKZVDimStyle::SetArrowOpen,
                int16_t{15}, paUnmarked),
        PartRow(ds, "SetBold", plDrawing, Style1, &TKZVDimStyle::Bold, &TKZVDimStyle::SetBold, true, paUnmarked),
        PartRow(ds, "SetItalic", plDrawing, Style1, &TKZVDimStyle::Italic, &TKZVDimStyle::SetItalic, true, paUnmarked),
        PartRow(ds, "SetUnderline", plDrawing, Style1, &TKZVDimStyle::Underline, &TKZVDimStyle::SetUnderline, true,
                paUnmarked),
        PartRow(ds, "SetStrikeout", plDrawing, Style1, &TKZVDimStyle::Strikeout, &TKZVDimStyle::SetStrikeout, true,
                paUnmarked),
        PartRow(ds, "SetTextPos", plDrawing, Style1, &TKZVDimStyle::TextPos, &TKZVDimStyle::SetTextPos,
                TKZVTextPos::tpBelow, paUnmarked),
        PartRow(ds, "SetRadialStyle", plDrawing, Style1, &TKZVDimStyle::RadialStyle, &TKZVDimStyle::SetRadialStyle,
                TKZVRadialStyle::rs03, paUnmarked),
        PartRow(ds, "SetFontName", plDrawing, Style1, &TKZVDimStyle::FontName, &TKZVDimStyle::SetFontName, "Courier",
                paUnmarked),
        PartRow(ds, "SetFontHeight", plDrawing, Style1, &TKZVDimStyle::FontHeight, &TKZVDimStyle::SetFontHeight, 7.0f,
                paUnmarked),
        PartRow(ds, "SetFontColor", plDrawing, Style1, &TKZVDimStyle::FontColor, &TKZVDimStyle::SetFontColor,
                kPartSetterColor, paUnmarked),
        PartRow(ds, "SetDimBreak", plDrawing, Style1, &TKZVDimStyle::DimBreak, &TKZVDimStyle::SetDimBreak, 2.0f,
                paUnmarked),
        PartRow(ds, "SetDimSpace", plDrawing, Style1, &TKZVDimStyle::DimSpace, &TKZVDimStyle::SetDimSpace, 8.0f,
                paUnmarked),
        PartRow(ds, "SetExtGap", plDrawing, Style1, &TKZVDimStyle::ExtGap, &TKZVDimStyle::SetExtGap, 2.5f, paUnmarked),
        PartRow(ds, "SetExtSize", plDrawing, Style1, &TKZVDimStyle::ExtSize, &TKZVDimStyle::SetExtSize, 9.0f,
                paUnmarked),
        PartRow(ds, "SetFormat", plDrawing, Style1, &TKZVDimStyle::Format, &TKZVDimStyle::SetFormat, "0.000",
                paUnmarked),
        PartRow(ds, "SetPrefix", plDrawing, Style1, &TKZVDimStyle::Prefix, &TKZVDimStyle::SetPrefix, "L=", paUnmarked),
        PartRow(ds, "SetSuffix", plDrawing, Style1, &TKZVDimStyle::Suffix, &TKZVDimStyle::SetSuffix, " mm", paUnmarked),
        PartRow(ds, "SetUnits", plDrawing, Style1, &TKZVDimStyle::Units, &TKZVDimStyle::SetUnits, TKZVUnits::unCM,
                paUnmarked),

        // A value the setter keeps as the one held.
        {m, "SetDrawScale", "kept", plDrawing, [](L& l) { l.Measure().SetDrawScale(0); },
         [](L& l) { l.Measure().SetDrawScale(20); }, paMarks},
        {m, "SetDrawScale", "labelling", plLabelling, [](L& l) { l.Measure().SetDrawScale(50); }, {}, paMarks},
        {m, "SetContinousPaper", "drawing", plDrawing, [](L& l) { l.Measure().SetContinousPaper(false); }, {}, paMarks},
        {m, "SetWidth", "kept", plLabelling, [](L& l) { l.Measure().SetWidth(1); },
         [](L& l) { l.Measure().SetWidth(25); }, paMarks, [](L& l) { l.Measure().SetWidth(5); }},
        {m, "SetPaperHeight", "kept", plLabelling, [](L& l) { l.Measure().SetPaperHeight(1); },
         [](L& l) { l.Measure().SetPaperHeight(25); }, paMarks, [](L& l) { l.Measure().SetPaperHeight(5); }},
        {m, "SetMarginTop", "kept", plLabelling, [](L& l) { l.Measure().SetMarginTop(-2); },
         [](L& l) { l.Measure().SetMarginTop(2); }, paMarks, [](L& l) { l.Measure().SetMarginTop(0); }},
        {m, "SetInnerCircle", "kept", plLabelling, [](L& l) { l.Measure().SetInnerCircle(500); },
         [](L& l) { l.Measure().SetInnerCircle(10); }, paMarks,
         [](L& l) { l.Measure().SetInnerCircle(l.Measure().Width()); }},
        {m, "SetRows", "kept", plLabelling, [](L& l) { l.Measure().SetRows(0); }, [](L& l) { l.Measure().SetRows(3); },
         paMarks, [](L& l) { l.Measure().SetRows(1); }},
        {m, "SetLabelSizeMM", "kept", plLabelling, [](L& l) { l.Measure().SetLabelSizeMM(1, 2); },
         [](L& l) { l.Measure().SetLabelSizeMM(25, 40); }, paMarks, [](L& l) { l.Measure().SetLabelSizeMM(5, 5); }},
        {st, "SetTermSize", "kept", plLabelling, [](L& l) { l.Settings().SetTermSize(0.1f); },
         [](L& l) { l.Settings().SetTermSize(2.5f); }, paMarks, [](L& l) { l.Settings().SetTermSize(0.5f); }},
        {b, "SetStyle", "kept", plLabelling, [](L& l) { l.BackSurf().SetStyle(TKZVBackStyle::biImage); },
         [](L& l) { l.BackSurf().SetStyle(TKZVBackStyle::biGradVer); }, paMarks},
        {b, "SetFileImage", "kept", plLabelling,
         [](L& l) { l.BackSurf().SetFileImage(PartSetterFiles().Path("missing.png")); },
         [](L& l) { l.BackSurf().SetFileImage(PartSetterFiles().Path("back.png")); }, paMarks},
        {p, "SetNumLabs", "kept", plLabelling, [](L& l) { l.PrintInfo().SetNumLabs(0); },
         [](L& l) { l.PrintInfo().SetNumLabs(4); }, paMarks},
        {ds, "SetHeadSize", "kept", plDrawing, [](L& l) { Style1(l).SetHeadSize(0.1f); },
         [](L& l) { Style1(l).SetHeadSize(2); }, paUnmarked, [](L& l) { Style1(l).SetHeadSize(0.5f); }},
        {ds, "SetArrowOpen", "kept", plDrawing, [](L& l) { Style1(l).SetArrowOpen(1); },
         [](L& l) { Style1(l).SetArrowOpen(10); }, paUnmarked, [](L& l) { Style1(l).SetArrowOpen(4); }},
        {ds, "SetExtSize", "kept", plDrawing, [](L& l) { Style1(l).SetExtSize(50); },
         [](L& l) { Style1(l).SetExtSize(7); }, paUnmarked, [](L& l) { Style1(l).SetExtSize(25); }},

        PartRow(c, "SetNumFrom", plLabelling, Counter1, &TKZVCounter::NumFrom, &TKZVCounter::SetNumFrom, int64_t{5},
                paUnmarked),
        PartRow(c, "SetNumTo", plLabelling, Counter1, &TKZVCounter::NumTo, &TKZVCounter::SetNumTo, int64_t{50},
                paUnmarked),
        PartRow(c, "SetRepetition", plLabelling, Counter1, &TKZVCounter::Repetition, &TKZVCounter::SetRepetition,
                int16_t{2}, paUnmarked),
        PartRow(c, "SetStep", plLabelling, Counter1, &TKZVCounter::Step, &TKZVCounter::SetStep, 5, paUnmarked),
        PartRow(c, "SetActive", plLabelling, Counter1, &TKZVCounter::Active, &TKZVCounter::SetActive, true,
                paNotInFile),
        PartField(c, "TextBefore", plLabelling, Counter1, &TKZVCounter::TextBefore, QStringLiteral("No. "), paUnmarked),
        PartField(c, "TextAfter", plLabelling, Counter1, &TKZVCounter::TextAfter, QStringLiteral(" pcs"), paUnmarked),
        PartField(c, "Format", plLabelling, Counter1, &TKZVCounter::Format, QStringLiteral("000"), paUnmarked),
        PartField(c, "Name", plLabelling, Counter1, &TKZVCounter::Name, QStringLiteral("Lot"), paUnmarked),
        PartField(c, "Counter", plLabelling, Counter1, &TKZVCounter::Counter, int64_t{9}, paNotInFile),
    };
    // Where a kept row has a Ready, it usually puts the part at a limit and Held writes past it:
    // from a head size of 0.5, writing 0.1 must leave 0.5; from an extension size of 25, writing
    // 50 must leave 25.
    return rows;
}

// The row's name in place of its bytes where a test of it fails.
void PrintTo(const TPartSetter& aRow, std::ostream* aOut);

// KZVMeasure_SetWidth: the class without its T, the setter, the variant.
std::string PartSetterName(const TPartSetter& aRow) {
    std::string name = std::string(aRow.Part + 1) + "_" + aRow.Setter;
    // Keeps KZVMeasure_SetWidth and KZVMeasure_SetWidth_kept apart. gtest refuses repeated
    // parameter names and takes letters, digits and underscores, so a variant may hold no spaces.
    if (*aRow.Variant) name += std::string("_") + aRow.Variant;
    return name;
}

// gtest finds this through the type of its argument, so it has to stay in the namespace of
// TPartSetter.
void PrintTo(const TPartSetter& aRow, std::ostream* aOut) { *aOut << PartSetterName(aRow); }

// What a read of each form writes again.
TLabelFiles PartSetterReadBack(const TLabelFiles& aFiles) {
    // Each form is read by a label of its own and written again in that same form, so a value lost
    // in one cannot be made good by the other. Callers compare the result with what they passed
    // in.
    L binary, json;
    binary.LoadBinary(aFiles.Binary);
    json.LoadJson(aFiles.Json);
    return {binary.SaveBinary(), json.JsonText(false)};
}

// The events and notices host code hears from the label.
struct TPartSetterHeard {
    // Four kinds of notice share one count, since the test asks whether anything was heard and not
    // what.
    int Events = 0;
    // The handlers hold the address of this object, so it must not be copied or moved while the
    // label can still call them.
    explicit TPartSetterHeard(L& aLabel) {
        aLabel.OnUndoRedoEvent = [this](void*, bool, bool) { ++Events; };
        aLabel.OnInfoMsg = [this](void*, const QString&, const QString&) { ++Events; };
        aLabel.OnSelectItem = [this](void*, TKZVBaseItem*) { ++Events; };
        aLabel.OnUnSelectItem = [this](void*, TKZVBaseItem*) { ++Events; };
    }
};

// Runs its tests once for each row. gtest makes a new fixture for each run, so no label or image
// folder passes from one row to the next.
class PartSetters : public TEditingTest, public ::testing::WithParamInterface<TPartSetter> {
protected:
    // The row's label, saved: nothing to undo, nothing heard, not modified.
    void Make(TEditorHost& aHost) {
        // Ready runs before the reset, so the steps, notices and marks it causes are dropped along
        // with those of the fill. Calling it later would blame them on the setter.
        PartSetterFill(aHost.label, GetParam().Label, fImages);
        if (GetParam().Ready) GetParam().Ready(aHost.label);
        aHost.Forget();
        aHost.label.ClearModified();
    }
    // Belongs to the fixture and so outlives the host in the test's body, whose label may use the
    // images until the end.
    QTemporaryDir fImages;
};

}  // namespace

// Runs the row's Held on the reset label and looks at each way a change could show: the files, the
// mark, the undo list, the editor's view and inspector, and the label's own events.
TEST_P(PartSetters, TheValueHeldChangesNothing) {
    const TPartSetter& row = GetParam();
    TEditorHost host;
    Make(host);
    const TLabelFiles saved = Files(host.label);
    // Attached after Make, so the notices of the filling are not counted.
    const TPartSetterHeard heard(host.label);
    row.Held(host.label);
    // Parting gives an empty text where two states agree, so a failure prints where they part.
    EXPECT_EQ(Parting(host.label, saved), "");
    EXPECT_FALSE(host.label.Modified());
    EXPECT_TRUE(host.label.IsUndoEmpty());
    // Codes holds what has reached the view since Make made the host forget.
    EXPECT_TRUE(host.view.Codes.empty()) << "the view heard " << host.view.Codes.size();
    EXPECT_TRUE(host.inspector.Codes.empty()) << "the inspector heard " << host.inspector.Codes.size();
    EXPECT_EQ(heard.Events, 0);
}

// The test builds stop at the save where a file does not read back; this says it where they do not.
TEST_P(PartSetters, AnotherValueReadsBackInBothFormsAndMarksAsItsPartIsSpecified) {
    using enum TPartSetterAfter;
    const TPartSetter& row = GetParam();
    if (!row.Other) return;  // the mode keeps the one value
    TEditorHost host;
    TKZorvek& label = host.label;
    Make(host);
    const TLabelFiles saved = Files(label);
    row.Other(label);
    // Taken right after the write, before an undo can touch the label; the redo at the end is
    // measured against it.
    const TLabelFiles after = Files(label);
    const TLabelFiles again = PartSetterReadBack(after);
    EXPECT_EQ(Parting(again.Binary, after.Binary), "") << "the binary file read back";
    EXPECT_EQ(Parting(again.Json, after.Json), "") << "the JSON file read back";
    // Two of the five outcomes leave the file as it was; the other three must change it.
    const bool inFile = row.After != paNotInFile && row.After != paMarksNoFile;
    // Checked in both directions: a row whose other value happens to be the held one fails here
    // instead of passing unnoticed.
    EXPECT_EQ(Parting(after, saved) != "", inFile) << "the files changed";
    // For an items' step the mark is expected to be off too; such a change is looked for in the
    // undo list below.
    EXPECT_EQ(label.Modified(), row.After == paMarks || row.After == paMarksNoFile);
    if (row.After != paItemsStep) {
        EXPECT_TRUE(label.IsUndoEmpty()) << "a part's setting is no step";
        return;
    }
    // Stops the test if no step was recorded, as the undo below would have nothing to take back.
    ASSERT_EQ(label.UndoCount() > 0, true) << "the items changed in a step";
    // The saved label, read in each form, given the part's setting alone.
    L binary, json;
    // The reference starts from the files saved before the write, so it has never seen the items'
    // step.
    binary.LoadBinary(saved.Binary);
    json.LoadJson(saved.Json);
    // Both labels need the setting, because each of them supplies one of the two forms.
    row.PartOnly(binary);
    row.PartOnly(json);
    const TLabelFiles partOnly{binary.SaveBinary(), json.JsonText(false)};
    // After this the layer must still have its new setting while its items are back to their old
    // ones. That is the state partOnly holds.
    label.Undo();
    EXPECT_TRUE(label.IsUndoEmpty()) << "one step";
    EXPECT_EQ(Parting(label, partOnly), "") << "the undo gives back the items";
    // Must lead to the very state that was saved after the write, part and items together.
    label.Redo();
    EXPECT_EQ(Parting(label, after), "") << "the redo";
}

// Inside ChangeParts a change of the file marks the label.
TEST_P(PartSetters, InsideChangePartsAChangeOfTheFileMarks) {
    using enum TPartSetterAfter;
    const TPartSetter& row = GetParam();
    // No other value means no change of the file to look for.
    if (!row.Other) return;
    TEditorHost host;
    Make(host);
    host.label.ChangeParts([&] { row.Other(host.label); });
    // Wider than for a bare call: SetLinkData alone leaves the label unmarked but marks it in
    // here, and so do the items' steps. Rows of paMarksNoFile are marked by the setter itself,
    // which leaves paNotInFile as the one outcome without a mark.
    EXPECT_EQ(host.label.Modified(), row.After != paNotInFile);
}

// Makes a copy of each of the three tests for each row, with the row's name at the end, so a
// single setter can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(EveryPart, PartSetters, ::testing::ValuesIn(PartSetterRows()),
                         [](const ::testing::TestParamInfo<TPartSetter>& aInfo) {
                             return PartSetterName(aInfo.param);
                         });

namespace {

// The public setters each part's header declares: "Class::SetName".
std::set<std::string> PartSettersDeclared() {
    // Reads the headers from the source tree, which must therefore be there when the test runs.
    // The folder of this test lies two levels below the root that holds core.
    const QDir root(QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../..")));
    // A header with a new part has to be added here, or its setters are not asked for.
    const char* headers[] = {"kzv_base_measure.h",   "kzv_base_settings.h", "kzv_base_backsurf.h",
                             "kzv_base_printinfo.h", "kzv_base_data.h",     "kzv_base_vallist.h",
                             "kzv_base_askfield.h",  "kzv_base_layer.h",    "kzv_base_dimstyle.h",
                             "kzv_base_counter.h"};
    // A part begins at a line that starts with the word class, a name and an opening brace; later
    // setters are counted to that name until the next such line.
    const QRegularExpression classLine(QStringLiteral(R"(^class (\w+) \{)"));
    // Takes indented functions that return void or bool and whose names start with Set.
    // MigrateDataSel, AddValue and the plain fields have rows in the table but are not demanded by
    // this scan.
    const QRegularExpression setter(QStringLiteral(R"(^\s+(?:void|bool) (Set\w+)\()"));
    // A set, so the overloads of a setter, such as the layer's SetColor, count as one name.
    std::set<std::string> declared;
    for (const char* header : headers) {
        QFile file(root.filePath(QStringLiteral("core/") + QString::fromLatin1(header)));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A header that does not open fails the test and adds no names.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header;
        QString part;
        bool open = false;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (const auto m = classLine.match(line); m.hasMatch()) {
                part = m.captured(1);
                // Members of a class are private until an access label says otherwise, so a new
                // class starts closed.
                open = false;
            } else if (line.startsWith(QStringLiteral("public:"))) {
                open = true;
            } else if (line.startsWith(QStringLiteral("private:")) || line.startsWith(QStringLiteral("protected:")) ||
                       line.startsWith(QStringLiteral("};"))) {
                // A closing brace with semicolon at the line start ends the class, so indented
                // functions after it are not taken for its setters.
                open = false;
            } else if (const auto s = setter.match(line); open && s.hasMatch()) {
                // Joined in the same way as the names made from the rows, so the two sets can be
                // compared as text.
                declared.insert((part + QStringLiteral("::") + s.captured(1)).toStdString());
            }
        }
    }
    return declared;
}

}  // namespace

TEST(PartSettersTable, HasARowForEverySetterThePartsDeclare) {
    std::set<std::string> rows;
    // The variant is left out, so SetWidth and its kept row give one name.
    for (const TPartSetter& row : PartSetterRows()) rows.insert(std::string(row.Part) + "::" + row.Setter);
    const std::set<std::string> declared = PartSettersDeclared();
    // Guards against an empty pass: had the headers given no names, the loop below would check
    // nothing.
    ASSERT_GT(declared.size(), 100u) << "the headers were read";
    // Compared in one direction, so rows for fields and for other methods are allowed to have no
    // declared setter.
    for (const std::string& name : declared) EXPECT_TRUE(rows.count(name)) << name << " has no row";
}

namespace {

// Gives the scale tests a saved drawing. The reset is the one PartSetters makes, but the label
// keeps the styles and the arrow line as FillEveryItemDrawing sets them.
class DrawingScale : public TEditingTest {
protected:
    // The every-item drawing of an editor host, saved.
    void Make(TEditorHost& aHost) {
        FillEveryItemDrawing(aHost.label, fImages);
        aHost.Forget();
        aHost.label.ClearModified();
    }
    QTemporaryDir fImages;
};

// The records of a text, a code and a dimension.
std::vector<std::string> DrawingScaleRecords(const L& aLabel) {
    std::vector<std::string> records;
    // The order fixes the item number in failure messages: 0 is the text, 1 the code, 2 the
    // dimension. The first item of each type stands for its kind.
    for (const TKZVItemType type : {TKZVItemType::itText, TKZVItemType::itBarcode, TKZVItemType::itDim})
        records.push_back(Record(*FirstOf(aLabel, type)));
    return records;
}

}  // namespace

// However a drawing scale reaches the label, its items are laid out at it as a
// read of the file lays them out: a text, a code and a dimension take other
// points, both forms read back to their bytes, the label is marked and no step
// is recorded.
TEST_F(DrawingScale, EveryPathLaysTheItemsOutAsARead) {
    // One way for a scale of 20 to reach the label; the checks after it are the same for them all.
    struct Case {
        const char* Name;
        std::function<void(L&)> Set;
    };
    const Case cases[] = {
        {"bare", [](L& l) { l.Measure().SetDrawScale(20); }},
        {"inside ChangeParts", [](L& l) { l.ChangeParts([&] { l.Measure().SetDrawScale(20); }); }},
        {"SetMeasure",
         [](L& l) {
             L other;
             // A labelling label keeps its draw scale, as the labelling row of SetDrawScale shows,
             // so the second label is made a drawing before its scale is set.
             other.SetEditorMode(TKZVEditorMode::emDrawing);
             other.Assign(l);
             other.Measure().SetDrawScale(20);
             // The measure belongs to a label that ends with this function, so the receiving label
             // has to take over its values.
             l.SetMeasure(&other.Measure());
         }},
        {"the drawing dialog",
         [](L& l) {
             // Set up before EditProperties, since a modal dialog holds the caller until it is
             // closed; the step works the dialog while that call is waiting.
             const TModalSteps user({[](QDialog& aDialog) {
                 ControlByName<QSpinBox>(aDialog, "seScale")->setValue(20);
                 ControlByName<QPushButton>(aDialog, "butOK")->click();
             }});
             EditProperties(l);
             // Exactly one dialog must have come up, which also proves that the step was run.
             EXPECT_EQ(user.Seen().size(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditorHost host;
        L& label = host.label;
        Make(host);
        const std::vector<std::string> before = DrawingScaleRecords(label);
        c.Set(label);
        // Makes sure the path really set the scale, without which the comparisons below would mean
        // little.
        ASSERT_EQ(label.Measure().DrawScale(), 20);
        const std::vector<std::string> after = DrawingScaleRecords(label);
        // Each of the three must have moved: a path that stores the new scale but leaves the items
        // where they were fails here.
        for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << "item " << i << " laid out";
        const TLabelFiles files = Files(label);
        const TLabelFiles again = PartSetterReadBack(files);
        EXPECT_EQ(Parting(again.Binary, files.Binary), "") << "the binary file read back";
        EXPECT_EQ(Parting(again.Json, files.Json), "") << "the JSON file read back";
        L read;
        // A fresh label lays the items out from the file alone. Equal records show that the change
        // in place leads to the same points as a read.
        read.LoadBinary(files.Binary);
        EXPECT_EQ(DrawingScaleRecords(read), after) << "as a read lays them out";
        EXPECT_TRUE(label.Modified());
        // The scale is a part's setting, so it records no step on any of the paths, the dialog
        // included.
        EXPECT_TRUE(label.IsUndoEmpty());
    }
}

// A step recorded before the scale changed replays its items at the new one:
// undone and redone, each file the label writes reads back to its bytes.
TEST_F(DrawingScale, AStepFromBeforeTheScaleReplaysAtIt) {
    TEditorHost host;
    L& label = host.label;
    Make(host);
    // Used for the selection alone; after the undo and redo the checks go by whole files and not
    // through this reference.
    TKZVBaseItem& text = *FirstOf(label, TKZVItemType::itText);
    SelectItems(label, {&text});
    // Records the step that is replayed later; without it the undo would test nothing.
    ASSERT_TRUE(label.MoveSelection(5, 5, false));
    const TLabelFiles moved = Files(label);
    // Set while the move is still in the undo list, so the recorded points stem from the earlier
    // scale.
    label.Measure().SetDrawScale(20);
    const TLabelFiles scaled = Files(label);
    // Proves that the new scale altered the file, or the replay could not tell the two scales
    // apart.
    ASSERT_NE(Parting(scaled, moved), "");
    label.Undo();
    // The text is back in its old place but the scale is still 20. Points replayed from the
    // earlier scale would differ from what a read lays out, and the comparison below would show
    // it.
    const TLabelFiles undone = Files(label);
    const TLabelFiles again = PartSetterReadBack(undone);
    EXPECT_EQ(Parting(again.Binary, undone.Binary), "");
    EXPECT_EQ(Parting(again.Json, undone.Json), "");
    label.Redo();
    // The redo has to reproduce the moved text as it was laid out at the new scale, byte for byte.
    EXPECT_EQ(Parting(label, scaled), "");
}

// What a read laid out, laid out again by host code, is as it was: whatever
// LayOutAgain is asked to lay out, no byte of either form changes, and nothing
// is marked or recorded.
TEST_F(DrawingScale, ALayoutAgainOfWhatAReadLaidOutChangesNothing) {
    TEditorHost host;
    Make(host);
    host.label.Measure().SetDrawScale(20);
    // Saved once, so that all four kinds of layout start from the same bytes.
    const QByteArray file = host.label.SaveBinary();
    for (const TKZVLayOut what :
         {TKZVLayOut::lyItems, TKZVLayOut::lyLinks, TKZVLayOut::lyLengths, TKZVLayOut::lyDimensions}) {
        SCOPED_TRACE(static_cast<int>(what));
        // A new label for each kind, so one layout cannot hide a change made by another.
        L label;
        label.SetImageFolder(host.label.ImageFolder());
        label.LoadBinary(file);
        // The reference is what the label writes after the read, which covers the JSON form as
        // well as the binary one.
        const TLabelFiles read = Files(label);
        ASSERT_FALSE(label.Modified());
        int events = 0;
        // Counts from here, so events of the load stay out.
        label.OnUndoRedoEvent = [&](void*, bool, bool) { ++events; };
        label.LayOutAgain(what);
        // The handler refers to events, which is declared after the label and ends before it, so
        // it is taken off while both still exist.
        label.OnUndoRedoEvent = nullptr;
        EXPECT_EQ(Parting(label, read), "");
        EXPECT_FALSE(label.Modified());
        EXPECT_TRUE(label.IsUndoEmpty());
        EXPECT_EQ(events, 0);
    }
}
