/*
 * Settles the name a file is saved under, asking before a name the user did not type replaces a
 * file.
 */
#include "component/kzv_save_name.h"

#include "platform/ui_services.h"

#include <QFileInfo>

QString KZVSaveFileName(const QString& aFileName, const QStringList& aExtensions) {
    // Only the last suffix counts: "a.PNG" passes for png, while "v1.2" becomes "v1.2.png".
    if (aExtensions.contains(QFileInfo(aFileName).suffix(), Qt::CaseInsensitive)) return aFileName;
    const QString fileName = aFileName + u'.' + aExtensions.constFirst();
    if (QFileInfo::exists(fileName) &&
        !UIServices().Confirm(QStringLiteral("\"%1\" already exists. Replace it?").arg(fileName)))
        return {};
    return fileName;
}
