#include "wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wholefile {

int SystemCalls::open(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t SystemCalls::write(int fd, const void *data, size_t size) { return ::write(fd, data, size); }
int SystemCalls::fdatasync(int fd) { return ::fdatasync(fd); }
int SystemCalls::close(int fd) { return ::close(fd); }
int SystemCalls::rename(const char *from, const char *to) { return ::rename(from, to); }
int SystemCalls::fsync(int fd) { return ::fsync(fd); }

namespace {

SystemCalls realCalls;
SystemCalls *calls = &realCalls;

QString systemReason(int code) { return qt_error_string(code); }

// Writes all of data, going on after short writes; false with errno set on
// failure. A write that takes nothing counts as a full disk.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = calls->write(fd, data, static_cast<size_t>(qMin<qsizetype>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A sync the file system does not offer (EINVAL) is no failure: there is
// nothing more it could do.
bool dataSync(int fd) { return calls->fdatasync(fd) == 0 || errno == EINVAL; }

// Reads a whole open file from its start with ordinary reads.
bool readBack(int fd, QByteArray &out)
{
    out.clear();
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buffer, n);
        at += n;
    }
}

bool rewriteFrom(int fd, const QByteArray &bytes)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes.constData(), bytes.size())
        && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && dataSync(fd);
}

// The folder may not be written to, but the file may: rewrite the file where
// it is, keeping its old bytes to put back if the new ones cannot be stored
// (they fit, since they filled the file before).
bool writeInPlace(const QByteArray &target, const QByteArray &bytes, QString &error)
{
    const int fd = calls->open(target.constData(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        error = systemReason(errno);
        return false;
    }
    QByteArray old;
    if (!readBack(fd, old)) {
        error = systemReason(errno);
        calls->close(fd);
        return false;
    }
    if (!rewriteFrom(fd, bytes)) {
        const int code = errno;
        error = systemReason(code);
        if (rewriteFrom(fd, old))
            error += QCoreApplication::translate("wholefile", "; the old file was put back as it was");
        else
            error += QCoreApplication::translate("wholefile", "; the old file could not be put back whole (%1)")
                         .arg(systemReason(errno));
        calls->close(fd);
        return false;
    }
    if (calls->close(fd) != 0) {
        error = systemReason(errno);
        return false;
    }
    return true;
}

bool writeDevice(const QByteArray &target, const QByteArray &bytes, QString &error)
{
    const int fd = calls->open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) {
        error = systemReason(errno);
        return false;
    }
    if (!writeAll(fd, bytes.constData(), bytes.size())) {
        error = systemReason(errno);
        calls->close(fd);
        return false;
    }
    if (calls->close(fd) != 0) {
        error = systemReason(errno);
        return false;
    }
    return true;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

} // namespace

void preferLargePages(char *data, qsizetype size)
{
    constexpr quintptr kLarge = 2 * 1024 * 1024;
    if (size < qsizetype(2 * kLarge))
        return;
    const auto from = (reinterpret_cast<quintptr>(data) + kLarge - 1) & ~(kLarge - 1);
    const auto to = (reinterpret_cast<quintptr>(data) + size) & ~(kLarge - 1);
    // Advice only: where the system has no large pages the buffer works as before.
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
}

SystemCalls *setSystemCalls(SystemCalls *replacement)
{
    SystemCalls *previous = calls == &realCalls ? nullptr : calls;
    calls = replacement ? replacement : &realCalls;
    return previous;
}

bool write(const QString &path, const QByteArray &bytes, QString &error)
{
    if (path.isEmpty()) {
        error = QCoreApplication::translate("wholefile", "no file name was given");
        return false;
    }
    QByteArray target = QFile::encodeName(path);
    struct stat st;
    bool exists = false;
    if (::stat(target.constData(), &st) == 0) {
        exists = true;
        if (S_ISCHR(st.st_mode))
            return writeDevice(target, bytes, error);
        // A folder, a pipe or a socket is refused: opening a pipe would wait forever.
        if (!S_ISREG(st.st_mode)) {
            error = QCoreApplication::translate("wholefile", "it is not a file");
            return false;
        }
        // Replace what a link points to, not the link itself.
        if (char *real = ::realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    } else if (errno != ENOENT) {
        error = systemReason(errno);
        return false;
    }

    const QByteArray folder = folderOf(target);
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/." + base + '.'
                  + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = calls->open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int code = errno;
        if (exists && (code == EACCES || code == EPERM))
            return writeInPlace(target, bytes, error);
        error = systemReason(code);
        return false;
    }
    // The new file keeps the old one's permissions.
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);

    const auto fail = [&](bool open) {
        error = systemReason(errno);
        if (open)
            calls->close(fd);
        ::unlink(temporary.constData());
        return false;
    };
    if (!writeAll(fd, bytes.constData(), bytes.size()) || !dataSync(fd))
        return fail(true);
    if (calls->close(fd) != 0)
        return fail(false);
    if (calls->rename(temporary.constData(), target.constData()) != 0)
        return fail(false);

    // The rename itself must reach the disk too.
    const int dir = calls->open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir >= 0) {
        const bool synced = calls->fsync(dir) == 0 || errno == EINVAL;
        const int code = errno;
        calls->close(dir);
        if (!synced) {
            error = QCoreApplication::translate("wholefile", "the new file is in place, but the system could not confirm it "
                                   "reached the disk (%1)")
                        .arg(systemReason(code));
            return false;
        }
    }
    return true;
}

bool read(const QString &path, qint64 maxBytes, QByteArray &bytes, QString &error)
{
    if (path.isEmpty()) {
        error = QCoreApplication::translate("wholefile", "no file name was given");
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QCoreApplication::translate("wholefile", "the file does not exist");
        return false;
    }
    if (!info.isFile()) {
        error = QCoreApplication::translate("wholefile", "it is not a file");
        return false;
    }
    if (info.size() > maxBytes) {
        error = QCoreApplication::translate("wholefile", "it is too large (%1 bytes)").arg(info.size());
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    // One read sized from the file's length; then in steps up to the limit,
    // so a file that grows while it is read cannot exhaust memory either.
    QByteArray out(info.size(), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < out.size()) {
        const qint64 n = file.read(out.data() + have, out.size() - have);
        if (n < 0) {
            error = file.errorString();
            return false;
        }
        if (n == 0)
            break;
        have += n;
    }
    out.truncate(have);
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0) {
            error = file.errorString();
            return false;
        }
        if (n == 0)
            break;
        if (out.size() + n > maxBytes) {
            error = QCoreApplication::translate("wholefile", "it is too large (over %1 bytes)").arg(maxBytes);
            return false;
        }
        out.append(buffer, n);
    }
    bytes = std::move(out);
    return true;
}

} // namespace wholefile
