#include "instancechannel.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>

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

} // namespace

InstanceChannel::InstanceChannel(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
{
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::listen()
{
    if (m_server && m_server->isListening())
        return true;
    const QFileInfo where(m_socketPath);
    if (!QDir().mkpath(where.absolutePath())) {
        m_error = QStringLiteral("cannot make the folder %1").arg(where.absolutePath());
        return false;
    }
    // A live run that answers on the socket keeps it (Qt would put the new
    // socket in its place); otherwise it is what a run that crashed left.
    {
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(500)) {
            probe.abort();
            m_error = QStringLiteral("another run answers on %1").arg(m_socketPath);
            return false;
        }
    }
    m_server = new QLocalServer(this);
    // The socket's own permissions let only this user connect, whatever the
    // folder allows.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::takeConnection);
    if (m_server->listen(m_socketPath))
        return true;
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_socketPath);
        if (m_server->listen(m_socketPath))
            return true;
    }
    m_error = m_server->errorString();
    delete m_server;
    m_server = nullptr;
    return false;
}

void InstanceChannel::takeConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_messages.insert(socket, Message{});
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, &QLocalSocket::abort);
        timer->start(kMessageTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readMessage(socket);
            const Message message = m_messages.take(socket);
            socket->deleteLater();
            const QString path = message.refused ? QString() : pathOf(message.bytes);
            if (!path.isEmpty())
                Q_EMIT fileHandedOver(path);
        });
    }
}

void InstanceChannel::readMessage(QLocalSocket *socket)
{
    auto it = m_messages.find(socket);
    if (it == m_messages.end())
        return;
    if (it->refused) {
        socket->readAll();
        return;
    }
    // A message longer than a path can be is refused without reading on.
    it->bytes.append(socket->read(kMaxMessage + 2 - it->bytes.size()));
    if (it->bytes.size() > kMaxMessage + 1) {
        it->refused = true;
        it->bytes.clear();
        socket->abort();
    }
}

bool InstanceChannel::send(const QString &socketPath, const QString &path, int timeoutMs)
{
    const QByteArray message = QDir::cleanPath(path).toUtf8() + '\n';
    if (message.size() > kMaxMessage + 1)
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (socket.write(message) != message.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}
