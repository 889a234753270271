#pragma once

#include "wholefile.h"

#include <cerrno>
#include <fcntl.h>

// System calls for the write routine that fail at one chosen step, the way a
// full disk or a failing device makes them fail.
class FailingCalls : public wholefile::SystemCalls {
public:
    enum Step { None, CreateTemporary, Write, ShortWrite, DataSync, Close, Rename, FolderSync, RangeSync, Truncate, Seek, Allocate };

    FailingCalls(Step step, int code) : m_step(step), m_code(code) { m_previous = wholefile::setSystemCalls(this); }
    ~FailingCalls() override { wholefile::setSystemCalls(m_previous); }

    int open(const char *path, int flags, mode_t mode) override
    {
        if (m_step == CreateTemporary && (flags & O_CREAT))
            return failWith(-1);
        const int fd = SystemCalls::open(path, flags, mode);
        opened += fd >= 0;
        readOnly += fd >= 0 && (flags & (O_WRONLY | O_RDWR | O_DIRECTORY)) == 0;
        return fd;
    }
    ssize_t write(int fd, const void *data, size_t size) override
    {
        if (m_step == Write)
            return failWith(-1);
        if (m_step == ShortWrite) {
            // Takes part of the first write, then the disk is full.
            if (m_wrote)
                return failWith(-1);
            m_wrote = true;
            return SystemCalls::write(fd, data, size / 2 + 1 < size ? size / 2 + 1 : size - 1);
        }
        return SystemCalls::write(fd, data, size);
    }
    int fallocate(int fd, off_t offset, off_t size) override
    {
        ++allocations;
        return m_step == Allocate ? failWith(-1) : SystemCalls::fallocate(fd, offset, size);
    }
    int fileSystemKind(int fd, long &kind) override
    {
        if (fakeKind == 0)
            return SystemCalls::fileSystemKind(fd, kind);
        kind = fakeKind;
        return 0;
    }
    off_t lseek(int fd, off_t offset, int whence) override
    {
        ++seeks;
        return m_step == Seek ? failWith(-1) : SystemCalls::lseek(fd, offset, whence);
    }
    int syncFileRange(int fd, off_t offset, off_t size) override
    {
        // Made on a thread of the write's own after the first piece.
        const bool fails = m_step == RangeSync && rangeSyncs >= rangeSyncsBeforeFailing;
        ++rangeSyncs;
        return fails ? failWith(-1) : SystemCalls::syncFileRange(fd, offset, size);
    }
    int ftruncate(int fd, off_t size) override
    {
        ++truncations;
        return m_step == Truncate ? failWith(-1) : SystemCalls::ftruncate(fd, size);
    }
    int fdatasync(int fd) override { return m_step == DataSync ? failWith(-1) : SystemCalls::fdatasync(fd); }
    int close(int fd) override
    {
        ++closed;
        // Like a failing close on a network file system: the descriptor is gone anyway.
        if (m_step == Close) {
            SystemCalls::close(fd);
            return failWith(-1);
        }
        return SystemCalls::close(fd);
    }
    int rename(const char *from, const char *to) override
    {
        return m_step == Rename ? failWith(-1) : SystemCalls::rename(from, to);
    }
    int fsync(int fd) override { return m_step == FolderSync ? failWith(-1) : SystemCalls::fsync(fd); }

    int rangeSyncs = 0;  // how often the device was asked to start storing a piece
    int rangeSyncsBeforeFailing = 0; // with RangeSync: how many such asks work before they fail
    int truncations = 0; // how often a streamed write started over
    int opened = 0; // descriptors opened and closed: every one opened is closed
    int closed = 0;
    int readOnly = 0; // of those, opened only to be read (the replaced file, held across the rename)
    long fakeKind = 0; // the file system kind to report, when not 0
    int allocations = 0; // how often room was taken ahead
    int seeks = 0;       // how often it moved between the parts of a file made in two runs

private:
    int failWith(int result)
    {
        errno = m_code;
        return result;
    }
    Step m_step;
    int m_code;
    bool m_wrote = false;
    wholefile::SystemCalls *m_previous = nullptr;
};
