#include "legacy/zvbardraw.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvpolytext.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/text_measurer.h"

#include <algorithm>

namespace {

constexpr int32_t kAnchorArm = 50;

bool PartBound(const TZVDataPoly& aPart, TZVDrawType aDrawType, TZVFillType aFill) {
    return aPart.Database() && aFill == TZVFillType::ftField && aDrawType != TZVDrawType::tdLab;
}

// Where a part's marker sits from its top-left, in surface pixels, by angle.
TZVIntPoint MarkerShift(int32_t aAngle) {
    switch (aAngle) {
        case 90: return {1, -8};
        case 180: return {-8, -8};
        case 270: return {-8, 1};
        default: return {1, 1};
    }
}

}  // namespace

TCanvasFont TZVPolyText::PartFont(const TZVDataPoly* aPart) const {
    if (!aPart) return {QStringLiteral("Arial"), 400, 400, false, false, 1, Angle() * 10, 0};
    return {AnsiToString(aPart->FontName()),
            aPart->FontHeightHundredths(),
            aPart->Bold() ? 700 : 400,
            aPart->Italic(),
            aPart->Underline(),
            1,
            Angle() * 10,
            aPart->FontColor()};
}

void TZVPolyText::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    ComposeParts(aDrawType, aFill);
    if (fIsBarcode)
        DrawBars(*canvas, aPos, aDrawType, aFill);
    else
        DrawTexts(*canvas, aPos, aDrawType);
}

void TZVPolyText::ComposeParts(TZVDrawType aDrawType, TZVFillType aFill) {
    const bool output = aDrawType != TZVDrawType::tdLab && aDrawType != TZVDrawType::tdMigrate;
    // By index: host code may add, take away or exchange parts.
    for (size_t i = 0; i < fParts.size(); ++i) {
        TZVDataPoly* part = fParts[i].get();
        QString text = part->Compose(PartBound(*part, aDrawType, aFill));
        if (!output || !Owner().OnPrintDataPoly) continue;
        {
            const TZVRunAnswer answer(Owner(), true);
            Owner().OnPrintDataPoly(Owner(), ID(), text);
        }
        if (std::any_of(fParts.begin(), fParts.end(), [part](const auto& aPart) { return aPart.get() == part; }))
            part->SetCalcText(text);
    }
}

void TZVPolyText::DrawBars(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    fCode.clear();
    fDText.clear();
    for (const auto& part : fParts) {
        const QString& value = part->CalcText();
        fCode += part->IA() + StringToAnsi(value);
        fDText += part->IA().isEmpty() ? value : QLatin1Char('(') + AnsiToString(part->IA()) + QLatin1Char(')') + value;
    }
    if (!ZVBarDataValid(fCode, fCodeType, fCheckSum, true)) {
        DrawInvalidCode(aCanvas, aPos, aDrawType, fBHeight, 0);
        if (aDrawType == TZVDrawType::tdLab) DrawAnchorCross(aCanvas);
        return;
    }
    QByteArray checkText;
    fCode = ZVBarCodeText(fCode, fCodeType, fCheckSum, fIgnoreParentheses, true, checkText, f128Auto);
    if (fCheckSum) fDText += AnsiToString(checkText);
    const TCanvasFont font = PartFont(GetElement(1));
    TZVBarDrawing bars;
    bars.CodeType = fCodeType;
    bars.Pattern = ZVBarPattern(fCode, fCodeType, f128Auto, fShowNumber, fCheckSum);
    bars.Text = StringToAnsi(fDText);
    bars.FontName = StringToAnsi(font.Face);
    bars.ShowNumber = fShowNumber;
    bars.ShowMark = aFill == TZVFillType::ftField;
    bars.BarWidth = fBarWidth;
    bars.BHeight = fBHeight;
    bars.LeftMargin = fLeftMargin;
    bars.TopMargin = fTopMargin;
    bars.FontHeight = font.Height;
    bars.Factor = Factor();
    bars.Distance = fDistance;
    ZVDrawBarPattern(aCanvas, aPos, aDrawType, bars);
}

void TZVPolyText::DrawTexts(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType) {
    TTextMeasurer& measurer = Owner().TextMeasurer();
    std::vector<QString> texts;
    QByteArray joined;
    int64_t width = 0, height = 0;
    for (const auto& part : fParts) {
        texts.push_back(part->CalcText());
        joined += StringToAnsi(texts.back());
        part->Size = measurer.Extent(PartFont(part.get()), texts.back(), TextD);
        width += part->Size.Cx;
        height = std::max<int64_t>(height, part->Size.Cy);
    }
    if (fCheckSum && !texts.empty() && ZVBarDataValid(joined, fCodeType, fCheckSum, true)) {
        QByteArray checkText;
        fCode = ZVBarCodeText(joined, fCodeType, fCheckSum, fIgnoreParentheses, true, checkText, f128Auto);
        texts.back() += AnsiToString(checkText);
    }

    const int32_t align = int32_t(TextAlign());
    const int32_t column = align < 6 ? align % 3 : align - 6;  // left, centre, right
    const int64_t lineLeft = column == 0 ? P1.X : column == 1 ? P1.X - width / 2 : P1.X - width;
    int64_t offset = 0, top = INT64_MAX;
    for (const auto& part : fParts) {
        const int64_t h = part->Size.Cy;
        int64_t y = P1.Y;
        if (align <= 2)
            y = P1.Y - h;
        else if (align == int32_t(TTextAlign::taRiCe))
            y = P1.Y - height / 2;
        else if (align >= 6)
            y = P1.Y - h / 2;
        part->TL = {ZVClamp32(lineLeft + offset), ZVClamp32(y)};
        offset += part->Size.Cx;
        top = std::min(top, y);
    }
    fTL = {ZVClamp32(lineLeft), ZVClamp32(fParts.empty() ? P1.Y : top)};
    const TZVIntPoint end{ZVClamp32(int64_t{fTL.X} + width), ZVClamp32(int64_t{fTL.Y} + height)};
    if (Angle() > 0) {
        ZVRotatePoint(fTL, P1, Angle());
        for (const auto& part : fParts) ZVRotatePoint(part->TL, P1, Angle());
    }

    aCanvas.SetTextAlign(TCanvasTextAlign::taLeftTop);
    aCanvas.SetCharacterExtra(TextD);
    for (size_t i = 0; i < fParts.size(); ++i) {
        const TZVDataPoly& part = *fParts[i];
        aCanvas.SetFont(PartFont(&part));
        aCanvas.SetBrush({part.Transparent() ? TCanvasBrushStyle::bsClear : TCanvasBrushStyle::bsSolid, part.Color});
        const TZVIntPoint at = Offset(aPos, part.TL);
        aCanvas.TextOut({at.X, at.Y}, texts[i]);
    }
    if (aDrawType != TZVDrawType::tdLab) return;

    MeasuredCorner = end;
    TZVCustomEditor* editor = Owner().Editor();
    if (editor && editor->ShowMarks) {
        const TZVIntPoint shift = MarkerShift(Angle());
        for (const auto& part : fParts)
            if (part->Database())
                Owner().AddMarker(0,
                                  {editor->HundredthsToScreenX(part->TL.X) + shift.X,
                                   editor->HundredthsToScreenY(part->TL.Y) + shift.Y},
                                  IsSelected());
    }
    TZVIntPoint corner = end;
    if (Angle() > 0) ZVRotatePoint(corner, P1, Angle());
    TZVIntRect frame{fTL.X, fTL.Y, corner.X, corner.Y};
    ZVOrderRect(frame);
    SetDrawnFrame(frame);
    if (editor) editor->DrawSelectionMarks(IsSelected(), false, SelType(), uint16_t(Angle()), Frame, Border(), false);
    DrawAnchorCross(aCanvas);
}

void TZVPolyText::DrawAnchorCross(TCanvas& aCanvas) const {
    const TZVCustomEditor* editor = Owner().Editor();
    if (!editor || !editor->ShowMarks) return;
    aCanvas.SetPen({TCanvasPenStyle::psSolid, 0, editor->MarkColor, false});
    aCanvas.Line({ZVClamp32(int64_t{P1.X} - kAnchorArm), P1.Y}, {ZVClamp32(int64_t{P1.X} + kAnchorArm), P1.Y});
    aCanvas.Line({P1.X, ZVClamp32(int64_t{P1.Y} - kAnchorArm)}, {P1.X, ZVClamp32(int64_t{P1.Y} + kAnchorArm)});
}

TZVPoint2D TZVPolyText::GetTextSize() const {
    TTextMeasurer& measurer = Owner().TextMeasurer();
    int64_t width = 0, height = 0;
    for (const auto& part : fParts) {
        TCanvasFont font = PartFont(part.get());
        font.Escapement = 0;
        width += measurer.Extent(font, part->CalcText(), TextD).Cx;
        height = std::max<int64_t>(height, part->FontHeightHundredths());
    }
    if (ShowBorder()) {
        width += 2 * int64_t{Padding().X} + 2 * int64_t{PenWidthHundredths()};
        height += 2 * int64_t{Padding().Y} + 2 * int64_t{PenWidthHundredths()};
    }
    return {ToUnits(ZVClamp32(width)), ToUnits(ZVClamp32(height))};
}
