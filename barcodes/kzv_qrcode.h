#pragma once

#include "barcodes/kzv_qrcode_byte_matrix.h"
#include "barcodes/kzv_qrcode_level.h"
#include "barcodes/kzv_qrcode_mode.h"

#include <memory>

namespace KZVQRCode {

// Result of one encoding: mode, level, version, mask and the module matrix.
class TQRCode {
public:
    TMode Mode() const { return fMode; }
    void SetMode(TMode mode) { fMode = mode; }
    const TErrorCorrectionLevel* ECLevel() const { return fECLevel.get(); }
    void SetECLevel(const TErrorCorrectionLevel& newECLevel);
    int Version() const { return fVersion; }
    void SetVersion(int version) { fVersion = version; }
    int MatrixWidth() const { return fMatrixWidth; }
    int MaskPattern() const { return fMaskPattern; }
    void SetMaskPattern(int maskPattern) { fMaskPattern = maskPattern; }
    int NumTotalBytes() const { return fNumTotalBytes; }
    int NumDataBytes() const { return fNumDataBytes; }
    int NumRSBlocks() const { return fNumRSBlocks; }
    // Null until an encoding has built one; 1 is a dark module.
    const TByteMatrix* Matrix() const { return fMatrix.get(); }
    void SetMatrix(std::unique_ptr<TByteMatrix> newMatrix) { fMatrix = std::move(newMatrix); }
    bool QRCodeError() const { return fQRCodeError; }

    void SetAll(int versionNum, int numBytes, int numDataBytes, int numRSBlocks, int numECBytes, int matrixWidth);
    // Matrix cell; sets QRCodeError when it is neither 0 nor 1, and returns -1 without a matrix or
    // outside it.
    int At(int x, int y);
    static bool IsValidMaskPattern(int maskPattern) { return maskPattern >= 0 && maskPattern < 8; }
    bool IsValid() const;

private:
    TMode fMode = TMode::qmTerminator;
    std::unique_ptr<TErrorCorrectionLevel> fECLevel;
    int fVersion = -1;
    int fMatrixWidth = -1;
    int fMaskPattern = -1;
    int fNumTotalBytes = -1;
    int fNumDataBytes = -1;
    int fNumECBytes = -1;
    int fNumRSBlocks = -1;
    std::unique_ptr<TByteMatrix> fMatrix;
    bool fQRCodeError = false;
};

}  // namespace KZVQRCode
