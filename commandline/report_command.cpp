#include "commandline/commands.h"

#include "report/report.h"
#include "report/report_texts.h"
#include "report/writers.h"

#include "storage/file.h"

#include <QFile>
#include <QTextStream>

namespace CommandLine {

// Reads the data files as they are, without the folder's lock: a report
// never writes them, so a run may go on in the same folder meanwhile.
int writeReport(const QString &dataFolder, const QString &file, QTextStream &errors)
{
    QString error;
    if (!Report::formatOf(file)) {
        errors << Report::Texts::unknownFormat(file) << '\n';
        return 2;
    }
    const std::optional<Report::Results> results = Report::fromDataFolder(dataFolder, &error);
    if (!results) {
        errors << error << '\n';
        return 1;
    }
    // Never onto a data file of the folder, under any spelling of its path
    // or any letter case the file system ignores; never onto a link, a
    // device, a pipe or a file its user may not write.
    const QByteArray target = QFile::encodeName(file);
    File::DataFolder folder;
    if (folder.open(dataFolder, File::DataFolder::Lock::None) ==
        File::DataFolder::Outcome::Opened) {
        for (const QString &name : Report::DataFileNames) {
            if (folder.wouldBe(target, name)) {
                errors << Report::Texts::isDataFile(file) << '\n';
                return 1;
            }
        }
    }
    if (const QString refused = File::CheckOutputTarget(target); !refused.isEmpty()) {
        errors << Report::Texts::cannotWrite(file, refused) << '\n';
        return 1;
    }
    if (!Report::write(*results, file, &error, dataFolder)) {
        errors << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace CommandLine
