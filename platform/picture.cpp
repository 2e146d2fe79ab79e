#include "platform/picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

const char* FormatOf(TPictureKind aKind) {
    switch (aKind) {
        case TPictureKind::pkBitmap: return "bmp";
        case TPictureKind::pkJpeg: return "jpg";
        case TPictureKind::pkGif: return "gif";
        case TPictureKind::pkPng: return "png";
        default: return nullptr;
    }
}

}  // namespace

TPictureKind TPicture::KindOfFile(const QString& aFileName) {
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    if (suffix == u"bmp") return TPictureKind::pkBitmap;
    if (suffix == u"jpg" || suffix == u"jpeg") return TPictureKind::pkJpeg;
    if (suffix == u"gif") return TPictureKind::pkGif;
    if (suffix == u"png") return TPictureKind::pkPng;
    if (suffix == u"wmf") return TPictureKind::pkMetafile;
    if (suffix == u"emf") return TPictureKind::pkEnhMetafile;
    return TPictureKind::pkNone;
}

void TPicture::LoadFromFile(const QString& aFileName) {
    const TPictureKind kind = KindOfFile(aFileName);
    if (kind == TPictureKind::pkNone)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension: %1").arg(aFileName));
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Cannot open picture file %1").arg(aFileName));
    LoadFromData(file.readAll(), kind);
}

void TPicture::LoadFromData(const QByteArray& aData, TPictureKind aKind) {
    QSize size;
    if (const char* format = FormatOf(aKind)) {
        QByteArray bytes = aData;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        const QImage image = reader.read();
        if (image.isNull())
            throw EInvalidGraphic(QStringLiteral("Picture data do not decode: %1").arg(reader.errorString()));
        size = image.size();
    } else if (aKind == TPictureKind::pkNone) {
        throw EInvalidGraphic(QStringLiteral("Picture of no kind"));
    }
    fKind = aKind;
    fData = aData;
    fSize = size;
}
