/*
 * Writes a file through a temporary one in the same folder and renames it into place once the data
 * is written and closed. After the temporary file is open, every failing step passes through one
 * handler that removes it and raises EInOutError with the system's reason. A descriptor guard
 * closes the file on the way out.
 */
#include "platform/atomic_file.h"

#include "platform/exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int aError) { return QString::fromLocal8Bit(std::strerror(aError)); }

// The file descriptor, closed when it goes.
struct TDescriptor {
    int Fd;
    ~TDescriptor() {
        if (Fd >= 0) ::close(Fd);
    }
    // Closes now, answering the error of the close (0 if none).
    int Close() {
        const int result = ::close(Fd);
        // Cleared even when the close fails, since Linux has released the descriptor by then and
        // closing it again could hit one that was reused.
        Fd = -1;
        return result == 0 ? 0 : errno;
    }
};

// The error of writing every byte, 0 when all went.
int WriteAll(int aFd, const QByteArray& aData) {
    const char* at = aData.constData();
    qsizetype left = aData.size();
    while (left > 0) {
        const ssize_t written = ::write(aFd, at, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A write that makes no progress would otherwise repeat this loop for ever.
        if (written == 0) return EIO;
        at += written;
        left -= written;
    }
    return 0;
}

}  // namespace

QString PartFileName(const QString& aFileName) {
    const QFileInfo info(aFileName);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
}

void WriteFileReplacing(const QString& aFileName, const QByteArray& aData, bool aSync) {
    const QByteArray target = QFile::encodeName(aFileName);
    const QByteArray part = QFile::encodeName(PartFileName(aFileName));
    const auto fail = [&](int aError) {
        ::unlink(part.constData());
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(aFileName, SystemError(aError)));
    };
    TDescriptor file{::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (file.Fd < 0) throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(aFileName, SystemError(errno)));
    if (const int error = WriteAll(file.Fd, aData)) fail(error);
    if (aSync && ::fdatasync(file.Fd) != 0) fail(errno);
    if (const int error = file.Close()) fail(error);
    // A new name needs no look at the old file; a file it replaces lends its permissions.
    if (::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return;
    // EEXIST means the name is taken, EINVAL that the file system lacks the no-replace flag; both
    // go on to a plain rename.
    if (errno != EEXIST && errno != EINVAL) fail(errno);
    struct stat existing {};
    // The mask drops the file type bits: mode 0100640 lends 0640. If there is no old file, the new
    // one keeps its mode.
    if (::stat(target.constData(), &existing) == 0 && ::chmod(part.constData(), existing.st_mode & 07777) != 0)
        fail(errno);
    if (::rename(part.constData(), target.constData()) != 0) fail(errno);
}

void SyncFileSystemOf(const QString& aPath) {
    TDescriptor folder{::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_CLOEXEC)};
    if (folder.Fd < 0 || ::syncfs(folder.Fd) != 0)
        throw EInOutError(QStringLiteral("Cannot make the files in %1 durable: %2").arg(aPath, SystemError(errno)));
}
