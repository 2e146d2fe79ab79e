#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The encodings of the definitions file: a signature marks the Unicode ones,
// a file without one is in the 8-bit code page (Windows-1252).
enum class TZVDefsEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The label definitions file "labels.dls": its lines in file order, the shown
// ones and those the list cannot read alike, with CR LF line ends. It is
// written back in the encoding it was read in; an 8-bit file that has come to
// hold a character outside its code page is written as UTF-8 with its
// signature instead.
class TZVLabelDefsFile {
public:
    // Larger files are refused rather than read.
    static constexpr qsizetype MaxSize = 16 * 1024 * 1024;

    // aLabelDefs when that file exists, else "labels.dls" in aProgramFolder.
    static QString Location(const QString& aLabelDefs, const QString& aProgramFolder);

    // Reads aFileName; a missing file gives no lines and the 8-bit encoding.
    // Raises EReadError, leaving no lines, for a file that cannot be read or
    // decoded (a Unicode file cut inside a character, bytes that are no UTF-8).
    void Load(const QString& aFileName);
    // Writes beside the file and then replaces it, creating its folder when
    // needed; raises EInOutError and leaves the old file on a failure.
    void Save() const;

    // The bytes the lines are written as.
    QByteArray Encoded() const;

    const QString& FileName() const { return fFileName; }
    TZVDefsEncoding Encoding() const { return fEncoding; }
    QStringList Lines;

private:
    QString fFileName;
    TZVDefsEncoding fEncoding = TZVDefsEncoding::Ansi;
};
