#include "legacy/zvbarcode.h"
#include "legacy/zvelement_registry.h"
#include "legacy/zvimage.h"
#include "legacy/zvline.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

TZVRect& AddRect(TTestLab& aLab, TColor aColor = 0) {
    auto rect = std::make_unique<TZVRect>(aLab);
    rect->P1 = {100, 100};
    rect->P2 = {500, 300};
    TZVRect& result = aLab.Add(std::move(rect));
    aLab.SetUnReIni(0);
    result.SetColor(aColor);
    aLab.SetUnReIni(1);
    return result;
}

// A rectangle that counts the writes of its record: a write of the whole
// file writes it, an undo step that does not hold it does not.
class TCountedRect : public TZVRect {
public:
    TCountedRect(TZVCustomLab& aOwner, int& aWrites) : TZVRect(aOwner, TZVMadeBy::Reader), fWrites(aWrites) {}
    void SaveToStream(TBinaryWriter& aWriter) const override {
        if (!Owner().CheckingSavedFile()) ++fWrites;
        TZVRect::SaveToStream(aWriter);
    }

private:
    int& fWrites;
};

// The library's classes, whose rectangles count their writes in aWrites.
TZVElementClasses CountingRects(int& aWrites) {
    std::vector<TZVElementClass> rows = ZVElementClasses().Rows();
    for (TZVElementClass& row : rows)
        if (row.Code == TZVEle::deRect)
            row.Create = [&aWrites](TZVCustomLab& aOwner) { return std::make_unique<TCountedRect>(aOwner, aWrites); };
    return TZVElementClasses(std::move(rows));
}

// Two lines and a counted rectangle, which only a write of the whole file
// writes, playing steps named by letters:
//   c  the first line takes a new colour     o  the colour it had at the save
//   h  a group of two half recorded: the first line's colour
//   H  the group's second: the second line's colour, and the group closed
//   s  a save                                l  the file saved read back
//   u  an undo                               r  a redo
//   e  the first line moved with no step, its change claimed as a drag claims it
//   b  it moved back, the claim let go, and Modified put back as the move found it
//   n  the second line's colour with recording off: no step holds it
//   a  a fourth line added                   f  its colour changed
//   k  the fourth line removed, recording nothing
//   x  the undo history cleared
struct TCountedLab {
    TCountedLab() {
        Lab.SetElementClasses(Classes);
        Lab.Add(std::make_unique<TZVLine>(Lab));
        Lab.Add(std::make_unique<TZVLine>(Lab));
        Lab.Add(std::make_unique<TCountedRect>(Lab, Writes));
        Lab.ClearUndoRedo();
    }
    TZVElement& Line(int32_t aNo) { return *Lab.GetElement(aNo); }
    void Play(char aStep) {
        switch (aStep) {
            case 'c': Line(1).SetColor(++fColour); break;
            case 'o': Line(1).SetColor(fSavedColour); break;
            case 'h':
                Lab.SetUnReIni(2);
                Line(1).SetColor(++fColour);
                break;
            case 'H':
                Line(2).SetColor(++fColour);
                Lab.SetUnReIni(1);
                break;
            case 's': {
                TBinaryWriter writer;
                Lab.SaveToStream(writer);
                fSaved = writer.Data();
                fSavedColour = Line(1).Color();
                Writes = 0;
                break;
            }
            case 'l': {
                QBuffer buffer(&fSaved);
                buffer.open(QIODevice::ReadOnly);
                Lab.LoadLabStream(buffer, false, false);
                break;
            }
            case 'n':  // recording off: no step holds it
                Lab.SetUnReIni(0);
                Line(2).SetColor(++fColour);
                Lab.SetUnReIni(1);
                break;
            case 'a': Lab.Add(std::make_unique<TZVLine>(Lab)); break;
            case 'f': Line(4).SetColor(++fColour); break;
            case 'k': Lab.RemoveElement(&Line(4), false, false); break;
            case 'x': Lab.ClearUndoRedo(); break;
            case 'u': Lab.UndoRedo(TZVURAction::urUndo); break;
            case 'r': Lab.UndoRedo(TZVURAction::urRedo); break;
            case 'e':
                fFound.emplace(Lab);
                fMoved = ZVElementRecord(Line(1));
                fDrag.emplace(Lab, std::vector<uint32_t>{Line(1).Serial});
                Line(1).SetPoint1(Line(1).P1.X + 100, Line(1).P1.Y);
                break;
            case 'b':
                Lab.RestoreElement(Line(1), fMoved);
                fDrag.reset();
                fFound->RestoreModified(Lab);
                break;
        }
    }

    int Writes = 0;
    TZVElementClasses Classes = CountingRects(Writes);
    TTestLab Lab;

private:
    TColor fColour = 0;
    TColor fSavedColour = 0;
    QByteArray fSaved;
    QByteArray fMoved;
    std::optional<TZVModifiedAsFound> fFound;
    std::optional<TZVClaimedChanges> fDrag;
};

}  // namespace

TEST(ZVUndo, SuspendedRecordingRecordsNothing) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab);
    lab.SetUnReIni(0);
    rect.SetColor(5);
    EXPECT_EQ(lab.UndoCount(), 0);
}

TEST(ZVUndo, GroupOfThreeIsOneStep) {
    TTestLab lab;
    TZVRect* rects[] = {&AddRect(lab), &AddRect(lab), &AddRect(lab), &AddRect(lab)};
    int events = 0;
    lab.OnUndoRedoEvent = [&events](TZVCustomLab&, bool, bool) { ++events; };
    lab.SetUnReIni(3);
    for (int i = 0; i < 3; ++i) rects[i]->SetColor(7);
    EXPECT_EQ(lab.UndoCount(), 1);
    EXPECT_EQ(events, 1);
    rects[3]->SetColor(7);
    EXPECT_EQ(lab.UndoCount(), 2);
    lab.SetUnReIni(1);
    lab.UndoRedo(TZVURAction::urUndo);  // the short group of one
    EXPECT_EQ(rects[3]->Color(), 0);
    lab.UndoRedo(TZVURAction::urUndo);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rects[i]->Color(), 0);
    EXPECT_EQ(lab.RedoCount(), 2);
    lab.UndoRedo(TZVURAction::urRedo);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rects[i]->Color(), 7);
}

TEST(ZVUndo, ShortGroupGetsItsRealCount) {
    TTestLab lab;
    TZVRect& a = AddRect(lab);
    TZVRect& b = AddRect(lab);
    lab.SetUnReIni(3);
    a.SetColor(1);
    b.SetColor(2);
    lab.SetUnReIni(1);
    a.SetColor(3);
    EXPECT_EQ(lab.UndoCount(), 2);
    lab.UndoRedo(TZVURAction::urUndo);
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(a.Color(), 0);
    EXPECT_EQ(b.Color(), 0);
    EXPECT_EQ(lab.ElementCount(), 2);
}

TEST(ZVUndo, OldestStepGoesAfterTheCapacity) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab);
    for (int i = 1; i <= 201; ++i) rect.SetColor(TColor(i));
    EXPECT_EQ(lab.UndoCount(), 200);
    for (int i = 0; i < 200; ++i) lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(rect.Color(), 1);
    lab.UndoRedo(TZVURAction::urUndo);  // nothing left
    EXPECT_EQ(rect.Color(), 1);
    EXPECT_EQ(lab.RedoCount(), 200);
}

TEST(ZVUndo, CreationUndoneAndRedone) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab, 9);
    lab.RecordUndo(TZVURAction::urCreate, rect);
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(lab.ElementCount(), 0);
    lab.UndoRedo(TZVURAction::urRedo);
    ASSERT_EQ(lab.ElementCount(), 1);
    auto* again = dynamic_cast<TZVRect*>(lab.GetElement(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Color(), 9);
    EXPECT_EQ(again->P2, (TZVIntPoint{500, 300}));
}

TEST(ZVUndo, DeletionUndoneRestoresTheElement) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab, 4);
    const QByteArray id = rect.ID();
    lab.RemoveElement(&rect, false, true);
    EXPECT_EQ(lab.ElementCount(), 0);
    lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(lab.ElementCount(), 1);
    EXPECT_EQ(lab.GetElement(1)->ID(), id);
    EXPECT_EQ(lab.GetElement(1)->Color(), 4);
    lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(lab.ElementCount(), 0);
}

TEST(ZVUndo, ChangeDeleteUndoUndoReachesTheRecreatedElement) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab, 1);
    rect.SetColor(2);
    lab.RemoveElement(&rect, false, true);
    lab.UndoRedo(TZVURAction::urUndo);
    lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(lab.ElementCount(), 1);
    EXPECT_EQ(lab.GetElement(1)->Color(), 1);
    lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(lab.GetElement(1)->Color(), 2);
}

TEST(ZVUndo, StepsOfMissingElementsAreSkipped) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab, 1);
    rect.SetColor(2);
    lab.SetUnReIni(0);
    lab.RemoveElement(&rect, false, false);
    lab.SetUnReIni(1);
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(lab.ElementCount(), 0);
    EXPECT_EQ(lab.UndoCount(), 0);
    EXPECT_EQ(lab.RedoCount(), 0);
}

TEST(ZVUndo, NewStepEmptiesRedo) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab);
    rect.SetColor(1);
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(lab.RedoCount(), 1);
    rect.SetColor(3);
    EXPECT_EQ(lab.RedoCount(), 0);
}

TEST(ZVUndo, EllipseAndRadiusRecordAStepEach) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab);
    rect.SetEllipse(true);
    rect.SetRadio(1.0f);
    EXPECT_EQ(lab.UndoCount(), 2);
}

// A field name that the element stores already, written again: a barcode's
// and an unbound text's, which read empty while Data is off, and a bound
// text's, which shows the field's caption. Nothing changes, so nothing is
// recorded and Modified stays clear. A bound text given a design width since
// has it cleared, in one step whose undo gives the width back.
TEST(ZVUndo, AFieldNameTheElementStoresRecordsAStepOnlyForWhatBindingChanges) {
    struct Case {
        const char* Name;
        std::function<TZVData&(TTestLab&)> Add;
        bool Bound;
        int32_t DesignWidth;
        int32_t Steps;
    };
    const auto code = [](TTestLab& aLab) -> TZVData& { return aLab.Add(std::make_unique<TZVBarCode>(aLab)); };
    const auto text = [](TTestLab& aLab) -> TZVData& { return aLab.Add(std::make_unique<TZVText>(aLab)); };
    const Case cases[] = {
        {"a barcode", code, false, 0, 0},
        {"a text", text, false, 0, 0},
        {"a bound text", text, true, 0, 0},
        {"a bound text with a design width", text, true, 1200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLab lab;
        TZVData& element = c.Add(lab);
        element.SetData(c.Bound);
        element.SetFieldName(QStringLiteral("Serial"));
        ASSERT_EQ(element.StoredFieldName(), QStringLiteral("Serial"));
        ASSERT_EQ(element.FieldName().isEmpty(), !c.Bound);
        element.DesignWidth = c.DesignWidth;
        lab.ClearUndoRedo();
        lab.SetModified(false);
        const QByteArray was = ZVFileBytes(lab);
        element.SetFieldName(QStringLiteral("Serial"));
        EXPECT_EQ(lab.UndoCount(), c.Steps);
        EXPECT_EQ(element.DesignWidth, 0);
        EXPECT_EQ(ZVFileBytes(lab) == was, c.Steps == 0);
        EXPECT_EQ(lab.Modified(), c.Steps > 0);
        lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_TRUE(ZVFileBytes(lab) == was) << "the undo does not give back the element";
    }
}

TEST(ZVUndo, RatingTransparencyIsOneStepForAChange) {
    TTestLab lab;
    TZVRank& rank = lab.Add(std::make_unique<TZVRank>(lab));
    rank.SetTransparent(false);
    EXPECT_EQ(lab.UndoCount(), 1);
    EXPECT_TRUE(rank.RankChange);
    rank.SetTransparent(false);
    EXPECT_EQ(lab.UndoCount(), 1);
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_TRUE(rank.Transparent());
    EXPECT_EQ(lab.UndoCount(), 0);
}

namespace {

class TStandIn : public TZVBase1D {
public:
    using TZVBase1D::TZVBase1D;
    TZVEle ElementType() const override { return TZVEle::deMaxicode; }
    TRefPoints GetRefPoints() const override { return {P1, P2}; }
};

}  // namespace

// Recorded under a registry that has the class, undone under one that lacks it.
TEST(ZVUndo, DeletionOfAClasslessCodeIsSkipped) {
    const TZVElementClasses withStandIn =
        ZVClassesWith(TZVEle::deMaxicode, [](TZVCustomLab& aOwner) { return std::make_unique<TStandIn>(aOwner); });
    TTestLab lab;
    lab.SetElementClasses(withStandIn);
    TStandIn& element = lab.Add(std::make_unique<TStandIn>(lab));
    lab.RemoveElement(&element, false, true);
    ASSERT_EQ(lab.UndoCount(), 1);
    lab.SetElementClasses(ZVElementClasses());
    lab.UndoRedo(TZVURAction::urUndo);  // no class has code 16
    EXPECT_EQ(lab.ElementCount(), 0);
    EXPECT_EQ(lab.UndoCount(), 0);
}

namespace {

QByteArray LabBytes(TTestLab& aLab) {
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    return writer.Data();
}

}  // namespace

// A setter given the value its element holds records nothing and leaves
// Modified as it was, on each class that overrides it too.
TEST(ZVUndo, ASetterGivenTheValueItHoldsRecordsNothing) {
    struct Case {
        const char* Name;
        std::function<TZVElement&(TTestLab&)> Add;
        std::function<void(TZVElement&)> Set;  // a value other than the element's default
        std::function<void(TZVElement&)> SetAgain;
    };
    const auto rect = [](TTestLab& aLab) -> TZVElement& { return AddRect(aLab); };
    const auto table = [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVTable>(aLab)); };
    const auto image = [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVImage>(aLab)); };
    const auto rank = [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVRank>(aLab)); };
    const auto text = [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVText>(aLab)); };
    const auto code = [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVBarCode>(aLab)); };
    const auto angle = [](TZVElement& e) { e.SetAngle(90); };
    const auto sameAngle = [](TZVElement& e) { e.SetAngle(e.Angle()); };
    const Case cases[] = {
        {"rect SetAngle", rect, angle, sameAngle},
        {"table SetAngle", table, angle, sameAngle},
        {"image SetAngle", image, angle, sameAngle},
        {"rank SetAngle", rank, angle, sameAngle},
        {"rect SetPenWidth", rect, [](TZVElement& e) { e.SetPenWidth(0.5f); },
         [](TZVElement& e) { e.SetPenWidth(e.PenWidth()); }},
        {"text SetPaddingX", text, [](TZVElement& e) { e.SetPaddingX(1.5f); },
         [](TZVElement& e) { e.SetPaddingX(e.PaddingX()); }},
        {"text SetPaddingY", text, [](TZVElement& e) { e.SetPaddingY(1.5f); },
         [](TZVElement& e) { e.SetPaddingY(e.PaddingY()); }},
        {"barcode SetFactor", code, [](TZVElement& e) { static_cast<TZVBarCode&>(e).SetFactor(2.5f); },
         [](TZVElement& e) { static_cast<TZVBarCode&>(e).SetFactor(static_cast<TZVBarCode&>(e).Factor()); }},
    };
    for (const bool marked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << (marked ? ", marked" : ", as saved"));
            TTestLab lab;
            TZVElement& element = c.Add(lab);
            const QByteArray made = ZVElementRecord(element);
            c.Set(element);
            ASSERT_NE(ZVElementRecord(element), made) << "the value is the element's default";
            lab.ClearUndoRedo();
            const QByteArray saved = LabBytes(lab);
            if (marked) lab.SetModified(true);
            ASSERT_EQ(lab.Modified(), marked);
            c.SetAgain(element);
            EXPECT_EQ(lab.UndoCount(), 0);
            EXPECT_EQ(lab.Modified(), marked);
            EXPECT_EQ(ZVFileBytes(lab), saved);
        }
    }
}

TEST(ZVUndo, DeletedElementsComeBackToTheirPlacesInTheList) {
    TTestLab lab;
    TZVRect* rects[] = {&AddRect(lab, 1), &AddRect(lab, 2), &AddRect(lab, 3), &AddRect(lab, 4)};
    const QByteArray before = LabBytes(lab);
    // Two of them in one step, the later one first.
    lab.SetUnReIni(2);
    lab.RecordUndo(TZVURAction::urDelete, *rects[2]);
    lab.RemoveElement(rects[2], false, false);
    lab.RecordUndo(TZVURAction::urDelete, *rects[0]);
    lab.RemoveElement(rects[0], false, false);
    lab.SetUnReIni(1);
    const QByteArray after = LabBytes(lab);
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(LabBytes(lab), before);
    lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(LabBytes(lab), after);
    lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(lab.ElementCount(), 4);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(lab.GetElement(i)->Color(), TColor(i));
}

TEST(ZVUndo, EveryElementClassReadsItsOwnRecordWhole) {
    TTestLab lab;
    for (const TZVElementClass& elementClass : lab.ElementClasses().Rows()) {
        const std::unique_ptr<TZVElement> made = elementClass.Create(lab);
        made->P1 = {120, 340};
        const QByteArray record = ZVElementRecord(*made);
        const std::unique_ptr<TZVElement> read = lab.ElementFromRecord(record);
        EXPECT_EQ(read->ElementType(), elementClass.Code) << elementClass.Name.toStdString();
        EXPECT_EQ(ZVElementRecord(*read), record) << elementClass.Name.toStdString();
    }
    EXPECT_THROW(lab.ElementFromRecord(QByteArray(1, char(14))), EReadError);  // a layout divider has no class
    EXPECT_THROW(lab.ElementFromRecord(QByteArray(3, char(1))), EReadError);   // cut short
}

TEST(ZVUndo, RecordsAreReadAsCurrentInADocumentFromAnOlderFile) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab, 6);
    const QByteArray record = ZVElementRecord(rect);
    lab.SetVersionForTest(15);  // lengths in tenths then
    const std::unique_ptr<TZVElement> read = lab.ElementFromRecord(record);
    EXPECT_EQ(read->P2, rect.P2);
    EXPECT_EQ(lab.FileVersion(), 15);
    rect.P2 = {900, 900};
    lab.RestoreElement(rect, record);
    EXPECT_EQ(rect.P2, (TZVIntPoint{500, 300}));
}

TEST(ZVUndo, AChangeRecordedAsItWasUndoesToThatState) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab, 6);
    const TZVElementState start = ZVElementState(rect);
    const QByteArray before = LabBytes(lab);
    lab.SetUnReIni(0);
    rect.SetColor(7);
    rect.P1 = {150, 150};
    lab.SetUnReIni(1);
    lab.RecordUndoAsWas(rect, start);
    const QByteArray after = LabBytes(lab);
    ASSERT_EQ(lab.UndoCount(), 1);
    lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(LabBytes(lab), before);
    lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(LabBytes(lab), after);
}

TEST(ZVUndo, ADeletedElementComesBackWithItsLockedFlag) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab);
    lab.SetUnReIni(0);
    rect.SetLocked(true);
    lab.SetUnReIni(1);
    lab.RemoveElement(&rect, false, true);
    lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(lab.ElementCount(), 1);
    EXPECT_TRUE(lab.GetElement(1)->Locked());
    lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(lab.ElementCount(), 0);
    lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(lab.ElementCount(), 1);
    EXPECT_TRUE(lab.GetElement(1)->Locked());
}

// An undo or redo leaves Modified set exactly when the label's file differs
// from the one last saved or read: back on the saved file it is clear.
TEST(ZVUndo, AnUndoBackToTheSavedFileLeavesTheLabelUnmodified) {
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "read" : "saved");
        TTestLab lab;
        TZVRect& rect = AddRect(lab);
        rect.SetColor(3);
        TBinaryWriter writer;
        lab.SaveToStream(writer);
        if (read) lab.LoadFromStream(writer.Data(), false, false);
        const QByteArray file = ZVFileBytes(lab);
        ASSERT_FALSE(lab.Modified());
        lab.GetElement(1)->SetColor(9);
        ASSERT_TRUE(lab.Modified());
        lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(ZVFileBytes(lab), file);
        EXPECT_FALSE(lab.Modified()) << "undone back to the file";
        lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_TRUE(lab.Modified()) << "redone away from it";
        if (read) continue;  // a read clears the history
        lab.UndoRedo(TZVURAction::urUndo);
        lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_NE(ZVFileBytes(lab), file);
        EXPECT_TRUE(lab.Modified()) << "undone past the file";
    }
}

// Modified after an undo or a redo follows the position of the undo lists at
// the last save or read, and nothing but a put-back across a save writes the
// file to tell: the whole file's writes are counted after the last save.
TEST(ZVUndo, ModifiedFollowsTheSavedPositionWithoutWritingTheFile) {
    struct Case {
        const char* Name;
        const char* Steps;
        int32_t Capacity;
        bool Modified;
        int Writes;
    };
    const Case cases[] = {
        {"undone back to the save", "scu", 200, false, 0},
        {"redone away from it", "scur", 200, true, 0},
        {"undone past the save", "csu", 200, true, 0},
        {"redone back to the save", "csur", 200, false, 0},
        {"read, then undone back to it", "slcu", 200, false, 0},
        {"the saved colour again, one position on", "scour", 200, true, 0},
        {"a new step after undoing past the save", "csucur", 200, true, 0},
        {"the save's step dropped as the oldest", "scccuu", 2, true, 0},
        {"the oldest dropped before the save's", "csccuu", 2, false, 0},
        {"a group saved half recorded, undone and redone", "hsHur", 200, true, 0},
        {"a move taken back after a save of it", "sesb", 200, true, 1},
        {"a change no step holds, undone and redone", "csnur", 200, true, 0},
        {"the history cleared after a step past the save", "scxcu", 200, true, 0},
        {"a step replaying nothing dropped below the save", "afcksuur", 200, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCountedLab counted;
        counted.Lab.UndoRedoCapacity = c.Capacity;
        const std::string steps = c.Steps;
        for (const char step : steps) counted.Play(step);
        ASSERT_EQ(counted.Lab.ElementCount(), 3);
        EXPECT_EQ(counted.Lab.Modified(), c.Modified);
        EXPECT_EQ(counted.Writes, c.Writes) << "writes of the whole file";
    }
}

// Host code's setters that record no step mark the label, and the host asks
// nothing more of it: a later step on another element, undone, leaves the
// label marked unless it is the saved file again.
TEST(ZVSavedPosition, AHostSetterThatRecordsNoStepOutlivesTheUndoOfALaterStep) {
    struct Case {
        const char* Name;
        std::function<TZVElement&(TTestLab&)> Add;
        std::function<void(TZVElement&)> Set;
    };
    const auto rect = [](TTestLab& aLab) -> TZVElement& { return AddRect(aLab); };
    const Case cases[] = {
        {"SetPoint1", rect, [](TZVElement& e) { e.SetPoint1(200, 150); }},
        {"SetPoint2", rect, [](TZVElement& e) { e.SetPoint2(900, 700); }},
        {"SetBorderRadio", rect, [](TZVElement& e) { e.SetBorderRadio(2); }},
        {"TZVAskText::SetAnswer",
         [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVAskText>(aLab)); },
         [](TZVElement& e) { dynamic_cast<TZVAskText&>(e).SetAnswer(QStringLiteral("Otra")); }},
        {"TZVListText::SetValueList",
         [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVListText>(aLab)); },
         [](TZVElement& e) { dynamic_cast<TZVListText&>(e).SetValueList(QStringLiteral("Rojo")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLab lab;
        TZVElement& edited = c.Add(lab);
        TZVRect& other = AddRect(lab);
        const QByteArray saved = LabBytes(lab);
        const QByteArray was = ZVElementRecord(edited);
        c.Set(edited);
        ASSERT_NE(ZVElementRecord(edited), was) << "the setter changed nothing";
        ASSERT_EQ(lab.UndoCount(), 0) << "the setter recorded a step";
        ASSERT_TRUE(lab.Modified());
        other.SetColor(0x0000FF);
        ASSERT_EQ(lab.UndoCount(), 1);
        lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(other.Color(), 0);
        ASSERT_NE(ZVElementRecord(edited), was) << "the setter's change is not in the label";
        ASSERT_NE(ZVFileBytes(lab), saved) << "the setter's change is in the saved file";
        EXPECT_TRUE(ModifiedOrSaved(lab, saved)) << c.Name << ", then a step on another element undone";
    }
}

// Host code that edits with recording off in the event of an undo, the
// element the step took back or another: no step holds the edit, so a redo
// and an undo back to the saved position leave the label marked unless it is
// the saved file again.
TEST(ZVSavedPosition, AnEditWithRecordingOffInTheUndoEventOutlivesARedoAndAnUndo) {
    for (const bool ofTheStep : {false, true}) {
        SCOPED_TRACE(ofTheStep ? "the element the step took back" : "another element");
        TTestLab lab;
        TZVRect& stepped = AddRect(lab);
        TZVRect& other = AddRect(lab);
        TZVRect& target = ofTheStep ? stepped : other;
        const QByteArray saved = LabBytes(lab);
        stepped.SetColor(0x0000FF);
        ASSERT_EQ(lab.UndoCount(), 1);
        bool edited = false;
        lab.OnUndoRedoEvent = [&](TZVCustomLab& aLab, bool, bool) {
            if (edited) return;
            edited = true;
            aLab.SetUnReIni(0);
            target.SetPenWidth(0.7f);
            aLab.SetUnReIni(1);
        };
        lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_TRUE(edited);
        lab.UndoRedo(TZVURAction::urRedo);
        lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(lab.UndoCount(), 0);
        ASSERT_EQ(stepped.Color(), 0);
        ASSERT_NE(ZVFileBytes(lab), saved) << "the host's edit is not in the label";
        EXPECT_TRUE(ModifiedOrSaved(lab, saved))
            << "an edit with recording off in the undo event, then a redo and an undo";
    }
}

// Host code may delete anything from any event, also the element whose
// setter's step fires it.
TEST(ZVUndo, ASetterSurvivesAHostThatDeletesItsElementInTheStepsEvent) {
    TTestLab lab;
    TZVRect& rect = AddRect(lab);
    const uint32_t serial = rect.Serial;
    lab.OnUndoRedoEvent = [&](TZVCustomLab& aLab, bool, bool) {
        if (TZVElement* element = aLab.ElementBySerial(serial)) aLab.RemoveElement(element, false, false);
    };
    rect.SetColor(0x0000FF);
    lab.OnUndoRedoEvent = nullptr;
    EXPECT_EQ(lab.ElementBySerial(serial), nullptr);
}

// Host code hears of a setter once its whole change is made (a line's points
// in order, a text showing its binding), and may delete the element there.
TEST(ZVUndo, HostCodeInTheStepsEventSeesTheWholeChangeAndMayDeleteTheElement) {
    struct Case {
        const char* Name;
        std::function<TZVElement&(TTestLab&)> Add;
        std::function<void(TZVElement&)> Set;
        std::function<bool(TZVElement&)> Whole;
    };
    const auto line = [](TTestLab& aLab) -> TZVElement& {
        TZVLine& l = aLab.Add(std::make_unique<TZVLine>(aLab));
        l.P1 = {1000, 1000};
        l.P2 = {3000, 1000};
        return l;
    };
    const auto inOrder = [](TZVElement& e) { return e.P1.X <= e.P2.X; };
    const Case cases[] = {
        {"line X2", line, [](TZVElement& e) { e.SetX2(0.5f); }, inOrder},
        {"line X1", line, [](TZVElement& e) { e.SetX1(4.0f); }, inOrder},
        {"text bound",
         [](TTestLab& aLab) -> TZVElement& {
             TZVText& t = aLab.Add(std::make_unique<TZVText>(aLab));
             t.SetFieldName(QStringLiteral("Name"));
             t.SetData(false);
             t.SetText(QStringLiteral("Own"));
             return t;
         },
         [](TZVElement& e) { static_cast<TZVText&>(e).SetData(true); },
         [](TZVElement& e) { return static_cast<TZVText&>(e).Text() != QStringLiteral("Own"); }},
        {"text field name",
         [](TTestLab& aLab) -> TZVElement& {
             TZVText& t = aLab.Add(std::make_unique<TZVText>(aLab));
             t.SetFieldName(QStringLiteral("Name"));
             t.SetData(true);
             return t;
         },
         [](TZVElement& e) { static_cast<TZVText&>(e).SetFieldName(QStringLiteral("Other")); },
         [](TZVElement& e) { return static_cast<TZVText&>(e).StoredFieldName() == QStringLiteral("Other"); }},
        {"rank angle", [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVRank>(aLab)); },
         [](TZVElement& e) { e.SetAngle(90); }, [](TZVElement& e) { return e.Angle() == 90; }},
        {"table angle", [](TTestLab& aLab) -> TZVElement& { return aLab.Add(std::make_unique<TZVTable>(aLab)); },
         [](TZVElement& e) { e.SetAngle(90); }, [](TZVElement& e) { return e.Angle() == 90; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLab lab;
        TZVElement& element = c.Add(lab);
        const uint32_t serial = element.Serial;
        int heard = 0;
        lab.OnUndoRedoEvent = [&](TZVCustomLab& aLab, bool, bool) {
            TZVElement* named = aLab.ElementBySerial(serial);
            if (!named) return;
            ++heard;
            EXPECT_TRUE(c.Whole(*named));
            aLab.RemoveElement(named, false, false);
        };
        c.Set(element);
        lab.OnUndoRedoEvent = nullptr;
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(lab.ElementBySerial(serial), nullptr);
    }
}
