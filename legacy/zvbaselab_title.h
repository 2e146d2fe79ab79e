#pragma once

#include "legacy/zvbaselab_part.h"
#include "legacy/zvtypes.h"
#include "legacy/zvutils.h"

#include <QString>
#include <cstdint>
#include <utility>

class TZVCustomLab;
class TBinaryReader;
class TBinaryWriter;

// The title text of a legacy label.
class TZVTitle {
public:
    // Lifecycle
    explicit TZVTitle(TZVCustomLab& aOwner) : fOwner(aOwner) {}
    TZVTitle(const TZVTitle&) = delete;
    TZVTitle& operator=(const TZVTitle&) = delete;
    // Copies font name and height, print flag and text; colour, position and owner stay.
    void Assign(const TZVTitle& aSource);
    // Takes the values of another label's part in place: references to this
    // part stay valid and its owner stays.
    TZVTitle& operator=(TZVTitle&&) = default;

    // Properties; lengths in the display unit
    float FontHeight() const;
    void SetFontHeight(float aValue);
    float PositionX() const;
    void SetPositionX(float aValue);
    float PositionY() const;
    void SetPositionY(float aValue);
    TZVIntPoint Position() const { return fPosition; }
    int32_t FontHeightHundredths() const { return fFontHeight; }

    QString FontName = QStringLiteral("Arial");  // stored as 8-bit text
    QString Text = QStringLiteral("Title");
    bool Print = false;
    TColor FontColor = 0;

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);

private:
    void SetLength(int32_t& aField, float aValue);

    TZVPartOwner fOwner;
    TZVIntPoint fPosition;
    int32_t fFontHeight = 500;
};
