#pragma once

#include <QByteArray>
#include <QString>

// Writes aData as the whole file aFileName: beside it first, renamed over it
// once every byte is on disk, so that a failed write (a full disk, a size
// limit) leaves the old file and no other. Answers false with the reason in
// aError; the caller raises its own exception.
bool KZVWriteWholeFile(const QString& aFileName, const QByteArray& aData, QString& aError);
