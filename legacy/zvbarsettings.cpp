/*
 * Keeps the settings that elements with bars have in common and adapts values from older files.
 * Most setters hand the converted value to SetProperty together with whether a repaint is needed.
 * SetCodeType and SetFactor carry out the undo, repaint and change steps themselves, as the ratio
 * depends on the symbology. fFactor holds the ratio as it was read or set, and the clamp is
 * applied where it is answered, written or compared.
 */
#include "legacy/zvbarsettings.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <algorithm>

namespace {

// The symbologies that keep the current ratio when they are chosen.
bool FactorKept(TZVBar aCodeType) {
    using enum TZVBar;
    return aCodeType == CODE39 || aCodeType == CODE39EX || aCodeType == CODABAR || aCodeType == INTER_25 ||
           aCodeType == INDUS_25 || aCodeType == MATRIX_25;
}

int32_t MillimetresToHundredths(float aValue) { return ZVClamp32(ZVToHundredths(aValue)); }

}  // namespace

// The symbology's own range comes first, then 100 to 600, which changes nothing for the listed
// types since their ranges lie inside it. So 150 becomes 200 for CODE39 and 225 for MATRIX_25, but
// stays 150 for CODE128AUTO.
int32_t ZVClampFactor(TZVBar aCodeType, int32_t aFactor) {
    using enum TZVBar;
    switch (aCodeType) {
        case EAN13:
        case EAN8:
        case UPCA:
        case CODE39:
        case CODE39EX:
        case INTER_25:
        case INDUS_25: aFactor = std::clamp(aFactor, 200, 300); break;
        case MATRIX_25: aFactor = std::clamp(aFactor, 225, 300); break;
        default: break;
    }
    return std::clamp(aFactor, 100, 600);
}

// With a current ratio of 250, CODE39 keeps 250, EAN13 gets 200 and POSTNET 100.
int32_t ZVFactorForType(TZVBar aCodeType, int32_t aCurrent) {
    if (aCodeType == TZVBar::POSTNET) return 100;
    return FactorKept(aCodeType) ? aCurrent : 200;
}

TZVBar ZVReadCodeType(uint8_t aByte, int32_t aVersion) {
    // Only bytes 3 to 6 are renumbered; other bytes of an old file are read like those of a new
    // one.
    if (aVersion < ZVHundredthsVersion) {
        switch (aByte) {
            case 3: return TZVBar::CODE39;
            case 4: return TZVBar::EAN128A;
            case 5: return TZVBar::EAN128B;
            case 6: return TZVBar::EAN128C;
            default: break;
        }
    }
    return KZVReadOrdinal(aByte, TZVBar::CODE128AUTO);
}

template <class Base>
void TZVBarSettings<Base>::SetCodeType(TZVBar aValue) {
    if (aValue == fCodeType) return;
    const TZVHostCallsWait step = this->RecordUndo();
    fCodeType = aValue;
    fFactor = ZVFactorForType(aValue, fFactor);
    if (ShowsBars()) this->Repaint(QStringLiteral("CodeType"));
    // Refreshed even when no bars are shown, since the ratio may have changed all the same.
    this->Owner().RefreshInspectorRow(QStringLiteral("Factor"));
    this->Changed();
}

template <class Base>
float TZVBarSettings<Base>::BarWidth() const {
    return float(ZVFromHundredths(fBarWidth));
}

template <class Base>
void TZVBarSettings<Base>::SetBarWidth(float aValue) {
    this->SetProperty(fBarWidth, MillimetresToHundredths(aValue), "BarWidth", ShowsBars());
}

template <class Base>
float TZVBarSettings<Base>::Distance() const {
    return float(ZVFromHundredths(fDistance));
}

template <class Base>
void TZVBarSettings<Base>::SetDistance(float aValue) {
    // The spacing concerns the readable text alone, so without that text there is nothing to
    // repaint.
    this->SetProperty(fDistance, MillimetresToHundredths(aValue), "Distance", ShowsBars() && fShowNumber);
}

template <class Base>
float TZVBarSettings<Base>::BHeight() const {
    return this->ToUnits(fBHeight);
}

template <class Base>
void TZVBarSettings<Base>::SetBHeight(float aValue) {
    this->SetProperty(fBHeight, this->ToHundredths(aValue), "BHeight", ShowsBars());
}

template <class Base>
float TZVBarSettings<Base>::LeftMargin() const {
    return this->ToUnits(fLeftMargin);
}

template <class Base>
void TZVBarSettings<Base>::SetLeftMargin(float aValue) {
    this->SetProperty(fLeftMargin, this->ToHundredths(aValue), "LeftMargin", ShowsBars());
}

template <class Base>
float TZVBarSettings<Base>::TopMargin() const {
    return this->ToUnits(fTopMargin);
}

template <class Base>
void TZVBarSettings<Base>::SetTopMargin(float aValue) {
    this->SetProperty(fTopMargin, this->ToHundredths(aValue), "TopMargin", ShowsBars());
}

template <class Base>
float TZVBarSettings<Base>::Factor() const {
    // A getter changes nothing of the file: the writer clamps it too.
    return float(ZVClampFactor(fCodeType, fFactor)) / 100.0f;
}

template <class Base>
void TZVBarSettings<Base>::SetFactor(float aValue) {
    const int32_t factor = ZVRoundHalfUp(aValue * 100.0L);
    // One the symbology brings to the ratio it answers is that ratio.
    if (ZVClampFactor(fCodeType, factor) == ZVClampFactor(fCodeType, fFactor)) return;
    const TZVHostCallsWait step = this->RecordUndo();
    // Stored unclamped, so a later change of type can bring it back: 4.0 set on a CODE39 that had
    // 2.5 is answered as 3.0, and as 4.0 once the type is CODABAR.
    fFactor = factor;
    if (ShowsBars()) this->Repaint(QStringLiteral("Factor"));
    this->Changed();
}

template <class Base>
void TZVBarSettings<Base>::SetShowNumber(bool aValue) {
    this->SetProperty(fShowNumber, aValue, "ShowNumber", ShowsBars());
}

template <class Base>
void TZVBarSettings<Base>::SetChecksum(bool aValue) {
    this->SetProperty(fCheckSum, aValue, "Checksum", ShowsBars());
}

template <class Base>
void TZVBarSettings<Base>::ReadCheckFields(TBinaryReader& aReader, int32_t aVersion) {
    // Nothing is read for an older file, and the factor starts from 300: CODE39 keeps it, EAN13
    // gets 200. fCodeType must be loaded before this call; the checksum flag and check type stay
    // as they are.
    if (aVersion < ZVHundredthsVersion) {
        fFactor = ZVFactorForType(fCodeType, 300);
        return;
    }
    fCheckSum = aReader.ReadBoolean();
    fFactor = aReader.ReadInt32();
    fCheckType = KZVReadOrdinal(aReader.ReadByte(), TZVCheckType::csMSI10);
}

template <class Base>
void TZVBarSettings<Base>::WriteCheckFields(TBinaryWriter& aWriter) const {
    aWriter.WriteBoolean(fCheckSum);
    // Clamped on the way out only; the field keeps its value, so saving does not alter the
    // element.
    aWriter.WriteInt32(ZVClampFactor(fCodeType, fFactor));
    aWriter.WriteByte(uint8_t(fCheckType));
}

template class TZVBarSettings<TZVData>;
template class TZVBarSettings<TZVBaseEx1D>;
