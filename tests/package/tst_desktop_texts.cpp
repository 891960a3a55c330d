// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop entries and the software centre's metainfo speak every language
// the program speaks, in the words of the program's own translations.
#include "translations/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Checks the texts in two desktop entries and the metainfo template against the program's compiled
// translations. The helpers desktopEntry() and metainfo() turn those files into maps and return an
// empty map when a file cannot be opened, so a missing file shows up as a failed comparison. One
// test runs once per language and compares the wording; the other two compare the set of languages
// in the metainfo with Translations::languages(). The files are read from the source tree, so
// nothing has to be installed.
const QString Packaging = QStringLiteral(BALLOTINE_SOURCE_DIR "/packaging");
// These literals serve twice: as the untranslated values expected in the files and as the source
// texts that translate() looks up in the "Desktop" context. The lookup needs the exact text, so a
// change here must go along with one in the translations and the files.
const char *const GenericName = "Mock Election";
const char *const Keywords = "election;vote;ballot;classroom;";
const char *const Summary =
    "Mock election comparing a single-choice ballot with votes for or against";

// "Key" or "Key[fr]" to its value.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        // Group headers and blank lines have no equals sign and drop out here. "Comment[fr]=Texte"
        // is stored as "Comment[fr]" to "Texte"; only the first equals sign splits, so a value may
        // contain more of them.
        if (equals > 0 && !line.startsWith(u'#'))
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

// An element's text by its xml:lang ("" for the untranslated one).
QMap<QString, QString> metainfo(const QString &element)
{
    QMap<QString, QString> texts;
    QFile file(Packaging + QStringLiteral("/org.ballotine.Ballotine.metainfo.xml.in"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Matches the element at any depth of the document.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element) {
            const QString language = xml.attributes().value(QStringLiteral("xml:lang")).toString();
            // Reading the text also moves the reader past the closing tag. A second element with
            // the same language would replace the first.
            texts.insert(language, xml.readElementText());
        }
    }
    return texts;
}

} // namespace

class DesktopTextsTest : public QObject {
    Q_OBJECT

private slots:
    void textsAreTheTranslations_data();
    void textsAreTheTranslations();
    void noOtherLanguages();
    void metainfoListsTheLanguagesSpoken();
};

void DesktopTextsTest::textsAreTheTranslations_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Translations::languages())
        QTest::newRow(qPrintable(language)) << language;
}

void DesktopTextsTest::textsAreTheTranslations()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(Translations::fileFor(language)));
    const QString genericName = translator.translate("Desktop", GenericName);
    const QString summary = translator.translate("Desktop", Summary);
    // translate() gives an empty text for a source it does not know. Without this check that would
    // equal the empty value of a key missing from the entry.
    QVERIFY(!genericName.isEmpty() && !summary.isEmpty());

    const QString key = QStringLiteral("[%1]").arg(language);
    for (const QString &path : {Packaging + QStringLiteral("/org.ballotine.Ballotine.desktop"),
                                QStringLiteral(BALLOTINE_SOURCE_DIR "/app/ballotine.desktop")}) {
        const QMap<QString, QString> entry = desktopEntry(path);
        QCOMPARE(entry.value(QStringLiteral("Comment")), QString::fromLatin1(Summary));
        QCOMPARE(entry.value(QStringLiteral("Comment") + key), summary);
        QCOMPARE(entry.value(QStringLiteral("Name") + key), QStringLiteral("Ballotine"));
        // Not both entries need to have this key; where the plain key is present, the translated
        // one is checked as well.
        if (entry.contains(QStringLiteral("Keywords"))) {
            QCOMPARE(entry.value(QStringLiteral("Keywords")), QString::fromLatin1(Keywords));
            QCOMPARE(entry.value(QStringLiteral("Keywords") + key),
                     translator.translate("Desktop", Keywords));
        }
        if (entry.contains(QStringLiteral("GenericName"))) {
            QCOMPARE(entry.value(QStringLiteral("GenericName")), QString::fromLatin1(GenericName));
            QCOMPARE(entry.value(QStringLiteral("GenericName") + key), genericName);
        }
    }
    QCOMPARE(metainfo(QStringLiteral("summary")).value(QString()), QString::fromLatin1(Summary));
    QCOMPARE(metainfo(QStringLiteral("summary")).value(language), summary);
    QCOMPARE(metainfo(QStringLiteral("name")).value(language), QStringLiteral("Ballotine"));
}

// A language the program does not speak would go stale unseen.
void DesktopTextsTest::noOtherLanguages()
{
    QStringList expected = Translations::languages();
    // The untranslated element has no xml:lang and so stands under the empty key. The list is
    // sorted because QMap returns its keys in order.
    expected << QString();
    expected.sort();
    QCOMPARE(metainfo(QStringLiteral("summary")).keys(), expected);
    QCOMPARE(metainfo(QStringLiteral("name")).keys(), expected);
}

// The translations are inside the program, where no software centre's tool
// finds them: the metainfo lists them itself, each complete.
void DesktopTextsTest::metainfoListsTheLanguagesSpoken()
{
    QFile file(Packaging + QStringLiteral("/org.ballotine.Ballotine.metainfo.xml.in"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList languages;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"lang") {
            QCOMPARE(xml.attributes().value(QStringLiteral("percentage")), u"100");
            languages << xml.readElementText();
        }
    }
    // The languages were gathered in document order and are not sorted, so the metainfo has to
    // list them alphabetically and once each.
    QStringList expected = Translations::languages();
    expected.sort();
    QCOMPARE(languages, expected);
}

QTEST_GUILESS_MAIN(DesktopTextsTest)
#include "tst_desktop_texts.moc"
