/*
 * Draws preview pages into recordings and caches them in fPages, which keeps the order of
 * building, so look-ups search by page number. A job of up to ten pages is drawn in one pass
 * through RunPages. A longer one starts with its first and last four pages; GetPage then builds a
 * page when it is asked for and may fetch up to three neighbours on each side.
 * BuildOnDemandPreview has to come first, since it clears the cache and prepares the run.
 */
#include "legacy/zvbaselab_preview.h"

#include "legacy/zvbaselab.h"
#include "legacy/zvbaselab_run.h"
#include "legacy/zvbaselab_sheet.h"
#include "platform/dataset.h"
#include "platform/ui_services.h"

#include <algorithm>

namespace {

// Fewer pages are built at once; more are built around the page asked for.
constexpr int32_t kOnDemandPages = 10;
constexpr int32_t kEndPages = 4;
constexpr size_t kMaxCachedPages = 30;
constexpr size_t kDroppedPage = 12;
constexpr int32_t kFetchSpan = 3;

// One preview pixel is a tenth of a millimetre, so a width of 21000 hundredths gives 2100 pixels.
// The lower bound of 1 keeps the canvas from having an empty side.
int32_t PaperPixels(int32_t aHundredths) {
    return int32_t(std::clamp<int64_t>(ZVRoundEven(aHundredths / 10.0L), 1, INT32_MAX));
}

}  // namespace

void TZVCustomLab::ClearPages() {
    CheckNoRunAnswer();
    fPages.clear();
}

int32_t TZVCustomLab::CachedPageNo(int32_t aIndex) const {
    return aIndex >= 0 && aIndex < CachedPageCount() ? fPages[size_t(aIndex)]->PageNo : 0;
}

const TRecordedPage* TZVCustomLab::CachedPage(int32_t aPageNo) const {
    for (const auto& page : fPages)
        if (page->PageNo == aPageNo) return &page->EMF;
    return nullptr;
}

TRecordedPage& TZVCustomLab::AppendPage(int32_t aPageNo, TRecordedPage aPage) {
    auto page = std::make_unique<TZVPagePreview>();
    page->PageNo = aPageNo;
    page->EMF = std::move(aPage);
    fPages.push_back(std::move(page));
    return fPages.back()->EMF;
}

void TZVCustomLab::OpenPreviewCanvas() {
    int32_t width = fMeasure->PaperWidthHundredths(), height = fMeasure->PaperHeightHundredths();
    // Swapped before the pixels are worked out, because the window in hundredths and the viewport
    // in pixels must have the same shape.
    if (fPrintInfo->Orientation == TPrinterOrientation::poLandscape) std::swap(width, height);
    const TCanvasSize pixels{PaperPixels(width), PaperPixels(height)};
    TCanvas& canvas = OpenMetaCanvas(TextMeasurer(), pixels);
    canvas.SetWindowExt({std::max(width, 1), std::max(height, 1)});
    canvas.SetViewportExt(pixels);
    ResetTransform();
}

void TZVCustomLab::BuildOnDemandPreview() {
    const TZVRunOn run(*this);
    TBusyCursor busy;
    ClearPages();
    if (HasPrinter()) ApplyPrinterSettings();  // the pages take the paper's size, not the printer's
    PrepareRun();
    const int32_t pages = fPrintInfo->PagesToPrint;
    // With 11 pages this builds 1 to 4 and 8 to 11, so the two ranges cannot overlap.
    // BuildPreviewPage turns the data set's controls off itself.
    if (pages > kOnDemandPages) {
        for (int32_t page = 1; page <= kEndPages; ++page) AppendPage(page, BuildPreviewPage(page));
        for (int32_t page = pages - kEndPages + 1; page <= pages; ++page) AppendPage(page, BuildPreviewPage(page));
        GetPrevData = false;
        return;
    }
    TZVControlsOff controls(fPrintInfo->FillType != TZVFillType::ftNone ? ControlledDataSet() : nullptr);
    BuildAllPreviewPages();
}

void TZVCustomLab::BuildAllPreviewPages() {
    const TZVRunOn run(*this);
    const bool circle = fMeasure->LabelType() == TZorvekType::ltCircle;
    TZVIntPoint clipAt;
    struct Close {
        TZVCustomLab& Lab;
        ~Close() { Lab.CloseMetaCanvas(); }
    } close{*this};
    auto startPage = [&](bool aNext) {
        // The finished page is filed under CurrentPage - 1, as CurrentPage must already count the
        // new page by now.
        if (aNext) AppendPage(CurrentPage - 1, CloseMetaCanvas());
        OpenPreviewCanvas();
        DrawPageTitle(2);
        clipAt = {};
        if (circle) fMetaCanvas->SetClipEllipses({{0, 0, fMeasure->WidthHundredths(), fMeasure->HeightHundredths()}});
    };
    // One ellipse moved from label to label.
    auto clipLabel = [&](TZVIntPoint aAt) {
        if (!circle) return;
        // The clip moves by the difference to its last place: for labels at X 0, 5000 and 10000 it
        // moves 0, 5000 and 5000. startPage resets clipAt because each new canvas starts with the
        // ellipse at the origin.
        fMetaCanvas->OffsetClip(ZVClamp32(int64_t{aAt.X} - clipAt.X), ZVClamp32(int64_t{aAt.Y} - clipAt.Y));
        clipAt = aAt;
    };
    RunPages(fPrintInfo->StoredOffset(), TZVDrawType::tdPreview, startPage, clipLabel);
    AppendPage(CurrentPage, CloseMetaCanvas());
}

TRecordedPage TZVCustomLab::BuildPreviewPage(int32_t aPageNo) {
    const TZVRunOn run(*this);
    TZVControlsOff controls(ControlledDataSet());
    CurrentPage = aPageNo;
    const TZVSheet sheet(*this);
    const TZVPrintInfo& info = *fPrintInfo;
    const TZVFillType fill = info.FillType;
    const bool field = (fill == TZVFillType::ftField || fill == TZVFillType::ftFieldCounter) && fDataSet;
    const bool counters = fill == TZVFillType::ftCounter || fill == TZVFillType::ftFieldCounter;
    const int32_t before = sheet.LabelsBefore(aPageNo);
    int32_t c = 1, r = 1, count = 0;
    if (aPageNo <= 1) {
        c = sheet.FirstCol();
        r = sheet.FirstRow();
        count = std::min(sheet.FirstPageCapacity(), info.LabelsToPrint);
        if (field) MoveToFirstLab();
        if (counters) PositionCounters(1);
        StartLabelRepeat();
    } else {
        // With 100 labels, 90 before this page and room for 24, 10 are drawn; a page past the end
        // gets 0.
        count = std::clamp(ZVClamp32(int64_t{info.LabelsToPrint} - before), 0, sheet.PageCapacity());
        const int32_t repetition = std::max(info.Repetition(), 1);
        fLabelRepeat = 1;
        if (counters) {
            // With 3 copies of each label and 10 labels before this page, 10 % 3 = 1 copy of the
            // fourth is done, so 2 remain and the counters go to label 4.
            fLabelRepeat = repetition - before % repetition;
            PositionCounters(before / repetition + 1);
        }
        // When fields and counters are combined, the data set's answer replaces the repeat worked
        // out above.
        if (field) fLabelRepeat = SeekDataForPage(before);
    }
    OpenPreviewCanvas();
    struct Close {
        TZVCustomLab& Lab;
        ~Close() { Lab.CloseMetaCanvas(); }
    } close{*this};
    const TZVIntPoint offset = info.StoredOffset();
    while (count > 0) {
        if (c > sheet.Across()) {
            c = 1;
            ++r;
            continue;
        }
        DrawLabelAt(sheet.Position(c, r, offset), TZVDrawType::tdPreview);
        AdvanceLabel();
        ++c;
        --count;
    }
    return CloseMetaCanvas();
}

const TRecordedPage* TZVCustomLab::GetPage(int32_t aPageNo) {
    const TZVRunOn run(*this);
    const int32_t pages = fPrintInfo->PagesToPrint;
    if (aPageNo < 1 || aPageNo > pages) return nullptr;
    if (pages <= kOnDemandPages) return CachedPage(aPageNo);
    fPrintInfo->RequestPage = aPageNo;
    // A page asked for before it was fetched is built at once.
    if (!CachedPage(aPageNo)) AppendPage(aPageNo, BuildPreviewPage(aPageNo));
    if (aPageNo > 2 && aPageNo < pages - 2 && !GetPrevData) FetchPagesAround();
    // FetchPagesAround may have dropped this very page if it was cached before, so it is looked up
    // again and rebuilt if gone.
    if (const TRecordedPage* page = CachedPage(aPageNo)) return page;
    return &AppendPage(aPageNo, BuildPreviewPage(aPageNo));
}

void TZVCustomLab::FetchPagesAround() {
    const TZVRunOn run(*this);
    // Stops GetPage from starting another fetch while this one builds pages; Done clears it even
    // when a build throws.
    GetPrevData = true;
    struct Done {
        TZVCustomLab& Lab;
        ~Done() { Lab.GetPrevData = false; }
    } done{*this};
    // Index 12 lies past the eight end pages that BuildOnDemandPreview adds first, so those stay
    // cached.
    if (fPages.size() > kMaxCachedPages) fPages.erase(fPages.begin() + kDroppedPage);
    const int32_t request = fPrintInfo->RequestPage;
    const int32_t pages = fPrintInfo->PagesToPrint;
    std::vector<int32_t> missing;
    // Nearest first: with none cached, request 20 of 50 adds 19, 18, 17, then 21, 22, 23. The test
    // stops at page 2, as page 1 is built at the start.
    for (int32_t d = 1; d <= kFetchSpan; ++d)
        if (request > d + 1 && !CachedPage(request - d)) missing.push_back(request - d);
    for (int32_t d = 1; d <= kFetchSpan; ++d)
        if (request <= pages - d && !CachedPage(request + d)) missing.push_back(request + d);
    for (int32_t page : missing) AppendPage(page, BuildPreviewPage(page));
}
