// SPDX-License-Identifier: GPL-3.0-or-later
// The results window's bars and context menu: the lists stay as they were,
// their entries get bars on one scale, and the results can be copied or
// saved as a report.
#include "commandline/language.h"
#include "report/report.h"
#include "report/writers.h"
#include "tests/report/reference.h"
#include "tests/support/controls.h"
#include "tests/support/report_schema.h"
#include "tests/support/run.h"
#include "windows/form_results.h"
#include "windows/results_delegate.h"
#include "windows/tally_list_model.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QJsonDocument>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace Windows;

namespace {

using Run = TestSupport::Run<>;

// The lines stand out of rank order, so a test also shows that the window sorts them. Ranked,
// process 1 runs from the empty name with 2 through Orwin Baskel with 2 to Tamsin Quell with 1.
// The expected scales, ties and clipboard text further down are worked out from these figures, so
// a changed count means reworking them.
const QString Tally1 = QStringLiteral("\"Tamsin Quell\" [1]\r\n\"\" [2]\r\n\"Orwin Baskel\" [2]");
// A count such as [2-3] is 2 votes for and 3 against, and [-2] is 2 against with none for. By net
// votes the order becomes 6, 1, -1, -2, which puts Orwin Baskel below Tamsin Quell in spite of
// more votes for.
const QString Tally2 = QStringLiteral(
    "\"Orwin Baskel\" [2-3]\r\n\"Tamsin Quell\" [1]\r\n\"Кандидат Иванов\" [6]\r\n\"Čeněk\" [-2]");

// Shows the results window, as activation ranks and lists the tallies.
FormResults &shown(Run &run, const QString &tally1 = Tally1, const QString &tally2 = Tally2)
{
    // Both tallies are in place before show(), since showing is what ranks and lists them. A test
    // that changes a tally later has to hide and show the window again.
    run.setTally(1, tally1);
    run.setTally(2, tally2);
    FormResults &results = run.program->results();
    results.show();
    // qFail() is called directly because the QFAIL macro contains a bare return, which cannot
    // compile in a function that returns a reference. The failure is recorded and the caller still
    // gets the window.
    if (!QTest::qWaitForWindowExposed(&results))
        QTest::qFail("the results window was never shown", __FILE__, __LINE__);
    return results;
}

ResultsDelegate *delegateOf(QListView *list)
{
    // Null when the list draws through some other delegate; bothListsDrawThroughTheBarsDelegate is
    // the test that checks for this.
    return qobject_cast<ResultsDelegate *>(list->itemDelegate());
}

QMenu *waitForMenu(FormResults &results)
{
    // Both lists share this one menu object. qWaitFor() keeps the event loop running while it
    // polls, for at most 3 seconds, and a null result tells the caller that the menu never opened.
    QMenu *menu = results.contextMenu();
    if (!QTest::qWaitFor([&] { return menu->isVisible(); }, 3000))
        return nullptr;
    return menu;
}

QStringList actionTexts(const QMenu *menu)
{
    // The texts come in menu order. That order matters, because the copy and save tests trigger
    // their actions by position.
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts << a->text();
    return texts;
}

void openMenu(QListView *list, bool byKeyboard)
{
    // The menu is asked for at row 1, so the list needs at least two entries. This only starts the
    // opening; callers go on to waitForMenu() before they touch an action.
    list->setFocus();
    if (byKeyboard) {
        list->setCurrentIndex(list->model()->index(1, 0));
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(-1, -1), QCursor::pos());
        // The Menu key comes as this event from the window system.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
        // The key press goes first, as the list may open the menu on it. The context menu event,
        // built above with no real position, follows only if the press was not accepted or left no
        // popup open, so the menu is not asked for twice.
        QApplication::sendEvent(list, &press);
        if (!press.isAccepted() || !QApplication::activePopupWidget())
            QApplication::sendEvent(list->viewport(), &event);
    } else {
        // The click and the event both take the centre of the second entry in viewport
        // coordinates; the event also needs the same point on the screen.
        const QRect second = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, second.center());
        QContextMenuEvent event(QContextMenuEvent::Mouse, second.center(),
                                list->viewport()->mapToGlobal(second.center()));
        // Skipped when the click has already brought up a popup, so that one right click does not
        // open the menu twice.
        if (!QApplication::activePopupWidget())
            QApplication::sendEvent(list->viewport(), &event);
    }
}

} // namespace

// Each test builds its own Run and window, so none relies on what another left behind. Qt Test
// calls a slot ending in _data first and then runs the test of the same name once for each row.
// Tests of the menu go in a fixed order: script the host's answer if a dialog is due, openMenu(),
// waitForMenu(), trigger the action, then look at the dialogs and files.
class ResultsBarsTest : public QObject {
    Q_OBJECT

private slots:
    void bothListsDrawThroughTheBarsDelegate();
    void listsKeepTheirEntriesOrderAndNames();
    void barsOfBothListsShareOneScale();
    void everyLineTiedAtTheTopIsBoldAsTheLeader();
    void barsLieBesideTheTextNeverThroughIt_data();
    void barsLieBesideTheTextNeverThroughIt();
    void aLongNameGivesUpItsMiddleNeverItsCounts_data();
    void aLongNameGivesUpItsMiddleNeverItsCounts();
    void contextMenuOpensOnEitherList_data();
    void contextMenuOpensOnEitherList();
    void copyResultsPutsBothProcessesOnTheClipboard();
    void saveReportWritesTheFileChosen_data();
    void saveReportWritesTheFileChosen();
    void saveReportCancelledWritesNothing();
    void saveReportToAnUnknownFormatSaysSo();
};

void ResultsBarsTest::bothListsDrawThroughTheBarsDelegate()
{
    Run run;
    FormResults &results = shown(run);
    ResultsDelegate *one = delegateOf(Controls::List1(results));
    ResultsDelegate *two = delegateOf(Controls::List2(results));
    QVERIFY(one && two);
    QVERIFY(one != two);
    // The addresses are compared, not the values: both delegates must refer to one scale object,
    // so that a change of scale reaches both lists at once.
    QCOMPARE(&one->scale(), &two->scale());
}

void ResultsBarsTest::listsKeepTheirEntriesOrderAndNames()
{
    Run run;
    FormResults &results = shown(run);
    QStringList expected1, expected2;
    // Vote::sortTally() gives the expected order, so this asks that the list show that ranking
    // line for line, with nothing added to the entries' text.
    for (const QString &l : Vote::sortTally(Tally1).split(QStringLiteral("\r\n")))
        expected1 << l;
    for (const QString &l : Vote::sortTally(Tally2).split(QStringLiteral("\r\n")))
        expected2 << l;
    QCOMPARE(Controls::entries(Controls::List1(results)), expected1);
    QCOMPARE(Controls::entries(Controls::List2(results)), expected2);
    QCOMPARE(Controls::List1(results)->accessibleName(), QStringLiteral("Process #1 results"));
    QCOMPARE(Controls::List2(results)->accessibleName(), QStringLiteral("Process #2 results"));
    // Entry heights are the plain list's: the bars take no room of their own.
    const QListView *list = Controls::List1(results);
    // A plain QStyledItemDelegate, given the same option and index, serves as the measure of an
    // entry's height without bars.
    QStyledItemDelegate plain;
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    const QModelIndex first = list->model()->index(0, 0);
    const QModelIndex second = list->model()->index(1, 0);
    QCOMPARE(delegateOf(Controls::List1(results))->sizeHint(option, second).height(),
             plain.sizeHint(option, second).height());
    // QRect::bottom() is the last pixel row inside the rectangle, so entries that touch give a top
    // one greater than it.
    QVERIFY(list->visualRect(second).top() >= list->visualRect(first).bottom());
}

void ResultsBarsTest::barsOfBothListsShareOneScale()
{
    Run run;
    FormResults &results = shown(run);
    QListView *list1 = Controls::List1(results);
    QListView *list2 = Controls::List2(results);
    // Most for votes 6 (process 2), most against 3 (process 2): process 1's
    // bars are drawn on that scale too.
    Report::BarScale expected;
    // The votes against go in as a negative number: -3 stands for the 3 in Orwin Baskel's [2-3].
    expected.include(6, -3);
    QCOMPARE(delegateOf(list1)->scale(), expected);

    // One fixed rectangle for both delegates, in place of the entries' own, leaves the scale as
    // the only thing that could make their bars differ.
    const QRect rect(0, 0, 240, 20);
    // Looks a row up by its quoted name, since the row number depends on the ranking and the
    // counts follow the name. The closing quote keeps a name from matching a longer one that
    // begins alike. An absent name gives an invalid index.
    const auto rowOf = [](QListView *list, const QString &name) {
        const QStringList entries = Controls::entries(list);
        for (int r = 0; r < entries.size(); ++r)
            if (entries[r].startsWith(QLatin1Char('"') + name + QLatin1Char('"')))
                return list->model()->index(r, 0);
        return QModelIndex();
    };
    // Tamsin Quell has [1] in both lists: the same bar in both.
    const Report::BarGeometry inList1 =
        delegateOf(list1)->geometry(rect, rowOf(list1, "Tamsin Quell"));
    const Report::BarGeometry inList2 =
        delegateOf(list2)->geometry(rect, rowOf(list2, "Tamsin Quell"));
    QCOMPARE(inList1, inList2);
    QVERIFY(!inList1.forBar.isEmpty());
    // One vote's length everywhere; zero at the same place in both lists.
    const Report::BarGeometry orwin1 =
        delegateOf(list1)->geometry(rect, rowOf(list1, "Orwin Baskel"));
    const Report::BarGeometry orwin2 =
        delegateOf(list2)->geometry(rect, rowOf(list2, "Orwin Baskel"));
    QCOMPARE(orwin1.zeroX, orwin2.zeroX);
    QCOMPARE(orwin1.forBar, orwin2.forBar); // 2 for votes in each
    QVERIFY(orwin1.againstBar.isEmpty());
    // A vote has one length on both sides of zero: Orwin Baskel's 3 against are three times as
    // wide as Tamsin Quell's single vote for.
    QCOMPARE(orwin2.againstBar.width(), 3 * inList1.forBar.width());
    // The two bars meet at zero, the votes against ending there and the votes for starting there,
    // with no gap or overlap.
    QCOMPARE(orwin2.againstBar.right(), orwin2.zeroX);
    QCOMPARE(orwin2.forBar.left(), orwin2.zeroX);

    // A new vote that widens the scale redraws both lists on the new one.
    run.setTally(1, QStringLiteral("\"Tamsin Quell\" [12]"));
    // Hiding and showing makes the window rank the tallies anew, which is when the scale is worked
    // out again.
    results.hide();
    results.show();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    // The 12 comes from process 1 but is read through list 2's delegate. It takes the place of the
    // 6 from process 2, while the 3 against from process 2 still counts.
    QCOMPARE(delegateOf(list2)->scale().mostFor, 12);
    // [1] in process 2 is one vote of 12 for plus 3 against.
    QCOMPARE(delegateOf(list2)->geometry(rect, rowOf(list2, "Tamsin Quell")).forBar.width(),
             delegateOf(list2)->barArea(rect).width() / 15);
}

void ResultsBarsTest::everyLineTiedAtTheTopIsBoldAsTheLeader()
{
    Run run;
    // Process 1: the abstention and Orwin Baskel tied at 2; process 2: one
    // leader.
    FormResults &results = shown(run);
    // How many rows from the top must be bold, for list 1 and then list 2; k moves on with the
    // list.
    const int tied[2] = {2, 1};
    int k = 0;
    for (QListView *list : {Controls::List1(results), Controls::List2(results)}) {
        // The base option carries the viewport's ordinary font, so any bold in the result was put
        // there by entryOption().
        QStyleOptionViewItem base;
        base.initFrom(list->viewport());
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QStyleOptionViewItem option = delegateOf(list)->entryOption(base, index);
            // Checked both ways: in list 1 rows 0 and 1 must be bold and row 2 must not, in list 2
            // row 0 alone.
            QCOMPARE(option.font.bold(), row < tied[k]);
            // The text drawn is the entry's own.
            QCOMPARE(option.text, index.data().toString());
        }
        ++k;
    }
}

void ResultsBarsTest::barsLieBesideTheTextNeverThroughIt_data()
{
    QTest::addColumn<QString>("tally1");
    QTest::addColumn<QString>("tally2");
    QTest::addColumn<double>("widen");   // the window's width against its design width
    QTest::addColumn<bool>("textWhole"); // every entry's text fits its column
    QTest::newRow("the usual names") << Tally1 << Tally2 << 1.0 << true;
    QTest::newRow("a wide window") << Tally1 << Tally2 << 1.8 << true;
    // The shared scale runs from 8 against to 40 for, 48 votes in all, so the single vote of
    // "Above" gets only a forty-eighth of the bar area.
    QTest::newRow("a leader far ahead, against votes on the scale")
        << QStringLiteral("\"Farro Delvine\" [40]\r\n\"Above\" [1]")
        << QStringLiteral("\"Farro Delvine\" [6-8]\r\n\"Ludo Karsk\" [30-2]") << 1.0 << true;
    // Every line leads its list here, so all the text is bold and has to fit its column that way.
    QTest::newRow("every line tied")
        << QStringLiteral("\"Orwin Baskel\" [1]\r\n\"Tamsin Quell\" [1]\r\n\"zed alpha\" [1]")
        << QStringLiteral("\"TAMSIN QUELL\" [2]\r\n\"\" [2]") << 1.0 << true;
    // 300 letters cannot fit the column, so the width check is off for this row; the bars must
    // still keep clear of the text.
    QTest::newRow("a very long write-in")
        << QStringLiteral("\"%1\" [3]\r\n\"Tamsin Quell\" [1]").arg(QString(300, u'W'))
        << QStringLiteral("\"Orwin Baskel\" [1-1]") << 1.0 << false;
}

// Each entry's text lies in its column and its bars beside it, the leader's
// outline included: no pixel of a bar lands where the text goes.
void ResultsBarsTest::barsLieBesideTheTextNeverThroughIt()
{
    QFETCH(QString, tally1);
    QFETCH(QString, tally2);
    QFETCH(double, widen);
    QFETCH(bool, textWhole);
    Run run;
    FormResults &results = shown(run, tally1, tally2);
    results.resize(int(results.width() * widen), results.height());
    for (QListView *list : {Controls::List1(results), Controls::List2(results)}) {
        ResultsDelegate *delegate = delegateOf(list);
        // The new size reaches the list through the event loop, so this retries until the bars
        // have about a third of the viewport, less the gap and 2 pixels for rounding. Measuring
        // earlier could read the old layout.
        QTRY_VERIFY(delegate->barArea(list->visualRect(list->model()->index(0, 0))).width() >=
                    list->viewport()->width() / 3 - ResultsColumns::gap - 2);
        // Unselected entries: the selection's colours are the contrast test's.
        list->clearSelection();
        // The current index is separate from the selection in Qt, and clearing one leaves the
        // other, so both are cleared before the picture is taken.
        list->selectionModel()->clearCurrentIndex();
        const QImage picture = list->viewport()->grab().toImage();
        QStyleOptionViewItem base;
        base.initFrom(list->viewport());
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QRect item = list->visualRect(index);
            const QRect text = delegate->textArea(item);
            const QRectF bars = delegate->barArea(item);
            QVERIFY(text.right() < bars.left());
            // QRect::right() is the last pixel column inside the rectangle, so its true edge, as a
            // QRectF gives it, lies one further on.
            QVERIFY(bars.right() <= item.right() + 1);
            const QStyleOptionViewItem option = delegate->entryOption(base, index);
            // Measured in the entry's own font, as a leader's bold text is wider than the list's
            // plain text.
            const int needed = QFontMetrics(option.font).horizontalAdvance(option.text);
            if (textWhole)
                QVERIFY2(needed < text.width(), qPrintable(option.text));
            // Both lists' bars start at the same place and run as far.
            QCOMPARE(delegateOf(Controls::List1(results))->barArea(item),
                     delegateOf(Controls::List2(results))->barArea(item));
            // Paint: no bar colour in the text's column, and the bars where
            // the geometry puts them.
            const ResultsDelegate::Colours colours = ResultsDelegate::coloursOf(option);
            // The picture is in device pixels and the rectangles are in logical ones. At a ratio
            // of 2 the point (10, 4) is read from pixel (20, 8).
            const qreal ratio = picture.devicePixelRatio();
            // A bar leaves blocks of one colour, three wide and five high,
            // that no stroke of a letter makes.
            const auto block = [&](int x, int y, QRgb colour) {
                // All 15 points must match the colour exactly; one that differs, such as a
                // smoothed edge, means there is no block here.
                for (int dy = 0; dy < 5; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        if (picture.pixel(int((x + dx) * ratio), int((y + dy) * ratio)) != colour)
                            return false;
                return true;
            };
            // The limits y + 4 and x + 2 keep the whole block inside the entry and the text's
            // column. The search starts at the entry's left edge, so the margin before the text is
            // covered too.
            for (int y = item.top(); y + 4 <= item.bottom(); ++y) {
                for (int x = item.left(); x + 2 <= text.right(); ++x) {
                    QVERIFY2(!block(x, y, colours.bars.forFill.rgb()) &&
                                 !block(x, y, colours.bars.againstFill.rgb()),
                             qPrintable(QStringLiteral("row %1 at %2,%3").arg(row).arg(x).arg(y)));
                }
            }
            const Report::BarGeometry g = delegate->geometry(item, index);
            // An entry without votes for has no such bar to sample.
            if (!g.forBar.isEmpty()) {
                // paintedGeometry() gives the bar as it is drawn, from the same area, scale and
                // counts. Its centre is sampled, well away from the edges and the leader's
                // outline.
                const QRect painted = Report::paintedGeometry(
                                          bars, delegate->scale(),
                                          index.data(TallyListModel::ForCountRole).toLongLong(),
                                          index.data(TallyListModel::AgainstCountRole).toLongLong())
                                          .forBar.toRect();
                QCOMPARE(picture.pixel(painted.center() * ratio), colours.bars.forFill.rgb());
            }
        }
    }
}

void ResultsBarsTest::aLongNameGivesUpItsMiddleNeverItsCounts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QString>("start"); // what the shown name begins with
    QTest::newRow("a name of two dozen letters") << "en" << 1 << "\"Alexandria Ocasio-Cortez\" [3]"
                                                 << " [3]"
                                                 << "\"Alexand";
    QTest::newRow("process 2, for and against")
        << "en" << 2 << "\"Alexandria Ocasio-Cortez\" [12-30]"
        << " [12-30]"
        << "\"Alexand";
    QTest::newRow("a name of 300 letters")
        << "en" << 1 << QStringLiteral("\"%1\" [3]").arg(QString(300, u'W')) << " [3]"
        << "\"WW";
    // The name shown is the language's own wording, so the opening quote is all that can be
    // expected of its start.
    for (const char *language : {"de", "es"}) {
        QTest::addRow("%s: none of the above, named in the language", language)
            << language << 2 << "\"None of the Above\" [12-3]"
            << " [12-3]"
            << "\"";
    }
}

// At the window's design size a line too long for its column keeps its
// counts and the start and end of its name; the tool tip and the spoken
// text keep it whole.
void ResultsBarsTest::aLongNameGivesUpItsMiddleNeverItsCounts()
{
    QFETCH(QString, language);
    QFETCH(int, process);
    QFETCH(QString, line);
    QFETCH(QString, counts);
    QFETCH(QString, start);
    QTextStream errors(stderr);
    CommandLine::installTranslations(language, errors);
    // QVERIFY leaves the function early on failure, so a guard puts English back for the tests
    // after this one. It uses errors, which is declared before it and therefore outlives it.
    const auto english = qScopeGuard([&] { CommandLine::installTranslations("en", errors); });
    // Created after the translation is installed, so the window is built in that language, and
    // destroyed before the guard changes it back.
    Run run;
    // Ranked below the line tried.
    const QString other = QStringLiteral("\"Tamsin Quell\" [0-40]");
    FormResults &results = process == 1 ? shown(run, line + QStringLiteral("\r\n") + other, other)
                                        : shown(run, other, line + QStringLiteral("\r\n") + other);
    QListView *list = process == 1 ? Controls::List1(results) : Controls::List2(results);
    ResultsDelegate *delegate = delegateOf(list);
    // Row 0 is the line under test in each data row: even [12-30], at net -18, ranks above the
    // other line's net -40.
    const QModelIndex index = list->model()->index(0, 0);
    const QString whole = index.data().toString();
    QTRY_VERIFY(list->visualRect(index).isValid());
    QStyleOptionViewItem base;
    base.initFrom(list->viewport());
    // initFrom() does not fill in the option's widget. The list is set here, and its style also
    // gives the margin used below.
    base.widget = list;
    const QStyleOptionViewItem option = delegate->entryOption(base, index);
    const QRect item = list->visualRect(index);
    const QString text = delegate->shownText(option, item);
    // The space Qt's styles leave beside an item's text, taken off twice below, once for each
    // side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // Too long for its column as it is: the test is of a line that is cut.
    QVERIFY2(QFontMetrics(option.font).horizontalAdvance(whole) >
                 delegate->textArea(item).width() - 2 * margin,
             qPrintable(whole));
    QVERIFY2(QFontMetrics(option.font).horizontalAdvance(text) <=
                 delegate->textArea(item).width() - 2 * margin,
             qPrintable(text));
    // The name's closing quote must survive along with the counts.
    QVERIFY2(text.endsWith(QLatin1Char('"') + counts), qPrintable(text));
    QVERIFY2(text.startsWith(start), qPrintable(text));
    const qsizetype cut = text.indexOf(QChar(0x2026));
    // At least one letter of the name must stand on each side of the ellipsis: index 0 is the
    // opening quote, and the closing quote is at text.size() - counts.size() - 1. Text without an
    // ellipsis gives -1 and fails here as well.
    QVERIFY2(cut > 1 && cut < text.size() - counts.size() - 2, qPrintable(text));
    // The name's own end is there, beside the ellipsis.
    const QString name = whole.left(whole.lastIndexOf(QLatin1Char('[')) - 2);
    // The name runs from its opening quote up to, but not including, the closing one. In "Al…ez"
    // [3], 11 characters with the ellipsis at 3 and counts of 4, mid(4, 2) takes "ez", which must
    // end the full name.
    QVERIFY(name.endsWith(text.mid(cut + 1, text.size() - counts.size() - cut - 2)));
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), whole);
    // mid(1) drops the opening quote, so the spoken text need not carry it.
    QVERIFY(index.data(Qt::AccessibleTextRole).toString().contains(name.mid(1)));
}

void ResultsBarsTest::contextMenuOpensOnEitherList_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("process 1, right click") << 1 << false;
    QTest::newRow("process 2, right click") << 2 << false;
    QTest::newRow("process 1, Menu key") << 1 << true;
    QTest::newRow("process 2, Menu key") << 2 << true;
}

void ResultsBarsTest::contextMenuOpensOnEitherList()
{
    QFETCH(int, list);
    QFETCH(bool, byKeyboard);
    Run run;
    FormResults &results = shown(run);
    QListView *view = list == 1 ? Controls::List1(results) : Controls::List2(results);
    const QStringList before = Controls::entries(view);
    openMenu(view, byKeyboard);
    QMenu *menu = waitForMenu(results);
    QVERIFY(menu);
    // This also fixes the order that the copy and save tests rely on when they trigger actions 0
    // and 1.
    QCOMPARE(actionTexts(menu), QStringList({"Copy Results", QString::fromUtf8("Save Report…"),
                                             QStringLiteral("Present")}));
    // At the entry asked about, within the list.
    QVERIFY(view->viewport()->rect().contains(view->viewport()->mapFromGlobal(menu->pos())));
    // Closing the menu with Escape must leave no trace: the entries stay as they were and no
    // dialog was asked for.
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !menu->isVisible(); }, 3000));
    QCOMPARE(Controls::entries(view), before);
    QVERIFY(run.host.dialogs.isEmpty());
}

void ResultsBarsTest::copyResultsPutsBothProcessesOnTheClipboard()
{
    Run run;
    FormResults &results = shown(run);
    // A known text goes in first, so the comparison at the end cannot pass on something left from
    // an earlier copy.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    openMenu(Controls::List2(results), false);
    QMenu *menu = waitForMenu(results);
    QVERIFY(menu);
    menu->actions().at(0)->trigger();
    // trigger() runs the action without closing the menu, so it is hidden by hand.
    menu->hide();
    // Net is votes for less votes against, and the rank follows it: Orwin Baskel's 2 - 3 = -1
    // falls below Tamsin Quell's 1 in process #2. The empty name appears as (abstained), and the
    // columns are separated by tabs.
    const QString expected = QStringLiteral(
        "Results of Simulated Election\n"
        "The two processes disagree: (abstained) leads process #1, Кандидат Иванов leads "
        "process #2.\n"
        "2 names tie for the most votes in process #1 (2 each); (abstained) is ranked first. "
        "The votes against changed the leader: Кандидат Иванов leads process #2, with net 6.\n"
        "\n"
        "Process #1\n"
        "Leader: (abstained) (net 2), tied at the top: the ranking puts it first\n"
        "Rank\tFor\tAgainst\tNet\tName\n"
        "1\t2\t0\t2\t(abstained)\n"
        "2\t2\t0\t2\tOrwin Baskel\n"
        "3\t1\t0\t1\tTamsin Quell\n"
        "\n"
        "Process #2\n"
        "Leader: Кандидат Иванов (net 6)\n"
        "Rank\tFor\tAgainst\tNet\tName\n"
        "1\t6\t0\t6\tКандидат Иванов\n"
        "2\t1\t0\t1\tTamsin Quell\n"
        "3\t2\t3\t-1\tOrwin Baskel\n"
        "4\t0\t2\t-2\tČeněk\n");
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QVERIFY(run.host.dialogs.isEmpty());
}

void ResultsBarsTest::saveReportWritesTheFileChosen_data()
{
    // Only the file name varies, as its ending decides the format written.
    QTest::addColumn<QString>("fileName");
    for (const char *name :
         {"report.csv", "report.json", "report.txt", "report.pdf", "report.svg", "report.png"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ResultsBarsTest::saveReportWritesTheFileChosen()
{
    QFETCH(QString, fileName);
    Run run;
    FormResults &results = shown(run);
    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    // The answer is scripted before the action is triggered, because the dialog is asked for
    // during the trigger.
    run.host.saveAs(path);
    openMenu(Controls::List1(results), true);
    QMenu *menu = waitForMenu(results);
    QVERIFY(menu);
    menu->actions().at(1)->trigger();
    menu->hide();

    QCOMPARE(run.host.dialogs.size(), 1);
    const ScriptedHost::Dialog &dialog = run.host.dialogs.first();
    QCOMPARE(dialog.kind, ScriptedHost::Dialog::Save);
    QCOMPARE(dialog.title, QStringLiteral("Save Report"));
    // The name offered lies in the run's own directory, while the file chosen is in another, so a
    // report written to the default place would not be found below.
    QCOMPARE(dialog.defaultText, run.path(QStringLiteral("results.pdf")));
    QVERIFY(dialog.filters.contains(QStringLiteral("(*.csv)")));
    QVERIFY(run.host.allAnswered());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The figures of the lists as the window shows them.
    const Report::Results expected = Report::fromTallies(run.tally(1), run.tally(2));
    // The text formats must equal their writer's output byte for byte. For the PDF, SVG and PNG
    // only a size above 1000 bytes is asked.
    if (fileName.endsWith(u".csv"))
        QCOMPARE(bytes, Report::csv(expected));
    else if (fileName.endsWith(u".json")) {
        QCOMPARE(bytes, Report::json(expected));
        VERIFY_REPORT_SCHEMA(bytes);
    } else if (fileName.endsWith(u".txt"))
        QCOMPARE(bytes, Report::plainTextBytes(expected));
    else
        QVERIFY(bytes.size() > 1000);
    // The data files are the program's: a report is no save of them.
    QVERIFY(!QFile::exists(run.path(QStringLiteral("tally1.vote.txt"))));
}

void ResultsBarsTest::saveReportCancelledWritesNothing()
{
    Run run;
    FormResults &results = shown(run);
    run.host.cancelSave();
    openMenu(Controls::List2(results), false);
    QMenu *menu = waitForMenu(results);
    QVERIFY(menu);
    menu->actions().at(1)->trigger();
    menu->hide();
    QCOMPARE(run.host.dialogs.size(), 1);
    QVERIFY(run.host.allAnswered());
    // Hidden files count too, so a temporary file left behind by a cancelled save would show up.
    QVERIFY(QDir(run.directory).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void ResultsBarsTest::saveReportToAnUnknownFormatSaysSo()
{
    Run run;
    FormResults &results = shown(run);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("report.docx"));
    run.host.saveAs(path);
    openMenu(Controls::List1(results), false);
    QMenu *menu = waitForMenu(results);
    QVERIFY(menu);
    menu->actions().at(1)->trigger();
    menu->hide();
    // The first dialog is the save dialog and the second is the message about the format; the
    // chosen path must stay without a file.
    QCOMPARE(run.host.dialogs.size(), 2);
    QCOMPARE(run.host.last().kind, ScriptedHost::Dialog::Message);
    QVERIFY(run.host.last().text.startsWith(QStringLiteral("Cannot tell the format of ")));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(ResultsBarsTest)
#include "tst_results_bars.moc"
