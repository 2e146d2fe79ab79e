#pragma once

#include "legacy-ui/zvinspector.h"

#include <QHash>
#include <span>

// The caption of a published property's row where the dialogs show Spanish;
// elsewhere the caption is the property's name, and a translation file sets
// it under the key "ZvProp" followed by the name.
struct TZVPropCaption {
    const char* Name;
    const char* Spanish;
};
std::span<const TZVPropCaption> ZVPropCaptions();

// The inspector as the designer shows it: names and values, the active row,
// check boxes, colour swatches and the glyphs of alignments, tables and
// pictograms. Its row captions follow the dialogs' translation file (its own
// IniTranslate, else its label's): without a file they are Spanish, as the
// dialogs are. It opens text rows in the Unicode text editor.
class TZVInspector : public TZVCustomInspector {
public:
    explicit TZVInspector(QWidget* aParent = nullptr, TZVTimers* aTimers = nullptr);

    void LoadTranslations() override;
    // Reads the captions again when the label names another translation file.
    void Inspect() override;
    void EditUnicodeText(const QByteArray& aPropName, const QString& aValue) override;

    // The caption of the row of property aName.
    QString Caption(const QString& aName) const;
    // Where a row's glyph sits in its value cell, in client coordinates.
    QRect GlyphRect(int aVIndex) const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void PaintRow(QPainter& aPainter, int aVIndex);
    // Draws the glyph of aRow, if it has one, and gives the room left for its text.
    QRect PaintGlyph(QPainter& aPainter, const TZvProp& aRow, int aVIndex);
    QString ValueText(const TZvProp& aRow) const;
    QString TranslationFile() const;

    QString fCaptionsFile;
    bool fCaptionsRead = false;
    QHash<QString, QString> fCaptions;
};
