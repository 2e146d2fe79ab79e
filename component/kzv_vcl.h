#pragma once

#include "core/kzv_base_label.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// Lets the host fill the choices of a value list; aFill set keeps the list's own values out.
using TKZVGetListValues = std::function<void(void* Sender, const QString& aName, QStringList& ListValues, bool& aFill)>;

// The label component: a label document whose items are the renderer classes,
// saved and loaded as whole files in either form.
class TKZorvek : public TKZVBaseLabel {
public:
    // Lifecycle
    TKZorvek();

    // Events
    const TKZVGetListValues& OnGetListValues() const { return fOnGetListValues; }
    void SetOnGetListValues(TKZVGetListValues aValue) { fOnGetListValues = std::move(aValue); }

    // Files. The form follows the extension (".eti" binary, ".json" JSON,
    // either case). A save replaces the target only once it is complete; a
    // load that fails leaves the label as it was.
    void SaveToFile(const QString& aFilename, TKZVExt aFormat) override;
    void LoadFromFile(const QString& aFilename) override;
    // The binary form, from the stream's position on.
    void SaveToStream(QIODevice& aStream);
    void LoadFromStream(QIODevice& aStream);

    // Clipboard
    void PasteSelection() override { PasteFromMemCopy(); }

    // New items of the kinds whose settings the label cannot make alone (TKZVFactory).
    TKZVBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t Radio, float aStart, float aEnd) override;
    TKZVBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) override;
    TKZVBaseItem* AddBaseSector(int64_t x1, int64_t y1, int64_t Radio, float aStart, float aSweep) override;
    TKZVBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, float aStart, float aSweep) override;
    TKZVBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, float aStart,
                                  float aSweep) override;
    TKZVBaseItem* AddBaseBarcode(int64_t x1, int64_t y1, const QByteArray& aCode, TKZVBarType aType) override;
    TKZVBaseItem* AddBasePDF417(int64_t x1, int64_t y1, const QByteArray& aCode) override;
    TKZVBaseItem* AddBaseDataMatrix(int64_t x1, int64_t y1, const QByteArray& aCode) override;
    TKZVBaseItem* AddBaseQRCode(int64_t x1, int64_t y1, const QString& aCode) override;
    TKZVBaseItem* AddBaseImage(int64_t x1, int64_t y1, int64_t Width, int64_t Height,
                               const QString& aFileName) override;
    // Asks the user for the picture (UI services); null when cancelled.
    TKZVBaseItem* AddBaseImage(int64_t x1, int64_t y1, int64_t Width, int64_t Height);
    TKZVBaseItem* AddBaseFlow(int64_t x1, int64_t y1, int64_t Width, int64_t Height, TKZVFlowType aType) override;
    TKZVBaseItem* AddBaseLink(int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType) override;
    TKZVBaseItem* AddBasePolyLink(int32_t Id1, int32_t Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType,
                                  const std::vector<int64_t>& aPoints) override;
    TKZVBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t pX, int64_t pY) override;

    // Printing and exporting come with their jobs.
    void AskListValues() override {}
    void AskQuestions() override {}
    void Print() override {}
    void ExportDoc(TKZVExport, const QString&, int32_t, float, int32_t, bool, bool, bool) override {}
    // Shows the print preview window modally.
    void Preview();

protected:
    std::unique_ptr<TKZVBaseLibSymbol> CreateLibSymbol() override;

private:
    // Reads a whole file of the form into this label, or raises and leaves it as it was.
    void Load(TKZVExt aForm, const QByteArray& aData);

    TKZVGetListValues fOnGetListValues;
};
