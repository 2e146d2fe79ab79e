#include "core/kzv_msg.h"
#include "core/kzv_msg_defaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The look-up of a full key through its kind's operation.
QString LookupKey(const QString& key) {
    const QString name = key.mid(3);
    const QString prefix = key.left(3);
    if (prefix == "err") return TKZVMsg::GetErrorValue(name);
    if (prefix == "inf") return TKZVMsg::GetInfoValue(name);
    if (prefix == "pro") return TKZVMsg::GetPropValue(name);
    if (prefix == "lis") return TKZVMsg::GetListValue(name);
    if (prefix == "dia") return TKZVMsg::GetDialogsValue(name);
    if (prefix == "edi") return TKZVMsg::GetEditorValue(name);
    if (prefix == "act") return TKZVMsg::GetActionsValue(name);
    return TKZVMsg::GetCommandValue(name);
}

void WriteFile(const QString& path, const QByteArray& utf8) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(utf8);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every test leaves the defaults behind.
class TKZVMsgTest : public testing::Test {
protected:
    void TearDown() override { TKZVMsg::LoadResources(QString()); }
    QString Path(const char* name) const { return fDir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir fDir;
};

}  // namespace

TEST_F(TKZVMsgTest, LooksUpByKindPrefix) {
    struct Case {
        QString value;
        const char* expected;
    };
    const Case cases[] = {
        {TKZVMsg::GetPropValue("Width"), "Width"},
        {TKZVMsg::GetListValue("Width"), "not found"},
        {TKZVMsg::GetErrorValue("RepeatID"), "The ID must be unique"},
        {TKZVMsg::GetInfoValue("LabelName"), "My label"},
        {TKZVMsg::GetDialogsValue("FilterJson"), "JSON file|*.json"},
        {TKZVMsg::GetEditorValue("PickGap"), "Tolerance selection"},
        {TKZVMsg::GetActionsValue("DrawFlow"), "Draw Flow"},
        {TKZVMsg::GetCommandValue("Undo"), "not found"},
        {TKZVMsg::GetPropValue("width"), "not found"},  // keys compare exactly
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, QString::fromUtf8(c.expected));
    EXPECT_EQ(TKZVMsg::GetPropValue("NumLabs"), QString::fromUtf8("Nº labels"));
}

TEST_F(TKZVMsgTest, DefaultRowsAreUniqueAndCountedByKind) {
    QSet<QString> keys;
    int counts[8] = {};
    const char* prefixes[8] = {"inf", "pro", "lis", "dia", "err", "edi", "act", "cmd"};
    for (const TKZVMsgRow& row : KZVMsgDefaults) {
        keys.insert(FromUtf8(row.Key));
        for (int i = 0; i < 8; ++i) counts[i] += row.Key.starts_with(prefixes[i]) ? 1 : 0;
    }
    EXPECT_EQ(keys.size(), static_cast<qsizetype>(KZVMsgDefaults.size()));
    const int expected[8] = {4, 163, 48, 58, 14, 17, 62, 0};  // act: 61 and the flowchart action
    for (int i = 0; i < 8; ++i) EXPECT_EQ(counts[i], expected[i]) << prefixes[i];
}

TEST_F(TKZVMsgTest, SavedLanguageFileReadsBackEveryDefaultRow) {
    const QString path = Path("english.ini");
    TKZVMsg::SaveToIniFile(path);
    WriteFile(Path("empty.ini"), QByteArray("[Error]\n"));
    TKZVMsg::LoadResources(Path("empty.ini"));
    TKZVMsg::LoadResources(path);
    for (const TKZVMsgRow& row : KZVMsgDefaults) EXPECT_EQ(LookupKey(FromUtf8(row.Key)), FromUtf8(row.Text)) << row.Key;
}

TEST_F(TKZVMsgTest, SavedFileHasLanguageThenSectionsInKeyOrder) {
    const QString path = Path("english.ini");
    TKZVMsg::SaveToIniFile(path);
    const QString text = QString::fromUtf8(ReadFile(path));
    const char* sections[] = {"[language]", "[Actions]", "[Dialogs]", "[Editor]",
                              "[Error]",    "[Info]",    "[List]",    "[Properties]"};
    qsizetype last = -1;
    for (const char* s : sections) {
        const qsizetype at = text.indexOf(QLatin1StringView(s));
        EXPECT_GT(at, last) << s;
        last = at;
    }
    EXPECT_FALSE(text.contains(QLatin1StringView("[Commands]")));
    EXPECT_TRUE(text.contains(QLatin1StringView("name=english")));
    EXPECT_TRUE(text.contains(QLatin1StringView("diaFilterJson=JSON file|*.json")));
    EXPECT_LT(text.indexOf(QLatin1StringView("proText=")), text.indexOf(QLatin1StringView("proTextAfter=")));
}

TEST_F(TKZVMsgTest, KeyInAnotherSectionStillApplies) {
    const QString path = Path("es.ini");
    WriteFile(path, QByteArray("[Info]\nerrRepeatID=El ID debe ser único\n"
                               "[properties]\nproWidth=Ancho\n"));
    TKZVMsg::LoadResources(path);
    EXPECT_EQ(TKZVMsg::GetErrorValue("RepeatID"), QString::fromUtf8("El ID debe ser único"));
    EXPECT_EQ(TKZVMsg::GetPropValue("Width"), QStringLiteral("Ancho"));
    EXPECT_EQ(TKZVMsg::GetPropValue("Height"), QStringLiteral("Height"));  // missing keys keep defaults
}

TEST_F(TKZVMsgTest, LaterLineWins) {
    const QString path = Path("later.ini");
    WriteFile(path, QByteArray("[List]\nproWidth=From List\n"
                               "[Error]\nproWidth=First\nproWidth=Second\n"
                               "[Properties]\nproHeight=One\nproHeight=Two\n"));
    TKZVMsg::LoadResources(path);
    EXPECT_EQ(TKZVMsg::GetPropValue("Width"), QStringLiteral("From List"));  // List is read last
    EXPECT_EQ(TKZVMsg::GetPropValue("Height"), QStringLiteral("Two"));
}

TEST_F(TKZVMsgTest, UnknownPrefixIsAddedButNotSaved) {
    const QString path = Path("extra.ini");
    WriteFile(path, QByteArray("\xEF\xBB\xBF[Editor]\nxyzHello=Hi\ncmdUndo=Undo\n[language]\nproWidth=ignored\n"));
    TKZVMsg::LoadResources(path);
    EXPECT_EQ(TKZVMsg::GetCommandValue("Undo"), QStringLiteral("Undo"));
    EXPECT_EQ(TKZVMsg::GetPropValue("Width"), QStringLiteral("Width"));
    const QString saved = Path("saved.ini");
    TKZVMsg::SaveToIniFile(saved);
    const QString text = QString::fromUtf8(ReadFile(saved));
    EXPECT_FALSE(text.contains(QLatin1StringView("xyzHello")));
    EXPECT_TRUE(text.contains(QLatin1StringView("[Commands]")));
    EXPECT_TRUE(text.contains(QLatin1StringView("cmdUndo=Undo")));
}

TEST_F(TKZVMsgTest, MissingFileKeepsDefaultsAndEachLoadStartsAgain) {
    const QString path = Path("one.ini");
    WriteFile(path, QByteArray("[Properties]\nproWidth=Ancho\n"));
    TKZVMsg::LoadResources(path);
    TKZVMsg::LoadResources(Path("missing.ini"));
    EXPECT_EQ(TKZVMsg::GetPropValue("Width"), QStringLiteral("Width"));
}

// Readers on other threads (printing) see the whole old table or the whole new
// one while languages are loaded; a damaged file leaves the table as it was.
TEST_F(TKZVMsgTest, ReadersSeeAWholeTableWhileALanguageLoads) {
    const QString path = Path("es.ini");
    WriteFile(path, QByteArray("[Properties]\nproWidth=Ancho\nproHeight=Alto\n"));
    std::atomic<bool> done = false;
    std::atomic<int> mixed = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!done) {
                const QString width = TKZVMsg::GetPropValue("Width");
                if (width != QStringLiteral("Width") && width != QStringLiteral("Ancho")) ++mixed;
            }
        });
    for (int i = 0; i < 200; ++i) TKZVMsg::LoadResources(i % 2 ? QString() : path);
    done = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(mixed, 0);

    TKZVMsg::LoadResources(path);
    const QString damaged = Path("damaged.ini");
    WriteFile(damaged, QByteArray("[Properties\nproWidth=Breite\n"));
    EXPECT_ANY_THROW(TKZVMsg::LoadResources(damaged));
    EXPECT_EQ(TKZVMsg::GetPropValue("Width"), QStringLiteral("Ancho"));
}
