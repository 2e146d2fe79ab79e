#include "core/kzv_records.h"

#include <gtest/gtest.h>

TEST(TKZLink, SetPosFillsFromThenTo) {
    TKZLink link;
    link.ID = 7;
    link.PosFrom = 3;
    link.PosTo = 4;
    link.sX = 11;
    link.draw = true;
    link.aType = TKZLinkType::ltCurve;
    link.Reset(false, true);
    EXPECT_EQ(link.ID, 0);
    EXPECT_EQ(link.PosFrom, -1);
    EXPECT_EQ(link.PosTo, -1);
    EXPECT_EQ(link.bX, -1);
    EXPECT_EQ(link.bY, -1);
    EXPECT_TRUE(link.draw);
    EXPECT_EQ(link.sX, 11);
    EXPECT_EQ(link.aType, TKZLinkType::ltCurve);
    link.SetPos(5);
    link.SetPos(6);
    EXPECT_EQ(link.PosFrom, 5);
    EXPECT_EQ(link.PosTo, 6);
    link.SetPos(8);
    EXPECT_EQ(link.PosFrom, 5);
    EXPECT_EQ(link.PosTo, 8);
}

TEST(TKZLink, ResetKeepsPositionsWithoutIni) {
    TKZLink link;
    link.PosFrom = 1;
    link.PosTo = 2;
    link.draw = true;
    link.Reset(true, false);
    EXPECT_EQ(link.PosFrom, 1);
    EXPECT_EQ(link.PosTo, 2);
    EXPECT_FALSE(link.draw);
}

TEST(TKZVRef, FindRefMarksANewPointOnlyOnce) {
    TKZVRef ref;
    ref.Reset(true);
    ref.bX = 100;
    ref.bY = 200;
    ref.FindRef(TKZRefType::rtyCircle);
    EXPECT_TRUE(ref.draw);
    EXPECT_TRUE(ref.link);
    EXPECT_EQ(ref.lbX, 100);
    EXPECT_EQ(ref.lbY, 200);
    ref.draw = false;
    ref.FindRef(TKZRefType::rtyCross);
    EXPECT_FALSE(ref.draw);
    EXPECT_EQ(ref.fType, TKZRefType::rtyCross);
}

TEST(TKZVRef, SamePointAfterSetLast) {
    TKZVRef ref;
    ref.Reset(true);
    EXPECT_FALSE(ref.SamePoint());
    ref.pX = 5;
    ref.pY = 6;
    ref.fType = TKZRefType::rtyCircle;
    ref.SetLast();
    EXPECT_TRUE(ref.SamePoint());
    EXPECT_TRUE(ref.drawed);
    EXPECT_EQ(ref.oType, TKZRefType::rtyCircle);
    ref.pX = 7;
    EXPECT_FALSE(ref.SamePoint());
    ref.Reset(false);
    EXPECT_FALSE(ref.drawed);
    EXPECT_FALSE(ref.link);
    EXPECT_EQ(ref.fType, TKZRefType::rtyRect);
    EXPECT_EQ(ref.lpX, -1);
}

TEST(TKZVDrawConf, IniResetsStrokeFlagsAndKeepsFont) {
    TKZVDrawConf conf;
    conf.IniFont(0xFF112233, true, false, true, QStringLiteral("Arial"), 3.5f);
    conf.fRound = true;
    conf.fPath = true;
    conf.Ini(0xFF000000, 0xFFFFFFFF, true, TKZLineType::ii21, 0.3f);
    EXPECT_FALSE(conf.fRound);
    EXPECT_FALSE(conf.fScalePen);
    EXPECT_FALSE(conf.fPath);
    EXPECT_TRUE(conf.fIniPath);
    EXPECT_TRUE(conf.fFill);
    EXPECT_EQ(conf.fLinType, TKZLineType::ii21);
    EXPECT_EQ(conf.fFontName, QStringLiteral("Arial"));
    EXPECT_EQ(conf.fFontColor, 0xFF112233u);
    EXPECT_TRUE(conf.fBold);
    EXPECT_TRUE(conf.fUnderline);
}
