#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Reading and writing a file in one go, for the program's small files.
namespace wholefile {

// Replaces path's content with bytes atomically: the new bytes go into a
// temporary file beside the target, which is written whole, synced to disk,
// closed and only then renamed over the target, so a full disk or a failing
// device leaves the old file byte for byte as it was. A symbolic link is
// followed and its target replaced. When the folder does not let a temporary
// file be made but the target itself may be written, the target is rewritten
// in place, and its old bytes are put back if that fails. An existing
// character device is written in place; any other target that is not a
// regular file is refused. On failure error holds the reason, in the system's
// words where the system gave one ("No space left on device").
bool write(const QString &path, const QByteArray &bytes, QString &error);

// Reads a regular file whole with ordinary reads (a file that shrinks while it
// is read gives a short result, never a crash); refuses anything that is not a
// regular file or is larger than maxBytes, so a wrong choice in a file dialog
// cannot exhaust memory.
bool read(const QString &path, qint64 maxBytes, QByteArray &bytes, QString &error);

// Asks the system to back [data, data + size) with large pages where it can.
// A buffer of tens of megabytes is otherwise filled one 4 KiB page fault at a
// time, which costs more than filling it; small buffers are left alone.
void preferLargePages(char *data, qsizetype size);

// The system calls write() makes, one virtual each, so a test can make any
// step fail. Each returns what the system call of the same name returns and
// leaves its reason in errno.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void *data, size_t size);
    virtual int fdatasync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int fsync(int fd); // of the folder, after the rename
};

// Installs calls for write() to use (not owned; nullptr restores the real
// ones); returns the previous ones. For tests.
SystemCalls *setSystemCalls(SystemCalls *calls);

} // namespace wholefile
