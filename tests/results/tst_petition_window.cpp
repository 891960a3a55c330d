// SPDX-License-Identifier: GPL-3.0-or-later
// The petition window: signing, the signer list and its file.
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"
#include "tests/support/run.h"
#include "tests/support/scripted_host.h"
#include "windows/form_petition.h"
#include "windows/program.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Platform::Answer;
using Platform::Buttons;
using namespace Windows;

namespace {

const QString NamePrompt = Expected::namePrompt;
const QString ZipPrompt = Expected::zipPrompt;
const QString NoZipQuestion = Expected::noZip;

using Run = TestSupport::Run<>;

// Script steps: "type:TEXT" answers an input box, "cancel" cancels one,
// "Yes", "No" and "Cancel" answer the question.
void script(ScriptedHost &host, const QStringList &steps)
{
    // The answers are only queued here and used up as the window opens its dialogs, so the script
    // has to be in place before Sign is clicked.
    for (const QString &step : steps) {
        // Everything after the five characters of the prefix is typed as it stands, spaces
        // included. "type:90210" types 90210, and a bare "type:" confirms an empty box, which is a
        // different step from "cancel".
        if (step.startsWith(QLatin1String("type:")))
            host.type(step.mid(5));
        else if (step == QLatin1String("cancel"))
            host.cancelInput();
        else if (step == QLatin1String("Yes"))
            host.answer(Answer::Yes);
        else if (step == QLatin1String("No"))
            host.answer(Answer::No);
        else if (step == QLatin1String("Cancel"))
            host.answer(Answer::Cancel);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// The dialogs shown, in short: "name", "zip", "question", or a message's text.
QStringList dialogTrail(const ScriptedHost &host)
{
    QStringList trail;
    for (const ScriptedHost::Dialog &d : host.dialogs) {
        // An input box with any title but the name's is listed as "zip". The exact titles are
        // compared in signingAsksExactly.
        if (d.kind == ScriptedHost::Dialog::Input)
            trail << (d.title == QLatin1String("Signature - Name") ? QStringLiteral("name")
                                                                   : QStringLiteral("zip"));
        else if (d.buttons == Buttons::YesNoCancel)
            trail << QStringLiteral("question");
        else
            trail << d.text;
    }
    return trail;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Opened without the Text flag, so CR LF reaches the disk byte for byte on every platform. The
    // file is closed and flushed when it goes out of scope, before the caller reads it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The file's text; whether a save ends it with CR LF is the storage's choice.
QString savedText(const QString &path, bool *exists = nullptr)
{
    QFile file(path);
    // A missing file and an empty one both give an empty string, so a caller that must tell them
    // apart passes this flag.
    if (exists)
        *exists = file.exists();
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    // Takes off one line end at most. "Ann [1]\r\n\r\n" becomes "Ann [1]\r\n", so extra empty
    // lines still show up in a comparison.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

QString thanks(int count)
{
    return Expected::thanks(count);
}

} // namespace

// The signing tests queue answers on the scripted host, click Sign, and then check up to three
// results: the dialogs recorded, the signer list in memory and the file on disk. Each test builds
// its own Run, so no signatures carry over between tests.
class PetitionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowHasItsDesignControls();
    void firstFocusIsDoneThenSign();
    void doneHidesTheWindow();
    void signingAsksExactly();
    void signing_data();
    void signing();
    void everySignatureIsSaved();
    void theSameNameMaySignAgain();
    void aFailedSaveStillCountsTheSignature();
    void closedWindowComesBackWithDesignContent();
};

void PetitionWindowTest::windowHasItsDesignControls()
{
    Run run;
    FormPetition &petition = run.program->petition();
    QCOMPARE(petition.windowTitle(), Expected::petitionTitle);
    auto *label = petition.findChild<QLabel *>(QStringLiteral("Label1"));
    // The lookup by object name and the Controls accessor must give the same widget, as the other
    // tests reach the controls through the accessor.
    QCOMPARE(label, Controls::Label1(petition));
    QCOMPARE(label->text(),
             QStringLiteral("This is a simple petition to enhance the electoral process by giving "
                            "the people as much opportunity to vote against someone as they have "
                            "to vote for someone."));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->font().pointSizeF(), 18.0);
    QCOMPARE(label->font().bold(), false);
    QCOMPARE(label->font(), designFont(QStringLiteral("MS Sans Serif"), 18));
    auto *sign = petition.findChild<QPushButton *>(QStringLiteral("cmdSign"));
    QVERIFY(sign);
    QCOMPARE(sign->text(), Expected::signButton);
    auto *done = petition.findChild<QPushButton *>(QStringLiteral("cmdDone"));
    QVERIFY(done);
    QCOMPARE(done->text(), Expected::done);
    // In a QDialog, push buttons are autoDefault unless told otherwise, and Enter could then press
    // one the user did not choose.
    for (QPushButton *button : {sign, done})
        QVERIFY(!button->isDefault() && !button->autoDefault());
    // Lower bounds only: the window may be larger than its design size, but not smaller.
    QVERIFY(petition.width() >= twips(5088));
    QVERIFY(petition.height() >= twips(4584));
}

void PetitionWindowTest::firstFocusIsDoneThenSign()
{
    Run run;
    FormPetition &petition = run.program->petition();
    petition.showModeless();
    // QApplication::focusWidget is null while no window of the application is active, so the
    // activation has to come first.
    QVERIFY(QTest::qWaitForWindowActive(&petition));
    QTRY_COMPARE(QApplication::focusWidget(), Controls::cmdDone(petition));
    // Two Tabs lead from Done to Sign and back to Done, which shows that these two are the only
    // stops.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Controls::cmdSign(petition));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Controls::cmdDone(petition));
    petition.hide();
}

void PetitionWindowTest::doneHidesTheWindow()
{
    Run run;
    FormPetition &petition = run.program->petition();
    // Queued before showModal, because that call does not return until the window is hidden. The
    // timer fires in the event loop running meanwhile.
    QTimer::singleShot(0, [&] { QTest::mouseClick(Controls::cmdDone(petition), Qt::LeftButton); });
    petition.showModal();
    QVERIFY(petition.isHidden());
    // Done hides the window without closing it, so the program keeps the same object.
    // closedWindowComesBackWithDesignContent covers the other case.
    QVERIFY(!petition.isClosed());
    QCOMPARE(run.program->existingPetition(), &petition);
    QVERIFY(run.host.dialogs.isEmpty());
}

void PetitionWindowTest::signingAsksExactly()
{
    Run run;
    FormPetition &petition = run.program->petition();
    // A name, an empty zip code and Cancel lead to four dialogs: two inputs, the question and the
    // message that signing was aborted. That last message needs no queued answer.
    run.host.type(QStringLiteral("Ann Example")).type(QString()).answer(Answer::Cancel);
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);

    // Checked before the entries are read by index; a failure returns here and keeps the indexes
    // below in range.
    QCOMPARE(run.host.dialogs.size(), 4);
    const ScriptedHost::Dialog &name = run.host.dialogs[0];
    QCOMPARE(name.kind, ScriptedHost::Dialog::Input);
    QCOMPARE(name.text, NamePrompt);
    QCOMPARE(name.title, Expected::nameTitle);
    QCOMPARE(name.defaultText, QString());
    const ScriptedHost::Dialog &zip = run.host.dialogs[1];
    QCOMPARE(zip.kind, ScriptedHost::Dialog::Input);
    QCOMPARE(zip.text, ZipPrompt);
    QCOMPARE(zip.title, Expected::zipTitle);
    QCOMPARE(zip.defaultText, QString());
    const ScriptedHost::Dialog &question = run.host.dialogs[2];
    QCOMPARE(question.kind, ScriptedHost::Dialog::Message);
    QCOMPARE(question.text, NoZipQuestion);
    QCOMPARE(question.buttons, Buttons::YesNoCancel);
    QCOMPARE(question.title, Expected::applicationTitle);
    const ScriptedHost::Dialog &aborted = run.host.dialogs[3];
    QCOMPARE(aborted.text, Expected::signingAborted);
    QCOMPARE(aborted.buttons, Buttons::Ok);
    QCOMPARE(aborted.title, Expected::applicationTitle);
    QVERIFY(run.host.allAnswered());

    // The thanks come under the application title too.
    run.host.type(QStringLiteral("Ann Example")).type(QStringLiteral("12345"));
    // The count in the thanks is 1, so the aborted attempt above left no signature behind.
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);
    QCOMPARE(run.host.last().text, thanks(1));
    QCOMPARE(run.host.last().buttons, Buttons::Ok);
    QCOMPARE(run.host.last().title, Expected::applicationTitle);
}

// Each row gives the list before signing, the user's answers, the dialogs they must cause, the
// list afterwards and whether a file must exist.
void PetitionWindowTest::signing_data()
{
    QTest::addColumn<QString>("signers");      // before signing
    QTest::addColumn<QStringList>("steps");    // the user's answers
    QTest::addColumn<QStringList>("trail");    // the dialogs shown
    QTest::addColumn<QString>("signersAfter"); // empty: nothing stored
    QTest::addColumn<bool>("saved");

    const QStringList nameZip = {"name", "zip"};
    QTest::newRow("cancelling the name ends silently")
        << QString() << QStringList{"cancel"} << QStringList{"name"} << QString() << false;
    QTest::newRow("a cancelled name leaves a list alone")
        << "Ann [1]" << QStringList{"cancel"} << QStringList{"name"} << "Ann [1]" << false;
    QTest::newRow("first signature counts 1")
        << QString() << QStringList{"type:Ann Example", "type:90210"}
        << QStringList{"name", "zip", thanks(1)} << "Ann Example [90210]" << true;
    // A missing zip code does not stop the signature: No accepts it, and the brackets are stored
    // empty.
    QTest::newRow("no zip code after No has empty brackets")
        << QString() << QStringList{"type:Ann Example", "cancel", "No"}
        << QStringList{"name", "zip", "question", thanks(1)} << "Ann Example []" << true;
    // Yes discards the first name as well: Ann is asked for again, and only Bob is stored. The
    // empty zip code typed here brings up the same question as a cancelled one.
    QTest::newRow("Yes starts over with the name")
        << QString() << QStringList{"type:Ann", "type:", "Yes", "type:Bob", "type:4711"}
        << QStringList{"name", "zip", "question", "name", "zip", thanks(1)} << "Bob [4711]" << true;
    QTest::newRow("Yes, then a cancelled name stores nothing")
        << QString() << QStringList{"type:Ann", "cancel", "Yes", "cancel"}
        << QStringList{"name", "zip", "question", "name"} << QString() << false;
    QTest::newRow("Cancel aborts and stores nothing")
        << "Ann [1]" << QStringList{"type:Bob", "cancel", "Cancel"}
        << QStringList{"name", "zip", "question", "Signing aborted."} << "Ann [1]" << false;
    // Nothing is trimmed. The two spaces before the bracket are the one typed after Example and
    // the one that separates name and zip code.
    QTest::newRow("name and zip code kept as typed")
        << QString() << QStringList{"type:  Ann  Example ", "type: 12 345 "}
        << QStringList{"name", "zip", thanks(1)} << "  Ann  Example  [ 12 345 ]" << true;
    // Only an empty answer counts as missing. A single space passes as name and as zip code
    // without a question, giving the typed space, the separator and "[ ]".
    QTest::newRow("a name of spaces is a name")
        << QString() << QStringList{"type: ", "type: "} << QStringList{"name", "zip", thanks(1)}
        << "  [ ]" << true;
    QTest::newRow("appended after a CR LF")
        << "Ann [1]" << QStringList{"type:Bob", "type:2"} << QStringList{"name", "zip", thanks(2)}
        << "Ann [1]\r\nBob [2]" << true;
    // The separator is added even though the list already ends in CR LF, which leaves an empty
    // line. The result has four lines, Ann, Bob, an empty one and Cy, and the count must be 3.
    QTest::newRow("a list read back ending in CR LF counts real signatures")
        << "Ann [1]\r\nBob [2]\r\n"
        << QStringList{"type:Cy", "type:3"} << QStringList{"name", "zip", thanks(3)}
        << "Ann [1]\r\nBob [2]\r\n\r\nCy [3]" << true;
    // The result splits into six lines: two empty, Ann, two empty, Bob. Only the two with text
    // count, so the thanks say 2.
    QTest::newRow("empty lines anywhere are no signatures")
        << "\r\n\r\nAnn [1]\r\n\r\n"
        << QStringList{"type:Bob", "cancel", "No"}
        << QStringList{"name", "zip", "question", thanks(2)} << "\r\n\r\nAnn [1]\r\n\r\n\r\nBob []"
        << true;
}

void PetitionWindowTest::signing()
{
    QFETCH(QString, signers);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, trail);
    QFETCH(QString, signersAfter);
    QFETCH(bool, saved);

    Run run;
    // Fills the list in memory only. The rows that begin with Ann and expect no file depend on
    // this.
    run.setSigners(signers);
    script(run.host, steps);
    QTest::mouseClick(Controls::cmdSign(run.program->petition()), Qt::LeftButton);

    QCOMPARE(dialogTrail(run.host), trail);
    // An answer left in the queue would mean that an expected dialog did not appear.
    QVERIFY(run.host.allAnswered());
    QCOMPARE(run.signers(), signersAfter);
    bool exists = false;
    const QString file = savedText(run.path(Run::signersFile()), &exists);
    QCOMPARE(exists, saved);
    // Without a save the file text is empty while the list may still hold Ann, so the two are
    // compared only after a save.
    if (saved)
        QCOMPARE(file, signersAfter);
    // Signing leaves the tallies alone.
    QCOMPARE(run.tally(1), QString());
    QCOMPARE(run.tally(2), QString());
}

void PetitionWindowTest::everySignatureIsSaved()
{
    Run run;
    // Read back from an earlier run, as the election window does.
    writeFile(run.path(Run::signersFile()), "Ann [1]\r\n");
    // Brings the earlier signature into memory first, so that the new one is added to it and the
    // save keeps both.
    run.election->load(true);
    FormPetition &petition = run.program->petition();

    run.host.type(QStringLiteral("Bob")).type(QStringLiteral("2"));
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);
    // The text read back keeps its final CR LF and the separator adds another, hence the empty
    // line between Ann and Bob.
    QCOMPARE(savedText(run.path(Run::signersFile())), QStringLiteral("Ann [1]\r\n\r\nBob [2]"));
    run.host.type(QStringLiteral("Cy")).cancelInput().answer(Answer::No);
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);
    // Only one CR LF stands between Bob and Cy. If a save ends the file with a line end, that does
    // not find its way into the list in memory.
    QCOMPARE(savedText(run.path(Run::signersFile())),
             QStringLiteral("Ann [1]\r\n\r\nBob [2]\r\nCy []"));
    QCOMPARE(run.host.last().text, thanks(3));

    // The next run reads what was saved.
    Run next(run.directory);
    next.election->load(true);
    // The file holds four lines, one of them empty, and the count after loading must agree with
    // the thanks given before.
    QCOMPARE(next.election->signatureCount(), 3);
    QVERIFY(run.host.allAnswered());
}

void PetitionWindowTest::theSameNameMaySignAgain()
{
    Run run;
    FormPetition &petition = run.program->petition();
    // Signatures are not matched against earlier ones: the same name and zip code are added each
    // time, and the count goes 1, 2, 3.
    for (int i = 1; i <= 3; ++i) {
        run.host.type(QStringLiteral("Ann Example")).type(QStringLiteral("90210"));
        QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);
        QCOMPARE(run.host.last().text, thanks(i));
    }
    QCOMPARE(run.signers(),
             QStringLiteral("Ann Example [90210]\r\nAnn Example [90210]\r\nAnn Example [90210]"));
    QCOMPARE(savedText(run.path(Run::signersFile())), run.signers());
    QVERIFY(run.host.allAnswered());
}

void PetitionWindowTest::aFailedSaveStillCountsTheSignature()
{
    Run run;
    // A data directory that is a regular file: no save can succeed, root or not.
    const QString notADirectory = run.path(QStringLiteral("plain"));
    writeFile(notADirectory, "x");
    // Every save from here on goes to a path beneath a regular file and fails when it is opened.
    run.useDirectory(notADirectory);
    const QString path = run.path(QStringLiteral("signers.vote.txt"));
    FormPetition &petition = run.program->petition();

    run.host.type(QStringLiteral("Ann")).type(QStringLiteral("1"));
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);
    // The failure message comes between the zip code and the thanks: name, zip code, error,
    // thanks. The error does not end the signing.
    QCOMPARE(run.host.dialogs.size(), 4);
    const ScriptedHost::Dialog &failure = run.host.dialogs[2];
    // Only the beginning is compared, as the reason after it is the system's wording and differs
    // between platforms and languages.
    QVERIFY2(failure.text.startsWith(QStringLiteral("Error opening ") + path +
                                     QStringLiteral(", error: ")),
             qPrintable(failure.text));
    QCOMPARE(failure.buttons, Buttons::Ok);
    QCOMPARE(run.host.dialogs[3].text, thanks(1));

    run.host.type(QStringLiteral("Bob")).type(QStringLiteral("2"));
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);
    // The count of 2 shows that Ann's signature stayed in memory although it never reached the
    // disk.
    QCOMPARE(run.host.last().text, thanks(2));
    QCOMPARE(run.signers(), QStringLiteral("Ann [1]\r\nBob [2]"));
    QVERIFY(run.host.allAnswered());
}

void PetitionWindowTest::closedWindowComesBackWithDesignContent()
{
    Run run;
    // The pointer turns null once the window is destroyed, which lets the end of the test see that
    // it is really gone.
    QPointer<FormPetition> old = &run.program->petition();
    old->showModeless();
    QVERIFY(QTest::qWaitForWindowActive(old.data()));
    QTRY_COMPARE(QApplication::focusWidget(), Controls::cmdDone(*old));
    Controls::cmdSign(*old)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Controls::cmdSign(*old));
    // Hidden and shown again, the focus goes back to Sign; closed, the
    // window comes back new, with the focus on Done.
    old->hide();
    old->showModeless();
    // This asks the window for the child it remembers as focused, which works before the window is
    // active again. QApplication::focusWidget would need a wait here.
    QCOMPARE(old->focusWidget(), Controls::cmdSign(*old));

    old->close();
    QVERIFY(old->isClosed());
    // The program lets go of a closed window at once, so the next call to petition() has to make a
    // new one.
    QVERIFY(!run.program->existingPetition());
    FormPetition &fresh = run.program->petition();
    QVERIFY(&fresh != old.data());
    // Done already has the focus before the new window is shown, and showing it must not change
    // that.
    QCOMPARE(fresh.focusWidget(), Controls::cmdDone(fresh));
    fresh.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QCOMPARE(fresh.focusWidget(), Controls::cmdDone(fresh));
    // Polled because the old window may be deleted only when the event loop runs, some time after
    // close() has returned.
    QTRY_VERIFY(!old);
    fresh.hide();
}

QTEST_MAIN(PetitionWindowTest)
#include "tst_petition_window.moc"
