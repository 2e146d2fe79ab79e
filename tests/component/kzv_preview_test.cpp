/*
 * Shows labels in a preview control of a fixed client size and checks the sheet rectangle, the
 * scroll bars and the pixels of the back surface. MakeA4() prepares a label that fills its sheet,
 * and MakePreview() attaches it to a shown control. The label notifies the control of changes as
 * its observer, so the last tests cover a changed measure and a label that has been replaced.
 */
#include "component/kzv_preview.h"

#include "component/kzv_vcl.h"
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An A4 sheet holding one label of its size.
void MakeA4(TKZorvek& aLabel) {
    // Paper and label have the same size, so a point within the sheet is also within the label.
    aLabel.Measure().SetPaperSizeMM(210, 297);
    aLabel.Measure().SetLabelSizeMM(210, 297);
    aLabel.CheckPrintData();
    aLabel.GoToPage(1, true, true);
}

// A preview whose client area is 800 x 600 pixels.
std::unique_ptr<TKZVPreview> MakePreview(TKZorvek* aLabel) {
    auto preview = std::make_unique<TKZVPreview>();
    preview->SetZorvek(aLabel);
    // The frame takes its width on both sides, so twice that width is added to leave 800 x 600 for
    // the viewport.
    const int frame = 2 * preview->frameWidth();
    preview->resize(800 + frame, 600 + frame);
    preview->show();
    return preview;
}

// Counts the pixels with a grey value below 64, so the mid grey around the sheet (128) does not
// count. bottom() and right() of a QRect are the last row and column inside it, hence the <= in
// the loops.
int DarkPixels(const QImage& aImage, const QRect& aArea) {
    int dark = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            if (qGray(aImage.pixel(x, y)) < 64) ++dark;
    return dark;
}

TEST(KZVPreview, WithoutALabelItFillsWithItsColour) {
    auto preview = MakePreview(nullptr);
    preview->Relayout();
    const QImage& image = preview->BackSurface();
    ASSERT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(QColor(image.pixel(400, 300)), preview->palette().color(QPalette::Window));
}

TEST(KZVPreview, FitsAnA4SheetIntoTheClientCentred) {
    // The pixel numbers below are given for 96 dots per inch, so a screen with another value stops
    // the test here.
    ASSERT_EQ(QApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    TKZorvek label;
    MakeA4(label);
    auto preview = MakePreview(&label);
    // A margin of 10 pixels above and below leaves 580 of the 600 for the height. The width
    // follows as 580 * 210 / 297 = 410, and (800 - 410) / 2 = 195 centres it.
    EXPECT_EQ(preview->SheetRect(), QRect(195, 10, 410, 580));
    EXPECT_EQ(preview->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QImage& image = preview->BackSurface();
    // The sheet starts at x = 195, so x = 100 is in the surround and x = 400 is on the label.
    EXPECT_EQ(image.pixel(100, 300), 0xFF808080u);
    EXPECT_EQ(image.pixel(400, 300), QColor::fromRgba(label.BackSurf().Color()).rgba());
}

TEST(KZVPreview, FitWidthScrollsVerticallyButNotWithCtrl) {
    TKZorvek label;
    MakeA4(label);
    auto preview = MakePreview(&label);
    for (TKZVViewType view : {TKZVViewType::vtTwoPages, TKZVViewType::vtZoomPage}) {
        preview->SetViewType(view);
        EXPECT_EQ(preview->SheetRect(), QRect(195, 10, 410, 580));
    }
    preview->SetViewType(TKZVViewType::vtFitWidth);
    EXPECT_EQ(preview->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_GT(preview->ContentHeight(), preview->viewport()->height());
    EXPECT_EQ(preview->SheetRect().top(), 10);
    const auto wheel = [&](Qt::KeyboardModifiers aModifiers) {
        // An angle delta of -120 is one notch of the wheel towards the user, which scrolls down.
        // The event goes to the viewport, where a scroll area receives its mouse input.
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, aModifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview->viewport(), &event);
    };
    wheel(Qt::ControlModifier);
    EXPECT_EQ(preview->VertScrollPos(), 0);
    wheel(Qt::NoModifier);
    EXPECT_GT(preview->VertScrollPos(), 0);
}

TEST(KZVPreview, ShowsOnlyItemsPrintedOnPrintedLayers) {
    struct Case {
        bool itemPrints, layerPrints;
        bool shown;
    };
    // The item's option and its layer's option must both allow printing; switching off either one
    // hides the item.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        TKZorvek label;
        MakeA4(label);
        TKZVBaseItem* code = label.AddBaseQRCode(20000, 20000, "PREVIEW");
        ASSERT_NE(code, nullptr);
        TKZLayerOpts options = code->Options();
        if (!c.itemPrints) options.Exclude(TKZLayerOp::lopPrint);
        code->SetOptions(options);
        TKZLayerOpts layer = code->Layer()->Options();
        if (!c.layerPrints) layer.Exclude(TKZLayerOp::lopPrint);
        code->Layer()->SetOptions(layer);
        auto preview = MakePreview(&label);
        preview->Relayout();
        // The modules of the QR code are the dark pixels looked for, and the count is limited to
        // the sheet so that the surround has no say.
        const int dark = DarkPixels(preview->BackSurface(), preview->SheetRect());
        EXPECT_EQ(dark > 0, c.shown) << c.itemPrints << c.layerPrints << " " << dark;
    }
}

TEST(KZVPreview, FollowsTheMeasureOfItsLabel) {
    TKZorvek label;
    MakeA4(label);
    auto preview = MakePreview(&label);
    label.Measure().SetPaperSizeMM(297, 210);
    // No Relayout() follows in this test: the new rectangle has to come from the control's answer
    // to the notice.
    label.NotifyObservers(TKZVChangeCode::ccMeasure);
    // 780 x 551.6 fits the client: the sheet takes the whole width.
    EXPECT_EQ(preview->SheetRect(), QRect(10, 24, 780, 552));
}

TEST(KZVPreview, ASecondLabelDetachesTheFirst) {
    TKZorvek first, second;
    MakeA4(first);
    MakeA4(second);
    auto preview = MakePreview(&first);
    preview->SetZorvek(&second);
    // The control is freed while both labels live on. Had SetZorvek() left it registered with the
    // first label, the notices below would call into freed memory; getting to the end is the whole
    // check.
    preview.reset();
    // A notice of the first label must not reach the freed control.
    first.NotifyObservers(TKZVChangeCode::ccRepaint);
    first.NotifyObservers(TKZVChangeCode::ccMeasure);
    SUCCEED();
}

}  // namespace
