#include "barcodes/kzv_qrcode.h"

namespace KZVQRCode {

void TQRCode::SetECLevel(const TErrorCorrectionLevel& newECLevel) {
    fECLevel = std::make_unique<TErrorCorrectionLevel>(newECLevel);
}

void TQRCode::SetAll(int versionNum, int numBytes, int numDataBytes, int numRSBlocks, int numECBytes, int matrixWidth) {
    fVersion = versionNum;
    fNumTotalBytes = numBytes;
    fNumDataBytes = numDataBytes;
    fNumRSBlocks = numRSBlocks;
    fNumECBytes = numECBytes;
    fMatrixWidth = matrixWidth;
}

int TQRCode::At(int x, int y) {
    if (!fMatrix || x < 0 || y < 0 || x >= fMatrix->Width() || y >= fMatrix->Height()) {
        fQRCodeError = true;
        return -1;
    }
    const int value = fMatrix->Get(x, y);
    if (value != 0 && value != 1) fQRCodeError = true;
    return value;
}

bool TQRCode::IsValid() const {
    return fECLevel && fVersion != -1 && fMatrixWidth != -1 && fMaskPattern != -1 && fNumTotalBytes != -1 &&
           fNumDataBytes != -1 && fNumECBytes != -1 && fNumRSBlocks != -1 && IsValidMaskPattern(fMaskPattern) &&
           fNumDataBytes + fNumECBytes == fNumTotalBytes && fMatrix && fMatrix->Width() == fMatrixWidth &&
           fMatrix->Height() == fMatrixWidth;
}

}  // namespace KZVQRCode
