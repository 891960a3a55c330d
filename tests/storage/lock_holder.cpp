// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the program as far as the lock goes: takes the data directory of
// argv[1], says how that went on stdout, and holds it until killed.
//   --no-room     no file this process writes can grow, as on a full disk
//   --with-child  start a long-lived child first, as a copy might (a browser)
//   --as-nobody   drop root first, so that permissions count as for an operator
#include "storage/data_folder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    if (args.contains(QStringLiteral("--as-nobody"))) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
            setuid(nobody->pw_uid) != 0)
            return 2;
    }
    if (args.contains(QStringLiteral("--no-room"))) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0)
            return 2;
    }

    File::DataFolder lock;
    const auto opened = lock.open(args.first());
    switch (opened.value) {
    case File::DataFolder::Outcome::Opened:
        break;
    case File::DataFolder::Outcome::InUse:
        std::puts("held elsewhere");
        return 1;
    case File::DataFolder::Outcome::Unavailable:
        std::printf("unavailable: %s\n", qPrintable(opened.failure.reason));
        return 3;
    }

    if (args.contains(QStringLiteral("--with-child"))) {
        qint64 pid = 0;
        if (!QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("600")}, {}, &pid))
            return 2;
        std::printf("child %lld\n", qlonglong(pid));
    }
    std::puts("locked");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
