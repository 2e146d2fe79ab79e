/*
 * Checks the behaviour of TKZVMeasure, the page geometry of a label sheet or drawing, through a
 * fake owner that supplies the editor mode and unit and logs notifications and modifications. Mode
 * decides much of the outcome: outside labelling the title block is stored and the label follows
 * the paper, and in labelling the draw scale stays at 1. Setters clamp values, keep dependent
 * sizes in step and report to the owner only on a real change. Most expectations build on the
 * defaults of a fresh measure, a 60 by 35 mm label on A4, so a changed default affects many tests.
 */
#include "core/kzv_base_measure.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

namespace {

// The modes that the round-trip tests run through; a new mode is covered there only once it is
// listed here.
constexpr TKZVEditorMode kModes[] = {TKZVEditorMode::emLabelling, TKZVEditorMode::emFlowChart,
                                     TKZVEditorMode::emDrawing, TKZVEditorMode::emInteractive};

// Calls the same setters in each mode and leaves it to the measure to ignore what the mode does
// not use, such as the title block in labelling. The umlaut in the name takes two bytes in UTF-8,
// so the name's length in bytes (8) differs from its length in characters (7).
void FillMeasure(TKZVMeasure& m) {
    m.SetLabelName(QStringLiteral("Küche 1"));
    m.SetAuthor(QStringLiteral("Ana"));
    m.SetNote(QStringLiteral("note"));
    // The byte lengths of this text, the project, the title and the date are counted by hand in
    // TitleBlockAndDrawScaleOnlyOutsideLabelling; change them together.
    m.SetPromoter(QStringLiteral("Promo"));
    m.SetProject(QStringLiteral("Proj"));
    m.SetTitle(QStringLiteral("Plan"));
    m.SetDate(QStringLiteral("2026-12-12"));
    m.SetPlanNumber(7);
    m.SetWidth(70.5f);
    m.SetHeight(42.25f);
    m.SetMarginLeft(3.5f);
    m.SetMarginTop(6.0f);
    m.SetGapRows(2.0f);
    m.SetGapColumns(1.5f);
    m.SetRows(5);
    m.SetColumns(2);
    m.SetInnerCircle(4.0f);
    m.SetDrawScale(50);
    m.SetFormat(QStringLiteral("0.00"));
    m.SetIncludeUnit(false);
}

}  // namespace

TEST(KZVMeasure, BinaryRecordRoundTripsInEveryMode) {
    for (TKZVEditorMode mode : kModes) {
        TFakeLabelOwner owner(mode);
        FillMeasure(owner.Measure());
        const QByteArray first = BinaryOf(owner.Measure());

        TFakeLabelOwner fresh(mode);
        fresh.Reading = true;
        ReadBinary(fresh.Measure(), first);
        // Writing again and comparing the bytes covers the stored fields without naming them, so a
        // new field is included as soon as FillMeasure gives it a value other than the default.
        EXPECT_EQ(BinaryOf(fresh.Measure()), first) << int(mode);
        EXPECT_EQ(fresh.Measure().LabelName(), QStringLiteral("Küche 1"));
    }
}

// The text goes through two generations, first to second and second to third, so that rounding in
// a unit such as metres cannot make lengths creep each time a file is loaded and saved.
TEST(KZVMeasure, JsonRecordRoundTripsInEveryModeAndUnit) {
    for (TKZVEditorMode mode : kModes) {
        for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH, TKZVUnits::unM}) {
            TFakeLabelOwner owner(mode, unit);
            FillMeasure(owner.Measure());
            const TJson first = KeyedJsonOf(owner.Measure(), "Measures");

            TFakeLabelOwner fresh(mode, unit);
            fresh.Measure().ReadJson(3000, first);
            const TJson second = KeyedJsonOf(fresh.Measure(), "Measures");
            TFakeLabelOwner third(mode, unit);
            third.Measure().ReadJson(3000, second);
            EXPECT_EQ(TextOf(second), TextOf(first)) << int(mode) << " " << int(unit);
            EXPECT_EQ(TextOf(KeyedJsonOf(third.Measure(), "Measures")), TextOf(second));
        }
    }
}

TEST(KZVMeasure, TitleBlockAndDrawScaleOnlyOutsideLabelling) {
    // States which optional keys the JSON of a mode must have. A flow chart separates the two: it
    // has a title block but no draw scale.
    struct Case {
        TKZVEditorMode Mode;
        bool TitleBlock;
        bool DrawScale;
    };
    const Case cases[] = {
        {TKZVEditorMode::emLabelling, false, false},
        {TKZVEditorMode::emFlowChart, true, false},
        {TKZVEditorMode::emDrawing, true, true},
        {TKZVEditorMode::emInteractive, true, true},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner(c.Mode);
        FillMeasure(owner.Measure());
        const TJson json = KeyedJsonOf(owner.Measure(), "Measures");
        EXPECT_EQ(json.contains("Promoter"), c.TitleBlock);
        EXPECT_EQ(json.contains("PlanNumber"), c.TitleBlock);
        EXPECT_EQ(json.contains("DrawScale"), c.DrawScale);

        TFakeLabelOwner labelling(TKZVEditorMode::emLabelling);
        FillMeasure(labelling.Measure());
        // Both records hold the same values apart from the mode, so the difference in size is the
        // title block alone. The draw scale does not disturb the sum, since the binary record has
        // its four bytes in labelling too.
        const qsizetype titleBytes = BinaryOf(owner.Measure()).size() - BinaryOf(labelling.Measure()).size();
        // Promoter, Project, Title and Date with their one-byte lengths, then the plan number.
        const qsizetype expected = c.TitleBlock ? (1 + 5) + (1 + 4) + (1 + 4) + (1 + 10) + 4 : 0;
        EXPECT_EQ(titleBytes, expected) << int(c.Mode);
    }
}

TEST(KZVMeasure, JsonKeysPairGapsAsTheFileDoes) {
    TFakeLabelOwner owner;
    owner.Measure().SetGapRows(2.0f);
    owner.Measure().SetGapColumns(3.0f);
    const TJson json = KeyedJsonOf(owner.Measure(), "Measures");
    // Different gaps are used so that a swap of the two keys shows. The spelling of
    // "ContinousPaper" is part of the file format; correcting it would make existing files lose
    // the value.
    EXPECT_EQ(KZVJson::Float(json, "RowGap"), 2.0);
    EXPECT_EQ(KZVJson::Float(json, "ColumnGap"), 3.0);
    EXPECT_TRUE(json.contains("ContinousPaper"));
}

TEST(KZVMeasure, SettersClampAndTieLabelToPaper) {
    // Each case applies one change to a fresh measure and looks at one size, which may belong to a
    // field other than the one set. Apply is a plain function pointer, so the lambdas must not
    // capture anything.
    struct Case {
        const char* What;
        TKZVEditorMode Mode;
        void (*Apply)(TKZVMeasure&);
        TKZVMeasureType Size;
        int32_t Expected;
    };
    // Label and paper sides have a floor of 5 mm (5000 µm), while margins and gaps have a floor of
    // 0. Lengths are kept in whole micrometres: 60.0004 mm is 60000.4 µm and is stored as 60000.
    const Case cases[] = {
        {"width below minimum", TKZVEditorMode::emLabelling, [](TKZVMeasure& m) { m.SetWidth(3.0f); },
         TKZVMeasureType::mtLabelWidth, 5000},
        {"width rounds to micrometres", TKZVEditorMode::emLabelling, [](TKZVMeasure& m) { m.SetWidth(60.0004f); },
         TKZVMeasureType::mtLabelWidth, 60000},
        {"paper below minimum", TKZVEditorMode::emLabelling, [](TKZVMeasure& m) { m.SetPaperHeight(1.0f); },
         TKZVMeasureType::mtPaperHeight, 5000},
        {"negative margin", TKZVEditorMode::emLabelling, [](TKZVMeasure& m) { m.SetMarginLeft(-2.0f); },
         TKZVMeasureType::mtMarginLeft, 0},
        {"negative gap", TKZVEditorMode::emLabelling, [](TKZVMeasure& m) { m.SetGapRows(-1.0f); },
         TKZVMeasureType::mtGapHorz, 0},
        {"drawing paper sets label", TKZVEditorMode::emDrawing, [](TKZVMeasure& m) { m.SetPaperWidth(420.0f); },
         TKZVMeasureType::mtLabelWidth, 420000},
        {"continuous label sets paper", TKZVEditorMode::emLabelling,
         [](TKZVMeasure& m) {
             // Continuous paper comes first, since the paper height follows the label height only
             // while it is on.
             m.SetContinousPaper(true);
             m.SetHeight(80.0f);
         },
         TKZVMeasureType::mtPaperHeight, 80000},
        {"circle copies height to width", TKZVEditorMode::emLabelling,
         [](TKZVMeasure& m) {
             // The circle type is set first so that SetHeight already finds a circle and carries
             // 40 mm over to the width.
             m.SetLabelType(TKZorvekType::ltCircle);
             m.SetHeight(40.0f);
         },
         TKZVMeasureType::mtLabelWidth, 40000},
        {"continuous paper zeroes margins", TKZVEditorMode::emLabelling,
         [](TKZVMeasure& m) { m.SetContinousPaper(true); }, TKZVMeasureType::mtMarginTop, 0},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner(c.Mode);
        c.Apply(owner.Measure());
        EXPECT_EQ(owner.Measure().GetSize(c.Size, false), c.Expected) << c.What;
    }
}

TEST(KZVMeasure, CountsAndScaleStayAtLeastOne) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVMeasure& m = owner.Measure();
    m.SetRows(0);
    m.SetColumns(-3);
    m.SetDrawScale(0);
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_EQ(m.Columns(), 1);
    EXPECT_EQ(m.DrawScale(), 1);
    m.SetDrawScale(20);
    // The second argument of GetSize asks for the size multiplied by the draw scale: 60000 µm at
    // 1:20 is 1200000 µm. With false it is the size on paper.
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtLabelWidth, true), 60000 * 20);
}

TEST(KZVMeasure, InnerCircleIsLimitedToTheWidth) {
    TFakeLabelOwner owner;
    // The default label is 60 mm wide, so a circle of 100 mm is cut back to 60.
    owner.Measure().SetInnerCircle(100.0f);
    EXPECT_EQ(owner.Measure().InnerCircle(), 60.0f);
    // Changing to a circle and back does not restore the earlier inner circle; it ends at 0.
    owner.Measure().SetLabelType(TKZorvekType::ltCircle);
    owner.Measure().SetLabelType(TKZorvekType::ltRect);
    EXPECT_EQ(owner.Measure().InnerCircle(), 0.0f);
}

TEST(KZVMeasure, ContinuousPaperOutsideLabellingStaysOn) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    // In a drawing, switching continuous paper off has no effect, and the grid is reduced to a
    // single row by the call.
    owner.Measure().SetContinousPaper(false);
    EXPECT_TRUE(owner.Measure().ContinousPaper());
    EXPECT_EQ(owner.Measure().Rows(), 1);
}

TEST(KZVMeasure, UnitsRestrictMarginsButNotWidthUnits) {
    TFakeLabelOwner owner(TKZVEditorMode::emLabelling, TKZVUnits::unM);
    // With metres as the unit, the 5 mm margin is still reported as 5, whereas WidthUnits does
    // convert: 60 mm is 0.06 m.
    EXPECT_FLOAT_EQ(owner.Measure().MarginLeft(), 5.0f);
    EXPECT_FLOAT_EQ(owner.Measure().WidthUnits(), 0.06f);
}

TEST(KZVMeasure, PaperNameLooksUpTheTable) {
    // Notified is the number of notifications expected and Modified the number of times the owner
    // is marked modified. Width and Height are the paper's, in micrometres.
    struct Case {
        const char* Name;
        bool Reading;
        int16_t PaperSize;
        int32_t Width, Height;
        size_t Notified;
        int Modified;
    };
    // The lookup ignores case, yet the name is kept as typed. A hit sets number and dimensions and
    // notifies once; an unknown name keeps 9 and the A4 dimensions, and "User" changes only the
    // number, to 256. The last two still count as a modification. While reading, "A5" is merely
    // stored, so the dimensions are left to the file.
    const Case cases[] = {
        {"a5", false, 11, 148000, 210000, 1, 1},
        {"No such paper", false, 9, 210000, 297000, 0, 1},
        {"User", false, 256, 210000, 297000, 0, 1},
        {"A5", true, 9, 210000, 297000, 0, 0},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner;
        // Has to be set before SetPaperName, which asks the owner for it to decide on the lookup.
        owner.Reading = c.Reading;
        TKZVMeasure& m = owner.Measure();
        m.SetPaperName(QString::fromUtf8(c.Name));
        EXPECT_EQ(m.PaperName(), QString::fromUtf8(c.Name));
        EXPECT_EQ(m.PaperSize(), c.PaperSize) << c.Name;
        EXPECT_EQ(m.GetSize(TKZVMeasureType::mtPaperWidth, false), c.Width) << c.Name;
        EXPECT_EQ(m.GetSize(TKZVMeasureType::mtPaperHeight, false), c.Height) << c.Name;
        EXPECT_EQ(owner.Notified.size(), c.Notified) << c.Name;
        EXPECT_EQ(owner.ModifiedCount, c.Modified) << c.Name;
    }
}

TEST(KZVMeasure, ReadingRaisesZeroCountsAndScaleToOne) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    owner.Measure().SetDrawScale(5);
    TJson json = KeyedJsonOf(owner.Measure(), "Measures");
    // The setters would raise a zero to 1 before it could be written, so the zeros are planted in
    // the finished JSON, and further down in the bytes, to reach the check made on reading.
    json["Rows"] = 0;
    json["Columns"] = 0;
    json["DrawScale"] = 0;
    TFakeLabelOwner fromJson(TKZVEditorMode::emDrawing);
    fromJson.Measure().ReadJson(3000, json);
    EXPECT_EQ(fromJson.Measure().Rows(), 1);
    EXPECT_EQ(fromJson.Measure().Columns(), 1);
    EXPECT_EQ(fromJson.Measure().DrawScale(), 1);

    // Rows and Columns follow the three strings and four lengths; DrawScale follows
    // the gaps, the paper size and the paper name "A4".
    QByteArray data = BinaryOf(owner.Measure());
    // For the default name "My drawing" this is 1 + 10 for the name, one length byte each for the
    // empty author and note, and 16 for width, height and both margins: offset 29.
    const qsizetype rows = 1 + owner.Measure().LabelName().toUtf8().size() + 1 + 1 + 4 * 4;
    // Adds 8 bytes for rows and columns, 8 for the gaps, 8 for the paper dimensions, 2 for the
    // paper size and 3 for "A4", giving offset 58. A field inserted before the draw scale shifts
    // both offsets.
    const qsizetype drawScale = rows + 8 + 8 + 8 + 2 + 3;
    // Eight bytes clear the rows and the columns together. The replacement has the same length, so
    // the draw scale's offset still holds.
    data.replace(rows, 8, QByteArray(8, '\0'));
    data.replace(drawScale, 4, QByteArray(4, '\0'));
    TFakeLabelOwner fromBinary(TKZVEditorMode::emDrawing);
    ReadBinary(fromBinary.Measure(), data);
    EXPECT_EQ(fromBinary.Measure().Rows(), 1);
    EXPECT_EQ(fromBinary.Measure().Columns(), 1);
    EXPECT_EQ(fromBinary.Measure().DrawScale(), 1);
}

TEST(KZVMeasure, ResetNamesByMode) {
    TFakeLabelOwner labelling;
    TFakeLabelOwner drawing(TKZVEditorMode::emDrawing);
    EXPECT_EQ(labelling.Measure().LabelName(), QStringLiteral("My label"));
    EXPECT_EQ(drawing.Measure().LabelName(), QStringLiteral("My drawing"));
}

TEST(KZVMeasure, DrawingPaperWidthMovesTheLabelAndNotifies) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    owner.Measure().SetPaperWidth(420.0f);
    EXPECT_EQ(owner.Measure().GetSize(TKZVMeasureType::mtPaperWidth, false), 420000);
    EXPECT_EQ(owner.Measure().GetSize(TKZVMeasureType::mtLabelWidth, false), 420000);
    // Two fields move, but the owner is notified once, with the value 2, and marked modified once.
    EXPECT_EQ(owner.Notified, std::vector<int>{2});
    EXPECT_EQ(owner.ModifiedCount, 1);
}

TEST(KZVMeasure, ContinuousPaperClearsTheSheetLayout) {
    TFakeLabelOwner owner;
    TKZVMeasure& m = owner.Measure();
    m.SetContinousPaper(true);
    // The four lengths were 5, 10, 4 and 4 mm and the grid 7 by 3; a single call resets them all
    // and counts as one modification.
    for (TKZVMeasureType t : {TKZVMeasureType::mtMarginLeft, TKZVMeasureType::mtMarginTop, TKZVMeasureType::mtGapHorz,
                              TKZVMeasureType::mtGapVert})
        EXPECT_EQ(m.GetSize(t, false), 0) << int(t);
    EXPECT_EQ(m.Rows(), 1);
    EXPECT_EQ(m.Columns(), 1);
    EXPECT_EQ(owner.ModifiedCount, 1);
}

TEST(KZVMeasure, DefaultSheetPlacesRowTwoColumnThree) {
    TFakeLabelOwner owner;
    const TKZVMeasure& m = owner.Measure();
    // Third column: 5000 + 2 * (60000 + 4000) = 133000 µm. The second row below works out as 10000
    // + 1 * (35000 + 4000) = 49000 µm. Both gaps are 4000 by default, so this test cannot tell
    // them apart.
    const int32_t x =
        m.GetSize(TKZVMeasureType::mtMarginLeft, false) +
        2 * (m.GetSize(TKZVMeasureType::mtLabelWidth, false) + m.GetSize(TKZVMeasureType::mtGapHorz, false));
    const int32_t y =
        m.GetSize(TKZVMeasureType::mtMarginTop, false) +
        1 * (m.GetSize(TKZVMeasureType::mtLabelHeight, false) + m.GetSize(TKZVMeasureType::mtGapVert, false));
    EXPECT_EQ(x, 133000);
    EXPECT_EQ(y, 49000);
    EXPECT_EQ(m.Rows() * m.Columns(), 21);
}

TEST(KZVMeasure, InchDrawingWritesSizesInMillimetresAndMarginsInInches) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing, TKZVUnits::unINCH);
    TKZVMeasure& m = owner.Measure();
    // SetPaperWidth takes millimetres even though the drawing's unit is inches, while
    // SetMarginLeft takes inches. The JSON keeps that split, so reading has to convert the margin
    // (1 inch to 25400 µm) but not the paper or label width.
    m.SetPaperWidth(420.0f);
    m.SetMarginLeft(1.0f);
    const TJson json = KeyedJsonOf(m, "Measures");
    EXPECT_EQ(KZVJson::Float(json, "LabelWidth"), 420.0);
    EXPECT_EQ(KZVJson::Float(json, "PaperWidth"), 420.0);
    EXPECT_EQ(KZVJson::Float(json, "MarginLeft"), 1.0);

    TFakeLabelOwner fresh(TKZVEditorMode::emDrawing, TKZVUnits::unINCH);
    fresh.Measure().ReadJson(3000, json);
    EXPECT_EQ(fresh.Measure().GetSize(TKZVMeasureType::mtLabelWidth, false), 420000);
    EXPECT_EQ(fresh.Measure().GetSize(TKZVMeasureType::mtPaperWidth, false), 420000);
    EXPECT_EQ(fresh.Measure().GetSize(TKZVMeasureType::mtMarginLeft, false), 25400);
}

// Three decimals of an inch lose up to 13 micrometres: lengths are written
// with the decimals that read back to the micrometre.
TEST(KZVMeasure, JsonLengthsReadBackToTheMicrometre) {
    TFakeLabelOwner owner(TKZVEditorMode::emLabelling, TKZVUnits::unINCH);
    const TJson json = KeyedJsonOf(owner.Measure(), "Measures");
    // Four decimals are enough here: 2.3622 * 25.4 is 59.99988 mm, which rounds to 60000 µm. With
    // three, 2.362 would come back as 59995 µm.
    EXPECT_EQ(KZVJson::Float(json, "LabelWidth"), 2.3622);  // 60 mm
    EXPECT_EQ(KZVJson::Float(json, "MarginTop"), 0.3937);   // 10 mm
    EXPECT_EQ(KZVJson::Float(json, "RowGap"), 0.1575);      // 4 mm
    TFakeLabelOwner fresh(TKZVEditorMode::emLabelling, TKZVUnits::unINCH);
    fresh.Measure().ReadJson(3000, json);
    for (const TKZVMeasureType type : {TKZVMeasureType::mtLabelWidth, TKZVMeasureType::mtMarginTop})
        EXPECT_EQ(fresh.Measure().GetSize(type, false), owner.Measure().GetSize(type, false));
}

TEST(KZVMeasure, AssignCopiesEveryField) {
    TFakeLabelOwner source(TKZVEditorMode::emDrawing);
    FillMeasure(source.Measure());
    source.Measure().SetLabelType(TKZorvekType::ltCircle);
    source.Measure().SetPaperName(QStringLiteral("A3"));
    TFakeLabelOwner target(TKZVEditorMode::emDrawing);
    // Assign bypasses the change reports of the setters: the target is neither marked modified nor
    // notified, so a caller that wants either must do it itself. Comparing the records in drawing
    // mode takes the title block into account.
    target.Measure().Assign(source.Measure());
    EXPECT_EQ(BinaryOf(target.Measure()), BinaryOf(source.Measure()));
    EXPECT_EQ(target.ModifiedCount, 0);
    EXPECT_TRUE(target.Notified.empty());
}

TEST(KZVMeasure, SettersNotifyAndMarkModifiedOnlyOnChange) {
    // Notified lists the values passed to the owner in order, so it checks both how many
    // notifications came and what they carried. Reading puts the owner into loading state before
    // the change is applied.
    struct Case {
        const char* What;
        TKZVEditorMode Mode;
        bool Reading;
        void (*Apply)(TKZVMeasure&);
        std::vector<int> Notified;
        int Modified;
    };
    const TKZVEditorMode lab = TKZVEditorMode::emLabelling;
    const TKZVEditorMode drw = TKZVEditorMode::emDrawing;
    // Changes to the label's size, its inner circle or a drawing's scale notify with 2; margins,
    // rows, label type and texts only mark the owner modified. The "same" cases repeat the
    // defaults: 60 by 35 mm, a gap of 4 mm and an empty author. Setting both paper sides of a
    // drawing notifies twice but counts as one modification. Title block texts are ignored in
    // labelling, and while reading nothing is marked.
    const Case cases[] = {
        {"width", lab, false, [](TKZVMeasure& m) { m.SetWidth(70.0f); }, {2}, 1},
        {"same width", lab, false, [](TKZVMeasure& m) { m.SetWidth(60.0f); }, {}, 0},
        {"paper width", lab, false, [](TKZVMeasure& m) { m.SetPaperWidth(200.0f); }, {}, 1},
        {"margin", lab, false, [](TKZVMeasure& m) { m.SetMarginLeft(3.0f); }, {}, 1},
        {"same gap", lab, false, [](TKZVMeasure& m) { m.SetGapColumns(4.0f); }, {}, 0},
        {"inner circle", lab, false, [](TKZVMeasure& m) { m.SetInnerCircle(4.0f); }, {2}, 1},
        {"rows", lab, false, [](TKZVMeasure& m) { m.SetRows(2); }, {}, 1},
        {"label type", lab, false, [](TKZVMeasure& m) { m.SetLabelType(TKZorvekType::ltCircle); }, {}, 1},
        {"continuous paper", lab, false, [](TKZVMeasure& m) { m.SetContinousPaper(true); }, {}, 1},
        // Kept at 1, the scale the labelling mode holds.
        {"draw scale in labelling", lab, false, [](TKZVMeasure& m) { m.SetDrawScale(5); }, {}, 0},
        {"draw scale of a drawing", drw, false, [](TKZVMeasure& m) { m.SetDrawScale(5); }, {2}, 1},
        {"draw scale while reading", lab, true, [](TKZVMeasure& m) { m.SetDrawScale(5); }, {}, 0},
        {"label name", lab, false, [](TKZVMeasure& m) { m.SetLabelName(QStringLiteral("x")); }, {}, 1},
        {"label name while reading", lab, true, [](TKZVMeasure& m) { m.SetLabelName(QStringLiteral("x")); }, {}, 0},
        {"label size", lab, false, [](TKZVMeasure& m) { m.SetLabelSizeMM(70.0f, 40.0f); }, {2}, 1},
        {"same label size", lab, false, [](TKZVMeasure& m) { m.SetLabelSizeMM(60.0f, 35.0f); }, {}, 0},
        {"drawing paper size", drw, false, [](TKZVMeasure& m) { m.SetPaperSizeMM(420.0f, 297.0f); }, {2, 2}, 1},
        {"title block", drw, false, [](TKZVMeasure& m) { m.SetPromoter(QStringLiteral("p")); }, {}, 1},
        {"title block of a label", lab, false, [](TKZVMeasure& m) { m.SetPromoter(QStringLiteral("p")); }, {}, 0},
        {"title block while reading", drw, true, [](TKZVMeasure& m) { m.SetTitle(QStringLiteral("t")); }, {}, 0},
        {"author", lab, false, [](TKZVMeasure& m) { m.SetAuthor(QStringLiteral("a")); }, {}, 1},
        {"same author", lab, false, [](TKZVMeasure& m) { m.SetAuthor({}); }, {}, 0},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner(c.Mode);
        owner.Reading = c.Reading;
        c.Apply(owner.Measure());
        EXPECT_EQ(owner.Notified, c.Notified) << c.What;
        EXPECT_EQ(owner.ModifiedCount, c.Modified) << c.What;
    }
    // The table shows only that nothing was reported; this shows that the scale of a label really
    // stayed at 1.
    TFakeLabelOwner owner;
    owner.Measure().SetDrawScale(5);
    EXPECT_EQ(owner.Measure().DrawScale(), 1);
}

// A0 at 1:2000: 1189 mm x 2000 passes 32 bits.
TEST(KZVMeasure, ScaledSizesOfLargePapersStayPositive) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing, TKZVUnits::unM);
    TKZVMeasure& m = owner.Measure();
    m.SetPaperSizeMM(841, 1189);
    m.SetDrawScale(2000);
    // 1189000 µm * 2000 is 2378000000, above the 32-bit limit of 2147483647. The int64_t operand
    // keeps the expected value itself from overflowing.
    EXPECT_EQ(m.GetSize(TKZVMeasureType::mtLabelHeight, true), int64_t{1189000} * 2000);
    // HeightUnits and WidthUnits include the draw scale: 1.189 m * 2000 is 2378 m and 0.841 m *
    // 2000 is 1682 m.
    EXPECT_FLOAT_EQ(m.HeightUnits(), 2378.0f);
    EXPECT_FLOAT_EQ(m.WidthUnits(), 1682.0f);
}

// A circle whose label follows the paper moves both paper sides with both
// label sides, so that a JSON record reads back to itself.
TEST(KZVMeasure, CircleTiedToThePaperReadsBackUnchanged) {
    for (TKZVEditorMode mode : kModes) {
        TFakeLabelOwner owner(mode);
        TKZVMeasure& m = owner.Measure();
        // In labelling the label and paper are tied only by continuous paper, so it is switched on
        // before the sizes are set; in the other modes the tie exists anyway.
        m.SetContinousPaper(true);
        m.SetLabelType(TKZorvekType::ltCircle);
        m.SetWidth(100);
        // The later call wins: the circle's width of 100 mm becomes 150 as well, and both paper
        // sides follow to 150000 µm.
        m.SetHeight(150);
        EXPECT_EQ(m.GetSize(TKZVMeasureType::mtPaperWidth, false), 150000) << int(mode);
        EXPECT_EQ(m.GetSize(TKZVMeasureType::mtPaperHeight, false), 150000) << int(mode);

        const TJson first = KeyedJsonOf(m, "Measures");
        TFakeLabelOwner fresh(mode);
        fresh.Measure().ReadJson(3000, first);
        // If one paper side had stayed behind, reading the tied sizes back could alter a label
        // side, and the second text would differ from the first.
        EXPECT_EQ(TextOf(KeyedJsonOf(fresh.Measure(), "Measures")), TextOf(first)) << int(mode);
    }
}
