#pragma once

#include "items/kzv_base_image.h"

#include <QImage>

class TKZVBaseLabel;

// The image as the component makes it: it decodes its picture on the thread
// that measures the label, so that any thread may then draw it.
class TKZVImage : public TKZVBaseImage {
public:
    TKZVImage(TKZVBaseLabel& aOwner, bool aPreview);

    // Decodes the picture when it changed; drawing and printing only read it.
    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    void Print(TKZVBaseDraw& aDrw) override;

private:
    // The bytes of the bound field's picture in the current record; empty when there is none.
    QByteArray RecordPicture() const;

    QImage fPicture;
};
