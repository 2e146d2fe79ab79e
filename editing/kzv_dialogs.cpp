/*
 * Small helpers for dialogs: asking for and removing names, limiting whole numbers, handling
 * papers and committing a grid's editor. A paper is passed around as its row in KZVPapers, which
 * is also its row in the combo box, with -1 for none chosen.
 */
#include "editing/kzv_dialogs.h"

#include "component/kzv_spinfloat.h"
#include "core/kzv_base_measure.h"

#include "core/kzv_msg.h"
#include "core/kzv_paper.h"
#include "platform/ui_services.h"

#include <QComboBox>
#include <QWidget>
#include <algorithm>

QString KZVAskNewName(const QString& aTitle, const std::function<bool(const QString& aName)>& aTaken) {
    QString name;
    if (!UIServices().InputQuery(aTitle, TKZVMsg::GetPropValue(QStringLiteral("Name")) + u':', name) || name.isEmpty())
        return {};
    if (!aTaken(name)) return name;
    UIServices().ShowMessage(TKZVMsg::GetErrorValue(QStringLiteral("SameName")));
    return {};
}

void KZVRemoveName(QComboBox& aNames, int aIndex) {
    aNames.removeItem(aIndex);
    // Removing entry 2 selects 1, removing 0 selects the new 0, and removing the only entry gives
    // -1.
    aNames.setCurrentIndex(aIndex > 0 ? aIndex - 1 : (aNames.count() > 0 ? 0 : -1));
}

int64_t KZVWholeValue(const TKZVSpinEditFloat& aEdit) {
    const int64_t low = KZVTruncToInt64(aEdit.MinValue());
    const int64_t value = std::max(aEdit.AsInteger(), low);
    // Equal limits mean no upper limit, though the lower one still holds. With limits 1 and 10, 25
    // becomes 10; with 0 and 0, 25 stays and -3 becomes 0.
    return aEdit.MaxValue() == aEdit.MinValue() ? value : std::min(value, KZVTruncToInt64(aEdit.MaxValue()));
}

void KZVFillPapers(QComboBox& aList, const QString& aName) {
    aList.clear();
    for (int i = 0; i < int(KZVPapers.size()); ++i) aList.addItem(KZVPaperName(i));
    // An unknown name gives -1, which clears the choice.
    aList.setCurrentIndex(aList.findText(aName, Qt::MatchFixedString));
}

QString KZVPaperName(int aIndex) {
    if (aIndex < 0 || aIndex >= int(KZVPapers.size())) return {};
    const std::string_view name = KZVPapers[size_t(aIndex)].Name;
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

void KZVWritePaper(TKZVMeasure& aMeasure, int aIndex, double aWidth, double aHeight) {
    if (!KZVPaperName(aIndex).isEmpty()) aMeasure.SetPaperName(KZVPaperName(aIndex));
    aMeasure.SetPaperWidth(float(aWidth));
    aMeasure.SetPaperHeight(float(aHeight));
}

bool KZVIsUserPaper(int aIndex) { return aIndex >= 0 && aIndex == KZVUserPaperIndex(); }

bool KZVPaperSizeMM(int aIndex, bool aLandscape, double& aWidth, double& aHeight) {
    if (aIndex < 0 || aIndex >= int(KZVPapers.size()) || KZVIsUserPaper(aIndex)) return false;
    const TKZVPaper& paper = KZVPapers[size_t(aIndex)];
    // The table is portrait, so 210 x 297 comes out as 297 x 210 for landscape.
    aWidth = aLandscape ? paper.Height : paper.Width;
    aHeight = aLandscape ? paper.Width : paper.Height;
    return true;
}

QWidget* TKZVDialogGrid::Editor() const { return indexWidget(currentIndex()); }

void TKZVDialogGrid::CommitEditor() {
    QWidget* editor = Editor();
    if (!editor) return;
    // The text must be committed before closing, which by itself would drop it.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}
