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
    Writer& Length(int32_t aHundredths);  // tenths before version 20
    Writer& Wide(const QString& aText);   // Int32 characters, 7-bit byte count, UTF-16LE
    Writer& Ansi(const QByteArray& aText);  // Int32 count, bytes

    // Records
    Writer& MeasureRecord(const Measure& aMeasure);
    Writer& TitleRecord(const Title& aTitle);
    Writer& BackRecord(const Back& aBack);
    Writer& SurfaceBlock(const Surface& aSurface);
    Writer& FrameRecord(const Frame& aFrame);
    Writer& PrintRecord(const Print& aPrint);
    Writer& CountersBlock(const std::vector<Counter>& aCounters);  // from version 20

private:
    int32_t fVersion;
    QByteArray fBytes;
};

// The versions whose records differ: tenths, title colour, counters, printer fields.
inline constexpr int32_t Versions[] = {17, 18, 19, 20, 2299, 2799, 2800, 2810};

}  // namespace fixture
