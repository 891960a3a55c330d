// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/present_command.h"

#include "commandline/commands.h"
#include "report/report.h"
#include "windows/presentation_view.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTextStream>

namespace CommandLine {

// Shows an election's results without the setup windows: openPresentation reads the tallies and
// builds the view, and present runs it in the event loop. A failed read travels up as a reason,
// which present writes before answering 1. A QApplication must already exist, since the view is a
// window.
File::Result<std::unique_ptr<Windows::PresentationView>>
openPresentation(const QByteArray &dataFolder)
{
    File::Result<Report::Results> results = readElection(dataFolder);
    if (results.failed())
        return {nullptr, results.failure};
    results.value.source = Report::folderName(QFile::decodeName(dataFolder));
    return {std::make_unique<Windows::PresentationView>(std::move(results.value)), {}};
}

int present(const QByteArray &dataFolder, QTextStream &errors)
{
    const File::Result<std::unique_ptr<Windows::PresentationView>> opened =
        openPresentation(dataFolder);
    if (opened.failed()) {
        errors << opened.failure.reason << '\n';
        return 1;
    }
    // Only a reference: `opened` keeps owning the view until the event loop has ended.
    const std::unique_ptr<Windows::PresentationView> &view = opened.value;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ballotine.svg")));
    // Queued, so that a `left` emitted before exec() starts still ends the run.
    QObject::connect(view.get(), &Windows::PresentationView::left, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    view->present(nullptr);
    return QApplication::exec();
}

} // namespace CommandLine
