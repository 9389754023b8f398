// Real file-system faults for the write tests: a small tmpfs mounted on a
// folder (root only), filled to the last byte or remounted read-only. A
// test that cannot mount says so with QSKIP; the mount goes away with the
// object, whatever the test did.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstring>
#include <vector>

namespace scratchmount {

class Tmpfs {
public:
    // Mounts a tmpfs of `bytes` on `folder` (an existing, empty folder).
    Tmpfs(const QString& folder, long bytes) : folder_(folder.toLocal8Bit())
    {
        const QByteArray options = "size=" + QByteArray::number(static_cast<qlonglong>(bytes));
        if (::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~Tmpfs()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Why the mount failed, for the QSKIP text.
    QString why() const { return why_; }

    // Writes a filler file until the file system has no byte left.
    // Returns whether it ended on ENOSPC.
    bool fill(const QString& fillerName = QStringLiteral(".filler")) const
    {
        const QByteArray path = folder_ + "/" + fillerName.toLocal8Bit();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        std::vector<char> block(4096, 'x');
        bool full = false;
        // Big blocks first, then single bytes, so not even a byte is left.
        for (size_t size : {size_t(4096), size_t(1)}) {
            for (;;) {
                const ssize_t n = ::write(fd, block.data(), size);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    full = (n < 0 && errno == ENOSPC);
                    break;
                }
            }
        }
        ::close(fd);
        return full;
    }

    // Makes the mounted file system read-only.
    bool makeReadOnly() const
    {
        return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
    QString why_;
};

}  // namespace scratchmount
