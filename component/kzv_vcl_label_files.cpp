/*
 * Saves a label to files and streams and loads it back, in binary or JSON form. A load from a file
 * takes the form from the extension, while a save takes it from the caller, and streams carry the
 * binary form only. Both load paths meet in Load, which reads the data twice: first into a
 * throwaway label, then into this one. Failures leave as exceptions, and the modified flag is
 * cleared only after a file save has succeeded.
 */
#include "component/kzv_vcl.h"

#include "platform/atomic_file.h"
#include "platform/exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <memory>

namespace {

// The form a file name's extension names, ignoring case.
TKZVExt FormOfName(const QString& aFilename) {
    // Only the part after the last dot counts: "a.json.eti" is read as binary.
    const QString suffix = QFileInfo(aFilename).suffix();
    if (suffix.compare(u"eti", Qt::CaseInsensitive) == 0) return TKZVExt::lfBin;
    if (suffix.compare(u"json", Qt::CaseInsensitive) == 0) return TKZVExt::lfJSON;
    throw EInOutError(QStringLiteral("%1 is not a label file: its extension is neither .eti nor .json").arg(aFilename));
}

QByteArray ReadWholeFile(const QString& aFilename) {
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open %1: %2").arg(aFilename, file.errorString()));
    return file.readAll();
}

void ReadInto(TKZVBaseLabel& aLabel, TKZVExt aForm, const QByteArray& aData) {
    if (aForm == TKZVExt::lfJSON)
        aLabel.LoadJson(aData);
    else
        aLabel.LoadBinary(aData);
}

}  // namespace

void TKZorvek::SaveToFile(const QString& aFilename, TKZVExt aFormat) {
    if (aFormat != TKZVExt::lfBin && aFormat != TKZVExt::lfJSON)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Cannot save %1: %2 is not a label file form").arg(aFilename).arg(int(aFormat)));
    // Read before the label is turned into bytes, so that a failure in that step or in the writing
    // can put the flag back.
    const bool modified = Modified();
    try {
        // Written beside the target and renamed over it: a failed save leaves the old file.
        WriteFileReplacing(aFilename, aFormat == TKZVExt::lfJSON ? JsonText(false) : SaveBinary(), true);
    } catch (...) {
        if (modified) SetModified();
        throw;
    }
    ClearModified();
}

// Both arguments are worked out before Load is entered, so a wrong extension or a file that cannot
// be opened throws while the label is still untouched.
void TKZorvek::LoadFromFile(const QString& aFilename) { Load(FormOfName(aFilename), ReadWholeFile(aFilename)); }

void TKZorvek::SaveToStream(QIODevice& aStream) {
    const QByteArray data = SaveBinary();
    // A short write counts as a failure too, not only the -1 that QIODevice returns on an error.
    if (aStream.write(data) != data.size())
        throw EInOutError(QStringLiteral("Cannot write the label: %1").arg(aStream.errorString()));
}

void TKZorvek::LoadFromStream(QIODevice& aStream) { Load(TKZVExt::lfBin, aStream.readAll()); }

std::unique_ptr<TKZVBaseLabel> TKZorvek::NewReader() const {
    auto reader = std::make_unique<TKZorvek>();
    reader->TakeHostSettings(*this);
    return reader;
}

// Shared by NewReader and Load, so a setting added here reaches new readers and the trial label
// alike.
void TKZorvek::TakeHostSettings(const TKZorvek& aHost) {
    SetOptions(aHost.Options());
    SetImageFolder(aHost.ImageFolder());
    SetLibraryFolder(aHost.LibraryFolder());
}

// A damaged file is found in a label of its own, so that this one keeps its
// items, undo history and selection.
void TKZorvek::Load(TKZVExt aForm, const QByteArray& aData) {
    {
        // If the trial read throws, the second read is never reached. The inner block frees the
        // trial before the real read starts, so the two labels' items are not held together for
        // longer than needed.
        TKZorvek trial;
        trial.TakeHostSettings(*this);
        ReadInto(trial, aForm, aData);
    }
    ReadInto(*this, aForm, aData);
}
