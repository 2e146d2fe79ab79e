#pragma once

#include <QString>

// The process-wide table of user-visible texts, looked up by key (a kind
// prefix and a name, compared exactly). Filled with the English defaults at
// start-up; a language file overrides or extends them.
class TKZVMsg {
public:
    TKZVMsg() = delete;

    // Prefix + aResName; "not found" for a key that is not in the table.
    static QString GetErrorValue(const QString& aResName);
    static QString GetInfoValue(const QString& aResName);
    static QString GetPropValue(const QString& aResName);
    static QString GetListValue(const QString& aResName);
    static QString GetDialogsValue(const QString& aResName);
    static QString GetEditorValue(const QString& aResName);
    static QString GetActionsValue(const QString& aResName);
    static QString GetCommandValue(const QString& aResName);

    // Defaults, then the language file when aFileName names an existing file.
    static void LoadResources(const QString& aFileName);
    // The whole table as a language file that LoadResources reads back.
    static void SaveToIniFile(const QString& aFileName);
};
