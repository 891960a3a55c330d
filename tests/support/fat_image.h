// SPDX-License-Identifier: GPL-3.0-or-later
// A small FAT file system for a test: an image file made with mkfs.vfat and
// mounted in user space with fusefat, so letter case is ignored as on a USB
// stick. Unmounted at the end. Needs /dev/fuse and both tools; whyNot() says
// what is missing when it could not be mounted.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <unistd.h>

namespace TestSupport {

class FatImage {
public:
    // The image and its mount point are made in `folder`.
    explicit FatImage(const QString &folder)
        : image(folder + QStringLiteral(".img")), mountPoint(folder)
    {
        const QString mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.vfat"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        const QString fuse = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
        if (mkfs.isEmpty() || fuse.isEmpty()) {
            reason = QStringLiteral("a FAT image needs mkfs.vfat (dosfstools) and fusefat");
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            reason = QStringLiteral("a FAT image needs /dev/fuse, which is not usable here");
            return;
        }
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(8 * 1024 * 1024)) {
            reason = QStringLiteral("no room for a FAT image");
            return;
        }
        file.close();
        QDir().mkpath(mountPoint);
        if (QProcess::execute(mkfs, {QStringLiteral("-n"), QStringLiteral("STICK"), image}) != 0 ||
            QProcess::execute(
                fuse, {QStringLiteral("-o"), QStringLiteral("rw+"), image, mountPoint}) != 0) {
            reason = QStringLiteral("mkfs.vfat or fusefat failed");
            return;
        }
        // Mounted once the kernel lists it.
        for (int i = 0; i < 200 && !listed(); ++i)
            QTest::qWait(50);
        isMounted = listed();
        if (!isMounted)
            reason = QStringLiteral("fusefat did not mount the image");
    }
    ~FatImage()
    {
        if (isMounted)
            QProcess::execute(QStringLiteral("fusermount"),
                              {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint});
        QFile::remove(image);
    }
    FatImage(const FatImage &) = delete;
    FatImage &operator=(const FatImage &) = delete;

    bool mounted() const { return isMounted; }
    QString whyNot() const { return reason; }
    QString path(const QString &inside) const { return mountPoint + u'/' + inside; }
    QString root() const { return mountPoint; }

private:
    bool listed() const
    {
        QFile mounts(QStringLiteral("/proc/self/mounts"));
        if (!mounts.open(QIODevice::ReadOnly))
            return false;
        return mounts.readAll().contains(' ' + QFile::encodeName(mountPoint) + ' ');
    }

    QString image;
    QString mountPoint;
    QString reason;
    bool isMounted = false;
};

} // namespace TestSupport
