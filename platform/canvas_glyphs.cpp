/*
 * Builds glyph runs for a placed text, character by character. A character that the reference font
 * covers with a single glyph goes straight into the run builder; others are laid out alone, which
 * may bring in other fonts. Take must come last, as it closes the run still open.
 */
#include "platform/canvas_glyphs.h"

#include "platform/text_measurer.h"

#include <QRawFont>
#include <QTextLayout>

namespace {

// Collects glyphs and closes a run whenever the font changes.
class TRunBuilder {
public:
    void Add(const QRawFont& font, quint32 glyph, QPointF at) {
        if (!(font == fFont)) {
            Close();
            fFont = font;
        }
        fGlyphs << glyph;
        fPositions << at;
    }

    std::vector<QGlyphRun> Take() {
        Close();
        return std::move(fRuns);
    }

private:
    void Close() {
        // A font change before the first glyph, or Take on an empty text, would otherwise add an
        // empty run.
        if (fGlyphs.isEmpty()) return;
        QGlyphRun run;
        run.setRawFont(fFont);
        run.setGlyphIndexes(fGlyphs);
        run.setPositions(fPositions);
        fRuns.push_back(run);
        fGlyphs.clear();
        fPositions.clear();
    }

    QRawFont fFont;
    QList<quint32> fGlyphs;
    QList<QPointF> fPositions;
    std::vector<QGlyphRun> fRuns;
};

// The glyphs of one character laid out alone, with the fonts the layout picks.
void AddLaidOut(TRunBuilder& runs, const QFont& reference, const QString& character, QPointF at) {
    QTextLayout layout(character, reference);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Layout positions count from the top of the line; taking off the ascent puts the baseline
        // on the given point.
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            runs.Add(run.rawFont(), glyphs[i], at + QPointF(positions[i].x(), positions[i].y() - line.ascent()));
    }
}

}  // namespace

std::vector<QGlyphRun> PlacedGlyphRuns(const QFont& reference, const QString& text, const TTextPlacement& t,
                                       double scale) {
    const QRawFont primary = QRawFont::fromFont(reference);
    TRunBuilder runs;
    const std::vector<QString> characters = TextCharacters(text);
    for (size_t i = 0; i < characters.size() && i < t.Offsets.size(); ++i) {
        const QPointF at(double(t.Left + t.Offsets[i]) / scale, t.Ascent / scale);
        const QList<quint32> glyphs = primary.glyphIndexesForString(characters[i]);
        // Glyph 0 is the font's mark for a missing character. Zero or several glyphs also go
        // through the layout, which can position them.
        if (glyphs.size() == 1 && glyphs[0] != 0)
            runs.Add(primary, glyphs[0], at);
        else
            AddLaidOut(runs, reference, characters[i], at);
    }
    return runs.Take();
}
