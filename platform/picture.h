#pragma once

#include "platform/exceptions.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;
class TBinaryReader;

enum class TPictureKind : uint8_t { pkNone, pkBitmap, pkJpeg, pkGif, pkPng, pkMetafile, pkEnhMetafile, pkIcon };

// A picture file that cannot be read or decoded.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// A picture as loaded from a file or a stream: its original bytes, its kind
// and its size in pixels. Windows metafiles are kept as bytes, sized from
// their header and never decoded; a header that claims more than 2^24 pixels
// is refused.
class TPicture {
public:
    bool Empty() const { return fKind == TPictureKind::pkNone; }
    TPictureKind Kind() const { return fKind; }
    const QByteArray& Data() const { return fData; }
    QSize PixelSize() const { return fSize; }
    // The decoded pixels; null for metafiles and an empty picture.
    const QImage& Image() const { return fImage; }

    // Raises EInvalidGraphic for a file that cannot be read, an unknown
    // extension or bytes that do not decode; the picture then stays as it was.
    void LoadFromFile(const QString& aFileName);
    // Takes bytes of the given kind; decodes them to learn the pixel size.
    void LoadFromData(const QByteArray& aData, TPictureKind aKind);
    // Takes a decoded image as a bitmap.
    void LoadFromImage(const QImage& aImage);
    // Takes a BMP file as BitmapFile writes it: one of no pixels empties the picture.
    void LoadFromBitmapFile(const QByteArray& aBytes);
    void Assign(const TPicture& aSource) { *this = aSource; }
    void Clear() { *this = TPicture(); }

    // The picture in its own file form.
    void SaveToStream(QIODevice& aStream) const;
    // The picture as a BMP file: its pixels, or a white bitmap of its size
    // when it has none (metafiles); an empty picture is a bitmap of no pixels.
    QByteArray BitmapFile() const;

    // The kind a file name's extension stands for; pkNone when unknown.
    static TPictureKind KindOfFile(const QString& aFileName);
    // The kind the first bytes of a file show; fewer than 44 bytes, TIFF and
    // anything unknown have none.
    static TPictureKind GraphicClassOf(const QByteArray& aBytes);
    // The bytes of the BMP file at the reader's position, whose length its
    // file header gives; raises EReadError when that is not a BMP file header
    // or the length runs past the bytes left.
    static QByteArray ReadBitmapFile(TBinaryReader& aReader);

private:
    TPictureKind fKind = TPictureKind::pkNone;
    QByteArray fData;
    QSize fSize;
    QImage fImage;
};
