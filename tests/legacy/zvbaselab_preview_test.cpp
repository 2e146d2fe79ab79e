/*
 * Checks the preview pages that a label component builds and keeps: which pages are built up
 * front, what a request for another page adds, when one is dropped and what a page shows. The
 * bench loads a one-text label, builds the preview at once and leaves the tests to read the cached
 * page numbers and the recorded display lists. Later tests load their own labels, build single
 * pages and compare them with the whole run, or look at the clip regions of round labels.
 */
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer.h"
#include "platform/ui_services.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_print.h"
#include "tests/legacy/legacy_fixture_text.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// A label of fixed contents whose run fills aPages pages of 3 x 7 labels.
struct TPreviewBench {
    // The page count rests on the fixture sheet's 21 labels a page: aPages of 3 stores a run of 63
    // labels.
    explicit TPreviewBench(int32_t aPages) {
        fixture::Sheet sheet;
        sheet.Range.NumLabs = 21 * aPages;
        Lab.SetTextMeasurer(&Measurer);
        LoadLab(Lab, fixture::SheetFile(2810, sheet, 1, [](fixture::Writer& w) {
                    fixture::Text(w, fixture::Points(500, 600, 500, 600), {}, {});
                }));
        Lab.BuildOnDemandPreview();
    }
    // Page numbers in cache order, not sorted, so a test can also see in which order pages were
    // added.
    std::vector<int32_t> Cached() const {
        std::vector<int32_t> pages;
        for (int32_t i = 0; i < Lab.CachedPageCount(); ++i) pages.push_back(Lab.CachedPageNo(i));
        return pages;
    }
    // Lab keeps a pointer to this, so it is declared first and destroyed last.
    TFixedTextMeasurer Measurer;
    TTestLab Lab;
};

QStringList TextsOf(const TRecordedPage& aPage) {
    QStringList texts;
    for (const TDisplayEntry* e : TextEntries(aPage.List)) texts << e->Primitive.Text;
    return texts;
}

TEST(ZVPreviewPages, AFewPagesAreBuiltAtOnce) {
    TPreviewBench bench(3);
    EXPECT_EQ(bench.Lab.TotalPages(), 3);
    EXPECT_EQ(bench.Cached(), (std::vector<int32_t>{1, 2, 3}));
    // Pages count from 1 to TotalPages; a number outside that range gives null rather than an
    // error.
    EXPECT_EQ(bench.Lab.GetPage(4), nullptr);
    EXPECT_EQ(bench.Lab.GetPage(0), nullptr);
    const TRecordedPage* page = bench.Lab.GetPage(2);
    ASSERT_NE(page, nullptr);
    // One pixel a tenth of a millimetre; hundredths mapped onto it.
    EXPECT_EQ(page->Pixels, (TCanvasSize{2100, 2970}));
    EXPECT_EQ(page->List.States.at(0).Mapping.WindowExt, (TCanvasSize{21000, 29700}));
    EXPECT_EQ(page->List.States.at(0).Mapping.ViewportExt, (TCanvasSize{2100, 2970}));
    EXPECT_EQ(TextsOf(*page).size(), 21);
    EXPECT_FALSE(DefaultUIServices().Busy());
}

TEST(ZVPreviewPages, LandscapeTurnsThePage) {
    TPreviewBench bench(1);
    bench.Lab.PrintInfo().Orientation = TPrinterOrientation::poLandscape;
    // The bench has already built an upright preview, so the new orientation needs a second build.
    // The sides then swap, 2100 x 2970 becoming 2970 x 2100.
    bench.Lab.BuildOnDemandPreview();
    EXPECT_EQ(bench.Lab.GetPage(1)->Pixels, (TCanvasSize{2970, 2100}));
}

TEST(ZVPreviewPages, OnDemandPagesAroundTheRequest) {
    TPreviewBench bench(11);
    // Of eleven pages the first four and the last four are built at the start, leaving 5, 6 and 7
    // open.
    EXPECT_EQ(bench.Cached(), (std::vector<int32_t>{1, 2, 3, 4, 8, 9, 10, 11}));
    // A page not yet built is built at once, then its neighbours.
    const TRecordedPage* five = bench.Lab.GetPage(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(TextsOf(*five).size(), 21);
    // The requested page is appended first, then the neighbours still lacking. Pages 2, 3, 4 and 8
    // are cached already and are not added twice.
    EXPECT_EQ(bench.Cached(), (std::vector<int32_t>{1, 2, 3, 4, 8, 9, 10, 11, 5, 6, 7}));
    EXPECT_EQ(bench.Lab.PrintInfo().RequestPage, 5);
    EXPECT_FALSE(bench.Lab.GetPrevData);
    EXPECT_NE(bench.Lab.GetPage(6), nullptr);
    EXPECT_EQ(bench.Lab.CachedPageCount(), 11);
}

TEST(ZVPreviewPages, MoreThanThirtyCachedDropsTheThirteenthEntry) {
    TPreviewBench bench(60);
    for (int32_t page : {5, 15, 25, 35}) bench.Lab.GetPage(page);
    // Eight pages come from the build (1 to 4 and 57 to 60). Page 5 adds 5 to 8, and each of the
    // other three requests adds itself and three neighbours on either side: 8 + 4 + 7 + 7 + 7 =
    // 33.
    ASSERT_EQ(bench.Lab.CachedPageCount(), 33);
    // Index 12 is the thirteenth entry. It is read before the next request, because that request
    // removes it and moves later entries up.
    const int32_t dropped = bench.Lab.CachedPageNo(12);
    bench.Lab.GetPage(45);
    const std::vector<int32_t> cached = bench.Cached();
    EXPECT_EQ(std::count(cached.begin(), cached.end(), dropped), 0);
    // The requested page comes in, one entry goes out, and six neighbours follow without dropping
    // more: 39 pages.
    EXPECT_EQ(cached.size(), 33u + 1 - 1 + 6);
}

TEST(ZVPreviewPages, ALoadClearsThePages) {
    TPreviewBench bench(2);
    ASSERT_EQ(bench.Lab.CachedPageCount(), 2);
    // The new file has no elements. Pages kept past the load would still show the label it
    // replaced.
    LoadLab(bench.Lab, fixture::SheetFile(2810, {}, 0, [](fixture::Writer&) {}));
    EXPECT_EQ(bench.Lab.CachedPageCount(), 0);
}

// A page built alone shows what the same page of the whole run shows.
void ExpectPagesBuiltAloneMatch(TZVCustomLab& aLab) {
    aLab.BuildOnDemandPreview();
    // Up to ten pages are built as one run. Beyond that they are built alone, and the comparison
    // below would set single pages against single pages.
    ASSERT_LE(aLab.TotalPages(), 10);
    std::vector<QStringList> whole;
    for (int32_t page = 1; page <= aLab.TotalPages(); ++page) whole.push_back(TextsOf(*aLab.GetPage(page)));
    // Going backwards keeps a page from passing merely because the page before it left the right
    // counter or record behind.
    for (int32_t page = aLab.TotalPages(); page >= 1; --page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(TextsOf(aLab.BuildPreviewPage(page)), whole[size_t(page - 1)]);
    }
}

// A counter from 1 to 5, each value twice, on pages of three labels gives 1 1 2, 2 3 3, 4 4 5 and
// 5. Page 2 therefore opens with the second copy of 2.
TEST(ZVPreviewPages, CounterPagesBuiltAloneStartMidRepetition) {
    fixture::Sheet sheet;
    sheet.Size.NuVer = 3;
    sheet.Size.NuHor = 1;
    sheet.Counters = {{1, 5, 5, 1, -1, -1, {}, "NUM"}};
    fixture::Data data;
    data.Bound = true;
    data.FieldName = "NUM";
    TTestLab lab;
    TFixedTextMeasurer measurer;
    lab.SetTextMeasurer(&measurer);
    LoadLab(lab, fixture::SheetFile(2810, sheet, 1, [&](fixture::Writer& w) {
                fixture::Text(w, fixture::Points(500, 600, 500, 600), data, {});
            }));
    lab.PrintInfo().SetRepetition(2);
    ExpectPagesBuiltAloneMatch(lab);
    EXPECT_EQ(TextsOf(*lab.GetPage(2)), (QStringList{"2", "3", "3"}));
}

TEST(ZVPreviewPages, RecordPagesBuiltAloneStartMidRecord) {
    TComponent form;
    auto& items = *form.Own<TMemDataSet>();
    items.SetName(QStringLiteral("Items"));
    items.AddField(QStringLiteral("NAME"), TFieldType::ftString);
    items.AddField(QStringLiteral("COPIES"), TFieldType::ftInteger);
    int record = 0;
    // Copies of 2, 0 and 3 make five labels. With three to a page, page 2 has to pass over R2 and
    // start at the second label of R3.
    for (int copies : {2, 0, 3}) items.AppendRecord({QStringLiteral("R%1").arg(++record), copies});
    TTestLab& lab = *form.Own<TTestLab>();
    TFixedTextMeasurer measurer;
    lab.SetTextMeasurer(&measurer);
    lab.OpenCloseData = true;
    LoadLab(lab, fixture::DataLabel(QStringLiteral("Items")));
    lab.Measure().SetNuVer(3);
    lab.Measure().SetNuHor(1);
    ExpectPagesBuiltAloneMatch(lab);
    EXPECT_EQ(TextsOf(*lab.GetPage(1)), (QStringList{"R1", "R1", "R3"}));
    EXPECT_EQ(TextsOf(*lab.GetPage(2)), (QStringList{"R3", "R3"}));
    EXPECT_FALSE(items.ControlsDisabled());
}

// The clip regions of a recorded page's states.
std::vector<TCanvasClip> ClipsOf(const TRecordedPage& aPage) {
    std::vector<TCanvasClip> clips;
    // One clip for each display entry, found through its state index. The first and last clips
    // thus belong to the first and last things drawn.
    for (const TDisplayEntry& e : aPage.List.Entries) clips.push_back(aPage.List.States[e.State].Clip);
    return clips;
}

TEST(ZVPreviewPages, ARoundLabelIsClippedToItsEllipse) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    TTestLab lab;
    lab.SetTextMeasurer(&measurer);
    lab.SetPrinter(&printer);
    LoadLab(lab, fixture::RoundLabel());
    lab.PrintInfo().SetNumLabs(2);
    lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    ASSERT_EQ(printer.Pages().size(), 1u);
    // Every label position of the page, at the printing positions.
    const int32_t left = 500 - 212, top = 1000 - 169;
    const std::vector<TCanvasRect> ellipses{{left, top, left + 4000, top + 4000},
                                            {left + 4400, top, left + 8400, top + 4000},
                                            {left, top + 4400, left + 4000, top + 8400},
                                            {left + 4400, top + 4400, left + 8400, top + 8400}};
    // All four ellipses are expected although the run has just two labels.
    for (const TCanvasClip& clip : ClipsOf(printer.Pages()[0])) EXPECT_EQ(clip, (TCanvasClip{ellipses, {}}));

    lab.BuildOnDemandPreview();
    const std::vector<TCanvasClip> clips = ClipsOf(*lab.GetPage(1));
    ASSERT_FALSE(clips.empty());
    // The preview clips label by label: one ellipse at the origin plus the label's position. No
    // printer margin is taken off, and the second label lies at 500 + 4400 = 4900.
    EXPECT_EQ(clips.front(), (TCanvasClip{{{0, 0, 4000, 4000}}, {500, 1000}}));
    EXPECT_EQ(clips.back(), (TCanvasClip{{{0, 0, 4000, 4000}}, {4900, 1000}}));

    // Runs of more than ten pages build pages alone, without a clip.
    lab.PrintInfo().SetNumLabs(4 * 11);
    lab.BuildOnDemandPreview();
    ASSERT_EQ(lab.TotalPages(), 11);
    for (const TCanvasClip& clip : ClipsOf(*lab.GetPage(1))) EXPECT_EQ(clip, TCanvasClip{});
    lab.SetPrinter(nullptr);
}

}  // namespace
