#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <unistd.h>

// A real small file system (a tmpfs) mounted for one test and filled to its
// last block on request, to see what a full disk does. Needs root; why it is
// not there is in whyNot().
class SmallDisk {
public:
    explicit SmallDisk(const QString &mountPoint, const QString &size = QStringLiteral("64k"))
        : m_path(mountPoint)
    {
        if (::geteuid() != 0) {
            m_whyNot = QStringLiteral("mounting a small tmpfs needs root");
            return;
        }
        QDir().mkpath(mountPoint);
        QProcess mount;
        mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", mountPoint});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            m_whyNot = QStringLiteral("this machine does not allow mounting a tmpfs: ")
                     + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        else
            m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_path});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_path; }

    // Writes a file "filler" until the disk takes no more.
    void fill() const
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(1024, '\0');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QString m_path;
    QString m_whyNot;
    bool m_mounted = false;
};
