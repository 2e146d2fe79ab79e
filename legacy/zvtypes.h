#pragma once

#include "barcodes/zvtypes_bar.h"
#include "core/kzv_types.h"
#include "platform/exceptions.h"

#include <cstdint>

// Ordinals of the enumerations below are stored in legacy label files; readers
// check them with KZVReadOrdinal (core/kzv_ordinal.h).

// Display unit of the floating-point length properties; lengths are stored in
// hundredths of a millimetre.
enum class TZVUnits : uint8_t { unMM, unINCH, unCM };

// What a print or preview fills its labels from.
enum class TZVFillType : uint8_t { ftNone, ftField, ftCounter, ftFieldCounter };

// Target of a drawing pass.
enum class TZVDrawType : uint8_t { tdLab, tdPrint, tdPreview, tdOpenDialog, tdMigrate };

// How field names are resolved.
enum class TZVDataAccessType : uint8_t { daNone, daBDEAlias, daDataSet };

enum class TZorvekType : uint8_t { ltRect, ltCircle };

enum class TZVFrameStyle : uint8_t { fsNone, fsOneLine, fsTwoLine };

enum class TZVBackStyle : uint8_t { biNone, biImage, biGradHor, biGradVer, biGraCircle, biHalf1, biHalf2, biQuarter };

enum class TZVPrintKind : uint8_t { pkDriver };

// The legacy library's error: a fixed English message.
class EZvError : public Exception {
    using Exception::Exception;
};
