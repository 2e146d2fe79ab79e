#pragma once

#include "legacy/zvbaselab_part.h"
#include "legacy/zvtypes.h"

#include <cstdint>
#include <utility>

class TZVCustomLab;
class TBinaryReader;
class TBinaryWriter;

// The frame drawn around each label.
class TZVFrame {
public:
    // Lifecycle
    explicit TZVFrame(TZVCustomLab& aOwner) : fOwner(aOwner) {}
    TZVFrame(const TZVFrame&) = delete;
    TZVFrame& operator=(const TZVFrame&) = delete;
    void Assign(const TZVFrame& aSource);  // the owner stays
    // Takes the values of another label's part in place: references to this
    // part stay valid and its owner stays.
    TZVFrame& operator=(TZVFrame&&) = default;

    // Properties; lengths in the display unit
    TZVFrameStyle Style() const { return fStyle; }
    void SetStyle(TZVFrameStyle aValue);
    TColor Color() const { return fColor; }
    void SetColor(TColor aValue);
    float Dist1() const;
    void SetDist1(float aValue);
    float Dist2() const;
    void SetDist2(float aValue);
    float Radio() const;
    void SetRadio(float aValue);
    float PenWidth() const;
    void SetPenWidth(float aValue);

    int32_t Dist1Hundredths() const { return fDist1; }
    int32_t Dist2Hundredths() const { return fDist2; }
    int32_t RadioHundredths() const { return fRadio; }
    int32_t PenWidthHundredths() const { return fPenWidth; }

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);

private:
    void SetLength(int32_t& aField, float aValue);

    TZVPartOwner fOwner;
    TZVFrameStyle fStyle = TZVFrameStyle::fsNone;
    int32_t fDist1 = 0;
    int32_t fDist2 = 100;
    int32_t fRadio = 0;
    int32_t fPenWidth = 10;
    TColor fColor = 0;
};
