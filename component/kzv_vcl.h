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

    // Printing and exporting come with their jobs.
    void AskListValues() override {}
    void AskQuestions() override {}
    void Print() override {}
    void ExportDoc(TKZVExport, const QString&, int32_t, float, int32_t, bool, bool, bool) override {}

protected:
    std::unique_ptr<TKZVBaseLibSymbol> CreateLibSymbol() override;

private:
    // Reads a whole file of the form into this label, or raises and leaves it as it was.
    void Load(TKZVExt aForm, const QByteArray& aData);

    TKZVGetListValues fOnGetListValues;
};
