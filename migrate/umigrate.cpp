/*
 * Builds the migration window, loads and saves its settings, and passes changes in the image
 * folder and the Only Bitmap box straight to the labels. The constructor makes and connects the
 * controls before it reads the options, so that stored values pass through the same handlers as
 * typed ones; the destructor writes them back. Controls that must not change during a run are
 * gathered in fRunControls, which serves both to lock them and to cut their signals at the end.
 * Closing during a run is only requested here and carried out by the click handler afterwards.
 */
#include "migrate/umigrate.h"

#include "component/kzv_vcl.h"
#include "legacy/zvlab.h"
#include "migrate/umigrate_logo.h"
#include "migrate/umigrate_run.h"
#include "platform/font_mapping.h"
#include "platform/ini_file.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <cstdio>

namespace {

// Reading and writing share this section name; with another one, the settings in existing files
// would be passed over for the defaults.
constexpr const char* kSection = "opciones";
const QString kLinkColor = QStringLiteral("color: black");
const QString kLinkHoverColor = QStringLiteral("color: #FF8000");

QFont SegoeUI(int aPixels, bool aBold = false) {
    return MappedFont(QStringLiteral("Segoe UI"), aPixels, aBold ? 700 : 400, false, false);
}

// The maker's page: opened in the browser, orange under the mouse.
class TLinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void enterEvent(QEnterEvent*) override { setStyleSheet(kLinkHoverColor); }
    void leaveEvent(QEvent*) override { setStyleSheet(kLinkColor); }
    // The label's own text is the address opened, so changing the caption changes the target too.
    void mousePressEvent(QMouseEvent*) override { QDesktopServices::openUrl(QUrl(text())); }
};

// One paragraph a point, so that the memo wraps each at its own width.
const QStringList kInstructions{
    QStringLiteral("- Select the folder where ZORVEK files from previous versions are located. Indicate the file "
                   "extension to search for."),
    QString(),
    QStringLiteral("- Select the folder where the files with the new ZORVEK version will be saved. Indicate the "
                   "extension in which they will be saved."),
    QString(),
    QStringLiteral("- Select the images folder for ZORVEK VCL 3.0 version"),
    QString(),
    QStringLiteral("-Indicate whether you want to write a prefix and/or a prefix to the name of the new file"),
    QString(),
    QStringLiteral("- Check Only Bitmap if the previous version was configured to work only with TBitmap images"),
};

// An empty folder stays empty, as a lone "/" would name the root. "/data" becomes "/data/", and
// "/data/" comes back unchanged.
QString WithSeparator(const QString& aFolder) {
    return aFolder.isEmpty() || aFolder.endsWith(u'/') ? aFolder : aFolder + u'/';
}

}  // namespace

// The migration is built from the two labels, so they must exist first. Members are initialised in
// the order the class declares them, not in the order of this list, and are destroyed in reverse.
TfMain::TfMain(const QString& aAppPath, QWidget* aParent)
    : QWidget(aParent,
              Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      fAppPath(aAppPath),
      fKZorvek(std::make_unique<TKZorvek>()),
      fZVLab(std::make_unique<TZVLab>()),
      fMigration(std::make_unique<TMigration>(*fZVLab, *fKZorvek, aAppPath)) {
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(QStringLiteral("ZORVEK VCL Files migration from < 3 to 3.0"));
    // Every control is placed at fixed pixel coordinates without a layout, so the window must not
    // be resized.
    setFixedSize(727, 445);
    setFont(SegoeUI(12));

    (new TMigrateLogo(TMigrateLogo::TKind::Wordmark, this))->setGeometry(519, 371, 200, 62);
    (new TMigrateLogo(TMigrateLogo::TKind::Mark, this))->setGeometry(8, 8, 120, 120);
    edFolderPrev = FolderEdit("edFolderPrev", {144, 29, 521, 25}, true);
    Caption("Label1", QStringLiteral("ZORVEK files versions < 3"), {144, 8});
    Caption("Label2", QStringLiteral("ZORVEK files versions = 3"), {144, 64});
    edFolder30 = FolderEdit("edFolder30", {144, 85, 521, 25}, true);
    edFilterOld = Edit("edFilterOld", {670, 29, 48, 25});
    edFilterNew = Edit("edFilterNew", {670, 85, 48, 25});

    butMigrate = new QPushButton(QStringLiteral("MIGRATE "), this);
    butMigrate->setObjectName(QStringLiteral("butMigrate"));
    butMigrate->setGeometry(8, 144, 120, 244);
    butMigrate->setFont(SegoeUI(19, true));
    butMigrate->setDefault(true);
    connect(butMigrate, &QPushButton::clicked, this, [this] { butMigrateClick(); });
    fRunControls.push_back(butMigrate);

    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setGeometry(144, 171, 575, 194);
    // The log is read-only and stays out of fRunControls, so it can still be scrolled while a run
    // goes.
    memInfo->setReadOnly(true);
    memInfo->setFont(SegoeUI(13));
    memInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The instructions stay until the first run clears the memo for its log.
    memInfo->setPlainText(kInstructions.join(u'\n'));

    linkZorvek = new TLinkLabel(QStringLiteral("https://www.example.com/zorvek"), this);
    linkZorvek->setObjectName(QStringLiteral("linkZorvek"));
    linkZorvek->setGeometry(144, 394, 353, 25);
    linkZorvek->setAlignment(Qt::AlignCenter);
    linkZorvek->setCursor(Qt::PointingHandCursor);
    linkZorvek->setFont(SegoeUI(19));
    linkZorvek->setStyleSheet(kLinkColor);

    edPrefix = Edit("edPrefix", {568, 56, 50, 25});
    edPrefix->setToolTip(QStringLiteral("add prefix to filename"));
    Caption("Label3", QStringLiteral("Prefix:"), {529, 60});
    Caption("Label4", QStringLiteral("Suffix:"), {629, 61});
    edSuffix = Edit("edSuffix", {671, 57, 48, 25});
    edSuffix->setToolTip(QStringLiteral("add suffix to filename"));

    ckOnlyBitmap = new QCheckBox(QStringLiteral("Only Bitmap"), this);
    ckOnlyBitmap->setObjectName(QStringLiteral("ckOnlyBitmap"));
    ckOnlyBitmap->setGeometry(622, 4, 97, 20);
    // The choice reaches the legacy label at once, ahead of any run. It is not among the stored
    // options, so the box starts unticked each time.
    connect(ckOnlyBitmap, &QCheckBox::toggled, this, [this](bool aOn) { fZVLab->SetOnlyBitmap(aOn); });
    fRunControls.push_back(ckOnlyBitmap);

    Caption("Label5", QStringLiteral("Folder images 3.0"), {144, 119});
    edPathImage = FolderEdit("edPathImage", {144, 140, 521, 25}, false);
    // textChanged is emitted for setText as well, so a folder read from the options or browsed for
    // reaches the label just as a typed one does.
    connect(edPathImage, &QLineEdit::textChanged, this, [this] { edPathImageChange(); });

    QWidget* const order[] = {edFolderPrev, edFolder30, edFilterOld, edFilterNew,  butMigrate,
                              memInfo,      edPrefix,   edSuffix,    ckOnlyBitmap, edPathImage};
    // Ten controls make nine links; the bound i + 1 keeps the last pair inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    // This comes last: the edits must exist, and the image folder must be connected, or its stored
    // value would not reach the label.
    ReadOptions();
}

// The children outlive this part of the window: their signals must not reach it.
TfMain::~TfMain() {
    // The edits can still be read here. QWidget deletes its children only after this body has run
    // and the members, both labels included, are gone; a signal sent that late would find its
    // handler working on destroyed objects.
    WriteOptions();
    for (QWidget* control : fRunControls) control->disconnect(this);
}

// Each edit made here is locked during a run, those of FolderEdit included, since it builds on
// this method.
QLineEdit* TfMain::Edit(const char* aName, const QRect& aPlace) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(aName));
    edit->setGeometry(aPlace);
    fRunControls.push_back(edit);
    return edit;
}

// aPlace covers the edit and its button together: the edit gives up a strip as wide as the place
// is high, and a square button fills it. For {144, 29, 521, 25} the edit is 496 wide and the
// button starts at x = 640.
QLineEdit* TfMain::FolderEdit(const char* aName, const QRect& aPlace, bool aEndsWithSeparator) {
    QLineEdit* edit = Edit(aName, aPlace.adjusted(0, 0, -aPlace.height(), 0));
    edit->setFont(SegoeUI(13));
    auto* browse = new QToolButton(this);
    browse->setObjectName(QLatin1String(aName) + QStringLiteral("Browse"));
    browse->setText(QStringLiteral("..."));
    browse->setGeometry(aPlace.right() - aPlace.height() + 1, aPlace.top(), aPlace.height(), aPlace.height());
    fRunControls.push_back(browse);
    connect(browse, &QToolButton::clicked, this, [this, edit, aEndsWithSeparator] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), edit->text());
        // A cancelled dialog answers an empty name, and the edit keeps its text.
        if (folder.isEmpty()) return;
        edit->setText(folder);
        // setText does not emit editingFinished, so the separator has to be added here.
        if (aEndsWithSeparator) FolderChanged(*edit);
    });
    // Never while typing: a separator appended at each keystroke would split the typed name.
    if (aEndsWithSeparator) connect(edit, &QLineEdit::editingFinished, this, [this, edit] { FolderChanged(*edit); });
    return edit;
}

QLabel* TfMain::Caption(const char* aName, const QString& aText, QPoint aAt) {
    auto* label = new QLabel(aText, this);
    label->setObjectName(QLatin1String(aName));
    label->move(aAt);
    // No layout sizes the label, so it takes the size of its text, in the window font that the
    // constructor sets before the first caption.
    label->adjustSize();
    return label;
}

// An options file that cannot be read gives the defaults. Older files in the
// code page are read as such; the file is written back as UTF-8.
void TfMain::ReadOptions() {
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = std::make_unique<TMemIniFile>(fAppPath + QStringLiteral("options.ini"), TIniEncoding::Utf8);
    } catch (const std::exception&) {
        // An ini without a file name stands in, so that the reads below give their defaults and
        // need no second path.
        ini = std::make_unique<TMemIniFile>(QString(), TIniEncoding::Utf8);
    }
    const QString section = QLatin1String(kSection);
    // Both run folders default to the program's folder. The separator is added on reading too, as
    // the file may hold a folder without one.
    edFolderPrev->setText(WithSeparator(ini->ReadString(section, QStringLiteral("preversion"), fAppPath)));
    edFolder30->setText(WithSeparator(ini->ReadString(section, QStringLiteral("newversion"), fAppPath)));
    edPathImage->setText(ini->ReadString(section, QStringLiteral("pathimg"), QString()));
    // The two filters differ in form: the old one is a pattern to search by, the new one a bare
    // extension.
    edFilterOld->setText(ini->ReadString(section, QStringLiteral("filterold"), QStringLiteral("*.eti")));
    edFilterNew->setText(ini->ReadString(section, QStringLiteral("filternew"), QStringLiteral(".eti")));
    edPrefix->setText(ini->ReadString(section, QStringLiteral("edPrefix"), QString()));
    edSuffix->setText(ini->ReadString(section, QStringLiteral("edSuffix"), QStringLiteral("_3_0")));
}

// Closing cannot show a box any more: a file that cannot be written is said on the error output.
void TfMain::WriteOptions() const {
    // The destructor calls this, and an exception leaving a destructor would end the program.
    try {
        TMemIniFile ini(fAppPath + QStringLiteral("options.ini"), TIniEncoding::Utf8);
        const QString section = QLatin1String(kSection);
        ini.WriteString(section, QStringLiteral("preversion"), WithSeparator(edFolderPrev->text()));
        ini.WriteString(section, QStringLiteral("newversion"), WithSeparator(edFolder30->text()));
        ini.WriteString(section, QStringLiteral("pathimg"), edPathImage->text());
        ini.WriteString(section, QStringLiteral("filterold"), edFilterOld->text());
        ini.WriteString(section, QStringLiteral("filternew"), edFilterNew->text());
        ini.WriteString(section, QStringLiteral("edPrefix"), edPrefix->text());
        ini.WriteString(section, QStringLiteral("edSuffix"), edSuffix->text());
        // The strings are gathered in memory first; this call writes them to the file.
        ini.UpdateFile();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MigrateZORVEK: the options were not saved: %s\n", e.what());
    }
}

void TfMain::FolderChanged(QLineEdit& aEdit) {
    const QString text = WithSeparator(aEdit.text());
    // The text is set only when it differs, because setText moves the cursor and clears the undo
    // history.
    if (text != aEdit.text()) aEdit.setText(text);
}

// Unlike the run folders, the image folder goes to the label without its closing slash: "/img/" is
// passed on as "/img". The cut is made on a copy, so the field keeps what was typed.
void TfMain::edPathImageChange() {
    QString text = edPathImage->text();
    if (text.isEmpty()) return;
    if (text.endsWith(u'/')) text.chop(1);
    fKZorvek->SetImageFolder(text);
}

void TfMain::SetControlsEnabled(bool aEnabled) {
    for (QWidget* control : fRunControls) control->setEnabled(aEnabled);
}

// During a run this event arrives from within the run's own event processing, with the run still
// on the call stack and using the window. The close is therefore refused, and the flag makes
// butMigrateClick close the window once Run has returned.
void TfMain::closeEvent(QCloseEvent* aEvent) {
    if (!fRunning) return QWidget::closeEvent(aEvent);
    fMigration->Stop();
    fCloseWhenDone = true;
    aEvent->ignore();
}
