#pragma once

#include <cstdint>

// Linear symbologies of the current library (stored by ordinal).
enum class TKZVBarType : uint8_t {
    btEAN13, btEAN8, btUPCA, btUPCE0, btCODE39, btCODE39EX, btCODE93, btCODE93EX, btCODABAR,
    btEAN128A, btEAN128B, btEAN128C, btEAN128AUTO, btCODE128A, btCODE128B, btCODE128C,
    btCODE128AUTO, btINTER_25, btINDUS_25, btMATRIX_25, btCODE11, btMSI, btPOSTNET
};

enum class TKZVCheckType : uint8_t { ctNone, ctMod10, ctMod10UPCE, ctMod10Right, ctMod11, ctMSI, ctMSI10 };

enum class TKZV128AutoType : uint8_t {
    at128None, at128a, at128b, at128c, at128e, at128ac, at128nac, at128bc, at128cb, at128be
};

enum class TKZVDrawBar : uint8_t { dbB, dbB2, dbEB, dbW, dbEW };

enum class TKZVDrawWidth : uint8_t { dw0, dw1, dw2, dw3 };
