#include "legacy/zvbaselab.h"
#include "legacy/zvelement_registry.h"
#include "legacy/zvlab.h"
#include "platform/atomic_file.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"
#include "platform/picture.h"
#include "platform/ui_services.h"

#include <QFile>

namespace {

constexpr int32_t kFirstVersion = 1;
constexpr int32_t kFlagVersion = 18;
constexpr int32_t kRemapVersion = 18;
constexpr int32_t kDetailVersion = 2700;
// Type code, three colours, four flags, pen width, two points, angle,
// spacing and an empty ID: the shortest element record.
constexpr qint64 kMinElementSize = 1 + 12 + 4 + 4 + 16 + 4 + 4 + 4;

uint8_t RemapCode(uint8_t aCode, int32_t aVersion) {
    if (aVersion != kRemapVersion) return aCode;
    if (aCode == uint8_t(TZVEle::deAskText)) return uint8_t(TZVEle::deQRCodePoly);
    if (aCode == uint8_t(TZVEle::deLayout)) return uint8_t(TZVEle::deAskText);
    return aCode;
}

QByteArray ReadLabelFile(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EZvError(QStringLiteral("Cannot open %1: %2").arg(aFileName, file.errorString()));
    return file.readAll();
}

}  // namespace

QByteArray ZVFileBytes(TZVCustomLab& aLab) {
    TBinaryWriter writer;
    aLab.WriteFile(writer);
    return writer.Data();
}

TZVModifiedAsFound::TZVModifiedAsFound(const TZVCustomLab& aLab)
    : fModified(aLab.Modified()), fSaves(aLab.fSaves), fSerial(aLab.fSaved.Serial) {}

void TZVModifiedAsFound::RestoreModified(TZVCustomLab& aLab) const {
    aLab.UnrecordedAdditionLosesSavedPosition();
    // The position kept is where the saved file is, also after steps
    // recorded, taken back or dropped from a full history meanwhile.
    if (aLab.fSaves != fSaves)
        aLab.ModifiedBySavedFile();
    else if (!fModified && aLab.fSaved.Serial == fSerial)
        aLab.ModifiedByPosition();
    aLab.CheckUnmodifiedIsSaved();
}

TZVFileAsFound::TZVFileAsFound(TZVCustomLab& aLab)
    : fAsFound(aLab),
      fSaves(aLab.fSaves),
      fSavedAt(aLab.fSaved.At),
      fUndoCount(aLab.UndoCount()),
      fModified(aLab.Modified()),
      fFile(ZVFileBytes(aLab)) {}

void TZVFileAsFound::RestoreModifiedByFile(TZVCustomLab& aLab) const {
    if (ZVFileBytes(aLab) != fFile) {
        aLab.SetModified(true);
    } else if (aLab.fSaves == fSaves && aLab.UndoCount() == fUndoCount) {
        // Changed and put back: the label is as it was on the position it had.
        aLab.fSaved.At = fSavedAt;
        aLab.fModified = fModified;
    }
    fAsFound.RestoreModified(aLab);
}

void TZVCustomLab::SetModified(bool aValue) {
    if (aValue) {
        fModified = true;
        LoseSavedPosition();
    } else if (fModified || fSaved.At != UndoCount() || EditHasUnrecordedChanges()) {
        // Unmodified already, the file last saved stays known.
        TakeAsSaved({});
    }
}

bool TZVCustomLab::EditHasUnrecordedChanges() const {
    return std::ranges::any_of(fClaims, &TZVClaimedChanges::HasClaimedChanges) ||
           (fEditor && !fDestroying && fEditor->GestureHasUnrecordedChanges());
}

void TZVCustomLab::LoseSavedPosition() { fSaved = {std::nullopt, fSaved.Serial + 1}; }

void TZVCustomLab::ModifiedBySavedFile() {
    // What was taken back may be in the file saved meanwhile.
    if (!fSavedFile.isEmpty() && ZVFileBytes(*this) == fSavedFile) {
        fModified = false;
        fSaved.At = UndoCount();
    } else {
        fModified = true;
        fSaved.At.reset();
    }
}

#ifndef NDEBUG
namespace {

// Test builds stop where aFile is not aExpected, at the first byte that differs.
void CheckSameFile(const QByteArray& aFile, const QByteArray& aExpected, const char* aWhat) {
    if (aFile == aExpected) return;
    qsizetype at = 0;
    while (at < aFile.size() && at < aExpected.size() && aFile[at] == aExpected[at]) ++at;
    const auto around = [at](const QByteArray& aBytes) { return aBytes.mid(at, 8).toHex(' ').toStdString(); };
    qFatal("%s at byte %lld of %lld (expected %lld): %s, expected %s", aWhat, static_cast<long long>(at),
           static_cast<long long>(aFile.size()), static_cast<long long>(aExpected.size()), around(aFile).c_str(),
           around(aExpected).c_str());
}

}  // namespace
#endif

void TZVCustomLab::CheckUnmodifiedIsSaved() {
#ifndef NDEBUG
    if (fModified || fCheckedFile.isNull()) return;
    fCheckingSavedFile = true;
    const QByteArray file = ZVFileBytes(*this);
    fCheckingSavedFile = false;
    CheckSameFile(file, fCheckedFile, "The label is not modified, but its file differs from the one saved");
#endif
}

void TZVCustomLab::CheckSave([[maybe_unused]] const QByteArray& aFile) const {
#ifndef NDEBUG
    // An edit under way holds what it changed until its step.
    if (!fModified && !EditHasUnrecordedChanges() && !fCheckedFile.isNull())
        CheckSameFile(aFile, fCheckedFile,
                      "A save of a label not modified writes another file than the one saved or read");
    TZVLab reading;
    TRecordingUIServices said;
    const TUIServicesScope scope(said);
    reading.TakeLoadContext(*this);
    try {
        reading.LoadFromStream(aFile, false, false);
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const Exception*>(&e);
        qFatal("A file saved does not read back: %s",
               qPrintable(error ? error->Message() : QString::fromLocal8Bit(e.what())));
    }
    // What a read leaves out by design: the guides shown.
    reading.fBackSurf->SetShowAlign(fBackSurf->ShowAlign());
    reading.fCheckingSavedFile = true;
    CheckSameFile(ZVFileBytes(reading), aFile, "A file saved, read into a new label, is written otherwise");
#endif
}

void TZVCustomLab::SaveToStream(TBinaryWriter& aWriter) {
    QByteArray file = ZVFileBytes(*this);
    CheckSave(file);
    aWriter.WriteBytes(file);
    TakeAsSaved(std::move(file));
}

void TZVCustomLab::TakeAsSaved(QByteArray aFile) {
    fModified = false;
    fSaved = {UndoCount(), fSaved.Serial + 1};
    // An edit under way has changed what no step holds yet: no undo or redo gives this file back.
    if (EditHasUnrecordedChanges()) fSaved.At.reset();
    ++fSaves;
    fNewestStepEntries.clear();
    fUnrecordedAddition.reset();
#ifndef NDEBUG
    fCheckingSavedFile = aFile.isEmpty();
    fCheckedFile = aFile.isEmpty() ? ZVFileBytes(*this) : aFile;
    fCheckingSavedFile = false;
#endif
    fSavedFile = std::move(aFile);
}

void TZVCustomLab::WriteFile(TBinaryWriter& aWriter) {
    SaveLoadStream = true;
    aWriter.WriteInt32(Version());
    ZVWriteWideStr(fBackSurf->FileImage(), aWriter);
    const bool named = fDataAccessType == TZVDataAccessType::daDataSet && fDataSet;
    ZVWriteWideStr(named ? fDataSet->Name() : QString(), aWriter);
    ZVWriteWideStr({}, aWriter);
    ZVWriteWideStr({}, aWriter);
    ZVWriteWideStr(DetailName, aWriter);
    ZVWriteWideStr(fMeasure->LabelName(), aWriter);
    ZVWriteWideStr(fMeasure->PaperName(), aWriter);
    aWriter.WriteByte(0);
    aWriter.WriteByte(fEditor ? fEditor->Snap : fFileSurface.Snap);
    aWriter.WriteByte(uint8_t(fUnits));
    aWriter.WriteByte(uint8_t(fDataAccessType));
    fMeasure->WriteData(aWriter);
    fTitle->WriteData(aWriter);
    fBackSurf->WriteData(aWriter);
    WriteSurfaceData(aWriter);
    fFrame->WriteData(aWriter);
    aWriter.WriteBoolean(fDaBa);
    fPrintInfo->WriteData(aWriter);
    WriteCounters(aWriter);
    aWriter.WriteInt32(ElementCount());
    for (const auto& element : fElements) element->SaveToStream(aWriter);
    SaveLoadStream = false;
}

void TZVCustomLab::LoadFromStream(const QByteArray& aData, bool aPreview, bool aMigrate) {
    CheckNoRun();
    CurDrawType = aPreview ? TZVDrawType::tdOpenDialog : aMigrate ? TZVDrawType::tdMigrate : TZVDrawType::tdLab;
    SaveLoadStream = true;
    ClearPages();
    ResetLayoutIDs();
    ClearUndoRedo();
    SetUnReIni(0);
    SetSelected(nullptr);
    struct Restore {
        TZVCustomLab& Lab;
        ~Restore() {
            Lab.SaveLoadStream = false;
            Lab.SetUnReIni(1);
        }
    } restore{*this};

    TBinaryReader reader(aData);
    const int32_t version = reader.ReadInt32();
    if (version < kFirstVersion || version > Version())
        throw EReadError(QStringLiteral("Unknown file version %1").arg(version));
    fFileVersion = version;
    fBackSurf->SetFileImage(ZVReadWideStr(reader));
    DatasetName = ZVReadWideStr(reader);
    ZVReadWideStr(reader);
    ZVReadWideStr(reader);
    if (version >= kDetailVersion) DetailName = ZVReadWideStr(reader);
    fMeasure->SetLabelName(ZVReadWideStr(reader));
    fMeasure->SetPaperName(ZVReadWideStr(reader));
    if (OnReadData) OnReadData(*this);
    if (version < kFlagVersion || reader.ReadByte() != 0)
        TPicture::ReadBitmapFile(reader);  // the header picture is not kept
    fFileSurface.Snap = reader.ReadByte();
    fUnits = KZVReadOrdinal(reader.ReadByte(), TZVUnits::unCM);
    uint8_t access = reader.ReadByte();
    if (version < ZVHundredthsVersion && access < 2) ++access;
    fDataAccessType = KZVReadOrdinal(access, TZVDataAccessType::daDataSet);
    if (fDataAccessType == TZVDataAccessType::daDataSet) {
        FindDataset(DatasetName, false, false);
        FindDataset(DetailName, false, true);
    }

    fMeasure->ReadData(version, reader);
    fTitle->ReadData(version, reader);
    fBackSurf->ReadData(version, reader);
    ReadSurfaceData(version, reader);
    fFrame->ReadData(version, reader);
    SetLinkData(reader.ReadBoolean());
    ValidateData(false, false);
    fPrintInfo->ReadData(version, reader);
    fPrintInfo->SetRangeStored(TZVPrintInfo::kReadFirstLab, TZVPrintInfo::kReadLastLab);
    ReadCounters(version, reader);

    const int32_t count = reader.ReadCount("elements", kMinElementSize);
    fElements.reserve(fElements.size() + size_t(count));
    fIDs.reserve(fIDs.size() + size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t code = RemapCode(reader.ReadByte(), version);
        const TZVElementClass* elementClass = fClasses->Find(code);
        if (!elementClass) throw EReadError(QStringLiteral("Unknown element code %1").arg(code));
        std::unique_ptr<TZVElement> element = elementClass->Create(*this);
        element->LoadFromStream(reader);
        AddElement(std::move(element), false);
    }
    TakeAsSaved({});
}

void TZVCustomLab::SaveToFile(const QString& aFileName) {
    // The file holds what a drag under way has moved, as one step.
    EndEditorGesture(TZVGestureEnd::geReleased);
    QByteArray file = ZVFileBytes(*this);
    CheckSave(file);
    try {
        WriteFileReplacing(aFileName, file, true);
    } catch (const EInOutError& e) {
        throw EZvError(QString::fromUtf8(e.what()));
    }
    TakeAsSaved(std::move(file));
}

void TZVCustomLab::LoadFromFile(const QString& aFileName, bool aPreview, bool aMigrate) {
    LoadFromStream(ReadLabelFile(aFileName), aPreview, aMigrate);
}

void TZVCustomLab::LoadLabel(const QString& aFileName, bool aPreview, bool aMigrate) {
    CheckNoRun();
    LoadLabelData([&] { return ReadLabelFile(aFileName); }, aPreview, aMigrate, true);
}

void TZVCustomLab::LoadLabStream(QIODevice& aStream, bool aPreview, bool aMigrate) {
    CheckNoRun();
    CurDrawType = aPreview ? TZVDrawType::tdOpenDialog : TZVDrawType::tdLab;
    const auto read = [&] {
        if (!aStream.seek(0)) throw EReadError(QStringLiteral("The stream cannot seek"));
        return aStream.readAll();
    };
    LoadLabelData(read, aPreview, aMigrate, !aPreview);
}

// The file is read whole in a label of its own first, with this one's element
// classes and data: a file that fails there leaves this label as it was. On
// success this label takes over what was read.
void TZVCustomLab::LoadLabelData(const std::function<QByteArray()>& aRead, bool aPreview, bool aMigrate,
                                 bool aCloseData) {
    TBusyCursor busy;
    fLoadFailureReason.clear();
    try {
        const QByteArray data = aRead();
        if (OpenCloseData && aCloseData && fDataSet) fDataSet->Close();
        TZVLab reading;
#ifndef NDEBUG
        bool writesAsRead = false;
#endif
        TRecordingUIServices said;  // what the reading says is said once it succeeded
        std::vector<QByteArray> assigned;
        {
            const TUIServicesScope scope(said);
            reading.TakeLoadContext(*this);
            reading.OnAssignedDataSet = [&assigned](TZVCustomLab&, const QByteArray& aName) {
                assigned.push_back(aName);
            };
            reading.LoadFromStream(data, aPreview, aMigrate);
#ifndef NDEBUG
            // A file that a label without a designer writes as read is one the label writes.
            writesAsRead = reading.fCheckedFile == data;
#endif
            reading.fVaDa = !aPreview && reading.ValidateData(true, true);
            reading.fPrintInfo->SetFirstRow(1);
            reading.fPrintInfo->SetFirstCol(1);
        }
        // The number of labels the data's count gives, a flag switched off or a
        // member placed again by its anchor makes a label other than the file;
        // the print range the records are counted into and the first row and
        // column are the run's.
        const bool changedByOpen = reading.Modified();
        TakeFileContents(reading);
        if (OnReadData) OnReadData(*this);
        if (OnAssignedDataSet)
            for (const QByteArray& name : assigned) OnAssignedDataSet(*this, name);
        for (const QString& message : said.Messages()) UIServices().ShowMessage(message);
        const bool placedByOpen = AfterLoad();
        TakeAsSaved({});
        if (changedByOpen || placedByOpen) SetModified(true);
#ifndef NDEBUG
        if (writesAsRead && !fModified)
            CheckSameFile(fCheckedFile, data, "A label opened does not write the file it read");
#endif
    } catch (const std::exception& e) {
        // The message is fixed, hosts compare it; the reason stands beside it.
        const auto* error = dynamic_cast<const Exception*>(&e);
        fLoadFailureReason = error ? error->Message() : QString::fromLocal8Bit(e.what());
        throw EZvError(QStringLiteral("ERROR READING FILE"));
    }
}

void TZVCustomLab::TakeLoadContext(const TZVCustomLab& aHost) {
    fClasses = aHost.fClasses;
    fTextMeasurer = &aHost.TextMeasurer();  // its own, which keeps what it measured, when none is set
    fOnlyBitmap = aHost.fOnlyBitmap;
    OpenCloseData = aHost.OpenCloseData;
    fDatasets->Assign(*aHost.fDatasets);
    fDataOwner = aHost.Owner();
    Bind(fDataSet, aHost.fDataSet);
    Bind(fDetail, aHost.fDetail);
}

void TZVCustomLab::TakeFileContents(TZVCustomLab& aRead) {
    if (fEditor) fEditor->ClearSelection();
    Clear();
    ClearCounters();
    ClearPages();
    *fTitle = std::move(*aRead.fTitle);
    *fMeasure = std::move(*aRead.fMeasure);
    *fFrame = std::move(*aRead.fFrame);
    *fBackSurf = std::move(*aRead.fBackSurf);
    *fPrintInfo = std::move(*aRead.fPrintInfo);
    Bind(fDataSet, aRead.fDataSet);
    Bind(fDetail, aRead.fDetail);
    DatasetName = aRead.DatasetName;
    DetailName = aRead.DetailName;
    fUnits = aRead.fUnits;
    fDataAccessType = aRead.fDataAccessType;
    fDaBa = aRead.fDaBa;
    fVaDa = aRead.fVaDa;
    fFileVersion = aRead.fFileVersion;
    fCountLayouts = aRead.fCountLayouts;
    CurDrawType = aRead.CurDrawType;
    fFileSurface = aRead.fFileSurface;
    ApplyFileSurface();
    fCounters.swap(aRead.fCounters);
    fIDs.swap(aRead.fIDs);
    fElements.swap(aRead.fElements);
    for (const auto& element : fElements) {
        element->Rehome(*this);
        element->Serial = fNextSerial++;
    }
    SetSelected(nullptr);
}

// What follows the reading on the design surface is no user's step: it
// records no undo; an element it places again leaves the label marked.
bool TZVCustomLab::AfterLoad() {
    SetUnReIni(0);
    struct Done {
        TZVCustomLab& Lab;
        ~Done() { Lab.SetUnReIni(1); }
    } done{*this};
    if (!fEditor) return false;
    fEditor->ApplyZoom(true);
    fEditor->PutAlignX(false, fBackSurf->AlignX());
    fEditor->PutAlignY(false, fBackSurf->AlignY());
    fEditor->UpdateEditor(true);
    const bool moved = ReapplyEleAlign();
    fEditor->ZoomChanged = false;
    return moved;
}
