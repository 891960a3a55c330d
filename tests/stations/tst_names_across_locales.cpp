// SPDX-License-Identifier: GPL-3.0-or-later
// One line per person, whatever the locale: names that only look or case
// apart go on one line when voted, again after the files are read back, and
// in a merge made under another locale.
#include "election/election.h"
#include "stations/stations.h"
#include "storage/data_folder.h"
#include "storage/text_codec.h"
#include "translations/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using Model::Direction;
using Model::Process;

namespace {

// A file that cannot be opened reads as empty text. lineCount then gives 0, and since the rows
// expect 1 or 2 lines, a missing tally fails at the count.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? File::decodeText(file.readAll()).text : QString();
}

int lineCount(const QString &tally)
{
    // The separator is the two-character CR LF as a unit. Empty pieces are not counted, so a line
    // break at the end of the tally adds nothing.
    int lines = 0;
    for (const QStringView line : QStringView(tally).tokenize(u"\r\n"))
        lines += line.isEmpty() ? 0 : 1;
    return lines;
}

// Each call builds its own Election, so what an earlier call voted can reach it only through the
// folder. A failing QVERIFY returns from this helper alone; the failure is recorded, but the
// calling test runs on.
void castAll(const QString &folder, Process process, const QStringList &names)
{
    Model::Election election(folder);
    election.load(true);
    for (const QString &name : names)
        QVERIFY(election.castVote(process, election.choice(process, name), Direction::For));
}

} // namespace

class NamesAcrossLocalesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void namesAreOneLineInEveryLocale_data();
    void namesAreOneLineInEveryLocale();
    void noneOfTheAboveInTheVotersLanguageUnderAnyLocale_data();
    void noneOfTheAboveInTheVotersLanguageUnderAnyLocale();

private:
    // Installing a translator does not hand over ownership, so it is a member that outlives the
    // test function, and cleanup() takes it out again.
    QTranslator german;
};

// Qt Test runs this after every data row, also when a check has ended the row early. The default
// locale and the installed translators belong to the whole process and would otherwise leak into
// the next row.
void NamesAcrossLocalesTest::cleanup()
{
    QLocale::setDefault(QLocale::c());
    QCoreApplication::removeTranslator(&german);
}

void NamesAcrossLocalesTest::namesAreOneLineInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("lines");
    const struct {
        const char *what;
        QString first;
        QString second;
        // Tally lines expected once both spellings have been voted: 1 if they are the same person,
        // 2 if not.
        int lines;
    } pairs[] = {
        {"capital dotted I", QStringLiteral("İsmail"), QStringLiteral("İSMAİL"), 1},
        {"sharp s", QStringLiteral("Straße"), QStringLiteral("STRASSE"), 1},
        {"dotless i, its own letter", QStringLiteral("ılık"), QStringLiteral("ILIK"), 2},
        {"no-break space", QStringLiteral("Orwin Baskel"), QStringLiteral("Orwin\u00a0Baskel"), 1},
        {"zero-width space", QStringLiteral("Orwin Baskel"), QStringLiteral("Orwin\u200b Baskel"),
         1},
        {"trailing tab", QStringLiteral("Orwin Baskel"), QStringLiteral("Orwin Baskel\t"), 1},
        {"direction mark", QStringLiteral("Orwin Baskel"), QStringLiteral("\u200eOrwin Baskel"), 1},
    };
    for (const char *locale : {"C", "en_US", "de_DE", "tr_TR"}) {
        for (const auto &pair : pairs)
            QTest::addRow("%s, %s", locale, pair.what)
                << QString::fromLatin1(locale) << pair.first << pair.second << pair.lines;
    }
}

void NamesAcrossLocalesTest::namesAreOneLineInEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, lines);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir root;
    const QString room1 = root.filePath(QStringLiteral("room1"));
    const QString room2 = root.filePath(QStringLiteral("room2"));
    QVERIFY(QDir().mkdir(room1) && QDir().mkdir(room2));

    // Both spellings in one run, for both processes.
    for (const Process process : {Process::First, Process::Second}) {
        castAll(room1, process, {first, second});
        QCOMPARE(lineCount(readText(room1 + u'/' + Model::Election::tallyFileName(process))),
                 lines);
    }
    // Read back in a new run: the next vote of each goes where it went.
    castAll(room1, Process::First, {second, first});
    const QString tally1 = readText(room1 + QStringLiteral("/tally1.vote.txt"));
    QCOMPARE(lineCount(tally1), lines);
    // One line is not enough: the name written must also be free of the tab and the invisible or
    // odd characters, whichever spelling was voted.
    QVERIFY2(!tally1.contains(u'\t') && !tally1.contains(QChar(0x00a0)) &&
                 !tally1.contains(QChar(0x200b)) && !tally1.contains(QChar(0x200e)),
             qPrintable(tally1));

    // A station that saw only the other spelling, merged elsewhere under
    // another locale.
    castAll(room2, Process::First, {second});
    // The merge never runs under the voting locale: C rows merge under tr_TR, all others under C.
    QLocale::setDefault(
        QLocale(locale == QLatin1String("C") ? QStringLiteral("tr_TR") : QStringLiteral("C")));
    // Only the two rooms were created above; this folder does not exist yet when mergeFolders is
    // given its path.
    const QString merged = root.filePath(QStringLiteral("merged"));
    const auto outcome = Stations::mergeFolders({room1, room2}, merged);
    QVERIFY2(!outcome.failed(), qPrintable(outcome.failure.reason));
    const QString tally = readText(merged + QStringLiteral("/tally1.vote.txt"));
    QCOMPARE(lineCount(tally), lines);
    // Two votes in the first run, two after reading back and one in room2 make 5. With two lines
    // the votes split, 2 for the first spelling and 3 for the second, so no line holds the sum.
    if (lines == 1)
        QVERIFY2(tally.endsWith(QStringLiteral(" [5]")), qPrintable(tally));
}

void NamesAcrossLocalesTest::noneOfTheAboveInTheVotersLanguageUnderAnyLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");
    for (const char *locale : {"C", "en_US", "de_DE", "tr_TR"}) {
        for (const char *box : {"KEINER DER GENANNTEN", "keiner der genannten", "NONE OF THE ABOVE",
                                "None of the Above"})
            QTest::addRow("%s, %s", locale, box)
                << QString::fromLatin1(locale) << QString::fromLatin1(box);
    }
}

void NamesAcrossLocalesTest::noneOfTheAboveInTheVotersLanguageUnderAnyLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, box);
    // The voter's language is German, whatever the locale says.
    QVERIFY(german.load(Translations::fileFor(QStringLiteral("de"))));
    QCoreApplication::installTranslator(&german);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir root;
    Model::Election election(root.path());
    election.load(true);
    const Model::Choice choice = election.choice(Process::Second, box);
    // German or English, in any case, the box must yield the one fixed name.
    QCOMPARE(choice.name, Model::Election::NoneOfTheAbove);
    QVERIFY(election.castVote(Process::Second, choice, Direction::Against));
    // A single vote against gives -1, and the tally keeps the English name although the German
    // translator is installed.
    QCOMPARE(election.tally(Process::Second), QStringLiteral("\"None of the Above\" [-1]"));
}

QTEST_GUILESS_MAIN(NamesAcrossLocalesTest)
#include "tst_names_across_locales.moc"
