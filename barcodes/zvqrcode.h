#pragma once

// Legacy unit ZVQRCode: the same encoder under the legacy names.
#include "barcodes/kzv_qrcode_blocks.h"
#include "barcodes/kzv_qrcode_encoder.h"
#include "barcodes/kzv_qrcode_mask.h"
#include "barcodes/kzv_qrcode_matrix.h"

namespace ZVQRCode {

using KZVQRCode::T2DBooleanArray;
using KZVQRCode::T2DByteArray;
using KZVQRCode::TBitArray;
using KZVQRCode::TBlockPair;
using KZVQRCode::TByteMatrix;
using KZVQRCode::TECB;
using KZVQRCode::TECBArray;
using KZVQRCode::TECBlocks;
using KZVQRCode::TEncoder;
using KZVQRCode::TErrorCorrectionLevel;
using KZVQRCode::TGenericGF;
using KZVQRCode::TGenericGFPoly;
using KZVQRCode::TGenericGFPolyArray;
using KZVQRCode::TIntegerArray;
using KZVQRCode::TMaskUtil;
using KZVQRCode::TMatrixUtil;
using KZVQRCode::TMode;
using KZVQRCode::TQRCode;
using KZVQRCode::TQRCodeEncoding;
using KZVQRCode::TReedSolomonEncoder;
using KZVQRCode::TVersion;

}  // namespace ZVQRCode
