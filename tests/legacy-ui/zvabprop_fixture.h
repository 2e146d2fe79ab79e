#pragma once

#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zveditors.h"
#include "platform/dataset.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy/test_lab.h"

#include <QImage>
#include <QTest>
#include <QVariant>
#include <vector>

// The label properties dialog on a label that a form owns, with the form's
// datasets at hand and the UI services recorded.
struct TPropDialog {
    void Open(int aPage = 0) { Dialog.Ini(Lab, aPage); }

    // A dataset "Items" of the form: Name, Price (float) and Qty, aRecords
    // records; record 3 is O'Hara at 2.5, record 4 a name with a quote and a
    // semicolon. The label links to it and opens it itself.
    TMemDataSet& AddItems(int aRecords) {
        auto* items = Form.Own<TMemDataSet>();
        items->SetName(QStringLiteral("Items"));
        items->AddField(QStringLiteral("Name"), TFieldType::ftString);
        items->AddField(QStringLiteral("Price"), TFieldType::ftFloat);
        items->AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
        for (int n = 1; n <= aRecords; ++n) {
            QString name = QStringLiteral("Item %1").arg(n);
            if (n == 3) name = QStringLiteral("O'Hara");
            if (n == 4) name = QStringLiteral("x'; DROP TABLE items; --");
            items->AppendRecord({name, n == 3 ? 2.5 : n * 1.5, qint64(n % 3)});
        }
        Lab.SetDataSet(items);
        Lab.OpenCloseData = true;
        return *items;
    }

    // The preview's colour at (x, y) of its picture.
    QColor PreviewAt(int x, int y) const { return Dialog.Bit().pixelColor(x, y); }

    TKZVDialogScript UI;
    TComponent Form;
    TTestLab& Lab = *Form.Own<TTestLab>();
    TFPropLab Dialog;
};

// Colours of the preview: the sheet, a label and the first label to print.
inline const QColor kPropSheet(0xFF, 0xFF, 0x96);
inline const QColor kPropCell(Qt::white);
inline const QColor kPropFirstCell(0x00, 0xFF, 0xFF);
