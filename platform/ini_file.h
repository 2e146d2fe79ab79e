#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

// How an INI file's text is stored: the system code page or UTF-8 (a file that
// starts with the UTF-8 signature is UTF-8 whatever was asked). Detect reads
// UTF-8 when the bytes are valid UTF-8, else the system code page, and writes
// what it read (UTF-8 for a new file); Utf8 reads the same way and writes UTF-8.
enum class TIniEncoding { Ansi, Utf8, Detect };

// An INI file held in memory: read on creation (when it exists), written by
// UpdateFile. Section and key names ignore case; keys keep their order.
class TMemIniFile {
public:
    explicit TMemIniFile(const QString& fileName, TIniEncoding encoding = TIniEncoding::Ansi);
    ~TMemIniFile();
    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;

    const QString& FileName() const { return fFileName; }

    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    void WriteString(const QString& section, const QString& ident, const QString& value);
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    void WriteBool(const QString& section, const QString& ident, bool value);

    bool SectionExists(const QString& section) const;
    QStringList ReadSections() const;
    // Key names of a section in file order.
    QStringList ReadSection(const QString& section) const;
    // Every line of a section in file order, repeated keys included.
    QList<QPair<QString, QString>> ReadSectionValues(const QString& section) const;

    void EraseSection(const QString& section);
    void Clear();
    // Writes the file.
    void UpdateFile() const;

private:
    struct TData;
    QString fFileName;
    TIniEncoding fEncoding;
    std::unique_ptr<TData> fData;
};
