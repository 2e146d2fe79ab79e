#pragma once

#include "component/kzv_vcl.h"
#include "editing/kzv_dialogs.h"
#include "tests/component/dialog_helpers.h"

#include <QDialog>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// How a dialog ended: -1 while it is open, else its result.
struct TKZVDialogEnd {
    int Result = -1;
    explicit TKZVDialogEnd(QDialog& aDialog) {
        QObject::connect(&aDialog, &QDialog::finished, [this](int aResult) { Result = aResult; });
    }
};

// A double click on a cell of a grid, as the mouse gives it: press,
// release, double click, release.
inline void KZVDoubleClickCell(QTableWidget& aGrid, int aRow, int aCol) {
    const QPoint at = aGrid.visualRect(aGrid.model()->index(aRow, aCol)).center();
    QTest::mouseClick(aGrid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(aGrid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(aGrid.viewport(), Qt::LeftButton, {}, at);
}

// The label saves in both forms and each file reopens to the same label,
// which saves again to the same bytes.
inline void KZVExpectSavesAndReopensEqual(TKZorvek& aLabel) {
    const auto bytes = [](const QString& aPath) {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTemporaryDir dir;
    const QString eti = dir.filePath("label.eti");
    const QString json = dir.filePath("label.json");
    aLabel.SaveToFile(eti, TKZVExt::lfBin);
    aLabel.SaveToFile(json, TKZVExt::lfJSON);
    for (const QString& file : {eti, json}) {
        SCOPED_TRACE(file.toStdString());
        TKZorvek read;
        read.LoadFromFile(file);
        EXPECT_EQ(QString::fromUtf8(read.JsonText(false)), QString::fromUtf8(aLabel.JsonText(false)));
        read.SaveToFile(dir.filePath("again.eti"), TKZVExt::lfBin);
        EXPECT_EQ(bytes(dir.filePath("again.eti")), bytes(eti));
    }
}
