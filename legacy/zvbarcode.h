#pragma once

#include "legacy/zvbarsettings.h"

#include <QByteArray>

// A linear barcode anchored at P1; the data is completed and drawn by the
// legacy linear engine when the element is drawn.
class TZVBarCode : public TZVBarSettings<TZVData> {
public:
    explicit TZVBarCode(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deBar; }

    // Properties
    const QByteArray& BarCode() const { return fCode; }
    void SetBarCode(const QByteArray& aValue);
    // The completed code of the last valid drawing.
    const QByteArray& CCode() const { return fCCode; }

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: the bars of the code or the bound value; the invalid mark for data the engine refuses.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

private:
    QByteArray fCCode;
    QByteArray fCode = "88888";
};
