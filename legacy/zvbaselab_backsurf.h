#pragma once

#include "legacy/zvbaselab_part.h"
#include "legacy/zvtypes.h"
#include "platform/picture.h"

#include <QString>
#include <cstdint>
#include <utility>

class TZVCustomLab;
class TBinaryReader;
class TBinaryWriter;

// The background of a legacy label and its two alignment guides.
class TZVBackSurf {
public:
    // Lifecycle
    explicit TZVBackSurf(TZVCustomLab& aOwner) : fOwner(aOwner) {}
    TZVBackSurf(const TZVBackSurf&) = delete;
    TZVBackSurf& operator=(const TZVBackSurf&) = delete;
    // Copies colours, style, file name, guides, ShowAlign, Print and the
    // picture's contents; the owner stays.
    void Assign(const TZVBackSurf& aSource);
    // Takes the values of another label's part in place: references to this
    // part stay valid and its owner stays.
    TZVBackSurf& operator=(TZVBackSurf&&) = default;

    // Properties
    const QString& FileImage() const { return fFileName; }
    // Loads the picture of an existing file (EZvError "INVALID IMAGE : " and
    // an empty name when it does not decode); a missing file empties the name.
    void SetFileImage(const QString& aValue);
    const TPicture& Image() const { return fImage; }
    TZVBackStyle Style() const { return fStyle; }
    void SetStyle(TZVBackStyle aValue);
    TColor Color() const { return fColor; }
    void SetColor(TColor aValue);
    TColor ToColor() const { return fToColor; }
    void SetToColor(TColor aValue);
    TColor AlignColor() const { return fAlignColor; }
    void SetAlignColor(TColor aValue);
    bool ShowAlign() const { return fShowAlign; }
    void SetShowAlign(bool aValue);
    bool Print() const { return fPrint; }
    void SetPrint(bool aValue);
    float AlignX() const;  // display unit
    void SetAlignX(float aValue);
    float AlignY() const;
    void SetAlignY(float aValue);
    int32_t AlignLeftHundredths() const { return fAlignLeft; }
    int32_t AlignTopHundredths() const { return fAlignTop; }

    // Guide dragging on the rulers
    bool ChangingAlign = false;
    bool DrawAlign() const { return fDrawAlign; }
    void SetDrawAlign(int32_t aMode);  // 1: guides with the element layer, else with the selection layer
    bool NeedPaint = false;

    // A style the label shape cannot show becomes biNone, without repainting.
    void DropStyleFor(TZorvekType aLabelType);

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);

private:
    void SetAlign(int32_t& aField, int32_t aMax, float aValue, bool aHorizontal);

    TZVPartOwner fOwner;
    TPicture fImage;
    TZVBackStyle fStyle = TZVBackStyle::biNone;
    TColor fColor = 0xFFFFFF;
    TColor fToColor = 0xFFFFFF;
    TColor fAlignColor = 255;
    QString fFileName;
    int32_t fAlignLeft = 0;
    int32_t fAlignTop = 0;
    bool fShowAlign = false;
    bool fPrint = false;
    bool fDrawAlign = false;
};
