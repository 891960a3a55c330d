// SPDX-License-Identifier: GPL-3.0-or-later
// Ballotine in French, German and Spanish: every window, title and message
// in the voter's language, Qt's own buttons too; votes cast in different
// languages land on the same lines; --lang and the system's language.
#include "commandline/language.h"
#include "election/election.h"
#include "tests/support/controls.h"
#include "tests/support/run.h"
#include "translations/translations.h"
#include "windows/form_petition.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>

using Platform::Answer;
using Run = TestSupport::Run<>;

namespace {

// English is left out because it is what the translated texts are compared with.
const QStringList Languages = {QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es")};

// Switches the whole application to a language and returns the code that installTranslations
// reports. Its messages go into a local text and are dropped.
QString speak(const QString &code)
{
    QString note;
    QTextStream errors(&note);
    return CommandLine::installTranslations(code, errors);
}

// The names on the default slate and the program's own: shown as they are
// in every language.
QStringList names()
{
    // The checks skip a text that equals one of these exactly; a longer text that merely contains
    // a name is still checked.
    QStringList all = {Platform::ApplicationTitle};
    for (const Model::Party &party : Model::Slate::defaults().parties)
        all << party.candidate << party.party;
    return all;
}

using MakeWindow = std::function<QWidget *(Windows::Program &)>;

// Every text a window shows or gives to a screen reader, by the control and
// property that holds it.
QMap<QString, QString> textsOf(QWidget *window)
{
    QMap<QString, QString> texts;
    // Empty texts are left out, so the keys alone tell which controls have something to show. A
    // text translated to nothing then shows up as a missing key.
    auto note = [&texts](const QString &where, const QString &text) {
        if (!text.isEmpty())
            texts.insert(where, text);
    };
    note(QStringLiteral("window title"), window->windowTitle());
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // The object name is the key that matches a control across languages, so a widget without
        // one cannot be compared. Names starting with qt_ belong to Qt's own inner widgets.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            note(name + QStringLiteral(" text"), label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            note(name + QStringLiteral(" text"), button->text());
        if (auto *frame = qobject_cast<QGroupBox *>(w))
            note(name + QStringLiteral(" title"), frame->title());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            note(name + QStringLiteral(" text"), edit->text());
        note(name + QStringLiteral(" accessible name"), w->accessibleName());
        note(name + QStringLiteral(" accessible description"), w->accessibleDescription());
    }
    return texts;
}

// Builds a fresh program in the language and collects the texts of one window. The language comes
// first because a ballot reads its captions while it is constructed. The texts are copied into the
// map before the run, and the window with it, goes away.
QMap<QString, QString> windowTexts(const QString &language, const MakeWindow &make)
{
    speak(language);
    Run run;
    // Every slate row on show, so that every row label is there.
    for (int k = 1; k <= 5; ++k)
        Controls::chkParty(run.program->setup())[k]->setChecked(true);
    // A ballot takes over party names and row visibility in showSlate(), so this follows the
    // ticking of the boxes.
    run.program->process1().showSlate();
    run.program->process2().showSlate();
    return textsOf(make(*run.program));
}

// One of everything a run asks or tells in message and input boxes.
QList<ScriptedHost::Dialog> dialogsOfARun(const QString &language)
{
    // The script must be the same for every language, since the test pairs the dialogs of two runs
    // by their position. An added or dropped step also changes the count the test expects.
    speak(language);
    Run run;
    run.program->setup();
    run.election->load(false);
    ScriptedHost &host = run.host;

    Windows::Ballot &first = run.ballot(1);
    // done() ignores a click while the ballot is hidden, so a ballot is shown before its Done
    // button is used.
    first.show();
    Controls::optParty(first)[1]->setChecked(true);
    // The reply is queued before the click because the dialog is asked and answered inside
    // click().
    host.answer(Answer::No);
    Controls::cmdDone(first)->click();
    // The choice is read from the write-in box, so emptying it turns the next Done into an
    // abstention even after a row was chosen.
    Controls::txtWriteIn(first)->clear();
    host.answer(Answer::No);
    Controls::cmdDone(first)->click();
    // 2147483647 is the largest signed 32-bit number, so one more vote for this name meets the
    // limit of the count.
    run.setTally(1, QStringLiteral("\"Orwin Baskel\" [2147483647]"));
    Controls::optParty(first)[1]->setChecked(true);
    host.answer(Answer::Yes);
    Controls::cmdDone(first)->click();
    first.hide();

    Windows::Ballot &second = run.ballot(2);
    second.show();
    // No row is chosen here: the box still holds the words for none of the above that the ballot
    // was built with.
    host.answer(Answer::No);
    Controls::cmdDone(second)->click();
    // The same ballot again, now with a candidate and the vote turned against, which brings up the
    // other wording of the question.
    Controls::optVoteAgainst(second)->setChecked(true);
    Controls::optParty(second)[2]->setChecked(true);
    host.answer(Answer::No);
    Controls::cmdDone(second)->click();
    second.hide();

    host.answer(Answer::No);
    Controls::cmdResults(run.program->vote())->click();

    Windows::FormPetition &petition = run.program->petition();
    // The first attempt gives a name, cancels the zip and answers Cancel to the question about it,
    // so the petition is aborted. The second attempt below gives both texts and reaches the
    // thanks.
    host.type(QStringLiteral("Ada Lovelace")).cancelInput().answer(Answer::Cancel);
    Controls::cmdSign(petition)->click();
    host.type(QStringLiteral("Ada Lovelace")).type(QStringLiteral("12345"));
    Controls::cmdSign(petition)->click();

    // F1 without a guide, and with one no browser opens.
    run.program->openGuide();
    // With a path set the program gets as far as openUrl(), which notes the page and returns
    // false.
    host.guide = QStringLiteral("/usr/share/doc/ballotine/guide.html");
    host.browserOpens = false;
    run.program->openGuide();

    // A second copy on the same folder is turned away.
    run.program->start();
    // The second program shares the host, so its dialog is added to the same list, and the
    // election, so it meets the first one still running. That is why end() comes after it.
    Windows::Program secondCopy(host, *run.election);
    secondCopy.start();
    run.program->end();
    // host refers into run, which is destroyed on return; the list is returned by value.
    return host.dialogs;
}

// Runs the real executable and returns its standard output, with standard error in errors if asked
// for. A program still running after 30 seconds yields a marker text instead and leaves errors
// untouched.
QString output(const QStringList &arguments, const QMap<QString, QString> &environment,
               QString *errors = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The language settings of the machine running the tests are removed first, so that what the
    // program sees comes from the test row alone.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (auto i = environment.begin(); i != environment.end(); ++i)
        env.insert(i.key(), i.value());
    // Set after the row's own variables so that they cannot replace it; the offscreen platform
    // lets the program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(BALLOTINE_EXECUTABLE), arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("(did not finish)");
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Lets QtTest keep a MakeWindow in a data column. The macro specializes a Qt template and so has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MakeWindow)

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each data row. Translations are installed for the whole application,
    // so a language left behind would leak into the next row.
    void cleanup() { speak(QStringLiteral("en")); }

    void everyWindowTextIsInTheLanguage_data();
    void everyWindowTextIsInTheLanguage();
    void everyMessageAndInputBoxIsInTheLanguage_data();
    void everyMessageAndInputBoxIsInTheLanguage();
    void qtButtonsAreInTheLanguage_data();
    void qtButtonsAreInTheLanguage();
    void votesInDifferentLanguagesLandOnTheSameLine_data();
    void votesInDifferentLanguagesLandOnTheSameLine();
    void noneOfTheAboveIsShownInTheLanguageAndStoredInEnglish_data();
    void noneOfTheAboveIsShownInTheLanguageAndStoredInEnglish();
    void languageFollowsLangOrTheSystem_data();
    void languageFollowsLangOrTheSystem();
    void frenchDoneConfirmsOnlyWhereSomethingIsConfirmed_data();
    void frenchDoneConfirmsOnlyWhereSomethingIsConfirmed();
    void frenchPunctuationHasANoBreakSpaceBefore();
};

void TranslationsTest::everyWindowTextIsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<MakeWindow>("make");
    const QList<QPair<const char *, MakeWindow>> windows = {
        {"setup", [](Windows::Program &p) -> QWidget * { return &p.setup(); }},
        {"election", [](Windows::Program &p) -> QWidget * { return &p.vote(); }},
        {"process 1", [](Windows::Program &p) -> QWidget * { return &p.process1(); }},
        {"process 2", [](Windows::Program &p) -> QWidget * { return &p.process2(); }},
        {"results", [](Windows::Program &p) -> QWidget * { return &p.results(); }},
        {"petition", [](Windows::Program &p) -> QWidget * { return &p.petition(); }},
    };
    // Three languages by six windows make 18 rows, with names such as "fr, setup".
    for (const QString &language : Languages) {
        for (const auto &[name, make] : windows)
            QTest::addRow("%s, %s", qPrintable(language), name) << language << make;
    }
}

void TranslationsTest::everyWindowTextIsInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(MakeWindow, make);

    // The two runs follow one another, since one language at a time is installed for the
    // application.
    const QMap<QString, QString> english = windowTexts(QStringLiteral("en"), make);
    const QMap<QString, QString> translated = windowTexts(language, make);
    // Guards against a window with next to no texts, for which the loop below would pass without
    // checking anything.
    QVERIFY(english.size() > 3);
    // The same controls must have a text in both languages. The loop below would not notice a text
    // that is missing altogether.
    QCOMPARE(translated.keys(), english.keys());
    // A translated text is compared with all English texts of the window, not just with its own
    // control's, so an English text that turns up at another control is caught as well.
    const QStringList englishTexts = english.values();
    for (auto i = translated.begin(); i != translated.end(); ++i) {
        if (names().contains(i.value()))
            continue;
        QVERIFY2(!englishTexts.contains(i.value()),
                 qPrintable(i.key() + QStringLiteral(" is in English: ") + i.value()));
    }
}

void TranslationsTest::everyMessageAndInputBoxIsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Languages)
        QTest::newRow(qPrintable(language)) << language;
}

void TranslationsTest::everyMessageAndInputBoxIsInTheLanguage()
{
    QFETCH(QString, language);
    // Both runs follow one script, so the dialogs at index i are the same question in two
    // languages.
    const QList<ScriptedHost::Dialog> english = dialogsOfARun(QStringLiteral("en"));
    const QList<ScriptedHost::Dialog> translated = dialogsOfARun(language);
    // Vote for, abstention, count at its limit, none of the above, vote
    // against, results warning, name, zip, no zip, aborted, name, zip,
    // thanks, no guide, no browser for the guide, already running.
    QCOMPARE(english.size(), 16);
    // Compared before the loop, which reads both lists with one index; QCOMPARE leaves the test
    // when it fails.
    QCOMPARE(translated.size(), english.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        const ScriptedHost::Dialog &e = english.at(i);
        const ScriptedHost::Dialog &t = translated.at(i);
        // Different buttons would mean that the runs had parted ways and the texts below belong to
        // different dialogs.
        QCOMPARE(t.buttons, e.buttons);
        QVERIFY2(t.text != e.text, qPrintable(QStringLiteral("in English: ") + e.text));
        // The application title is a name and must stay the same, whereas a title of the dialog's
        // own must be translated.
        if (e.title != Platform::ApplicationTitle)
            QVERIFY2(t.title != e.title, qPrintable(QStringLiteral("in English: ") + e.title));
        else
            QCOMPARE(t.title, e.title);
    }
}

void TranslationsTest::qtButtonsAreInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("programFileOnly");
    QTest::addColumn<QStringList>("expected"); // Yes, No, OK, Cancel
    // The ampersands mark the shortcut letters and are part of the text compared. Both rows of a
    // language expect the same list, so the program's own file has to carry Qt's button texts too.
    const QMap<QString, QStringList> buttons = {
        {QStringLiteral("fr"),
         {QStringLiteral("&Oui"), QStringLiteral("&Non"), QStringLiteral("OK"),
          QStringLiteral("Annuler")}},
        {QStringLiteral("de"),
         {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("OK"),
          QStringLiteral("Abbrechen")}},
        {QStringLiteral("es"),
         {QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("Aceptar"),
          QStringLiteral("Cancelar")}},
    };
    for (const QString &language : Languages) {
        QTest::addRow("%s, with Qt's translations", qPrintable(language))
            << language << false << buttons.value(language);
        QTest::addRow("%s, the program's own file only", qPrintable(language))
            << language << true << buttons.value(language);
    }
}

void TranslationsTest::qtButtonsAreInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, programFileOnly);
    QFETCH(QStringList, expected);

    // Declared before the guard below, so that it is destroyed after the guard has removed it from
    // the application.
    QTranslator own;
    if (programFileOnly) {
        // Goes back to English so that the one file loaded next is what translates the buttons.
        speak(QStringLiteral("en"));
        QVERIFY(own.load(Translations::fileFor(language)));
        QCoreApplication::installTranslator(&own);
    } else {
        // Getting the same code back shows that the language was installed and not replaced by
        // another.
        QCOMPARE(speak(language), language);
    }
    // Runs on a failed check too, since QVERIFY and QCOMPARE return early. Where the translator
    // was not installed, removing it does nothing.
    auto remove = qScopeGuard([&own] { QCoreApplication::removeTranslator(&own); });

    // Made after the translators are in place, because the standard buttons get their texts when
    // they are created. The box is not shown; its texts are read directly.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Ballotine"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    // Asked for by role, in the order of the expected list; the order on screen differs between
    // platforms.
    const QStringList shown = {
        box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
        box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
    QCOMPARE(shown, expected);
}

void TranslationsTest::votesInDifferentLanguagesLandOnTheSameLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("process");
    // The row chosen, or -1 to type `typed` into the box (or leave it as it
    // came when `typed` is null).
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("inVotersLanguage"); // type the voter's own text
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");

    // The count is 2 because the test casts the same vote at two stations: two stations that
    // stored the choice under different names would leave two lines with [1].
    const QString tamsin = QStringLiteral("\"Tamsin Quell\" [2]");
    const QString nobody = QStringLiteral("\"None of the Above\" [2]");
    for (const QString &language : Languages) {
        // Holds the bytes that l points to, so it has to live as long as the rows of this language
        // are being added.
        const QByteArray name = language.toUtf8();
        const char *l = name.constData();
        QTest::addRow("%s, a candidate in process 1", l)
            << language << 1 << 2 << false << QString() << tamsin;
        QTest::addRow("%s, a candidate in process 2", l)
            << language << 2 << 2 << false << QString() << tamsin;
        // The null text means "leave the box alone"; an empty but non-null one would clear it.
        QTest::addRow("%s, the box left as it came in process 2", l)
            << language << 2 << -1 << false << QString() << nobody;
        // Row 0 is the write-in row. Choosing it without typing must count like the text the box
        // came with.
        QTest::addRow("%s, the write-in row chosen in process 2", l)
            << language << 2 << 0 << false << QString() << nobody;
        QTest::addRow("%s, none of the above typed in the voter's language in capitals", l)
            << language << 2 << -1 << true << QString() << nobody;
        // The spaces around it and the small letters check that the name is recognized however it
        // is typed. In the French row it is typed at a French station first, then at the English
        // one.
        QTest::addRow("%s, none of the above typed in English", l)
            << language << 2 << -1 << false << QStringLiteral(" none of the above ") << nobody;
    }
}

void TranslationsTest::votesInDifferentLanguagesLandOnTheSameLine()
{
    QFETCH(QString, language);
    QFETCH(int, process);
    QFETCH(int, row);
    QFETCH(bool, inVotersLanguage);
    QFETCH(QString, typed);
    QFETCH(QString, line);

    // Outlives both runs, so the second station adds its vote to the tally file the first one
    // left.
    QTemporaryDir folder;
    // The same voter's choice at a station in the language, then at an
    // English one on the same files.
    for (const QString &station : {language, QStringLiteral("en")}) {
        // Before the run, so that the ballot is built in the language of this station.
        speak(station);
        Run run(folder.path());
        run.program->setup();
        run.election->load(true);
        Windows::Ballot &ballot = run.ballot(process);
        ballot.show();
        QLineEdit *box = Controls::txtWriteIn(ballot);
        // A chosen row goes before the typed texts. setText() does not emit textEdited, so the
        // write-in row is not selected by it; the vote still follows the box, which is where the
        // ballot reads its choice. In capitals the French text becomes "AUCUN DES CANDIDATS", the
        // English station's "NONE OF THE ABOVE".
        if (row >= 0)
            Controls::optParty(ballot)[row]->setChecked(true);
        else if (inVotersLanguage)
            box->setText(QLocale().toUpper(box->text()));
        else if (!typed.isNull())
            box->setText(typed);
        run.host.answer(Answer::Yes);
        Controls::cmdDone(ballot)->click();
        // The confirmation was asked and took the Yes, and no other dialog went without an answer.
        QVERIFY(run.host.allAnswered());
        // castVote() hides the ballot when the election accepted the vote, so a ballot still open
        // means that nothing was recorded.
        QVERIFY(ballot.isHidden());
    }
    // A further run on the same folder reads the file back. The whole content is compared, so a
    // second line under a translated name fails the test.
    QCOMPARE(Run(folder.path()).file(Run::tallyFile(process)), line);
}

void TranslationsTest::noneOfTheAboveIsShownInTheLanguageAndStoredInEnglish_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fr") << QStringLiteral("fr") << QStringLiteral("Aucun des candidats");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Keiner der Genannten");
    QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("Ninguno de los anteriores");
    // English runs through the same steps, where the text shown and the text stored are the same.
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("None of the Above");
}

void TranslationsTest::noneOfTheAboveIsShownInTheLanguageAndStoredInEnglish()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);

    speak(language);
    Run run;
    run.program->setup();
    run.election->load(false);
    // Process 2 is the one with votes against; its box starts with the words for none of the
    // above.
    Windows::Ballot &ballot = run.ballot(2);
    ballot.show();
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), shown);
    // A vote against takes one away: from no votes the count goes to -1.
    Controls::optVoteAgainst(ballot)->setChecked(true);
    run.host.answer(Answer::Yes);
    Controls::cmdDone(ballot)->click();
    // Confirmed in the voter's language...
    QVERIFY2(run.host.last().text.contains(QLatin1Char('"') + shown + QLatin1Char('"')),
             qPrintable(run.host.last().text));
    // ...recorded in English...
    QCOMPARE(run.file(Run::tallyFile(2)), QStringLiteral("\"None of the Above\" [-1]"));
    // ...and shown in the language in the results, with its counts.
    run.setTally(1, QStringLiteral("\"None of the Above\" [1]\r\n\"Tamsin Quell\" [2]"));
    // Opened after both tallies are written, so that it has them to show.
    Windows::FormResults &results = run.program->results();
    results.show();
    // Lets events still waiting from the showing be handled before the lists are read.
    QCoreApplication::processEvents();
    // Only the name between the quotes is translated; the quotes and the count stay as they are in
    // the file.
    const QString expected = QLatin1Char('"') + shown + QStringLiteral("\" [-1]");
    QCOMPARE(Controls::List2(results)->model()->index(0, 0).data().toString(), expected);
    // Other names as they are typed.
    QCOMPARE(Controls::List1(results)->model()->index(0, 0).data().toString(),
             QStringLiteral("\"Tamsin Quell\" [2]"));
    // Showing the results must not write the translated name back: the tally is still in English.
    QCOMPARE(run.tally(2), QStringLiteral("\"None of the Above\" [-1]"));
}

void TranslationsTest::languageFollowsLangOrTheSystem_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QMap<QString, QString>>("environment");
    QTest::addColumn<QString>("helpLine"); // the help text of --lang
    QTest::addColumn<bool>("note");        // a note on standard error

    using Env = QMap<QString, QString>;
    // The four texts are one line of the help in four languages, so the line found in the output
    // tells which language the program chose.
    const QString french = QStringLiteral("Parler la langue CODE");
    const QString german = QStringLiteral("In der Sprache CODE");
    const QString spanish = QStringLiteral("Hablar el idioma CODE");
    const QString english = QStringLiteral("Speak the language CODE");
    const QStringList help = {QStringLiteral("--help")};
    // Puts --help last, which makes the program print its help, and the test can read the language
    // from it.
    auto with = [&help](const char *code) {
        return QStringList{QStringLiteral("--lang"), QString::fromLatin1(code)} + help;
    };
    QTest::newRow("--lang fr") << with("fr") << Env() << french << false;
    QTest::newRow("--lang de") << with("de") << Env() << german << false;
    QTest::newRow("--lang es") << with("es") << Env() << spanish << false;
    // The country is dropped, with an underscore or a hyphen before it: de_AT gives German and
    // es-MX Spanish.
    QTest::newRow("--lang with a country, de_AT") << with("de_AT") << Env() << german << false;
    QTest::newRow("--lang with a country, es-MX") << with("es-MX") << Env() << spanish << false;
    QTest::newRow("--lang en") << with("en") << Env() << english << false;
    QTest::newRow("--lang of an unknown code") << with("xx") << Env() << english << true;
    // An explicit --lang that cannot be met gives English and a note. It does not fall back to the
    // system's language, which is French here.
    QTest::newRow("--lang of a language without translation")
        << with("it") << Env{{QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8")}} << english
        << true;
    QTest::newRow("--lang over the system's")
        << with("fr") << Env{{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}} << french
        << false;
    QTest::newRow("the system's language")
        << help << Env{{QStringLiteral("LANG"), QStringLiteral("es_ES.UTF-8")}} << spanish << false;
    // Italian has no translation, so the next entry of LANGUAGE is taken: of it:de:fr that is
    // German.
    QTest::newRow("the system's first language spoken")
        << help
        << Env{{QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8")},
               {QStringLiteral("LANGUAGE"), QStringLiteral("it:de:fr")}}
        << german << false;
    // English counts as a language spoken although it has no entry in Languages; otherwise this
    // row would come out in French.
    QTest::newRow("English before French on the system")
        << help
        << Env{{QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8")},
               {QStringLiteral("LANGUAGE"), QStringLiteral("en:fr")}}
        << english << false;
    QTest::newRow("a system without a language") << help << Env() << english << false;
}

void TranslationsTest::languageFollowsLangOrTheSystem()
{
    QFETCH(QStringList, arguments);
    using Env = QMap<QString, QString>;
    QFETCH(Env, environment);
    QFETCH(QString, helpLine);
    QFETCH(bool, note);

    // Stays empty if the program does not finish; the check of the help line then fails first and
    // prints the marker text.
    QString errors;
    const QString out = output(arguments, environment, &errors);
    QVERIFY2(out.contains(helpLine), qPrintable(out));
    // Compared as a yes or no, so a note where none belongs fails as well as a missing one.
    QCOMPARE(errors.contains(QLatin1String("no translation for the language")), note);
}

void TranslationsTest::frenchDoneConfirmsOnlyWhereSomethingIsConfirmed_data()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<QString>("done");
    // One English caption has two French ones: the first where Done records something, the second
    // where it just closes the window.
    const QString confirms = QStringLiteral("Valider");
    const QString closes = QStringLiteral("Terminé");
    // Wrapped in MakeWindow because a lambda has a type of its own and the value must match the
    // type of the column.
    QTest::newRow("setup: the slate")
        << MakeWindow([](Windows::Program &p) -> QWidget * { return &p.setup(); }) << confirms;
    QTest::newRow("process 1: the vote")
        << MakeWindow([](Windows::Program &p) -> QWidget * { return &p.process1(); }) << confirms;
    QTest::newRow("process 2: the vote")
        << MakeWindow([](Windows::Program &p) -> QWidget * { return &p.process2(); }) << confirms;
    QTest::newRow("results: closes")
        << MakeWindow([](Windows::Program &p) -> QWidget * { return &p.results(); }) << closes;
    QTest::newRow("petition: closes")
        << MakeWindow([](Windows::Program &p) -> QWidget * { return &p.petition(); }) << closes;
}

void TranslationsTest::frenchDoneConfirmsOnlyWhereSomethingIsConfirmed()
{
    QFETCH(MakeWindow, make);
    QFETCH(QString, done);
    // The key is the one textsOf() builds from the object name. A window without such a button
    // gives an empty text and fails.
    QCOMPARE(windowTexts(QStringLiteral("fr"), make).value(QStringLiteral("cmdDone text")), done);
}

// French puts a no-break space before ":", ";", "!" and "?", so that a line
// never starts with one; every text of the French file does, the command
// line's included.
void TranslationsTest::frenchPunctuationHasANoBreakSpaceBefore()
{
    // Reads the translation source itself, so texts that no window of these tests shows are
    // covered too.
    QFile file(QStringLiteral(BALLOTINE_SOURCE_DIR "/translations/ballotine_fr.ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader ts(&file);
    // Matches an ordinary space only: "Quitter ?" with one is found, with a no-break space it is
    // not.
    const QRegularExpression plainSpaceBefore(QStringLiteral(" [:;!?]"));
    QStringList wrong;
    int texts = 0;
    while (!ts.atEnd()) {
        if (ts.readNext() != QXmlStreamReader::StartElement ||
            (ts.name() != QLatin1String("translation") &&
             ts.name() != QLatin1String("numerusform")))
            continue;
        // Plural forms are children of their translation element and are read along with it, so
        // such a translation counts as one text.
        const QString text = ts.readElementText(QXmlStreamReader::IncludeChildElements);
        ++texts;
        if (text.contains(plainSpaceBefore))
            wrong << text;
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass on
    // the part read before it.
    QVERIFY2(!ts.hasError(), qPrintable(ts.errorString()));
    // Guards against a loop that found few texts or none and so had nothing to object to.
    QVERIFY(texts > 100);
    // The wrong texts are gathered first and reported together, one to a line.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// Creates the application object the windows need, then runs the slots. The include below it
// brings in the code Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
