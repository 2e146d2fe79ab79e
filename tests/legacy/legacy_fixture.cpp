/*
 * Builds the bytes of label files for a chosen version, so that loading can be tested against data
 * the library did not write. Every field goes through a few primitives that append to one buffer,
 * and the record methods call these in file order, so the order of calls is the file layout. The
 * version given to the constructor decides which fields appear and how lengths are scaled. Methods
 * return the writer itself for chaining. The free functions at the end assemble a document's
 * opening records or return damaged copies of finished bytes.
 */
#include "tests/legacy/legacy_fixture.h"

#include <cstring>

namespace fixture {

namespace {

// Appends the low aSize bytes, lowest first: 0x1234 with size 2 gives 34 12. Callers cast signed
// values to the unsigned type of the same width, so -1 as an Int32 becomes four FF bytes.
void Append(QByteArray& aBytes, uint64_t aValue, int aSize) {
    for (int i = 0; i < aSize; ++i) aBytes.append(char((aValue >> (8 * i)) & 0xFF));
}

}  // namespace

Writer& Writer::U8(uint8_t aValue) {
    Append(fBytes, aValue, 1);
    return *this;
}

Writer& Writer::I16(int16_t aValue) {
    Append(fBytes, uint16_t(aValue), 2);
    return *this;
}

Writer& Writer::I32(int32_t aValue) {
    Append(fBytes, uint32_t(aValue), 4);
    return *this;
}

Writer& Writer::I64(int64_t aValue) {
    Append(fBytes, uint64_t(aValue), 8);
    return *this;
}

// The division drops the remainder: 505 is written as 50 in version 19 and as 505 in version 20.
Writer& Writer::Length(int32_t aHundredths) { return I32(fVersion < 20 ? aHundredths / 10 : aHundredths); }

Writer& Writer::Wide(const QString& aText) {
    I32(int32_t(aText.size()));
    // An empty text is its zero count alone, without a byte count after it.
    if (aText.isEmpty()) return *this;
    // The byte count goes out seven bits at a time, lowest first, with the high bit set while more
    // follow. 100 characters are 200 bytes, written as C8 01; up to 63 characters fit in one byte.
    for (uint32_t n = uint32_t(2 * aText.size());; n >>= 7) {
        if (n < 0x80) {
            U8(uint8_t(n));
            break;
        }
        U8(uint8_t(0x80 | (n & 0x7F)));
    }
    // Goes by UTF-16 units, as the count above does, so a character outside the basic plane counts
    // as two.
    for (QChar c : aText) Append(fBytes, c.unicode(), 2);
    return *this;
}

Writer& Writer::Ansi(const QByteArray& aText) {
    I32(int32_t(aText.size()));
    fBytes.append(aText);
    return *this;
}

Writer& Writer::MeasureRecord(const Measure& m) {
    Length(m.Width).Length(m.Height).Length(m.MarLeft).Length(m.MarTop).Length(m.DiHor).Length(m.DiVer);
    // These two are counts, so they are not scaled as the lengths around them are.
    I32(m.NuHor).I32(m.NuVer);
    return Length(m.PaperWidth).Length(m.PaperHeight).Length(m.InnerCircle).U8(m.LabelType);
}

Writer& Writer::TitleRecord(const Title& t) {
    Length(t.FontHeight);
    if (fVersion >= 19) I32(t.FontColor);
    return I32(t.X).I32(t.Y).U8(t.Print).Ansi(t.FontName).Wide(t.Text);
}

Writer& Writer::BackRecord(const Back& b) {
    I32(b.Color).I32(b.ToColor).I32(b.AlignColor).U8(b.Style);
    return Length(b.AlignLeft).Length(b.AlignTop).U8(b.ShowAlign).U8(b.Print);
}

Writer& Writer::SurfaceBlock(const Surface& s) {
    I32(s.GridColor).Length(s.GridX).Length(s.GridY);
    return U8(s.GridShow).U8(s.ShowMargins).I32(s.SelColor);
}

Writer& Writer::FrameRecord(const Frame& f) {
    return I32(f.Color).Length(f.Dist1).Length(f.Dist2).Length(f.Radio).U8(f.Style).Length(f.PenWidth);
}

Writer& Writer::PrintRecord(const Print& p) {
    I32(p.NumLabs).I32(p.MarginColor).I32(p.FirstRow).I32(p.FirstCol).I32(p.FirstLab).I32(p.LastLab);
    I16(p.PaperSize).U8(p.Orientation);
    if (fVersion >= 2800) I32(p.PrinterIndex).Wide(p.PrinterName).Ansi(p.FieldRepetition).U8(p.ContinousPaper);
    return *this;
}

Writer& Writer::CountersBlock(const std::vector<Counter>& aCounters) {
    // Older files have no counter block at all, not even a zero count; counters passed in are
    // dropped.
    if (fVersion < 20) return *this;
    I32(int32_t(aCounters.size()));
    for (const Counter& c : aCounters) {
        I64(c.NumFrom).I64(c.NumTo).I32(c.Num).I32(c.Step).I32(c.NumBefore).I32(c.NumAfter);
        Ansi(c.Format).Ansi(c.Name);
    }
    return *this;
}

Writer& Writer::HeaderRecord(const Header& h) {
    // The version number opens the file. Each of the two empty texts takes four zero bytes.
    I32(fVersion).Wide(h.FileImage).Wide(h.DatasetName).Wide({}).Wide({});
    if (fVersion >= 2700) Wide(h.DetailName);
    Wide(h.LabelName).Wide(h.PaperName);
    if (fVersion >= 18) U8(h.Bitmap);
    // Version 17 gets a bitmap without a flag before it; from 18 on the flag just written tells
    // whether one follows.
    if (fVersion < 18 || h.Bitmap) BitmapFile(6);
    return U8(h.Snap).U8(h.Units).U8(h.Access);
}

Writer& Writer::BitmapFile(int32_t aPixelBytes) {
    // The header is 14 bytes: the two letters, the total size, a zero and the offset of the
    // pixels. With 6 pixel bytes the size field reads 20.
    U8('B').U8('M').I32(14 + aPixelBytes).I32(0).I32(14);
    for (int32_t i = 0; i < aPixelBytes; ++i) U8(0xAA);
    return *this;
}

Writer& Writer::CommonRecord(const Common& c) {
    I32(c.Color).I32(c.BackColor).I32(c.BorderColor).U8(c.PenStyle).U8(c.ShowBorder).U8(c.Transparent);
    U8(c.Print).Length(c.PenWidth).Length(c.P1X).Length(c.P1Y).Length(c.P2X).Length(c.P2Y);
    if (fVersion >= 2800) I32(c.OP1X).I32(c.OP1Y).I32(c.OP2X).I32(c.OP2Y);
    I32(c.Angle).Length(c.TextD);
    // The plain I32 lengths from here on exist only in versions that already store hundredths, so
    // they need no scaling.
    if (fVersion >= 20) I32(c.Margin).U8(c.EleAlign);
    if (fVersion >= 2300) I32(c.PaddingX).I32(c.PaddingY).I32(c.FrameRadio);
    Ansi(c.ID);
    if (fVersion >= 2800) {
        I32(c.DesignWidth);
        // Copies the bit patterns of the floats, since a cast would convert their values: 1.0 is
        // written as 00 00 80 3F.
        uint32_t x = 0, y = 0;
        std::memcpy(&x, &c.TrX, 4);
        std::memcpy(&y, &c.TrY, 4);
        I32(int32_t(x)).I32(int32_t(y));
    }
    return *this;
}

Writer& Writer::DataRecord(const Data& d) {
    Ansi(d.FontName).Ansi(d.FieldName).Length(d.FontHeight).U8(d.Bound);
    if (fVersion >= 19) U8(d.Charset);
    if (fVersion >= 2800) I32(d.CharWidth);
    return *this;
}

Common Points(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
    Common c;
    c.P1X = aX1;
    c.P1Y = aY1;
    c.P2X = aX2;
    c.P2Y = aY2;
    return c;
}

Writer& Writer::Line(const Common& c) { return U8(1).CommonRecord(c); }

Writer& Writer::Rect(const Common& c, int32_t aRadio, bool aEllipse, int16_t aFigure) {
    U8(4).CommonRecord(c).Length(aRadio).U8(aEllipse);
    if (fVersion >= 2800) I16(aFigure);
    return *this;
}

Writer& Writer::Rank(const Common& c, const Data& d, int32_t aValue, uint8_t aType) {
    return U8(18).CommonRecord(c).DataRecord(d).I32(aValue).U8(aType);
}

Writer& Writer::Symbol(const Common& c, const Data& d, uint8_t aChar, uint16_t aWChar, bool aBold, int32_t aNumber) {
    U8(5).CommonRecord(c).DataRecord(d);
    // Versions 19 and 20 meet both conditions and hold both characters; 18 has the 8-bit one alone
    // and 2299 the 16-bit one alone.
    if (fVersion <= 20) U8(aChar);
    if (fVersion >= 19) Append(fBytes, aWChar, 2);
    U8(aBold);
    if (fVersion >= 19) I32(0).I32(0);
    if (fVersion >= 20) I32(aNumber);
    return *this;
}

// The caller continues with I32 for the element count and then writes that many elements.
Writer Document(int32_t aVersion, const Header& aHeader, const std::vector<Counter>& aCounters, bool aLinked) {
    Writer w(aVersion);
    w.HeaderRecord(aHeader).MeasureRecord({}).TitleRecord({}).BackRecord({}).SurfaceBlock({}).FrameRecord({});
    w.U8(aLinked).PrintRecord({}).CountersBlock(aCounters);
    return w;
}

Writer LinkedDocument(const QString& aDatasetName) {
    Header header;
    header.DatasetName = aDatasetName;
    return Document(2810, header, {}, true);
}

Data BoundData(const QByteArray& aFieldName) {
    Data data;
    data.Bound = true;
    data.FieldName = aFieldName;
    return data;
}

// A size beyond the end returns the whole array.
QByteArray Truncated(const QByteArray& aBytes, qsizetype aSize) { return aBytes.left(aSize); }

QByteArray Flipped(const QByteArray& aBytes, qsizetype aOffset) {
    QByteArray result = aBytes;
    // Inverts all eight bits, so 01 becomes FE and the byte is sure to differ. The offset must lie
    // inside the array; the caller's bytes stay unchanged.
    result[aOffset] = char(~uint8_t(result[aOffset]));
    return result;
}

QByteArray WithInt32(const QByteArray& aBytes, qsizetype aOffset, int32_t aValue) {
    QByteArray result = aBytes;
    // Lowest byte first, as Append writes it, so a count or length can be replaced in place. All
    // four bytes must lie inside the array.
    for (int i = 0; i < 4; ++i) result[aOffset + i] = char((uint32_t(aValue) >> (8 * i)) & 0xFF);
    return result;
}

}  // namespace fixture
