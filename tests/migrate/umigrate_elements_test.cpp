/*
 * Checks the conversion of legacy elements into items, from single properties up to whole runs
 * over many files. Most tests build a legacy label in code, save it, convert it with TElementRun
 * and inspect the item loaded back from the binary output. Others write the input bytes
 * themselves, to get damaged files or states the builders do not give, and compare the run's log
 * and summary as well. Inch labels are used often, because a missed conversion to millimetres then
 * shows as a factor of 25.4.
 */
#include "barcodes/zvtypes_bar.h"
#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_column.h"
#include "items/kzv_base_ellipse.h"
#include "items/kzv_base_image.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_base_symbol.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_table_cell.h"
#include "items/kzv_data_poly.h"
#include "items/kzv_library.h"
#include "items/kzv_matrix_code.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvlab.h"
#include "legacy/zvlayout.h"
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
#include "migrate/umigrate_elements.h"
#include "migrate/umigrate_run.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/legacy/legacy_fixture_text.h"
#include "tests/migrate/migrate_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The legacy colours hold red in the lowest byte and the converted ones hold blue there, under an
// alpha byte of FF. A conversion that only added the alpha would turn kRed into blue.
constexpr TColor kRed = 0x000000FF;  // platform $00BBGGRR
constexpr TColor kBlue = 0x00FF0000;
constexpr TColor kGreen = 0x0000FF00;
constexpr TAlphaColor kRedAlpha = 0xFFFF0000;  // $AARRGGBB
constexpr TAlphaColor kBlueAlpha = 0xFF0000FF;
constexpr TAlphaColor kGreenAlpha = 0xFF00FF00;
// This value stands for an entry of the system's colour table and is not itself a colour. It has
// to be looked up before the bytes are swapped, and the entry is expected to be white.
constexpr TColor kWindowSystem = 0x80000005;  // clWindow
constexpr TAlphaColor kWindowAlpha = 0xFFFFFFFF;

// What one converted element shows, each value only when given.
struct TExpected {
    TKZVItemType Type;
    // An empty optional means that the value is not checked, so a case lists just what it is
    // about. Designated initialisers must follow the order of declaration, so moving a field here
    // can stop the cases from compiling.
    std::optional<TAlphaColor> Color = {};
    std::optional<float> PenWidth = {};
    std::optional<TAlphaColor> BackColor = {};
    std::optional<bool> Filled = {};
    std::optional<float> FontHeight = {};
    std::optional<TAlphaColor> FontColor = {};
    std::optional<QString> Text = {};
    std::optional<QString> Fill = {};
    std::optional<TKZVAngle> Angle = {};
    std::optional<TKZVHorzAlign> Horz = {};
    std::optional<TKZVVertAlign> Vert = {};
    std::optional<float> PaddingX = {};
};

// Compares an item with the values given in e. The assertion on a null item leaves this function
// but not the calling test, which then goes on to its next case.
void ExpectItem(TKZVBaseItem* aItem, const TExpected& e, const char* aName) {
    SCOPED_TRACE(aName);
    ASSERT_NE(aItem, nullptr);
    EXPECT_EQ(aItem->ItemType(), e.Type);
    if (e.Color) {
        EXPECT_EQ(aItem->Color(), *e.Color);
    }
    if (e.PenWidth) {
        EXPECT_NEAR(aItem->PenWidth(), *e.PenWidth, 0.001);
    }
    if (e.Angle) {
        EXPECT_EQ(aItem->Angle(), *e.Angle);
    }
    // The cast gives null for an item without this capability, and the pointer is used only when a
    // case expects a value from it. A case may therefore name a background, font, text, data,
    // alignment or padding value only for an item type that has one.
    auto* back = dynamic_cast<IKZVBack*>(aItem);
    if (e.BackColor) {
        EXPECT_EQ(back->GetBackColor(), *e.BackColor);
    }
    if (e.Filled) {
        EXPECT_EQ(back->GetFilled(), *e.Filled);
    }
    auto* font = dynamic_cast<IKZVFont*>(aItem);
    if (e.FontHeight) {
        EXPECT_NEAR(font->GetFontHeight(), *e.FontHeight, 0.001);
    }
    if (e.FontColor) {
        EXPECT_EQ(font->GetFontColor(), *e.FontColor);
    }
    if (e.Text) {
        EXPECT_EQ(dynamic_cast<IKZVText*>(aItem)->GetText(), *e.Text);
    }
    if (e.Fill) {
        EXPECT_EQ(dynamic_cast<IKZVData*>(aItem)->SymFillName(), *e.Fill);
    }
    auto* align = dynamic_cast<IKZVAlign*>(aItem);
    if (e.Horz) {
        EXPECT_EQ(align->GetHorzAlign(), *e.Horz);
    }
    if (e.Vert) {
        EXPECT_EQ(align->GetVertAlign(), *e.Vert);
    }
    if (e.PaddingX) {
        EXPECT_NEAR(dynamic_cast<IKZVPadding*>(aItem)->GetPaddingX(), *e.PaddingX, 0.001);
    }
}

}  // namespace

TEST(MigrationElements, EachCodeGivesItsItem) {
    using enum TKZVItemType;
    struct Case {
        const char* name;
        TZVUnits units;
        std::function<void(TZVLab&)> build;
        TExpected expected;
    };
    const Case cases[] = {
        {"line in inches: pen width in mm",
         TZVUnits::unINCH,
         [](TZVLab& lab) {
             // The pen width is in label units like the coordinates: 0.05 in * 25.4 = 1.27 mm.
             auto* e = Placed<TZVLine>(lab, 0.5f, 0.5f, 1.5f, 0.5f);
             e->SetColor(kRed);
             e->SetPenWidth(0.05f);
         },
         {.Type = itLine, .Color = kRedAlpha, .PenWidth = 1.27f}},
        {"text in inches: font 0.15 in is 3.81 mm, colour is the font colour",
         TZVUnits::unINCH,
         [](TZVLab& lab) {
             auto* e = Placed<TZVText>(lab, 0.5f, 0.5f, 1, 1);
             e->SetText(QStringLiteral("Hello"));
             e->SetFontHeight(0.15f);
             // The element's colour becomes the font colour, and the border colour becomes the
             // item's own Color. Blue and red are set here so that a mix-up of the two shows.
             e->SetColor(kBlue);
             e->SetBorderColor(kRed);
             e->SetBackColor(kGreen);
             // The flag changes its sense on the way: not transparent becomes Filled = true.
             e->SetTransparent(false);
             e->SetShowBorder(true);
             e->SetPenWidth(0.1f);
             e->SetPaddingX(0.1f);
             e->SetAngle(90);
             // One legacy alignment value is split into two, the horizontal centre and the
             // vertical top.
             e->SetTextAlign(TTextAlign::taCeTo);
         },
         {.Type = itText,
          .Color = kRedAlpha,
          .PenWidth = 2.54f,
          .BackColor = kGreenAlpha,
          .Filled = true,
          .FontHeight = 3.81f,
          .FontColor = kBlueAlpha,
          .Text = QStringLiteral("Hello"),
          .Angle = TKZVAngle::ag90,
          .Horz = TKZVHorzAlign::haCenter,
          .Vert = TKZVVertAlign::vaTop,
          .PaddingX = 2.54f}},
        {"text without border, angle 45, bound to a field",
         TZVUnits::unMM,
         [](TZVLab& lab) {
             auto* e = Placed<TZVText>(lab, 5, 5, 20, 10);
             e->SetText(QStringLiteral("own"));
             e->SetShowBorder(false);
             // The border is off, so the expected pen width is 0 although 0.5 is set here: a
             // hidden border is expressed by its width.
             e->SetPenWidth(0.5f);
             // 45 degrees is expected to end as ag0, not as a neighbouring right angle.
             e->SetAngle(45);
             e->SetData(true);
             e->SetFieldName(QStringLiteral("NAME"));
         },
         {.Type = itText, .PenWidth = 0.0f, .Fill = QStringLiteral("~NAME"), .Angle = TKZVAngle::ag0}},
        {"text bound with no field name keeps its text",
         TZVUnits::unMM,
         [](TZVLab& lab) {
             auto* e = Placed<TZVText>(lab, 5, 5, 20, 10);
             e->SetText(QStringLiteral("own"));
             // The element is marked as bound but names no field. The own text must survive, since
             // there is nothing to replace it.
             e->SetData(true);
         },
         {.Type = itText, .Text = QStringLiteral("own")}},
        {"system colour resolved before the alpha conversion",
         TZVUnits::unMM,
         [](TZVLab& lab) {
             auto* e = Placed<TZVRect>(lab, 0, 0, 10, 10);
             e->SetColor(kWindowSystem);
         },
         {.Type = itRectangle, .Color = kWindowAlpha}},
        {"rectangle in cm: pen width in mm, filled",
         TZVUnits::unCM,
         [](TZVLab& lab) {
             auto* e = Placed<TZVRect>(lab, 1, 1, 3, 2);
             // 0.05 cm is 0.5 mm. A factor meant for inches would give 1.27 instead.
             e->SetPenWidth(0.05f);
             e->SetBackColor(kRed);
             e->SetTransparent(false);
         },
         {.Type = itRectangle, .PenWidth = 0.5f, .BackColor = kRedAlpha, .Filled = true}},
        {"symbol character: text of one character, font colour",
         TZVUnits::unMM,
         [](TZVLab& lab) {
             auto* e = Placed<TZVSymbol>(lab, 5, 5, 10, 10);
             e->SetCharacter(QChar(u'A'));
             e->SetColor(kGreen);
             e->SetFontHeight(6);
         },
         {.Type = itText,
          .FontHeight = 6.0f,
          .FontColor = kGreenAlpha,
          .Text = QStringLiteral("A"),
          .Horz = TKZVHorzAlign::haLeft,
          .Vert = TKZVVertAlign::vaTop}},
        {"paragraph: justified centre becomes centred, font colour",
         TZVUnits::unMM,
         [](TZVLab& lab) {
             auto* e = Placed<TZVParagraph>(lab, 5, 5, 40, 20);
             e->SetText(QStringLiteral("Some words"));
             e->SetColor(kRed);
             // This one legacy value sets both directions in the new item, the horizontal and the
             // vertical centre.
             e->SetAlignment(TZVTextFormat::tfJustifyCenter);
         },
         {.Type = itPara,
          .FontColor = kRedAlpha,
          .Text = QStringLiteral("Some words"),
          .Horz = TKZVHorzAlign::haCenter,
          .Vert = TKZVVertAlign::vaCenter}},
        {"rank", TZVUnits::unMM, [](TZVLab& lab) { Placed<TZVRank>(lab, 0, 0, 40, 10); }, {.Type = itRank}},
    };
    // Each case has its own folders and labels, so nothing is carried over from the case before
    // it.
    for (const Case& c : cases) {
        TElementRun run;
        run.Convert(c.units, c.build);
        ASSERT_EQ(run.Loaded.ItemsCount(), 1) << c.name;
        ExpectItem(run.Item(), c.expected, c.name);
    }
}

TEST(MigrationElements, AnEllipseKeepsItsCentreAndRadii) {
    TElementRun run;
    // The legacy ellipse is a rectangle with a flag. Its box from (10, 10) to (30, 20) gives the
    // centre (20, 15) and the radii 20 / 2 = 10 and 10 / 2 = 5.
    run.Convert(TZVUnits::unMM, [](TZVLab& lab) { Placed<TZVRect>(lab, 10, 10, 30, 20)->SetEllipse(true); });
    auto* ellipse = dynamic_cast<TKZVBaseEllipse*>(run.Item());
    ASSERT_NE(ellipse, nullptr);
    EXPECT_NEAR(ellipse->GetCenterX(), 20, 0.01);
    EXPECT_NEAR(ellipse->GetCenterY(), 15, 0.01);
    EXPECT_NEAR(ellipse->RadioX(), 10, 0.01);
    EXPECT_NEAR(ellipse->RadioY(), 5, 0.01);
}

// A pictogram places its library symbol at its centre, scaled by its height in millimetres.
TEST(MigrationElements, PictogramsPlaceTheirLibrarySymbol) {
    TElementRun run;
    TKZVLibrary library;
    library.AddSymbol(QStringLiteral("FCC"), QStringLiteral("Marks"), QString(), TKZVUnits::unMM, 0, 0);
    // The library has to be in the program's folder before the conversion starts, under this file
    // name. Without it pictogram 3 is left out and there is no item to check.
    library.SaveToFile(run.App + QStringLiteral("symbols.lyp"));
    run.Convert(TZVUnits::unINCH, [](TZVLab& lab) {
        auto* e = Placed<TZVSymbol>(lab, 1, 1, 1.3f, 1.3f);
        e->SetNumber(3);
        e->SetFontHeight(0.3f);
    });
    EXPECT_EQ(run.Log.first(), QStringLiteral("file --> a.eti converted"));
    auto* symbol = dynamic_cast<TKZVBaseSymbol*>(run.Item());
    ASSERT_NE(symbol, nullptr);
    // The font height of 0.3 in is 7.62 mm, and the expected scale is that height over 15, about
    // 0.508.
    EXPECT_NEAR(symbol->Scale(), 7.62 / 15, 0.001);
}

// Legacy gsHorz draws the lines between the rows: horizontal lines.
TEST(MigrationElements, TableGridByNameAndColumnsInMillimetres) {
    TElementRun run;
    run.Convert(TZVUnits::unINCH, [](TZVLab& lab) {
        // The detail name is set on the label, not on the table, yet it must come out as the
        // Detail of the converted table.
        lab.DetailName = QStringLiteral("Orders");
        auto* table = Placed<TZVTable>(lab, 0, 0, 3, 1);
        table->SetGridStyle(TZVGridStyle::gsHorz);
        // The row height belongs to the table here but is read back from the column's row cell:
        // 0.25 in * 25.4 = 6.35 mm.
        table->SetRowHeight(0.25f);
        auto column = std::make_unique<TZVColumn>(*table);
        column->SetTitle(QStringLiteral("Qty"));
        column->SetFieldName(QStringLiteral("QTY"));
        // The width is a percentage, so it must stay 40 on an inch label while the heights around
        // it are converted.
        column->SetWidth(40);
        column->SetTitleAlign(TAlignment::taCenter);
        column->SetTitleFontHeight(0.15f);
        column->SetFontColor(kRed);
        column->SetAlign(TAlignment::taRightJustify);
        table->AddColumn(std::move(column));
    });
    auto* table = dynamic_cast<TKZVBaseTable*>(run.Item());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GridType(), TKZVGrid::gtHorz);
    EXPECT_EQ(table->Detail(), QStringLiteral("Orders"));
    ASSERT_EQ(table->ColumnCount(), 1);
    const TKZVColumn& column = *table->GetColumn(1);
    EXPECT_FLOAT_EQ(column.Percent(), 40);
    // A legacy column is divided between two cells: the title with its alignment and font height
    // goes to the head, and the field name with the font colour and alignment goes to the row. The
    // centred head and right-aligned row would show an exchange.
    EXPECT_EQ(column.ColumnHead().Text(), QStringLiteral("Qty"));
    EXPECT_EQ(column.ColumnHead().HorzAlign(), TKZVHorzAlign::haCenter);
    EXPECT_NEAR(column.ColumnHead().FontHeight(), 3.81, 0.001);
    EXPECT_EQ(column.ColumnRow().Text(), QStringLiteral("QTY"));
    EXPECT_NEAR(column.ColumnRow().Height(), 6.35, 0.001);
    EXPECT_EQ(column.ColumnRow().FontColor(), kRedAlpha);
    EXPECT_EQ(column.ColumnRow().HorzAlign(), TKZVHorzAlign::haRight);
}

TEST(MigrationElements, AddTextRunsAreBeforeTextAfter) {
    if (!ComponentMakes(&TKZVFactory::AddPolyText)) GTEST_SKIP() << "the component makes no poly texts yet";
    TElementRun run;
    run.Convert(TZVUnits::unMM, [](TZVLab& lab) {
        // The three texts become parts 1 to 3 in the order before, text, after. The binding
        // belongs to the middle part alone, which is why its field is checked and the outer parts
        // keep plain text.
        auto* e = Placed<TZVAddText>(lab, 5, 5, 30, 10);
        e->SetBefore(QStringLiteral("Lot "));
        e->SetText(QStringLiteral("123"));
        e->SetAfter(QStringLiteral(" end"));
        e->SetColor(kBlue);
        e->SetData(true);
        e->SetFieldName(QStringLiteral("LOT"));
        // Empty texts before and after must not become empty parts, so this element ends with a
        // single part. It is not bound either, and its main data stays empty.
        auto* alone = Placed<TZVAddText>(lab, 5, 15, 30, 20);
        alone->SetBefore(QString());
        alone->SetAfter(QString());
        alone->SetText(QStringLiteral("alone"));
    });
    auto* poly = dynamic_cast<TKZVBasePoly*>(run.Item(1));
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->ItemCount(), 3);
    EXPECT_EQ(poly->GetItem(1)->Text(), QStringLiteral("Lot "));
    EXPECT_EQ(poly->GetItem(2)->Field(), QStringLiteral("LOT"));
    EXPECT_EQ(poly->GetItem(2)->FontColor(), kBlueAlpha);
    EXPECT_EQ(poly->GetItem(3)->Text(), QStringLiteral(" end"));
    EXPECT_EQ(poly->GetSymData(), QStringLiteral("\u00AC"));  // the label's main data
    auto* alone = dynamic_cast<TKZVBasePoly*>(run.Item(2));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->ItemCount(), 1);
    EXPECT_TRUE(alone->GetSymData().isEmpty());
}

// Each file's questions are its own; a question is named by the element's place.
TEST(MigrationElements, AskTextsAskTheirOwnFilesQuestions) {
    TElementRun run;
    run.Write(QStringLiteral("a.eti"), TZVUnits::unMM, [](TZVLab& lab) {
        // The line takes the first place, so the question behind it is named ask2. In b.eti the
        // ask-text comes first and is named ask1.
        Placed<TZVLine>(lab, 0, 0, 10, 0);
        auto* e = Placed<TZVAskText>(lab, 5, 5, 20, 10);
        e->SetQuestion(QStringLiteral("Batch?"));
        e->SetAnswer(QStringLiteral("B1"));
    });
    run.Write(QStringLiteral("b.eti"), TZVUnits::unMM, [](TZVLab& lab) {
        auto* e = Placed<TZVAskText>(lab, 5, 5, 20, 10);
        e->SetColor(kGreen);
        e->SetQuestion(QStringLiteral("Weight?"));
        e->SetAnswer(QStringLiteral("W1"));
    });
    // Both files go through one run and the same target label. A question left over from a.eti
    // would show in b.eti as a count of 2, and afterwards run.Label holds b.eti, the last file.
    run.Go({QStringLiteral("a.eti"), QStringLiteral("b.eti")});
    ASSERT_EQ(run.Summary.Failed, 0) << run.Log.join(u'\n').toStdString();
    struct Case {
        const char* file;
        const char* name;
        const char* question;
        int32_t item;
    };
    const Case cases[] = {{"a_3_0.eti", "ask2", "Batch?", 2}, {"b_3_0.eti", "ask1", "Weight?", 1}};
    for (const Case& c : cases) {
        // A fresh label for each file, so that the questions counted come from that file alone.
        TKZorvek label;
        label.LoadFromFile(run.New + QLatin1String(c.file));
        TKZVData& data = *label.Data();
        EXPECT_TRUE(data.LinkData());
        ASSERT_EQ(data.NumQuestions(), 1) << c.file;
        const TKZAskField& ask = *data.GetAskField(1);
        EXPECT_EQ(ask.Name(), QLatin1String(c.name));
        EXPECT_EQ(ask.Question, QLatin1String(c.question));
        // The item refers to its question by "?" and the question's name, where a database field
        // has "~". A renamed question would leave the item without its source.
        EXPECT_EQ(dynamic_cast<IKZVData*>(label.GetItem(c.item))->SymFillName(), u'?' + QLatin1String(c.name));
    }
    // The legacy colour of an ask-text is its font colour.
    EXPECT_EQ(dynamic_cast<IKZVFont*>(run.Label.GetItem(1))->GetFontColor(), kGreenAlpha);
    // The answer is the run's, not the file's.
    ASSERT_EQ(run.Label.Data()->NumQuestions(), 1);
    EXPECT_EQ(run.Label.Data()->GetAskField(1)->AnsText, QStringLiteral("W1"));
}

TEST(MigrationElements, SkippedElementsAreListedUnderTheirFile) {
    TElementRun run;
    run.Write(QStringLiteral("a.eti"), TZVUnits::unMM, [](TZVLab& lab) {
        // Four of the five elements cannot be converted, for different reasons, and the line at
        // the end shows that the run goes on past them.
        Placed<TZVListText>(lab, 0, 0, 10, 5);
        Placed<TZVLayout>(lab, 0, 0, 50, 50);
        Placed<TZVSymbol>(lab, 0, 0, 10, 10)->SetNumber(11);
        Placed<TZVSymbol>(lab, 0, 0, 10, 10)->SetNumber(3);  // no symbol library here
        Placed<TZVLine>(lab, 0, 0, 10, 0);
    });
    run.Go({QStringLiteral("a.eti")});
    // The order of the lines is part of the check: the file comes first, then its skips in element
    // order, then the summary. Four skips still count as one file converted with skips.
    EXPECT_EQ(run.Log,
              (QStringList{
                  QStringLiteral("file --> a.eti converted"), QStringLiteral("    element 1 (type 17) left out"),
                  QStringLiteral("    element 2 (type 12) left out"), QStringLiteral("    pictogram 11 has no symbol"),
                  QStringLiteral("    pictogram 3: no symbol \"FCC\""),
                  QStringLiteral("1 files: 0 converted, 1 converted with skips, 0 failed")}));
    TKZorvek label;
    label.LoadFromFile(run.New + QStringLiteral("a_3_0.eti"));
    // The fifth legacy element becomes item 1. Skipped elements leave no gap, so item numbers can
    // differ from the element numbers in the log.
    ASSERT_EQ(label.ItemsCount(), 1);
    EXPECT_EQ(label.GetItem(1)->ItemType(), TKZVItemType::itLine);
}

// A stored picture path is a Windows path: it is found beside the legacy file.
TEST(MigrationElements, PicturesAreFoundBesideTheLegacyFile) {
    // AddImage takes more parameters than ComponentMakes passes on, so a lambda fills in the rest.
    // It captures nothing, which is what allows it to be passed as a plain function pointer.
    auto image = [](TKZorvek& aLabel, float x, float y) { return TKZVFactory::AddImage(aLabel, x, y, 1, 1, {}); };
    if (!ComponentMakes(image)) GTEST_SKIP() << "the component makes no images yet";
    for (const bool beside : {true, false}) {
        TElementRun run;
        // The picture first lies in the program folder, one level above the legacy folder, and its
        // path there is the one given to the element.
        const QString picture = run.Dir.filePath(QStringLiteral("logo.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(picture));
        run.Write(QStringLiteral("a.eti"), TZVUnits::unMM, [&](TZVLab& lab) {
            auto* e = Placed<TZVImage>(lab, 0, 0, 20, 20);
            e->SetFileImage(picture);
        });
        // Moved after the label is saved, so the stored path leads nowhere and the copy beside the
        // legacy file is the one that can be found. With beside false that copy goes too.
        QFile::rename(picture, run.Old + QStringLiteral("logo.png"));
        if (!beside) QFile::remove(run.Old + QStringLiteral("logo.png"));
        run.Go({QStringLiteral("a.eti")});
        // A picture found nowhere fails the whole file and is not counted as a skip.
        EXPECT_EQ(run.Summary.Failed, beside ? 0 : 1) << run.Log.join(u'\n').toStdString();
        if (!beside) {
            // The stored path, relative to the legacy program's folder, is named.
            const QString reason = run.Log.value(1);
            // The reason is taken with value(1), which gives an empty text if the log is too
            // short. The check then fails in the normal way instead of reading past the end.
            EXPECT_TRUE(reason.contains(QStringLiteral("logo.png")) && reason.contains(QStringLiteral("not found")))
                << reason.toStdString();
        }
    }
}

// An image stored as embedded whose graphic gives no picture converts without
// one: the file it names is neither needed nor taken.
TEST(MigrationElements, AnEmbeddedImageWithoutAPictureConvertsWithoutOne) {
    auto image = [](TKZorvek& aLabel, float x, float y) { return TKZVFactory::AddImage(aLabel, x, y, 1, 1, {}); };
    if (!ComponentMakes(image)) GTEST_SKIP() << "the component makes no images yet";
    // The same result is expected with and without the file on disk. The run with it shows that
    // the picture is not taken, the run without it that it is not missed.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        TElementRun run;
        if (present) {
            QImage logo(4, 4, QImage::Format_RGB32);
            logo.fill(Qt::red);
            ASSERT_TRUE(logo.save(run.Old + QStringLiteral("logo.png")));
        }
        // The label is written field by field, which allows a record marked as embedded that still
        // names a file and holds no picture.
        fixture::Writer w = fixture::Document(2810);
        fixture::ImageFields fields;
        fields.FileImage = QStringLiteral("C:\\Logos\\logo.png");
        fields.Relative = QStringLiteral("logo.png");
        fields.Embedded = true;
        w.I32(1);
        fixture::Image(w, fixture::Points(1000, 1000, 3000, 3000), {}, fields);
        QFile file(run.Old + QStringLiteral("a.eti"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(w.Bytes());
        // Closing flushes the bytes to disk before the conversion opens the file by its name.
        file.close();
        run.Go({QStringLiteral("a.eti")});
        // The exact log shows that the missing picture is not even noted: the file counts as
        // converted, without skips.
        EXPECT_EQ(run.Log, (QStringList{QStringLiteral("file --> a.eti converted"),
                                        QStringLiteral("1 files: 1 converted, 0 converted with skips, 0 failed")}));
        run.Loaded.LoadFromFile(run.New + QStringLiteral("a_3_0.eti"));
        const auto* item = dynamic_cast<const TKZVBaseImage*>(run.Item());
        ASSERT_NE(item, nullptr);
        // The stored name must not reach the item. Otherwise the image would refer to a file that
        // the embedded form had no need of.
        EXPECT_EQ(item->FileName(), QString());
        EXPECT_TRUE(item->Bytes().isEmpty());
    }
}

// A picture file that does not decode converts, and the log says which.
TEST(MigrationElements, APictureThatDoesNotDecodeIsNoted) {
    TElementRun run;
    const QString picture = run.Old + QStringLiteral("broken.png");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but its bytes are no picture. This sets the case apart
    // from a missing file, which fails the conversion.
    file.write("not a picture");
    file.close();
    run.Label.SetImageFolder(run.Dir.filePath(QStringLiteral("img")));
    run.Convert(TZVUnits::unMM, [&](TZVLab& lab) { Placed<TZVImage>(lab, 0, 0, 20, 20)->SetFileImage(picture); });
    EXPECT_EQ(run.Log, (QStringList{QStringLiteral("file --> a.eti converted"),
                                    QStringLiteral("    element 1: picture %1 cannot be read").arg(picture),
                                    QStringLiteral("1 files: 0 converted, 1 converted with skips, 0 failed")}));
    // The image item is still made, although its picture could not be read.
    EXPECT_EQ(run.Loaded.ItemsCount(), 1);
}

// Damaged copies of a label of every kind: each is a line, the counts are exact.
TEST(MigrationElements, FiveHundredDamagedFilesFailOrConvertOneByOne) {
    TElementRun run;
    const bool polyTexts = ComponentMakes(&TKZVFactory::AddPolyText);
    run.Write(QStringLiteral("whole.eti"), TZVUnits::unINCH, [&](TZVLab& lab) {
        Placed<TZVLine>(lab, 0, 0, 1, 0);
        Placed<TZVText>(lab, 0, 0, 1, 1)->SetText(QStringLiteral("text"));
        Placed<TZVRect>(lab, 0, 0, 1, 1);
        Placed<TZVParagraph>(lab, 0, 0, 1, 1)->SetText(QStringLiteral("para"));
        Placed<TZVAskText>(lab, 0, 0, 1, 1)->SetQuestion(QStringLiteral("Q"));
        Placed<TZVRank>(lab, 0, 0, 1, 1);
        // The part that needs poly texts is added only if the component can make them. Without
        // this condition the undamaged content alone could already cause trouble.
        if (polyTexts) Placed<TZVAddText>(lab, 0, 0, 1, 1)->SetBefore(QStringLiteral("b"));
    });
    QFile whole(run.Old + QStringLiteral("whole.eti"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    // The undamaged original is removed, so the legacy folder holds nothing but damaged copies.
    QFile::remove(whole.fileName());
    QStringList files;
    for (int i = 0; i < 500; ++i) {
        // The multiplier scatters the damage over the whole file and the remainder keeps it
        // inside. With 1000 bytes, for example, copies 1, 2 and 3 are hit at 919, 838 and 757.
        // Nothing is random, so a failing copy can be made again from its number. Odd copies are
        // cut off and even ones are altered.
        const qsizetype at = qsizetype(i) * 7919 % bytes.size();
        const QByteArray damaged = i % 2 ? fixture::Truncated(bytes, at) : fixture::Flipped(bytes, at);
        const QString name = QStringLiteral("d%1.eti").arg(i, 3, 10, QLatin1Char('0'));
        // The file object ends with each pass of the loop, which closes it and puts its bytes on
        // disk before the run starts.
        QFile file(run.Old + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        files.append(name);
    }
    run.Go(files);
    EXPECT_EQ(run.Summary.Files, 500);
    // Each file must land in exactly one of the three counts. A file that stopped the run or was
    // counted twice would change the sum.
    EXPECT_EQ(run.Summary.Converted + run.Summary.WithSkips + run.Summary.Failed, 500);
    const qsizetype failures =
        run.Log.filter(QRegularExpression(QStringLiteral("^Error reading and creating file "))).size();
    // The anchors keep the indented notes and the summary line out, so that one match stands for
    // one file.
    const qsizetype successes = run.Log.filter(QRegularExpression(QStringLiteral("^file --> .* converted$"))).size();
    EXPECT_EQ(failures, run.Summary.Failed);
    EXPECT_EQ(successes, run.Summary.Converted + run.Summary.WithSkips);
    // Both outcomes must occur. If all copies failed or all converted, the equalities above would
    // say little about the other path.
    EXPECT_GT(run.Summary.Failed, 0);
    EXPECT_GT(successes, 0);
    // A success leaves two output files and a failure none. A half-written file left behind by a
    // failed conversion would break this equality.
    EXPECT_EQ(QDir(run.New).entryList(QDir::Files).size(), 2 * successes);
    EXPECT_FALSE(run.Label.Update());
}

// Each legacy symbology becomes the current one of the same name.
TEST(MigrationElements, SymbologiesMapByName) {
    using enum TKZVBarType;
    const std::pair<TZVBar, TKZVBarType> pairs[] = {
        {TZVBar::EAN13, btEAN13},
        {TZVBar::EAN8, btEAN8},
        {TZVBar::UPCA, btUPCA},
        {TZVBar::UPCE0, btUPCE0},
        {TZVBar::CODE39, btCODE39},
        {TZVBar::CODE39EX, btCODE39EX},
        {TZVBar::CODE93, btCODE93},
        {TZVBar::CODE93EX, btCODE93EX},
        {TZVBar::CODABAR, btCODABAR},
        {TZVBar::EAN128A, btEAN128A},
        {TZVBar::EAN128B, btEAN128B},
        {TZVBar::EAN128C, btEAN128C},
        {TZVBar::CODE128A, btCODE128A},
        {TZVBar::CODE128B, btCODE128B},
        {TZVBar::CODE128C, btCODE128C},
        {TZVBar::INTER_25, btINTER_25},
        {TZVBar::INDUS_25, btINDUS_25},
        {TZVBar::MATRIX_25, btMATRIX_25},
        {TZVBar::CODE11, btCODE11},
        {TZVBar::MSI, btMSI},
        {TZVBar::POSTNET, btPOSTNET},
        {TZVBar::EAN128AUTO, btEAN128AUTO},
        {TZVBar::CODE128AUTO, btCODE128AUTO},
    };
    // The legacy value is printed as a number on failure, since one message has to serve all the
    // pairs.
    for (const auto& [legacy, current] : pairs)
        EXPECT_EQ(ZVBarToKZVCodeType(legacy), current) << static_cast<int>(legacy);
    // 0x80 | 12 is 140. With the high bit dropped 12 remains, which is expected to give CODE128A.
    EXPECT_EQ(ZVBarToKZVCodeType(static_cast<TZVBar>(0x80 | 12)), btCODE128A);  // the high bit is ignored
}

// Bar heights, margins and font heights of inch labels reach the items in millimetres.
TEST(MigrationElements, CodesTakeMillimetres) {
    if (!ComponentMakes([](TKZorvek& aLabel, float x, float y) { return TKZVFactory::AddQRCode(aLabel, x, y, {}); }))
        GTEST_SKIP() << "the component makes no code items yet";
    struct Case {
        const char* name;
        std::function<void(TZVLab&)> build;
        TKZVItemType type;
    };
    const Case cases[] = {
        {"barcode",
         [](TZVLab& lab) {
             auto* e = Placed<TZVBarCode>(lab, 0.5f, 0.5f, 2, 1);
             e->SetBarCode("12345");
             e->SetCodeType(TZVBar::CODE128A);
             e->SetFontHeight(0.15f);
         },
         TKZVItemType::itBarcode},
        {"PDF417", [](TZVLab& lab) { Placed<TZVPdf417>(lab, 0.5f, 0.5f, 2, 1)->SetCode("PDF"); },
         TKZVItemType::itPDF417},
        {"Data Matrix", [](TZVLab& lab) { Placed<TZVDataMatrix>(lab, 0.5f, 0.5f, 1, 1)->SetCode("DM"); },
         TKZVItemType::itDataMatrix},
        {"QR code", [](TZVLab& lab) { Placed<TZVQRCode>(lab, 0.5f, 0.5f, 1, 1)->SetCode(QStringLiteral("QR")); },
         TKZVItemType::itQRCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TElementRun run;
        // The case's builder adds the element first, and the common sizes are set afterwards on
        // element 1. This keeps the inch values in one place for the four kinds.
        run.Convert(TZVUnits::unINCH, [&](TZVLab& lab) {
            c.build(lab);
            auto& e = dynamic_cast<TZVElement&>(*lab.GetElement(1));
            // Each kind is reached through its own class to set its sizes. A new kind in the table
            // needs a branch here as well, or its margin is never set and the padding check below
            // fails.
            if (auto* bars = dynamic_cast<TZVBarCode*>(&e)) {
                bars->SetBHeight(0.5f);
                bars->SetLeftMargin(0.1f);
            } else if (auto* pdf = dynamic_cast<TZVPdf417*>(&e)) {
                pdf->SetBHeight(0.05f);
                pdf->SetLeftMargin(0.1f);
            } else if (auto* dm = dynamic_cast<TZVDataMatrix*>(&e)) {
                dm->SetBHeight(0.05f);
                dm->SetLeftMargin(0.1f);
            } else if (auto* qr = dynamic_cast<TZVQRCode*>(&e)) {
                qr->SetBHeight(0.05f);
                qr->SetLeftMargin(0.1f);
            }
        });
        ASSERT_NE(run.Item(), nullptr);
        EXPECT_EQ(run.Item()->ItemType(), c.type);
        // The margin of 0.1 in is 2.54 mm and is checked for all four kinds.
        EXPECT_NEAR(dynamic_cast<IKZVPadding*>(run.Item())->GetPaddingX(), 2.54, 0.001);
        // The bar height (0.5 in, 12.7 mm) and font height (0.15 in, 3.81 mm) are checked for the
        // linear barcode alone. For the other kinds the cast gives null and the block is passed
        // over.
        if (auto* bars = dynamic_cast<TKZVBaseBarcode*>(run.Item())) {
            EXPECT_NEAR(bars->GetBarHeight(), 12.7, 0.001);
            EXPECT_NEAR(bars->GetFontHeight(), 3.81, 0.001);
            EXPECT_EQ(bars->GetCodeType(), TKZVBarType::btCODE128A);
        }
    }
}

// Parts keep their order; a bound part reads the label's main data.
TEST(MigrationElements, PolyTextPartsAndQRCodesFromParts) {
    if (!ComponentMakes(&TKZVFactory::AddPolyText)) GTEST_SKIP() << "the component makes no poly texts yet";
    TElementRun run;
    run.Convert(TZVUnits::unINCH, [](TZVLab& lab) {
        auto& poly = *Placed<TZVPolyText>(lab, 0.5f, 0.5f, 2, 1);
        // Cleared first, so that the two parts expected below are those added here, whatever a new
        // poly text starts with.
        poly.ClearElements();
        poly.AddPart(QStringLiteral("Lot "), "", QString(), false).SetFontHeight(0.15f);
        TZVDataPoly& bound = poly.AddPart(QStringLiteral("1"), "10", QStringLiteral("LOT"), false);
        // The field name is already given to AddPart, but this call marks the part as bound. The
        // item's main data marker depends on such a part.
        bound.SetDatabase(true);
        bound.SetFontColor(kRed);
        auto& qr = *Placed<TZVQRCodePoly>(lab, 0.5f, 2, 1.5f, 3);
        qr.SetBarWidth(0.5f);
        qr.AddPart(QStringLiteral("A"), "", QString(), false);
    });
    auto* poly = dynamic_cast<TKZVBasePoly*>(run.Item(1));
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->ItemCount(), 2);
    EXPECT_EQ(poly->PolyType(), TKZVPolyType::poText);
    EXPECT_NEAR(poly->GetItem(1)->FontHeight(), 3.81, 0.001);
    EXPECT_EQ(poly->GetItem(2)->Field(), QStringLiteral("LOT"));
    // The identifier "10" must stay apart from the part's text, so it is read back through its own
    // property.
    EXPECT_EQ(poly->GetItem(2)->IA(), QStringLiteral("10"));
    EXPECT_EQ(poly->GetItem(2)->FontColor(), kRedAlpha);
    EXPECT_EQ(poly->GetSymData(), QStringLiteral("\u00AC"));
    auto* qr = dynamic_cast<TKZVBasePoly*>(run.Item(2));
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->PolyType(), TKZVPolyType::poQR);
    // Only the width was set, and the height must equal it, because the modules of a QR code are
    // square.
    EXPECT_FLOAT_EQ(qr->BarHeight(), qr->BarWidth());
    // This code has no bound part, so its main data stays empty, unlike that of the poly text
    // above.
    EXPECT_TRUE(qr->GetSymData().isEmpty());
}
