/*
 * Reads, searches and writes symbol libraries held as one binary block. A load reads the bytes,
 * takes the header and then the symbol records one after another, keeping those that match; a save
 * builds the same layout in memory before the file is touched. Loads and AssignLib replace the
 * contents, and they reset the current symbol first because it points into the list being cleared.
 */
#include "items/kzv_library.h"

#include "core/kzv_base_label.h"
#include "platform/atomic_file.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/string_list.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

// Library "Electric" with symbol category "Relays" gives "Electric/Relays"; a symbol without a
// category belongs to "Electric" itself.
QString FullCategory(const QString& aLibrary, const TKZVBaseLibSymbol& aSymbol) {
    return aSymbol.Category().isEmpty() ? aLibrary : aLibrary + u'/' + aSymbol.Category();
}

// Read only: a library on a read-only medium loads.
QByteArray ReadLibraryFile(const QString& aFilename) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\": %2").arg(aFilename, file.errorString()));
    return file.readAll();
}

// The index, the version and the category; returns the symbol count.
int32_t ReadLibraryHeader(TKZVBaseLibrary& aLibrary, TBinaryReader& bR) {
    // The index is read only to get past it; the categories used for matching come from the header
    // and the symbols.
    bR.ReadString();
    const int32_t version = bR.ReadInt32();
    aLibrary.ReadHeader(version, bR);
    return bR.ReadCount("library symbols");
}

}  // namespace

// Files

QByteArray TKZVLibrary::SaveToBytes() const {
    // The library's own category leads the index, even when there are no symbols. Others follow in
    // order of first use, and a spelling that differs only in letter case adds no second line.
    QStringList lines{fCategory};
    for (const auto& symbol : fSymbols) {
        if (symbol->Category().isEmpty()) continue;
        const QString line = FullCategory(fCategory, *symbol);
        if (std::none_of(lines.begin(), lines.end(), [&](const QString& l) { return AnsiSameText(l, line); }))
            lines.append(line);
    }
    QString index;
    for (const QString& line : lines) index += line + QStringLiteral("\r\n");
    TBinaryWriter writer;
    // The index has to come first: CategoryList reads this string and nothing after it.
    writer.WriteString(index);
    WriteHeader(writer);
    writer.WriteInt32(NumSymbols());
    for (const auto& symbol : fSymbols) symbol->WriteData(writer);
    return writer.Data();
}

// Written aside and renamed over the file, so that a failed write keeps the old one.
void TKZVLibrary::SaveToFile(const QString& aFilename) const { WriteFileReplacing(aFilename, SaveToBytes(), true); }

void TKZVLibrary::LoadFromFile(const QString& aFilename, const QString& aCategory) {
    fCurrentSym = nullptr;
    // Cleared before the file is read, so a file that cannot be opened leaves the library empty.
    Clear();
    LoadFromBytes(ReadLibraryFile(aFilename), aCategory);
}

void TKZVLibrary::LoadFromBytes(const QByteArray& aData, const QString& aCategory) {
    fCurrentSym = nullptr;
    Clear();
    TBinaryReader reader(aData);
    const int32_t count = ReadLibraryHeader(*this, reader);
    for (int32_t i = 0; i < count; ++i) {
        // Each record is parsed even if its category is not wanted, since that is how the reader
        // reaches the next one.
        std::unique_ptr<TKZVLibSymbol> symbol = TKZVLibSymbol::Read(reader);
        if (aCategory == QStringLiteral("*") || SameText(aCategory, FullCategory(fCategory, *symbol)))
            fSymbols.push_back(std::move(symbol));
    }
}

QString TKZVLibrary::CategoryList(const QString& aFilename) {
    TBinaryReader reader(ReadLibraryFile(aFilename));
    return reader.ReadString();
}

// Symbols

TKZVLibSymbol& TKZVLibrary::AddSymbol(const QString& aName, const QString& aCategory, const QString& aNote,
                                      TKZVUnits aUnit, float aInsertX, float aInsertY) {
    std::unique_ptr<TKZVLibSymbol> symbol =
        TKZVLibSymbol::AddSymbol(aName, aCategory, aNote, aUnit, aInsertX, aInsertY);
    // Taken before the move: the pointer changes owner but the symbol stays where it is, so the
    // reference holds until the symbol is removed from the library.
    TKZVLibSymbol& result = *symbol;
    fSymbols.push_back(std::move(symbol));
    return result;
}

// aKey picks the text to compare, the name or the GUID. A search without a hit leaves the former
// current symbol in place.
bool TKZVLibrary::FindSymbol(const QString& (TKZVBaseLibSymbol::*aKey)() const, const QString& aValue) {
    for (const auto& symbol : fSymbols)
        if (AnsiSameText(((*symbol).*aKey)(), aValue)) {
            fCurrentSym = dynamic_cast<TKZVLibSymbol*>(symbol.get());
            return true;
        }
    return false;
}

bool TKZVLibrary::FindSymbolByName(const QString& aName) { return FindSymbol(&TKZVBaseLibSymbol::Name, aName); }

bool TKZVLibrary::FindSymbolByGuid(const QString& aGuid) { return FindSymbol(&TKZVBaseLibSymbol::Guid, aGuid); }

void TKZVLibrary::AssignLib(const TKZVBaseLabel& Source) {
    fCurrentSym = nullptr;
    Clear();
    // Label symbols count from 1. Clones are stored, so the library shares no symbol object with
    // the label.
    for (int32_t i = 1; i <= Source.SymbolCount(); ++i) fSymbols.push_back(Source.GetSymbol(i)->Clone());
}

// Stops at the first match and hands that symbol over to the label, so records behind it are not
// read and damage there goes unnoticed. The header is still read into this library, which takes on
// the file's category.
template <typename Match>
bool TKZVLibrary::LoadSymFromFile(const QString& aFilename, TKZVBaseLabel& aLabel, Match aMatch) {
    fCurrentSym = nullptr;
    Clear();
    TBinaryReader reader(ReadLibraryFile(aFilename));
    const int32_t count = ReadLibraryHeader(*this, reader);
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<TKZVLibSymbol> symbol = TKZVLibSymbol::Read(reader);
        if (aMatch(*symbol)) {
            aLabel.AddSymbol(std::move(symbol), true);
            return true;
        }
    }
    return false;
}

bool TKZVLibrary::LoadSymNameFromFile(const QString& aFilename, const QString& aName, TKZVBaseLabel& aLabel) {
    return LoadSymFromFile(aFilename, aLabel, [&](const TKZVLibSymbol& s) { return SameText(s.Name(), aName); });
}

bool TKZVLibrary::LoadSymGuidFromFile(const QString& aFilename, const QString& aGuid, TKZVBaseLabel& aLabel) {
    return LoadSymFromFile(aFilename, aLabel, [&](const TKZVLibSymbol& s) { return SameText(s.Guid(), aGuid); });
}

bool KZVLoadSymbolByName(TKZVBaseLabel& aLabel, const QString& aFile, const QString& aName) {
    // An absent file is an ordinary false here; one that exists but cannot be opened still raises
    // from ReadLibraryFile.
    if (!QFileInfo::exists(aFile)) return false;
    TKZVLibrary library;
    return library.LoadSymNameFromFile(aFile, aName, aLabel);
}

bool KZVLoadSymbolByGuid(TKZVBaseLabel& aLabel, const QString& aFile, const QString& aGuid) {
    if (!QFileInfo::exists(aFile)) return false;
    TKZVLibrary library;
    return library.LoadSymGuidFromFile(aFile, aGuid, aLabel);
}
