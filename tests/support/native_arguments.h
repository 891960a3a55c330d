// SPDX-License-Identifier: GPL-3.0-or-later
// A program run with arguments that are the system's bytes, valid text or
// not, as a shell hands on a name typed or pasted in another encoding.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <dirent.h>

namespace NativeArguments {

struct Ran {
    int status = -1;
    QString out;
    QString err;
};

// Each byte outside printable ASCII (and the backslash) as printf's %b
// reads it back.
inline QString escaped(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\0%1").arg(byte, 3, 8, QLatin1Char('0'));
    }
    return text;
}

inline Ran run(const QString &program, const QList<QByteArray> &arguments,
               const QProcessEnvironment &environment)
{
    QString script = QStringLiteral("exec \"$0\"");
    QStringList shellArguments{QStringLiteral("-c"), QString(), program};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        script += QStringLiteral(" \"$(printf '%b' \"${%1}\")\"").arg(i + 1);
        shellArguments << escaped(arguments[i]);
    }
    shellArguments[1] = script;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("/bin/sh"), shellArguments);
    Ran ran;
    if (!process.waitForFinished(120000))
        return ran;
    ran.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    ran.err = QString::fromLocal8Bit(process.readAllStandardError());
    return ran;
}

// The names in a folder as the system spells them, sorted; Qt's listings
// leave out names that are not valid text.
inline QList<QByteArray> entries(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *listing = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace NativeArguments
