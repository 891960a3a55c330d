// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/commands.h"

#include "report/report.h"
#include "report/report_texts.h"
#include "report/writers.h"

#include "storage/data_folder.h"
#include "storage/failure.h"
#include "storage/output_file.h"
#include "storage/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace CommandLine {

namespace {

// Reads both tallies through the folder held open, as a run reads them:
// the folder's name is the system's bytes, and a file that is there but no
// plain file, or cannot be read, is refused rather than taken as no votes.
File::Result<Report::Results> readResults(const File::DataFolder &folder, const QString &shown)
{
    const auto refuse = [&shown](const QString &message) {
        return File::Result<Report::Results>{{}, {shown, File::Failure::Operation::Load, message}};
    };
    QString tallies[2];
    for (int k = 0; k < 2; ++k) {
        const QString &name = File::DataFileNames[k];
        const QString path = QDir::toNativeSeparators(File::joinPath(shown, name));
        const File::DataFolder::Read read = folder.read(name);
        if (!read.found && !read.failure && folder.exists(name))
            return refuse(Report::Texts::notAFile(path));
        if (read.failure) {
            const File::Failure failure{File::joinPath(shown, name), File::Failure::Operation::Load,
                                        read.failure.reason};
            return refuse(Report::Texts::fileUnreadable(failure.message()));
        }
        tallies[k] = File::decodeText(read.bytes).text;
    }
    return {Report::fromTallies(tallies[0], tallies[1]), {}};
}

} // namespace

File::Result<Report::Results> readElection(const QByteArray &dataFolder)
{
    const QString shown = QFile::decodeName(dataFolder);
    File::DataFolder folder;
    if (folder.open(dataFolder, File::DataFolder::Lock::None).value !=
            File::FolderOutcome::Opened ||
        !folder.mayList())
        return {{},
                {shown, File::Failure::Operation::Load,
                 Report::Texts::folderUnreadable(QDir::toNativeSeparators(shown))}};
    return readResults(folder, shown);
}

// Reads the data files as they are, without the folder's lock: a report
// never writes them, so a run may go on in the same folder meanwhile.
int writeReport(const QByteArray &dataFolder, const QByteArray &target, QTextStream &errors)
{
    const QString file = QFile::decodeName(target);
    if (!Report::formatOf(file)) {
        errors << Report::Texts::unknownFormat(file) << '\n';
        return 2;
    }
    const QString shown = QFile::decodeName(dataFolder);
    File::DataFolder folder;
    if (folder.open(dataFolder, File::DataFolder::Lock::None).value !=
            File::FolderOutcome::Opened ||
        !folder.mayList()) {
        errors << Report::Texts::folderUnreadable(QDir::toNativeSeparators(shown)) << '\n';
        return 1;
    }
    const File::Result<Report::Results> results = readResults(folder, shown);
    if (results.failed()) {
        errors << results.failure.reason << '\n';
        return 1;
    }
    // Never onto a data file of the folder, under any spelling of its path
    // or any letter case the file system ignores; never onto a link, a
    // device, a pipe or a file its user may not write.
    if (File::isDataFileOf(folder, target)) {
        errors << Report::Texts::isDataFile(file) << '\n';
        return 1;
    }
    if (const File::Failure refused = File::checkOutputTarget(target)) {
        errors << Report::Texts::cannotWrite(file, refused.reason) << '\n';
        return 1;
    }
    if (const File::Failure failed = Report::write(results.value, target)) {
        errors << failed.reason << '\n';
        return 1;
    }
    return 0;
}

} // namespace CommandLine
