/*
 * Hands the label's item-making calls on to TKZVFactory, with the label itself as the first
 * argument and the caller's arguments after it in the same order. The pointer that comes back is
 * the factory's own result, returned unchanged. No range, unit or id is checked on the way, so
 * whatever the factory demands of its input, the caller must meet. The exception to plain
 * forwarding is the image overload without a file name, which asks the user for a picture before
 * it joins the common path.
 */
#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "platform/ui_services.h"

TKZVBaseItem* TKZorvek::AddBaseArc(int64_t x1, int64_t y1, int64_t Radio, float aStart, float aEnd) {
    return TKZVFactory::AddBaseArc(*this, x1, y1, Radio, aStart, aEnd);
}

// Told apart from the other overload by its six arguments instead of five; the three points keep
// their order on the way to the factory.
TKZVBaseItem* TKZorvek::AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) {
    return TKZVFactory::AddBaseArc(*this, x1, y1, x2, y2, x3, y3);
}

TKZVBaseItem* TKZorvek::AddBaseSector(int64_t x1, int64_t y1, int64_t Radio, float aStart, float aSweep) {
    return TKZVFactory::AddBaseSector(*this, x1, y1, Radio, aStart, aSweep);
}

TKZVBaseItem* TKZorvek::AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, float aStart, float aSweep) {
    return TKZVFactory::AddBaseSector2P(*this, x1, y1, x2, y2, aStart, aSweep);
}

TKZVBaseItem* TKZorvek::AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                                        float aStart, float aSweep) {
    return TKZVFactory::AddBaseSector3P(*this, x1, y1, x2, y2, x3, y3, aStart, aSweep);
}

TKZVBaseItem* TKZorvek::AddBaseBarcode(int64_t x1, int64_t y1, const QByteArray& aCode, TKZVBarType aType) {
    return TKZVFactory::AddBaseBarcode(*this, x1, y1, aCode, aType);
}

TKZVBaseItem* TKZorvek::AddBasePDF417(int64_t x1, int64_t y1, const QByteArray& aCode) {
    return TKZVFactory::AddBasePDF417(*this, x1, y1, aCode);
}

TKZVBaseItem* TKZorvek::AddBaseDataMatrix(int64_t x1, int64_t y1, const QByteArray& aCode) {
    return TKZVFactory::AddBaseDataMatrix(*this, x1, y1, aCode);
}

// Takes text, while the barcode, PDF417 and DataMatrix methods above take bytes: their callers
// must settle the encoding before the call.
TKZVBaseItem* TKZorvek::AddBaseQRCode(int64_t x1, int64_t y1, const QString& aCode) {
    return TKZVFactory::AddBaseQRCode(*this, x1, y1, aCode);
}

TKZVBaseItem* TKZorvek::AddBaseImage(int64_t x1, int64_t y1, int64_t Width, int64_t Height, const QString& aFileName) {
    return TKZVFactory::AddBaseImage(*this, x1, y1, Width, Height, aFileName);
}

// Returns only after the file dialog has been answered, so it belongs in code that may wait for
// the user.
TKZVBaseItem* TKZorvek::AddBaseImage(int64_t x1, int64_t y1, int64_t Width, int64_t Height) {
    // The filter alternates a shown name and its patterns, divided by bars. A further picture type
    // needs its pattern in the first entry as well as an entry of its own, or "All" would hide
    // such files.
    const QString file = UIServices().OpenPictureFile(
        OpenImgFolder(), QStringLiteral("All (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg|Portable Network Graphics "
                                        "(*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
                                        "GIF Image File (*.gif)|*.gif"));
    // An empty name adds no item and gives nullptr, so callers must test the result.
    return file.isEmpty() ? nullptr : AddBaseImage(x1, y1, Width, Height, file);
}

TKZVBaseItem* TKZorvek::AddBaseFlow(int64_t x1, int64_t y1, int64_t Width, int64_t Height, TKZVFlowType aType) {
    return TKZVFactory::AddBaseFlow(*this, x1, y1, Width, Height, aType);
}

TKZVBaseItem* TKZorvek::AddBaseLink(int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType) {
    return TKZVFactory::AddBaseLink(*this, Id1, Id2, Idx1, Idx2, aType);
}

// The route arrives as one flat list of numbers, not as a list of points.
TKZVBaseItem* TKZorvek::AddBasePolyLink(int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType,
                                        const std::vector<int64_t>& aPoints) {
    return TKZVFactory::AddBasePolyLink(*this, Id1, Id2, Idx1, Idx2, aType, aPoints);
}

TKZVBaseItem* TKZorvek::AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t pX, int64_t pY) {
    return TKZVFactory::AddBaseDim(*this, x1, y1, x2, y2, pX, pY);
}
