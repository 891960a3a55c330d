// SPDX-License-Identifier: GPL-3.0-or-later
// The results window's text and bars as painted in the palettes voters get:
// Fusion light and dark, high-contrast palettes, and the desktop's own theme
// (run again under the GTK 3 theme, light and dark). Text reaches 4.5:1 and
// bars 3:1 against the background they are drawn on.
#include "report/results_chart.h"
#include "tests/support/controls.h"
#include "tests/support/run.h"
#include "windows/form_results.h"
#include "windows/results_delegate.h"
#include "windows/tally_list_model.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QListView>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using namespace Windows;

namespace {

using Run = TestSupport::Run<>;

// A palette filled from five colours. setColor without a group writes the active, inactive and
// disabled groups alike, so the colours under test stay the same whether or not the window is
// active.
QPalette paletteOf(QColor window, QColor base, QColor text, QColor highlight,
                   QColor highlightedText)
{
    // This constructor derives the remaining roles from the one colour and uses it for Window too;
    // the calls below then replace the roles given separately.
    QPalette p(window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    return p;
}

// Shows the results in the application's present palette and checks the
// colours of a selected and an unselected entry as painted.
void checkPainted()
{
    Run run;
    // A line with for and against bars on each state of entry.
    run.setTally(1, QStringLiteral("\"Orwin Baskel\" [3-1]\r\n\"Tamsin Quell\" [2-1]"));
    run.setTally(2, QStringLiteral("\"Tamsin Quell\" [1]"));
    FormResults &results = run.program->results();
    results.showModeless();
    // The grab and the rectangles below need a window that is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    QListView *list = Controls::List1(results);
    list->setFocus();
    // Only row 0 is selected, so the loop below meets one selected and one unselected entry.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTRY_VERIFY(list->selectionModel()->isSelected(list->model()->index(0, 0)));
    auto *delegate = qobject_cast<ResultsDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    // Polled because the layout may settle after the window is exposed. The bars need some width,
    // or the sampled points would miss their fill.
    QTRY_VERIFY(delegate->barArea(list->visualRect(list->model()->index(0, 0))).width() > 40);
    const QImage picture = list->viewport()->grab().toImage();
    // Item rectangles are in logical viewport pixels, the image in device pixels. At a ratio of 2,
    // the point (50, 10) is read from image pixel (100, 20).
    const qreal ratio = picture.devicePixelRatio();
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QRect item = list->visualRect(index);
        QStyleOptionViewItem option;
        // initFrom takes the viewport's palette and sets State_Active only for an active window.
        // The flag is added by hand so that the expected colours are those of an active entry
        // wherever the test runs.
        option.initFrom(list->viewport());
        option.state |= QStyle::State_Active | QStyle::State_Enabled;
        if (list->selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        const ResultsDelegate::Colours colours = ResultsDelegate::coloursOf(option);
        // Works out where the bars lie from the delegate's own area and scale and the model's
        // counts, so the pixels read below follow the layout and need no fixed positions.
        const Report::BarGeometry g =
            Report::paintedGeometry(delegate->barArea(item), delegate->scale(),
                                    index.data(TallyListModel::ForCountRole).toLongLong(),
                                    index.data(TallyListModel::AgainstCountRole).toLongLong());
        const auto at = [&](const QPointF &p) {
            return QColor(picture.pixel((p * ratio).toPoint()));
        };
        const QColor forBar = at(g.forBar.center());
        // Clear of the against bar's marked end.
        const QColor againstBar = at(g.againstBar.center() + QPointF(1, 0));
        // Read near the right edge at mid-height, where neither a bar nor text is expected. If one
        // reached that far, the background comparison below would fail.
        const QColor background = at(QPointF(item.right() - 1, item.center().y()));
        // The pixels must first equal the colours the delegate reports. Otherwise the ratios below
        // could pass for colours that are not on screen.
        QCOMPARE(forBar.rgb(), colours.bars.forFill.rgb());
        QCOMPARE(againstBar.rgb(), colours.bars.againstFill.rgb());
        QCOMPARE(background.rgb(), colours.background.rgb());
        // The text colour comes from the delegate, not from a pixel, because smoothed glyph edges
        // blend into the background.
        const double text = Report::contrastRatio(colours.text, background);
        const double forRatio = Report::contrastRatio(forBar, background);
        const double againstRatio = Report::contrastRatio(againstBar, background);
        qInfo("%s entry: text %.2f:1, for bar %.2f:1, against bar %.2f:1, for against against "
              "%.2f:1",
              row == 0 ? "selected" : "unselected", text, forRatio, againstRatio,
              Report::contrastRatio(forBar, againstBar));
        QVERIFY2(text >= 4.5, qPrintable(QString::number(text)));
        QVERIFY2(forRatio >= 3.0, qPrintable(QString::number(forRatio)));
        QVERIFY2(againstRatio >= 3.0, qPrintable(QString::number(againstRatio)));
        QVERIFY2(Report::contrastRatio(colours.bars.edge, background) >= 3.0,
                 "the zero line and outline");
        // The two bars need only differ from each other; their mutual ratio is logged above but
        // has no limit.
        QVERIFY(forBar != againstBar);
    }
    run.program->end();
}

} // namespace

class ResultsContrastTest : public QObject {
    Q_OBJECT

private slots:
    void paletteReachesItsContrast_data();
    void paletteReachesItsContrast();
    void desktopThemeReachesItsContrast();
};

// Runs before the test of the same name, which is then called once for each row.
void ResultsContrastTest::paletteReachesItsContrast_data()
{
    QTest::addColumn<QPalette>("palette");
    // The factory hands over ownership of the style. standardPalette returns by value, so the row
    // outlives it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QTest::newRow("Fusion light") << fusion->standardPalette();
    QTest::newRow("Fusion dark") << paletteOf(QColor(0x35, 0x35, 0x35), QColor(0x1e, 0x1e, 0x1e),
                                              QColor(0xee, 0xee, 0xee), QColor(0x2a, 0x82, 0xda),
                                              Qt::white);
    QTest::newRow("high contrast, white on black")
        << paletteOf(Qt::black, Qt::black, Qt::white, QColor(0x1a, 0xeb, 0xff), Qt::black);
    QTest::newRow("high contrast, black on white")
        << paletteOf(Qt::white, Qt::white, Qt::black, QColor(0x37, 0x00, 0x6e), Qt::white);
    QTest::newRow("yellow on black")
        << paletteOf(Qt::black, Qt::black, Qt::yellow, Qt::green, Qt::black);
    // A theme whose selection is too pale for its text, and a grey text.
    QTest::newRow("pale selection, grey text")
        << paletteOf(QColor(0xf0, 0xf0, 0xf0), Qt::white, QColor(0x88, 0x88, 0x88),
                     QColor(0xa0, 0xc8, 0xf0), Qt::white);
}

void ResultsContrastTest::paletteReachesItsContrast()
{
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    // Set before checkPainted builds its window, so the widgets start out with this palette.
    QApplication::setPalette(palette);
    checkPainted();
    // A failed check in checkPainted returns only from that function, so by default this line
    // still restores the palette for the next row.
    QApplication::setPalette(before);
}

// Run as it comes: the desktop's palette, or under QT_QPA_PLATFORMTHEME=gtk3
// with GTK_THEME=Adwaita or Adwaita:dark, the GTK 3 theme's.
void ResultsContrastTest::desktopThemeReachesItsContrast()
{
    const QByteArray theme = qgetenv("QT_QPA_PLATFORMTHEME");
    if (theme == "gtk3") {
        // Without the plugin Qt falls back to another theme, and the test would measure the wrong
        // palette.
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platformthemes/libqgtk3.so");
        if (!QFile::exists(plugin))
            QSKIP("Qt's GTK 3 theme is not installed (Debian's qt6-gtk-platformtheme)");
        const bool dark = qgetenv("GTK_THEME").endsWith(":dark");
        // Lightness runs from 0 to 255, so below 128 counts as dark. With Adwaita:dark and a
        // window lightness of 50 both flags are true and the test goes on; at 240 they differ and
        // it is skipped.
        const bool darkPalette = QApplication::palette().color(QPalette::Window).lightness() < 128;
        if (dark != darkPalette)
            QSKIP("the GTK 3 theme did not give the palette asked for");
    }
    checkPainted();
}

QTEST_MAIN(ResultsContrastTest)
#include "tst_results_contrast.moc"
