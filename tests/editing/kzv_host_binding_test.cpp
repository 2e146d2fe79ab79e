#include "component/kzv_vcl_para.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "editing/kzv_updateprop.h"
#include "tests/component/renderer_fixture.h"
#include "tests/editing/gesture_check.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

// Texts and paragraphs bound and written by host code, as a host's in-place
// editor and its own code write them: between BeginUpdate(true) and EndUpdate().

namespace {

class HostBinding : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        label.Measure().SetLabelSizeMM(100, 60);
        LinkRecords(QStringLiteral(R"({"r": [{"Total": "12.50"}]})"));
    }
    // aWork in a bracket, one undo step.
    void Bracket(const std::function<void()>& aWork) {
        label.BeginUndoGroup();
        label.BeginUpdate(true);
        aWork();
        label.EndUpdate();
        label.EndUndoGroup();
    }
    // The texts the item draws or prints, line by line.
    QStringList Rendered(TKZVBaseItem& aItem, bool aPrint) {
        Render(aItem, aPrint);
        QStringList texts;
        for (const TPaintEntry* g : Glyphs()) texts << g->Text;
        return texts;
    }
    // The label's binary file read into a fresh label.
    void ReadInto(TKZorvek& aRead) { aRead.LoadBinary(label.SaveBinary()); }
};

// A paragraph's laid-out lines: first character, count and offsets.
std::vector<std::tuple<int32_t, int32_t, int64_t, int64_t>> Layout(const TKZVParagraph& aPara) {
    std::vector<std::tuple<int32_t, int32_t, int64_t, int64_t>> lines;
    for (const TKZVTxtInf& l : aPara.Lines()) lines.emplace_back(l.txF, l.txT, l.bX, l.bY);
    return lines;
}

}  // namespace

// While the label's data is unlinked a text written over a bound text keeps
// the binding: the text is what prints until the data is linked, then the
// data value prints; the file holds both and reads back so. While linked the
// text replaces the binding. Either way one step, whose undo gives back the
// text, the binding and the file.
TEST_F(HostBinding, ATextWrittenOverABindingKeepsItWhileTheDataIsUnlinked) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "unlinked");
        label.Clear({TKZVClear::cleItems, TKZVClear::cleUndoRedo}, false);
        auto& text = static_cast<TKZVText&>(*label.AddBaseText(10000, 10000));
        Bracket([&] { text.SetData(TKZVFillType::ftNone, QStringLiteral("{Total"), QString()); });
        label.Data()->SetLinkData(linked);
        label.Clear({TKZVClear::cleUndoRedo}, false);
        ASSERT_EQ(text.StoredFillType(), TKZVFillType::ftJson);
        ASSERT_EQ(text.Text(), QStringLiteral("Total"));
        ASSERT_EQ(Rendered(text, true), QStringList{linked ? QStringLiteral("12.50") : QStringLiteral("Total")});

        ExpectOneStep(label, "the text written", [&] { Bracket([&] { text.SetText(QStringLiteral("Lot 7")); }); });
        EXPECT_EQ(text.Text(), QStringLiteral("Lot 7"));
        EXPECT_EQ(text.StoredFillType(), linked ? TKZVFillType::ftNone : TKZVFillType::ftJson);
        EXPECT_EQ(text.FillName(), linked ? QString() : QStringLiteral("Total"));
        EXPECT_EQ(Rendered(text, true), QStringList{QStringLiteral("Lot 7")});
        TKZorvek read;
        ReadInto(read);
        auto& readText = static_cast<TKZVText&>(*read.GetItem(1));
        EXPECT_EQ(readText.Text(), QStringLiteral("Lot 7"));
        EXPECT_EQ(readText.StoredFillType(), text.StoredFillType());
        EXPECT_EQ(readText.DisplayText(), text.DisplayText()) << "shown as a read shows it";
        if (!linked) {
            label.Data()->SetLinkData(true);
            EXPECT_EQ(Rendered(text, true), QStringList{QStringLiteral("12.50")}) << "the binding prints once linked";
            label.Data()->SetLinkData(false);
        }

        label.Undo();
        EXPECT_EQ(text.Text(), QStringLiteral("Total"));
        EXPECT_EQ(text.StoredFillType(), TKZVFillType::ftJson);
        EXPECT_EQ(text.FillName(), QStringLiteral("Total"));
    }
}

// A paragraph bound by host code in a bracket is laid out as the bracket
// closes, as a paragraph given the field name as its text is: it draws the
// name, its file reads back the same, and the next inspector edit is one step
// whose undo gives back the file.
TEST_F(HostBinding, AParagraphBoundInABracketIsLaidOutAsTheBracketCloses) {
    struct Case {
        const char* Name;
        std::function<void(TKZVParagraph&)> Bind;
    };
    const Case cases[] = {
        {"SetData", [](TKZVParagraph& p) { p.SetData(TKZVFillType::ftNone, QStringLiteral("~Amount due"), {}); }},
        {"SetBinding",
         [](TKZVParagraph& p) {
             p.SetBinding({TKZVFillType::ftField, QStringLiteral("Amount due")}, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        label.Clear({TKZVClear::cleItems, TKZVClear::cleUndoRedo}, false);
        label.Data()->SetLinkData(false);
        TKZVParagraph* para = nullptr;
        TKZVParagraph* named = nullptr;  // given the name as its text
        Bracket([&] {
            para = static_cast<TKZVParagraph*>(label.AddBaseParagraph(10000, 5000, 40000, 25000));
            named = static_cast<TKZVParagraph*>(label.AddBaseParagraph(10000, 32000, 40000, 25000));
            named->SetText(QStringLiteral("Amount due"));
        });
        label.Clear({TKZVClear::cleUndoRedo}, false);
        ASSERT_TRUE(para->Lines().empty()) << "an empty paragraph has no lines";
        const QStringList drawn = Rendered(*named, false);
        ASSERT_EQ(drawn.size(), 2) << "the name takes two lines";

        Bracket([&] { c.Bind(*para); });
        ASSERT_EQ(para->Text(), QStringLiteral("Amount due"));
        EXPECT_EQ(label.PendingCount(), 0);
        EXPECT_EQ(Layout(*para), Layout(*named));
        EXPECT_EQ(Rendered(*para, false), drawn);
        EXPECT_EQ(Parting(ReadBack(label.SaveBinary()), label.SaveBinary()), "") << "read back";
        label.Clear({TKZVClear::cleUndoRedo}, false);  // the binding is a step of its own

        label.SetSelection(para, TKZVItemState::isSelected);
        TJson width = TJson::object();
        KZVJson::PutFloat(width, "ext", 0.5f);
        ExpectOneStep(label, "the next inspector edit", [&] {
            UpdateProp(label, TKZVInsProp::ipFloat, 1, static_cast<int32_t>(TKZVInsTypeBase::iyBorder), 1, width);
        });
    }
}

// Host code's SetText on a paragraph, in a bracket as its editor writes it,
// is one step, as on a text: its undo gives back the file, the paragraph's
// layout with it, and its redo the file after.
TEST_F(HostBinding, SetTextOnAParagraphIsOneStepWhoseUndoGivesBackTheFile) {
    struct Case {
        const char* Name;
        std::function<void(TKZVParagraph&)> Ready;
        bool Linked;
    };
    const Case cases[] = {
        {"an empty paragraph", [](TKZVParagraph&) {}, true},
        {"a paragraph with a text", [](TKZVParagraph& p) { p.SetText(QStringLiteral("Amount")); }, true},
        {"a paragraph bound while the data is linked",
         [](TKZVParagraph& p) { p.SetData(TKZVFillType::ftNone, QStringLiteral("~Amount due"), {}); }, true},
        {"a paragraph bound while the data is unlinked",
         [](TKZVParagraph& p) { p.SetData(TKZVFillType::ftNone, QStringLiteral("~Amount due"), {}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        label.Clear({TKZVClear::cleItems, TKZVClear::cleUndoRedo}, false);
        label.Data()->SetLinkData(c.Linked);
        TKZVParagraph* para = nullptr;
        Bracket([&] {
            para = static_cast<TKZVParagraph*>(label.AddBaseParagraph(10000, 5000, 30000, 50000));
            c.Ready(*para);
        });
        label.Clear({TKZVClear::cleUndoRedo}, false);
        const QByteArray before = label.SaveBinary();
        const size_t lines = para->Lines().size();
        const QString text = QStringLiteral("Lot 7 of the second delivery, packed in three boxes");
        ASSERT_NE(para->Text(), text);

        ExpectOneStep(label, "the text written", [&] {
            label.BeginUpdate(true);
            para->SetText(text);
            label.EndUpdate();
        });
        EXPECT_EQ(para->Text(), text);
        EXPECT_NE(label.SaveBinary(), before) << "the text changed the file";
        ASSERT_GT(para->Lines().size(), lines) << "the text is laid out in more lines";
        label.Undo();
        EXPECT_EQ(label.ItemsCount(), 1) << "the undo keeps the paragraph";
        EXPECT_EQ(Parting(label.SaveBinary(), before), "");
    }
}
