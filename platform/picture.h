#pragma once

#include "platform/exceptions.h"

#include <QByteArray>
#include <QSize>
#include <QString>

enum class TPictureKind : uint8_t { pkNone, pkBitmap, pkJpeg, pkGif, pkPng, pkMetafile, pkEnhMetafile };

// A picture file that cannot be read or decoded.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// A picture as loaded from a file: its original bytes, its kind (from the
// file's extension) and its size in pixels. Windows metafiles are kept as
// bytes without pixels (size 0 x 0); they load without being decoded.
class TPicture {
public:
    bool Empty() const { return fKind == TPictureKind::pkNone; }
    TPictureKind Kind() const { return fKind; }
    const QByteArray& Data() const { return fData; }
    QSize PixelSize() const { return fSize; }

    // Raises EInvalidGraphic for a file that cannot be read, an unknown
    // extension or bytes that do not decode; the picture then stays as it was.
    void LoadFromFile(const QString& aFileName);
    // Takes bytes of the given kind; decodes them to learn the pixel size.
    void LoadFromData(const QByteArray& aData, TPictureKind aKind);
    void Assign(const TPicture& aSource) { *this = aSource; }
    void Clear() { *this = TPicture(); }

    // The kind a file name's extension stands for; pkNone when unknown.
    static TPictureKind KindOfFile(const QString& aFileName);

private:
    TPictureKind fKind = TPictureKind::pkNone;
    QByteArray fData;
    QSize fSize;
};
