#pragma once

#include <QByteArray>
#include <QString>

// Writes aData under a temporary name beside aFileName (".<name>.part") and
// renames it over the file, so that the file is whole or as it was. With
// aSync the data reaches the disk before the rename; a batch of files written
// without it is made durable at once by SyncFileSystemOf. An existing file
// keeps its permissions. Raises EInOutError; the temporary file is removed.
void WriteFileReplacing(const QString& aFileName, const QByteArray& aData, bool aSync);

// The temporary name WriteFileReplacing writes aFileName under.
QString PartFileName(const QString& aFileName);

// Makes every write to the file system that holds aPath durable; raises
// EInOutError when the system reports that some did not reach the disk.
void SyncFileSystemOf(const QString& aPath);
