#pragma once

#include "legacy-ui/zvinspector.h"

// The inspector as the designer shows it: names and values, the active row,
// check boxes, colour swatches and the glyphs of alignments, tables and
// pictograms. It has no translated names, and it opens text rows in the
// Unicode text editor.
class TZVInspector : public TZVCustomInspector {
public:
    explicit TZVInspector(QWidget* aParent = nullptr, TZVTimers* aTimers = nullptr);

    void LoadTranslations() override { update(); }
    void EditUnicodeText(const QByteArray& aPropName, const QString& aValue) override;

    // Where a row's glyph sits in its value cell, in client coordinates.
    QRect GlyphRect(int aVIndex) const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void PaintRow(QPainter& aPainter, int aVIndex);
    // Draws the glyph of aRow, if it has one, and gives the room left for its text.
    QRect PaintGlyph(QPainter& aPainter, const TZvProp& aRow, int aVIndex);
    QString ValueText(const TZvProp& aRow) const;
};
