/*
 * Holds the property, loading and record side of the picture element. A picture arrives through
 * SetFileImage, SetPicture or LoadFromStream and ends up in fPic, with fValid telling whether it
 * can be used. Changes that affect the turned or grey work bitmap raise fImgChange, so that it is
 * rebuilt before the next drawing. SaveToStream and LoadFromStream must agree field by field, with
 * the file version deciding which fields an older record has.
 */
#include "legacy/zvimage.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"
#include "platform/ui_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The file versions from which LoadFromStream expects the bitmap block, the embedding flag with
// its size, and the alignment byte. A version 2805 record, for example, has the flag and size but
// no alignment.
constexpr int32_t kOnlyBitmapVersion = 18;
constexpr int32_t kEmbedVersion = 2800;
constexpr int32_t kAlignVersion = 2810;
constexpr qint64 kPeekBytes = 44;

// A legacy name is a Windows path; here it is looked up with "/".
QString LocalPath(const QString& aName) {
    // For example, pics\logo.bmp is looked up as pics/logo.bmp; the stored name keeps its
    // backslashes.
    QString path = aName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

}  // namespace

TZVImage::TZVImage(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVData(aOwner) {
    SetSelType(TZVSelType::stRect);
    NameNew(aMadeBy, "Image");
}

void TZVImage::LoadPictureFile() {
    try {
        fPic.LoadFromFile(LocalPath(fFileImage));
        fValid = true;
        // Worked out only after a successful load, so a failed one keeps the earlier relative
        // name. It is stored with backslashes, like the legacy names, and LocalPath turns them
        // round again for a lookup.
        fRelative = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(LocalPath(fFileImage));
        fRelative.replace(QLatin1Char('/'), QLatin1Char('\\'));
    } catch (const EInvalidGraphic&) {
        fValid = false;
        // A migration waits for nobody: its conversion reports the picture in the file's log.
        const bool migrating = Owner().SaveLoadStream && Owner().CurDrawType == TZVDrawType::tdMigrate;
        if (!migrating) UIServices().ShowMessage(QStringLiteral("INVALID FILE : ") + fFileImage);
    }
}

void TZVImage::SetFileImage(const QString& aValue) {
    if (Data() || aValue == fFileImage) return;
    // The step is recorded before the name and picture change, so that it holds the old ones.
    const TZVHostCallsWait step = RecordUndo();
    fFileImage = aValue;
    LoadPictureFile();
    fImgChange = true;
    Repaint(QStringLiteral("FileImage"));
    Changed();
}

void TZVImage::SetPicture(const TPicture& aValue) {
    // The same bytes of the same kind are the same picture.
    if (aValue.Kind() == fPic.Kind() && aValue.Data() == fPic.Data() && fValid == !fPic.Empty()) return;
    const TZVHostCallsWait step = RecordUndo();
    fPic.Assign(aValue);
    fValid = !fPic.Empty();
    fImgChange = true;
    Repaint(QStringLiteral("Picture"));
    Changed();
}

// Aspect, size and alignment decide how the picture sits in its box, not the work bitmap, so these
// three leave fImgChange alone.
void TZVImage::SetAspect(bool aValue) { SetProperty(fAspect, aValue, "Aspect"); }
void TZVImage::SetAutoSize(bool aValue) { SetProperty(fAutoSize, aValue, "Autosize"); }
void TZVImage::SetImageAlign(TZVImageAlign aValue) { SetProperty(fImgAlign, aValue, "ImageAlign"); }

void TZVImage::SetGrayScale(bool aValue) {
    if (SetProperty(fGrayScale, aValue, "GrayScale")) fImgChange = true;
}

void TZVImage::SetTransparent(bool aValue) {
    if (aValue == Transparent()) return;
    const TZVHostCallsWait events(Owner());
    TZVData::SetTransparent(aValue);
    fImgChange = true;
}

void TZVImage::SetAngle(int32_t aValue) {
    const TZVHostCallsWait events(Owner());
    fImgChange = aValue != Angle();
    TZVData::SetAngle(aValue);
}

void TZVImage::SetBorder(const TZVIntRect& aValue) {
    const TZVHostCallsWait events(Owner());
    TZVData::SetBorder(aValue);
    // P2 is taken from Border() as the base class left it, not from aValue. The conversion from
    // screen to hundredths needs an editor; without one P2 stays put.
    if (const TZVCustomEditor* editor = Owner().Editor())
        P2 = {editor->ScreenToHundredthsX(Border().Right), editor->ScreenToHundredthsY(Border().Bottom)};
}

float TZVImage::BoxWidth() const { return ToUnits(Width()); }
float TZVImage::BoxHeight() const { return ToUnits(Height()); }

void TZVImage::SetExtent(int32_t& aCorner, int32_t aStart, int32_t aOld, float aValue, const char* aPoint,
                         const char* aName) {
    // Compared in hundredths, so a change too small to alter the rounded value records no undo
    // step.
    const int32_t value = ToHundredths(aValue);
    if (value == aOld) return;
    const TZVHostCallsWait step = RecordUndo();
    // Added in 64 bits because the sum of two 32-bit values can overflow. With a start of 500 and
    // an extent of 2000 the corner goes to 2500.
    aCorner = ZVClamp32(int64_t{aStart} + value);
    UpdateSize();
    const int32_t kind = IsSelected() ? 5 : 4;
    // Moving the corner changes two published values, such as X2 and Width, so both names are
    // reported.
    Owner().RequestRepaint(kind, false, QLatin1String(aPoint));
    Owner().RequestRepaint(kind, false, QLatin1String(aName));
    Changed();
}

void TZVImage::SetBoxWidth(float aValue) { SetExtent(P2.X, P1.X, Width(), aValue, "X2", "Width"); }
void TZVImage::SetBoxHeight(float aValue) { SetExtent(P2.Y, P1.Y, Height(), aValue, "Y2", "Height"); }

TPictureKind TZVImage::PeekGraphicClass(TBinaryReader& aReader) {
    const qint64 start = aReader.Position();
    // Near the end of the stream fewer bytes are left, and only those are read: 10 remaining bytes
    // give a 10-byte head.
    const QByteArray head = aReader.ReadBytes(std::min(kPeekBytes, aReader.Remaining()));
    aReader.Seek(start);
    return TPicture::GraphicClassOf(head);
}

void TZVImage::ReadGraphic(TBinaryReader& aReader, int32_t aSize) {
    const TPictureKind kind = PeekGraphicClass(aReader);
    // Read before the kind is judged, so the reader stands behind the picture whichever way this
    // ends, and the fields that follow still line up.
    const QByteArray bytes = aReader.ReadBytes(aSize);
    fValid = false;
    if (kind == TPictureKind::pkNone) {
        fPic.Clear();  // an undo record without a picture replays as none
        return;
    }
    try {
        fPic.LoadFromData(bytes, kind);
        fValid = true;
        fImgChange = true;
    } catch (const EInvalidGraphic&) {
        // A damaged picture does not stop the load; the element goes on without one, with fValid
        // false.
        fPic.Clear();
    }
}

void TZVImage::SaveToStream(TBinaryWriter& aWriter) const {
    TZVData::SaveToStream(aWriter);
    ZVWriteWideStr(fFileImage, aWriter);
    ZVWriteWideStr(fRelative, aWriter);
    aWriter.WriteBoolean(fAspect);
    aWriter.WriteBoolean(fAutoSize);
    aWriter.WriteBoolean(fGrayScale);
    // An undo step's record holds the picture too: its replay gives the file back.
    // Embedded without a picture is written so, or a read would load the named file.
    aWriter.WriteBoolean(Embeded);
    if (Embeded && !fPic.Empty()) {
        aWriter.WriteInt32(int32_t(fPic.Data().size()));
        aWriter.WriteBytes(fPic.Data());
    } else {
        // The size is written even when no bytes follow, because the reader takes it regardless of
        // the flag.
        aWriter.WriteInt32(0);
    }
    // Another kind of picture is written as its rendering; the picture stays.
    if (Owner().OnlyBitmap()) aWriter.WriteBytes(fPic.BitmapFile());
    aWriter.WriteByte(uint8_t(fImgAlign));
}

void TZVImage::LoadFromStream(TBinaryReader& aReader) {
    TZVData::LoadFromStream(aReader);
    const int32_t v = FileVersion();
    fFileImage = ZVReadTextStr(aReader, v);
    if (v >= ZVHundredthsVersion) fRelative = ZVReadWideStr(aReader);
    fAspect = aReader.ReadBoolean();
    fAutoSize = aReader.ReadBoolean();
    if (v >= ZVHundredthsVersion) fGrayScale = aReader.ReadBoolean();
    Embeded = false;
    if (v >= kEmbedVersion) {
        Embeded = aReader.ReadBoolean();
        const int32_t size = aReader.ReadInt32();
        // Checked before any picture bytes are read: a size of 5000 with 300 bytes left, or a
        // negative one, ends the load with an error.
        if (size < 0 || size > aReader.Remaining())
            throw EReadError(QStringLiteral("Embedded picture of %1 bytes exceeds the file").arg(size));
        if (Embeded) ReadGraphic(aReader, size);
    }
    bool fromBitmap = false;
    // The record has no mark for this block, so OnlyBitmap must be set as it was when the record
    // was written; otherwise the fields after it shift.
    if (Owner().OnlyBitmap() && v >= kOnlyBitmapVersion) {
        const QByteArray bitmap = TPicture::ReadBitmapFile(aReader);
        // The block has been read even for an embedded picture, to move past it, but the embedded
        // one wins.
        if (!Embeded) {
            try {
                fPic.LoadFromBitmapFile(bitmap);
            } catch (const EInvalidGraphic&) {
                fPic.Clear();
            }
            fValid = !fPic.Empty();
            fImgChange = true;
            // Set even when the bitmap was unusable, so the named file is not tried in its place.
            fromBitmap = true;
        }
    }
    if (!Embeded && !fromBitmap && !fFileImage.isEmpty()) {
        // A missing file is looked for by its relative name, when there is one.
        if (!QFileInfo::exists(LocalPath(fFileImage)) && !fRelative.isEmpty()) fFileImage = fRelative;
        LoadPictureFile();
        fImgChange = true;
    }
    // Older records have no such byte, and reading one would eat into whatever follows the
    // element.
    fImgAlign =
        v >= kAlignVersion ? KZVReadOrdinal(aReader.ReadByte(), TZVImageAlign::iaRightBottom) : TZVImageAlign::iaCenter;
}
