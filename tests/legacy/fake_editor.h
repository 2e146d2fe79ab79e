/*
 * Lets label code run against an editor without a window and against a bare element. Notifications
 * sent to the editor become strings appended to one list in call order, so a test can compare
 * whole sequences. Queries answer from public fields that a test may set beforehand, and they
 * leave no entry in that list. The selection methods share one vector of element pointers, which
 * the editor does not own. The element takes its edges from its constructor and offers its data
 * binding while a flag is set.
 */
#pragma once

#include "legacy/zveditor.h"
#include "legacy/zvelement.h"

#include <QString>
#include <QStringList>
#include <vector>

// A design surface that records every call the document makes.
class TFakeEditor : public TZVCustomEditor {
public:
    // An entry is a bare name, such as "Select", or a name with its arguments, such as
    // "EndUpdate(true)", with no space after the commas.
    QStringList Calls;
    std::vector<TZVElement*> Selection;
    bool Inspector = true;

    void ApplyZoom(bool aResetScroll) override { Log("ApplyZoom", aResetScroll); }
    void BeginUpdate() override { Calls << "BeginUpdate"; }
    void EndUpdate(bool aInspect) override { Log("EndUpdate", aInspect); }
    void UpdateEditor(bool aInspect) override { Log("UpdateEditor", aInspect); }
    void UpdateSelection(bool aInspect, const QString& aPropName) override {
        // Both values go in through a single arg call, so a "%1" inside the property name is not
        // taken for a placeholder.
        Calls << QStringLiteral("UpdateSelection(%1,%2)").arg(Bool(aInspect), aPropName);
    }
    void BuildRefLines() override { Calls << "BuildRefLines"; }
    void ClearSelection() override {
        Calls << "ClearSelection";
        Selection.clear();
    }
    void Select(TZVElement* aElement) override {
        Calls << "Select";
        // Replaces the whole selection, so the count is 1 afterwards whatever was selected before.
        Selection = {aElement};
    }
    // Leaves no entry in Calls. The result is true when the element was selected, and repeated
    // entries of it go at once.
    bool DeleteFromSelection(TZVElement* aElement) override { return std::erase(Selection, aElement) > 0; }
    int32_t SelectedCount() const override { return int32_t(Selection.size()); }
    // Selection numbers start at 1: with two elements selected, 1 and 2 find one, while 0 and 3
    // give nullptr.
    TZVElement* GetSelected(int32_t aSelectNo) const override {
        return aSelectNo >= 1 && aSelectNo <= SelectedCount() ? Selection[size_t(aSelectNo - 1)] : nullptr;
    }
    TCanvas* ElementCanvas() override { return Canvas; }
    TCanvas* BackgroundCanvas() override { return Background; }
    TCanvas* Canvas = nullptr;
    TCanvas* Background = nullptr;
    void DrawSelectionMarks(bool aSelected, bool aShowMark, TZVSelType aSelType, uint16_t aAngle,
                            const TZVIntRect& aRect, const TZVIntRect& aBorder, bool aCrossed) override {
        // Each arg call fills the lowest placeholders still open, so these calls must stay in
        // parameter order.
        Calls << QStringLiteral("DrawSelectionMarks(%1,%2,%3,%4,%5,%6,%7)")
                     .arg(Bool(aSelected), Bool(aShowMark))
                     .arg(int(aSelType))
                     .arg(aAngle)
                     .arg(Rect(aRect), Rect(aBorder), Bool(aCrossed));
    }
    void AdjustEdgePoint(TZVIntPoint& aPoint) override {
        // Logged before the point changes. On the 600 x 350 surface (300, 174) is logged as it
        // came and leaves as (299, 174), because a coordinate moves only from the middle onwards.
        Calls << QStringLiteral("AdjustEdgePoint(%1,%2)").arg(aPoint.X).arg(aPoint.Y);
        if (aPoint.X >= Width / 2) --aPoint.X;
        if (aPoint.Y >= Height / 2) --aPoint.Y;
    }
    int32_t SurfaceWidth() const override { return Width; }
    int32_t SurfaceHeight() const override { return Height; }
    int32_t Width = 600;
    int32_t Height = 350;
    // Ten hundredths a pixel.
    int32_t HundredthsToScreenX(int32_t aX) const override { return aX / 10; }
    // Integer division drops the remainder: 1234 becomes pixel 123, and converting back gives
    // 1230.
    int32_t HundredthsToScreenY(int32_t aY) const override { return aY / 10; }
    int32_t ScreenToHundredthsX(int32_t aX) const override { return aX * 10; }
    int32_t ScreenToHundredthsY(int32_t aY) const override { return aY * 10; }
    int32_t PixelsToHundredthsX(int32_t aX) const override { return aX * 10; }
    int32_t PixelsToHundredthsY(int32_t aY) const override { return aY * 10; }
    void PutAlignX(bool aNotify, float aValue) override {
        Calls << QStringLiteral("PutAlignX(%1,%2)").arg(Bool(aNotify)).arg(aValue);
    }
    void PutAlignY(bool aNotify, float aValue) override {
        Calls << QStringLiteral("PutAlignY(%1,%2)").arg(Bool(aNotify)).arg(aValue);
    }
    void SetCoorSelect(float aX1, float aY1, float aX2, float aY2) override {
        Calls << QStringLiteral("SetCoorSelect(%1,%2,%3,%4)").arg(aX1).arg(aY1).arg(aX2).arg(aY2);
    }
    void SetRulerUnits(TZVUnits aUnits) override { Calls << QStringLiteral("SetRulerUnits(%1)").arg(int(aUnits)); }
    void SetShowAlign(bool aValue) override { Log("SetShowAlign", aValue); }
    bool HasInspector() const override { return Inspector; }
    void Inspect() override { Calls << "Inspect"; }
    void RefreshInspectorRow(const QByteArray& aPropName) override {
        Calls << QStringLiteral("RefreshInspectorRow(%1)").arg(QString::fromLatin1(aPropName));
    }
    void InvalidateInspector() override { Calls << "InvalidateInspector"; }

private:
    static QString Bool(bool aValue) { return aValue ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString Rect(const TZVIntRect& aR) {
        // Spaces instead of commas keep a rectangle readable as one argument, as in "[0 0 60 35]".
        return QStringLiteral("[%1 %2 %3 %4]").arg(aR.Left).arg(aR.Top).arg(aR.Right).arg(aR.Bottom);
    }
    void Log(const char* aName, bool aValue) {
        Calls << QStringLiteral("%1(%2)").arg(QLatin1String(aName), Bool(aValue));
    }
};

// An element with fixed reference points and an optional data binding.
class TFakeElement : public TZVElement {
public:
    TFakeElement(TZVCustomLab& aOwner, float aX1 = 0, float aY1 = 0, float aX2 = 0, float aY2 = 0)
        : TZVElement(aOwner), fX1(aX1), fY1(aY1), fX2(aX2), fY2(aY2) {}
    TZVEle ElementType() const override { return TZVEle::dePoint; }
    // Built from the inherited points at each call, whereas the four edges below keep their
    // constructor values.
    TRefPoints GetRefPoints() const override { return {P1, P2}; }
    float X1() const override { return fX1; }
    float Y1() const override { return fY1; }
    float X2() const override { return fX2; }
    float Y2() const override { return fY2; }
    // The pointer leads into this element and is valid as long as the element lives. Clearing
    // Bound hides the binding without resetting it.
    TZVDataBinding* DataBinding() override { return Bound ? &Binding : nullptr; }

    bool Bound = false;
    TZVDataBinding Binding;

private:
    float fX1, fY1, fX2, fY2;
};
