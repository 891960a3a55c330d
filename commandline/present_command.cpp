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

std::unique_ptr<Windows::PresentationView> openPresentation(const QByteArray &dataFolder,
                                                            QString *error)
{
    std::optional<Report::Results> results = readElection(dataFolder, error);
    if (!results)
        return nullptr;
    results->source = Report::folderName(QFile::decodeName(dataFolder));
    return std::make_unique<Windows::PresentationView>(std::move(*results));
}

int present(const QByteArray &dataFolder, QTextStream &errors)
{
    QString error;
    const std::unique_ptr<Windows::PresentationView> view = openPresentation(dataFolder, &error);
    if (!view) {
        errors << error << '\n';
        return 1;
    }
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ballotine.svg")));
    QObject::connect(view.get(), &Windows::PresentationView::left, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    view->present(nullptr);
    return QApplication::exec();
}

} // namespace CommandLine
