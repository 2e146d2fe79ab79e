#include "component/kzv_vcl_image.h"

#include "core/kzv_base_label.h"
#include "platform/picture.h"

#include <QDir>
#include <QFileInfo>

TKZVImage::TKZVImage(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseImage(aOwner, aPreview) {}

// The bytes held in the item, else the file of the images folder; a picture
// that is missing or does not decode is 0 x 0.
void TKZVImage::CalcSize(int16_t aKind) {
    TKZVBaseImage::CalcSize(aKind);
    if (!NeedRead()) return;
    TPicture picture;
    try {
        if (!fArrayB.isEmpty()) {
            picture.LoadFromData(fArrayB, TPicture::GraphicClassOf(fArrayB));
        } else if (!fFile.isEmpty()) {
            const QString file = QDir(fOwner.ImageFolder()).filePath(fFile);
            if (QFileInfo(file).isFile()) picture.LoadFromFile(file);
        }
    } catch (const EInvalidGraphic&) {
        picture.Clear();
    }
    const QSize size = picture.Empty() ? QSize(0, 0) : picture.PixelSize();
    SetImageSize(size.width(), size.height());
}
