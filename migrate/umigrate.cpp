#include "migrate/umigrate.h"

#include "component/kzv_vcl.h"
#include "legacy/zvlab.h"
#include "migrate/umigrate_run.h"
#include "platform/ini_file.h"
#include "platform/ui_services.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr const char* kSection = "opciones";
const QString kLinkColor = QStringLiteral("color: black");
const QString kLinkHoverColor = QStringLiteral("color: #FF8000");

QFont SegoeUI(int aPixels, bool aBold = false) {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(aPixels);
    font.setBold(aBold);
    return font;
}

// The maker's page: opened in the browser, orange under the mouse.
class TLinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void enterEvent(QEnterEvent*) override { setStyleSheet(kLinkHoverColor); }
    void leaveEvent(QEvent*) override { setStyleSheet(kLinkColor); }
    void mousePressEvent(QMouseEvent*) override { QDesktopServices::openUrl(QUrl(text())); }
};

const QStringList kInstructions{
    QStringLiteral("- Select the folder where ZORVEK files from previous versions are located. Indicate the file "),
    QStringLiteral("extension to search for."),
    QString(),
    QStringLiteral("- Select the folder where the files with the new ZORVEK version will be saved. Indicate the "),
    QStringLiteral("extension in which they will be saved."),
    QString(),
    QStringLiteral("- Select the images folder for ZORVEK VCL 3.0 version"),
    QString(),
    QStringLiteral("-Indicate whether you want to write a prefix and/or a prefix to the name of the new file"),
    QString(),
    QStringLiteral("- Check Only Bitmap if the previous version was configured to work only with TBitmap images"),
};

}  // namespace

TfMain::TfMain(const QString& aAppPath, QWidget* aParent)
    : QWidget(aParent,
              Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      fAppPath(aAppPath),
      fKZorvek(std::make_unique<TKZorvek>()),
      fZVLab(std::make_unique<TZVLab>()),
      fMigration(std::make_unique<TMigration>(*fZVLab, *fKZorvek, aAppPath)) {
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(QStringLiteral("ZORVEK VCL Files migration from < 3 to 3.0"));
    setFixedSize(727, 445);
    setFont(SegoeUI(12));

    for (const auto& [name, place] :
         {std::pair{"imgLogo", QRect(519, 371, 200, 62)}, std::pair{"imgZorvek", QRect(8, 8, 120, 120)}}) {
        auto* image = new QLabel(this);
        image->setObjectName(QLatin1String(name));
        image->setGeometry(place);
    }
    edFolderPrev = FolderEdit("edFolderPrev", {144, 29, 521, 25}, true);
    Caption("Label1", QStringLiteral("ZORVEK files versions < 3"), {144, 8});
    Caption("Label2", QStringLiteral("ZORVEK files versions = 3"), {144, 64});
    edFolder30 = FolderEdit("edFolder30", {144, 85, 521, 25}, true);
    const auto edit = [this](const char* aName, const QRect& aPlace) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(aName));
        e->setGeometry(aPlace);
        return e;
    };
    edFilterOld = edit("edFilterOld", {670, 29, 48, 25});
    edFilterNew = edit("edFilterNew", {670, 85, 48, 25});

    butMigrate = new QPushButton(QStringLiteral("MIGRATE "), this);
    butMigrate->setObjectName(QStringLiteral("butMigrate"));
    butMigrate->setGeometry(8, 144, 120, 244);
    butMigrate->setFont(SegoeUI(19, true));
    connect(butMigrate, &QPushButton::clicked, this, [this] { butMigrateClick(); });

    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setGeometry(144, 171, 575, 194);
    memInfo->setReadOnly(true);
    memInfo->setFont(SegoeUI(13));
    memInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memInfo->setPlainText(kInstructions.join(u'\n'));

    linkZorvek = new TLinkLabel(QStringLiteral("https://www.example.com/zorvek"), this);
    linkZorvek->setObjectName(QStringLiteral("linkZorvek"));
    linkZorvek->setGeometry(144, 394, 353, 25);
    linkZorvek->setAlignment(Qt::AlignCenter);
    linkZorvek->setCursor(Qt::PointingHandCursor);
    linkZorvek->setFont(SegoeUI(19));
    linkZorvek->setStyleSheet(kLinkColor);

    edPrefix = edit("edPrefix", {568, 56, 50, 25});
    edPrefix->setToolTip(QStringLiteral("add prefix to filename"));
    Caption("Label3", QStringLiteral("Prefix:"), {529, 60});
    Caption("Label4", QStringLiteral("Suffix:"), {629, 61});
    edSuffix = edit("edSuffix", {671, 57, 48, 25});
    edSuffix->setToolTip(QStringLiteral("add suffix to filename"));

    ckOnlyBitmap = new QCheckBox(QStringLiteral("Only Bitmap"), this);
    ckOnlyBitmap->setObjectName(QStringLiteral("ckOnlyBitmap"));
    ckOnlyBitmap->setGeometry(622, 6, 97, 17);
    connect(ckOnlyBitmap, &QCheckBox::toggled, this, [this](bool aOn) { fZVLab->SetOnlyBitmap(aOn); });

    Caption("Label5", QStringLiteral("Folder images 3.0"), {144, 119});
    edPathImage = FolderEdit("edPathImage", {144, 140, 521, 25}, false);
    connect(edPathImage, &QLineEdit::textChanged, this, [this] { edPathImageChange(); });

    const QWidget* order[] = {edFolderPrev, edFolder30, edFilterOld, edFilterNew,  butMigrate,
                              memInfo,      edPrefix,   edSuffix,    ckOnlyBitmap, edPathImage};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    ReadOptions();
}

TfMain::~TfMain() { WriteOptions(); }

QLineEdit* TfMain::FolderEdit(const char* aName, const QRect& aPlace, bool aEndsWithSeparator) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(aName));
    edit->setGeometry(aPlace.adjusted(0, 0, -aPlace.height(), 0));
    edit->setFont(SegoeUI(13));
    auto* browse = new QToolButton(this);
    browse->setObjectName(QLatin1String(aName) + QStringLiteral("Browse"));
    browse->setText(QStringLiteral("..."));
    browse->setGeometry(aPlace.right() - aPlace.height() + 1, aPlace.top(), aPlace.height(), aPlace.height());
    connect(browse, &QToolButton::clicked, this, [this, edit] {
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), edit->text());
        if (!folder.isEmpty()) edit->setText(folder);
    });
    if (aEndsWithSeparator) connect(edit, &QLineEdit::textChanged, this, [this, edit] { FolderChanged(*edit); });
    return edit;
}

QLabel* TfMain::Caption(const char* aName, const QString& aText, QPoint aAt) {
    auto* label = new QLabel(aText, this);
    label->setObjectName(QLatin1String(aName));
    label->move(aAt);
    label->adjustSize();
    return label;
}

void TfMain::ReadOptions() {
    const TMemIniFile ini(fAppPath + QStringLiteral("options.ini"));
    const QString section = QLatin1String(kSection);
    edFolderPrev->setText(ini.ReadString(section, QStringLiteral("preversion"), fAppPath));
    edFolder30->setText(ini.ReadString(section, QStringLiteral("newversion"), fAppPath));
    edPathImage->setText(ini.ReadString(section, QStringLiteral("pathimg"), QString()));
    edFilterOld->setText(ini.ReadString(section, QStringLiteral("filterold"), QStringLiteral("*.eti")));
    edFilterNew->setText(ini.ReadString(section, QStringLiteral("filternew"), QStringLiteral(".eti")));
    edPrefix->setText(ini.ReadString(section, QStringLiteral("edPrefix"), QString()));
    edSuffix->setText(ini.ReadString(section, QStringLiteral("edSuffix"), QStringLiteral("_3_0")));
}

void TfMain::WriteOptions() const {
    TMemIniFile ini(fAppPath + QStringLiteral("options.ini"));
    const QString section = QLatin1String(kSection);
    ini.WriteString(section, QStringLiteral("preversion"), edFolderPrev->text());
    ini.WriteString(section, QStringLiteral("newversion"), edFolder30->text());
    ini.WriteString(section, QStringLiteral("pathimg"), edPathImage->text());
    ini.WriteString(section, QStringLiteral("filterold"), edFilterOld->text());
    ini.WriteString(section, QStringLiteral("filternew"), edFilterNew->text());
    ini.WriteString(section, QStringLiteral("edPrefix"), edPrefix->text());
    ini.WriteString(section, QStringLiteral("edSuffix"), edSuffix->text());
    ini.UpdateFile();
}

void TfMain::FolderChanged(QLineEdit& aEdit) {
    const QString text = aEdit.text();
    if (!text.isEmpty() && !text.endsWith(u'/')) aEdit.setText(text + u'/');
}

void TfMain::edPathImageChange() {
    QString text = edPathImage->text();
    if (text.isEmpty()) return;
    if (text.endsWith(u'/')) text.chop(1);
    fKZorvek->SetImageFolder(text);
}

void TfMain::butMigrateClick() {
    const struct {
        QLineEdit* edit;
        QString message;
    } folders[] = {
        {edFolderPrev, QStringLiteral("You need to specify a valid previous files folder")},
        {edFolder30, QStringLiteral("You need to specify a valid new files folder")},
    };
    for (const auto& f : folders) {
        if (TMigration::ValidFolder(f.edit->text())) continue;
        UIServices().ShowMessage(f.message);
        f.edit->setFocus();
        return;
    }
    const QStringList files = TMigration::FindFiles(edFolderPrev->text(), edFilterOld->text());
    if (files.isEmpty()) {
        UIServices().ShowMessage(
            QStringLiteral("No files matching your search criteria were found in the previous versions folder"));
        return;
    }
    if (!UIServices().Confirm(QStringLiteral("Update %1 files from previous version to 3.0?").arg(files.size())))
        return;
    const TBusyCursor busy;
    memInfo->clear();
    TMigrateSettings settings;
    settings.FolderPrev = edFolderPrev->text();
    settings.Folder30 = edFolder30->text();
    settings.FilterOld = edFilterOld->text();
    settings.FilterNew = edFilterNew->text();
    settings.Prefix = edPrefix->text();
    settings.Suffix = edSuffix->text();
    fMigration->Run(settings, files, [this](const QString& aLine) {
        memInfo->appendPlainText(aLine);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}
