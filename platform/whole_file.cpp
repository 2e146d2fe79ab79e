#include "platform/whole_file.h"

#include <QSaveFile>

// Unbuffered, so that a short write shows: a buffered QSaveFile flushes what
// fits and still commits.
bool KZVWriteWholeFile(const QString& aFileName, const QByteArray& aData, QString& aError) {
    QSaveFile file(aFileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(aData) == aData.size() &&
        file.size() == aData.size() && file.commit())
        return true;
    aError = file.error() == QFileDevice::NoError
                 ? QStringLiteral("not every byte could be written (is the disk full?)")
                 : file.errorString();
    return false;
}
