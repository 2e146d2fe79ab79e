/*
 * Checks the text and image kinds from the outside: through the element registry, through their
 * saved records and through a drag in the editor. The registry goes from a type code to a class
 * that creates the element, and from a property name to an accessor that sets and gets the value
 * on any element passed to it. The remaining tests work on elements added to a lab directly, and
 * the drag test needs an editor set on the lab before it gives a border.
 */
#include "legacy/zvelement_registry.h"
#include "legacy/zvimage.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

TEST(ZVTextRegistry, CodesMakeTheirKindsAndPublishTheirProperties) {
    struct Case {
        TZVEle Code;
        const char* Property;
        QVariant Value;
    };
    // Alignments travel as plain integers. The float values are exact in binary, so reading them
    // back does not hang on rounding.
    const Case cases[] = {
        {TZVEle::deText, "Text", QStringLiteral("hello")},
        {TZVEle::deText, "TextAlign", 7},
        {TZVEle::deText, "Separation", 0.5f},
        {TZVEle::deText, "GapX", 1.5f},
        {TZVEle::deAddText, "Before", QStringLiteral("<")},
        {TZVEle::deAddText, "After", QStringLiteral(">")},
        {TZVEle::deAskText, "Question", QStringLiteral("Who?")},
        {TZVEle::deAskText, "Answer", QStringLiteral("Me")},
        {TZVEle::deListText, "NameList", QStringLiteral("Colours")},
        {TZVEle::deListText, "ValueList", QStringLiteral("Red")},
        {TZVEle::deParagraph, "Alignment", 11},
        {TZVEle::deParagraph, "Y2", 12.5f},
        {TZVEle::deImage, "Aspect", false},
        {TZVEle::deImage, "Width", 20.0f},
        {TZVEle::deImage, "GrayScale", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Code) << " " << c.Property);
        // The lookup takes the code as a byte and gives null for none found, so the result is
        // checked before Create is called through it.
        const TZVElementClass* elementClass = ZVElementClasses().Find(uint8_t(c.Code));
        ASSERT_NE(elementClass, nullptr);
        TTestLab lab;
        TZVElement& element = lab.AddElement(elementClass->Create(lab), false);
        EXPECT_EQ(element.ElementType(), c.Code);
        const TZVPropInfo* property = ZVFindProperty(*elementClass, QLatin1String(c.Property));
        ASSERT_NE(property, nullptr);
        property->Set(element, c.Value);
        EXPECT_EQ(property->Get(element), c.Value);
        // Properties shared by all elements must be found through each kind's own class too.
        for (const char* common : {"ID", "X1", "Y1", "Color", "Print", "Data", "FieldName", "Angle", "PenWidth"})
            EXPECT_NE(ZVFindProperty(*elementClass, QLatin1String(common)), nullptr) << common;
    }
}

TEST(ZVTextRegistry, ParagraphAndImageRecordTails) {
    TTestLab lab;
    TZVParagraph& paragraph = lab.Add(std::make_unique<TZVParagraph>(lab));
    paragraph.SetAlignment(TZVTextFormat::tfJustifyCenter);
    TBinaryWriter paragraphRecord;
    paragraph.SaveToStream(paragraphRecord);
    EXPECT_EQ(uint8_t(paragraphRecord.Data().front()), 8);
    // Being the last byte, it also shows that a paragraph adds nothing after its alignment.
    EXPECT_EQ(uint8_t(paragraphRecord.Data().back()), 7);  // tfJustifyCenter after the text record

    TZVImage& image = lab.Add(std::make_unique<TZVImage>(lab));
    // This and the alignment are set so that their bytes in the tail, 01 and 02, come from the
    // element and not from defaults.
    image.SetGrayScale(true);
    image.SetImageAlign(TZVImageAlign::iaRightBottom);
    TBinaryWriter imageRecord;
    image.SaveToStream(imageRecord);
    const QByteArray tail = QByteArray::fromHex(
        "00000000"  // FileImage, empty
        "00000000"  // Relative, empty
        "01"        // Aspect
        "00"        // AutoSize
        "01"        // GrayScale
        "00"        // not embedded
        "00000000"  // Size 0
        "02");      // ImgAlign iaRightBottom
    EXPECT_EQ(QString::fromLatin1(imageRecord.Data().right(tail.size()).toHex()), QString::fromLatin1(tail.toHex()));
    EXPECT_EQ(uint8_t(imageRecord.Data().front()), 7);
}

TEST(ZVTextRegistry, DraggedRectanglePlacesTheTextByItsAnchor) {
    // Ten hundredths a surface pixel.
    TFakeEditor editor;
    TTestLab lab;
    // The lab holds a plain pointer, so the editor is declared before it and detached at the end.
    lab.SetEditor(&editor);
    TZVText& text = lab.Add(std::make_unique<TZVText>(lab));
    text.SetTextAlignStored(TTextAlign::taRiCe);
    text.SetAngleStored(90);
    text.SetSelType(TZVSelType::stRectText);
    text.SetShowBorder(true);
    text.SetPaddingX(0.2f);  // inset 20 + 10 on each side
    text.MaxDesignWidth = 300;
    // The border is in surface pixels: 100 x 40 becomes 1000 x 400 hundredths. For right-centre
    // text turned by 90 degrees the anchor is the middle of the top edge, (500, 0).
    text.SetBorder({0, 0, 100, 40});
    EXPECT_EQ(text.P1, (TZVIntPoint{500, 0}));
    // At 90 degrees the rectangle's height is the writing length: 400 less 60, lowered to 300.
    EXPECT_EQ(text.DesignWidth, 300);
    // Zero means no upper limit, so the 500 of the new height less 60 of inset gives the full 440.
    text.MaxDesignWidth = 0;
    text.SetBorder({0, 0, 100, 50});
    EXPECT_EQ(text.DesignWidth, 440);
    EXPECT_EQ(text.EleAlign(), TZVEleAlign::eaNone);
    lab.SetEditor(nullptr);
}
