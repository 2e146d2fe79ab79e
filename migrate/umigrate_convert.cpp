#include "migrate/umigrate_run.h"

#include "component/kzv_vcl.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "legacy/zvbaselab_paper.h"
#include "legacy/zvlab.h"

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

QStringList TMigration::Convert(const QString&) {
    using enum TKZVClear;
    // Each file starts from nothing: its questions and value lists are its own.
    fLabel.Clear({cleAll, cleValList, cleAskList}, true);
    fLabel.BeginUpdate(false);
    QStringList skipped;
    try {
        ConvertLabel();
        for (int32_t n = 1; n <= fLegacy.ElementCount(); ++n)
            skipped.append(QStringLiteral("element %1 (type %2) left out")
                               .arg(n)
                               .arg(static_cast<int>(fLegacy.GetElement(n)->ElementType())));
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
