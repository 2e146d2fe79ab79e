#pragma once

#include "core/kzv_base_library.h"
#include "core/kzv_types.h"
#include "items/kzv_libsymbol.h"

#include <QByteArray>
#include <QString>

class TKZVBaseLabel;

// A symbol library file in memory: the category index (CR LF after every
// line), Int32 3000, the library category, the Int32 symbol count and the
// symbol records. Files are only ever opened for reading; a save writes aside
// and replaces the file whole.
class TKZVLibrary : public TKZVBaseLibrary {
public:
    // The symbol last found by a search; null after a load.
    TKZVLibSymbol* CurrentSymbol() const { return fCurrentSym; }

    // Files
    void SaveToFile(const QString& aFilename) const;
    QByteArray SaveToBytes() const;
    // Keeps the symbols whose full category is aCategory (ASCII case
    // ignored), or every one for "*". A damaged file raises, keeping the
    // symbols read before the damage.
    void LoadFromFile(const QString& aFilename, const QString& aCategory);
    void LoadFromBytes(const QByteArray& aData, const QString& aCategory);
    // The category index of a file, as stored.
    static QString CategoryList(const QString& aFilename);

    // Symbols
    // A new symbol with a new GUID, appended; the caller adds its commands.
    TKZVLibSymbol& AddSymbol(const QString& aName, const QString& aCategory, const QString& aNote, TKZVUnits aUnit,
                             float aInsertX, float aInsertY);
    // The first symbol of that name (GUID), any letter case, becomes current.
    bool FindSymbolByName(const QString& aName);
    bool FindSymbolByGuid(const QString& aGuid);
    // Copies of the label's library symbols, in order; the category stays.
    void AssignLib(const TKZVBaseLabel& Source);

    // A copy of the first symbol of a file with that name (GUID), ASCII case
    // ignored, handed to the label; the library is left empty.
    bool LoadSymNameFromFile(const QString& aFilename, const QString& aName, TKZVBaseLabel& aLabel);
    bool LoadSymGuidFromFile(const QString& aFilename, const QString& aGuid, TKZVBaseLabel& aLabel);

private:
    bool FindSymbol(const QString& (TKZVBaseLibSymbol::*aKey)() const, const QString& aValue);
    template <typename Match>
    bool LoadSymFromFile(const QString& aFilename, TKZVBaseLabel& aLabel, Match aMatch);
    TKZVLibSymbol* fCurrentSym = nullptr;
};

// The label's loads of one symbol from a library file: false when the file
// does not exist or holds no such symbol.
bool KZVLoadSymbolByName(TKZVBaseLabel& aLabel, const QString& aFile, const QString& aName);
bool KZVLoadSymbolByGuid(TKZVBaseLabel& aLabel, const QString& aFile, const QString& aGuid);
