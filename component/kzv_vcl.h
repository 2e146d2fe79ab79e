#pragma once

#include "core/kzv_base_label.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QObject;
class QThread;
class TPrinter;
class TKZVPrintData;
class TQtPrinter;
class TQtTextMeasurer;
struct TKZVJobResult;
using TKZVJobResultEvent = std::function<void(void* Sender, const TKZVJobResult& aResult)>;

// Lets the host fill the choices of a value list; aFill set keeps the list's own values out.
using TKZVGetListValues = std::function<void(void* Sender, const QString& aName, QStringList& ListValues, bool& aFill)>;

// The label component: a label document whose items are the renderer classes,
// saved and loaded as whole files in either form.
class TKZorvek : public TKZVBaseLabel {
public:
    // Lifecycle
    TKZorvek();
    // Waits for the jobs still running.
    ~TKZorvek() override;

    // Events
    const TKZVGetListValues& OnGetListValues() const { return fOnGetListValues; }
    void SetOnGetListValues(TKZVGetListValues aValue) { fOnGetListValues = std::move(aValue); }
    // How each print or export job ended, raised on the thread that made the label.
    const TKZVJobResultEvent& OnJobResult() const { return fOnJobResult; }
    void SetOnJobResult(TKZVJobResultEvent aValue) { fOnJobResult = std::move(aValue); }

    // Files. The form follows the extension (".eti" binary, ".json" JSON,
    // either case). A save replaces the target only once it is complete; a
    // load that fails leaves the label as it was.
    void SaveToFile(const QString& aFilename, TKZVExt aFormat) override;
    void LoadFromFile(const QString& aFilename) override;
    // The binary form, from the stream's position on.
    void SaveToStream(QIODevice& aStream);
    void LoadFromStream(QIODevice& aStream);
    // What no file carries, taken from aHost: the options and the image and library folders.
    void TakeHostSettings(const TKZorvek& aHost);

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
    // A link between the items of the IDs Id1 and Id2 (TKZVFactory::AddLink); null unless both are link ends.
    TKZVBaseItem* AddLink(const QString& Id1, const QString& Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType);

    // A reference resolution in dots per inch, kept for the host; nothing here reads it.
    void SetDPI(int32_t aDPIX, int32_t aDPIY);
    int32_t DPIX() const { return fDPIX; }
    int32_t DPIY() const { return fDPIY; }

    // Print data: the base preparation, then the value lists and the questions
    // through the UI services, then one preview copy per sheet cell of every
    // printable data-bound item. Runs on the UI thread.
    void CheckPrintData() override;
    // The user cancelled a question of the last CheckPrintData: its print,
    // export or preview does not run.
    bool AnswersCancelled() const { return fAnswersCancelled; }
    void AskListValues() override;
    void AskQuestions() override;
    // Drops the preview copies and, when the run binds data, makes new ones.
    void MakePreviewCopies();

    // Jobs: prepared here, run on a worker over a copy of the label (kzv_vcl_print_job.h, kzv_vcl_export_job.h);
    // each reports through OnJobResult.
    void Print() override;
    // aPage 0: one sheet as it prints; from 1: the current page as the preview
    // shows it. aScale (0.2 .. 5) multiplies 300 dpi for documents, 96 for
    // pictures; aQuality (1 .. 100) is JPEG's; aCheckData asks the label's
    // questions first; aTransparent makes white transparent in pictures; aFit
    // crops to the exported items.
    void ExportDoc(TKZVExport aType, const QString& aFilename, int32_t aPage, float aScale, int32_t aQuality,
                   bool aCheckData, bool aTransparent, bool aFit) override;
    // The printer of print jobs (not owned; null: the print system's, made per job).
    void SetPrinter(TPrinter* aPrinter) { fPrinter = aPrinter; }
    // The resolution, printable size and margins of the printer that prints:
    // the one set, else the print system's printer of the print settings.
    const TKZVPrintData& PrintData() const { return *fPrintData; }
    // Blocks until every job started so far has ended and reports them.
    void WaitForJobs();
    // Shows the print preview window modally, unless a print-time question is cancelled.
    void Preview();

protected:
    std::unique_ptr<TKZVBaseLibSymbol> CreateLibSymbol() override;
    std::unique_ptr<TKZVBaseLabel> NewReader() const override;

private:
    // Reads a whole file of the form into this label, or raises and leaves it as it was.
    void Load(TKZVExt aForm, const QByteArray& aData);

    // The printer PrintData reads.
    TPrinter& CurrentPrinter();

    // Runs aWork on a low-priority thread and reports its result here.
    void StartJob(bool aPrinting, std::function<TKZVJobResult()> aWork);

    TKZVGetListValues fOnGetListValues;
    bool fAnswersCancelled = false;
    TKZVJobResultEvent fOnJobResult;
    TPrinter* fPrinter = nullptr;
    std::unique_ptr<TKZVPrintData> fPrintData;
    int32_t fDPIX = 96;
    int32_t fDPIY = 96;
    // The print system's printer that PrintData reads when no printer is set, made when first read.
    std::unique_ptr<TQtTextMeasurer> fSystemMeasurer;
    std::unique_ptr<TQtPrinter> fSystemPrinter;
    std::unique_ptr<QObject> fJobContext;
    std::vector<std::unique_ptr<QThread>> fJobs;
};
