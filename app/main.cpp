#include "election/election.h"
#include "platform/qt_host.h"
#include "windows/program.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ballotine"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ballotine.svg")));
    // The run ends when the election window (or the setup window before
    // Done) closes, not when the last visible window happens to go.
    QApplication::setQuitOnLastWindowClosed(false);

    Platform::QtHost host;
    Model::Election election(host, host.dataDirectory());
    Windows::Program program(host, election);
    QObject::connect(&program, &Windows::Program::finished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    if (!program.start())
        return 0;
    return app.exec();
}
