/*
 * Reads the label definitions file into Lines and writes those lines back. Load picks the decoder
 * by the leading bytes through DecodeDefs and remembers the choice in fEncoding; Encoded goes by
 * fEncoding to turn Lines into bytes, and Save puts those on disk under the name Load was given.
 * One signature table serves both directions, so reading and writing agree. Load has to come
 * before Save, which takes its target from fFileName.
 */
#include "legacy-ui/zorvekdefs_file.h"

#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/string_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

struct TDefsSignature {
    TZVDefsEncoding Encoding;
    QByteArrayView Bytes;
    QStringConverter::Encoding Converter;
};

// Ansi has no row: it is what remains when no signature matches, and SignatureOf answers null for
// it.
constexpr TDefsSignature kDefsSignatures[] = {
    {TZVDefsEncoding::Utf8, "\xEF\xBB\xBF", QStringConverter::Utf8},
    {TZVDefsEncoding::Utf16LE, "\xFF\xFE", QStringConverter::Utf16LE},
    {TZVDefsEncoding::Utf16BE, "\xFE\xFF", QStringConverter::Utf16BE},
};

const TDefsSignature* SignatureOf(TZVDefsEncoding aEncoding) {
    for (const TDefsSignature& s : kDefsSignatures)
        if (s.Encoding == aEncoding) return &s;
    return nullptr;
}

QString DecodeDefs(const QByteArray& aBytes, TZVDefsEncoding& aEncoding, const QString& aFileName) {
    for (const TDefsSignature& s : kDefsSignatures) {
        if (!aBytes.startsWith(s.Bytes)) continue;
        const QByteArrayView body = QByteArrayView(aBytes).sliced(s.Bytes.size());
        // Stateless makes a sequence broken off at the end count as an error, as no further bytes
        // will follow.
        QStringDecoder decoder(s.Converter, QStringConverter::Flag::Stateless);
        const QString text = decoder(body);
        // UTF-16 comes in pairs of bytes: a body of 5 bytes is two units and a half. UTF-8 may
        // have any length.
        const bool cut = s.Encoding != TZVDefsEncoding::Utf8 && body.size() % 2 != 0;
        if (cut || decoder.hasError())
            throw EReadError(QStringLiteral("The label definitions file %1 is damaged: its text breaks off or "
                                            "holds bytes that are no characters")
                                 .arg(aFileName));
        aEncoding = s.Encoding;
        return text;
    }
    aEncoding = TZVDefsEncoding::Ansi;
    return AnsiToString(aBytes);
}

// A character the code page lacks does not survive the round trip, so the texts differ.
bool FitsAnsi(const QString& aText) { return AnsiToString(StringToAnsi(aText)) == aText; }

}  // namespace

QString TZVLabelDefsFile::Location(const QString& aLabelDefs, const QString& aProgramFolder) {
    // A folder of that name fails isFile as well and leads to the default, which need not exist.
    if (!aLabelDefs.isEmpty() && QFileInfo(aLabelDefs).isFile()) return aLabelDefs;
    return QDir(aProgramFolder).filePath(QStringLiteral("labels.dls"));
}

void TZVLabelDefsFile::Load(const QString& aFileName) {
    // Reset before anything can throw, so a failed load does not leave the previous file's lines
    // under the new name.
    fFileName = aFileName;
    fEncoding = TZVDefsEncoding::Ansi;
    Lines.clear();
    QFile file(aFileName);
    if (!file.exists()) return;
    if (file.size() > MaxSize)
        throw EReadError(QStringLiteral("The label definitions file %1 is too large to be one").arg(aFileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot read the file %1: %2").arg(aFileName, file.errorString()));
    const QByteArray bytes = file.read(MaxSize + 1);
    TZVDefsEncoding encoding = TZVDefsEncoding::Ansi;
    Lines = SplitLines(DecodeDefs(bytes, encoding, aFileName));
    fEncoding = encoding;
}

QByteArray TZVLabelDefsFile::Encoded() const {
    QString text;
    for (const QString& line : Lines) text += line + QStringLiteral("\r\n");
    // A local copy: fEncoding stays Ansi, so a later save returns to 8 bits once the foreign
    // character is gone.
    TZVDefsEncoding encoding = fEncoding;
    if (encoding == TZVDefsEncoding::Ansi && !FitsAnsi(text)) encoding = TZVDefsEncoding::Utf8;
    const TDefsSignature* signature = SignatureOf(encoding);
    if (!signature) return StringToAnsi(text);
    // The encoder writes no byte order mark by default, hence the signature put in front by hand.
    QStringEncoder encoder(signature->Converter);
    return signature->Bytes.toByteArray() + QByteArray(encoder(text));
}

void TZVLabelDefsFile::Save() const {
    const QFileInfo info(fFileName);
    if (!QDir().mkpath(info.absolutePath()))
        throw EInOutError(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()));
    QSaveFile file(fFileName);
    const QByteArray bytes = Encoded();
    // Unbuffered: a buffered write cut short by a full disk still commits.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(QStringLiteral("Cannot write the label definitions file %1: %2; it is left as it was")
                              .arg(fFileName, file.errorString()));
}
