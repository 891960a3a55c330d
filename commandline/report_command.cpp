#include "commandline/commands.h"

#include "report/report.h"
#include "report/report_texts.h"
#include "report/writers.h"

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
    if (!Report::write(*results, file, &error, dataFolder)) {
        errors << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace CommandLine
