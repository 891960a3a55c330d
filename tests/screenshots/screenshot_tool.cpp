// SPDX-License-Identifier: GPL-3.0-or-later
// Shows each window as a voter or the operator sees it and saves a picture of
// it, frame included, into the folder given. Run it on a real X server with a
// window manager (tests/with-x-server.sh).
#include "election/election.h"
#include "ledger/vote.h"
#include "report/report.h"
#include "report/writers.h"
#include "tests/support/controls.h"
#include "tests/support/scripted_host.h"
#include "windows/form_petition.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/presentation_view.h"
#include "windows/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace Windows;

static bool shoot(QWidget *window, const QString &path)
{
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QTest::qWait(400); // let the window manager draw the frame
    const QRect frame = window->frameGeometry();
    const QPixmap picture =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    window->hide();
    QTest::qWait(100);
    return picture.save(path);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_tool OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir data;
    ScriptedHost host(data.path());
    Model::Election election(host.directory);
    Program program(host, election);

    bool ok = shoot(&program.setup(), out.filePath(QStringLiteral("setup.png")));
    Controls::chkRetain(program.setup())->setChecked(false);
    program.process1().showSlate();
    program.process2().showSlate();
    ok = ok && shoot(&program.vote(), out.filePath(QStringLiteral("election.png")));

    FormProcess1 &ballot1 = program.process1();
    Controls::optParty(ballot1)[2]->setChecked(true);
    ok = ok && shoot(&ballot1, out.filePath(QStringLiteral("process1.png")));
    FormProcess2 &ballot2 = program.process2();
    Controls::optVoteAgainst(ballot2)->setChecked(true);
    Controls::optParty(ballot2)[1]->setChecked(true);
    ok = ok && shoot(&ballot2, out.filePath(QStringLiteral("process2.png")));

    // A small election in which the two processes disagree.
    election.setTally(Model::Process::First,
                      QStringLiteral("\"Orwin Baskel\" [4]\r\n\"Tamsin Quell\" [3]\r\n\"\" [1]"));
    election.setTally(Model::Process::Second,
                      QStringLiteral("\"Orwin Baskel\" [2-3]\r\n\"Tamsin Quell\" [3]\r\n"
                                     "\"None of the Above\" [1]\r\n\"Petra Grell\" [1]"));
    ok = ok && shoot(&program.results(), out.filePath(QStringLiteral("results.png")));
    // The same election as a report, drawn by the same painter as the bars.
    ok = ok && !Report::write(Report::fromTallies(election.tally(Model::Process::First),
                                                  election.tally(Model::Process::Second)),
                              out.filePath(QStringLiteral("report.png")));
    // The presentation as a 1920 x 1080 projector shows it: both processes
    // and the sentence, then what the votes against did in its place.
    {
        PresentationView presentation(Report::fromTallies(election.tally(Model::Process::First),
                                                          election.tally(Model::Process::Second)));
        presentation.resize(1920, 1080);
        const auto step = [&presentation](int times) {
            for (int k = 0; k < times; ++k) {
                QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
                QCoreApplication::sendEvent(&presentation, &space);
            }
        };
        step(3);
        ok = ok && presentation.grab().save(out.filePath(QStringLiteral("presentation.png")));
        step(1);
        ok = ok &&
             presentation.grab().save(out.filePath(QStringLiteral("presentation-explanation.png")));
    }
    ok = ok && shoot(&program.petition(), out.filePath(QStringLiteral("petition.png")));
    program.end();
    return ok ? 0 : 1;
}
