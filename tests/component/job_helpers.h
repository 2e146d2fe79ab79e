#pragma once

#include "component/kzv_vcl.h"
#include "component/kzv_vcl_qrcode.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_sheet_walk.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <vector>

// An A4 sheet of 3 x 7 labels of 60 x 30 mm.
inline void SetUpSheet(TKZorvek& aLabel) {
    TKZVMeasure& m = aLabel.Measure();
    m.SetPaperSizeMM(210, 297);
    m.SetRows(7);
    m.SetColumns(3);
    m.SetLabelSizeMM(60, 30);
}

// The pages of a PDF file as pictures at aDpi, rendered by pdftoppm (poppler-utils)
// into aFolder; empty when pdftoppm is missing.
inline std::vector<QImage> RenderPdf(const QString& aPdf, const QString& aFolder, int aDpi) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) return {};
    const QString prefix = QFileInfo(aPdf).completeBaseName();
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(aDpi), QStringLiteral("-png"), aPdf,
                                              QDir(aFolder).filePath(prefix)});
    if (!render.waitForFinished(60000)) return {};
    std::vector<QImage> pages;
    const QDir folder(aFolder);
    for (const QString& name : folder.entryList({prefix + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        pages.emplace_back(folder.filePath(name));
    return pages;
}

// Any pixel darker than mid grey.
inline bool HasInk(const QImage& aImage) {
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (qGray(aImage.pixel(x, y)) < 128) return true;
    return false;
}

// A QR code of 0.6 mm modules at (x, y) micrometres, bound to the field aField.
inline TKZVQRCode& AddBoundQR(TKZorvek& aLabel, int64_t x, int64_t y, const QString& aField) {
    auto& qr = *aLabel.NewItem<TKZVQRCode>(false);
    qr.SetBase(1, x, y);
    qr.SetCode(QStringLiteral("Own"));
    qr.SetBarWidth(0.6f);
    qr.SetBarHeight(0.6f);
    qr.SetData(TKZVFillType::ftNone, QStringLiteral("{") + aField, QString());
    qr.CalcSize(1);
    return qr;
}

// Cell (column, row) of the label's sheet, as the one sheet walk places it.
inline TKZVSheetCell SheetCellOf(TKZorvek& aLabel, int aCol, int aRow) {
    const TKZVMeasure& m = aLabel.Measure();
    TKZVBasePrintInfo every(aLabel);
    every.LabelsToPrint = m.Rows() * m.Columns();
    TKZVSheetCell found;
    KZVWalkSheet(m, every, 2, 1, [&](const TKZVSheetCell& c) {
        if (c.Col == aCol && c.Row == aRow) found = c;
    });
    return found;
}

// The label cell (column, row) of a sheet picture of aDpi.
inline QImage CellOf(TKZorvek& aLabel, const QImage& aPage, int aCol, int aRow, int aDpi) {
    using enum TKZVMeasureType;
    const TKZVMeasure& m = aLabel.Measure();
    auto px = [aDpi](int64_t um) { return int(um * aDpi / 25400); };
    const TKZVSheetCell cell = SheetCellOf(aLabel, aCol, aRow);
    return aPage.copy(px(cell.Left), px(cell.Top), px(m.GetSize(mtLabelWidth, false)),
                      px(m.GetSize(mtLabelHeight, false)));
}
