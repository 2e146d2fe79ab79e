#include "migrate/umigrate_run.h"

#include "component/kzv_vcl.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "legacy/zvbaselab_paper.h"
#include "legacy/zvlab.h"
#include "migrate/umigrate_elements.h"

namespace {

TKZVUnits UnitsOf(TZVUnits aUnits) {
    switch (aUnits) {
        case TZVUnits::unINCH: return TKZVUnits::unINCH;
        case TZVUnits::unCM: return TKZVUnits::unCM;
        case TZVUnits::unMM: break;
    }
    return TKZVUnits::unMM;
}

}  // namespace

// Host code hears of the conversion once it is whole, so that each item made stays here until then.
QStringList TMigration::Convert(const QString& aLegacyPath) {
    using enum TKZVClear;
    const TKZVHostCallsWait calls(fLabel);
    // Each file starts from nothing: its questions and value lists are its own.
    fLabel.Clear({cleAll, cleValList, cleAskList}, true);
    fLabel.BeginUpdate(false);
    QStringList skipped;
    try {
        ConvertLabel();
        TElementConversion elements(fLegacy, fLabel, fAppPath, aLegacyPath);
        for (int32_t n = 1; n <= fLegacy.ElementCount(); ++n) {
            const QString left = elements.Convert(n, *fLegacy.GetElement(n));
            if (!left.isEmpty()) skipped.append(left);
        }
        // Some setters store without measuring: every item is measured once when the
        // bracket closes (corners, sizes, pictures), as after a read.
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i) fLabel.GetItem(i)->NotifyChanged();
    } catch (...) {
        fLabel.EndUpdate();
        throw;
    }
    fLabel.EndUpdate();
    return skipped;
}

// The page: the legacy gap between columns (DiHor) is the gap within a row.
void TMigration::ConvertLabel() {
    fLabel.SetUnits(UnitsOf(fLegacy.Units()));
    TKZVMeasure& measure = fLabel.Measure();
    const TZVMeasure& legacy = fLegacy.Measure();
    measure.SetContinousPaper(fLegacy.PrintInfo().ContinousPaper());
    measure.SetLabelName(legacy.LabelName());
    measure.SetColumns(legacy.NuVer());
    measure.SetRows(legacy.NuHor());
    measure.SetMarginLeft(legacy.MarLeft());
    measure.SetMarginTop(legacy.MarTop());
    measure.SetGapRows(legacy.DiHor());
    measure.SetGapColumns(legacy.DiVer());
    measure.SetPaperHeight(legacy.PaperHeight());
    // A known paper name sets its own size: the legacy sizes are set again after it.
    measure.SetPaperName(ZVPaperNameByCode(fLegacy.PrintInfo().PaperSize));
    measure.SetPaperWidth(legacy.PaperWidth());
    measure.SetPaperHeight(legacy.PaperHeight());
    measure.SetWidth(legacy.Width());
    measure.SetHeight(legacy.Height());
    TKZVData& data = *fLabel.Data();
    data.SetLinkData(fLegacy.LinkData());
    if (fLegacy.LinkData()) data.MigrateDataSel(fLegacy.DatasetName);
}
