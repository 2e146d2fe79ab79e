#include "legacy/zvbaselab.h"
#include "legacy/zvbaselab_printinfo.h"
#include "legacy/zvelement_registry.h"
#include "legacy/zvrect.h"
#include "platform/binary_stream.h"
#include "tests/legacy/prop_values.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A label saved with one element of a class beside a rectangle, whose colour
// steps another element's change.
struct TSavedPair {
    explicit TSavedPair(const TZVElementClass& aClass) {
        Element = &Lab.AddElement(aClass.Create(Lab), false);
        Element->P1 = {1000, 1000};
        Element->P2 = {3000, 2000};
        auto other = std::make_unique<TZVRect>(Lab);
        other->P1 = {500, 500};
        other->P2 = {900, 900};
        Other = &Lab.Add(std::move(other));
        Save();
    }
    void Save() {
        TBinaryWriter writer;
        Lab.SaveToStream(writer);
        Saved = writer.Data();
    }
    // A step of the other element, and its undo.
    void StepAndUndo() {
        Other->SetColor(Other->Color() + 1);
        Lab.UndoRedo(TZVURAction::urUndo);
    }
    bool LabelIsSaved() { return ZVFileBytes(Lab) == Saved; }

    TTestLab Lab;
    TZVElement* Element = nullptr;
    TZVRect* Other = nullptr;
    QByteArray Saved;
};

const QString kLocked = QStringLiteral("Locked");  // no file holds it

// Calls aCheck for each published property of each element class but
// Locked; the number of properties it changed the file with.
int ForEachProperty(const std::function<void(const TZVElementClass&, const TZVPropInfo&)>& aCheck) {
    int count = 0;
    for (const TZVElementClass& elementClass : ZVElementClasses().Rows())
        for (const TZVPropInfo& info : elementClass.Properties)
            if (info.Name != kLocked) {
                SCOPED_TRACE(elementClass.Name.toStdString() + "." + info.Name.toStdString());
                aCheck(elementClass, info);
                ++count;
            }
    return count;
}

}  // namespace

TEST(ZVSavedPosition, AnElementSetterWithRecordingOffKeepsTheLabelMarkedThroughAnUndoBackToTheSave) {
    int changed = 0;
    ForEachProperty([&](const TZVElementClass& aClass, const TZVPropInfo& aInfo) {
        TSavedPair pair(aClass);
        pair.Lab.SetUnReIni(0);
        aInfo.Set(*pair.Element, OtherValue(aInfo, aInfo.Get(*pair.Element)));
        pair.Lab.SetUnReIni(1);
        if (pair.LabelIsSaved()) return;
        ++changed;
        EXPECT_TRUE(pair.Lab.Modified()) << "a change no step holds leaves the label unmarked";
        pair.StepAndUndo();
        EXPECT_TRUE(pair.Lab.Modified()) << "undone back to the save, the label is not its saved file";
    });
    EXPECT_GT(changed, 150);
}

TEST(ZVSavedPosition, AnElementSetterThatRecordsItsStepUndoesBackToTheSavedFileUnmarked) {
    int recorded = 0;
    ForEachProperty([&](const TZVElementClass& aClass, const TZVPropInfo& aInfo) {
        TSavedPair pair(aClass);
        aInfo.Set(*pair.Element, OtherValue(aInfo, aInfo.Get(*pair.Element)));
        if (pair.LabelIsSaved()) return;
        EXPECT_TRUE(pair.Lab.Modified());
        if (pair.Lab.UndoCount() == 0) {
            // A setter that records nothing: no step gives the file back.
            pair.StepAndUndo();
            EXPECT_TRUE(pair.Lab.Modified());
            return;
        }
        ++recorded;
        pair.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_TRUE(pair.LabelIsSaved());
        EXPECT_FALSE(pair.Lab.Modified());
        pair.Lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_TRUE(pair.Lab.Modified());
    });
    EXPECT_GT(recorded, 150);
}

TEST(ZVSavedPosition, AChangeOfThePageSetUpKeepsTheLabelMarkedThroughAnUndoBackToTheSave) {
    struct Case {
        const char* Name;
        std::function<void(TTestLab&)> Change;
    };
    const Case cases[] = {
        {"frame style", [](TTestLab& l) { l.Frame().SetStyle(TZVFrameStyle::fsOneLine); }},
        {"frame colour", [](TTestLab& l) { l.Frame().SetColor(0x112233); }},
        {"frame distance", [](TTestLab& l) { l.Frame().SetDist1(3); }},
        {"frame radius", [](TTestLab& l) { l.Frame().SetRadio(2); }},
        {"frame pen width", [](TTestLab& l) { l.Frame().SetPenWidth(0.5f); }},
        {"title font height", [](TTestLab& l) { l.Title().SetFontHeight(9); }},
        {"title position", [](TTestLab& l) { l.Title().SetPositionY(4); }},
        {"labels printed", [](TTestLab& l) { l.PrintInfo().SetNumLabs(12); }},
        {"margin colour", [](TTestLab& l) { l.PrintInfo().SetMarginColor(0x445566); }},
        {"continuous paper", [](TTestLab& l) { l.PrintInfo().SetContinousPaper(true); }},
        {"alignment guide", [](TTestLab& l) { l.BackSurf().SetAlignX(11); }},
        {"units", [](TTestLab& l) { l.SetUnits(TZVUnits::unINCH); }},
        {"data linked", [](TTestLab& l) { l.SetLinkData(true); }},
        {"data access", [](TTestLab& l) { l.SetDataAccessType(TZVDataAccessType::daNone); }},
        {"a counter added", [](TTestLab& l) { l.AddCounter(std::make_unique<TZVCounter>()); }},
    };
    for (const bool stepFirst : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (stepFirst ? ", after a step" : ", before a step"));
            TSavedPair pair(*ZVElementClasses().Find(uint8_t(TZVEle::deRect)));
            pair.Lab.Measure().SetNuVer(3);
            pair.Save();
            if (stepFirst) pair.Element->SetColor(0x010203);
            c.Change(pair.Lab);
            ASSERT_FALSE(pair.LabelIsSaved());
            EXPECT_TRUE(pair.Lab.Modified());
            if (stepFirst)
                pair.Lab.UndoRedo(TZVURAction::urUndo);
            else
                pair.StepAndUndo();
            EXPECT_TRUE(pair.Lab.Modified()) << "undone back to the save, the label is not its saved file";
        }
}

// The print range and the first row and column are the run's: the file
// holds them as a read leaves them, so that setting them changes no byte and
// keeps the label on its saved position.
TEST(ZVSavedPosition, TheRunsPrintSettingsChangeNoByteAndMarkNothing) {
    struct Case {
        const char* Name;
        std::function<void(TZVPrintInfo&)> Change;
        std::function<bool(const TZVPrintInfo&)> Changed;
    };
    const Case cases[] = {
        {"print range",
         [](TZVPrintInfo& p) {
             p.SetLastLab(7);
             p.SetFirstLab(3);
         },
         [](const TZVPrintInfo& p) { return p.FirstLab() == 3 && p.LastLab() == 7; }},
        {"first row", [](TZVPrintInfo& p) { p.SetFirstRow(2); },
         [](const TZVPrintInfo& p) { return p.FirstRow() == 2; }},
        {"first column", [](TZVPrintInfo& p) { p.SetFirstCol(3); },
         [](const TZVPrintInfo& p) { return p.FirstCol() == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSavedPair pair(*ZVElementClasses().Find(uint8_t(TZVEle::deRect)));
        pair.Lab.Measure().SetNuHor(3);
        pair.Lab.Measure().SetNuVer(3);
        pair.StepAndUndo();
        pair.Save();
        ASSERT_FALSE(pair.Lab.Modified());
        const std::optional<int32_t> savedAt = pair.Lab.UndoLists().Saved.At;
        ASSERT_TRUE(savedAt.has_value());
        TZVPrintInfo& info = pair.Lab.PrintInfo();
        c.Change(info);
        ASSERT_TRUE(c.Changed(info));
        EXPECT_TRUE(pair.LabelIsSaved());
        EXPECT_FALSE(pair.Lab.Modified());
        EXPECT_EQ(pair.Lab.UndoLists().Saved.At, savedAt);
        // An undo back to the save finds the label its saved file (the test builds check it).
        pair.Lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_TRUE(pair.Lab.Modified());
        pair.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_FALSE(pair.Lab.Modified());
        EXPECT_TRUE(c.Changed(info));
    }
}

// A field written where no setter tells (a public point), then an undo back
// to the save: the label cannot know, and the test builds say so loudly.
TEST(ZVSavedPosition, TheTestBuildsStopWhereAClearModifiedMeetsAFileThatIsNotTheSavedOne) {
#ifdef NDEBUG
    GTEST_SKIP() << "the check is in the test builds only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TSavedPair pair(*ZVElementClasses().Find(uint8_t(TZVEle::deRect)));
    pair.StepAndUndo();
    ASSERT_FALSE(pair.Lab.Modified());
    pair.Other->SetColor(7);
    pair.Element->P1.X += 100;
    EXPECT_DEATH(pair.Lab.UndoRedo(TZVURAction::urUndo), "not modified, but its file differs from the one saved");
#endif
}

// Host code adds an element with no step and deletes it with one (or moves it
// in the list with one first): the label is its saved file again, but the
// undo of the deletion brings back an element that the saved file lacks.
TEST(ZVSavedPosition, AnElementAddedWithNoStepKeepsTheLabelMarkedWhenItsRecordedDeletionIsUndone) {
    for (const bool movedFirst : {false, true}) {
        SCOPED_TRACE(movedFirst ? "moved in the list by a step first" : "deleted at once");
        TSavedPair pair(*ZVElementClasses().Find(uint8_t(TZVEle::deRect)));
        TZVRect& added = pair.Lab.Add(std::make_unique<TZVRect>(pair.Lab));
        added.P1 = {1200, 1200};
        added.P2 = {1800, 1600};
        ASSERT_EQ(pair.Lab.UndoCount(), 0);
        ASSERT_TRUE(pair.Lab.Modified());
        if (movedFirst) {
            pair.Lab.RecordUndo(TZVURAction::urOrder, added);
            pair.Lab.MoveElement(added, true);
        }
        pair.Lab.RemoveElement(&added, false, true);
        ASSERT_TRUE(pair.LabelIsSaved()) << "added and deleted: the saved file again";
        const int32_t steps = pair.Lab.UndoCount();
        ASSERT_EQ(steps, movedFirst ? 2 : 1);
        for (int32_t i = 0; i < steps; ++i) pair.Lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(pair.Lab.ElementCount(), 3) << "the undo brought the element back";
        ASSERT_FALSE(pair.LabelIsSaved());
        EXPECT_TRUE(pair.Lab.Modified()) << "undone back to the save with an element the saved file lacks";
    }
}

// The label's own whole-part setters (another frame, title, page set-up,
// background or print information taken in, or all of them from another
// label) change the file: they mark the label, and a later step undone
// leaves it marked.
TEST(ZVSavedPosition, ALabelPartTakenInWholeKeepsTheLabelMarkedThroughAnUndoBackToTheSave) {
    struct Case {
        const char* Name;
        std::function<void(TTestLab& aLab, TTestLab& aOther)> Change;
    };
    const Case cases[] = {
        {"SetFrame",
         [](TTestLab& l, TTestLab& o) {
             o.Frame().SetStyle(TZVFrameStyle::fsOneLine);
             l.SetFrame(&o.Frame());
         }},
        {"SetTitle",
         [](TTestLab& l, TTestLab& o) {
             o.Title().Text = QStringLiteral("Otro");
             l.SetTitle(&o.Title());
         }},
        {"SetMeasure",
         [](TTestLab& l, TTestLab& o) {
             o.Measure().SetNuHor(4);
             l.SetMeasure(&o.Measure());
         }},
        {"SetBackSurf",
         [](TTestLab& l, TTestLab& o) {
             o.BackSurf().SetColor(0x123456);
             l.SetBackSurf(&o.BackSurf());
         }},
        {"SetPrintInfo",
         [](TTestLab& l, TTestLab& o) {
             o.PrintInfo().SetNumLabs(9);
             l.SetPrintInfo(&o.PrintInfo());
         }},
        {"Assign",
         [](TTestLab& l, TTestLab& o) {
             o.Frame().SetDist1(4);
             l.Assign(o);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSavedPair pair(*ZVElementClasses().Find(uint8_t(TZVEle::deRect)));
        TTestLab other;
        c.Change(pair.Lab, other);
        ASSERT_FALSE(pair.LabelIsSaved()) << "the setter changed nothing";
        if (!pair.Lab.Modified()) {
            ADD_FAILURE() << "a setter of the page set-up leaves the label unmarked";
            continue;
        }
        pair.StepAndUndo();
        EXPECT_TRUE(pair.Lab.Modified()) << "undone back to the save, the label is not its saved file";
    }
}

// Host code that records a change after making it takes the element's state
// first and holds the change (TZVClaimedChanges) until it records the state: the
// step's undo gives back the saved file, unmarked as after a gesture's undo.
// Without the scope the change is held by no step: the label stays marked.
TEST(ZVSavedPosition, AHostChangeRecordedAfterwardsUndoesBackToTheSavedFileUnmarkedWhenHeld) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held while made" : "not held");
        TSavedPair pair(*ZVElementClasses().Find(uint8_t(TZVEle::deRect)));
        const TZVElementState was = ZVElementState(*pair.Element);
        {
            std::optional<TZVClaimedChanges> scope;
            if (held) scope.emplace(pair.Lab, std::vector<uint32_t>{pair.Element->Serial});
            pair.Element->SetPoint1(1500, 1200);
            pair.Lab.RecordUndoAsWas(*pair.Element, was);
        }
        ASSERT_EQ(pair.Lab.UndoCount(), 1);
        ASSERT_FALSE(pair.LabelIsSaved());
        EXPECT_TRUE(pair.Lab.Modified());
        pair.Lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_TRUE(pair.LabelIsSaved()) << "the undo does not give back the saved file";
        EXPECT_EQ(pair.Lab.Modified(), !held) << "undone back to the saved file";
    }
}

// Modified as an edit found it is not given back over a step recorded
// meanwhile, also when the history is full and the step drops its oldest
// one, so that the count of steps is as found.
TEST(ZVSavedPosition, ModifiedAsFoundIsNotGivenBackOverAStepThatAFullHistoryMadeRoomFor) {
    TSavedPair pair(*ZVElementClasses().Find(uint8_t(TZVEle::deRect)));
    pair.Lab.UndoRedoCapacity = 2;
    pair.Other->SetColor(1);
    pair.Other->SetColor(2);
    pair.Save();
    ASSERT_FALSE(pair.Lab.Modified());
    const TZVModifiedAsFound found(pair.Lab);
    pair.Element->SetColor(0x00FF00);
    ASSERT_EQ(pair.Lab.UndoCount(), 2) << "the history is not full";
    ASSERT_FALSE(pair.LabelIsSaved());
    found.RestoreModified(pair.Lab);
    EXPECT_TRUE(pair.Lab.Modified()) << "a step recorded meanwhile, and the label unmarked";
}
