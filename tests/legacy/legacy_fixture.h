#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Writes records of legacy label files byte by byte, as the record tables
// lay them out for one file version; independent of the library's writers.
// Lengths are given in hundredths and written as tenths before version 20.
namespace fixture {

struct Measure {
    int32_t Width = 6000, Height = 3500, MarLeft = 500, MarTop = 1000, DiHor = 400, DiVer = 400;
    int32_t NuHor = 7, NuVer = 3;
    int32_t PaperWidth = 21000, PaperHeight = 29700, InnerCircle = 0;
    uint8_t LabelType = 0;
};

struct Title {
    int32_t FontHeight = 500;
    int32_t FontColor = 0;  // from version 19
    int32_t X = 0, Y = 0;   // never scaled
    bool Print = false;
    QByteArray FontName = "Arial";
    QString Text = QStringLiteral("Title");
};

struct Back {
    int32_t Color = 0xFFFFFF, ToColor = 0xFFFFFF, AlignColor = 255;
    uint8_t Style = 0;
    int32_t AlignLeft = 0, AlignTop = 0;
    bool ShowAlign = false, Print = false;
};

struct Surface {
    int32_t GridColor = 0, GridX = 0, GridY = 0;
    bool GridShow = false, ShowMargins = false;
    int32_t SelColor = 0;
};

struct Frame {
    int32_t Color = 0, Dist1 = 0, Dist2 = 100, Radio = 0;
    uint8_t Style = 0;
    int32_t PenWidth = 10;
};

struct Print {
    int32_t NumLabs = 1, MarginColor = 255, FirstRow = 1, FirstCol = 1, FirstLab = 1, LastLab = 0;
    int16_t PaperSize = 9;
    uint8_t Orientation = 0;
    // From version 2800
    int32_t PrinterIndex = -99;
    QString PrinterName;
    QByteArray FieldRepetition;
    bool ContinousPaper = false;
};

struct Counter {
    int64_t NumFrom = 1, NumTo = 100;
    int32_t Num = 100, Step = 1, NumBefore = -1, NumAfter = -1;
    QByteArray Format, Name;
};

struct Header {
    QString FileImage, DatasetName, DetailName;  // detail name from version 2700
    QString LabelName = QStringLiteral("Label"), PaperName = QStringLiteral("A4");
    bool Bitmap = false;  // always present before version 18
    uint8_t Snap = 0, Units = 0, Access = 2;
};

// The common element record; lengths in hundredths.
struct Common {
    int32_t Color = 0, BackColor = 0xFFFFFF, BorderColor = 0xFF;
    uint8_t PenStyle = 0;
    bool ShowBorder = false, Transparent = true, Print = true;
    int32_t PenWidth = 10;
    int32_t P1X = 100, P1Y = 200, P2X = 1100, P2Y = 700;
    int32_t OP1X = 0, OP1Y = 0, OP2X = 0, OP2Y = 0;  // from version 2800
    int32_t Angle = 0, TextD = 0;
    int32_t Margin = 0;  // from version 20
    uint8_t EleAlign = 0;
    int32_t PaddingX = 0, PaddingY = 0, FrameRadio = 0;  // from version 2300
    QByteArray ID;
    int32_t DesignWidth = 0;  // from version 2800
    float TrX = 1, TrY = 1;
};

// A common record with its two points set and the other fields at their defaults.
Common Points(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2);

struct Data {
    QByteArray FontName = "Arial", FieldName;
    int32_t FontHeight = 500;
    bool Bound = false;
    uint8_t Charset = 0;    // from version 19
    int32_t CharWidth = 0;  // from version 2800
};

class Writer {
public:
    explicit Writer(int32_t aVersion) : fVersion(aVersion) {}
    int32_t Version() const { return fVersion; }
    const QByteArray& Bytes() const { return fBytes; }

    // Fields
    Writer& U8(uint8_t aValue);
    Writer& I16(int16_t aValue);
    Writer& I32(int32_t aValue);
    Writer& I64(int64_t aValue);
    Writer& Length(int32_t aHundredths);    // tenths before version 20
    Writer& Wide(const QString& aText);     // Int32 characters, 7-bit byte count, UTF-16LE
    Writer& Ansi(const QByteArray& aText);  // Int32 count, bytes

    // Records
    Writer& MeasureRecord(const Measure& aMeasure);
    Writer& TitleRecord(const Title& aTitle);
    Writer& BackRecord(const Back& aBack);
    Writer& SurfaceBlock(const Surface& aSurface);
    Writer& FrameRecord(const Frame& aFrame);
    Writer& PrintRecord(const Print& aPrint);
    Writer& CountersBlock(const std::vector<Counter>& aCounters);  // from version 20
    Writer& HeaderRecord(const Header& aHeader);
    Writer& BitmapFile(int32_t aPixelBytes);  // a BMP file header and pixel bytes

    // Elements, each with its type code
    Writer& CommonRecord(const Common& aCommon);
    Writer& DataRecord(const Data& aData);
    Writer& Line(const Common& aCommon);
    Writer& Rect(const Common& aCommon, int32_t aRadio, bool aEllipse, int16_t aFigure);
    Writer& Rank(const Common& aCommon, const Data& aData, int32_t aValue, uint8_t aType);
    // The 8-bit character up to version 20, the 16-bit one from 19.
    Writer& Symbol(const Common& aCommon, const Data& aData, uint8_t aChar, uint16_t aWChar, bool aBold,
                   int32_t aNumber);

private:
    int32_t fVersion;
    QByteArray fBytes;
};

// A whole file up to the element count: header, parts, link flag, print
// record and counters with default values.
Writer Document(int32_t aVersion, const Header& aHeader = {}, const std::vector<Counter>& aCounters = {},
                bool aLinked = false);
// The same of version 2810, linked to the dataset aDatasetName.
Writer LinkedDocument(const QString& aDatasetName);
// A data record bound to the field aFieldName.
Data BoundData(const QByteArray& aFieldName);

// Damage: the first aSize bytes; one byte inverted; an Int32 replaced.
QByteArray Truncated(const QByteArray& aBytes, qsizetype aSize);
QByteArray Flipped(const QByteArray& aBytes, qsizetype aOffset);
QByteArray WithInt32(const QByteArray& aBytes, qsizetype aOffset, int32_t aValue);

// The versions whose records differ: tenths, title colour, counters, printer fields.
inline constexpr int32_t Versions[] = {17, 18, 19, 20, 2299, 2799, 2800, 2810};

}  // namespace fixture
