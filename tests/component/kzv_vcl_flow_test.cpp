#include "component/kzv_vcl.h"
#include "component/kzv_vcl_flow.h"
#include "component/kzv_vcl_link.h"
#include "component/kzv_vcl_types_calc.h"
#include "platform/text_measurer.h"

#include <gtest/gtest.h>

namespace {

class FlowRenderers : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    TFixedTextMeasurer fMeasurer;
};

TKZVFlow& Node(TKZorvek& aLabel, int64_t aX, const QString& aText) {
    auto& node = aLabel.NewItem<TKZVFlow>(false);
    node.SetBase(1, aX, 10000);
    node.SetBase(2, aX + 40000, 30000);
    node.SetFlowType(TKZVFlowType::ftProcess);
    node.SetText(aText);
    node.CalcBounds();
    return node;
}

}  // namespace

// Nodes lay their text out in their shape and links route between them, also when read from a file.
TEST_F(FlowRenderers, ALoadedChartIsMeasuredAndRouted) {
    TKZorvek label;
    label.SetEditorMode(TKZVEditorMode::emFlowChart);
    const TKZVFlow& from = Node(label, 10000, QStringLiteral("Start\r\nhere"));
    const TKZVFlow& to = Node(label, 80000, QStringLiteral("End"));
    auto& link = label.NewItem<TKZVLink>(false);
    link.SetLinkType(TKZLinkType::ltStepLineTwoPto);
    link.SetFromID(from.InID());
    link.SetToID(to.InID());
    link.CalcSize(0);

    TKZorvek read;
    read.LoadBinary(label.SaveBinary());
    ASSERT_EQ(read.ItemsCount(), 3);
    const auto* node = dynamic_cast<const TKZVFlow*>(read.GetItem(1));
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->Lines().size(), 2u);
    EXPECT_EQ(node->LineSize(), node->BaseFontHeight());
    EXPECT_EQ(node->Lines()[0].txT, 7);  // "Start" and its break
    const auto* routed = dynamic_cast<const TKZVLink*>(read.GetItem(3));
    ASSERT_NE(routed, nullptr);
    EXPECT_EQ(routed->LinkPoints(), link.LinkPoints());
    EXPECT_EQ(read.GetItem(3)->BoundsRect(), link.BoundsRect());
}
