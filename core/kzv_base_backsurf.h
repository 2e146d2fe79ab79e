/*
 * Declares the background settings of a label, which lean on the owning label throughout: it
 * converts alignment values between display and stored units, gives the shape and size they must
 * fit, and takes the modified mark and colour notifications.
 */
#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TJsonWriter;

class TKZVLabelOwner;
class TBinaryReader;
class TBinaryWriter;

// Background of a label: style, colours, image file and alignment marks.
class TKZVBackSurf {
public:
    // Lifecycle
    explicit TKZVBackSurf(TKZVLabelOwner& aOwner) : fOwner(aOwner) {}
    // The reference member rules out the built-in assignment operator, so settings are copied
    // through this.
    void Assign(const TKZVBackSurf& aSource);

    // Properties
    TKZVBackStyle Style() const { return fStyle; }
    void SetStyle(TKZVBackStyle aValue);
    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue);
    TAlphaColor ToColor() const { return fToColor; }
    void SetToColor(TAlphaColor aValue);
    TAlphaColor AlignColor() const { return fAlignColor; }
    void SetAlignColor(TAlphaColor aValue);
    const QString& FileImage() const { return fFileImage; }
    void SetFileImage(const QString& aValue);  // a file that does not exist is dropped
    float AlignX() const;                      // restricted display unit
    void SetAlignX(float aValue);
    float AlignY() const;
    void SetAlignY(float aValue);
    bool ShowAlign() const { return fShowAlign; }
    // Only stores the flag; unlike SetPrint, it leaves the label's modified mark alone.
    void SetShowAlign(bool aValue) { fShowAlign = aValue; }
    bool Print() const { return fPrint; }
    void SetPrint(bool aValue);

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    void SetAlign(int32_t& aField, float aValue, TKZVMeasureType aLimit);

    // Held by reference, so the label must outlive its background.
    TKZVLabelOwner& fOwner;
    TKZVBackStyle fStyle = TKZVBackStyle::biNone;
    TAlphaColor fColor = 0xFFFFFFFF;
    TAlphaColor fToColor = 0xFFFFFFFF;
    TAlphaColor fAlignColor = 0xFFFF0000;
    QString fFileImage;
    // Stored in the units that the label's SetVal returns. SetAlign limits both to the label's
    // size at the moment of setting, not when that size changes later.
    int32_t fAlignX = 0;
    int32_t fAlignY = 0;
    bool fShowAlign = false;
    bool fPrint = false;
};
