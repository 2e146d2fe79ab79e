/*
 * Checks the table of element classes against lists written out by hand, so a property that is
 * added, dropped or moved shows up as a failure. One test rebuilds the expected rows of a class
 * from its ancestor chain and compares them, in order, with what ZVElementClasses() holds for its
 * code. The other looks up enumeration properties through ZVFindProperty and then walks the whole
 * table to check which kinds carry a type name. The expected lists follow declaration order, so
 * they have to change together with the classes.
 */
#include "legacy/zvelement_registry.h"
#include "tests/platform/qstring_printer.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// What each intermediate class publishes, in declaration order.
const QMap<QString, QString> kIntermediate{
    {"TZVElement", ""},
    {"TZVBase1D", "X1 Y1 Color Print"},
    {"TZVBaseEx1D", "BackColor Transparent Margin EleAlign"},
    {"TZVBaseEx2D", "X2 Y2"},
    {"TZVData", "Data FieldName"},
    {"TZVDataText", "FontHeight FontName Bold Italic Underline Separation"},
    {"TZVShadowDataText", "Text DisplayFormat TextAlign Angle Shadow ShadowColor GapX GapY"},
};

// The border and padding names that several text classes and the symbol end with. These classes
// publish them as their own rows, not inherited ones, so the names are appended to Own and not
// listed in kIntermediate.
const char* const kTextFrame = "ShowBorder BorderColor BorderRadio PenWidth PaddingX PaddingY";

// "Class.Name" for each row, in table order.
QStringList DeclaredRows(const std::vector<TZVPropInfo>& aRows) {
    // The declaring class is part of each name, so a property published by the wrong ancestor
    // fails even when its own name and its place in the table are right.
    QStringList names;
    for (const TZVPropInfo& row : aRows) names << row.DeclaredIn + QLatin1Char('.') + row.Name;
    return names;
}

// Builds the rows a class should have. aChain starts with the class itself, so walking it
// backwards puts the farthest ancestor first: for TZVLine the rows from TZVBase1D.X1 to
// TZVBase1D.Print come before TZVLine.ID.
QStringList ExpectedRows(const QStringList& aChain, const QString& aOwn) {
    QStringList names;
    for (auto it = aChain.crbegin(); it != aChain.crend(); ++it) {
        // A name absent from kIntermediate takes aOwn. The chain may therefore hold one such
        // class, the one under test; a new intermediate class left out of the map would wrongly be
        // given the rows of the tested class.
        const QString own = kIntermediate.contains(*it) ? kIntermediate.value(*it) : aOwn;
        // Skipping empty parts means that an empty list or a doubled space adds no row without a
        // name.
        for (const QString& name : own.split(QLatin1Char(' '), Qt::SkipEmptyParts)) names << *it + '.' + name;
    }
    return names;
}

}  // namespace

// Compares name, ancestors and rows for each listed class. The rows are compared as whole lists,
// so a changed order fails just as a missing row does.
TEST(ZVElementRegistry, ClassesPublishInheritedRowsFirstInDeclarationOrder) {
    struct Case {
        TZVEle Code;
        const char* Chain;  // the class, then its ancestors
        QString Own;
    };
    const QString frame = QLatin1String(kTextFrame);
    const Case cases[] = {
        {TZVEle::deLine, "TZVLine TZVBase1D TZVElement", "ID X2 Y2 PenWidth"},
        {TZVEle::deRect, "TZVRect TZVBaseEx2D TZVBaseEx1D TZVBase1D TZVElement", "ID Radio Ellipse Locked PenWidth"},
        {TZVEle::deRank, "TZVRank TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID X2 Y2 RankType RValue Angle Locked PenWidth"},
        {TZVEle::deSymbol, "TZVSymbol TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID FontHeight FontName Character Bold Angle " + frame},
        {TZVEle::deImage, "TZVImage TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID X2 Y2 GrayScale Angle Aspect AutoSize Locked FileImage Width Height ShowBorder PenWidth"},
        {TZVEle::deLayout, "TZVLayout TZVBaseEx2D TZVBaseEx1D TZVBase1D TZVElement",
         "PenWidth ColCount RowCount EqualRows EqualCols ID"},
        {TZVEle::deTable, "TZVTable TZVBaseEx2D TZVBaseEx1D TZVBase1D TZVElement",
         "ID EditTable TitleText TitleFontHeight TitleVisible TitleHeight GridColor GridStyle Angle PenWidth RowColor "
         "RowHeight"},
        {TZVEle::deText, "TZVText TZVShadowDataText TZVDataText TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID " + frame},
        {TZVEle::deAddText, "TZVAddText TZVShadowDataText TZVDataText TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID Before After " + frame},
        {TZVEle::deAskText, "TZVAskText TZVShadowDataText TZVDataText TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID Question Answer " + frame},
        {TZVEle::deListText, "TZVListText TZVShadowDataText TZVDataText TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID NameList ValueList " + frame},
        {TZVEle::deParagraph, "TZVParagraph TZVDataText TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID X2 Y2 Text Angle Alignment PenWidth BorderColor ShowBorder"},
        {TZVEle::deBar, "TZVBarCode TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID Angle FontHeight FontName BarCode CodeType BarWidth Distance BHeight LeftMargin TopMargin Factor "
         "ShowNumber Checksum"},
        {TZVEle::dePolyText, "TZVPolyText TZVBaseEx1D TZVBase1D TZVElement",
         "ID Angle EditPoly IsBarcode TextAlign CodeType BarWidth Distance BHeight LeftMargin TopMargin Factor "
         "ShowNumber Checksum"},
        {TZVEle::dePdf417, "TZVPdf417 TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID Angle Code CorrectionLevel RowCount ColCount Truncated BarWidth LeftMargin TopMargin BHeight Ratio"},
        {TZVEle::deDataMatrix, "TZVDataMatrix TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID Angle Code BarWidth LeftMargin TopMargin BHeight Ratio"},
        {TZVEle::deQRCode, "TZVQRCode TZVData TZVBaseEx1D TZVBase1D TZVElement",
         "ID Angle Code Encoding BarWidth LeftMargin TopMargin BHeight Ratio"},
        // Ratio is public only; there is no row height.
        {TZVEle::deQRCodePoly, "TZVQRCodePoly TZVBaseEx1D TZVBase1D TZVElement",
         "ID Angle Code Encoding EditPoly BarWidth LeftMargin TopMargin"},
    };
    for (const Case& c : cases) {
        // The first word is the class name and the rest are its ancestors, nearest first, which is
        // also the order Ancestors is expected to have.
        const QStringList chain = QString::fromLatin1(c.Chain).split(QLatin1Char(' '));
        SCOPED_TRACE(chain.front().toStdString());
        // The table is keyed by the numeric code, hence the cast. The pointer is asserted before
        // use, and a code that is not found ends the whole test, not just this case.
        const TZVElementClass* elementClass = ZVElementClasses().Find(uint8_t(c.Code));
        ASSERT_NE(elementClass, nullptr);
        EXPECT_EQ(elementClass->Name, chain.front());
        EXPECT_EQ(elementClass->Ancestors, chain.mid(1));
        EXPECT_EQ(DeclaredRows(elementClass->Properties), ExpectedRows(chain, c.Own));
    }
}

TEST(ZVElementRegistry, EnumerationsNameTheirTypes) {
    struct Case {
        TZVEle Code;
        const char* Name;
        const char* TypeName;
    };
    // Both inherited and own rows are covered: deText gets TextAlign from TZVShadowDataText, while
    // dePolyText declares its own.
    const Case cases[] = {
        {TZVEle::deRect, "EleAlign", "TZVEleAlign"},
        {TZVEle::deText, "TextAlign", "TTextAlign"},
        {TZVEle::dePolyText, "TextAlign", "TTextAlign"},
        {TZVEle::deParagraph, "Alignment", "TZVTextFormat"},
        {TZVEle::deRank, "RankType", "TZVRankType"},
        {TZVEle::deTable, "GridStyle", "TZVGridStyle"},
        {TZVEle::deBar, "CodeType", "TZVBar"},
        {TZVEle::dePdf417, "CorrectionLevel", "TZVPdf417CorrectionLevel"},
        {TZVEle::deQRCodePoly, "Encoding", "TQRCodeEncoding"},
    };
    for (const Case& c : cases) {
        // Find's result is dereferenced at once, so a code listed here must be in the table. The
        // first test asserts that for the same codes.
        const TZVPropInfo* row = ZVFindProperty(*ZVElementClasses().Find(uint8_t(c.Code)), QLatin1String(c.Name));
        ASSERT_NE(row, nullptr) << c.Name;
        EXPECT_EQ(row->Kind, TZVPropKind::pkEnum) << c.Name;
        EXPECT_EQ(row->TypeName, QLatin1String(c.TypeName));
    }
    // Only enumerations carry a type name.
    for (const TZVElementClass& elementClass : ZVElementClasses().Rows())
        for (const TZVPropInfo& row : elementClass.Properties)
            EXPECT_EQ(row.TypeName.isEmpty(), row.Kind != TZVPropKind::pkEnum)
                << elementClass.Name.toStdString() << "." << row.Name.toStdString();
}
