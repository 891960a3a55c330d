// What a screen reader hears of the results window, taken from the
// accessibility bus itself: the focus events the program's bridge sends
// there and the names and roles it answers with, as a screen reader asks
// for them. Runs on a real X server with the accessibility bus running
// (tests/with-accessibility-bus.sh); skips where there is none.
#include "accessibility_support.h"
#include "tests/ballots/ballot_run.h"
#include "tests/support/real_input.h"
#include "windows/form_results.h"
#include "windows/input_guard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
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
    QString lastFocusedName();
    bool focusEventsFlow(QWidget *window);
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

QTEST_MAIN(SpokenOnBusTest)
#include "tst_spoken_on_bus.moc"
