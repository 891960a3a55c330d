#include "ledger/vote.h"
#include "platform/qt_host.h"
#include "windows/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ballotine"));
    // The run ends when the election window (or the setup window before
    // Done) closes, not when the last window happens to go.
    QApplication::setQuitOnLastWindowClosed(false);

    Platform::QtHost host;
    Vote::DataTexts texts;
    Windows::Program program(host, texts);
    QObject::connect(&program, &Windows::Program::finished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.start();
    return app.exec();
}
