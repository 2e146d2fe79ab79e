/*
 * Checks how a layer is created, stored, read back and copied, and how it passes changes on to its
 * owner. Create adds each layer to owner.Layers, so the owner holds it and references to it must
 * not outlive that owner. The round-trip tests read into a second, new layer, where a skipped
 * field keeps its default and spoils the comparison.
 */
#include "core/kzv_base_layer.h"

#include "platform/exceptions.h"
#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

namespace {

TKZVLayer& MakeBoxLayer(TFakeLabelOwner& aOwner) {
    TKZVLayer& layer = TKZVLayer::Create(aOwner, QStringLiteral("Box Layer"), 0xFF0000FF, 0xFFFFFF00);
    // lopBox on and lopSelectable off is the reverse of a new layer's options, so a reader that
    // ignores them is caught.
    layer.SetOptions({TKZLayerOp::lopVisible, TKZLayerOp::lopPrint, TKZLayerOp::lopExport, TKZLayerOp::lopBox});
    layer.SetZPos(3);
    layer.SetPenWidth(0.25f);
    layer.SetBold(true);
    layer.SetStrikeout(true);
    layer.SetFontName(QStringLiteral("Courier"));
    layer.SetFontHeight(3.5f);
    layer.SetFontColor(0x80FF0000);
    layer.SetFill(false);
    layer.SetLineType(TKZLineType::ii41);
    return layer;
}

}  // namespace

TEST(KZVLayer, ConstructorsJoinTheOwnerWithTheirDefaults) {
    TFakeLabelOwner owner;
    TKZVLayer& standard = TKZVLayer::Create(owner);
    TKZVLayer& coloured = TKZVLayer::Create(owner, QStringLiteral("Red"), 0xFF0000FF, 0xFFFFFF00);
    ASSERT_EQ(owner.Layers.size(), 2u);
    EXPECT_EQ(owner.Layers[0].get(), &standard);
    EXPECT_EQ(standard.Name(), QStringLiteral("Default"));
    EXPECT_EQ(standard.Options().Bits(), 15u);
    EXPECT_EQ(coloured.Color(), 0xFF0000FFu);
    EXPECT_EQ(coloured.BackColor(), 0xFFFFFF00u);
    EXPECT_EQ(coloured.FontHeight(), 10.0f);
    EXPECT_TRUE(coloured.Fill());
}

TEST(KZVLayer, BinaryRecordRoundTripsWithTheBoxOption) {
    TFakeLabelOwner owner;
    const TKZVLayer& layer = MakeBoxLayer(owner);
    TKZVLayer& fresh = TKZVLayer::Create(owner);
    ReadBinary(fresh, BinaryOf(layer));
    EXPECT_EQ(BinaryOf(fresh), BinaryOf(layer));
    EXPECT_TRUE(fresh.Options().Contains(TKZLayerOp::lopBox));
    EXPECT_FALSE(fresh.Options().Contains(TKZLayerOp::lopSelectable));
}

TEST(KZVLayer, JsonRecordRoundTripsWithTheBoxOption) {
    TFakeLabelOwner owner;
    const TJson json = ElementJsonOf(MakeBoxLayer(owner));
    TKZVLayer& fresh = TKZVLayer::Create(owner);
    fresh.ReadJson(3000, json);
    EXPECT_EQ(TextOf(ElementJsonOf(fresh)), TextOf(json));
    // The box layer was created first, so it is the one at index 0.
    EXPECT_EQ(fresh.Options(), owner.Layers[0]->Options());
    EXPECT_EQ(fresh.PenWidth(), 0.25f);
}

TEST(KZVLayer, MissingOptionsReadAsNone) {
    TFakeLabelOwner owner;
    TKZVLayer& layer = TKZVLayer::Create(owner);
    layer.ReadJson(3000, TJson::object());
    // Reading replaces the options a new layer starts with, so a record without them leaves none
    // set.
    EXPECT_TRUE(layer.Options().Empty());
}

TEST(KZVLayer, EmptyNameIsRefused) {
    TFakeLabelOwner owner;
    TKZVLayer& layer = TKZVLayer::Create(owner);
    try {
        layer.SetName(QString());
        ADD_FAILURE() << "an empty name was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The text cannot be empty"));
    }
    EXPECT_EQ(layer.Name(), QStringLiteral("Default"));
}

TEST(KZVLayer, ItemUpdatesGoThroughTheOwner) {
    TFakeLabelOwner owner;
    TKZVLayer& layer = TKZVLayer::Create(owner);
    // The colour does not change, yet true still has it applied through the owner. With false, as
    // in the next call, the colour is only stored, so two entries are expected and not three.
    layer.SetFontColor(layer.FontColor(), true);
    layer.SetBackColor(0xFF123456, false);
    layer.SetValues();
    ASSERT_EQ(owner.Applied.size(), 2u);
    EXPECT_EQ(owner.Applied[0].second, TKZVLayerApply::laFontColor);
    EXPECT_EQ(owner.Applied[1].second, TKZVLayerApply::laValues);
    EXPECT_EQ(layer.BackColor(), 0xFF123456u);
}

TEST(KZVLayer, LengthsConvertMillimetresWithoutLimits) {
    TFakeLabelOwner owner;
    TKZVLayer& layer = TKZVLayer::Create(owner);
    layer.SetPenWidth(0.25f);
    layer.SetFontHeight(0.0f);
    const QByteArray data = BinaryOf(layer);
    // The names before it vary in length, so the field is reached from the end: 4 bytes of
    // options, 2 of ZPos, 4 each of PenWidth and LineType and 1 of Fill.
    TBinaryReader reader(data.right(4 + 2 + 4 + 4 + 1));  // PenWidth follows the options and ZPos
    reader.ReadInt32();
    reader.ReadUInt16();
    EXPECT_EQ(reader.ReadInt32(), 250);
    EXPECT_EQ(layer.FontHeight(), 0.0f);
}

TEST(KZVLayer, AssignLeavesOptionsAndStrikeout) {
    TFakeLabelOwner owner;
    const TKZVLayer& source = MakeBoxLayer(owner);
    TKZVLayer& target = TKZVLayer::Create(owner);
    target.Assign(source);
    // Assign copies the other stored fields, the name included. Once options and strikeout are set
    // by hand, the two records are equal.
    EXPECT_EQ(target.Options().Bits(), 15u);
    EXPECT_FALSE(target.Strikeout());
    target.SetOptions(source.Options());
    target.SetStrikeout(true);
    EXPECT_EQ(BinaryOf(target), BinaryOf(source));
}
