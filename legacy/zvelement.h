#pragma once

#include "legacy/zvtypes.h"
#include "legacy/zvutils.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class TZVCustomLab;
class TCanvas;
class TBinaryReader;
class TBinaryWriter;
struct TZVBarDrawing;

// While one lives, the label holds host code's events (the undo event, the
// editor's selection events); the last to end fires each held once, when
// nothing holds an element any more, also when an error ends it (then what
// host code raises in them is dropped).
class TZVHostCallsWait {
public:
    explicit TZVHostCallsWait(TZVCustomLab& aLab);
    TZVHostCallsWait(TZVHostCallsWait&& aOther) noexcept;
    ~TZVHostCallsWait() noexcept(false);
    TZVHostCallsWait(const TZVHostCallsWait&) = delete;
    TZVHostCallsWait& operator=(const TZVHostCallsWait&) = delete;
    TZVHostCallsWait& operator=(TZVHostCallsWait&&) = delete;

private:
    TZVCustomLab* fLab;
    int fErrors;  // under way as it began
};

// Side of the lock mark and of the square a locked element answers in, surface pixels.
inline constexpr int32_t ZVLockMarkPixels = 8;

// Binding of a data element: the field or counter it shows.
struct TZVDataBinding {
    QString FieldName;
    bool Data = false;       // takes its value from data
    bool IsCounter = false;  // FieldName names a counter
};

// A displacement in the display unit.
struct TZVPoint2D {
    float X = 0;
    float Y = 0;
};

// Who makes an element: a new one takes a fresh ID, a reader's takes its record's.
enum class TZVMadeBy : uint8_t { User, Reader };

// Base of the legacy elements: geometry in hundredths of a millimetre,
// colours, pen, angle, border, padding, layout placement and ID. The
// document owns its elements; an element keeps a plain pointer to it.
class TZVElement {
public:
    // Lifecycle
    explicit TZVElement(TZVCustomLab& aOwner);
    TZVElement(const TZVElement&) = delete;
    TZVElement& operator=(const TZVElement&) = delete;
    virtual ~TZVElement() = default;
    TZVCustomLab& Owner() const { return *fOwner; }
    virtual TZVEle ElementType() const = 0;
    // Identity for undo steps; kept by a re-creation from a snapshot.
    uint32_t Serial = 0;

    // Reference points in the display unit.
    virtual float X1() const;
    virtual float Y1() const;
    virtual float X2() const;
    virtual float Y2() const;
    virtual void SetX1(float aValue);
    virtual void SetY1(float aValue);
    virtual void SetX2(float aValue);
    virtual void SetY2(float aValue);
    // Points in hundredths, with grid snap and bounds.
    virtual void SetPoint1(int32_t aX, int32_t aY);
    virtual void SetPoint2(int32_t aX, int32_t aY);
    // The element's own, as the public fields below: no step, no event, no mark.
    virtual void NormalizePoints();
    // P1 and P2 as the file keeps them.
    virtual std::pair<TZVIntPoint, TZVIntPoint> FilePoints() const { return {P1, P2}; }
    virtual TRefPoints GetRefPoints() const = 0;

    // The binding of a data element; null for the other elements.
    virtual TZVDataBinding* DataBinding() { return nullptr; }
    // Records undo, then drops the binding (a removed counter's elements).
    void Unbind();
    // Records undo, then switches the data flag off (a binding no print can fill).
    void SwitchDataOff();

    // Properties
    const QByteArray& ID() const { return fID; }
    void SetID(const QByteArray& aValue);
    TColor Color() const { return fColor; }
    virtual void SetColor(TColor aValue);
    TColor BackColor() const { return fBackColor; }
    virtual void SetBackColor(TColor aValue);
    bool Transparent() const { return fTransparent; }
    virtual void SetTransparent(bool aValue);
    bool Print() const { return fPrint; }
    void SetPrint(bool aValue);
    int32_t Angle() const { return fAngle; }
    virtual void SetAngle(int32_t aValue);
    float PenWidth() const;
    void SetPenWidth(float aValue);
    bool ShowBorder() const { return fShowBorder; }
    void SetShowBorder(bool aValue);
    TColor BorderColor() const { return fBorderColor; }
    void SetBorderColor(TColor aValue);
    float BorderRadio() const;
    void SetBorderRadio(float aValue);
    float PaddingX() const;
    void SetPaddingX(float aValue);
    float PaddingY() const;
    void SetPaddingY(float aValue);
    bool Locked() const { return fLocked; }
    void SetLocked(bool aValue);
    float Margin() const;
    void SetMargin(float aValue);
    TZVEleAlign EleAlign() const { return fEleAlign; }
    virtual void SetEleAlign(TZVEleAlign aValue);
    // The element's own: no step, no event, no mark.
    void ResetEleAlign() { fEleAlign = TZVEleAlign::eaNone; }
    void SetAngleStored(int32_t aValue) { fAngle = aValue; }
    TTextAlign TextAlign() const { return fAlign; }
    void SetTextAlignStored(TTextAlign aValue) { fAlign = aValue; }
    const TZVIntRect& Border() const { return fBorder; }
    virtual void SetBorder(const TZVIntRect& aValue);
    // Design surface only: the points from Border, and a dragged rectangle
    // (surface pixels) placed as the element's points.
    virtual void UpdateFromBorder();
    void PlaceFromScreenRect(TZVIntRect aRect, bool aSnap);
    // A layout also counts its dividers.
    virtual bool IsSelected() const { return fIsSelected; }
    void SetIsSelected(bool aValue) { fIsSelected = aValue; }
    TZVSelType SelType() const { return fSelType; }
    void SetSelType(TZVSelType aValue) { fSelType = aValue; }  // the surface sets the reference kinds
    bool MarkDelete = false;

    // Stored values in hundredths. The public fields are the element's own:
    // a write changes the file with no step, no event and no mark. Host code
    // records the element first (the label's RecordUndo(TZVURAction::urProp,
    // element)) or calls the label's SetModified(true) after.
    TZVIntPoint P1{-1, -1};
    TZVIntPoint P2{-1, -1};
    // The bottom-right of the box as laid out: a measured element's last design
    // pass finds it, the file keeps P2 as it was.
    TZVIntPoint BoxCorner() const { return MeasuredCorner.value_or(P2); }
    std::optional<TZVIntPoint> MeasuredCorner;
    TZVIntPoint OP1;
    TZVIntPoint OP2;
    int32_t PenWidthHundredths() const { return fPenWidth; }
    TZVIntPoint Padding() const { return fPadding; }
    int32_t FrameRadio() const { return fFrameRadio; }
    int32_t MarginHundredths() const { return fMargin; }
    int32_t Width() const { return fWidth; }
    int32_t Height() const { return fHeight; }
    uint8_t PenStyle = 0;
    int32_t TextD = 0;
    int32_t DesignWidth = 0;
    int32_t MinDesignWidth = 0;
    int32_t MaxDesignWidth = 0;
    float TrX = 1.0f;
    float TrY = 1.0f;
    uint16_t Direction = 0;  // lines: 1 vertical, 2 horizontal, 3 rising, 4 falling
    int32_t IDLayout = 0;
    uint16_t RowLayout = 0;
    uint16_t ColLayout = 0;
    // Out of its layout: the layout lists it no more, and it names no layout or cell.
    void LeaveLayout();
    TZVIntRect Frame;  // drawn bounds, hundredths
    // Where the element stands, in hundredths: a box by its points, which hold
    // without a design surface; any other as last drawn.
    TZVIntRect Stands() const;

    // Geometry
    void Move(TZVPoint2D aDelta);
    void Nudge(int32_t aDX, int32_t aDY);
    void AlignPos(TZVAlignPos aAlgPos, int32_t aPos, bool aUpdateEditor);
    void PointsFromRect(TZVIntPoint aTopLeft, TZVIntPoint aBottomRight, bool aSnap);
    // Texts (and a poly text shown as text) are placed by the anchor rule.
    virtual bool ShownAsText() const;
    // The anchor and reference points of a rectangle in surface pixels.
    TZVIntPoint ScreenAnchor(const TZVIntRect& aRect) const;
    TRefPoints ScreenRefPoints(const TZVIntRect& aRect) const;
    // The anchor point of a text aligned aAlign and turned aAngle in rectangle aR.
    static TZVIntPoint AnchorPoint(const TZVIntRect& aR, TTextAlign aAlign, int32_t aAngle);
    // Places the element in its layout cell, or on the label, by its
    // alignment; the element's own: no step, no event, no mark.
    void AlignInCell(bool aUpdate);
    void ApplyAngleToAlign();
    void BringToFront();
    void SendToBack();
    void RestoreScale();
    bool BorderDiffers(const TZVIntRect& aRect);
    // A point in surface pixels.
    virtual bool PointInObject(TZVIntPoint aPoint) const;
    float FrameLeft() const;
    float FrameTop() const;
    float FrameRight() const;
    float FrameBottom() const;

    // Layouts answer their number and cells, take elements in and re-place them.
    virtual int32_t LayoutNumber() const { return 0; }
    virtual TZVIntRect CellRect(uint16_t aCol, uint16_t aRow) const;
    virtual void AttachElement(TZVElement& aElement);
    virtual void RealignElements() {}
    // A layout being removed lets its elements go.
    virtual void ReleaseElements() {}
    // Owned parts (columns, rows, poly-text parts) emptied before an undo
    // replay reads the record again.
    virtual void ClearOwnedParts() {}

    // Records: the type code, the common record and the class's own fields.
    virtual void SaveToStream(TBinaryWriter& aWriter) const;
    virtual void LoadFromStream(TBinaryReader& aReader);

    // Drawing at aPos (hundredths) on the canvas aDrawType selects; elements
    // that do not draw yet draw nothing.
    virtual void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill);

protected:
    // A line's Direction as its ends stand, which a selected line's may have left.
    uint16_t RunsNow() const;
    // A layout's list without aElement; only LeaveLayout calls it.
    virtual void DetachElement(TZVElement& aElement);
    // Calls aVisit on each owned part that is an element itself (a layout's dividers).
    virtual void ForEachOwnedElement(const std::function<void(TZVElement&)>& aVisit) { (void)aVisit; }
    // A new element's ID: aBaseName and the first number no element holds.
    void NameNew(TZVMadeBy aMadeBy, const char* aBaseName);
    // The setter pattern: unchanged returns; undo, store, repaint (unless
    // aRepaint is false), modified.
    template <typename T>
    bool SetProperty(T& aField, const T& aValue, const char* aName, bool aRepaint = true) {
        if (aValue == aField) return false;
        const TZVHostCallsWait step = RecordUndo();
        aField = aValue;
        if (aRepaint) Repaint(QLatin1String(aName));
        Changed();
        return true;
    }
    // Records the element as it is, as a step's entry; the step's event
    // waits until the setter, holding what this returns, has made its change.
    [[nodiscard]] TZVHostCallsWait RecordUndo();
    // Repaint of the element's layer (selection layer when selected).
    void Repaint(const QString& aPropName);
    // A change of the element's file record: modified, and no saved position
    // unless a step holds it (TZVCustomLab::ElementChanged).
    void Changed();
    // The ID as read, the ID index kept.
    void StoreID(const QByteArray& aValue);
    int32_t ToHundredths(float aValue) const;
    float ToUnits(int32_t aValue) const;
    void UpdateSize();
    void SetTransparentStored(bool aValue) { fTransparent = aValue; }
    void SetColorStored(TColor aValue) { fColor = aValue; }
    void SetBackColorStored(TColor aValue) { fBackColor = aValue; }
    void SetPenWidthStored(int32_t aValue) { fPenWidth = aValue; }
    int32_t FileVersion() const;
    void WriteCommon(TBinaryWriter& aWriter) const;
    void ReadCommon(TBinaryReader& aReader);

    // Drawing: the canvas of a pass, null when nothing is drawn (the design
    // surface's element canvas; the printer's or the metafile only when Print is set).
    TCanvas* DrawCanvas(TZVDrawType aDrawType) const;
    // aPoint moved by aPos, saturated.
    static TZVIntPoint Offset(TZVIntPoint aPos, TZVIntPoint aPoint);
    // Design surface: Frame := aFrame and Border := aFrame in surface pixels;
    // aTurned false for a frame drawn unturned whatever the angle.
    void SetDrawnFrame(const TZVIntRect& aFrame, bool aTurned = true);
    // Design surface: the mark of a locked element with its top-left corner at aAt.
    void DrawLockMark(TCanvas& aCanvas, TZVIntPoint aAt) const;
    // Design surface, after Frame and Border are set: a box's marks; in
    // stRefRect two reference marks across its middle, else the surface's
    // selection marks.
    void MarkBox(bool aShowMark) const;
    // Codes (zvelement_codes.cpp): the bars of a legacy bar pattern, the rectangle
    // aBox (hundredths, unturned at aOrigin) turned by Angle and filled, the
    // background of an extent at aOrigin, the mark of data a code cannot show
    // (unturned; the element keeps its angle), and the design-surface steps
    // after a code of the given extent is drawn.
    void ZVDrawBarPattern(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, const TZVBarDrawing& aBars);
    void FillTurned(TCanvas& aCanvas, TZVIntPoint aOrigin, TZVIntRect aBox) const;
    void FillCodeBackground(TCanvas& aCanvas, TZVIntPoint aOrigin, int64_t aWidth, int64_t aHeight) const;
    void DrawInvalidCode(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, int32_t aHeight, int32_t aPenWidth);
    void FinishCode(TCanvas& aCanvas, int64_t aWidth, int64_t aHeight, bool aShowMark, TZVIntPoint aMargins,
                    bool aMarginMarksWhenSelected);

private:
    friend class TZVCustomLab;  // keeps fAdopted and re-homes the elements it takes over

    // Moves the element, with the elements it owns, to aOwner.
    void Rehome(TZVCustomLab& aOwner);

    void SetCoordinate(int32_t& aField, int32_t aValue, const char* aName);
    void SnapToGrid(int32_t& aX, int32_t& aY) const;
    bool BoxKind() const;  // placed by both corners
    TZVIntPoint OnePointAnchor(const TZVIntRect& aR) const;
    void StorePoint(TZVIntPoint& aPoint, int32_t aX, int32_t aY);

    TZVCustomLab* fOwner;   // not null
    bool fAdopted = false;  // in the owner's list, its ID indexed there
    TZVIntPoint fPadding;
    int32_t fFrameRadio = 0;
    bool fIsSelected = false;
    TZVIntRect fBorder;
    bool fFrameTurned = true;  // the drawn frame shows the angle
    bool fChangeSize = false;
    QByteArray fID;
    int32_t fPenWidth = 10;
    int32_t fAngle = 0;
    TColor fBackColor = 0xFFFFFF;
    TColor fBorderColor = 0x0000FF;
    bool fShowBorder = false;
    bool fTransparent = true;
    bool fPrint = true;
    bool fLocked = false;
    TZVEleAlign fEleAlign = TZVEleAlign::eaNone;
    int32_t fMargin = 0;
    TZVSelType fSelType = TZVSelType::stPoint;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    TColor fColor = 0;
    TTextAlign fAlign = TTextAlign::taLeBo;
};

// Bases of the concrete elements; they store nothing of their own.
class TZVBase1D : public TZVElement {
public:
    using TZVElement::TZVElement;
};

class TZVBaseEx1D : public TZVBase1D {
public:
    using TZVBase1D::TZVBase1D;
};

class TZVBaseEx2D : public TZVBaseEx1D {
public:
    using TZVBaseEx1D::TZVBaseEx1D;
};

// An element with a font and a data binding.
class TZVData : public TZVBaseEx1D {
public:
    explicit TZVData(TZVCustomLab& aOwner) : TZVBaseEx1D(aOwner) {}

    TZVDataBinding* DataBinding() override { return &fBinding; }
    float FontHeight() const;
    void SetFontHeight(float aValue);
    int32_t FontHeightHundredths() const { return fFontHeight; }
    void SetFontHeightStored(int32_t aValue) { fFontHeight = aValue; }
    const QByteArray& FontName() const { return fFontName; }
    void SetFontName(const QByteArray& aValue);
    int32_t CharWidth() const { return fCharWidth; }
    void SetCharWidth(int32_t aValue);
    bool Data() const { return fBinding.Data; }
    virtual void SetData(bool aValue);
    // The binding's display name: empty unless bound; the stored name when
    // loaded for migration; else its caption.
    QString FieldName() const;
    const QString& StoredFieldName() const { return fBinding.FieldName; }
    virtual void SetFieldName(const QString& aValue);
    bool IsCounter() const { return fBinding.IsCounter; }
    bool FloatAsDateTime() const { return fFloatAsDateTime; }
    // A print's value of a bound element (the counter's text or the field's);
    // false when the element shows its own value in this pass.
    bool BoundValue(TZVDrawType aDrawType, TZVFillType aFill, QString& aValue) const;
    // The element's own, as the fields above.
    uint8_t Charset = 0;
    int32_t AssignedCharWidth = 0;

    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

private:
    int32_t fFontHeight = 500;
    QByteArray fFontName = "Arial";
    TZVDataBinding fBinding;
    bool fFloatAsDateTime = false;
    int32_t fCharWidth = 0;
};
