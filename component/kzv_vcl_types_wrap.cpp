/*
 * Breaks a text into rows for a box whose usable width may change from row to row, and moves
 * finished rows to a vertical alignment. TWrapper goes through the text once: Run cuts it into
 * spaces and words, Place adds a word to the pending row or starts a new one, and HardBreak ends a
 * paragraph. A row is stored as a range of the source text with its position, not as a copy.
 */
#include "component/kzv_vcl_types_wrap.h"

#include "core/kzv_round.h"

namespace {

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Holds references to the text, the rows and the box, so it must not outlive the call that
// supplies them.
class TWrapper {
public:
    TWrapper(const QString& aText, TxtLines& aLines, const TKZVWrapBox& aBox)
        : fText(aText), fLines(aLines), fBox(aBox), fY(aBox.FirstY) {}

    int64_t Run();

private:
    int64_t Usable() const { return fBox.RowWidth ? fBox.RowWidth(fY) : fBox.Columns; }
    bool Unlimited() const { return fBox.Limit <= 0; }
    // With a limit of 100, rows of 20 and a padding of 5, the last y that fits is 75.
    bool RowFits(int64_t y) const { return Unlimited() || fBox.Limit - fBox.LineHeight - fBox.PadV >= y; }
    // Start positions count from 1: a first row of 6 characters is stored as {1, 6}. An unwanted
    // row still moves fStart, or its characters would join the next row. The range may include
    // trailing spaces or a break that fLine, and so the measured width, leaves out.
    void Emit(qsizetype aEnd, bool aWanted) {
        if (aWanted)
            fLines.push_back({int32_t(fStart + 1), int32_t(aEnd - fStart), fBox.Place(fY, fBox.Width(fLine)), fY});
        fStart = aEnd;
    }
    void HardBreak();
    void Place(const QString& aSpaces, const QString& aPiece, qsizetype aPieceStart);

    const QString& fText;
    TxtLines& fLines;
    const TKZVWrapBox& fBox;
    QString fLine;
    qsizetype fStart = 0;
    qsizetype fAt = 0;
    int64_t fY;
    bool fParagraphStart = true;
};

void TWrapper::HardBreak() {
    qsizetype end = fAt + 1;
    if (end < fText.size() && IsLineBreak(fText[end])) ++end;
    // A blank row stores nothing but still takes up its height below.
    if (!fLine.isEmpty()) {
        Emit(end, Unlimited() || fBox.Limit - fBox.LineHeight >= fY);
        fLine.clear();
    }
    fAt = end;
    fY += fBox.LineHeight;
    fParagraphStart = true;
}

void TWrapper::Place(const QString& aSpaces, const QString& aPiece, qsizetype aPieceStart) {
    if (!fLine.isEmpty()) {
        // The gap is measured as one space however many there are. With 100 usable, a row of 62
        // including that space and a word of 40 need 102, so the word wraps.
        if (Usable() < fBox.Width(aPiece) + fBox.Width(fLine + u' ')) {
            Emit(aPieceStart, Unlimited() || fY + fBox.PadV < fBox.Limit);
            fLine = aPiece;
            fY += fBox.LineHeight;
        } else {
            fLine += aSpaces + aPiece;
        }
    } else {
        // A piece too wide for its row goes down to a row that holds it; one too
        // wide for any row is still placed, clipped by the box. A box without a
        // bottom has no last row to stop at; a tall one has millions of rows, so
        // the piece is measured once.
        if (fBox.RowWidth && fBox.LineHeight > 0 && !Unlimited()) {
            const int64_t width = fBox.Width(aPiece);
            while (width > Usable() && RowFits(fY + fBox.LineHeight)) fY += fBox.LineHeight;
        }
        fLine = aPiece;
    }
    fParagraphStart = false;
}

int64_t TWrapper::Run() {
    const qsizetype n = fText.size();
    while (fAt < n && RowFits(fY)) {
        if (IsLineBreak(fText[fAt])) {
            HardBreak();
            continue;
        }
        const qsizetype spacesStart = fAt;
        while (fAt < n && fText[fAt] == u' ') ++fAt;
        const qsizetype wordStart = fAt;
        while (fAt < n && fText[fAt] != u' ' && !IsLineBreak(fText[fAt])) ++fAt;
        const QString spaces = fText.mid(spacesStart, wordStart - spacesStart);
        const QString word = fText.mid(wordStart, fAt - wordStart);
        // Spaces opening a paragraph are joined to its first word, so an indent is measured and
        // kept; a paragraph of spaces alone becomes a row too.
        const bool leading = fParagraphStart && !spaces.isEmpty();
        // Spaces followed by a break or the end of the text add nothing to the row. fAt is already
        // past them, so the loop moves on.
        if (word.isEmpty() && !leading) continue;
        if (leading)
            Place(QString(), spaces + word, spacesStart);
        else
            Place(spaces, word, wordStart);
    }
    if (!fLine.isEmpty()) Emit(n, RowFits(fY));
    // This is the y of the last row, not its bottom: a single word answers FirstY.
    return fY;
}

}  // namespace

int64_t KZVWrapText(const QString& aText, TxtLines& aLines, const TKZVWrapBox& aBox) {
    aLines.clear();
    return TWrapper(aText, aLines, aBox).Run();
}

void KZVAlignLines(TxtLines& aLines, int64_t aHeight, int64_t aLineHeight, int64_t aPadV, TKZVVertAlign aAlign) {
    if (aLines.empty()) return;
    const auto count = static_cast<int64_t>(aLines.size());
    switch (aAlign) {
        case TKZVVertAlign::vaTop: break;
        case TKZVVertAlign::vaCenter:
            if (count == 1) {
                // A single row is placed outright, whatever its y was: height 100 and row height
                // 20 give 40.
                aLines[0].bY = aHeight / 2 - aLineHeight / 2;
            } else if (const int64_t d = aHeight - count * aLineHeight - 2 * aPadV; d > 0) {
                // Several rows shift together: three of 20 in 100 with padding 5 leave 30, so each
                // moves down 15. Rows that leave no room stay where they are.
                for (TKZVTxtInf& line : aLines) line.bY += KZVRound(double(d) / 2);
            }
            break;
        case TKZVVertAlign::vaBottom: {
            int64_t y = aHeight - aLineHeight - aPadV;
            // Rows are stacked upwards from the bottom, one row height apart, whatever their
            // spacing was: 75, 55, 35 for height 100, rows of 20 and padding 5.
            for (auto it = aLines.rbegin(); it != aLines.rend(); ++it, y -= aLineHeight) it->bY = y;
            break;
        }
    }
}
