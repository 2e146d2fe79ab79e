#include "core/kzv_msg.h"
#include "core/kzv_proplists.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KZVFillPropList, ChoicesComeFromTheMessageTableOrAreFixed) {
    struct Case {
        TKZListProp kind;
        QStringList expected;
    };
    const Case cases[] = {
        {TKZListProp::lpFrame, {"None", "Rectangle", "Circle", "CropCircle"}},
        {TKZListProp::lpTerm,
         {"None", "Circle", "Circle", "Arrow", "Arrow", "Square", "Square", "Rhombus", "Rhombus", "Diagonal",
          "Diagonal", "Cross"}},
        {TKZListProp::lpAngle,
         {QString::fromUtf8("0º"), QString::fromUtf8("90º"), QString::fromUtf8("180º"), QString::fromUtf8("270º")}},
        {TKZListProp::lpTextPos, {"Above", "Below", "Middle", "Middle Remove", "Horizontal", "Vertical"}},
        {TKZListProp::lpRankPos, {"H-Left", "H-Right", "V-Left", "V-Right"}},
        {TKZListProp::lpLevel, {"Horz. Fluid", "Vert. Fluid", "Horz. Radial", "Vert. Radial"}},
        {TKZListProp::lpBoxStyle,
         {"Wireframe without sizes", "Wireframe with sizes", "Solid without sizes", "Solid with sizes"}},
        {TKZListProp::lpNutriVal, {"A", "B", "C", "D", "E"}},
        {TKZListProp::lpLayer, {}},
        {TKZListProp::lpDimStyle, {}},
    };
    for (const Case& c : cases) {
        QStringList list{"stale"};
        KZVFillPropList(c.kind, list);
        EXPECT_EQ(list, c.expected) << static_cast<int>(c.kind);
    }
}

TEST(KZVFillPropList, OneEntryPerOrdinal) {
    struct Case {
        TKZListProp kind;
        qsizetype count;
    };
    const Case cases[] = {{TKZListProp::lpLine, static_cast<qsizetype>(TKZLineType::ii411) + 1},
                          {TKZListProp::lpBarcode, static_cast<qsizetype>(TKZVBarType::btPOSTNET) + 1},
                          {TKZListProp::lpFilterImg, 3},
                          {TKZListProp::lpGridType, 4},
                          {TKZListProp::lpPolyText, 3},
                          {TKZListProp::lpNutriType, 2},
                          {TKZListProp::lpRank, 4}};
    for (const Case& c : cases) {
        QStringList list;
        KZVFillPropList(c.kind, list);
        EXPECT_EQ(list.size(), c.count) << static_cast<int>(c.kind);
    }
    QStringList lines;
    KZVFillPropList(TKZListProp::lpLine, lines);
    for (const QString& line : lines) EXPECT_EQ(line.size(), 12) << line.toStdString();
}

TEST(KZVFillPropList, FollowsTheLoadedLanguage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("es.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[List]\nlisCircle=C\xC3\xADrculo\n");
    file.close();
    TKZVMsg::LoadResources(path);
    QStringList list;
    KZVFillPropList(TKZListProp::lpRank, list);
    TKZVMsg::LoadResources(QString());
    EXPECT_EQ(list, (QStringList{"Square", QString::fromUtf8("Círculo"), "Star", "Rhombus"}));
}
