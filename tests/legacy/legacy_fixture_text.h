#pragma once

#include "tests/legacy/legacy_fixture.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Records of the texts, the paragraph and the image, written field by field
// after the common and data records of legacy_fixture.h.
namespace fixture {

struct TextFields {
    QString Text = QStringLiteral("-");  // 8-bit code-page text before version 19
    QByteArray DisplayFormat;
    uint8_t TextAlign = 3;
    bool Bold = false, Italic = false, Underline = false, Shadow = false;
    int32_t ShadowColor = 0x808080;
    int32_t GapX = 50, GapY = 50;  // hundredths
};

struct ImageFields {
    QString FileImage;  // 8-bit before version 19
    QString Relative;   // from version 20
    bool Aspect = true, AutoSize = false;
    bool GrayScale = false;  // from version 20
    bool Embedded = false;   // from version 2800
    QByteArray Graphic;      // follows Size when embedded
    int32_t Size = -1;       // stored Size; -1 writes the graphic's length
    QByteArray Bitmap;       // the bitmap block of an OnlyBitmap label, from version 18
    uint8_t ImgAlign = 1;    // from version 2810
};

// A text wide from version 19, 8-bit through the code page before.
Writer& VersionedText(Writer& aWriter, const QString& aText);
Writer& TextRecord(Writer& aWriter, const TextFields& aText);

// Each element with its type code (an ask-text is code 12 in version 18).
Writer& Text(Writer& aWriter, const Common& aCommon, const Data& aData, const TextFields& aText);
Writer& AddText(Writer& aWriter, const Common& aCommon, const Data& aData, const TextFields& aText,
                const QString& aBefore, const QString& aAfter);
Writer& AskText(Writer& aWriter, const Common& aCommon, const Data& aData, const TextFields& aText,
                const QString& aQuestion, const QString& aAnswer);
Writer& ListText(Writer& aWriter, const Common& aCommon, const Data& aData, const TextFields& aText,
                 const QByteArray& aNameList, const QString& aValueList);
Writer& Paragraph(Writer& aWriter, const Common& aCommon, const Data& aData, const TextFields& aText,
                  uint8_t aAlignment);
Writer& Image(Writer& aWriter, const Common& aCommon, const Data& aData, const ImageFields& aImage);

// Raw bytes into the record.
Writer& Raw(Writer& aWriter, const QByteArray& aBytes);

}  // namespace fixture
