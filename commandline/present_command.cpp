#include "commandline/present_command.h"

#include "report/report.h"
#include "windows/presentation_view.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

namespace CommandLine {

std::unique_ptr<Windows::PresentationView> openPresentation(const QString &dataFolder,
                                                            QString *error)
{
    std::optional<Report::Results> results = Report::fromDataFolder(dataFolder, error);
    if (!results)
        return nullptr;
    return std::make_unique<Windows::PresentationView>(std::move(*results));
}

int present(const QString &dataFolder, QTextStream &errors)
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
