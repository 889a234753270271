#include "wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <deque>
#include <mutex>
#include <condition_variable>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace wholefile {

int SystemCalls::open(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t SystemCalls::write(int fd, const void *data, size_t size) { return ::write(fd, data, size); }
int SystemCalls::fdatasync(int fd) { return ::fdatasync(fd); }
int SystemCalls::close(int fd) { return ::close(fd); }
int SystemCalls::rename(const char *from, const char *to) { return ::rename(from, to); }
int SystemCalls::fsync(int fd) { return ::fsync(fd); }
off_t SystemCalls::lseek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }
int SystemCalls::syncFileRange(int fd, off_t offset, off_t size)
{
    return ::sync_file_range(fd, offset, size, SYNC_FILE_RANGE_WRITE);
}
int SystemCalls::ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int SystemCalls::fallocate(int fd, off_t offset, off_t size) { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, size); }
int SystemCalls::fileSystemKind(int fd, long &kind)
{
    struct statfs st;
    if (::fstatfs(fd, &st) != 0)
        return -1;
    kind = static_cast<long>(st.f_type);
    return 0;
}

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

// How much a streamed write hands the system at a time: large enough that
// each hand-over costs little, small enough that the device starts on the
// first piece while the later ones are still being made.
constexpr qsizetype kPieceBytes = qsizetype(1) << 20;

// A file system that cannot start storing a range early (or a kernel without
// the call) only loses the overlap.
bool rangeSyncOffered(int code) { return code == EINVAL || code == ENOSYS || code == ESPIPE || code == EOPNOTSUPP; }

// Asks the device to start storing each piece, on a thread of its own: the
// asking submits the piece's pages to the device, which takes about a tenth of
// a millisecond a megabyte that the next piece need not wait for.
class RangeStarter {
public:
    explicit RangeStarter(int fd) : m_fd(fd), m_thread([this] { work(); }) {}
    ~RangeStarter() { finish(); }
    void start(qint64 offset, qint64 size)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ranges.push_back({offset, size});
        m_wake.notify_one();
    }
    // Waits for every range asked for; gives the reason of the first that
    // failed for more than the system not offering it, or 0.
    int finish()
    {
        if (m_thread.joinable()) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_closing = true;
                m_wake.notify_one();
            }
            m_thread.join();
        }
        return m_code;
    }

private:
    void work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_closing || !m_ranges.empty(); });
            if (m_ranges.empty())
                return;
            const auto [offset, size] = m_ranges.front();
            m_ranges.pop_front();
            lock.unlock();
            const int code = calls->syncFileRange(m_fd, static_cast<off_t>(offset), static_cast<off_t>(size)) == 0
                               ? 0
                               : errno;
            lock.lock();
            if (code != 0 && !rangeSyncOffered(code) && m_code == 0)
                m_code = code;
        }
    }
    int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<qint64, qint64>> m_ranges;
    bool m_closing = false;
    int m_code = 0;
    std::thread m_thread;
};

// The temporary file of a streamed write.
class FileSink final : public Sink {
public:
    explicit FileSink(int fd) : m_fd(fd) {}
    ~FileSink() override { finishRanges(); }
    // Waits for the device to have been asked to start on every piece; before
    // the file is synced or closed.
    void finishRanges()
    {
        if (!m_starter)
            return;
        const int code = m_starter->finish();
        m_starter.reset();
        if (code != 0 && m_code == 0)
            m_code = code;
    }
    void store(const char *data, qsizetype size, qint64 offset) override
    {
        while (size > 0 && m_code == 0) {
            const qsizetype piece = qMin(size, kPieceBytes);
            storePiece(data, piece, offset);
            data += piece;
            size -= piece;
            offset += piece;
        }
    }
    void restart() override
    {
        // Nothing stored yet (the usual case: a list shows at its first text
        // that it needs the other form) needs no truncation.
        if (m_code == 0 && m_extent > 0) {
            if (calls->ftruncate(m_fd, 0) != 0)
                m_code = errno;
            m_reserved = 0; // the truncation gave the room taken ahead back
        }
        m_extent = 0;
        // The position stays where it was: the next piece moves back to the start.
    }
    void expect(qint64 bytes) override
    {
        // Advice: a file system without it, or a disk too full for all of
        // it at once, stores the pieces as they come.
        if (m_code == 0 && bytes > m_reserved && calls->fallocate(m_fd, 0, static_cast<off_t>(bytes)) == 0)
            m_reserved = bytes;
    }
    // Gives back room taken ahead that the file did not fill.
    void release()
    {
        if (m_code == 0 && m_reserved > m_extent && calls->ftruncate(m_fd, static_cast<off_t>(m_extent)) != 0)
            m_code = errno;
    }
    int failure() const { return m_code; }

private:
    void storePiece(const char *data, qsizetype size, qint64 offset)
    {
        // A file made in order needs no moves; one made in two runs moves
        // where the next piece is another run's.
        if (offset != m_position && calls->lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) != offset) {
            m_code = errno;
            return;
        }
        if (!writeAll(m_fd, data, size)) {
            m_code = errno;
            return;
        }
        m_position = offset + size;
        m_extent = qMax(m_extent, m_position);
        // The device starts on this piece now; the final sync then waits for
        // less. The first piece is asked for here: a file of one piece needs no thread.
        if (m_pieces++ > 0) {
            try {
                if (!m_starter)
                    m_starter = std::make_unique<RangeStarter>(m_fd);
                m_starter->start(offset, size);
                return;
            } catch (const std::system_error &) {
                // no thread to be had: asked for here
            }
        }
        if (calls->syncFileRange(m_fd, static_cast<off_t>(offset), static_cast<off_t>(size)) != 0
            && !rangeSyncOffered(errno))
            m_code = errno;
    }
    int m_fd;
    std::unique_ptr<RangeStarter> m_starter;
    int m_pieces = 0;
    qint64 m_position = 0; // where the file's position is
    qint64 m_extent = 0;   // how far the file has been written
    qint64 m_reserved = 0; // how far room was taken ahead
    int m_code = 0; // the reason of the first failure; later pieces are dropped
};

// The bytes a producer makes, kept in memory.
class MemorySink final : public Sink {
public:
    void store(const char *data, qsizetype size, qint64 offset) override
    {
        const qsizetype end = static_cast<qsizetype>(offset) + size;
        if (end > bytes.size()) {
            if (end > bytes.capacity())
                bytes.reserve(qMax(end, 2 * bytes.capacity()));
            bytes.resize(end);
        }
        std::memcpy(bytes.data() + offset, data, size);
    }
    void restart() override { bytes.resize(0); }
    void expect(qint64 size) override
    {
        if (size > bytes.capacity()) {
            bytes.reserve(size);
            preferLargePages(bytes.data(), bytes.capacity());
        }
    }
    QByteArray bytes;
};

// Bytes nobody keeps: a write that has failed already lets its producer finish,
// so that a reason of the producer's still comes first.
class DiscardSink final : public Sink {
public:
    void store(const char *, qsizetype, qint64) override {}
    void restart() override {}
};

// The pieces of memory runs fill, one per run, kept from one write to the next
// so that no write pays for fresh pages.
struct Piece {
    std::unique_ptr<char[]> data;
    qsizetype size = 0;
};
thread_local Piece pieces[2];

char *pieceOf(int slot, qsizetype atLeast)
{
    Piece &p = pieces[slot];
    if (p.size < atLeast) {
        const qsizetype size = qMax(atLeast, kPieceBytes);
        p.data.reset(new char[size]);
        p.size = size;
    }
    return p.data.get();
}

// Whether holding the replaced file open across the rename is worth it: its
// blocks take long to free only when there are many, and a network file
// system keeps an open file that lost its name as a visible ".nfs" file.
bool holdOldFile(int fd, qint64 oldSize)
{
    if (oldSize < kPieceBytes)
        return false;
    long kind = 0;
    if (calls->fileSystemKind(fd, kind) != 0)
        return false;
    constexpr long kNfs = 0x6969, kSmb = 0x517B, kCifs = 0xFF534D42, kSmb2 = 0xFE534D42, kFuse = 0x65735546;
    return kind != kNfs && kind != kSmb && kind != kCifs && kind != kSmb2 && kind != kFuse;
}

// Closes a descriptor of a replaced file on a thread of its own, where the
// system's freeing of the file's blocks keeps nobody waiting. Calls a test
// installed are made here, before write() returns.
// How many are still being closed. Never destroyed: a closing thread may
// still end while the program exits.
struct Closing {
    std::mutex mutex;
    std::condition_variable done;
    int pending = 0;
};
Closing &closing()
{
    static Closing *const c = new Closing;
    return *c;
}

void closeLater(int fd)
{
    if (calls != &realCalls) {
        calls->close(fd);
        return;
    }
    Closing &c = closing();
    {
        const std::lock_guard<std::mutex> lock(c.mutex);
        ++c.pending;
    }
    try {
        std::thread([fd, &c] {
            ::close(fd);
            const std::lock_guard<std::mutex> lock(c.mutex);
            --c.pending;
            c.done.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        ::close(fd); // no thread to be had: the caller waits for the freeing instead
        const std::lock_guard<std::mutex> lock(c.mutex);
        --c.pending;
    }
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

Run::Run(Sink *sink, qint64 offset, int slot) : m_sink(sink), m_offset(offset), m_slot(slot) {}
Run::Run(Run &&) noexcept = default;
Run::~Run() = default;

char *Run::more(qsizetype n)
{
    flush();
    if (m_end - m_begin < n || !m_begin) {
        m_begin = m_at = pieceOf(m_slot, n);
        m_end = m_begin + pieces[m_slot].size;
    }
    return m_at;
}

void Run::append(const char *data, qsizetype size)
{
    if (m_end - m_at >= size) {
        std::memcpy(m_at, data, size);
        m_at += size;
        return;
    }
    // Large bytes go from where they are, without a copy.
    flush();
    if (size >= kPieceBytes) {
        if (m_watch)
            m_watch(data, size);
        m_sink->store(data, size, m_offset);
        m_offset += size;
        return;
    }
    char *at = room(size);
    std::memcpy(at, data, size);
    m_at = at + size;
}

void Run::flush()
{
    const qsizetype size = m_at - m_begin;
    if (size <= 0)
        return;
    if (m_watch)
        m_watch(m_begin, size);
    m_sink->store(m_begin, size, m_offset);
    m_offset += size;
    m_at = m_begin;
}

qint64 Run::offset() const { return m_offset + (m_at - m_begin); }

Output::Output(Sink *sink) : m_sink(sink), m_first(sink, 0, 0) {}
Output::~Output() = default;

Run &Output::runAt(qint64 offset)
{
    if (m_second)
        m_second->flush();
    m_second.reset(new Run(m_sink, offset, 1));
    return *m_second;
}

void Output::restart()
{
    m_first.m_at = m_first.m_begin;
    m_first.m_offset = 0;
    m_second.reset();
    m_sink->restart();
}

void Output::finish()
{
    m_first.flush();
    if (m_second)
        m_second->flush();
}

bool produce(const Producer &producer, QByteArray &out, QString &reason)
{
    MemorySink sink;
    Output output(&sink);
    if (!producer(output, reason))
        return false;
    output.finish();
    out = std::move(sink.bytes);
    return true;
}

void settle()
{
    Closing &c = closing();
    std::unique_lock<std::mutex> lock(c.mutex);
    c.done.wait(lock, [&] { return c.pending == 0; });
}

SystemCalls *setSystemCalls(SystemCalls *replacement)
{
    SystemCalls *previous = calls == &realCalls ? nullptr : calls;
    calls = replacement ? replacement : &realCalls;
    return previous;
}

bool write(const QString &path, const QByteArray &bytes, QString &error)
{
    return write(path, [&](Output &out, QString &) {
        out.expect(bytes.size());
        out.run().append(bytes.constData(), bytes.size());
        return true;
    }, error);
}

bool write(const QString &path, const Producer &producer, QString &error)
{
    // A step that fails before the bytes are made still lets the producer's
    // reason come first, as when the bytes were made before writing began.
    const auto failBefore = [&](const QString &reason) {
        DiscardSink discard;
        Output out(&discard);
        QString why;
        error = producer(out, why) ? reason : why;
        return false;
    };
    if (path.isEmpty())
        return failBefore(QCoreApplication::translate("wholefile", "no file name was given"));
    QByteArray target = QFile::encodeName(path);
    struct stat st;
    bool exists = false;
    if (::stat(target.constData(), &st) == 0) {
        exists = true;
        if (S_ISCHR(st.st_mode)) {
            QByteArray bytes;
            return produce(producer, bytes, error) && writeDevice(target, bytes, error);
        }
        // A folder, a pipe or a socket is refused: opening a pipe would wait forever.
        if (!S_ISREG(st.st_mode))
            return failBefore(QCoreApplication::translate("wholefile", "it is not a file"));
        // Replace what a link points to, not the link itself.
        if (char *real = ::realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    } else if (errno != ENOENT) {
        return failBefore(systemReason(errno));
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
        if (exists && (code == EACCES || code == EPERM)) {
            QByteArray bytes;
            return produce(producer, bytes, error) && writeInPlace(target, bytes, error);
        }
        return failBefore(systemReason(code));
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
    FileSink sink(fd);
    {
        Output out(&sink);
        QString why;
        if (!producer(out, why)) {
            sink.finishRanges();
            calls->close(fd);
            ::unlink(temporary.constData());
            error = why;
            return false;
        }
        out.finish();
    }
    sink.finishRanges();
    sink.release();
    if (sink.failure() != 0) {
        errno = sink.failure();
        return fail(true);
    }
    if (!dataSync(fd))
        return fail(true);
    // The old file is held open across the rename: the rename then does not
    // drop its last reference, and freeing its blocks, a millisecond or more
    // for a file of megabytes, is done beside the program once it is closed.
    const bool hold = exists && holdOldFile(fd, st.st_size);
    if (calls->close(fd) != 0)
        return fail(false);
    const int old = hold ? calls->open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY, 0) : -1;
    const bool renamed = calls->rename(temporary.constData(), target.constData()) == 0;
    const int renameCode = errno;
    if (old >= 0)
        closeLater(old);
    if (!renamed) {
        errno = renameCode;
        return fail(false);
    }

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
