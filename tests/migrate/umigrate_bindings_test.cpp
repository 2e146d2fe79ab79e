/*
 * Checks that elements bound to a database field are still bound after conversion. Each test
 * builds a legacy label, converts it through TElementRun and asks the resulting item for its
 * field. The image test goes on to attach a dataset to the loaded label and steps through two
 * records, while the symbol test crosses linked and unlinked labels with bound and unbound
 * elements.
 */
#include "core/kzv_base_data.h"
#include "core/kzv_base_datasets.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_base_image.h"
#include "legacy/zvimage.h"
#include "legacy/zvsymbol.h"
#include "platform/dataset.h"
#include "tests/migrate/migrate_fixture.h"

#include <QBuffer>
#include <QImage>

namespace {

// Encodes a small one-coloured picture in memory. The buffer writes straight into bytes, so two
// colours give two distinct values that can be compared with what the image holds.
QByteArray PictureBytes(QRgb aColor) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(aColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// Each record shows its own picture: the image reads the field by its name.
TEST(MigrationBindings, ABoundImageShowsEachRecordsPicture) {
    TMemDataSet products;
    products.SetName(QStringLiteral("Products"));
    TElementRun run;
    // The dataset has a name but no fields yet. The conversion must therefore carry the field name
    // over without looking the field up.
    run.Convert(TZVUnits::unMM, [&](TZVLab& lab) {
        lab.SetDataSet(&products);
        lab.SetLinkData(true);
        auto* e = Placed<TZVImage>(lab, 5, 5, 25, 25);
        e->SetData(true);
        e->SetFieldName(QStringLiteral("PHOTO"));
    });
    auto* image = dynamic_cast<TKZVBaseImage*>(run.Item());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FillName(), QStringLiteral("PHOTO"));

    products.AddField(QStringLiteral("PHOTO"), TFieldType::ftBlob);
    const QByteArray red = PictureBytes(qRgb(255, 0, 0)), blue = PictureBytes(qRgb(0, 0, 255));
    products.AppendRecord({red});
    products.AppendRecord({blue});
    products.Open();
    TKZVData& data = *run.Loaded.Data();
    // The converted label brings no dataset of its own here, so the test adds one and prepares the
    // data before the first update.
    data.Datasets().Add().SetDataset(&products);
    data.PrepareData();
    image->UpdateData(true);
    EXPECT_EQ(image->Bytes(), red);
    products.Next();
    // The image is asked to update again after the move, since it is this call that reads the
    // current record.
    image->UpdateData(true);
    EXPECT_EQ(image->Bytes(), blue);
}

// A character of a symbol font keeps its field whether or not the label's data is linked.
TEST(MigrationBindings, ASymbolCharacterKeepsItsField) {
    struct Case {
        const char* Name;
        bool Linked;
        bool Bound;
        QString Fill;
        QString Text;
    };
    // A bound character is expected as "~" plus the field name, with the field name also as its
    // text in place of "A". The Linked flag changes neither value.
    const Case cases[] = {
        {"bound, data linked", true, true, QStringLiteral("~CODE"), QStringLiteral("CODE")},
        {"bound, data not linked", false, true, QStringLiteral("~CODE"), QStringLiteral("CODE")},
        {"unbound, data linked", true, false, QString(), QStringLiteral("A")},
        {"unbound, data not linked", false, false, QString(), QStringLiteral("A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TElementRun run;
        run.Convert(TZVUnits::unMM, [&](TZVLab& lab) {
            lab.SetLinkData(c.Linked);
            auto* e = Placed<TZVSymbol>(lab, 5, 5, 10, 10);
            e->SetCharacter(QChar(u'A'));
            e->SetData(c.Bound);
            if (c.Bound) e->SetFieldName(QStringLiteral("CODE"));
        });
        // Looks at the label converted in memory and at the one loaded from the binary file, so a
        // binding lost in saving is caught as well as one lost in converting.
        for (TKZVBaseItem* item : {run.Label.GetItem(1), run.Item()}) {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(dynamic_cast<IKZVData&>(*item).SymFillName(), c.Fill);
            EXPECT_EQ(dynamic_cast<IKZVText&>(*item).GetText(), c.Text);
        }
    }
}
