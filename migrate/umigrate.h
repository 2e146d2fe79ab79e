#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TKZorvek;
class TMigration;
class TZVLab;

// The migration tool's window: the folders and names of a run, its log, the
// button that starts it, and the two labels the run works in. Its settings
// live in "options.ini" in the program's folder, as UTF-8.
class TfMain : public QWidget {
public:
    // aAppPath: the program's folder, ending in "/".
    explicit TfMain(const QString& aAppPath, QWidget* aParent = nullptr);
    ~TfMain() override;

    TKZorvek& KZorvek() { return *fKZorvek; }
    TZVLab& ZVLab() { return *fZVLab; }
    const QString& AppPath() const { return fAppPath; }
    bool Running() const { return fRunning; }

    // Handlers
    // Runs on the UI thread; the window repaints and its log grows meanwhile,
    // and every control that could start or change a run is disabled.
    void butMigrateClick();

protected:
    // Closing during a run stops it after the current file, then closes.
    void closeEvent(QCloseEvent* aEvent) override;

private:
    // A folder edit with a browse button; the two run folders end in "/"
    // once the edit is left, browsed or read.
    QLineEdit* FolderEdit(const char* aName, const QRect& aPlace, bool aEndsWithSeparator);
    QLineEdit* Edit(const char* aName, const QRect& aPlace);
    QLabel* Caption(const char* aName, const QString& aText, QPoint aAt);
    void ReadOptions();
    void WriteOptions() const;
    void FolderChanged(QLineEdit& aEdit);
    void edPathImageChange();
    void SetControlsEnabled(bool aEnabled);
    // Converts the listed files, the log shown in batches.
    void Run(const QStringList& aFiles);

    QString fAppPath;
    std::unique_ptr<TKZorvek> fKZorvek;
    std::unique_ptr<TZVLab> fZVLab;
    std::unique_ptr<TMigration> fMigration;
    QLineEdit* edFolderPrev = nullptr;
    QLineEdit* edFolder30 = nullptr;
    QLineEdit* edPathImage = nullptr;
    QLineEdit* edFilterOld = nullptr;
    QLineEdit* edFilterNew = nullptr;
    QLineEdit* edPrefix = nullptr;
    QLineEdit* edSuffix = nullptr;
    QCheckBox* ckOnlyBitmap = nullptr;
    QPushButton* butMigrate = nullptr;
    QPlainTextEdit* memInfo = nullptr;
    QLabel* linkZorvek = nullptr;
    std::vector<QWidget*> fRunControls;  // disabled while a run goes
    bool fRunning = false;
    bool fCloseWhenDone = false;
};
