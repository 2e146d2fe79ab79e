#include "legacy_fixture.h"

namespace fixture {

namespace {

void Append(QByteArray& aBytes, uint64_t aValue, int aSize)
{
    for (int i = 0; i < aSize; ++i) aBytes.append(char((aValue >> (8 * i)) & 0xFF));
}

}  // namespace

Writer& Writer::U8(uint8_t aValue)
{
    Append(fBytes, aValue, 1);
    return *this;
}

Writer& Writer::I16(int16_t aValue)
{
    Append(fBytes, uint16_t(aValue), 2);
    return *this;
}

Writer& Writer::I32(int32_t aValue)
{
    Append(fBytes, uint32_t(aValue), 4);
    return *this;
}

Writer& Writer::I64(int64_t aValue)
{
    Append(fBytes, uint64_t(aValue), 8);
    return *this;
}

Writer& Writer::Length(int32_t aHundredths)
{
    return I32(fVersion < 20 ? aHundredths / 10 : aHundredths);
}

Writer& Writer::Wide(const QString& aText)
{
    I32(int32_t(aText.size()));
    if (aText.isEmpty()) return *this;
    for (uint32_t n = uint32_t(2 * aText.size()); ; n >>= 7) {
        if (n < 0x80) {
            U8(uint8_t(n));
            break;
        }
        U8(uint8_t(0x80 | (n & 0x7F)));
    }
    for (QChar c : aText) Append(fBytes, c.unicode(), 2);
    return *this;
}

Writer& Writer::Ansi(const QByteArray& aText)
{
    I32(int32_t(aText.size()));
    fBytes.append(aText);
    return *this;
}

Writer& Writer::MeasureRecord(const Measure& m)
{
    Length(m.Width).Length(m.Height).Length(m.MarLeft).Length(m.MarTop).Length(m.DiHor).Length(m.DiVer);
    I32(m.NuHor).I32(m.NuVer);
    return Length(m.PaperWidth).Length(m.PaperHeight).Length(m.InnerCircle).U8(m.LabelType);
}

Writer& Writer::TitleRecord(const Title& t)
{
    Length(t.FontHeight);
    if (fVersion >= 19) I32(t.FontColor);
    return I32(t.X).I32(t.Y).U8(t.Print).Ansi(t.FontName).Wide(t.Text);
}

Writer& Writer::BackRecord(const Back& b)
{
    I32(b.Color).I32(b.ToColor).I32(b.AlignColor).U8(b.Style);
    return Length(b.AlignLeft).Length(b.AlignTop).U8(b.ShowAlign).U8(b.Print);
}

Writer& Writer::SurfaceBlock(const Surface& s)
{
    I32(s.GridColor).Length(s.GridX).Length(s.GridY);
    return U8(s.GridShow).U8(s.ShowMargins).I32(s.SelColor);
}

Writer& Writer::FrameRecord(const Frame& f)
{
    return I32(f.Color).Length(f.Dist1).Length(f.Dist2).Length(f.Radio).U8(f.Style).Length(f.PenWidth);
}

Writer& Writer::PrintRecord(const Print& p)
{
    I32(p.NumLabs).I32(p.MarginColor).I32(p.FirstRow).I32(p.FirstCol).I32(p.FirstLab).I32(p.LastLab);
    I16(p.PaperSize).U8(p.Orientation);
    if (fVersion >= 2800) I32(p.PrinterIndex).Wide(p.PrinterName).Ansi(p.FieldRepetition).U8(p.ContinousPaper);
    return *this;
}

Writer& Writer::CountersBlock(const std::vector<Counter>& aCounters)
{
    if (fVersion < 20) return *this;
    I32(int32_t(aCounters.size()));
    for (const Counter& c : aCounters) {
        I64(c.NumFrom).I64(c.NumTo).I32(c.Num).I32(c.Step).I32(c.NumBefore).I32(c.NumAfter);
        Ansi(c.Format).Ansi(c.Name);
    }
    return *this;
}

}  // namespace fixture
