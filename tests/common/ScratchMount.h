// Real file-system faults for the write tests: a small tmpfs mounted on a
// folder (root only), filled to the last byte or remounted read-only. A
// test that cannot mount skips through TROPHNET_SKIP with why(); the mount
// goes away with the object, whatever the test did.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <memory>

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
        if (::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0) {
            mounted_ = true;
            return;
        }
        const int error = errno;
        why_ = Failure(error, "mounting a tmpfs of " + QByteArray::number(static_cast<qlonglong>(bytes)) +
                           " bytes on " + folder_ + " failed");
    }
    ~Tmpfs()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Why the mount, or the last remount, failed (never empty then), for
    // the skip's reason.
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

    // Frees exactly one page of the filler, so that one small file fits
    // and the next does not.
    bool freeOnePage(const QString& fillerName = QStringLiteral(".filler")) const
    {
        const QByteArray path = folder_ + "/" + fillerName.toLocal8Bit();
        struct stat st {};
        if (::stat(path.constData(), &st) != 0 || st.st_size < 4096)
            return false;
        return ::truncate(path.constData(), st.st_size - 4096) == 0;
    }

    // Makes the mounted file system read-only.
    bool makeReadOnly() const
    {
        if (::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0)
            return true;
        const int error = errno;
        why_ = Failure(error, "remounting the tmpfs on " + folder_ + " read-only failed");
        return false;
    }

private:
    // What failed, with the system's reason for it.
    static QString Failure(int error, const QByteArray& what)
    {
        return QString::fromLocal8Bit(what) + QStringLiteral(" (errno %1: %2)")
                                                  .arg(error)
                                                  .arg(QString::fromLocal8Bit(std::strerror(error)));
    }

    QByteArray folder_;
    bool mounted_ = false;
    mutable QString why_;
};

// Mounts a small tmpfs over an existing folder with that folder's files
// (not its subfolders) copied onto it, as a copy of Data/ on a small disk.
inline std::unique_ptr<Tmpfs> MountOverKeepingFiles(const QString& folder, long bytes)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    auto disk = std::make_unique<Tmpfs>(folder, bytes);
    if (!disk->mounted())
        return disk;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(dir.filePath(it.key()));
        if (f.open(QIODevice::WriteOnly))
            f.write(it.value());
    }
    return disk;
}

}  // namespace scratchmount
