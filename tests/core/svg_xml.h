#pragma once

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// An SVG document of an item's elements and definitions, as the label's SVG holds them.
inline QString SvgDocument(const QStringList& aBody, const QStringList& aDefs = {}) {
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg">)") + aBody.join(u'\n') +
           QStringLiteral("<defs>") + aDefs.join(u'\n') + QStringLiteral("</defs></svg>");
}

// Whether an XML reader (Qt's, which keeps to XML 1.0) reads the whole SVG text.
inline ::testing::AssertionResult IsWellFormedXml(const QString& aSvg) {
    QXmlStreamReader reader(aSvg);
    while (!reader.atEnd()) reader.readNext();
    if (!reader.hasError()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << reader.errorString().toStdString() << " at line " << reader.lineNumber()
                                         << ", column " << reader.columnNumber() << " of\n"
                                         << aSvg.toStdString();
}
