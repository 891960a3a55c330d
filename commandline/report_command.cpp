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
std::optional<Report::Results> readResults(const File::DataFolder &folder, const QString &shown,
                                           QString *error)
{
    QString tallies[2];
    for (int k = 0; k < 2; ++k) {
        const QString &name = File::DataFileNames[k];
        const QString path = QDir::toNativeSeparators(File::joinPath(shown, name));
        const File::DataFolder::Read read = folder.read(name);
        if (read.state == File::DataFolder::Read::NoFile && folder.exists(name)) {
            *error = Report::Texts::notAFile(path);
            return std::nullopt;
        }
        if (read.state == File::DataFolder::Read::Failed) {
            const File::Failure failure{File::joinPath(shown, name), File::Failure::Operation::Load,
                                        read.reason};
            *error = Report::Texts::fileUnreadable(failure.message());
            return std::nullopt;
        }
        tallies[k] = File::decodeText(read.bytes).text;
    }
    return Report::fromTallies(tallies[0], tallies[1]);
}

} // namespace

std::optional<Report::Results> readElection(const QByteArray &dataFolder, QString *error)
{
    const QString shown = QFile::decodeName(dataFolder);
    File::DataFolder folder;
    if (folder.open(dataFolder, File::DataFolder::Lock::None) !=
            File::DataFolder::Outcome::Opened ||
        !folder.mayList()) {
        *error = Report::Texts::folderUnreadable(QDir::toNativeSeparators(shown));
        return std::nullopt;
    }
    return readResults(folder, shown, error);
}

// Reads the data files as they are, without the folder's lock: a report
// never writes them, so a run may go on in the same folder meanwhile.
int writeReport(const QByteArray &dataFolder, const QByteArray &target, QTextStream &errors)
{
    QString error;
    const QString file = QFile::decodeName(target);
    if (!Report::formatOf(file)) {
        errors << Report::Texts::unknownFormat(file) << '\n';
        return 2;
    }
    const QString shown = QFile::decodeName(dataFolder);
    File::DataFolder folder;
    if (folder.open(dataFolder, File::DataFolder::Lock::None) !=
            File::DataFolder::Outcome::Opened ||
        !folder.mayList()) {
        errors << Report::Texts::folderUnreadable(QDir::toNativeSeparators(shown)) << '\n';
        return 1;
    }
    const std::optional<Report::Results> results = readResults(folder, shown, &error);
    if (!results) {
        errors << error << '\n';
        return 1;
    }
    // Never onto a data file of the folder, under any spelling of its path
    // or any letter case the file system ignores; never onto a link, a
    // device, a pipe or a file its user may not write.
    if (File::isDataFileOf(folder, target)) {
        errors << Report::Texts::isDataFile(file) << '\n';
        return 1;
    }
    if (const QString refused = File::checkOutputTarget(target); !refused.isEmpty()) {
        errors << Report::Texts::cannotWrite(file, refused) << '\n';
        return 1;
    }
    if (!Report::write(*results, target, &error)) {
        errors << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace CommandLine
