#include "legacy-ui/zvinspector_inplace.h"

#include "legacy-ui/zvinspector.h"

TZVInplaceList::TZVInplaceList(TZVCustomInspector& aInspector) : QComboBox(&aInspector), fInspector(aInspector) {
    setObjectName("InplaceList");
}

TZVInplaceEdit::TZVInplaceEdit(TZVCustomInspector& aInspector) : QLineEdit(&aInspector), fInspector(aInspector) {
    setObjectName("InplaceEdit");
}

TZVInplaceFloat::TZVInplaceFloat(TZVCustomInspector& aInspector)
    : TZvSpinEditFloat(&aInspector), fInspector(aInspector) {
    setObjectName("InplaceFloat");
}

TZVInplaceWEdit::TZVInplaceWEdit(TZVCustomInspector& aInspector) : TZVWideEdit(&aInspector), fInspector(aInspector) {
    setObjectName("InplaceWEdit");
    setFrameStyle(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}
