#include "legacy/zvelement_registry.h"
#include "legacy/zvtext.h"
#include "tests/legacy-ui/inspector_fixture.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

// Each property any element publishes has its Spanish caption.
TEST(ZVInspectorCaptions, EveryPublishedPropertyHasACaption) {
    QSet<QString> captioned;
    for (const TZVPropCaption& caption : ZVPropCaptions()) captioned << QLatin1String(caption.Name);
    for (const TZVElementClass& elementClass : ZVElementClasses().Rows())
        for (const TZVPropInfo& property : elementClass.Properties)
            EXPECT_TRUE(captioned.contains(property.Name))
                << elementClass.Name.toStdString() << "." << property.Name.toStdString();
}

// The rows take the dialogs' language: Spanish without a translation file,
// the property's name where the file lacks its key, the file's text where it
// has it; the label may name another file later.
TEST(ZVInspectorCaptions, RowsShowTheDialogsLanguage) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("texts.ini"));
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        "[dialogs]\nZvPropFontHeight=Schriftgr\xC3\xB6\xC3\x9F"
        "e\n");
    ini.close();
    TInspectorFixture f;
    TZVText& text = f.Add<TZVText>();
    f.Select({&text});
    ASSERT_GE(f.Row("FontHeight"), 0);
    EXPECT_EQ(f.Inspector.Caption(QStringLiteral("FontHeight")), QStringLiteral("Alto fuente"));
    EXPECT_EQ(f.Inspector.Caption(QStringLiteral("Bold")), QStringLiteral("Negrita"));
    f.Lab.IniTranslate = file;
    f.Select({&text});
    EXPECT_EQ(f.Inspector.Caption(QStringLiteral("FontHeight")), QStringLiteral("Schriftgröße"));
    EXPECT_EQ(f.Inspector.Caption(QStringLiteral("Bold")), QStringLiteral("Bold"));
    // The inspector's own file goes before the label's.
    f.Inspector.SetIniTranslate(folder.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(f.Inspector.Caption(QStringLiteral("Bold")), QStringLiteral("Negrita"));
}
