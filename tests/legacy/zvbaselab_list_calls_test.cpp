/*
 * Checks that the undo lists and the modified mark stay truthful when an element's own list of
 * parts, columns or rows is changed. TSavedWithParts builds a label, empties its undo history and
 * keeps the saved bytes; a row of kListCalls supplies the element and the call to make on it. The
 * test then compares the bytes, the mark, the number of steps and the saved position, and walks
 * back and forth through undo and redo. Two further tests cover a change recorded while recording
 * is off, and QR code records that must read back as written.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvrect.h"
#include "legacy/zvtable.h"
#include "platform/binary_stream.h"
#include "tests/legacy/test_lab.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

// A label saved with one element beside a rectangle, whose colour steps
// another element's change.
struct TSavedWithParts {
    // The order counts: both elements are added and the history emptied before the save, so the
    // saved position is step 0 with nothing to undo. Saving first would tie the position to a
    // history that is then thrown away.
    explicit TSavedWithParts(const std::function<std::unique_ptr<TZVElement>(TZVCustomLab&)>& aMake) {
        Element = &Lab.AddElement(aMake(Lab), false);
        auto other = std::make_unique<TZVRect>(Lab);
        other->P1 = {500, 500};
        other->P2 = {900, 900};
        Other = &Lab.Add(std::move(other));
        Lab.ClearUndoRedo();
        TBinaryWriter writer;
        Lab.SaveToStream(writer);
        Saved = writer.Data();
    }
    // Compares the bytes themselves, so the answer does not depend on the mark that the tests are
    // checking.
    bool LabelIsSaved() { return ZVFileBytes(Lab) == Saved; }
    // An empty position means that no run of undo or redo can bring the label back to the saved
    // file.
    bool PositionKept() const { return Lab.UndoLists().Saved.At.has_value(); }
    // Unmodified only over the saved file.
    void ExpectMarkedUnlessSaved(const char* aAfter) {
        // Only one direction is an error here. A modified label whose bytes happen to equal the
        // saved ones passes; an unmodified label over other bytes does not.
        EXPECT_TRUE(Lab.Modified() || LabelIsSaved()) << "unmodified over another file after " << aAfter;
    }

    TTestLab Lab;
    TZVElement* Element = nullptr;
    TZVRect* Other = nullptr;
    QByteArray Saved;
};

template <typename E>
E& ElementAs(TZVElement& aElement) {
    // The cast is unchecked, so the Make and the Call of a row must agree on the element's class.
    return static_cast<E&>(aElement);
}

// A new poly text already holds one part, so the one added here is number 2, which the Assign rows
// address.
std::unique_ptr<TZVElement> PolyTextWithParts(TZVCustomLab& aLab) {
    auto poly = std::make_unique<TZVPolyText>(aLab);
    poly->AddPart(QStringLiteral("kg"), "10", {}, false);
    return poly;
}

std::unique_ptr<TZVElement> QrPolyWithParts(TZVCustomLab& aLab) {
    auto qr = std::make_unique<TZVQRCodePoly>(aLab);
    qr->AddPart(QStringLiteral("01"), "", {}, false);
    return qr;
}

std::unique_ptr<TZVElement> TableOfColumns(TZVCustomLab& aLab) {
    auto table = std::make_unique<TZVTable>(aLab);
    table->P1 = {1000, 1000};
    table->P2 = {5000, 4000};
    for (int i = 0; i < 3; ++i) table->AddColumn(std::make_unique<TZVColumn>(*table));
    return table;
}

// The box is 3000 wide and 2000 high, so two rows take 1000 each. The row that calls EqualizeRows
// relies on them being equal from the start.
std::unique_ptr<TZVElement> LayoutOfCells(TZVCustomLab& aLab) {
    auto layout = std::make_unique<TZVLayout>(aLab);
    layout->P1 = {1000, 1000};
    layout->P2 = {4000, 3000};
    layout->SetColCount(3);
    layout->SetRowCount(2);
    return layout;
}

// Make runs before the label is saved, and Call runs on the saved label. ChangesFile says whether
// the call must alter the bytes, and the test fails if a row is marked wrongly either way.
struct TListCall {
    const char* Name;
    std::function<std::unique_ptr<TZVElement>(TZVCustomLab&)> Make;
    std::function<void(TZVElement&)> Call;
    bool ChangesFile = true;
};

const TListCall kListCalls[] = {
    {"TZVPolyText::AddPart without a step", PolyTextWithParts,
     [](TZVElement& e) { ElementAs<TZVPolyText>(e).AddPart(QStringLiteral("x"), "21", {}, false); }},
    {"TZVPolyText::AddPart with a step", PolyTextWithParts,
     [](TZVElement& e) { ElementAs<TZVPolyText>(e).AddPart(QStringLiteral("x"), "21", {}, true); }},
    {"TZVPolyText::ClearElements", PolyTextWithParts, [](TZVElement& e) { ElementAs<TZVPolyText>(e).ClearElements(); }},
    {"TZVPolyText part's Assign", PolyTextWithParts,
     [](TZVElement& e) { ElementAs<TZVPolyText>(e).GetElement(2)->Assign(QStringLiteral("lb"), "11", {}); }},
    {"TZVQRCodePoly::AddPart without a step", QrPolyWithParts,
     [](TZVElement& e) { ElementAs<TZVQRCodePoly>(e).AddPart(QStringLiteral("x"), "21", {}, false); }},
    {"TZVQRCodePoly::ClearElements", QrPolyWithParts,
     [](TZVElement& e) { ElementAs<TZVQRCodePoly>(e).ClearElements(); }},
    {"TZVQRCodePoly part's Assign", QrPolyWithParts,
     [](TZVElement& e) { ElementAs<TZVQRCodePoly>(e).GetElement(1)->Assign(QStringLiteral("A"), "", {}); }},
    {"TZVTable::ClearColumns", TableOfColumns, [](TZVElement& e) { ElementAs<TZVTable>(e).ClearColumns(); }},
    {"TZVTable::AdjustOtherWidths", TableOfColumns,
     [](TZVElement& e) { ElementAs<TZVTable>(e).AdjustOtherWidths(nullptr, 10, false); }},
    {"TZVLayout::AddColumn", LayoutOfCells,
     [](TZVElement& e) {
         auto& layout = ElementAs<TZVLayout>(e);
         layout.AddColumn(std::make_unique<TZVColLayout>(layout.Owner(), &layout));
     }},
    {"TZVLayout::AddRow", LayoutOfCells,
     [](TZVElement& e) {
         auto& layout = ElementAs<TZVLayout>(e);
         layout.AddRow(std::make_unique<TZVRowLayout>(layout.Owner(), &layout));
     }},
    {"TZVLayout::EqualizeColumns after a write no setter tells",
     [](TZVCustomLab& l) {
         auto layout = LayoutOfCells(l);
         // Written after the columns were placed, so they still fit a width of 3000. The box is
         // now 4500 wide, and equal columns would be 1500 instead of 1000, which gives the call
         // something to change.
         layout->P2.X += 1500;
         return layout;
     },
     [](TZVElement& e) { ElementAs<TZVLayout>(e).EqualizeColumns(true); }},
    {"TZVLayout::ClearColumns", LayoutOfCells, [](TZVElement& e) { ElementAs<TZVLayout>(e).ClearColumns(); }},
    {"TZVLayout::ClearRows", LayoutOfCells, [](TZVElement& e) { ElementAs<TZVLayout>(e).ClearRows(); }},
    {"TZVLayout::Clear", LayoutOfCells, [](TZVElement& e) { ElementAs<TZVLayout>(e).Clear(); }},
    {"TZVPolyText::SetTransparent of its parts alone",
     [](TZVCustomLab& l) {
         auto poly = PolyTextWithParts(l);
         // One part is made opaque while the poly text itself stays transparent. The call then
         // finds its own value already right and must still notice the change in the part.
         ElementAs<TZVPolyText>(*poly).GetElement(1)->SetTransparent(false);
         return poly;
     },
     [](TZVElement& e) { ElementAs<TZVPolyText>(e).SetTransparent(true); }},
    // Calls that change nothing.
    {"TZVPolyText::SetTransparent to what it and its parts hold", PolyTextWithParts,
     [](TZVElement& e) { ElementAs<TZVPolyText>(e).SetTransparent(true); }, false},
    {"a part's Assign of what it holds", PolyTextWithParts,
     [](TZVElement& e) { ElementAs<TZVPolyText>(e).GetElement(2)->Assign(QStringLiteral("kg"), "10", {}); }, false},
    {"TZVQRCodePoly::ClearElements of none",
     [](TZVCustomLab& l) -> std::unique_ptr<TZVElement> {
         // The false argument makes a code without parts, so there is nothing to clear.
         return std::make_unique<TZVQRCodePoly>(l, TZVMadeBy::User, false);
     },
     [](TZVElement& e) { ElementAs<TZVQRCodePoly>(e).ClearElements(); }, false},
    {"TZVTable::ClearColumns of none",
     [](TZVCustomLab& l) -> std::unique_ptr<TZVElement> { return std::make_unique<TZVTable>(l); },
     [](TZVElement& e) { ElementAs<TZVTable>(e).ClearColumns(); }, false},
    {"TZVLayout::EqualizeRows of equal rows", LayoutOfCells,
     [](TZVElement& e) { ElementAs<TZVLayout>(e).EqualizeRows(true); }, false},
    {"TZVLayout::Clear of none",
     [](TZVCustomLab& l) -> std::unique_ptr<TZVElement> { return std::make_unique<TZVLayout>(l); },
     [](TZVElement& e) { ElementAs<TZVLayout>(e).Clear(); }, false},
};

}  // namespace

// A public call that changes an element's record is held by a step (its own,
// or one host code recorded of the element just before) or marks the label
// and loses the saved position; one that changes nothing leaves both as they
// were. No undo or redo after it ends unmodified over another file.
TEST(ZVSavedPosition, AnElementsListCallIsHeldByAStepOrMarksTheLabel) {
    // In the second pass host code has already recorded the element, so the call may rely on that
    // step instead of adding one.
    for (const bool hostStep : {false, true})
        for (const TListCall& c : kListCalls) {
            SCOPED_TRACE(std::string(c.Name) + (hostStep ? ", after host code's RecordUndo" : ""));
            TSavedWithParts lab(c.Make);
            // The starting point the later checks rest on: the bytes are those saved, there is no
            // mark and no step, and the saved position is 0.
            ASSERT_TRUE(lab.LabelIsSaved());
            ASSERT_FALSE(lab.Lab.Modified());
            ASSERT_EQ(lab.Lab.UndoCount(), 0);
            ASSERT_EQ(lab.Lab.UndoLists().Saved.At, 0);
            if (hostStep) lab.Lab.RecordUndo(TZVURAction::urProp, *lab.Element);
            const int32_t before = lab.Lab.UndoCount();
            c.Call(*lab.Element);
            if (!c.ChangesFile) {
                ASSERT_TRUE(lab.LabelIsSaved());
                // The host's step marks the label by itself, even when the call then changes
                // nothing. The saved position stays at 0, as undoing that step leads back to the
                // file.
                EXPECT_EQ(lab.Lab.Modified(), hostStep);
                EXPECT_EQ(lab.Lab.UndoCount(), before);
                EXPECT_EQ(lab.Lab.UndoLists().Saved.At, 0);
                continue;
            }
            // Guards the table: a row whose call altered nothing would make the checks that follow
            // meaningless.
            ASSERT_FALSE(lab.LabelIsSaved()) << "the call changed no byte";
            EXPECT_TRUE(lab.Lab.Modified());
            const int32_t steps = lab.Lab.UndoCount();
            if (steps == 0 && lab.PositionKept()) {
                ADD_FAILURE() << "no step holds the change, and the saved position stays";
                continue;  // an undo would stop the test builds
            }
            // With one step or more, undoing them all reaches position 0, which is the saved file.
            // With none, no undo can take the change back, so the position must be gone.
            EXPECT_EQ(lab.Lab.UndoLists().Saved.At, steps > 0 ? std::optional<int32_t>(0) : std::nullopt);
            // Adding one always gives another colour, so this surely records a step. Undoing it
            // returns to the state after the call, which must not pass for the saved file.
            lab.Other->SetColor(lab.Other->Color() + 1);
            lab.Lab.UndoRedo(TZVURAction::urUndo);
            lab.ExpectMarkedUnlessSaved("another element's step and its undo");
            // The count was taken before the other element's step, which is already undone, so
            // this takes back the call's own steps and the host's.
            for (int32_t i = 0; i < steps; ++i) lab.Lab.UndoRedo(TZVURAction::urUndo);
            lab.ExpectMarkedUnlessSaved("the undo of the call's steps");
            EXPECT_EQ(lab.LabelIsSaved(), steps > 0) << "only a step gives the saved file back";
            EXPECT_EQ(lab.Lab.Modified(), steps == 0);
            // Brings back the first step undone last: the call's or the host's where there is one,
            // otherwise the other element's colour. In both cases the label has to be marked
            // again.
            lab.Lab.UndoRedo(TZVURAction::urRedo);
            lab.ExpectMarkedUnlessSaved("a redo");
            EXPECT_TRUE(lab.Lab.Modified());
        }
}

// Host code's change recorded afterwards (its state taken, the change held,
// then RecordUndoAsWas) while host code has recording off: no step holds
// it, so it marks the label and loses the saved position; a change back to
// what the state holds leaves both as they were.
TEST(ZVSavedPosition, AHeldChangeRecordedWithRecordingOffMarksTheLabel) {
    for (const bool changes : {true, false}) {
        SCOPED_TRACE(changes ? "a change" : "the value it has");
        TSavedWithParts lab(
            [](TZVCustomLab& l) -> std::unique_ptr<TZVElement> { return std::make_unique<TZVRect>(l); });
        const TColor color = lab.Element->Color();
        ASSERT_FALSE(lab.Lab.Modified());
        ASSERT_EQ(lab.Lab.UndoLists().Saved.At, 0);
        // Recording is off from here until SetUnReIni(1), so RecordUndoAsWas has no step to add
        // and must mark the label instead.
        lab.Lab.SetUnReIni(0);
        {
            // The state must be taken before the change. The claim lasts to the end of this block,
            // so it covers both the change and its recording and is released before recording is
            // turned on again.
            const TZVElementState was = ZVElementState(*lab.Element);
            const TZVClaimedChanges held(lab.Lab, {lab.Element->Serial});
            lab.Element->SetColor(changes ? color + 1 : color);
            lab.Lab.RecordUndoAsWas(*lab.Element, was);
        }
        lab.Lab.SetUnReIni(1);
        ASSERT_EQ(lab.Lab.UndoCount(), 0);
        ASSERT_EQ(lab.LabelIsSaved(), !changes);
        EXPECT_EQ(lab.Lab.Modified(), changes);
        EXPECT_EQ(lab.PositionKept(), !changes);
        if (lab.PositionKept() && changes) continue;  // an undo would stop the test builds
        // Recording is back on, so this adds a step. Its undo must restore the mark as it was
        // before, not clear it.
        lab.Other->SetColor(lab.Other->Color() + 1);
        lab.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(lab.Lab.Modified(), changes) << "another element's step and its undo";
    }
}

// A QR code's parts added or cleared: its record reads back as written, the
// code composed from the parts as a read composes it.
TEST(ZVSavedPosition, AQrCodesPartsAddedOrClearedReadBackAsWritten) {
    const std::function<void(TZVQRCodePoly&)> calls[] = {
        [](TZVQRCodePoly& q) { q.AddPart(QStringLiteral("7"), "01", {}, false); },
        [](TZVQRCodePoly& q) { q.AddPart(QStringLiteral("7"), "01", {}, true); },
        [](TZVQRCodePoly& q) { q.ClearElements(); },
    };
    for (const auto& call : calls) {
        // A new label and code for each call, so parts added by one do not carry over into the
        // next.
        TTestLab lab;
        auto& qr = lab.Add(std::make_unique<TZVQRCodePoly>(lab));
        ASSERT_EQ(qr.Code(), QStringLiteral("QRCode"));
        call(qr);
        // The record is read into a second element and written again. If the code kept by the
        // changed element differed from what a reader composes out of the parts, the two records
        // would differ.
        const QByteArray record = ZVElementRecord(qr);
        EXPECT_EQ(ZVElementRecord(*lab.ElementFromRecord(record)), record);
    }
}
