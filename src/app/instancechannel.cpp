#include "instancechannel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A sender that connects and then says nothing is not waited for longer than this.
constexpr int kMessageTimeoutMs = 2000;

// The path a message carries, or "" when the message is anything else.
QString pathOf(const QByteArray &message)
{
    if (message.size() < 2 || !message.endsWith('\n'))
        return {};
    const QByteArray body = message.chopped(1);
    if (body.contains('\n') || body.contains('\0') || body.contains('\r'))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8.decode(body);
    if (utf8.hasError() || !QDir::isAbsolutePath(path) || !path.startsWith(QLatin1Char('/')))
        return {};
    return QDir::cleanPath(path);
}

// The socket address of a file name; false when the name is too long for one.
bool addressOf(const QByteArray &name, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// A blocking stream socket connected to the run listening on name, whose
// connect and writes give up after timeoutMs; -1 when none answers.
int connectTo(const QByteArray &name, int timeoutMs)
{
    sockaddr_un address;
    if (!addressOf(name, address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A listener whose queue is full keeps connect waiting; this bounds the wait.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int r;
    do
        r = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (r < 0 && errno == EINTR);
    if (r < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

struct InstanceChannel::Connection {
    QSocketNotifier *notifier = nullptr;
    QTimer *timer = nullptr;
    QByteArray bytes;
};

InstanceChannel::InstanceChannel(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
    , m_socketName(QFile::encodeName(QFileInfo(socketPath).absoluteFilePath()))
{
}

InstanceChannel::~InstanceChannel()
{
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        ::close(it.key());
        delete it.value();
    }
    if (m_listener < 0)
        return;
    // The socket file goes with the run, unless something else took its name meanwhile.
    struct stat bound, now;
    if (::fstat(m_listener, &bound) == 0 && ::stat(m_socketName.constData(), &now) == 0
        && bound.st_ino == now.st_ino && bound.st_dev == now.st_dev)
        ::unlink(m_socketName.constData());
    ::close(m_listener);
}

bool InstanceChannel::listen()
{
    if (m_listener >= 0)
        return true;
    const QFileInfo where(m_socketPath);
    if (!QDir().mkpath(where.absolutePath())) {
        m_error = QStringLiteral("cannot make the folder %1").arg(where.absolutePath());
        return false;
    }
    const QByteArray &name = m_socketName;
    // A live run that answers on the socket keeps it; otherwise it is what a
    // run that crashed left, and the new socket takes its place.
    if (const int probe = connectTo(name, 500); probe >= 0) {
        ::close(probe);
        m_error = QStringLiteral("another run answers on %1").arg(m_socketPath);
        return false;
    }
    // The socket is made in a folder of its own that only this user can
    // enter, given the user's mode there and then moved into place, so no
    // one else can reach it for a moment whatever the folder allows.
    QByteArray folder = QFile::encodeName(where.absolutePath()) + "/.jbXXXXXX";
    if (!::mkdtemp(folder.data())) {
        m_error = QStringLiteral("cannot make a folder beside %1: %2").arg(m_socketPath, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QByteArray made = folder + "/s";
    sockaddr_un address;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    QString failure;
    if (fd < 0)
        failure = QString::fromLocal8Bit(std::strerror(errno));
    else if (!addressOf(made, address))
        failure = QStringLiteral("the path is too long for a socket");
    else if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
             || ::chmod(made.constData(), S_IRWXU) != 0 || ::listen(fd, 16) != 0
             || ::rename(made.constData(), name.constData()) != 0)
        failure = QString::fromLocal8Bit(std::strerror(errno));
    ::unlink(made.constData());
    ::rmdir(folder.constData());
    if (!failure.isEmpty()) {
        if (fd >= 0)
            ::close(fd);
        m_error = QStringLiteral("cannot listen on %1: %2").arg(m_socketPath, failure);
        return false;
    }
    m_listener = fd;
    m_listenerNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listenerNotifier, &QSocketNotifier::activated, this, &InstanceChannel::takeConnections);
    return true;
}

void InstanceChannel::takeConnections()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: every waiting start is taken
        }
        auto *connection = new Connection;
        connection->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connection->timer = new QTimer(connection->notifier);
        connection->timer->setSingleShot(true);
        connect(connection->timer, &QTimer::timeout, this, [this, fd] { finish(fd); });
        connect(connection->notifier, &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
        connection->timer->start(kMessageTimeoutMs);
        m_connections.insert(fd, connection);
    }
}

void InstanceChannel::readFrom(int fd)
{
    Connection *connection = m_connections.value(fd);
    if (!connection)
        return;
    for (;;) {
        // A message longer than a path can be is refused without reading on.
        char buffer[kMaxMessage + 2];
        const size_t room = size_t(kMaxMessage + 2 - connection->bytes.size());
        const ssize_t got = ::read(fd, buffer, room);
        if (got > 0) {
            connection->bytes.append(buffer, got);
            if (connection->bytes.size() > kMaxMessage + 1) {
                connection->bytes.clear(); // no path
                finish(fd);
                return;
            }
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        finish(fd); // the sender hung up, or the socket failed
        return;
    }
}

void InstanceChannel::finish(int fd)
{
    Connection *connection = m_connections.take(fd);
    if (!connection)
        return;
    // This may run inside the notifier's or the timer's own signal: they go
    // once it returns.
    connection->notifier->setEnabled(false);
    connection->timer->stop();
    connection->notifier->deleteLater();
    ::close(fd);
    const QString path = pathOf(connection->bytes);
    delete connection;
    if (!path.isEmpty())
        Q_EMIT fileHandedOver(path);
}

bool InstanceChannel::send(const QString &socketPath, const QString &path, int timeoutMs)
{
    const QByteArray message = QDir::cleanPath(path).toUtf8() + '\n';
    if (message.size() > kMaxMessage + 1)
        return false;
    const int fd = connectTo(QFile::encodeName(QFileInfo(socketPath).absoluteFilePath()), timeoutMs);
    if (fd < 0)
        return false;
    qsizetype sent = 0;
    while (sent < message.size()) {
        const ssize_t n = ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        sent += n;
    }
    ::close(fd);
    return true;
}
