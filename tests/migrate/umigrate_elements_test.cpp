#include "component/kzv_vcl.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_base_column.h"
#include "items/kzv_base_ellipse.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_table_cell.h"
#include "items/kzv_data_poly.h"
#include "legacy/zvimage.h"
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtable_column.h"
#include "legacy/zvtext.h"
#include "migrate/umigrate_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr TColor kRed = 0x000000FF;     // platform $00BBGGRR
constexpr TColor kBlue = 0x00FF0000;
constexpr TColor kGreen = 0x0000FF00;
constexpr TAlphaColor kRedAlpha = 0xFFFF0000;  // $AARRGGBB
constexpr TAlphaColor kBlueAlpha = 0xFF0000FF;
constexpr TAlphaColor kGreenAlpha = 0xFF00FF00;
constexpr TColor kWindowSystem = 0x80000005;  // clWindow
constexpr TAlphaColor kWindowAlpha = 0xFFFFFFFF;

// Legacy labels saved by the legacy library itself, converted, and the
// binary output loaded back into a fresh label.
struct TElementRun {
    QTemporaryDir Dir;
    QString Old = Dir.filePath(QStringLiteral("old")) + u'/';
    QString New = Dir.filePath(QStringLiteral("new")) + u'/';
    TZVLab Legacy;
    TKZorvek Label;
    TKZorvek Loaded;
    TMigration Migration{Legacy, Label, QString()};
    QStringList Log;
    TMigrateSummary Summary;

    TElementRun() {
        QDir(Dir.path()).mkdir(QStringLiteral("old"));
        QDir(Dir.path()).mkdir(QStringLiteral("new"));
    }
    TMigrateSettings Settings() const {
        TMigrateSettings settings;
        settings.FolderPrev = Old;
        settings.Folder30 = New;
        return settings;
    }
    void Write(const QString& aName, TZVUnits aUnits, const std::function<void(TZVLab&)>& aBuild) {
        TZVLab lab;
        lab.SetUnits(aUnits);
        aBuild(lab);
        lab.SaveToFile(Old + aName);
    }
    void Go(const QStringList& aFiles) {
        Summary = Migration.Run(Settings(), aFiles, [this](const QString& aLine) { Log.append(aLine); });
    }
    // Converts one file and loads its binary output.
    void Convert(TZVUnits aUnits, const std::function<void(TZVLab&)>& aBuild) {
        Write(QStringLiteral("a.eti"), aUnits, aBuild);
        Go({QStringLiteral("a.eti")});
        ASSERT_EQ(Summary.Failed, 0) << Log.join(u'\n').toStdString();
        Loaded.LoadFromFile(New + QStringLiteral("a_3_0.eti"));
    }
    TKZVBaseItem* Item(int32_t aIndex = 1) const { return Loaded.GetItem(aIndex); }
};

template <typename T>
T* Placed(TZVLab& aLab, float x1, float y1, float x2, float y2) {
    auto element = std::make_unique<T>(aLab);
    element->SetX1(x1);
    element->SetY1(y1);
    element->SetX2(x2);
    element->SetY2(y2);
    return static_cast<T*>(&aLab.AddElement(std::move(element), false));
}

// What one converted element shows, each value only when given.
struct TExpected {
    TKZVItemType Type;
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
             e->SetColor(kBlue);
             e->SetBorderColor(kRed);
             e->SetBackColor(kGreen);
             e->SetTransparent(false);
             e->SetShowBorder(true);
             e->SetPenWidth(0.1f);
             e->SetPaddingX(0.1f);
             e->SetAngle(90);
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
             e->SetPenWidth(0.5f);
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
             e->SetAlignment(TZVTextFormat::tfJustifyCenter);
         },
         {.Type = itPara,
          .FontColor = kRedAlpha,
          .Text = QStringLiteral("Some words"),
          .Horz = TKZVHorzAlign::haCenter,
          .Vert = TKZVVertAlign::vaCenter}},
        {"rank", TZVUnits::unMM, [](TZVLab& lab) { Placed<TZVRank>(lab, 0, 0, 40, 10); }, {.Type = itRank}},
    };
    for (const Case& c : cases) {
        TElementRun run;
        run.Convert(c.units, c.build);
        ASSERT_EQ(run.Loaded.ItemsCount(), 1) << c.name;
        ExpectItem(run.Item(), c.expected, c.name);
    }
}
