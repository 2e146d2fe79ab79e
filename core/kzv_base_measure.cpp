/*
 * Keeps page geometry in whole micrometres and converts to display units or millimetres at the
 * edges. A size setter converts, clamps and returns early when nothing changes; otherwise it
 * brings dependent fields into line and then tells the owner. The owner's editor mode, asked for
 * on each call, decides the units, whether label and paper sides move together, and whether a
 * drawing scale or title block applies. Both record readers bypass most setters but keep their
 * limits, so the owner's mode must be set before a read.
 */
#include "core/kzv_base_measure.h"

#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_json.h"
#include "core/kzv_labelowner.h"
#include "core/kzv_msg.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_paper.h"
#include "core/kzv_units.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kMinSize = 5000;  // smallest label or paper side, micrometres

// Counts are divisors later on, and their product must fit 32 bits.
int32_t SheetCount(int32_t aValue) { return std::clamp(aValue, 1, KZVMaxSheetCount); }
// At 84546 the product with 25400 is 2,147,468,400, just under the signed 32-bit limit of
// 2,147,483,647; one step more would pass it.
int32_t DrawScaleIn(int32_t aValue) { return std::clamp(aValue, 1, KZVMaxDrawScale); }
// std::clamp needs an upper bound that is not below the lower one, so a negative width counts as
// 0.
int32_t InnerCircleIn(int32_t aValue, int32_t aWidth) { return std::clamp(aValue, 0, std::max(aWidth, 0)); }

}  // namespace

// Reset asks for the editor mode, so the owner must be able to answer EditorMode while this object
// is being built.
TKZVMeasure::TKZVMeasure(TKZVLabelOwner& aOwner) : fOwner(aOwner) { Reset(); }

// Restores texts, shape, scale and length format, but leaves sides, margins, gaps, rows, columns,
// paper and the continuous flag at their current values. The owner gets no change signal from
// here.
void TKZVMeasure::Reset() {
    fLabelName = Labelling() ? TKZVMsg::GetInfoValue(QStringLiteral("LabelName"))
                             : TKZVMsg::GetInfoValue(QStringLiteral("DrawingName"));
    fLabelType = TKZorvekType::ltRect;
    fPromoter.clear();
    fAuthor.clear();
    fProject.clear();
    fTitle.clear();
    fDate.clear();
    fNote.clear();
    fPlanNumber = 1;
    fInnerCircle = 0;
    fDrawScale = 1;
    fFormat.clear();
    fIncludeUnit = true;
}

// What the items are laid out from is laid out again; a scale only the drawing modes keep is 1 in the others.
void TKZVMeasure::Assign(const TKZVMeasure& aSource) {
    // The differences are worked out before any field is copied, because afterwards both objects
    // would compare equal.
    const int32_t drawScale = HasDrawScale() ? aSource.fDrawScale : 1;
    const bool scaled = drawScale != fDrawScale;
    const bool lengths = aSource.fFormat != fFormat || aSource.fIncludeUnit != fIncludeUnit;
    fHeight = aSource.fHeight;
    fWidth = aSource.fWidth;
    fMarginLeft = aSource.fMarginLeft;
    fMarginTop = aSource.fMarginTop;
    fGapRows = aSource.fGapRows;
    fGapColumns = aSource.fGapColumns;
    fRows = aSource.fRows;
    fColumns = aSource.fColumns;
    fPaperHeight = aSource.fPaperHeight;
    fPaperWidth = aSource.fPaperWidth;
    fPaperSize = aSource.fPaperSize;
    fInnerCircle = aSource.fInnerCircle;
    fPaperName = aSource.fPaperName;
    fLabelName = aSource.fLabelName;
    fPromoter = aSource.fPromoter;
    fAuthor = aSource.fAuthor;
    fProject = aSource.fProject;
    fTitle = aSource.fTitle;
    fDate = aSource.fDate;
    fNote = aSource.fNote;
    fPlanNumber = aSource.fPlanNumber;
    fLabelType = aSource.fLabelType;
    fContinousPaper = aSource.fContinousPaper;
    fDrawScale = drawScale;
    fFormat = aSource.fFormat;
    fIncludeUnit = aSource.fIncludeUnit;
    // At most one request goes out, and a changed scale takes precedence over changed length text.
    // It comes last so that the owner lays out from the copied values.
    if (scaled)
        fOwner.LayOutAgain(TKZVLayOut::lyItems);
    else if (lengths)
        fOwner.LayOutAgain(TKZVLayOut::lyLengths);
}

bool TKZVMeasure::Labelling() const { return fOwner.EditorMode() == TKZVEditorMode::emLabelling; }

// In labelling mode the flag decides; in the other modes the sides are tied whatever the flag
// says.
bool TKZVMeasure::TiedToPaper() const { return fContinousPaper || !Labelling(); }

bool TKZVMeasure::HasTitleBlock() const { return !Labelling(); }

bool TKZVMeasure::HasDrawScale() const {
    const TKZVEditorMode mode = fOwner.EditorMode();
    return mode == TKZVEditorMode::emDrawing || mode == TKZVEditorMode::emInteractive;
}

// Must mirror SizeIn branch for branch, or a side read through a getter and set back would change.
float TKZVMeasure::SizeOut(int32_t aValue) const {
    return Labelling() ? fOwner.GetVal(aValue, true) : static_cast<float>(KZVBaseToMM(aValue));
}

int32_t TKZVMeasure::SizeIn(float aValue) const {
    return Labelling() ? fOwner.SetVal(aValue, true) : KZVMMToBase32(aValue);
}

// The units lengths are shown in, and written to JSON in to the micrometre.
TKZVUnits TKZVMeasure::SizeUnit() const { return Labelling() ? KZVRestricted(fOwner.Units(), true) : TKZVUnits::unMM; }
// Margins, gaps and the inner circle follow the owner's unit in every mode, whereas sides switch
// to millimetres outside labelling.
TKZVUnits TKZVMeasure::MarginUnit() const { return KZVRestricted(fOwner.Units(), true); }

float TKZVMeasure::Width() const { return SizeOut(fWidth); }
float TKZVMeasure::Height() const { return SizeOut(fHeight); }
float TKZVMeasure::PaperWidth() const { return SizeOut(fPaperWidth); }
float TKZVMeasure::PaperHeight() const { return SizeOut(fPaperHeight); }
float TKZVMeasure::MarginLeft() const { return fOwner.GetVal(fMarginLeft, true); }
float TKZVMeasure::MarginTop() const { return fOwner.GetVal(fMarginTop, true); }
float TKZVMeasure::GapRows() const { return fOwner.GetVal(fGapRows, true); }
float TKZVMeasure::GapColumns() const { return fOwner.GetVal(fGapColumns, true); }
float TKZVMeasure::InnerCircle() const { return fOwner.GetVal(fInnerCircle, true); }

// The fields are passed by role, so one body serves width and height: the side being set, its
// paper side, then the same pair for the other direction. For a circle on tied paper, a width of
// 40000 ends up in all four.
void TKZVMeasure::SetLabelSide(int32_t& aSide, int32_t& aPaperSide, int32_t& aOtherSide, int32_t& aOtherPaperSide,
                               int32_t v) {
    // Clamping comes before the comparison, so asking for 3000 on a side already at 5000 counts as
    // no change.
    v = std::max(v, kMinSize);
    if (v == aSide) return;
    aSide = v;
    const bool circle = fLabelType == TKZorvekType::ltCircle;
    if (circle) aOtherSide = aSide;
    // A tied paper follows every side that moved, so that the label and its
    // paper never part (a record read back would otherwise change).
    if (TiedToPaper()) {
        aPaperSide = aSide;
        if (circle) aOtherPaperSide = aSide;
    }
    // fWidth may have moved as the side being set or as a circle's other side, so the limit is
    // applied once both are final and before observers look.
    KeepInnerCircle();
    fOwner.SetModified();
    fOwner.NotifyObservers(TKZVChangeCode::ccMeasure);
}

// On untied paper the label stays as it is and observers are not notified; the owner is just
// marked modified.
void TKZVMeasure::SetPaperSide(int32_t& aPaperSide, int32_t& aLabelSide, int32_t v) {
    v = std::max(v, kMinSize);
    if (v == aPaperSide) return;
    aPaperSide = v;
    if (TiedToPaper()) {
        aLabelSide = aPaperSide;
        KeepInnerCircle();
        fOwner.NotifyObservers(TKZVChangeCode::ccMeasure);
    }
    fOwner.SetModified();
}

void TKZVMeasure::SetWidth(float aValue) { SetLabelSide(fWidth, fPaperWidth, fHeight, fPaperHeight, SizeIn(aValue)); }
void TKZVMeasure::SetHeight(float aValue) { SetLabelSide(fHeight, fPaperHeight, fWidth, fPaperWidth, SizeIn(aValue)); }
void TKZVMeasure::SetPaperWidth(float aValue) { SetPaperSide(fPaperWidth, fWidth, SizeIn(aValue)); }
void TKZVMeasure::SetPaperHeight(float aValue) { SetPaperSide(fPaperHeight, fHeight, SizeIn(aValue)); }

// Takes micrometres, so ReadJson can share it with the public setters. Negative input becomes 0,
// and there is no upper limit against the paper size.
void TKZVMeasure::SetMargin(int32_t& aField, int32_t v) {
    v = std::max(v, 0);
    if (v == aField) return;
    aField = v;
    fOwner.SetModified();
}

void TKZVMeasure::SetMarginLeft(float aValue) { SetMargin(fMarginLeft, fOwner.SetVal(aValue, true)); }
void TKZVMeasure::SetMarginTop(float aValue) { SetMargin(fMarginTop, fOwner.SetVal(aValue, true)); }
void TKZVMeasure::SetGapRows(float aValue) { SetMargin(fGapRows, fOwner.SetVal(aValue, true)); }
void TKZVMeasure::SetGapColumns(float aValue) { SetMargin(fGapColumns, fOwner.SetVal(aValue, true)); }

// The inner circle lies within the label's width, as a read of the file keeps it.
void TKZVMeasure::KeepInnerCircle() { fInnerCircle = InnerCircleIn(fInnerCircle, fWidth); }

void TKZVMeasure::SetInnerCircle(float aValue) { SetBaseInnerCircle(fOwner.SetVal(aValue, true)); }

// The limit is the current fWidth, so a new width has to be stored before the circle that belongs
// to it.
void TKZVMeasure::SetBaseInnerCircle(int32_t v) {
    v = InnerCircleIn(v, fWidth);
    if (v == fInnerCircle) return;
    fInnerCircle = v;
    fOwner.SetModified();
    fOwner.NotifyObservers(TKZVChangeCode::ccMeasure);
}

// Counts out of range are pulled in rather than refused: 0 becomes 1 and 40000 becomes 32767.
void TKZVMeasure::SetRows(int32_t aValue) {
    aValue = SheetCount(aValue);
    if (aValue == fRows) return;
    fRows = aValue;
    fOwner.SetModified();
}

void TKZVMeasure::SetColumns(int32_t aValue) {
    aValue = SheetCount(aValue);
    if (aValue == fColumns) return;
    fColumns = aValue;
    fOwner.SetModified();
}

// Switches the shape, then drops what does not go with the new one. Back styles not listed in the
// branch taken are kept.
void TKZVMeasure::SetLabelType(TKZorvekType aValue) {
    if (aValue == fLabelType) return;
    fLabelType = aValue;
    TKZVBackSurf& back = fOwner.BackSurf();
    const TKZVBackStyle style = back.Style();
    if (aValue == TKZorvekType::ltCircle) {
        // The width wins: a 60000 by 35000 rectangle becomes 60000 by 60000.
        fHeight = fWidth;
        if (style == TKZVBackStyle::biGradHor || style == TKZVBackStyle::biGradVer)
            back.SetStyle(TKZVBackStyle::biNone);
    } else {
        fInnerCircle = 0;
        if (style == TKZVBackStyle::biGraCircle || style == TKZVBackStyle::biHalf1 || style == TKZVBackStyle::biHalf2 ||
            style == TKZVBackStyle::biQuarter)
            back.SetStyle(TKZVBackStyle::biNone);
    }
    fOwner.SetModified();
}

void TKZVMeasure::SetContinousPaper(bool aValue) {
    // Outside labelling the paper counts as continuous, so a request for false is stored as true.
    const bool v = Labelling() ? aValue : true;
    if (v == fContinousPaper) return;
    fContinousPaper = v;
    // Switching on reduces the sheet to one label without margins or gaps. The former values are
    // not kept, so switching off again leaves the zeros and the 1 by 1 sheet.
    if (v) {
        fMarginLeft = fMarginTop = fGapRows = fGapColumns = 0;
        fRows = fColumns = 1;
    }
    fOwner.SetModified();
}

// The printing and export code divides by the scale. The items are laid out at the new one, as a read does.
void TKZVMeasure::SetDrawScale(int32_t aValue) {
    const bool reading = fOwner.IsReading() || fOwner.IsLoading();
    // During a read the mode is not tested and the value is just clamped. Otherwise a mode without
    // a scale forces 1, so 50 set while labelling is stored as 1.
    const int32_t v = reading || HasDrawScale() ? DrawScaleIn(aValue) : 1;
    if (v == fDrawScale) return;
    fDrawScale = v;
    // A value coming from a record is not an edit, so the modified mark, the layout and the
    // notification are skipped.
    if (reading) return;
    fOwner.SetModified();
    fOwner.LayOutAgain(TKZVLayOut::lyItems);
    fOwner.NotifyObservers(TKZVChangeCode::ccMeasure);
}

void TKZVMeasure::SetFormat(const QString& aValue) {
    if (KZVStore(fOwner, fFormat, aValue)) fOwner.LayOutAgain(TKZVLayOut::lyLengths);
}

void TKZVMeasure::SetIncludeUnit(bool aValue) {
    if (KZVStore(fOwner, fIncludeUnit, aValue)) fOwner.LayOutAgain(TKZVLayOut::lyLengths);
}

void TKZVMeasure::SetPaperName(const QString& aValue) {
    if (aValue == fPaperName) return;
    fPaperName = aValue;
    // While a record is read the name alone is taken, since the lookup below would replace the
    // sides with the standard ones for that name.
    if (fOwner.IsReading() || fOwner.IsLoading()) return;
    float mmWidth = 0;
    float mmHeight = 0;
    const uint16_t code = KZVFindPaperSize(aValue, mmWidth, mmHeight);
    // A name the lookup does not know is still kept as text, with the paper code and the sides
    // left alone.
    if (code != KZVNoPaperCode) {
        fPaperSize = static_cast<int16_t>(code);
        // For the user code the current paper sides stay, so a size set by hand survives the
        // choice of that name.
        if (code != KZVUserPaperCode) {
            fPaperWidth = std::max(KZVMMToBase32(mmWidth), kMinSize);
            fPaperHeight = std::max(KZVMMToBase32(mmHeight), kMinSize);
            // Tied labels take the whole sheet: choosing A4 makes the label 210000 by 297000 as
            // well, and the inner circle is then limited to the new width.
            if (TiedToPaper()) {
                fWidth = fPaperWidth;
                fHeight = fPaperHeight;
                KeepInnerCircle();
            }
            fOwner.NotifyObservers(TKZVChangeCode::ccMeasure);
        }
    }
    fOwner.SetModified();
}

void TKZVMeasure::SetLabelName(const QString& aValue) { KZVStore(fOwner, fLabelName, aValue); }

int64_t TKZVMeasure::GetSize(TKZVMeasureType aType, bool incScale) const {
    // The start value is the answer for an aType that matches none of the cases.
    int32_t v = fPaperWidth;
    switch (aType) {
        case TKZVMeasureType::mtPaperWidth: v = fPaperWidth; break;
        case TKZVMeasureType::mtPaperHeight: v = fPaperHeight; break;
        case TKZVMeasureType::mtLabelWidth: v = fWidth; break;
        case TKZVMeasureType::mtLabelHeight: v = fHeight; break;
        case TKZVMeasureType::mtMarginLeft: v = fMarginLeft; break;
        case TKZVMeasureType::mtMarginTop: v = fMarginTop; break;
        // The horizontal gap lies between neighbours in one row and is therefore held in fGapRows;
        // the vertical one, between rows, is in fGapColumns.
        case TKZVMeasureType::mtGapHorz: v = fGapRows; break;
        case TKZVMeasureType::mtGapVert: v = fGapColumns; break;
    }
    // The value is widened before it is multiplied: 297000 at a scale of 10000 is 2,970,000,000,
    // beyond signed 32 bits.
    return incScale ? int64_t{v} * fDrawScale : v;
}

// Unlike Width, this uses the owner's unit without the restriction and includes the scale, so a
// side of 60000 at scale 50 is converted from 3,000,000.
float TKZVMeasure::WidthUnits() const {
    return KZVBaseToUnit(fOwner.Units(), GetSize(TKZVMeasureType::mtLabelWidth, true));
}

float TKZVMeasure::HeightUnits() const {
    return KZVBaseToUnit(fOwner.Units(), GetSize(TKZVMeasureType::mtLabelHeight, true));
}

// Label and paper share this body by passing their pairs in opposite order: the first pair is set,
// the second follows when tied. The early return looks at the first pair alone.
void TKZVMeasure::SetSizeMM(int32_t& aWidth, int32_t& aHeight, int32_t& aTiedWidth, int32_t& aTiedHeight, float MMWidth,
                            float MMHeight) {
    const int32_t w = std::max(KZVMMToBase32(MMWidth), kMinSize);
    const int32_t h = std::max(KZVMMToBase32(MMHeight), kMinSize);
    if (w == aWidth && h == aHeight) return;
    aWidth = w;
    aHeight = h;
    if (TiedToPaper()) {
        aTiedWidth = w;
        aTiedHeight = h;
        fOwner.NotifyObservers(TKZVChangeCode::ccMeasure);
    }
    // fWidth can belong to either pair, so the circle is limited after both are written.
    KeepInnerCircle();
    fOwner.SetModified();
    fOwner.NotifyObservers(TKZVChangeCode::ccMeasure);
}

void TKZVMeasure::SetLabelSizeMM(float MMWidth, float MMHeight) {
    SetSizeMM(fWidth, fHeight, fPaperWidth, fPaperHeight, MMWidth, MMHeight);
}

void TKZVMeasure::SetPaperSizeMM(float MMWidth, float MMHeight) {
    SetSizeMM(fPaperWidth, fPaperHeight, fWidth, fHeight, MMWidth, MMHeight);
}

// Margins, rows, columns and the paper name and code stay as they are. The owner is not told, so
// any signal is up to the caller.
void TKZVMeasure::SwapSides() {
    std::swap(fPaperWidth, fPaperHeight);
    std::swap(fWidth, fHeight);
}

// The record carries no field names, so the order and width of these writes are the format.
// ReadData must take the same sequence; a field added on one side alone shifts everything behind
// it.
void TKZVMeasure::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fLabelName);
    aWriter.WriteString(fAuthor);
    aWriter.WriteString(fNote);
    aWriter.WriteInt32(fWidth);
    aWriter.WriteInt32(fHeight);
    aWriter.WriteInt32(fMarginLeft);
    aWriter.WriteInt32(fMarginTop);
    aWriter.WriteInt32(fRows);
    aWriter.WriteInt32(fColumns);
    aWriter.WriteInt32(fGapRows);
    aWriter.WriteInt32(fGapColumns);
    aWriter.WriteInt32(fPaperWidth);
    aWriter.WriteInt32(fPaperHeight);
    aWriter.WriteInt16(fPaperSize);
    aWriter.WriteString(fPaperName);
    // Written in every mode, even where it is 1, so that the fields after it keep their places.
    aWriter.WriteInt32(fDrawScale);
    aWriter.WriteBoolean(fContinousPaper);
    aWriter.WriteByte(static_cast<uint8_t>(fLabelType));
    aWriter.WriteInt32(fInnerCircle);
    aWriter.WriteString(fFormat);
    aWriter.WriteBoolean(fIncludeUnit);
    // The reader decides by its own owner's mode whether these five fields follow, so the mode
    // must be the same at writing and reading.
    if (HasTitleBlock()) {
        aWriter.WriteString(fPromoter);
        aWriter.WriteString(fProject);
        aWriter.WriteString(fTitle);
        aWriter.WriteString(fDate);
        aWriter.WriteInt32(fPlanNumber);
    }
}

// Assigns the fields directly, so a read ties no sides, sends no notification and asks for no
// layout.
void TKZVMeasure::ReadData(int32_t /*aVersion*/, TBinaryReader& aReader) {
    fLabelName = aReader.ReadString();
    fAuthor = aReader.ReadString();
    fNote = aReader.ReadString();
    // Values are kept inside the setters' ranges.
    fWidth = std::max(aReader.ReadInt32(), kMinSize);
    fHeight = std::max(aReader.ReadInt32(), kMinSize);
    fMarginLeft = std::max(aReader.ReadInt32(), 0);
    fMarginTop = std::max(aReader.ReadInt32(), 0);
    fRows = SheetCount(aReader.ReadInt32());
    fColumns = SheetCount(aReader.ReadInt32());
    fGapRows = std::max(aReader.ReadInt32(), 0);
    fGapColumns = std::max(aReader.ReadInt32(), 0);
    fPaperWidth = std::max(aReader.ReadInt32(), kMinSize);
    fPaperHeight = std::max(aReader.ReadInt32(), kMinSize);
    fPaperSize = aReader.ReadInt16();
    fPaperName = aReader.ReadString();
    // The number is taken from the stream before the mode is tested; skipping it would shift every
    // later field.
    const int32_t drawScale = aReader.ReadInt32();
    fDrawScale = HasDrawScale() ? DrawScaleIn(drawScale) : 1;
    fContinousPaper = aReader.ReadBoolean();
    fLabelType = KZVReadOrdinal(aReader.ReadByte(), TKZorvekType::ltCircle);
    // Relies on fWidth from earlier in the record, which is at least 5000 by now, so the bounds of
    // the clamp are in order.
    fInnerCircle = std::clamp(aReader.ReadInt32(), 0, fWidth);
    fFormat = aReader.ReadString();
    fIncludeUnit = aReader.ReadBoolean();
    if (HasTitleBlock()) {
        fPromoter = aReader.ReadString();
        fProject = aReader.ReadString();
        fTitle = aReader.ReadString();
        fDate = aReader.ReadString();
        fPlanNumber = aReader.ReadInt32();
    }
}

// Lengths go out in the units given by SizeUnit and MarginUnit. ReadJson asks the same two
// functions, so the owner's mode and units have to agree between writing and reading.
void TKZVMeasure::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj("Measures");
    aWriter.Put("LabelName", fLabelName);
    aWriter.Put("Author", fAuthor);
    aWriter.Put("Note", fNote);
    KZVPutLength(aWriter, "LabelWidth", fWidth, SizeUnit());
    KZVPutLength(aWriter, "LabelHeight", fHeight, SizeUnit());
    KZVPutLength(aWriter, "MarginLeft", fMarginLeft, MarginUnit());
    KZVPutLength(aWriter, "MarginTop", fMarginTop, MarginUnit());
    aWriter.Put("Rows", fRows);
    aWriter.Put("Columns", fColumns);
    KZVPutLength(aWriter, "RowGap", fGapRows, MarginUnit());
    KZVPutLength(aWriter, "ColumnGap", fGapColumns, MarginUnit());
    KZVPutLength(aWriter, "PaperWidth", fPaperWidth, SizeUnit());
    KZVPutLength(aWriter, "PaperHeight", fPaperHeight, SizeUnit());
    aWriter.Put("PaperSize", static_cast<int>(fPaperSize));
    aWriter.Put("PaperName", fPaperName);
    // Left out where the mode has no scale; ReadJson then takes 1 without looking for the key.
    if (HasDrawScale()) aWriter.Put("DrawScale", fDrawScale);
    aWriter.Put("ContinousPaper", fContinousPaper);
    aWriter.Put("LabelType", static_cast<int>(fLabelType));
    KZVPutLength(aWriter, "InnerCircle", fInnerCircle, MarginUnit());
    aWriter.Put("Format", fFormat);
    aWriter.Put("IncludeUnit", fIncludeUnit);
    if (HasTitleBlock()) {
        aWriter.Put("Promoter", fPromoter);
        aWriter.Put("Project", fProject);
        aWriter.Put("Title", fTitle);
        aWriter.Put("Date", fDate);
        aWriter.Put("PlanNumber", fPlanNumber);
    }
}

void TKZVMeasure::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    auto size = [&](const char* key) { return KZVJsonLength(aObject, key, SizeUnit()); };
    auto margin = [&](const char* key) { return KZVJsonLength(aObject, key, MarginUnit()); };
    auto int32 = [&](const char* key) { return KZVJson::IntSaturated<int32_t>(aObject, key); };
    fLabelName = KZVJson::Str(aObject, "LabelName");
    fAuthor = KZVJson::Str(aObject, "Author");
    fNote = KZVJson::Str(aObject, "Note");
    // Set directly, because SetContinousPaper would clear margins and gaps, force a 1 by 1 sheet
    // and, outside labelling, turn a stored false into true.
    fContinousPaper = KZVJson::Bool(aObject, "ContinousPaper");
    fLabelType = KZVJsonOrdinal(aObject, "LabelType", TKZorvekType::ltCircle);
    // The sides are taken as the file holds them, as the binary reader takes them:
    // tying them through the setters would change a drawing whose paper differs.
    fPaperWidth = std::max(size("PaperWidth"), kMinSize);
    fPaperHeight = std::max(size("PaperHeight"), kMinSize);
    fWidth = std::max(size("LabelWidth"), kMinSize);
    fHeight = std::max(size("LabelHeight"), kMinSize);
    SetMargin(fMarginLeft, margin("MarginLeft"));
    SetMargin(fMarginTop, margin("MarginTop"));
    fRows = SheetCount(int32("Rows"));
    fColumns = SheetCount(int32("Columns"));
    SetMargin(fGapRows, margin("RowGap"));
    SetMargin(fGapColumns, margin("ColumnGap"));
    fPaperSize = KZVJson::IntSaturated<int16_t>(aObject, "PaperSize");
    fPaperName = KZVJson::Str(aObject, "PaperName");
    fDrawScale = HasDrawScale() ? DrawScaleIn(int32("DrawScale")) : 1;
    // Must follow the label width: with fWidth still at 60000, a stored circle of 80000 would be
    // cut to 60000 even if the record's label is 100000 wide.
    SetBaseInnerCircle(margin("InnerCircle"));
    fFormat = KZVJson::Str(aObject, "Format");
    fIncludeUnit = KZVJson::Bool(aObject, "IncludeUnit");
    if (HasTitleBlock()) {
        fPromoter = KZVJson::Str(aObject, "Promoter");
        fProject = KZVJson::Str(aObject, "Project");
        fTitle = KZVJson::Str(aObject, "Title");
        fDate = KZVJson::Str(aObject, "Date");
        fPlanNumber = int32("PlanNumber");
    }
}
