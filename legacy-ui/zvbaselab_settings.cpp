/*
 * Holds three groups of editor settings: the rulers, the grid and the size for inserted images.
 * The ruler setters keep a value here and pass it on to the data ruler, whose callbacks carry
 * guide positions to the label's back surface and back again. Grid colour, visibility and steps
 * live in the owner's Grid, while the style stays here. Steps and image sizes are kept in
 * hundredths and converted through the current label, so they read as 0 without one.
 */
#include "legacy-ui/zvbaselab_settings.h"

#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvrulers_ruler.h"
#include "legacy/zvbaselab.h"
#include "platform/font_mapping.h"

#include <algorithm>

namespace {

constexpr uint16_t kMinRulerSize = 18;
constexpr uint16_t kMaxRulerSize = 30;
// In hundredths, like the image fields it limits.
constexpr int32_t kMinImageSide = 100;

}  // namespace

TZVRulers::TZVRulers(TZVEditor& aOwner)
    : fOwner(aOwner), fFont(MappedFont(QStringLiteral("Tahoma"), 9, 400, false, false)) {
    fDataRuler.SetColor(fColor);
    fDataRuler.SetToColor(fToColor);
    fDataRuler.SetTickColor(fTickColor);
    fDataRuler.SetMarkColor(fMarkColor);
    fDataRuler.SetSizeColor(fSizeColor);
    fDataRuler.SetShowSize(fShowSize);
    fDataRuler.SetFont(fFont);
    // Wired after the starting values are in. The callbacks capture this, so the object must stay
    // at its address as long as the data ruler can call them.
    fDataRuler.BackSurfEvent = [this] { GuidesMoved(); };
    fDataRuler.AlignToSelecEvent = [this] { GuideDragStarted(); };
    fDataRuler.AlignToElementEvent = [this] { GuideDragEnded(); };
}

// Copies the stored values alone; the owner, the data ruler and the guide positions are left as
// they are.
void TZVRulers::Assign(const TZVRulers& aSource) {
    fStyle = aSource.fStyle;
    fToColor = aSource.fToColor;
    fSizeColor = aSource.fSizeColor;
    fShowSize = aSource.fShowSize;
    fSize = aSource.fSize;
    fColor = aSource.fColor;
    fTickColor = aSource.fTickColor;
    fMarkColor = aSource.fMarkColor;
    fVisible = aSource.fVisible;
    fAdjustAligns = aSource.fAdjustAligns;
    fFont = aSource.fFont;
}

void TZVRulers::SetColor(TColor aValue) { Pass(fColor, aValue, &TZVDataRuler::SetColor); }
void TZVRulers::SetTickColor(TColor aValue) { Pass(fTickColor, aValue, &TZVDataRuler::SetTickColor); }
void TZVRulers::SetMarkColor(TColor aValue) { Pass(fMarkColor, aValue, &TZVDataRuler::SetMarkColor); }
void TZVRulers::SetSizeColor(TColor aValue) { Pass(fSizeColor, aValue, &TZVDataRuler::SetSizeColor); }
void TZVRulers::SetToColor(TColor aValue) { Pass(fToColor, aValue, &TZVDataRuler::SetToColor); }
void TZVRulers::SetStyle(TZVRulerStyle aValue) { Pass(fStyle, aValue, &TZVDataRuler::SetStyle); }
void TZVRulers::SetShowSize(bool aValue) { Pass(fShowSize, aValue, &TZVDataRuler::SetShowSize); }
void TZVRulers::SetAdjustAligns(bool aValue) { Pass(fAdjustAligns, aValue, &TZVDataRuler::SetAdjustAligns); }

void TZVRulers::SetShowAlign(bool aValue) { fDataRuler.SetShowAlign(aValue); }

void TZVRulers::SetFont(const QFont& aValue) {
    fFont = aValue;
    // The editor may have no ruler widgets at this point, so each is checked; the data ruler is a
    // member and gets the font regardless.
    if (fOwner.TopRuler()) fOwner.TopRuler()->SetFont(fFont);
    if (fOwner.LeftRuler()) fOwner.LeftRuler()->SetFont(fFont);
    fDataRuler.SetFont(fFont);
}

void TZVRulers::SetVisible(bool aValue) {
    if (aValue == fVisible) return;
    fVisible = aValue;
    fOwner.LayoutChildren();
}

void TZVRulers::SetSize(uint16_t aValue) {
    // Out of range sizes are pulled in, not refused: 10 becomes 18 and 40 becomes 30.
    fSize = std::clamp(aValue, kMinRulerSize, kMaxRulerSize);
    fOwner.LayoutChildren();
}

// The guide callbacks test this before they touch Zorvek(), which may be null; it also keeps them
// quiet while the editor loads or is being destroyed.
bool TZVRulers::Live() const { return !fOwner.Loading() && !fOwner.Destroying() && fOwner.Zorvek(); }

void TZVRulers::GuidesMoved() {
    if (!Live()) return;
    TZVBackSurf& back = fOwner.Zorvek()->BackSurf();
    // Resets ChangingAlign on every way out of the method, an exception from a setter included.
    struct Changing {
        TZVBackSurf& Back;
        explicit Changing(TZVBackSurf& aBack) : Back(aBack) { Back.ChangingAlign = true; }
        ~Changing() { Back.ChangingAlign = false; }
    } changing(back);
    // Only an axis that differs is written, so moving one guide leaves the other untouched.
    if (back.AlignX() != fDataRuler.AlignX()) back.SetAlignX(fDataRuler.AlignX());
    if (back.AlignY() != fDataRuler.AlignY()) back.SetAlignY(fDataRuler.AlignY());
}

void TZVRulers::GuideDragStarted() {
    if (Live()) fOwner.Zorvek()->BackSurf().SetDrawAlign(2);
}

void TZVRulers::GuideDragEnded() {
    if (!Live()) return;
    TZVBackSurf& back = fOwner.Zorvek()->BackSurf();
    back.SetDrawAlign(1);
    // After the drag the positions are read back from the label's surface, so the ruler ends up
    // with the values held there.
    fDataRuler.PutAlignX(true, back.AlignX());
    fDataRuler.PutAlignY(true, back.AlignY());
}

// Replaces the owner's whole Grid with the other owner's; increments still waiting from loading
// are not copied.
void TZVGridSettings::Assign(const TZVGridSettings& aSource) {
    fOwner.Grid = aSource.fOwner.Grid;
    fStyle = aSource.fStyle;
}

TColor TZVGridSettings::Color() const { return fOwner.Grid.Color; }
bool TZVGridSettings::Show() const { return fOwner.Grid.Show; }

void TZVGridSettings::Repaint() {
    // Setters called during loading change the value but start no refresh.
    if (fOwner.Loading()) return;
    fOwner.PaintEle = true;
    fOwner.UpdateEditor(false);
}

void TZVGridSettings::SetColor(TColor aValue) {
    if (aValue == fOwner.Grid.Color) return;
    fOwner.Grid.Color = aValue;
    Repaint();
}

void TZVGridSettings::SetShow(bool aValue) {
    if (aValue == fOwner.Grid.Show) return;
    fOwner.Grid.Show = aValue;
    Repaint();
}

void TZVGridSettings::SetStyle(TZVGridDraw aValue) {
    if (aValue == fStyle) return;
    fStyle = aValue;
    Repaint();
}

// The stored step passes through ZVGridStep with the label's width or height on each reading; the
// result is not written back to the Grid.
float TZVGridSettings::Increment(int32_t aField, bool aAcross) const {
    const TZVCustomLab* lab = fOwner.Zorvek();
    if (!lab) return 0;
    const TZVMeasure& m = lab->Measure();
    return float(lab->HundredthsToUnits(ZVGridStep(aField, aAcross ? m.WidthHundredths() : m.HeightHundredths())));
}

void TZVGridSettings::SetIncrement(int32_t& aField, float& aWaiting, float aValue, bool aAcross) {
    // While loading, the value is put aside in its original units, since converting it needs the
    // label. ApplyLoaded sends it through here again.
    if (fOwner.Loading()) {
        aWaiting = aValue;
        return;
    }
    const TZVCustomLab* lab = fOwner.Zorvek();
    if (!lab) return;
    const TZVMeasure& m = lab->Measure();
    aField = ZVGridStep(lab->UnitsToHundredths(aValue), aAcross ? m.WidthHundredths() : m.HeightHundredths());
    fOwner.PaintEle = true;
    fOwner.UpdateEditor(false);
}

float TZVGridSettings::IncX() const { return Increment(fOwner.Grid.IncX, true); }
float TZVGridSettings::IncY() const { return Increment(fOwner.Grid.IncY, false); }
void TZVGridSettings::SetIncX(float aValue) { SetIncrement(fOwner.Grid.IncX, fIX, aValue, true); }
void TZVGridSettings::SetIncY(float aValue) { SetIncrement(fOwner.Grid.IncY, fIY, aValue, false); }

// Has an effect only once Loading() is false; before that both values would just be put aside
// again.
void TZVGridSettings::ApplyLoaded() {
    SetIncX(fIX);
    SetIncY(fIY);
}

void TZVInsertImage::Assign(const TZVInsertImage& aSource) {
    FixedSize = aSource.FixedSize;
    fWidthMM = aSource.fWidthMM;
    fHeightMM = aSource.fHeightMM;
}

float TZVInsertImage::Size(int32_t aField) const {
    const TZVCustomLab* lab = fOwner.Zorvek();
    return lab ? float(lab->HundredthsToUnits(aField)) : 0;
}

void TZVInsertImage::SetSize(int32_t& aField, float aValue, bool aAcross) {
    const TZVCustomLab* lab = fOwner.Zorvek();
    if (!lab) return;
    const int32_t side = aAcross ? lab->Measure().WidthHundredths() : lab->Measure().HeightHundredths();
    // The minimum is applied last and so wins over the label's side: with a side of 5000, 7000
    // becomes 5000 and 40 becomes 100, while a side of 80 still gives 100.
    aField = std::max(kMinImageSide, std::min(lab->UnitsToHundredths(aValue), side));
}

// Despite the MM in the names, values go in and out in the label's current units, and the fields
// hold hundredths.
float TZVInsertImage::WidthMM() const { return Size(fWidthMM); }
float TZVInsertImage::HeightMM() const { return Size(fHeightMM); }
void TZVInsertImage::SetWidthMM(float aValue) { SetSize(fWidthMM, aValue, true); }
void TZVInsertImage::SetHeightMM(float aValue) { SetSize(fHeightMM, aValue, false); }
