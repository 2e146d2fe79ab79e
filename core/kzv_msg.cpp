#include "core/kzv_msg.h"

#include "core/kzv_msg_defaults.h"
#include "platform/ini_file.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

namespace {

// Key prefixes and their sections in a language file.
struct TKindSection {
    const char* Prefix;
    const char* Section;
};

constexpr std::array<TKindSection, 8> kSections{{
    {"err", "Error"},
    {"inf", "Info"},
    {"pro", "Properties"},
    {"lis", "List"},
    {"dia", "Dialogs"},
    {"edi", "Editor"},
    {"act", "Actions"},
    {"cmd", "Commands"},
}};

// Sections in the order a language file is read: a later line wins.
constexpr std::array<const char*, 8> kReadOrder{"Error",   "Info",   "Commands", "Properties",
                                                "Dialogs", "Editor", "Actions",  "List"};

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

using TTable = QHash<QString, QString>;

std::shared_ptr<TTable> DefaultTable() {
    auto table = std::make_shared<TTable>();
    table->reserve(static_cast<qsizetype>(KZVMsgDefaults.size()));
    for (const TKZVMsgRow& row : KZVMsgDefaults) table->insert(FromUtf8(row.Key), FromUtf8(row.Text));
    return table;
}

// The table of the process, filled with the defaults on first use. A table is
// never changed once published: loading builds a new one and swaps it in, so
// that print threads may read while the UI thread loads a language.
std::atomic<std::shared_ptr<const TTable>>& Current() {
    static std::atomic<std::shared_ptr<const TTable>> table{DefaultTable()};
    return table;
}

QString Lookup(const char* prefix, const QString& aResName) {
    const std::shared_ptr<const TTable> table = Current().load();
    return table->value(QLatin1StringView(prefix) + aResName, QStringLiteral("not found"));
}

const char* SectionOf(const QString& key) {
    for (const TKindSection& kind : kSections)
        if (key.startsWith(QLatin1StringView(kind.Prefix), Qt::CaseSensitive)) return kind.Section;
    return nullptr;
}

}  // namespace

QString TKZVMsg::GetErrorValue(const QString& aResName) { return Lookup("err", aResName); }
QString TKZVMsg::GetInfoValue(const QString& aResName) { return Lookup("inf", aResName); }
QString TKZVMsg::GetPropValue(const QString& aResName) { return Lookup("pro", aResName); }
QString TKZVMsg::GetListValue(const QString& aResName) { return Lookup("lis", aResName); }
QString TKZVMsg::GetDialogsValue(const QString& aResName) { return Lookup("dia", aResName); }
QString TKZVMsg::GetEditorValue(const QString& aResName) { return Lookup("edi", aResName); }
QString TKZVMsg::GetActionsValue(const QString& aResName) { return Lookup("act", aResName); }
QString TKZVMsg::GetCommandValue(const QString& aResName) { return Lookup("cmd", aResName); }

void TKZVMsg::LoadResources(const QString& aFileName) {
    std::shared_ptr<TTable> table = DefaultTable();
    if (!aFileName.isEmpty() && QFileInfo(aFileName).isFile()) {
        const TMemIniFile ini(aFileName, TIniEncoding::Utf8);
        for (const char* section : kReadOrder)
            for (const auto& [key, text] : ini.ReadSectionValues(QLatin1StringView(section))) table->insert(key, text);
    }
    Current().store(std::move(table));
}

void TKZVMsg::SaveToIniFile(const QString& aFileName) {
    TMemIniFile ini(aFileName, TIniEncoding::Utf8);
    ini.Clear();
    ini.WriteString(QStringLiteral("language"), QStringLiteral("name"), QStringLiteral("english"));
    QStringList lines;
    const std::shared_ptr<const TTable> table = Current().load();
    for (auto it = table->cbegin(); it != table->cend(); ++it) lines.append(it.key() + u'=' + it.value());
    std::sort(lines.begin(), lines.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        const QString key = line.left(eq);
        if (const char* section = SectionOf(key)) ini.WriteString(QLatin1StringView(section), key, line.mid(eq + 1));
    }
    ini.UpdateFile();
}
