#include "platform/ini_file.h"

#include "platform/codepage.h"
#include "platform/exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#define SI_NO_CONVERSION   // text is held as UTF-8 bytes
#define SI_IMPLEMENTATION  // this is the one unit that builds SimpleIni
#include <SimpleIni.h>
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

std::string Utf8(const QString& text) { return text.toStdString(); }
// Qt's plain UTF-8 conversions skip a leading U+FEFF as a signature; in a name it is text.
QString FromUtf8(const char* text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(text));
}

// Strict UTF-8: none when the bytes are not UTF-8.
std::optional<QString> StrictUtf8(QByteArrayView aBytes) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(aBytes);
    if (utf8.hasError()) return std::nullopt;
    return text;
}

// The text of a file in the encoding asked for. A UTF-8 signature wins, unless
// what follows it is no UTF-8: then it is 8-bit text that begins with the
// characters of those three bytes ("ï»¿" in Windows-1252). Bytes that are no
// UTF-8 are read in the code page even when UTF-8 is asked for.
QString DecodeIniText(QByteArray bytes, TIniEncoding& encoding) {
    if (bytes.startsWith(kUtf8Bom)) {
        // The signature is taken off by hand; a U+FEFF after it is text.
        if (std::optional<QString> text = StrictUtf8(QByteArrayView(bytes).sliced(kUtf8Bom.size()))) {
            encoding = TIniEncoding::Utf8;
            return *text;
        }
    }
    if (encoding != TIniEncoding::Ansi) {
        if (std::optional<QString> text = StrictUtf8(bytes)) {
            if (encoding == TIniEncoding::Detect) encoding = TIniEncoding::Utf8;
            return *text;
        }
        if (encoding == TIniEncoding::Detect) encoding = TIniEncoding::Ansi;
    }
    return AnsiToString(bytes);
}

// The bytes of a file; an 8-bit text that would start with the bytes of the
// UTF-8 signature starts with an empty line instead, so it reads back as 8-bit.
QByteArray EncodeText(const QString& text, TIniEncoding encoding) {
    if (encoding != TIniEncoding::Ansi) return kUtf8Bom + text.toUtf8();
    const QByteArray bytes = StringToAnsi(text);
    return bytes.startsWith(kUtf8Bom) ? "\r\n" + bytes : bytes;
}

// SimpleIni looks for the "]" of a section header across line ends, so that
// "[A" files the next line's key under a section named "A\nk". Such a header
// makes the file damaged.
void CheckSectionHeaders(const QString& text, const QString& fileName) {
    qsizetype lineNo = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        ++lineNo;
        const QStringView content = line.trimmed();
        if (content.startsWith(u'[') && !content.contains(u']'))
            throw Exception(QStringLiteral("The INI file %1 is damaged: the section header on line %2 has no \"]\"")
                                .arg(fileName)
                                .arg(lineNo));
    }
}

// Names compare without case for every letter, not only ASCII ones.
struct TNoCaseUtf8 {
    bool operator()(const char* left, const char* right) const {
        return QString::compare(FromUtf8(left), FromUtf8(right), Qt::CaseInsensitive) < 0;
    }
};
using TIni = CSimpleIniTempl<char, TNoCaseUtf8, SI_ConvertA<char>>;

}  // namespace

// Held as UTF-8 whatever the file's encoding; names compare without case.
struct TMemIniFile::TData {
    TIni Ini{true, true, false};
};

TMemIniFile::TMemIniFile(const QString& fileName, TIniEncoding encoding)
    : fFileName(fileName), fEncoding(encoding), fData(std::make_unique<TData>()) {
    fData->Ini.SetSpaces(false);
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
    // A UTF-8 signature wins over the encoding asked for, and is kept on writing.
    // SimpleIni ends a line at a lone CR too; so must the header check.
    QString text = DecodeIniText(file.readAll(), fEncoding);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // SimpleIni skips a signature at the start: a first name beginning with U+FEFF keeps it behind a line end.
    if (text.startsWith(QChar(0xFEFF))) text.prepend(u'\n');
    CheckSectionHeaders(text, fileName);
    const std::string utf8 = Utf8(text);
    if (fData->Ini.LoadData(utf8.data(), utf8.size()) < 0)
        throw Exception(QStringLiteral("Cannot read the INI file %1").arg(fileName));
}

TMemIniFile::~TMemIniFile() = default;

QString TMemIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const {
    const std::string s = Utf8(section);
    const std::string k = Utf8(ident);
    const char* value = fData->Ini.GetValue(s.c_str(), k.c_str(), nullptr);
    return value ? FromUtf8(value) : def;
}

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    fData->Ini.SetValue(Utf8(section).c_str(), Utf8(ident).c_str(), Utf8(value).c_str(), nullptr, true);
}

int TMemIniFile::ReadInteger(const QString& section, const QString& ident, int def) const {
    const QString text = ReadString(section, ident, QString()).trimmed();
    bool ok = false;
    int value = 0;
    if (text.startsWith(u'$'))
        value = text.mid(1).toInt(&ok, 16);
    else if (text.startsWith(QLatin1StringView("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

void TMemIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    WriteString(section, ident, QString::number(value));
}

bool TMemIniFile::ReadBool(const QString& section, const QString& ident, bool def) const {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    WriteInteger(section, ident, value ? 1 : 0);
}

bool TMemIniFile::SectionExists(const QString& section) const {
    return fData->Ini.SectionExists(Utf8(section).c_str());
}

// The unnamed section comes first, where a save writes its keys (they have no header).
QStringList TMemIniFile::ReadSections() const {
    TIni::TNamesDepend names;
    fData->Ini.GetAllSections(names);
    names.sort(TIni::Entry::LoadOrder());
    QStringList result;
    for (const auto& entry : names) result.append(FromUtf8(entry.pItem));
    std::stable_partition(result.begin(), result.end(), [](const QString& name) { return name.isEmpty(); });
    return result;
}

QStringList TMemIniFile::ReadSection(const QString& section) const {
    TIni::TNamesDepend names;
    fData->Ini.GetAllKeys(Utf8(section).c_str(), names);
    names.sort(TIni::Entry::LoadOrder());
    QStringList result;
    for (const auto& entry : names) result.append(FromUtf8(entry.pItem));
    return result;
}

QList<QPair<QString, QString>> TMemIniFile::ReadSectionValues(const QString& section) const {
    QList<QPair<QString, QString>> result;
    const TIni::TKeyVal* keys = fData->Ini.GetSection(Utf8(section).c_str());
    if (!keys) return result;
    std::vector<std::tuple<int, const char*, const char*>> lines;
    for (const auto& [key, value] : *keys) lines.emplace_back(key.nOrder, key.pItem, value);
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    for (const auto& [order, key, value] : lines) result.append({FromUtf8(key), FromUtf8(value)});
    return result;
}

void TMemIniFile::EraseSection(const QString& section) { fData->Ini.Delete(Utf8(section).c_str(), nullptr); }

void TMemIniFile::Clear() { fData->Ini.Reset(); }

void TMemIniFile::UpdateFile() const {
    std::string utf8;
    if (fData->Ini.Save(utf8, false) < 0)
        throw Exception(QStringLiteral("Cannot write the INI file %1").arg(fFileName));
    // Windows line ends, as the files are shared with the platform's tools.
    const QString text = FromUtf8(utf8.c_str()).replace(u'\n', QLatin1StringView("\r\n"));
    const QByteArray bytes = EncodeText(text, fEncoding);
    // Written aside and renamed over the file, so a failed write keeps the old
    // file. The size is checked as well: Qt takes a short write (a full disk,
    // a size limit) for success.
    QSaveFile file(fFileName);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
                         file.size() == bytes.size();
    if (!written) file.cancelWriting();
    if (!written || !file.commit()) throw Exception(QStringLiteral("Cannot create file \"%1\"").arg(fFileName));
}
