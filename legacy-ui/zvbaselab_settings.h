#pragma once

#include "legacy-ui/zvbaselab_types.h"
#include "legacy-ui/zvrulers.h"

#include <QFont>
#include <cstdint>

class TZVEditor;

// The settings objects of the legacy label editor: ruler look and size, grid
// and the size of inserted images. Each belongs to one editor for its life.

// Ruler look and size; owns the data both rulers share and carries a dragged
// guide into the document's background.
class TZVRulers {
public:
    explicit TZVRulers(TZVEditor& aOwner);
    TZVRulers(const TZVRulers&) = delete;
    TZVRulers& operator=(const TZVRulers&) = delete;
    // The settings and the font's, without passing them on; the editor and the
    // ruler data stay.
    void Assign(const TZVRulers& aSource);

    // Passed on to the ruler data
    TColor Color() const { return fColor; }
    void SetColor(TColor aValue);
    TColor TickColor() const { return fTickColor; }
    void SetTickColor(TColor aValue);
    TColor MarkColor() const { return fMarkColor; }
    void SetMarkColor(TColor aValue);
    TColor SizeColor() const { return fSizeColor; }
    void SetSizeColor(TColor aValue);
    TColor ToColor() const { return fToColor; }
    void SetToColor(TColor aValue);
    TZVRulerStyle Style() const { return fStyle; }
    void SetStyle(TZVRulerStyle aValue);
    bool ShowSize() const { return fShowSize; }
    void SetShowSize(bool aValue);
    bool AdjustAligns() const { return fAdjustAligns; }
    void SetAdjustAligns(bool aValue);
    // The guides' visibility goes to the ruler data only.
    void SetShowAlign(bool aValue);
    const QFont& Font() const { return fFont; }
    void SetFont(const QFont& aValue);

    // Size: both rulers are Size thick, or 0 when not Visible.
    bool Visible() const { return fVisible; }
    void SetVisible(bool aValue);
    uint16_t Size() const { return fSize; }
    void SetSize(uint16_t aValue);  // held within 18 … 30
    int32_t Thickness() const { return fVisible ? fSize : 0; }

    TZVDataRuler& DataRuler() { return fDataRuler; }
    const TZVDataRuler& DataRuler() const { return fDataRuler; }

private:
    // Stores a setting and passes it to the ruler data.
    template <typename T>
    void Pass(T& aField, T aValue, void (TZVDataRuler::*aSet)(T)) {
        aField = aValue;
        (fDataRuler.*aSet)(aValue);
    }
    // The document's background, unless the editor is loading or going.
    bool Live() const;
    void GuidesMoved();
    void GuideDragStarted();
    void GuideDragEnded();

    TZVEditor& fOwner;
    QFont fFont;
    TColor fColor = 0xC0C0C0;
    TColor fToColor = 0xFFFFFF;
    TColor fSizeColor = 0x800000;
    TColor fMarkColor = 0x0000FF;
    TColor fTickColor = 0;
    bool fShowSize = false;
    bool fVisible = true;
    bool fAdjustAligns = false;
    uint16_t fSize = 18;
    TZVRulerStyle fStyle = TZVRulerStyle::rsStyle01;
    TZVDataRuler fDataRuler;
};

// Grid spacing and look. Colour, increments and Show live in the editor's
// Grid, which the label file also writes; the increments are written in the
// display unit and held within 1 mm and half the label.
class TZVGridSettings {
public:
    explicit TZVGridSettings(TZVEditor& aOwner) : fOwner(aOwner) {}
    TZVGridSettings(const TZVGridSettings&) = delete;
    TZVGridSettings& operator=(const TZVGridSettings&) = delete;
    // Colour, increments, style and Show.
    void Assign(const TZVGridSettings& aSource);

    TColor Color() const;
    void SetColor(TColor aValue);
    bool Show() const;
    void SetShow(bool aValue);
    TZVGridDraw Style() const { return fStyle; }
    void SetStyle(TZVGridDraw aValue);
    // Display units; 0 without a document. While the editor loads a write
    // waits for its Loaded.
    float IncX() const;
    void SetIncX(float aValue);
    float IncY() const;
    void SetIncY(float aValue);
    // The editor's Loaded writes the waiting increments.
    void ApplyLoaded();

private:
    void SetIncrement(int32_t& aField, float& aWaiting, float aValue, bool aAcross);
    float Increment(int32_t aField, bool aAcross) const;
    void Repaint();

    TZVEditor& fOwner;
    TZVGridDraw fStyle = TZVGridDraw::gdPoints;
    float fIX = 0;
    float fIY = 0;
};

// The size of inserted images, written in the display unit.
class TZVInsertImage {
public:
    explicit TZVInsertImage(TZVEditor& aOwner) : fOwner(aOwner) {}
    TZVInsertImage(const TZVInsertImage&) = delete;
    TZVInsertImage& operator=(const TZVInsertImage&) = delete;
    void Assign(const TZVInsertImage& aSource);

    bool FixedSize = false;
    // Held within 1 mm and the label's side; ignored without a document.
    float WidthMM() const;
    void SetWidthMM(float aValue);
    float HeightMM() const;
    void SetHeightMM(float aValue);
    int32_t WidthHundredths() const { return fWidthMM; }
    int32_t HeightHundredths() const { return fHeightMM; }

private:
    void SetSize(int32_t& aField, float aValue, bool aAcross);
    float Size(int32_t aField) const;

    TZVEditor& fOwner;
    int32_t fWidthMM = 5000;
    int32_t fHeightMM = 5000;
};
