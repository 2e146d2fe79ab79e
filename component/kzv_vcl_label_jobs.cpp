/*
 * Runs printing and export on worker threads. Each job works on a copy of the label made
 * beforehand on the calling thread, so the user can go on editing. StartJob turns the work's
 * result, or the text of a standard exception, into a TKZVJobResult and posts it to fJobContext,
 * where the handler is called. WaitForJobs blocks until the threads are done and then delivers the
 * results still queued.
 */
#include "component/kzv_vcl.h"

#include "component/kzv_vcl_export_job.h"
#include "component/kzv_vcl_print_job.h"
#include "core/kzv_base_printinfo.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"

#include <QCoreApplication>
#include <QThread>

void TKZorvek::Print() {
    // Must come before the copy is made, so that the copy holds the answers; a cancelled question
    // ends the call before any state changes.
    CheckPrintData();
    if (fAnswersCancelled) return;
    std::shared_ptr<TKZorvek> copy = KZVJobCopy(*this);
    TPrinter* printer = fPrinter;
    copy->OnBeforePrint = OnBeforePrint;
    copy->OnAfterPrint = OnAfterPrint;
    IncludeState(TKZorvekState::lsPrint);
    StartJob(true, [this, copy, printer] {
        // The label's own printer is used through a bare pointer and must outlive the job; without
        // one, the job builds a printer and measurer that live on the worker's stack.
        if (printer) return KZVRunPrintJob(*copy, *printer, this);
        TQtTextMeasurer measurer;
        TQtPrinter own(measurer);
        return KZVRunPrintJob(*copy, own, this);
    });
}

void TKZorvek::ExportDoc(TKZVExport aType, const QString& aFilename, int32_t aPage, float aScale, int32_t aQuality,
                         bool aCheckData, bool aTransparent, bool aFit) {
    if (aCheckData) {
        CheckPrintData();
        if (fAnswersCancelled) return;
    }
    std::shared_ptr<TKZorvek> copy = KZVJobCopy(*this);
    const TKZVExportSettings settings =
        KZVClampedExport({aType, aFilename, aPage, aScale, aQuality, aTransparent, aFit});
    StartJob(false, [copy, settings] { return KZVRunExportJob(*copy, settings); });
}

void TKZorvek::StartJob(bool aPrinting, std::function<TKZVJobResult()> aWork) {
    // Finished threads are dropped here rather than when they end; a QThread must not be destroyed
    // while it runs.
    std::erase_if(fJobs, [](const std::unique_ptr<QThread>& job) { return job->isFinished(); });
    QObject* context = fJobContext.get();
    QThread* thread = QThread::create([this, context, aPrinting, work = std::move(aWork)] {
        TKZVJobResult result;
        try {
            result = work();
        } catch (const std::exception& e) {
            result = {false, QString::fromUtf8(e.what())};
        }
        // The queued call moves the state change and the handler from the worker to the thread
        // that fJobContext lives in.
        QMetaObject::invokeMethod(
            context,
            [this, result, aPrinting] {
                if (aPrinting) ExcludeState(TKZorvekState::lsPrint);
                if (fOnJobResult) fOnJobResult(this, result);
            },
            Qt::QueuedConnection);
    });
    fJobs.emplace_back(thread);
    thread->start(QThread::LowPriority);
}

void TKZorvek::WaitForJobs() {
    for (const auto& job : fJobs) job->wait();
    fJobs.clear();
    // The waiting blocked the event loop, so results posted meanwhile are still queued; this
    // delivers them before the call returns.
    QCoreApplication::sendPostedEvents(fJobContext.get());
}
