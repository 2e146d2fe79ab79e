#pragma once

#include "items/kzv_base_qrcode.h"

class TKZVBaseLabel;

// The QR Code symbol as the component makes it.
class TKZVQRCode : public TKZVBaseQRCode {
public:
    TKZVQRCode(TKZVBaseLabel& aOwner, bool aPreview);

    void CalcSize(int16_t aKind) override;
    void Draw(TKZVBaseDraw& aDrw) override;
    // Encodes the printed value into a symbol of its own: the item's stays.
    void Print(TKZVBaseDraw& aDrw) override;
};
