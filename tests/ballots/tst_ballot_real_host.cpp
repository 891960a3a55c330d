// SPDX-License-Identifier: GPL-3.0-or-later
// The ballots on the real host: Qt's message box answers the confirmation,
// and the signal waits on the real clock.
#include "ballot_run.h"
#include "election/election.h"
#include "tests/support/controls.h"

#include "platform/qt_host.h"
#include "tests/support/modal.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace BallotTests;
using Platform::Answer;
using Windows::Ballot;
using Windows::FormProcess1;
using Windows::FormProcess2;

namespace {

// The real host with its data files in a directory of the test's own.
struct RealHost : Platform::QtHost {
    explicit RealHost(QString directory) : directory(std::move(directory)) {}
    QString directory;
};

// Scripted dialogs, the real clock and naps; notes when each beep sounds
// and which clock readings each wait made.
struct RealClockHost : ScriptedHost {
    using ScriptedHost::ScriptedHost;
    Platform::QtHost real;
    QElapsedTimer elapsed;
    QList<qint64> beepNanoseconds;
    QList<qsizetype> readingsAtBeep;
    QList<float> readings;

    void beep() override
    {
        if (!elapsed.isValid())
            elapsed.start();
        beepNanoseconds << elapsed.nsecsElapsed();
        readingsAtBeep << readings.size();
        ScriptedHost::beep();
    }
    float secondsSinceMidnight() override
    {
        readings << real.secondsSinceMidnight();
        return readings.constLast();
    }
    void nap(int milliseconds) override { real.nap(milliseconds); }
};

struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
    bool pressed = false;
};

// Notes what the next message box shows, then presses `button`.
TestSupport::ModalWatcher answerBox(BoxSeen &seen, const QString &button,
                                    std::function<void()> whileOpen = {})
{
    return TestSupport::ModalWatcher([&seen, button, whileOpen](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->text().remove(QLatin1Char('&'));
            seen.buttons.sort();
        }
        if (whileOpen)
            whileOpen();
        seen.pressed = TestSupport::pressButton(modal, button);
    });
}

} // namespace

class BallotRealHostTest : public QObject {
    Q_OBJECT

private slots:
    void confirmationThroughTheRealMessageBox_data();
    void confirmationThroughTheRealMessageBox();
    void signalWithTheRealClockTakesTwoTenths();
};

void BallotRealHostTest::confirmationThroughTheRealMessageBox_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("tally");
    QTest::newRow("process 1") << 1 << "\"Orwin Baskel\" [1]";
    QTest::newRow("process 2") << 2 << "\"Orwin Baskel\" [1]";
}

void BallotRealHostTest::confirmationThroughTheRealMessageBox()
{
    QFETCH(int, process);
    QFETCH(QString, tally);

    QTemporaryDir dir;
    RealHost host(dir.path());
    Model::Election election(host.directory);
    Windows::Program program(host, election);
    Ballot &ballot = process == 1 ? static_cast<Ballot &>(program.process1())
                                  : static_cast<Ballot &>(program.process2());
    Windows::FormSetup &setup = program.setup();
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    clickOption(Controls::optParty(ballot)[1]);

    // No: the window stays, and its own message box closing is no new
    // activation, so the slate is not applied again.
    BoxSeen first;
    {
        auto watcher = answerBox(first, QStringLiteral("No"), [&] {
            Controls::txtCandidate(setup)[1]->setText(QStringLiteral("Ivo Marsh"));
        });
        QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
        QVERIFY(watcher.ran());
    }
    QVERIFY(first.pressed);
    QCOMPARE(first.title, Expected::applicationTitle);
    QCOMPARE(first.text, QStringLiteral("You have placed your vote for \"Orwin Baskel\"\n"
                                        "Accept this vote and continue?."));
    QCOMPARE(first.icon, QMessageBox::NoIcon);
    QCOMPARE(first.buttons, (QStringList{"No", "Yes"}));
    QVERIFY(ballot.isVisible());
    QVERIFY(election.tally(Model::Process::First).isEmpty() &&
            election.tally(Model::Process::Second).isEmpty());
    // The window system hands the activation back to the ballot (offscreen
    // nothing does, so ask for it): no new activation after its own box.
    ballot.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Controls::cmdDone(ballot)));
    QCOMPARE(Controls::optParty(ballot)[1]->text(), QStringLiteral("Orwin Baskel"));

    // Yes records, saves and hides.
    BoxSeen second;
    {
        auto watcher = answerBox(second, QStringLiteral("Yes"));
        QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
        QVERIFY(watcher.ran());
    }
    QVERIFY(second.pressed);
    QCOMPARE(election.tally(TestSupport::processOf(process)), tally);
    QFile file(dir.filePath(process == 1 ? "tally1.vote.txt" : "tally2.vote.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(file.readAll()), tally);
    QVERIFY(ballot.isHidden());

    // The next voter, after the election window: focus back on Done, and
    // this showing applies the slate.
    Windows::FormVote &electionWindow = program.vote();
    electionWindow.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&electionWindow));
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Controls::cmdDone(ballot)));
    QCOMPARE(Controls::optParty(ballot)[1]->text(), QStringLiteral("Ivo Marsh"));
    QVERIFY(Controls::optParty(ballot)[1]->isChecked());
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Orwin Baskel"));
    program.end();
}

void BallotRealHostTest::signalWithTheRealClockTakesTwoTenths()
{
    Run<RealClockHost> run;
    FormProcess1 &ballot = run.program->process1();
    ballot.showModeless();
    run.host.answer(Answer::No);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QCOMPARE(run.host.beepNanoseconds.size(), 3);
    QCOMPARE(run.host.dialogs.size(), 1);

    const QList<float> &readings = run.host.readings;
    if (readings.constLast() < readings.constFirst())
        QSKIP("The clock went round midnight during the signal.");
    // Each wait ended by the clock rule: its last reading is 0.1 s past its first.
    for (int i = 0; i < 2; ++i) {
        const qsizetype from = run.host.readingsAtBeep[i];
        const qsizetype to = run.host.readingsAtBeep[i + 1] - 1;
        QVERIFY(to > from);
        QVERIFY(std::fabs(readings[to] - readings[from]) >= 0.1f);
    }
    // In real time the signal lasts 0.2 s, less at most what one reading of
    // the single-precision clock can hide at each end of the two waits.
    const float now = readings.constFirst();
    const double resolution =
        double(std::nextafter(now, std::numeric_limits<float>::infinity()) - now) + 0.001;
    const double seconds = double(run.host.beepNanoseconds[2] - run.host.beepNanoseconds[0]) / 1e9;
    qInfo("signal took %.4f s (clock resolution %.4f s)", seconds, resolution);
    QVERIFY2(seconds >= 0.2 - 2 * resolution, qPrintable(QString::number(seconds)));
}

QTEST_MAIN(BallotRealHostTest)
#include "tst_ballot_real_host.moc"
