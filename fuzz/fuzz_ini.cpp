#include "fuzz/fuzz_check.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& aPath, const QByteArray& aBytes)
{
    QFile file(aPath);
    FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(aBytes) == aBytes.size(),
              "cannot write the input file");
}

// Loads the file, saves it in place and answers what the save wrote.
QByteArray Resave(const QString& aPath, TIniEncoding aEncoding)
{
    TMemIniFile ini(aPath, aEncoding);
    for (const QString& section : ini.ReadSections()) ini.ReadSectionValues(section);
    ini.UpdateFile();
    return ReadAll(aPath);
}

}  // namespace

// Input: encoding byte, then the file. A file that loads saves a file that loads and saves the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    static QTemporaryDir dir;
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("fuzz.ini"));
    if (aSize < 1) return 0;
    const TIniEncoding encoding = aData[0] % 2 ? TIniEncoding::Utf8 : TIniEncoding::Ansi;
    WriteAll(path, QByteArray(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1)));
    QByteArray first;
    try {
        first = Resave(path, encoding);
    } catch (const Exception&) {
        return 0;
    }
    const QByteArray second = Resave(path, encoding);
    FuzzCheck(first == second, "INI file changed on its second save", first, second);
    return 0;
}
