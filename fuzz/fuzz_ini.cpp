#include "fuzz/fuzz_check.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(aBytes) == aBytes.size(),
              "cannot write the input file");
}

// What a reader of the file sees: every section that holds keys, with the value that each key reads as.
// SimpleIni saves the repeats of a key next to its first use and drops a section without a name and keys;
// neither changes what is read.
QByteArray Contents(const TMemIniFile& aIni) {
    QByteArray text;
    for (const QString& section : aIni.ReadSections()) {
        const QStringList keys = aIni.ReadSection(section);
        if (keys.isEmpty() && section.isEmpty()) continue;
        text += '[' + section.toUtf8() + "]\n";
        for (const QString& key : keys)
            text += key.toUtf8() + '=' + aIni.ReadString(section, key, QString()).toUtf8() + '\n';
    }
    return text;
}

// Loads the file and saves it in place; answers what the load held and what the save wrote.
std::pair<QByteArray, QByteArray> Resave(const QString& aPath, TIniEncoding aEncoding) {
    TMemIniFile ini(aPath, aEncoding);
    const QByteArray contents = Contents(ini);
    ini.UpdateFile();
    return {contents, ReadAll(aPath)};
}

}  // namespace

// Input: encoding byte, then the file. A file that loads saves a file that loads to the same sections, keys
// and values. The layout settles after two saves: SimpleIni may move a comment in front of the first section
// from that section to the file (two blank lines follow it), and a section dropped by the first save (no name,
// no keys) can leave such a comment first for the second one; nothing changes after that.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    static QTemporaryDir dir;
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("fuzz.ini"));
    if (aSize < 1) return 0;
    const TIniEncoding encoding = aData[0] % 2 ? TIniEncoding::Utf8 : TIniEncoding::Ansi;
    WriteAll(path, QByteArray(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1)));
    std::pair<QByteArray, QByteArray> first;
    try {
        first = Resave(path, encoding);
    } catch (const Exception&) {
        return 0;
    }
    const auto second = Resave(path, encoding);
    FuzzCheck(first.first == second.first, "INI file reads back other values after a save", first.first, second.first);
    const auto third = Resave(path, encoding);
    const auto fourth = Resave(path, encoding);
    FuzzCheck(third.second == fourth.second, "INI file changes on every save", third.second, fourth.second);
    return 0;
}
