/*
 * Keeps a rating and its shape type, and draws the rating as a row of squares or ellipses. Draw
 * asks DrawnValue how many shapes to paint, and DrawnValue picks the stored value or the bound
 * field. The record is the base record followed by the value and the shape type, and loading must
 * read them in that same order.
 */
#include "legacy/zvrank.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "platform/dataset.h"
#include "platform/ordinal.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxRank = 5;

}  // namespace

TZVRank::TZVRank(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVData(aOwner) {
    SetSelType(TZVSelType::stRect);
    NameNew(aMadeBy, "Rank");
}

void TZVRank::SetRValue(int32_t aValue) { SetProperty(fRValue, std::min(aValue, kMaxRank), "RValue"); }

void TZVRank::SetRankType(TZVRankType aValue) { SetProperty(fRankType, aValue, "RankType"); }

void TZVRank::SetTransparent(bool aValue) {
    if (aValue == Transparent()) return;
    const TZVHostCallsWait events(Owner());
    TZVData::SetTransparent(aValue);
    RankChange = true;
}

void TZVRank::SetAngle(int32_t aValue) {
    const TZVHostCallsWait events(Owner());
    // Compared before the base call, because afterwards Angle() may already hold the new value.
    RankChange = aValue != Angle();
    TZVData::SetAngle(aValue);
}

void TZVRank::SetBorder(const TZVIntRect& aValue) {
    const TZVHostCallsWait events(Owner());
    TZVData::SetBorder(aValue);
    // Border() is read back after the base call, and its corner is turned from screen units into
    // hundredths. With no editor there is nothing to convert with, so P2 stays as it was.
    if (const TZVCustomEditor* editor = Owner().Editor())
        P2 = {editor->ScreenToHundredthsX(Border().Right), editor->ScreenToHundredthsY(Border().Bottom)};
}

void TZVRank::SaveToStream(TBinaryWriter& aWriter) const {
    TZVData::SaveToStream(aWriter);
    aWriter.WriteInt32(fRValue);
    aWriter.WriteByte(uint8_t(fRankType));
}

void TZVRank::LoadFromStream(TBinaryReader& aReader) {
    TZVData::LoadFromStream(aReader);
    // Only the upper end is cut here; a negative value stays in the field and DrawnValue raises it
    // to 0.
    fRValue = std::min(aReader.ReadInt32(), kMaxRank);
    fRankType = KZVReadOrdinal(aReader.ReadByte(), TZVRankType::Cuadrado);
}

int32_t TZVRank::DrawnValue(TZVDrawType aDrawType, TZVFillType aFill) {
    int32_t value = fRValue;
    const bool withData = aFill == TZVFillType::ftField || aFill == TZVFillType::ftFieldCounter;
    const bool printing = aDrawType == TZVDrawType::tdPrint || aDrawType == TZVDrawType::tdPreview;
    const TDataSet* dataSet = Owner().DataSet();
    if (Data() && withData && printing && dataSet && dataSet->Active() && dataSet->RecordCount() > 0) {
        const TField& field = dataSet->FieldByName(StoredFieldName());
        // A null field leaves the stored value in use.
        if (!field.IsNull()) value = field.AsInteger();
        RankChange = true;
    }
    // A field holding 9 draws 5 shapes, one holding -2 draws none.
    return std::clamp(value, 0, kMaxRank);
}

void TZVRank::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    const TZVIntPoint a = Offset(aPos, P1), b = Offset(aPos, P2);
    canvas->SetBrush(Transparent() ? TCanvasBrush{TCanvasBrushStyle::bsClear, BackColor()}
                                   : TCanvasBrush{TCanvasBrushStyle::bsSolid, BackColor()});
    canvas->SetPen({TCanvasPenStyle::psInsideFrame, std::max(PenWidthHundredths(), 0), Color(), false});
    constexpr int32_t inset = 30;
    // A box 1000 wide gives steps of 200, so with the inset the second cell runs from 230 to 370
    // off the left edge. The sums are 64-bit and clamped at the end, so extreme coordinates do not
    // overflow.
    const int64_t step = (int64_t{b.X} - a.X) / kMaxRank;
    const int32_t value = DrawnValue(aDrawType, aFill);
    for (int32_t i = 1; i <= value; ++i) {
        const int64_t x = a.X + (i - 1) * step;
        const TCanvasRect cell{ZVClamp32(x + inset), ZVClamp32(int64_t{a.Y} + inset), ZVClamp32(x + step - inset),
                               ZVClamp32(int64_t{b.Y} - inset)};
        if (fRankType == TZVRankType::Cuadrado)
            canvas->Rectangle(cell);
        else
            canvas->Ellipse(cell);
    }
    if (aDrawType != TZVDrawType::tdLab) return;
    canvas->SetPen({TCanvasPenStyle::psSolid, 1, 0x808080, false});
    canvas->SetBrush({TCanvasBrushStyle::bsClear, 0});
    canvas->Rectangle({a.X, a.Y, b.X, b.Y});
    if (Locked()) DrawLockMark(*canvas, a);
    SetDrawnFrame({P1.X, P1.Y, P2.X, P2.Y});
    MarkBox(Data());
}
