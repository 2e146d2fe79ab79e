#pragma once

#include "legacy-ui/zorvekdefs.h"
#include "legacy-ui/zorvekdefs_line.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy/test_lab.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <sys/resource.h>

// Definition files written byte for byte.
namespace ZVDefsFixture {

// The line Add makes of a new label (60 x 35 mm on A4, gaps 4, margins 5 and
// 10, 3 columns, 7 rows).
inline const QString kA4Line =
    QStringLiteral("^Nueva etiqueta^|0|^A4^|0|210,00|297,00|60,00|35,00|4,00|4,00|5,00|10,00|3|7");

inline void Write(const QString& aName, const QByteArray& aBytes) {
    QFile file(aName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(aBytes), aBytes.size());
}

inline QByteArray Read(const QString& aName) {
    QFile file(aName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Lines in the 8-bit code page, each ended by CR LF.
inline QByteArray DefsLines(std::initializer_list<QString> aLines) {
    QByteArray bytes;
    for (const QString& line : aLines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// The definitions dialog on a label, over "labels.dls" in a program folder of its own.
struct TDialog {
    QString FileName() const { return QDir(Folder.path()).filePath("labels.dls"); }

    void Open(const QByteArray& aBytes) {
        Write(FileName(), aBytes);
        Open();
    }
    void Open() {
        Dialog = std::make_unique<TFLabelDefs>();
        Dialog->Ini(Lab, Folder.path());
    }
    // Frees the dialog, which writes the file back.
    void Close() { Dialog.reset(); }
    QByteArray Bytes() const { return Read(FileName()); }

    QStringList Fields(int aRow) const { return ZVSplitDefLine(Dialog->Lines().value(aRow)); }
    QTreeWidgetItem* Root(int aIndex) const { return ControlByName<TZVDefsTree>(*Dialog, "TV")->topLevelItem(aIndex); }

    TKZVDialogScript UI;
    QTemporaryDir Folder;
    TTestLab Lab;
    std::unique_ptr<TFLabelDefs> Dialog;
};

// Files of this process cannot grow past aBytes while it lives: a write
// beyond fails, for root as well, as on a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t aBytes) {
        fSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &fOld);
        rlimit limit = fOld;
        limit.rlim_cur = aBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &fOld);
        std::signal(SIGXFSZ, fSignal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit fOld{};
    void (*fSignal)(int) = nullptr;
};

}  // namespace ZVDefsFixture
