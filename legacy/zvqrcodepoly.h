#pragma once

#include "legacy/zvpolypart.h"
#include "legacy/zvqrcode.h"

#include <memory>
#include <vector>

class TZVQRCodePoly;

// A part of a QR code from parts: identifier and fixed text or bound field.
class TZVQrPoly : public TZVPolyPart {
public:
    explicit TZVQrPoly(TZVQRCodePoly& aOwner);

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const;
    void LoadFromStream(TBinaryReader& aReader);

protected:
    // The code is composed again, as a read of the record composes it.
    void OwnerFollows() const override;
};

// A QR Code whose code is assembled from its parts' identifiers and texts.
class TZVQRCodePoly : public TZV2DCode<TZVBaseEx1D> {
public:
    // With aInsertFirst one part "QRCode" (the file reader makes them without).
    TZVQRCodePoly(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User, bool aInsertFirst = true);
    ~TZVQRCodePoly() override;
    TZVEle ElementType() const override { return TZVEle::deQRCodePoly; }

    // Parts, numbered from 1
    int32_t ElementCount() const { return static_cast<int32_t>(fParts.size()); }
    TZVQrPoly* GetElement(int32_t aElementNo) const;  // null outside 1..ElementCount
    // A new part with the text, identifier and stored field name, appended;
    // with aUndo a step first, else the label is marked. It and ClearElements
    // compose the code again, as a read of the record does.
    TZVQrPoly& AddPart(const QString& aText, const QByteArray& aIA, const QString& aFieldName, bool aUndo);
    void RemoveDataElement(int32_t aIndex);
    void ExchangeDataElement(int32_t aDataPoly1, int32_t aDataPoly2);
    // Every part goes, with no undo step: the label is marked.
    void ClearElements();
    void ClearOwnedParts() override { fParts.clear(); }

    // Properties
    const QString& Code() const { return fCode; }
    void SetCode(const QString& aValue);  // changes nothing: the parts make the code
    ZVQRCode::TQRCodeEncoding Encoding() const { return fEncoding; }
    void SetEncoding(ZVQRCode::TQRCodeEncoding aValue);
    QByteArray EditPoly() const { return {}; }
    const TZVQRSymbol& Symbol() const { return fSymbol; }

    // Joins every part's identifier and text into Code and encodes it; bound
    // parts read their field only when printing with data.
    void AsignText(TZVDrawType aDrawType, TZVFillType aFill);

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: assembles the parts (bound ones from the data when printing) and draws the symbol.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

protected:
    bool SquareModules() const override { return true; }

private:
    void Encode() { fSymbol.Encode(fCode, fEncoding, fRows, fCols); }

    QString fCode;
    ZVQRCode::TQRCodeEncoding fEncoding = ZVQRCode::TQRCodeEncoding::Automatic;
    TZVQRSymbol fSymbol;
    std::vector<std::unique_ptr<TZVQrPoly>> fParts;
};
