// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the results window, taken from the
// accessibility bus itself: the focus events the program's bridge sends
// there and the names and roles it answers with, as a screen reader asks
// for them. Runs on a real X server with the accessibility bus running
// (tests/with-accessibility-bus.sh); skips where there is none.
#include "accessibility_support.h"
#include "tests/ballots/ballot_run.h"
#include "tests/support/expected_texts.h"
#include "tests/support/modal.h"
#include "tests/support/real_input.h"
#include "windows/form_results.h"
#include "windows/form_vote.h"
#include "windows/input_guard.h"
#include "windows/presentation_view.h"
#include "windows/texts.h"

#include "report/report.h"
#include "report/report_texts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

using namespace BallotTests;

namespace {

const QString Tally1 = QStringLiteral("\"Orwin Baskel\" [4]\r\n\"Tamsin Quell\" [3]\r\n\"\" [1]");
const QString Tally2 =
    QStringLiteral("\"Tamsin Quell\" [5-1]\r\n\"None of the Above\" [2]\r\n\"Orwin Baskel\" [3-4]");

const QString RegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

} // namespace

class SpokenOnBusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void enteringAListAnnouncesItsFirstLine_data();
    void enteringAListAnnouncesItsFirstLine();
    void eachRevealOfThePresentationIsAnnounced_data();
    void eachRevealOfThePresentationIsAnnounced();
    void doneThroughTheBusWithTheConfirmationOpenDoesNothing_data();
    void doneThroughTheBusWithTheConfirmationOpenDoesNothing();
    void ballotOpeningOnDoneSaysWhatIsSelected_data();
    void ballotOpeningOnDoneSaysWhatIsSelected();
    void electionIntroductionIsHeardOnlyOnTheFirstShowing();

public slots:
    void stateChanged(const QDBusMessage &message);

private:
    struct Focused {
        QString service;
        QString path;
    };
    // The objects that said they took the focus, oldest first.
    QList<Focused> focused;
    QDBusConnection bus{QString()};

    // Asks the program over the bus, without blocking the event loop that
    // answers: the program and this test share a thread.
    QVariant ask(const QString &service, const QString &path, const QString &interface,
                 const QString &method, const QVariantList &arguments = {});
    QString nameOf(const QString &service, const QString &path);
    QString descriptionOf(const QString &service, const QString &path);
    QString lastFocusedName();
    bool focusEventsFlow(QWidget *window);
    // Moves the focus between two controls until their events come through.
    bool focusEventsFlowBetween(QWidget *one, QWidget *other);
    // The object on the bus that last said it took the focus, once its
    // name is this.
    bool focusedNow(const QString &name, Focused *found);
    // The window the object is in, climbing its parents.
    Focused windowOf(const Focused &object);
    QString property(const Focused &object, const char *name);
};

void SpokenOnBusTest::initTestCase()
{
    if (const QString why = RealInput::unavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        QSKIP("no session bus: run under tests/with-accessibility-bus.sh");
    const QDBusMessage reply = session.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        QSKIP(qPrintable("no accessibility bus (is at-spi2-core installed?): " +
                         reply.errorMessage()));
    // The program's bridge comes up on its own once the bus is there.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);

    bus = QDBusConnection::connectToBus(reply.arguments().constFirst().toString(),
                                        QStringLiteral("screen reader"));
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    QVERIFY(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                        QStringLiteral("StateChanged"), this, SLOT(stateChanged(QDBusMessage))));
    // As a screen reader does: the bridge sends only the events somebody
    // listens for.
    const QDBusMessage registered = bus.call(
        QDBusMessage::createMethodCall(RegistryService, QStringLiteral("/org/a11y/atspi/registry"),
                                       RegistryService, QStringLiteral("RegisterEvent"))
        << QStringLiteral("object:state-changed:focused") << QStringList() << QString());
    QVERIFY2(registered.type() == QDBusMessage::ReplyMessage,
             qPrintable(registered.errorMessage()));
}

void SpokenOnBusTest::stateChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() >= 2 && arguments[0].toString() == QLatin1String("focused") &&
        arguments[1].toInt() == 1)
        focused.append({message.service(), message.path()});
}

QVariant SpokenOnBusTest::ask(const QString &service, const QString &path, const QString &interface,
                              const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    bool done = false;
    connect(&watcher, &QDBusPendingCallWatcher::finished, this, [&done] { done = true; });
    if (!QTest::qWaitFor([&done] { return done; }, 20000) || watcher.isError())
        return QVariant();
    const QVariantList values = watcher.reply().arguments();
    if (values.isEmpty())
        return QVariant();
    QVariant value = values.constFirst();
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QString SpokenOnBusTest::nameOf(const QString &service, const QString &path)
{
    return ask(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
               QStringLiteral("Get"), {AccessibleInterface, QStringLiteral("Name")})
        .toString();
}

QString SpokenOnBusTest::descriptionOf(const QString &service, const QString &path)
{
    return ask(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
               QStringLiteral("Get"), {AccessibleInterface, QStringLiteral("Description")})
        .toString();
}

QString SpokenOnBusTest::lastFocusedName()
{
    return focused.isEmpty() ? QString() : nameOf(focused.last().service, focused.last().path);
}

// The bridge learns of the listener a little after it registers: moves the
// focus between two controls until their events come through.
bool SpokenOnBusTest::focusEventsFlow(QWidget *window)
{
    QWidget *one = Controls::cmdDone(*window);
    QWidget *other = Controls::List2(*window);
    return QTest::qWaitFor(
        [&] {
            if (!focused.isEmpty())
                return true;
            (one->hasFocus() ? other : one)->setFocus(Qt::OtherFocusReason);
            QTest::qWait(50);
            return !focused.isEmpty();
        },
        20000);
}

bool SpokenOnBusTest::focusEventsFlowBetween(QWidget *one, QWidget *other)
{
    return QTest::qWaitFor(
        [&] {
            if (!focused.isEmpty())
                return true;
            (one->hasFocus() ? other : one)->setFocus(Qt::OtherFocusReason);
            QTest::qWait(50);
            return !focused.isEmpty();
        },
        20000);
}

bool SpokenOnBusTest::focusedNow(const QString &name, Focused *found)
{
    const bool named = QTest::qWaitFor([&] { return lastFocusedName() == name; }, 20000);
    if (named && found)
        *found = focused.last();
    return named;
}

QString SpokenOnBusTest::property(const Focused &object, const char *name)
{
    return ask(object.service, object.path, QStringLiteral("org.freedesktop.DBus.Properties"),
               QStringLiteral("Get"), {AccessibleInterface, QString::fromLatin1(name)})
        .toString();
}

SpokenOnBusTest::Focused SpokenOnBusTest::windowOf(const Focused &object)
{
    Focused at = object;
    for (int level = 0; level < 12; ++level) {
        const QString role =
            ask(at.service, at.path, AccessibleInterface, QStringLiteral("GetRoleName")).toString();
        if (role == QLatin1String("window") || role == QLatin1String("frame") ||
            role == QLatin1String("dialog"))
            return at;
        const QVariant parent =
            ask(at.service, at.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("Get"), {AccessibleInterface, QStringLiteral("Parent")});
        if (!parent.canConvert<QDBusArgument>())
            break;
        const QDBusArgument reference = parent.value<QDBusArgument>();
        QDBusObjectPath path;
        reference.beginStructure();
        reference >> at.service >> path;
        reference.endStructure();
        at.path = path.path();
    }
    return {};
}

void SpokenOnBusTest::doneThroughTheBusWithTheConfirmationOpenDoesNothing_data()
{
    QTest::addColumn<int>("process");
    QTest::newRow("process 1") << 1;
    QTest::newRow("process 2") << 2;
}

// An assistive technology presses Done again, over the bus, while the
// ballot's confirmation is open: the press reaches the button, yet no second
// confirmation opens, and Yes records one vote.
void SpokenOnBusTest::doneThroughTheBusWithTheConfirmationOpenDoesNothing()
{
    QFETCH(int, process);
    Run<A11y::RealHost> run;
    Windows::Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    QTRY_VERIFY(!run.program->inputGuard->guarding(&ballot));
    clickOption(Controls::optParty(ballot)[1]);
    QPushButton *done = Controls::cmdDone(ballot);

    focused.clear();
    QVERIFY2(focusEventsFlowBetween(done, Controls::txtWriteIn(ballot)),
             "no focus event came over the accessibility bus");
    done->setFocus(Qt::OtherFocusReason);
    Focused button;
    QVERIFY(focusedNow(A11y::nameOf(done), &button));

    int clicks = 0;
    connect(done, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    int boxes = 0;
    bool secondBox = false;
    bool answered = false;
    TestSupport::ModalWatcher watcher([&](QWidget *box) {
        ++boxes;
        ask(button.service, button.path, QStringLiteral("org.a11y.atspi.Action"),
            QStringLiteral("DoAction"), {0});
        // The press shows a moment, then clicks.
        QTest::qWaitFor([&] { return clicks == 2; });
        secondBox = QApplication::activeModalWidget() != box;
        answered = TestSupport::pressButton(box, QStringLiteral("Yes"));
    });
    done->click();
    QVERIFY(watcher.ran());
    QCOMPARE(boxes, 1);
    QCOMPARE(clicks, 2);
    QVERIFY(!secondBox);
    QVERIFY(answered);
    QTRY_VERIFY(ballot.isHidden());
    QCOMPARE(run.tally(process), QStringLiteral("\"Orwin Baskel\" [1]"));
    run.program->end();
}

void SpokenOnBusTest::ballotOpeningOnDoneSaysWhatIsSelected_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("said");
    QTest::newRow("en: process 1") << "en" << 1 << "Selected: Tamsin Quell";
    QTest::newRow("en: process 2") << "en" << 2 << "Selected: Tamsin Quell";
    QTest::newRow("fr: process 1")
        << "fr" << 1 << QString::fromUtf8("Sélection\u00a0: Tamsin Quell");
    QTest::newRow("de: process 2") << "de" << 2 << QString::fromUtf8("Ausgewählt: Tamsin Quell");
    QTest::newRow("es: process 1") << "es" << 1 << "Seleccionado: Tamsin Quell";
}

// The next voter's ballot opens on Done with the last voter's choice: what
// a screen reader is told of the window that opens says what is selected,
// besides the button it lands on.
void SpokenOnBusTest::ballotOpeningOnDoneSaysWhatIsSelected()
{
    QFETCH(QString, language);
    QFETCH(int, process);
    QFETCH(QString, said);
    const A11y::Speaking speaking(language);
    Run run;
    run.program->setup();
    Windows::FormVote &vote = run.program->vote();
    vote.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&vote));
    QPushButton *castVote = Controls::cmdVote(vote);
    focused.clear();
    QVERIFY2(focusEventsFlowBetween(Controls::cmdResults(vote), castVote),
             "no focus event came over the accessibility bus");
    castVote->setFocus(Qt::OtherFocusReason);

    // The first voter chooses Tamsin Quell on both ballots.
    for (int p = 1; p <= 2; ++p) {
        TestSupport::whenShown(&run.ballot(p), [&run, p] {
            Windows::Ballot &ballot = run.ballot(p);
            clickOption(Controls::optParty(ballot)[2]);
            run.host.answer(Platform::Answer::Yes);
            Controls::cmdDone(ballot)->click();
        });
    }
    castVote->click();
    QCOMPARE(run.tally(process), QStringLiteral("\"Tamsin Quell\" [1]"));

    // The next voter's ballot: what the screen reader hears as it opens.
    bool heard = false;
    QString title, description, spokenTitle;
    if (process == 2) {
        TestSupport::whenShown(&run.ballot(1), [&run] { run.ballot(1).close(); });
    }
    TestSupport::whenShown(&run.ballot(process), [&] {
        Windows::Ballot &ballot = run.ballot(process);
        Focused button;
        heard = focusedNow(A11y::nameOf(Controls::cmdDone(ballot)), &button);
        if (heard) {
            const Focused window = windowOf(button);
            spokenTitle = property(window, "Name");
            description = property(window, "Description");
        }
        title = ballot.windowTitle();
        ballot.close();
        if (process == 1)
            TestSupport::whenShown(&run.ballot(2), [&run] { run.ballot(2).close(); });
    });
    focused.clear();
    castVote->click();
    QVERIFY2(heard, "no focus event for Done");
    QCOMPARE(spokenTitle, title);
    QVERIFY2(description.endsWith(QLatin1Char(' ') + said), qPrintable(description));
    run.program->end();
}

// The election window's introduction is heard with the window's title when
// the window first opens, as its description; when the window comes back
// after a voter, only its title and the focused button are.
void SpokenOnBusTest::electionIntroductionIsHeardOnlyOnTheFirstShowing()
{
    Run run;
    run.program->setup();
    Windows::FormVote &vote = run.program->vote();
    vote.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&vote));
    QPushButton *castVote = Controls::cmdVote(vote);
    focused.clear();
    QVERIFY2(focusEventsFlowBetween(Controls::cmdResults(vote), castVote),
             "no focus event came over the accessibility bus");
    castVote->setFocus(Qt::OtherFocusReason);
    Focused first;
    QVERIFY(focusedNow(QStringLiteral("Cast Vote"), &first));
    const QString introduction =
        QString(Expected::introduction.join(QStringLiteral("\r\n\r\n"))).replace("\r\n", "\n");
    const Focused firstWindow = windowOf(first);
    QVERIFY(!firstWindow.path.isEmpty());
    QCOMPARE(property(firstWindow, "Name"), QStringLiteral("Simulated Election"));
    QCOMPARE(property(firstWindow, "Description"), introduction);
    QCOMPARE(property(first, "Description"), QString());

    TestSupport::whenShown(&run.program->process1(), [&] { run.program->process1().close(); });
    TestSupport::whenShown(&run.program->process2(), [&] { run.program->process2().close(); });
    focused.clear();
    castVote->click();
    QVERIFY(QTest::qWaitForWindowActive(&vote));
    Focused back;
    QVERIFY(focusedNow(QStringLiteral("Cast Vote"), &back));
    QCOMPARE(
        ask(back.service, back.path, AccessibleInterface, QStringLiteral("GetRoleName")).toString(),
        QStringLiteral("push button"));
    QCOMPARE(property(back, "Description"), QString());
    const Focused window = windowOf(back);
    QVERIFY(!window.path.isEmpty());
    QCOMPARE(property(window, "Name"), QStringLiteral("Simulated Election"));
    QCOMPARE(property(window, "Description"), QString());
    run.program->end();
}

void SpokenOnBusTest::enteringAListAnnouncesItsFirstLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("en: Tab into process 1") << "en"
                                            << "Tab"
                                            << "List1"
                                            << "Process #1 results"
                                            << "1, Orwin Baskel, 4 votes";
    QTest::newRow("en: Shift+Tab into process 2") << "en"
                                                  << "shift+Tab"
                                                  << "List2"
                                                  << "Process #2 results"
                                                  << "1, Tamsin Quell, 5 for, 1 against, net 4";
    QTest::newRow("fr: Tab into process 1")
        << "fr"
        << "Tab"
        << "List1" << QString::fromUtf8("Résultats du processus n°\u00a01")
        << "1, Orwin Baskel, 4 voix";
    QTest::newRow("de: Shift+Tab into process 2") << "de"
                                                  << "shift+Tab"
                                                  << "List2"
                                                  << "Ergebnisse von Verfahren Nr. 2"
                                                  << "1, Tamsin Quell, 5 dafür, 1 dagegen, Saldo 4";
    QTest::newRow("es: Tab into process 1") << "es"
                                            << "Tab"
                                            << "List1"
                                            << "Resultados del proceso n.º 1"
                                            << "1, Orwin Baskel, 4 votos";
}

void SpokenOnBusTest::enteringAListAnnouncesItsFirstLine()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, list);
    QFETCH(QString, listName);
    QFETCH(QString, spoken);
    const A11y::Speaking speaking(language);
    Run run;
    run.setTally(1, Tally1);
    run.setTally(2, Tally2);
    Windows::FormResults &results = run.program->results();
    results.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    results.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&results));
    QTRY_VERIFY(!run.program->inputGuard->guarding(&results));

    focused.clear();
    QVERIFY2(focusEventsFlow(&results), "no focus event came over the accessibility bus");
    // The target list on its second line, the focus on Done: entering the
    // list must still start at its first line, and a line of a list without
    // the focus is never announced as focused.
    QPushButton *done = Controls::cmdDone(results);
    done->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(lastFocusedName(), A11y::nameOf(done));
    QListView *target = results.findChild<QListView *>(list);
    QVERIFY(target);
    const qsizetype mark = focused.size();
    target->setCurrentIndex(target->model()->index(1, 0));
    const QString secondLine = target->currentIndex().data(Qt::AccessibleTextRole).toString();
    // Then the other list takes the focus: its event comes after any the
    // change of line sent.
    QListView *other =
        target == Controls::List1(results) ? Controls::List2(results) : Controls::List1(results);
    other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(other->currentIndex().isValid());
    QTRY_COMPARE(lastFocusedName(), other->currentIndex().data(Qt::AccessibleTextRole).toString());
    for (qsizetype k = mark; k < focused.size(); ++k)
        QVERIFY2(nameOf(focused[k].service, focused[k].path) != secondLine,
                 "a line of a list without the focus was announced as focused");
    done->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(lastFocusedName(), A11y::nameOf(done));

    RealInput::key(key);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(target));
    // What a screen reader speaks: the last object to take the focus, its
    // role and the list it is in.
    QTRY_COMPARE(lastFocusedName(), spoken);
    const Focused line = focused.last();
    QCOMPARE(
        ask(line.service, line.path, AccessibleInterface, QStringLiteral("GetRoleName")).toString(),
        QStringLiteral("list item"));
    const QVariant parent =
        ask(line.service, line.path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"), {AccessibleInterface, QStringLiteral("Parent")});
    // The parent comes as a (service, path) pair.
    QVERIFY(parent.canConvert<QDBusArgument>());
    const QDBusArgument reference = parent.value<QDBusArgument>();
    QString parentService;
    QDBusObjectPath parentPath;
    reference.beginStructure();
    reference >> parentService >> parentPath;
    reference.endStructure();
    QCOMPARE(nameOf(parentService, parentPath.path()), listName);
    run.program->end();
}

void SpokenOnBusTest::eachRevealOfThePresentationIsAnnounced_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"en", "fr", "de", "es"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// What a screen reader presents as the room is shown each part: the focus
// goes to the part just revealed, which says what it shows: a process's
// leader and its lines, the sentence, what the votes against did.
void SpokenOnBusTest::eachRevealOfThePresentationIsAnnounced()
{
    QFETCH(QString, language);
    const A11y::Speaking speaking(language);
    Windows::PresentationView view(Report::fromTallies(Tally1, Tally2));
    view.present(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&view));

    // The bridge learns of the listener a little after it registers: a step
    // forward and back until their events come through.
    focused.clear();
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     RealInput::key(QStringLiteral("space"));
                     QTest::qWait(50);
                     RealInput::key(QStringLiteral("Left"));
                     QTest::qWait(50);
                     return !focused.isEmpty();
                 },
                 20000),
             "no focus event came over the accessibility bus");
    QTRY_COMPARE(view.show().revealed(), 0);

    const Report::Results results = Report::fromTallies(Tally1, Tally2);
    const QString heading[2] = {Report::Texts::process(1), Report::Texts::process(2)};
    const QString leader[2] = {Report::Texts::leader(QStringLiteral("Orwin Baskel"), 4),
                               Report::Texts::leader(QStringLiteral("Tamsin Quell"), 4)};
    // Each line of a process, with its figures, in the announcement.
    const QString line[2] = {
        Windows::Texts::Presentation::spokenLine(2, QStringLiteral("Tamsin Quell"),
                                                 Report::Texts::votes(3)),
        Windows::Texts::Presentation::spokenLine(3, QStringLiteral("Orwin Baskel"),
                                                 Report::Texts::figures(3, 4, -1))};
    for (int step = 1; step <= 4; ++step) {
        const qsizetype mark = focused.size();
        RealInput::key(step == 2 ? QStringLiteral("Next") : QStringLiteral("space"));
        QTRY_COMPARE(view.show().revealed(), step);
        QTRY_VERIFY(focused.size() > mark);
        const Focused part = focused.last();
        const QString name = nameOf(part.service, part.path);
        if (step <= 2) {
            QCOMPARE(name, heading[step - 1]);
            const QString description = descriptionOf(part.service, part.path);
            QVERIFY2(description.startsWith(leader[step - 1]), qPrintable(description));
            QVERIFY2(description.contains(line[step - 1]), qPrintable(description));
        } else if (step == 3) {
            QCOMPARE(name, view.show().sentence());
            QCOMPARE(name, Report::agreementSentence(results));
        } else {
            QCOMPARE(name, view.show().explanation());
            QVERIFY2(name.contains(Report::Texts::opposed(QStringLiteral("Orwin Baskel"), 4, 3)),
                     qPrintable(name));
        }
    }
    view.leave();
}

QTEST_MAIN(SpokenOnBusTest)
#include "tst_spoken_on_bus.moc"
