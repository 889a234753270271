#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

// How a second start hands a file to the run that is already open: a local
// socket in the user's runtime folder that only this user can reach. A message
// is one absolute path in UTF-8 ended by a newline, and nothing else; anything
// that is not exactly that is dropped unread.
//
// A plain AF_UNIX stream socket watched by the event loop: the program needs
// no network library to start.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    explicit InstanceChannel(const QString &socketPath, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Starts taking messages (the run that holds the instance lock). A socket
    // left by a run that ended is replaced; one that a live run answers on is
    // left alone. False, with errorString(), when nothing could be set up.
    bool listen();
    QString errorString() const { return m_error; }

    // Hands path to the run listening on socketPath; true when every byte of
    // the message reached it within timeoutMs.
    static bool send(const QString &socketPath, const QString &path, int timeoutMs = 2000);

    // The longest message taken, in bytes (a path of the system's longest length).
    static constexpr qsizetype kMaxMessage = 4096;

Q_SIGNALS:
    void fileHandedOver(const QString &path);

private:
    struct Connection;
    void takeConnections();
    void readFrom(int fd);
    void finish(int fd);

    QString m_socketPath;
    QByteArray m_socketName; // the socket's absolute path, as the system takes it
    QString m_error;
    int m_listener = -1;
    QSocketNotifier *m_listenerNotifier = nullptr;
    QHash<int, Connection *> m_connections;
};
