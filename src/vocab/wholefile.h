#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

// Reading a file in one go, and replacing one durably, from a buffer or as
// its bytes are made.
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
// words where the system gave one ("No space left on device"). A replaced file
// of a megabyte or more is let go of on a thread of its own, where the system
// frees its blocks (settle() waits for that).
bool write(const QString &path, const QByteArray &bytes, QString &error);

class Output;

// Makes a file's bytes into out, piece by piece. Returns false with a reason
// when the bytes cannot be made (a character the format cannot carry).
using Producer = std::function<bool(Output &out, QString &reason)>;

// The same durable replacement for bytes made while they are written: each
// piece goes to the system as soon as it is full and the device is asked to
// start storing it, so making the rest and storing what is made overlap, and
// no buffer of the whole file is needed. Every step and every failure is as
// for write() above; a file the producer gives up on is never put in place.
// When the producer fails its reason is the error, as it would have been had
// the bytes been made before writing.
bool write(const QString &path, const Producer &produce, QString &error);

// Runs produce into memory: the bytes the streamed write would store. out is
// left untouched when the producer fails.
bool produce(const Producer &produce, QByteArray &out, QString &reason);

// Where a run's pieces go: the temporary file, memory, or nowhere.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void store(const char *data, qsizetype size, qint64 offset) = 0;
    virtual void restart() = 0;
    // About how many bytes the file will take, so that their room on the disk can be taken at once.
    virtual void expect(qint64 bytes) { (void)bytes; }
};

// Bytes written in order from one place in the file on, through one piece of
// memory that is handed on each time more room is asked for than is left.
class Run {
public:
    Run(Run &&) noexcept;
    ~Run();

    // At least n bytes of room after what is made so far; valid until the next
    // room(), append() or flush().
    char *room(qsizetype n) { return m_end - m_at >= n ? m_at : more(n); }
    // Where the room room() gave ends.
    char *limit() const { return m_end; }
    // The bytes up to end, within the last room, are made.
    void made(const char *end) { m_at = const_cast<char *>(end); }
    // Bytes made elsewhere, after what is made so far.
    void append(const char *data, qsizetype size);
    // Hands on what is made.
    void flush();
    // Where in the file the next byte goes.
    qint64 offset() const;
    // Called with every run of bytes as it is handed on, in order (for a checksum).
    void watch(std::function<void(const char *, qsizetype)> watcher) { m_watch = std::move(watcher); }

private:
    friend class Output;
    Run(Sink *sink, qint64 offset, int slot);
    char *more(qsizetype n);
    Sink *m_sink;
    qint64 m_offset;     // where the piece's first byte goes
    int m_slot;          // which of the reused pieces of memory
    char *m_begin = nullptr;
    char *m_at = nullptr;
    char *m_end = nullptr;
    std::function<void(const char *, qsizetype)> m_watch;
};

// The file a producer fills: a run from its start, and at most one more from
// a later place (a file whose second part's place is known before its first
// is made can make both in one pass).
class Output {
public:
    explicit Output(Sink *sink);
    ~Output();
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    Run &run() { return m_first; }
    // The run from offset on; there is one at a time beside run().
    Run &runAt(qint64 offset);
    // Drops everything made so far: the producer starts the file again.
    void restart();
    // About how many bytes the file will take (more is fine, fewer loses
    // nothing): the file system then takes their room in one step, not piece
    // by piece as the device stores them.
    void expect(qint64 bytes) { m_sink->expect(bytes); }
    // Hands on what every run holds (the write does this when the producer is done).
    void finish();

private:
    Sink *m_sink;
    Run m_first;
    std::unique_ptr<Run> m_second;
};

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
    // The streamed write: a move to where the next piece goes (its pieces
    // themselves go through write()), the device asked to start storing a
    // piece, and a restart's truncation.
    virtual off_t lseek(int fd, off_t offset, int whence);
    virtual int syncFileRange(int fd, off_t offset, off_t size);
    virtual int ftruncate(int fd, off_t size);
    // Room on the disk taken ahead, the file's size left as it is.
    virtual int fallocate(int fd, off_t offset, off_t size);
    // The kind of file system a descriptor's file is on (statfs's f_type).
    virtual int fileSystemKind(int fd, long &kind);
};

// Waits until every replaced file write() let go of is closed, so that the
// system's freeing of its blocks is done. For benchmarks: one save's freeing
// is then not timed as part of whatever comes next.
void settle();

// Installs calls for write() to use (not owned; nullptr restores the real
// ones); returns the previous ones. For tests.
SystemCalls *setSystemCalls(SystemCalls *calls);

} // namespace wholefile
