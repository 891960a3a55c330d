// SPDX-License-Identifier: GPL-3.0-or-later
//
// Running the build's program as another user (nobody, under root): the
// build tree may lie in a folder only its owner may enter (a home of mode
// 0700, a clone in a folder mktemp -d made), where that user cannot reach
// its executables. Such an executable is then run from a copy in a folder
// every user may enter.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>

namespace TestSupport {

// Whether `user` may run the file at `path`, as that user finds it.
inline bool userCanRun(const QString &user, const QString &path)
{
    QProcess test;
    test.start(QStringLiteral("runuser"), {QStringLiteral("-u"), user, QStringLiteral("--"),
                                           QStringLiteral("test"), QStringLiteral("-x"), path});
    return test.waitForFinished(30000) && test.exitStatus() == QProcess::NormalExit &&
           test.exitCode() == 0;
}

// The executable `built` as `user` can run it: itself, or a copy made once
// a test process. Empty, with the reason in *reason, when neither can be run.
inline QString executableFor(const QString &user, const QString &built, QString *reason)
{
    if (userCanRun(user, built))
        return built;
    static std::map<QString, QString> copies;
    if (const auto found = copies.find(built); found != copies.end())
        return found->second;
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ballotine-as-user-XXXXXX"));
    const QString copy = folder.filePath(QFileInfo(built).fileName());
    if (!folder.isValid() || ::chmod(QFile::encodeName(folder.path()).constData(), 0755) != 0 ||
        !QFile::copy(built, copy) || ::chmod(QFile::encodeName(copy).constData(), 0755) != 0 ||
        !userCanRun(user, copy)) {
        *reason = QStringLiteral("%1 cannot run %2, nor a copy of it in %3")
                      .arg(user, built, QDir::tempPath());
        return QString();
    }
    copies[built] = copy;
    return copy;
}

} // namespace TestSupport
