/*
 * Checks that a converted label file is stable: loading it into a fresh label and saving it in the
 * same form must give the same bytes. The first test fills legacy labels with EveryKind in three
 * units, with and without a linked data set, converts them in one run, then passes each binary and
 * JSON output through Resaved and compares it with FileBytes. The second does the same for a table
 * whose stored column widths are out of range, after checking the percents they became. Inputs
 * have to be on disk before the run that reads them, and the image folder used for converting is
 * used again for reloading.
 */
#include "barcodes/zvtypes_bar.h"
#include "items/kzv_base_column.h"
#include "items/kzv_base_table.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtable_column.h"
#include "legacy/zvtext.h"
#include "migrate/umigrate_pictograms.h"
#include "platform/dataset.h"
#include "tests/migrate/migrate_fixture.h"

#include <QFile>
#include <QImage>

namespace {

// A file that cannot be opened gives the same empty array as a file without content, so a caller
// that needs to tell a missing output from a wrong one has to check for emptiness first.
QByteArray FileBytes(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every element kind the conversion knows, bound and not, turned and not;
// u is the display units per millimetre.
void EveryKind(TZVLab& lab, float u, const QString& aPicture) {
    // Positions are written in millimetres and scaled by u, so a label has the same physical size
    // in each unit: the line ends at 50 in millimetres, 5 in centimetres and about 1.97 in inches.
    // Sizes such as pen width and font height need the same factor, or they would differ between
    // the cases.
    Placed<TZVLine>(lab, 2 * u, 2 * u, 50 * u, 2 * u)->SetPenWidth(0.3f * u);
    Placed<TZVRect>(lab, 1 * u, 1 * u, 90 * u, 60 * u);
    Placed<TZVRect>(lab, 60 * u, 40 * u, 80 * u, 50 * u)->SetEllipse(true);
    auto* text = Placed<TZVText>(lab, 3 * u, 5 * u, 30 * u, 10 * u);
    text->SetText(QStringLiteral("Plain text"));
    text->SetFontHeight(3 * u);
    text->SetAngle(90);
    auto* bound = Placed<TZVText>(lab, 3 * u, 12 * u, 30 * u, 16 * u);
    bound->SetText(QStringLiteral("A much longer text than its field name"));
    bound->SetData(true);
    bound->SetFieldName(QStringLiteral("LOT"));
    bound->SetTextAlign(TTextAlign::taCeCe);
    auto* bars = Placed<TZVBarCode>(lab, 5 * u, 20 * u, 40 * u, 35 * u);
    bars->SetCodeType(TZVBar::CODE128B);
    bars->SetBarCode("ABC-123");
    bars->SetBHeight(10 * u);
    bars->SetAngle(180);
    Placed<TZVSymbol>(lab, 50 * u, 5 * u, 55 * u, 10 * u)->SetCharacter(QChar(u'J'));
    auto* symbol = Placed<TZVSymbol>(lab, 56 * u, 5 * u, 61 * u, 10 * u);
    symbol->SetCharacter(QChar(u'K'));
    symbol->SetData(true);
    symbol->SetFieldName(QStringLiteral("MARK"));
    auto* pictogram = Placed<TZVSymbol>(lab, 62 * u, 5 * u, 70 * u, 13 * u);
    pictogram->SetNumber(3);
    pictogram->SetFontHeight(8 * u);
    auto* add = Placed<TZVAddText>(lab, 5 * u, 36 * u, 30 * u, 40 * u);
    add->SetBefore(QStringLiteral("Lot "));
    add->SetText(QStringLiteral("123"));
    add->SetData(true);
    add->SetFieldName(QStringLiteral("LOT"));
    Placed<TZVImage>(lab, 40 * u, 40 * u, 55 * u, 55 * u)->SetFileImage(aPicture);
    auto* embedded = Placed<TZVImage>(lab, 60 * u, 20 * u, 70 * u, 30 * u);
    // The image above names its file, while this one is given a loaded picture and marked as
    // embedded, so both ways of holding a picture go through the conversion.
    TPicture picture;
    picture.LoadFromFile(aPicture);
    embedded->SetPicture(picture);
    embedded->Embeded = true;
    embedded->SetAngle(270);
    auto* image = Placed<TZVImage>(lab, 72 * u, 20 * u, 82 * u, 30 * u);
    image->SetData(true);
    image->SetFieldName(QStringLiteral("PHOTO"));
    Placed<TZVParagraph>(lab, 5 * u, 42 * u, 35 * u, 55 * u)
        ->SetText(QStringLiteral("Ingredients: water, sugar, salt and a little flour."));
    auto* table = Placed<TZVTable>(lab, 40 * u, 56 * u, 88 * u, 59 * u);
    // A column is built against its table but owned by the unique_ptr until AddColumn takes it.
    // The title, field and width are set before the move because the pointer is null afterwards.
    auto column = std::make_unique<TZVColumn>(*table);
    column->SetTitle(QStringLiteral("Qty"));
    column->SetFieldName(QStringLiteral("QTY"));
    column->SetWidth(50);
    table->AddColumn(std::move(column));
    Placed<TZVAskText>(lab, 30 * u, 5 * u, 45 * u, 9 * u)->SetQuestion(QStringLiteral("Batch?"));
    auto* poly = Placed<TZVPolyText>(lab, 5 * u, 57 * u, 30 * u, 59 * u);
    poly->AddPart(QStringLiteral("kg"), "", QString(), false);
    auto* polyBars = Placed<TZVPolyText>(lab, 45 * u, 5 * u, 80 * u, 15 * u);
    polyBars->SetIsBarcode(true);
    polyBars->SetCodeType(TZVBar::EAN128B);
    polyBars->AddPart(QStringLiteral("1234"), "10", QString(), false);
    auto* pdf = Placed<TZVPdf417>(lab, 10 * u, 10 * u, 40 * u, 20 * u);
    pdf->SetCode("PDF417 of a label");
    pdf->SetAngle(270);
    Placed<TZVPdf417>(lab, 10 * u, 5 * u, 40 * u, 9 * u)->SetCode("Default sizes");
    Placed<TZVDataMatrix>(lab, 70 * u, 40 * u, 80 * u, 50 * u)->SetCode("Data Matrix");
    Placed<TZVRank>(lab, 50 * u, 30 * u, 70 * u, 35 * u)->SetRValue(3);
    Placed<TZVQRCode>(lab, 75 * u, 45 * u, 85 * u, 55 * u)->SetCode(QStringLiteral("QR of a label"));
    Placed<TZVQRCodePoly>(lab, 20 * u, 45 * u, 30 * u, 55 * u)->AddPart(QStringLiteral("01"), "", QString(), false);
}

// A converted file read and saved again in its own form.
QByteArray Resaved(const QString& aOutput, const QString& aImages) {
    // A fresh label takes nothing over from the one that did the converting, so what it saves can
    // come only from the file. The image folder is set before loading so that it is in place while
    // elements are read. The form to save in follows the file's ending: .json gives text, anything
    // else binary.
    TKZorvek again;
    again.SetImageFolder(aImages);
    again.LoadFromFile(aOutput);
    return aOutput.endsWith(QStringLiteral(".json")) ? again.JsonText(false) : again.SaveBinary();
}

}  // namespace

// A converted file is what reading it and saving it again writes, in both forms.
TEST(MigrationResave, ConvertedFilesReadAndSavedAgainAreUnchanged) {
    TElementRun run;
    MigrateSaveSymbols(run.App + QLatin1String(kMigrateSymbolsFile));
    // EveryKind loads this picture while it builds a label, so it has to be saved before the first
    // run.Write. The assertion ends the test here if it could not be.
    const QString picture = run.Old + QStringLiteral("logo.png");
    QImage logo(6, 4, QImage::Format_RGB32);
    logo.fill(qRgb(20, 120, 220));
    ASSERT_TRUE(logo.save(picture));
    const QString images = run.Dir.filePath(QStringLiteral("img"));
    run.Label.SetImageFolder(images);
    TMemDataSet products;
    products.SetName(QStringLiteral("Products"));
    struct Case {
        const char* Name;
        TZVUnits Units;
        float PerMM;
    };
    // PerMM is the number of display units in a millimetre and has to agree with Units, since
    // EveryKind multiplies its millimetre positions by it.
    const Case cases[] = {
        {"mm", TZVUnits::unMM, 1.0f}, {"inch", TZVUnits::unINCH, 1 / 25.4f}, {"cm", TZVUnits::unCM, 0.1f}};
    QStringList files;
    for (const Case& c : cases) {
        for (const bool linked : {false, true}) {
            // The flag is formatted as 0 or 1, so three units times two link states give six
            // distinct names, from mm_0.eti to cm_1.eti.
            files.append(QStringLiteral("%1_%2.eti").arg(QLatin1String(c.Name)).arg(linked));
            run.Write(files.last(), c.Units, [&](TZVLab& lab) {
                if (linked) {
                    // The data set has a name but no fields or records are added here, so the
                    // linked labels differ from the others by the link and not by data.
                    lab.SetDataSet(&products);
                    lab.SetLinkData(true);
                }
                EveryKind(lab, c.PerMM, picture);
            });
        }
    }
    run.Go(files);
    // Files converted with skips are counted apart from Converted, so this asks for all six to
    // convert with nothing skipped. The log is printed when it fails, as it holds the reasons.
    ASSERT_EQ(run.Summary.Converted, files.size()) << run.Log.join(u'\n').toStdString();
    for (const QString& name : files) {
        const TMigrateNames names = TMigration::NamesOf(run.Settings(), name);
        for (const QString& output : {names.Binary, names.Json}) {
            SCOPED_TRACE(output.toStdString());
            const QByteArray converted = FileBytes(output);
            // Without this check a missing output would show up only as a puzzling difference in
            // bytes.
            ASSERT_FALSE(converted.isEmpty());
            const bool json = output.endsWith(QStringLiteral(".json"));
            const QByteArray resaved = Resaved(output, images);
            EXPECT_EQ(resaved.size(), converted.size());
            // Comparing inside EXPECT_TRUE keeps whole files out of the failure message; the size
            // check above and the line comparison below give the detail instead.
            EXPECT_TRUE(resaved == converted);
            if (json && resaved != converted) {
                const QList<QByteArray> a = converted.split('\n'), b = resaved.split('\n');
                // Only the lines both texts have are compared, which keeps the indexes in range.
                // Extra lines at the end of one text show up through the size check alone.
                for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
                    if (a[i] != b[i]) ADD_FAILURE() << a[i].toStdString() << "\n" << b[i].toStdString();
            }
        }
    }
}

// Widths of a damaged legacy table past 0 to 100 convert to percents within
// the range the current reader keeps, so the converted file reads back the same.
TEST(MigrationResave, ColumnWidthsPastAHundredPercentConvertWithinIt) {
    TElementRun run;
    run.Convert(TZVUnits::unMM, [](TZVLab& lab) {
        auto* table = Placed<TZVTable>(lab, 0, 0, 80, 30);
        // SetWidthStored puts in values that a sound table would not hold. Each is brought into
        // range by itself: 2110000000 becomes 100, -40 becomes 0 and 30 stays 30, so the huge
        // width does not shrink its neighbours.
        for (int32_t width : {2110000000, -40, 30}) {
            auto column = std::make_unique<TZVColumn>(*table);
            column->SetWidthStored(width);
            table->AddColumn(std::move(column));
        }
    });
    // Items and columns are numbered from 1. The cast gives null when the item is of another kind,
    // so it is asserted before use.
    const auto* table = dynamic_cast<const TKZVBaseTable*>(run.Label.GetItem(1));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->ColumnCount(), 3);
    EXPECT_FLOAT_EQ(table->GetColumn(1)->Percent(), 100);
    EXPECT_FLOAT_EQ(table->GetColumn(2)->Percent(), 0);
    EXPECT_FLOAT_EQ(table->GetColumn(3)->Percent(), 30);
    const TMigrateNames names = TMigration::NamesOf(run.Settings(), QStringLiteral("a.eti"));
    for (const QString& output : {names.Binary, names.Json}) {
        SCOPED_TRACE(output.toStdString());
        EXPECT_TRUE(Resaved(output, {}) == FileBytes(output));
    }
}
