// SPDX-License-Identifier: GPL-3.0-or-later
// Every window's controls as a screen reader finds them: names, roles,
// descriptions, actions; and the real message and input boxes reading out
// their text.
#include "accessibility_support.h"
#include "commandline/language.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"
#include "tests/support/modal.h"

#include "tests/ballots/ballot_run.h"
#include "windows/form_petition.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/tally_list_model.h"

#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace A11y;
using namespace BallotTests;
using Platform::Answer;
using Windows::Form;
using Windows::Program;

namespace {

// Turns a data row's window name into the window itself. The accessors return references, so the
// pointer is never null. A name that matches none of the five tests falls through to the petition
// window, so a misspelled name in a row shows up as a failed lookup or a wrong name there, not as
// a null form.
Form *windowNamed(Program &program, const QString &name)
{
    if (name == QLatin1String("formSetup"))
        return &program.setup();
    if (name == QLatin1String("formVote"))
        return &program.vote();
    if (name == QLatin1String("formProcess1"))
        return &program.process1();
    if (name == QLatin1String("formProcess2"))
        return &program.process2();
    if (name == QLatin1String("formResults"))
        return &program.results();
    return &program.petition();
}

// The names windowNamed understands, the last one being the one that reaches its fallback. A name
// added here also needs its own branch there, and it changes the control counts that
// actionsOfButtonsAndOptions expects.
const QStringList allWindows = {"formSetup",    "formVote",    "formProcess1",
                                "formProcess2", "formResults", "formPetition"};

} // namespace

// Qt Test runs the private slots one by one and calls each test once per row of the slot with the
// same name plus _data; QFETCH reads the row's columns by name. The tests of the program's windows
// make their own Run, so nothing a voter did in one row reaches the next, and they close with
// program->end(). A failed QVERIFY or QCOMPARE returns at once, so cleanup that must happen in any
// case belongs in destructors, as Speaking does it.
class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name once, before the first test. It switches accessibility
    // on as a connected assistive tool would. The focus test still asks isActive() before it
    // expects events, since the platform has its say too.
    void initTestCase() { QAccessible::setActive(true); }

    void controlHasItsNameAndRole_data();
    void controlHasItsNameAndRole();
    void everyFocusableControlIsNamed_data();
    void everyFocusableControlIsNamed();
    void checkBoxIsNamedAfterItsPartyText_data();
    void checkBoxIsNamedAfterItsPartyText();
    void candidateOptionIsDescribedByItsRowLabel_data();
    void candidateOptionIsDescribedByItsRowLabel();
    void resultsEntriesAreSpokenInWords_data();
    void resultsEntriesAreSpokenInWords();
    void enteringAListSpeaksItsFirstLine_data();
    void enteringAListSpeaksItsFirstLine();
    void windowsReadTheirInstructions_data();
    void windowsReadTheirInstructions();
    void ballotDescriptionSaysWhatDoneWouldVoteFor_data();
    void ballotDescriptionSaysWhatDoneWouldVoteFor();
    void electionIntroductionIsReadOnlyOnItsFirstShowing();
    void doneWithTheConfirmationOpenDoesNothing_data();
    void doneWithTheConfirmationOpenDoesNothing();
    void spokenNamesAreReadAsStored_data();
    void spokenNamesAreReadAsStored();
    void textBoxReadsAsOneRunOfItsWholeText_data();
    void textBoxReadsAsOneRunOfItsWholeText();
    void voteTypeIsANamedGroup_data();
    void voteTypeIsANamedGroup();
    void hiddenPetitionButtonIsOutOfTheAccessibleTree();
    void actionsOfButtonsAndOptions();
    void setupDoneThroughItsPressAction();
    void voteThroughAccessibleActionsAlone_data();
    void voteThroughAccessibleActionsAlone();
    void messageBoxReadsOutItsText_data();
    void messageBoxReadsOutItsText();
    void inputBoxReadsOutItsPrompt();
};

// One row per control: the window, the control's object name, its role and the exact name a screen
// reader gets. The texts are compared character by character, spaces and colons included.
void AccessibleNamesTest::controlHasItsNameAndRole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // objectName; empty for the window itself
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    // The role column is an int, and Qt Test stops at a value whose type is not its column's.
    // Copying the enum values into ints here lets the rows stream them without a cast; roles used
    // in a few rows only are cast on the spot.
    const int window = QAccessible::Window;
    const int button = QAccessible::Button;
    const int check = QAccessible::CheckBox;
    const int option = QAccessible::RadioButton;
    const int text = QAccessible::EditableText;
    const int label = QAccessible::StaticText;

    QTest::newRow("setup window") << "formSetup"
                                  << "" << window << "Primaries (Setup)";
    QTest::newRow("setup note")
        << "formSetup"
        << "Label2" << label
        << "Note: The defaults used here are just place-holders intended to help demonstrate "
           "difference between voting against a candidate and voting for \"the other\" candidate.";
    QTest::newRow("setup heading") << "formSetup"
                                   << "Label1" << label << "Select which parties to display:";
    // Zero-based, while the controls count from 1: row 2 is txtParty2 and parties[1], so its check
    // box must read "Show party Peoples". The ballot rows further down use the same list for their
    // labels.
    const QStringList parties = {"Workers", "Peoples", "Taliban", "Bushfire", "Communist"};
    for (int k = 1; k <= 5; ++k) {
        QTest::addRow("setup check box %d", k) << "formSetup" << QStringLiteral("chkParty%1").arg(k)
                                               << check << "Show party " + parties[k - 1];
        QTest::addRow("setup candidate %d", k)
            << "formSetup" << QStringLiteral("txtCandidate%1").arg(k) << text
            << QStringLiteral("Candidate %1 name").arg(k);
        QTest::addRow("setup party %d", k) << "formSetup" << QStringLiteral("txtParty%1").arg(k)
                                           << text << QStringLiteral("Party %1 name").arg(k);
    }
    QTest::newRow("setup done") << "formSetup"
                                << "cmdDone" << button << "Done";
    QTest::newRow("setup retain") << "formSetup"
                                  << "chkRetain" << check << "Retain votes from previous runs";

    QTest::newRow("election window") << "formVote"
                                     << "" << window << "Simulated Election";
    // The paragraphs are joined by a blank line with CRLF ends, then all CRLFs become LF, those
    // inside a paragraph included, because the label holds plain LF line ends. Two paragraphs A
    // and B are expected as A, two LFs, B.
    QTest::newRow("election introduction")
        << "formVote"
        << "lblAbout" << label
        << QString(Expected::introduction.join(QStringLiteral("\r\n\r\n"))).replace("\r\n", "\n");
    QTest::newRow("election cast vote") << "formVote"
                                        << "cmdVote" << button << "Cast Vote";
    QTest::newRow("election results") << "formVote"
                                      << "cmdResults" << button << "Display Results";

    // Runs parallel to the list of parties: for k = 2 the label reads "Candidate for the Peoples
    // party:" and the option beside it "Tamsin Quell". Reordering one list without the other
    // breaks the pairs.
    const QStringList candidates = {"Orwin Baskel", "Tamsin Quell", "Farro Delvine", "Ludo Karsk",
                                    "Petra Grell"};
    // Both ballots share these controls, so the same rows are made for each, with the process
    // number in front to tell them apart in a failure report. What the two word differently, or
    // what process 2 alone has, follows after the loop.
    for (int process = 1; process <= 2; ++process) {
        const QString form = QStringLiteral("formProcess%1").arg(process);
        const QByteArray p = "process " + QByteArray::number(process);
        QTest::newRow(p + " window")
            << form << "" << window << QStringLiteral("Cast Vote - Process #%1").arg(process);
        QTest::newRow(p + " frame")
            << form << "Frame1" << int(QAccessible::Grouping) << "Selection";
        // The visible label ends in a colon, the option's own name in the next row does not: a
        // screen reader reads the option as "Write-in Candidate".
        QTest::newRow(p + " write-in label")
            << form << "lblParty0" << label << "Write-in Candidate:";
        QTest::newRow(p + " write-in option")
            << form << "optParty0" << option << "Write-in Candidate";
        for (int k = 1; k <= 5; ++k) {
            QTest::newRow(p + " label " + QByteArray::number(k))
                << form << QStringLiteral("lblParty%1").arg(k) << label
                << "Candidate for the " + parties[k - 1] + " party:";
            QTest::newRow(p + " option " + QByteArray::number(k))
                << form << QStringLiteral("optParty%1").arg(k) << option << candidates[k - 1];
        }
        QTest::newRow(p + " write-in box")
            << form << "txtWriteIn" << text << "Write-in candidate name";
        QTest::newRow(p + " done") << form << "cmdDone" << button << "Done";
    }
    QTest::newRow("process 1 instruction")
        << "formProcess1"
        << "Label1" << label << "Please select a candidate and then click the \"Done\" button.";
    // The two spaces after the comma belong to the label's text. Tidying them here makes the row
    // fail.
    QTest::newRow("process 2 instruction")
        << "formProcess2"
        << "Label1" << label
        << "Please indicate the type of vote you would like to cast,  and select a candidate.";
    QTest::newRow("process 2 second instruction")
        << "formProcess2"
        << "Label5" << label << "Then click the \"Done\" button.";
    QTest::newRow("process 2 for")
        << "formProcess2"
        << "optVoteFor" << option << "This is a vote \"for\" the indicated candidate.";
    QTest::newRow("process 2 against")
        << "formProcess2"
        << "optVoteAgainst" << option << "This is a vote \"against\" the indicated candidate.";
    // This row checks the group's name and role only; voteTypeIsANamedGroup checks which options
    // it holds and how the keyboard moves through it.
    QTest::newRow("process 2 type of vote")
        << "formProcess2"
        << "grpVoteType" << int(QAccessible::Grouping) << "Type of vote";

    QTest::newRow("results window") << "formResults"
                                    << "" << window << "Results of Simulated Election";
    QTest::newRow("results heading 1") << "formResults"
                                       << "Label1" << label << "Process #1";
    QTest::newRow("results heading 2") << "formResults"
                                       << "Label2" << label << "Process #2";
    QTest::newRow("results list 1") << "formResults"
                                    << "List1" << int(QAccessible::List) << "Process #1 results";
    QTest::newRow("results list 2") << "formResults"
                                    << "List2" << int(QAccessible::List) << "Process #2 results";
    QTest::newRow("results done") << "formResults"
                                  << "cmdDone" << button << "Done";

    QTest::newRow("petition window") << "formPetition"
                                     << "" << window << "Form1";
    QTest::newRow("petition text")
        << "formPetition"
        << "Label1" << label
        << "This is a simple petition to enhance the electoral process by giving the people as "
           "much opportunity to vote against someone as they have to vote for someone.";
    QTest::newRow("petition sign") << "formPetition"
                                   << "cmdSign" << button << "Sign the Petition";
    QTest::newRow("petition done") << "formPetition"
                                   << "cmdDone" << button << "Done";
}

// Looks the control up by object name, then asks its accessible interface, not the widget, for
// role and name, which is what an assistive tool would do. Last it follows the accessible parents
// up to the window.
void AccessibleNamesTest::controlHasItsNameAndRole()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);

    Run run;
    // The setup window's load applies the slate to the ballots.
    run.program->setup();
    Form *form = windowNamed(*run.program, window);
    QObject *target = form;
    if (!control.isEmpty()) {
        // The search goes through all levels below the window, so a control inside a frame or
        // group is found by name alone. It gives null when nothing matches, hence the check that
        // prints the control's name.
        target = form->findChild<QWidget *>(control);
        QVERIFY2(target, qPrintable(control));
    }
    // The interface belongs to Qt's own cache, so nothing here deletes it.
    QAccessibleInterface *iface = accessible(target);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Every control is a child of its window in the accessible tree.
    if (target != form) {
        // Groups may lie in between: optVoteFor has grpVoteType above it before its window comes.
        // The climb stops at the window or, when the control hangs somewhere else, runs out at
        // null, and the check after the loop fails.
        QAccessibleInterface *up = iface->parent();
        while (up && up->object() != form)
            up = up->parent();
        QVERIFY(up);
    }
    run.program->end();
}

void AccessibleNamesTest::everyFocusableControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : allWindows)
        QTest::newRow(qPrintable(window)) << window;
}

// Complements the table of controls: it walks whatever the window holds, so a focusable control
// added without a name fails here even if nobody wrote a row for it.
void AccessibleNamesTest::everyFocusableControlIsNamed()
{
    QFETCH(QString, window);
    Run run;
    Form *form = windowNamed(*run.program, window);
    int focusable = 0;
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        // Passes over widgets the keyboard cannot stop at, and those that hand their focus to a
        // proxy: a screen reader announces the proxy, not the widget in front of it.
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy())
            continue;
        ++focusable;
        QAccessibleInterface *iface = accessible(widget);
        QVERIFY(iface);
        QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        // Client is the role Qt gives a plain widget and NoRole is none at all. With either, a
        // voter would hear a name without learning what kind of control it is.
        QVERIFY2(iface->role() != QAccessible::Client && iface->role() != QAccessible::NoRole,
                 qPrintable(widget->objectName()));
    }
    // Keeps the test from passing on an empty walk, where no check in the loop would have run. The
    // election window alone has two buttons, so 2 is a bound that small windows can meet.
    QVERIFY(focusable >= 2);
    run.program->end();
}

void AccessibleNamesTest::checkBoxIsNamedAfterItsPartyText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed"); // replaces the party's text
    QTest::addColumn<QString>("name");
    QTest::newRow("renamed party") << 1 << "Greens"
                                   << "Show party Greens";
    // Nothing is trimmed: "Show party " followed by " New  Left " gives two spaces before New, two
    // between the words and one at the end.
    QTest::newRow("party text kept as typed") << 4 << " New  Left "
                                              << "Show party  New  Left ";
    QTest::newRow("emptied party is named by its number") << 3 << ""
                                                          << "Show party 3";
    // Spaces alone count as empty, so the row's number stands in, as for the emptied box above.
    // Blank text decides which name is used but is not cut from a name that has letters.
    QTest::newRow("party of spaces is named by its number") << 5 << "   "
                                                            << "Show party 5";
}

// Retypes the party's name with real key presses and expects the check box of that row to follow
// the text at once, while another row keeps its name.
void AccessibleNamesTest::checkBoxIsNamedAfterItsPartyText()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, name);

    Run run;
    Windows::FormSetup &setup = run.program->setup();
    setup.showModeless();
    // Keys go to the application's focus widget, and there is none until the window is active, so
    // this wait comes before any focus or key.
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    // The operator edits the party's box with the keyboard.
    Controls::txtParty(setup)[row]->setFocus();
    // press() and typeText() type into whatever has the focus. Waiting until that is this row's
    // box keeps the keys out of its neighbour. The cast gives both sides of the comparison the
    // same pointer type.
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(Controls::txtParty(setup)[row]));
    // Ctrl+A and Backspace empty the box first, since the party's default text would otherwise
    // stay around what is typed. For the row with an empty text the work ends here.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    if (!typed.isEmpty())
        typeText(typed);
    // Settles that the keys arrived before the name is judged, so a lost key is not mistaken for a
    // wrong name.
    QCOMPARE(Controls::txtParty(setup)[row]->text(), typed);
    QCOMPARE(nameOf(Controls::chkParty(setup)[row]), name);
    // The other rows keep their names.
    QCOMPARE(nameOf(Controls::chkParty(setup)[row == 2 ? 1 : 2]),
             row == 2 ? QStringLiteral("Show party Workers")
                      : QStringLiteral("Show party Peoples"));
    run.program->end();
}

// Three cases for both ballots: both texts edited, no candidate name, no party name. Description
// is the row's label, name the option's caption or what stands in for it.
void AccessibleNamesTest::candidateOptionIsDescribedByItsRowLabel_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    for (int process = 1; process <= 2; ++process) {
        const QByteArray p = "process " + QByteArray::number(process) + ": ";
        QTest::newRow(p + "edited slate") << process << "Ivo Marsh"
                                          << "Greens"
                                          << "Ivo Marsh"
                                          << "Candidate for the Greens party:";
        // Without a candidate the option has no caption to read, so it takes its label's text
        // without the final colon. The description keeps the colon, being the label as shown.
        QTest::newRow(p + "emptied candidate is named by its label")
            << process << ""
            << "Greens"
            << "Candidate for the Greens party"
            << "Candidate for the Greens party:";
        // The label's sentence is filled with an empty party, which leaves its two surrounding
        // spaces side by side: "for the  party:".
        QTest::newRow(p + "emptied party") << process << "Ivo Marsh"
                                           << ""
                                           << "Ivo Marsh"
                                           << "Candidate for the  party:";
    }
}

// Edits row 2 in the setup window and reads the same option of the ballot before the edit, after
// it and after the name is put back.
void AccessibleNamesTest::candidateOptionIsDescribedByItsRowLabel()
{
    QFETCH(int, process);
    QFETCH(QString, candidate);
    QFETCH(QString, party);
    QFETCH(QString, name);
    QFETCH(QString, description);

    Run run;
    Windows::FormSetup &setup = run.program->setup();
    Windows::Ballot &ballot = run.ballot(process);
    // The interface is fetched once and asked again after each change, so name and description
    // must be worked out when asked, not held from the first reading.
    QAccessibleInterface *option = accessible(Controls::optParty(ballot)[2]);
    QCOMPARE(option->text(QAccessible::Description),
             QStringLiteral("Candidate for the Peoples party:"));

    Controls::txtCandidate(setup)[2]->setText(candidate);
    Controls::txtParty(setup)[2]->setText(party);
    // The ballot takes the slate when it is shown.
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&ballot));
    QCOMPARE(option->text(QAccessible::Name), name);
    QCOMPARE(option->text(QAccessible::Description), description);
    // Back to a caption, which names the option again.
    Controls::txtCandidate(setup)[2]->setText(QStringLiteral("Tamsin Quell"));
    // Applies the slate directly, without hiding and showing the ballots. The option had lost its
    // caption in the emptied rows, and its name must come from the caption again, not from the
    // label that stood in for it.
    run.program->process1().showSlate();
    run.program->process2().showSlate();
    QCOMPARE(option->text(QAccessible::Name), QStringLiteral("Tamsin Quell"));
    // The write-in row is never touched by the slate.
    QCOMPARE(nameOf(Controls::optParty(ballot)[0]), QStringLiteral("Write-in Candidate"));
    run.program->end();
}

namespace {

// Focus events as a screen reader gets them: the control, and the line
// within it (-1 for the control itself).
QList<QPair<QObject *, int>> focusEvents;
// The handler is a plain function pointer and can carry no state, so the events go into a list at
// namespace scope. Other kinds of events come through here as well and are dropped. The object
// pointers are kept bare, so the list is to be read while the window is alive.
void recordFocus(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        focusEvents.append({event->object(), event->child()});
}

// Two lines tied at 2 with one below them. The empty name in quotes is an abstention, and NONE OF
// THE ABOVE in capitals is a name like any other, expected unchanged in all languages.
const QString ResultsTally1 =
    QStringLiteral("\"\" [2]\r\n\"Tamsin Quell\" [2]\r\n\"NONE OF THE ABOVE\" [1]");
// The brackets hold votes for, then votes against after a dash: [5-1] is net 4, [2] has no votes
// against and is net 2, [3-4] is net -1. One line leads alone, so unlike process 1 this tally has
// no tie.
const QString ResultsTally2 =
    QStringLiteral("\"Tamsin Quell\" [5-1]\r\n\"None of the Above\" [2]\r\n\"Orwin Baskel\" [3-4]");

} // namespace

// One row per language for the same two tallies. spoken1 and spoken2 are what the lists read out,
// none is the text process 2's second line shows, description is what the results window says of
// itself and tie1 the note above the tied list.
void AccessibleNamesTest::resultsEntriesAreSpokenInWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("spoken1");
    QTest::addColumn<QStringList>("spoken2");
    QTest::addColumn<QString>("none"); // process 2's vote for nobody as shown
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("tie1");
    // Position, name, count, then the tie if there is one. The empty name is read as "abstained",
    // and one vote takes the singular, "1 vote" beside "2 votes". In process 2 the net is spelled
    // out, 3 for and 4 against giving "net -1".
    QTest::newRow("en") << "en"
                        << QStringList{"1, abstained, 2 votes, tied at the top",
                                       "2, Tamsin Quell, 2 votes, tied at the top",
                                       "3, NONE OF THE ABOVE, 1 vote"}
                        << QStringList{"1, Tamsin Quell, 5 for, 1 against, net 4",
                                       "2, None of the Above, 2 for, 0 against, net 2",
                                       "3, Orwin Baskel, 3 for, 4 against, net -1"}
                        << "None of the Above"
                        << "The two processes disagree: (abstained) leads process #1, Tamsin "
                           "Quell leads process #2. Process #1: 2 lines tied at the top, each "
                           "with net 2."
                        << "Process #1: 2 lines tied at the top, each with net 2.";
    QTest::newRow("fr")
        << "fr"
        << QStringList{"1, abstention, 2 voix, à égalité en tête",
                       "2, Tamsin Quell, 2 voix, à égalité en tête", "3, NONE OF THE ABOVE, 1 voix"}
        << QStringList{"1, Tamsin Quell, 5 pour, 1 contre, solde 4",
                       "2, Aucun des candidats, 2 pour, 0 contre, solde 2",
                       "3, Orwin Baskel, 3 pour, 4 contre, solde -1"}
        << "Aucun des candidats"
        << QString::fromUtf8("Les deux processus ne sont pas d'accord\u00a0: (abstention) arrive "
                             "en tête du processus n°\u00a01, Tamsin Quell en tête du processus "
                             "n°\u00a02. Processus n°\u00a01\u00a0: 2 lignes à égalité en tête, "
                             "chacune avec un solde de 2.")
        << QString::fromUtf8("Processus n°\u00a01\u00a0: 2 lignes à égalité en tête, chacune "
                             "avec un solde de 2.");
    // The singular differs here, "1 Stimme" against "2 Stimmen", so this row fails if the plural
    // form is chosen wrongly.
    QTest::newRow("de")
        << "de"
        << QStringList{"1, Enthaltung, 2 Stimmen, gleichauf an der Spitze",
                       "2, Tamsin Quell, 2 Stimmen, gleichauf an der Spitze",
                       "3, NONE OF THE ABOVE, 1 Stimme"}
        << QStringList{"1, Tamsin Quell, 5 dafür, 1 dagegen, Saldo 4",
                       "2, Keiner der Genannten, 2 dafür, 0 dagegen, Saldo 2",
                       "3, Orwin Baskel, 3 dafür, 4 dagegen, Saldo -1"}
        << "Keiner der Genannten"
        << "Die beiden Verfahren sind sich nicht einig: (Enthaltung) liegt in Verfahren Nr. 1 "
           "vorn, Tamsin Quell in Verfahren Nr. 2. Verfahren Nr. 1: 2 Zeilen gleichauf an der "
           "Spitze, jede mit Saldo 2."
        << "Verfahren Nr. 1: 2 Zeilen gleichauf an der Spitze, jede mit Saldo 2.";
    QTest::newRow("es")
        << "es"
        << QStringList{"1, abstención, 2 votos, empatado en primer lugar",
                       "2, Tamsin Quell, 2 votos, empatado en primer lugar",
                       "3, NONE OF THE ABOVE, 1 voto"}
        << QStringList{"1, Tamsin Quell, 5 a favor, 1 en contra, saldo 4",
                       "2, Ninguno de los anteriores, 2 a favor, 0 en contra, saldo 2",
                       "3, Orwin Baskel, 3 a favor, 4 en contra, saldo -1"}
        << "Ninguno de los anteriores"
        << "Los dos procesos no coinciden: (abstención) va en cabeza en el proceso n.º 1 y "
           "Tamsin Quell en el proceso n.º 2. Proceso n.º 1: 2 líneas empatadas en primer "
           "lugar, cada una con saldo 2."
        << "Proceso n.º 1: 2 líneas empatadas en primer lugar, cada una con saldo 2.";
}

// Each line keeps its text as stored; a screen reader reads its meaning.
void AccessibleNamesTest::resultsEntriesAreSpokenInWords()
{
    QFETCH(QString, language);
    QFETCH(QStringList, spoken1);
    QFETCH(QStringList, spoken2);
    QFETCH(QString, none);
    QFETCH(QString, description);
    QFETCH(QString, tie1);
    // Stands before Run because the language counts for windows made after it. As it is declared
    // first it is also destroyed last, so English comes back once the run is gone, even when a
    // check returns early.
    const Speaking speaking(language);
    Run run;
    run.setTally(1, ResultsTally1);
    run.setTally(2, ResultsTally2);
    Windows::FormResults &results = run.program->results();
    results.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&results));

    // Shown and spoken are kept apart on purpose: the first list shows its stored lines in any
    // language, the second changes one word for the voter, and the spoken texts are sentences in
    // the voter's language. leading marks lines at the top, two of them in process 1 because of
    // the tie.
    const struct {
        QWidget *list;
        QStringList shown;
        QStringList spoken;
        QList<bool> leading;
    } expected[] = {
        {Controls::List1(results),
         {"\"\" [2]", "\"Tamsin Quell\" [2]", "\"NONE OF THE ABOVE\" [1]"},
         spoken1,
         {true, true, false}},
        {Controls::List2(results),
         {"\"Tamsin Quell\" [5-1]", "\"" + none + "\" [2]", "\"Orwin Baskel\" [3-4]"},
         spoken2,
         {true, false, false}},
    };
    for (const auto &e : expected) {
        QAccessibleInterface *list = accessible(e.list);
        QCOMPARE(list->role(), QAccessible::List);
        // Qt presents an item view as a table even for a list: a line is the cell in column 0 of
        // its row, and rowCount() is the number of lines.
        QAccessibleTableInterface *table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), e.shown.size());
        QStringList read, shown;
        QList<bool> leading;
        for (int row = 0; row < table->rowCount(); ++row) {
            QAccessibleInterface *cell = table->cellAt(row, 0);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::ListItem);
            read << cell->text(QAccessible::Name);
            // Goes to the model for what a sighted voter sees, the display text and the mark for a
            // leading line, while the spoken name above comes from the accessible cell. The cast
            // is needed because the table of expectations holds plain widgets.
            const QModelIndex index = qobject_cast<QListView *>(e.list)->model()->index(row, 0);
            shown << index.data().toString();
            leading << index.data(Windows::TallyListModel::LeaderRole).toBool();
        }
        // Whole lists are compared at once, so a failure names the first line that differs rather
        // than stopping at a bare mismatch inside the loop.
        QCOMPARE(read, e.spoken);
        QCOMPARE(shown, e.shown);
        // Every line tied at the top is marked as the leader is.
        QCOMPARE(leading, e.leading);
    }
    QCOMPARE(accessible(&results)->text(QAccessible::Description), description);
    // The window says the top is tied, as a report does.
    QLabel *note1 = results.findChild<QLabel *>(QStringLiteral("lblTie1"));
    // Process 1 has two lines at 2 and must show its note; process 2 has Tamsin Quell alone at net
    // 4, so its label exists but stays hidden.
    QLabel *note2 = results.findChild<QLabel *>(QStringLiteral("lblTie2"));
    QVERIFY(note1 && note2);
    QVERIFY(note1->isVisible());
    QCOMPARE(note1->text(), tie1);
    QCOMPARE(nameOf(note1), tie1);
    QVERIFY(!note2->isVisible());
    // The hidden button stays out of a screen reader's way.
    QVERIFY(accessible(Controls::cmdPetition(results))->state().invisible);
    run.program->end();
}

// The keys are played from List1 with its first line current. The rows differ in how a list is
// entered and in whether the reader had moved in it before, which must not matter on entering.
void AccessibleNamesTest::enteringAListSpeaksItsFirstLine_data()
{
    QTest::addColumn<QStringList>("keys"); // from the first list, on its first line
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("spoken");
    const QString first1 = "1, abstained, 2 votes, tied at the top";
    const QString first2 = "1, Tamsin Quell, 5 for, 1 against, net 4";
    QTest::newRow("Tab into process 2") << QStringList{"Tab"} << "List2" << first2;
    QTest::newRow("down a line, then Tab") << QStringList{"Down", "Tab"} << "List2" << first2;
    // Goes down in List2 and then back: what List1 reads is its own first line, wherever the other
    // list was left.
    QTest::newRow("back from process 2 after moving in it")
        << QStringList{"Tab", "Down", "Down", "Shift+Tab"} << "List1" << first1;
    // Leaves List1 on its second line and comes round by List2 and the Done button. The first line
    // is spoken again, not the one it was left on.
    QTest::newRow("round through Done")
        << QStringList{"Down", "Tab", "Tab", "Tab"} << "List1" << first1;
    // The counterpart of the other rows: going back to the first line belongs to entering a list,
    // so Down inside it must move on to the second line and read that.
    QTest::newRow("moving within a list speaks each line")
        << QStringList{"Tab", "Down"} << "List2"
        << "2, None of the Above, 2 for, 0 against, net 2";
}

// The line with the focus is the one spoken last, after the list itself.
void AccessibleNamesTest::enteringAListSpeaksItsFirstLine()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, list);
    QFETCH(QString, spoken);
    Run run;
    run.setTally(1, ResultsTally1);
    run.setTally(2, ResultsTally2);
    Windows::FormResults &results = run.program->results();
    results.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    results.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&results));
    // The starting point the rows count on. Without this wait the first key could go to another
    // control, and all the later ones would be one stop off.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Controls::List1(results)));
    // The window opens on the first list's first line.
    QTRY_COMPARE(Controls::List1(results)->currentIndex().row(), 0);

    // Cleared just before the handler goes in, so events left by an earlier row, whose objects are
    // gone, cannot be taken for this one's.
    focusEvents.clear();
    QAccessible::installUpdateHandler(recordFocus);
    playKeys(keys);
    QWidget *target = results.findChild<QWidget *>(list);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // With false the focus is not climbed from the line to its list, as the line is what is to be
    // read here. focusedName, in contrast, gives the control.
    QAccessibleInterface *line = focusedIn(&results, false);
    QVERIFY(line);
    QCOMPARE(line->role(), QAccessible::ListItem);
    QCOMPARE(line->text(QAccessible::Name), spoken);
    QVERIFY(line->state().focused);
    // The last focus event names that line. Events go out only where the
    // platform has a bridge to assistive technologies (X11, not offscreen).
    if (QAccessible::isActive()) {
        // Writes the recorded events as object:line, for example "List2:-1 List2:0" for the list
        // itself and then its first line. It is used in the failure message alone.
        const auto described = [] {
            QStringList all;
            for (const auto &[object, child] : focusEvents)
                all << QStringLiteral("%1:%2")
                           .arg(object ? object->objectName() : QStringLiteral("null"))
                           .arg(child);
            return all.join(u' ');
        };
        // Waits, since the event may come later than the focus. A line number of -1 would mean the
        // list was announced last, and the voter would hear no line at all.
        QTRY_VERIFY2(!focusEvents.isEmpty() && focusEvents.last().first == target &&
                         focusEvents.last().second >= 0,
                     qPrintable(described()));
        // The event carries the number of a child of the list. Asking for that child, as an
        // assistive tool would, shows that the number leads to the line with the expected words.
        QAccessibleInterface *announced = accessible(target)->child(focusEvents.last().second);
        QVERIFY(announced);
        QCOMPARE(announced->text(QAccessible::Name), spoken);
    }
    // Stops the recording before the windows go, so that no pointer to a control on its way out is
    // added to the list.
    QAccessible::installUpdateHandler(nullptr);
    run.program->end();
}

void AccessibleNamesTest::windowsReadTheirInstructions_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("labels"); // the labels whose text the description reads
    // Twelve rows, four languages by three windows. The rows name the labels rather than their
    // texts, so no translation has to be repeated here.
    for (const QString &language : QStringList{"en", "fr", "de", "es"}) {
        QTest::addRow("%s: election window", qPrintable(language))
            << language << "formVote" << QStringList{"lblAbout"};
        QTest::addRow("%s: process 1", qPrintable(language))
            << language << "formProcess1" << QStringList{"Label1"};
        QTest::addRow("%s: process 2", qPrintable(language))
            << language << "formProcess2" << QStringList{"Label1", "Label5"};
    }
}

// A window's instructions are its description, read when it opens.
void AccessibleNamesTest::windowsReadTheirInstructions()
{
    QFETCH(QString, language);
    QFETCH(QString, window);
    QFETCH(QStringList, labels);
    const Speaking speaking(language);
    Run run;
    run.program->setup();
    Form *form = windowNamed(*run.program, window);
    QStringList texts;
    for (const QString &label : labels) {
        auto *widget = form->findChild<QLabel *>(label);
        QVERIFY(widget);
        // The expected words are read from the window's own labels. That ties the description to
        // what is on screen, but would also pass if both were left in English, which the last
        // check of the test is there to catch.
        texts << widget->text();
    }
    // A ballot goes on to say what Done would vote for.
    const QString description = accessible(form)->text(QAccessible::Description);
    // The election window's description is its label and nothing more. A ballot's must begin with
    // its labels, joined by single spaces, and be followed by a space and more text; that rest is
    // compared in ballotDescriptionSaysWhatDoneWouldVoteFor.
    if (window == QLatin1String("formVote"))
        QCOMPARE(description, texts.join(QLatin1Char(' ')));
    else
        QVERIFY2(description.startsWith(texts.join(QLatin1Char(' ')) + QLatin1Char(' ')),
                 qPrintable(description));
    // Both ballots' English Label1 begins with "Please", so a language that was not installed is
    // noticed here instead of passing as English compared with English.
    if (language != QLatin1String("en"))
        QVERIFY(!texts.join(QString()).contains(QLatin1String("Please")));
    run.program->end();
}

void AccessibleNamesTest::ballotDescriptionSaysWhatDoneWouldVoteFor_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("lastVoter"); // "row 2", "type:" and a text, or "" for nobody
    QTest::addColumn<QString>("said");      // after the instructions
    // With no voter before, process 1 starts on the write-in row with an empty box and says so in
    // words, instead of reading an empty name.
    QTest::newRow("en: process 1, first showing") << "en" << 1 << ""
                                                  << "Selected: Write-in Candidate, nothing typed";
    QTest::newRow("en: process 1, Tamsin Quell left selected") << "en" << 1 << "row 2"
                                                               << "Selected: Tamsin Quell";
    // Process 2 starts on the same row, but its box already holds "None of the Above", which is
    // what Done would vote for if nothing is changed.
    QTest::newRow("en: process 2, first showing")
        << "en" << 2 << ""
        << "Selected: Write-in Candidate, typed: None of the Above";
    // The typed name takes the place of "None of the Above" altogether: the description must not
    // run the two together.
    QTest::newRow("en: process 2, a name left typed")
        << "en" << 2 << "type:Ivo Marsh"
        << "Selected: Write-in Candidate, typed: Ivo Marsh";
    // "%4" in a typed name looks like a place marker of QString::arg. It has to come out as typed,
    // not be filled with some other part of the sentence.
    QTest::newRow("en: a name with a placeholder") << "en" << 1 << "type:B%4"
                                                   << "Selected: Write-in Candidate, typed: B%4";
    QTest::newRow("fr: process 1, Tamsin Quell left selected")
        << "fr" << 1 << "row 2" << QString::fromUtf8("Sélection\u00a0: Tamsin Quell");
    QTest::newRow("fr: process 2, a name left typed")
        << "fr" << 2 << "type:Ivo Marsh"
        << QString::fromUtf8("Sélection\u00a0: Autre candidat, saisi\u00a0: Ivo Marsh");
    QTest::newRow("de: process 1, Tamsin Quell left selected")
        << "de" << 1 << "row 2" << QString::fromUtf8("Ausgewählt: Tamsin Quell");
    QTest::newRow("de: process 1, first showing")
        << "de" << 1 << "" << QString::fromUtf8("Ausgewählt: Eigener Vorschlag, nichts eingegeben");
    QTest::newRow("es: process 2, Tamsin Quell left selected")
        << "es" << 2 << "row 2" << QString::fromUtf8("Seleccionado: Tamsin Quell");
    QTest::newRow("es: process 1, a name left typed")
        << "es" << 1 << "type:Ivo Marsh"
        << "Seleccionado: Otro candidato, escrito: Ivo Marsh";
}

// A ballot that opens with the last voter's choice says so when it opens,
// after its instructions: a voter who cannot see it hears what Done would
// vote for before pressing it.
void AccessibleNamesTest::ballotDescriptionSaysWhatDoneWouldVoteFor()
{
    QFETCH(QString, language);
    QFETCH(int, process);
    QFETCH(QString, lastVoter);
    QFETCH(QString, said);
    const Speaking speaking(language);
    Run run;
    run.program->setup();
    Windows::Ballot &ballot = run.ballot(process);
    QStringList instructions;
    // Process 1 has only the first of these labels, process 2 both. A label that is not there is
    // skipped, so one loop serves both ballots.
    for (const char *label : {"Label1", "Label5"}) {
        if (auto *widget = ballot.findChild<QLabel *>(label))
            instructions << widget->text();
    }
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&ballot));
    // Plays the voter before: "row 2" clicks that candidate, "type:" sends the rest of the text to
    // the write-in box (5 is the length of "type:"), and an empty value leaves the ballot as it
    // first opened.
    if (lastVoter == QLatin1String("row 2")) {
        clickOption(Controls::optParty(ballot)[2]);
    } else if (lastVoter.startsWith(QLatin1String("type:"))) {
        QTest::keyClicks(Controls::txtWriteIn(ballot), lastVoter.mid(5));
    }
    if (!lastVoter.isEmpty()) {
        // The next voter meets the ballot as this one left it.
        ballot.hide();
        ballot.showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(&ballot));
    }
    // Compared whole, not by its end, so nothing may stand between the instructions and the
    // selection but one space.
    QCOMPARE(accessible(&ballot)->text(QAccessible::Description),
             instructions.join(QLatin1Char(' ')) + QLatin1Char(' ') + said);
    run.program->end();
}

// The introduction is read with the election window's title when the window
// first opens; once a voter has begun, coming back to the window reads only
// its title and the focused button, and the introduction stays in its label.
void AccessibleNamesTest::electionIntroductionIsReadOnlyOnItsFirstShowing()
{
    Run run;
    run.program->setup();
    Windows::FormVote &vote = run.program->vote();
    vote.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&vote));
    const QString introduction =
        QString(Expected::introduction.join(QStringLiteral("\r\n\r\n"))).replace("\r\n", "\n");
    QPushButton *castVote = Controls::cmdVote(vote);
    QCOMPARE(accessible(&vote)->text(QAccessible::Description), introduction);
    // The button that has the focus carries no description of its own, or the introduction would
    // be heard twice on opening.
    QCOMPARE(accessible(castVote)->text(QAccessible::Description), QString());

    // Set up before the click on Cast Vote that brings the ballots, so neither is left waiting for
    // a voter. Both are closed without a vote: it is beginning to vote, not finishing, that
    // silences the introduction.
    TestSupport::whenShown(&run.program->process1(), [&] { run.program->process1().close(); });
    TestSupport::whenShown(&run.program->process2(), [&] { run.program->process2().close(); });
    castVote->click();
    QCOMPARE(accessible(&vote)->text(QAccessible::Name), QStringLiteral("Simulated Election"));
    // Empty now, though the same window had the introduction as its description a moment before.
    // The label still holds it, as the check on lblAbout shows, so a voter can go back and read
    // it.
    QCOMPARE(accessible(&vote)->text(QAccessible::Description), QString());
    QCOMPARE(accessible(castVote)->text(QAccessible::Name), QStringLiteral("Cast Vote"));
    QCOMPARE(accessible(castVote)->text(QAccessible::Description), QString());
    QCOMPARE(nameOf(Controls::lblAbout(vote)), introduction);
    run.program->end();
}

// Six rows, three ways of pressing Done on two ballots: through the accessible press action, by a
// direct click, and by a click that waits in the event queue.
void AccessibleNamesTest::doneWithTheConfirmationOpenDoesNothing_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("path");
    for (int process = 1; process <= 2; ++process) {
        for (const char *path : {"press action", "click", "queued click"})
            QTest::addRow("process %d: %s", process, path) << process << path;
    }
}

// One ballot, one vote: a second press of Done while its confirmation is
// open opens no second confirmation and records nothing more, whichever way
// it comes; nor does a press that reaches the ballot after it went.
void AccessibleNamesTest::doneWithTheConfirmationOpenDoesNothing()
{
    QFETCH(int, process);
    QFETCH(QString, path);
    Run run;
    Windows::Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&ballot));
    clickOption(Controls::optParty(ballot)[1]);
    QPushButton *done = Controls::cmdDone(ballot);
    // Used twice, while the confirmation is open and after the ballot has gone. A QVERIFY inside
    // returns from the lambda alone; the test goes on to its own counts.
    auto pressAgain = [&] {
        if (path == QLatin1String("press action")) {
            accessible(done)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            // The press shows for a moment, then clicks.
            QVERIFY(QTest::qWaitFor([&] { return !done->isDown(); }));
        } else if (path == QLatin1String("click")) {
            done->click();
        } else {
            // Puts the click in the queue and then runs the queue at once, so it is delivered at
            // this point, as a press already under way when the box opened would be.
            QMetaObject::invokeMethod(done, &QPushButton::click, Qt::QueuedConnection);
            QCoreApplication::processEvents();
        }
    };
    // Only the first dialog triggers another press. If that press did open a second confirmation,
    // pressing again from there would go on without end; this way it ends and shows up in the
    // count.
    int pressesWhileOpen = 0;
    run.host.onDialog = [&](const ScriptedHost::Dialog &) {
        if (pressesWhileOpen++ == 0)
            pressAgain();
    };
    // Two answers for one expected question: a second confirmation, if it came, would be answered
    // Yes and seen as a second dialog and a second vote. The spare answer is meant to be left
    // over.
    run.host.answer(Answer::Yes).answer(Answer::Yes);
    done->click();
    QCOMPARE(run.host.dialogs.size(), 1);
    QVERIFY(ballot.isHidden());
    // The hidden ballot takes no press either.
    run.host.onDialog = nullptr;
    // The callback is cleared first, so a dialog opened by this press would be counted without
    // pressing anything further.
    pressAgain();
    QCOMPARE(run.host.dialogs.size(), 1);
    // Row 1 is Orwin Baskel. One vote reads [1]; had either extra press been taken, the number
    // would be 2.
    QCOMPARE(run.tally(process), QStringLiteral("\"Orwin Baskel\" [1]"));
    run.program->end();
}

void AccessibleNamesTest::spokenNamesAreReadAsStored_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("spoken");
    // Names made of place markers. If the sentence were filled in step by step, "%3" could be
    // replaced by the count, and "3, %1%2, 0 votes" would lose its name. Zero takes the plural.
    QTest::newRow("process 1: placeholders in names")
        << 1 << "\"%3\" [7]\r\n\"B%4\" [1]\r\n\"%1%2\" [0]"
        << QStringList{"\"%3\" [7]", "\"B%4\" [1]", "\"%1%2\" [0]"}
        << QStringList{"1, %3, 7 votes", "2, B%4, 1 vote", "3, %1%2, 0 votes"};
    // "%L1" is the localized form of a place marker in QString::arg, so it has to survive as well.
    // The second line has no votes for and one against, which reads as net -1.
    QTest::newRow("process 2: placeholders in names")
        << 2 << "\"%5 %3\" [2-1]\r\n\"%L1\" [0-1]"
        << QStringList{"\"%5 %3\" [2-1]", "\"%L1\" [0-1]"}
        << QStringList{"1, %5 %3, 2 for, 1 against, net 1", "2, %L1, 0 for, 1 against, net -1"};
    QTest::newRow("process 2: none of the above in another letter case, as stored")
        << 2 << "\"none of the above\" [4]\r\n\"None of the Above\" [1]"
        << QStringList{"\"none of the above\" [4]", "\"None of the Above\" [1]"}
        << QStringList{"1, none of the above, 4 for, 0 against, net 4",
                       "2, None of the Above, 1 for, 0 against, net 1"};
}

// A name is shown and read as stored, whatever signs it holds; only the
// program's own "None of the Above" of process 2 is put in the voter's words.
void AccessibleNamesTest::spokenNamesAreReadAsStored()
{
    QFETCH(int, process);
    QFETCH(QString, tally);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, spoken);
    Run run;
    run.setTally(process, tally);
    Windows::FormResults &results = run.program->results();
    results.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    // Both branches are widget pointers, and the cast is what gives access to the model, where the
    // shown text is read. The spoken text comes from the accessible table.
    auto *list = qobject_cast<QListView *>(process == 1 ? Controls::List1(results)
                                                        : Controls::List2(results));
    QAccessibleTableInterface *table = accessible(list)->tableInterface();
    QVERIFY(table);
    QStringList read, texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        read << table->cellAt(row, 0)->text(QAccessible::Name);
        texts << list->model()->index(row, 0).data().toString();
    }
    QCOMPARE(texts, shown);
    QCOMPARE(read, spoken);
    run.program->end();
}

// Both write-in boxes, a setup box and the shortest text. With the single letter Q, offset 1 is
// already the end, where a last letter is most easily lost.
void AccessibleNamesTest::textBoxReadsAsOneRunOfItsWholeText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("process 1 write-in") << "formProcess1"
                                        << "txtWriteIn"
                                        << "Tamsin Quell";
    QTest::newRow("process 2 write-in") << "formProcess2"
                                        << "txtWriteIn"
                                        << "None of the Above";
    QTest::newRow("setup candidate") << "formSetup"
                                     << "txtCandidate2"
                                     << "Tamsin Quell";
    QTest::newRow("one letter") << "formProcess1"
                                << "txtWriteIn"
                                << "Q";
}

// A screen reader rebuilds what a text box holds from its runs of text
// attributes: every offset, the end included, lies in one run that spans the
// whole text, so the text is read whole, its last letter too.
void AccessibleNamesTest::textBoxReadsAsOneRunOfItsWholeText()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, text);
    Run run;
    Form *form = windowNamed(*run.program, window);
    auto *edit = form->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->setText(text);
    // Leaves the cursor behind the last letter, where it stands after typing, so the offset that
    // counts most here is one past the final character.
    edit->setCursorPosition(int(text.size()));
    QAccessibleTextInterface *iface = accessible(edit)->textInterface();
    QVERIFY(iface);
    QCOMPARE(iface->characterCount(), int(text.size()));
    QString rebuilt;
    int next = 0;
    // Goes up to and including the length: "Q" is asked at offsets 0 and 1, and both must answer
    // with the run from 0 to 1.
    for (int offset = 0; offset <= int(text.size()); ++offset) {
        // Set to -1 before each call, so an offset for which the interface fills in nothing fails
        // the comparison instead of passing on the values of the call before.
        int start = -1, end = -1;
        iface->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
        // Takes a run only where the last one ended, as a reader stepping from run to run does.
        // For "Q", offset 0 gives the run 0 to 1, adds the letter and sets next to 1; offset 1
        // gives the same run, which starts at 0, and adds nothing.
        if (start == next && end > start) {
            rebuilt += iface->text(start, end);
            next = end;
        }
    }
    QCOMPARE(rebuilt, text);
    int lineStart = -1, lineEnd = -1;
    // Asks for the line at the very end of the text, where the reader's cursor is after typing. It
    // must be the whole line and not an empty one.
    QCOMPARE(iface->textAtOffset(int(text.size()), QAccessible::LineBoundary, &lineStart, &lineEnd),
             text);
    // Still the editable text box it was.
    QCOMPARE(accessible(edit)->role(), QAccessible::EditableText);
    QVERIFY(accessible(edit)->state().editable);
    // The box must still offer the means to change its text, not just to read it, or an assistive
    // tool could no longer fill it in.
    QVERIFY(accessible(edit)->editableTextInterface());
    run.program->end();
}

void AccessibleNamesTest::voteTypeIsANamedGroup_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("en") << "en"
                        << "Type of vote";
    QTest::newRow("fr") << "fr"
                        << "Type de vote";
    QTest::newRow("de") << "de"
                        << "Art der Stimme";
    QTest::newRow("es") << "es"
                        << "Tipo de voto";
}

// The for and against options are read out under one group name, wherever
// the keyboard enters them.
void AccessibleNamesTest::voteTypeIsANamedGroup()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    const Speaking speaking(language);
    Run run;
    Windows::Ballot &ballot = run.ballot(2);
    QWidget *forOption = Controls::optVoteFor(asProcess2(ballot));
    QWidget *againstOption = Controls::optVoteAgainst(asProcess2(ballot));
    // Looks at the direct parent only, so another layer between option and group counts as no
    // group. The text in angle brackets makes such a failure readable.
    const auto groupOf = [](QWidget *option) {
        QAccessibleInterface *up = accessible(option)->parent();
        return up && up->role() == QAccessible::Grouping ? up->text(QAccessible::Name)
                                                         : QStringLiteral("<no group>");
    };
    QCOMPARE(groupOf(forOption), name);
    QCOMPARE(groupOf(againstOption), name);
    // The group holds the two options and nothing else.
    QAccessibleInterface *group = accessible(forOption)->parent();
    // With exactly two children, in this order, nothing else in the ballot is read out as a type
    // of vote.
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0)->object(), forOption);
    QCOMPARE(group->child(1)->object(), againstOption);

    // A first ballot starts in the group; a later one on Done, and Tab goes
    // round into the group at the selected option.
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&ballot));
    ballot.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    QTRY_COMPARE(QApplication::focusWidget(), forOption);
    QVERIFY(focusedIn(&ballot) && focusedIn(&ballot)->object() == forOption);
    ballot.hide();
    // Between voters the election window is the active one.
    Windows::FormVote &election = run.program->vote();
    election.showModeless();
    // The election window has to be active before the ballot is shown again, so the ballot gains
    // the focus anew, as it does for the next voter.
    QVERIFY(QTest::qWaitForWindowActive(&election));
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Controls::cmdDone(ballot)));
    press(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), forOption);
    // The same question put to the accessible tree: Qt's focus widget and what the window reports
    // as focused have to agree, or the keyboard would act on one option while another is read out.
    QAccessibleInterface *focused = focusedIn(&ballot);
    QVERIFY(focused && focused->object() == forOption);
    QCOMPARE(groupOf(forOption), name);
    // One stop: Tab leaves the group for the frame's rows.
    press(Qt::Key_Tab);
    QTRY_VERIFY(QApplication::focusWidget() != forOption);
    // The against option must not be a stop of its own: Tab crosses the group in one step, and
    // from the for option it must have left the group.
    QVERIFY(QApplication::focusWidget() != againstOption);
    run.program->end();
}

namespace {
// Every object a screen reader can reach from the application down.
void collectReachable(QAccessibleInterface *iface, QList<QObject *> &reached, int depth = 0)
{
    // A child may be null, and the depth limit ends the walk should the tree ever lead back into
    // itself. An object deeper than 32 levels would not be listed.
    if (!iface || depth > 32)
        return;
    // The list may hold null, as an interface need not stand for an object of its own, such as a
    // line in a list. The tests look for given buttons, so this does no harm.
    reached << iface->object();
    for (int i = 0; i < iface->childCount(); ++i)
        collectReachable(iface->child(i), reached, depth + 1);
}
} // namespace

// Nothing but those who know reaches the petition: no screen reader lists
// the hidden button, so none can press it.
void AccessibleNamesTest::hiddenPetitionButtonIsOutOfTheAccessibleTree()
{
    Run run;
    Windows::FormResults &results = run.program->results();
    results.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    QList<QObject *> reached;
    // Starts at the application, whose accessible children are its top-level windows, the way an
    // assistive tool finds its way in.
    collectReachable(QAccessible::queryAccessibleInterface(qApp), reached);
    // Shows that the walk did get into the results window. Without it, a walk that reached nothing
    // would satisfy the next check as well.
    QVERIFY(reached.contains(Controls::cmdDone(results)));
    QVERIFY(!reached.contains(Controls::cmdPetition(results)));
    // Neither showing the results nor walking the tree may bring the petition window into being.
    // The question goes to existingPetition() because petition() returns a window in any case.
    QVERIFY(!run.program->existingPetition());
    run.program->end();
}

// Gathers the buttons and options of all six windows and asks for the action an assistive tool
// would use: press for push buttons, toggle for check boxes and radio buttons.
void AccessibleNamesTest::actionsOfButtonsAndOptions()
{
    Run run;
    QList<QWidget *> pressable;
    QList<QWidget *> toggleable;
    for (const QString &window : allWindows) {
        Form *form = windowNamed(*run.program, window);
        for (QPushButton *b : form->findChildren<QPushButton *>())
            pressable << b;
        for (QCheckBox *b : form->findChildren<QCheckBox *>())
            toggleable << b;
        for (QRadioButton *b : form->findChildren<QRadioButton *>())
            toggleable << b;
    }
    // In the order of allWindows: setup 1, election 2, one Done on each ballot, results 2 and
    // petition 2, nine in all. Hidden buttons are found too, so the results window counts its
    // petition button. A button added to any window changes this sum.
    QCOMPARE(pressable.size(), 1 + 2 + 1 + 1 + 2 + 2);
    // 21 in all, among them the six candidate rows of each ballot, write-in included, and process
    // 2's for and against. The count keeps the loop below from passing over controls that were not
    // found.
    QCOMPARE(toggleable.size(), 5 + 2 + 6 + 6 + 2);
    for (QWidget *w : pressable) {
        QAccessibleActionInterface *actions = accessible(w)->actionInterface();
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(w->objectName()));
    }
    for (QWidget *w : toggleable) {
        QAccessibleActionInterface *actions = accessible(w)->actionInterface();
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()),
                 qPrintable(w->objectName()));
    }
    run.program->end();
}

void AccessibleNamesTest::setupDoneThroughItsPressAction()
{
    Run run;
    // Goes through the program's own start, unlike the tests that show a window themselves,
    // because what comes after Done is part of what is checked.
    QVERIFY(run.program->start());
    Windows::FormSetup &setup = run.program->setup();
    QVERIFY(QTest::qWaitForWindowExposed(&setup));
    // Row 3 shown and row 1 hidden, each through the check box's toggle.
    accessible(Controls::chkParty(setup)[3])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    accessible(Controls::chkParty(setup)[1])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    // A toggle turns the box round rather than setting it, so these checks also settle where it
    // began: row 3 was off and row 1 on.
    QVERIFY(accessible(Controls::chkParty(setup)[3])->state().checked);
    QVERIFY(!accessible(Controls::chkParty(setup)[1])->state().checked);

    accessible(Controls::cmdDone(setup))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // The press action clicks a moment after it returns, so the result is waited for. The election
    // window may not exist until then, hence the null check before it is asked whether it is
    // visible.
    QTRY_VERIFY(run.program->existingVote() && run.program->existingVote()->isVisible());
    QVERIFY(setup.isHidden());
    for (int process = 1; process <= 2; ++process) {
        Windows::Ballot &ballot = run.ballot(process);
        QVERIFY(accessible(Controls::optParty(ballot)[1])->state().invisible);
        // isHidden() tells whether this option itself was hidden. It can be asked while the ballot
        // is not on screen, when isVisible() would be false for all its controls.
        QVERIFY(!Controls::optParty(ballot)[3]->isHidden());
        QCOMPARE(nameOf(Controls::optParty(ballot)[3]), QStringLiteral("Farro Delvine"));
    }
    run.program->end();
}

// Process 1 has no type of vote, so the against case exists for process 2 alone. A vote against
// somebody nobody voted for is stored as [-1], without a 0 in front.
void AccessibleNamesTest::voteThroughAccessibleActionsAlone_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<bool>("against");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tally");
    QTest::newRow("process 1") << 1 << false << acceptVoteFor(quoted("Tamsin Quell"))
                               << "\"Tamsin Quell\" [1]";
    QTest::newRow("process 2, for")
        << 2 << false << acceptVoteFor(quoted("Tamsin Quell")) << "\"Tamsin Quell\" [1]";
    QTest::newRow("process 2, against")
        << 2 << true << acceptVoteAgainst(quoted("Tamsin Quell")) << "\"Tamsin Quell\" [-1]";
}

void AccessibleNamesTest::voteThroughAccessibleActionsAlone()
{
    QFETCH(int, process);
    QFETCH(bool, against);
    QFETCH(QString, message);
    QFETCH(QString, tally);

    Run run;
    Windows::Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&ballot));
    auto act = [](QWidget *w, const QString &action) {
        accessible(w)->actionInterface()->doAction(action);
    };
    // Only process 2's rows set this, so asProcess2 is never applied to the other ballot. The
    // option for is left untouched when it is wanted, as it is where the ballot starts.
    if (against)
        act(Controls::optVoteAgainst(asProcess2(ballot)),
            QAccessibleActionInterface::toggleAction());
    act(Controls::optParty(ballot)[2], QAccessibleActionInterface::toggleAction());
    QVERIFY(accessible(Controls::optParty(ballot)[2])->state().checked);
    // Choosing a candidate also puts the name into the write-in box, and a screen reader gets it
    // as that box's value.
    QCOMPARE(accessible(Controls::txtWriteIn(ballot))->text(QAccessible::Value),
             QStringLiteral("Tamsin Quell"));

    // The answer has to be there before Done is pressed, because the press leads straight to the
    // confirmation that asks for it.
    run.host.answer(Answer::Yes);
    act(Controls::cmdDone(ballot), QAccessibleActionInterface::pressAction());
    // The click comes a moment after the press action. The ballot hides once the vote is taken, so
    // from here on the message and the tally can be read.
    QTRY_VERIFY(ballot.isHidden());
    QCOMPARE(run.host.texts(), QStringList{message});
    QCOMPARE(run.tally(process), tally);
    // The same text must be in the file as well as in the tally, so the vote is known to be saved
    // and not just counted.
    QCOMPARE(run.file(Run<>::tallyFile(process)), tally);
    // One answer was given and one question asked. A leftover answer would mean the vote went
    // through without its confirmation.
    QVERIFY(run.host.allAnswered());
    run.program->end();
}

// One row for each set of buttons: two, three and one. The second text is also one with CRLF line
// ends to convert, if it holds any; the test does that for all rows.
void AccessibleNamesTest::messageBoxReadsOutItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("buttonNames");
    QTest::newRow("ballot confirmation")
        << acceptVoteFor(quoted("Orwin Baskel")) << int(Platform::Buttons::YesNo)
        << QStringList{"Yes", "No"};
    QTest::newRow("start over, three buttons")
        << Expected::noZip << int(Platform::Buttons::YesNoCancel)
        << QStringList{"Yes", "No", "Cancel"};
    QTest::newRow("OK only") << "Signing aborted." << int(Platform::Buttons::Ok)
                             << QStringList{"OK"};
}

void AccessibleNamesTest::messageBoxReadsOutItsText()
{
    QFETCH(QString, text);
    QFETCH(int, buttons);
    QFETCH(QStringList, buttonNames);

    // Declared before the host so that it outlives it, and removed with what is in it at the end
    // of the test.
    QTemporaryDir dir;
    RealHost host(dir.path());
    // replace() changes the string it is called on, so it works on a copy. The box is expected to
    // show LF where the program's text has CRLF.
    const QString shown = QString(text).replace("\r\n", "\n");
    // Filled in while the box is open and compared after it has closed. A failing check inside the
    // action would return before Escape is pressed and leave the box to wait for DialogScript's
    // time-out.
    QString value, name, labelText;
    int role = -1;
    QStringList readButtons;
    QString focused;
    // Must be set up before the box opens, since messageBox() does not come back until it is
    // answered. Its timer runs in the box's own event loop and calls this action once the box has
    // the focus.
    DialogScript script({[&](QWidget *box) {
        QAccessibleInterface *iface = accessible(box);
        role = int(iface->role());
        name = iface->text(QAccessible::Name);
        value = iface->text(QAccessible::Value);
        // The message is a direct child of the box, the buttons lie one level further down. Static
        // texts without a name are passed over, so they do not wipe out the message read before.
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (child->role() == QAccessible::StaticText &&
                !child->text(QAccessible::Name).isEmpty())
                labelText = child->text(QAccessible::Name);
            for (int j = 0; j < child->childCount(); ++j)
                if (child->child(j)->role() == QAccessible::Button)
                    readButtons << child->child(j)->text(QAccessible::Name);
        }
        focused = focusedName(box);
        press(Qt::Key_Escape);
    }});
    const Answer answer = host.messageBox(text, Platform::Buttons(buttons));
    // The action ran. If it had not, the values below would be compared in their starting state,
    // and the cause would be hard to see.
    QCOMPARE(script.done(), 1);
    QCOMPARE(role, int(QAccessible::AlertMessage));
    QCOMPARE(name, Expected::applicationTitle);
    QCOMPARE(value, shown);
    QCOMPARE(labelText, shown);
    // Platforms order the buttons differently, so both lists are sorted and only the set of names
    // counts.
    readButtons.sort();
    buttonNames.sort();
    QCOMPARE(readButtons, buttonNames);
    // The keyboard starts on one of the answers.
    QVERIFY2(buttonNames.contains(focused), qPrintable(focused));
    // Escape gives the safest answer.
    const Answer safest = buttons == int(Platform::Buttons::YesNo) ? Answer::No
                          : buttons == int(Platform::Buttons::Ok)  ? Answer::Ok
                                                                   : Answer::Cancel;
    // No for Yes and No, OK where there is nothing else, Cancel where it is offered: leaving by
    // Escape never counts as a Yes.
    QCOMPARE(answer, safest);
}

// Types a name into the real input box with the keyboard, reading on the way what the box
// announces: its title, the focused field's role and name, and the value after typing.
void AccessibleNamesTest::inputBoxReadsOutItsPrompt()
{
    QTemporaryDir dir;
    RealHost host(dir.path());
    const QString prompt = QStringLiteral(
        "If you would like to sign the petition, please enter your full legal name here.");
    QString dialogName, focusName, focusValue;
    int focusRole = -1;
    DialogScript script({[&](QWidget *dialog) {
        dialogName = nameOf(dialog);
        QAccessibleInterface *focus = focusedIn(dialog);
        // A failure here leaves the action alone, not the test. The box then stays open until
        // DialogScript rejects it after five seconds, and inputBox() returns.
        QVERIFY(focus);
        focusRole = int(focus->role());
        focusName = focus->text(QAccessible::Name);
        typeText(QStringLiteral("Ann Example"));
        // Read before Return is pressed, since that closes the dialog and the field need not exist
        // afterwards.
        focusValue = focus->text(QAccessible::Value);
        press(Qt::Key_Return);
    }});
    const QString answer = host.inputBox(prompt, Expected::nameTitle, QString());
    // Comes first, so that a dialog that never got its action is reported as such and not as a
    // wrong title.
    QCOMPARE(script.done(), 1);
    QCOMPARE(dialogName, Expected::nameTitle);
    // The box the keyboard lands in is named by the prompt.
    QCOMPARE(focusRole, int(QAccessible::EditableText));
    QCOMPARE(focusName, prompt);
    QCOMPARE(focusValue, QStringLiteral("Ann Example"));
    QCOMPARE(answer, QStringLiteral("Ann Example"));
}

// Supplies main(), which makes the QApplication the widgets need and runs the slots. As the class
// is declared in a .cpp file, the generated moc code has to be included after it.
QTEST_MAIN(AccessibleNamesTest)
#include "tst_accessible_names.moc"
