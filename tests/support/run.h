// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program on its own data folder, as every window test sets
// it up: a host, the election and the program's windows.
#pragma once

#include "election/election.h"
#include "tests/support/scripted_host.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/program.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace TestSupport {

inline Model::Process processOf(int process)
{
    return process == 1 ? Model::Process::First : Model::Process::Second;
}

// Shows what the election tells through the host, as the windows do, for a
// test that runs the election alone.
inline void showProblems(Model::Election &election, Platform::Host &host)
{
    QObject::connect(&election, &Model::Election::problem,
                     [&host](const QString &text, const QString &title) {
                         host.messageBox(text, Platform::Buttons::Ok, title);
                     });
}

template <class Host = ScriptedHost> struct Run {
    // A run on a new temporary folder, or on the folder given.
    Run() : Run(QString()) {}
    explicit Run(const QString &directory)
        : directory(directory.isEmpty() ? ownDirectory.path() : directory), host(this->directory)
    {
        restart();
    }

    // A new run of the program on the same folder and host, as after a restart.
    void restart()
    {
        program.reset();
        election = std::make_unique<Model::Election>(directory);
        program = std::make_unique<Windows::Program>(host, *election);
    }

    // Points the host and a new run at another data folder.
    void useDirectory(const QString &other)
    {
        directory = other;
        host.directory = other;
        restart();
    }

    QString path(const QString &name) const { return directory + QLatin1Char('/') + name; }
    // The file's bytes as text, or a null text when it does not exist.
    QString file(const QString &name) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(f.readAll());
    }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    const QString &tally(int process) const { return election->tally(processOf(process)); }
    void setTally(int process, const QString &text)
    {
        election->setTally(processOf(process), text);
    }
    const QString &signers() const { return election->signers(); }
    void setSigners(const QString &text) { election->setSigners(text); }
    static QString tallyFile(int process)
    {
        return Model::Election::tallyFileName(processOf(process));
    }
    static QString signersFile() { return Model::Election::SignersFileName; }

    // The ballot of process 1 or 2.
    Windows::Ballot &ballot(int process)
    {
        if (process == 1)
            return program->process1();
        return program->process2();
    }

    QTemporaryDir ownDirectory;
    QString directory;
    Host host;
    std::unique_ptr<Model::Election> election;
    std::unique_ptr<Windows::Program> program;
};

} // namespace TestSupport
