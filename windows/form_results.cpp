// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form_results.h"

#include "windows/form_petition.h"
#include "windows/presentation_view.h"
#include "windows/program.h"
#include "windows/results_delegate.h"
#include "windows/tally_list_model.h"
#include "windows/texts.h"

#include "report/report.h"
#include "report/report_texts.h"
#include "report/writers.h"

#include <QAccessible>
#include <QClipboard>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace Windows {

namespace {
std::size_t slot(Model::Process process)
{
    return Model::indexOf(process);
}

// A results list that starts at its first line whenever the keyboard comes
// into it, and says so to assistive technologies after the list itself has
// been announced: the leader is the first thing a voter hears.
class ResultsList : public QListView {
public:
    using QListView::QListView;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        // QListView tells assistive technologies that its new line has the
        // focus even when the list does not have it, and a screen reader
        // then reads a line the voter never went to.
        if (hasFocus())
            QListView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        // Coming back to the window (a message box or the presentation closed)
        // keeps the line the voter was on.
        const bool entered = event->reason() == Qt::TabFocusReason ||
                             event->reason() == Qt::BacktabFocusReason ||
                             (event->reason() != Qt::MouseFocusReason && !currentIndex().isValid());
        if (entered && model() && model()->rowCount() > 0) {
            setCurrentIndex(model()->index(0, 0));
            scrollToTop();
        }
        QListView::focusInEvent(event);
        // The list's own focus event goes out once this returns.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!hasFocus() || !currentIndex().isValid() || !QAccessible::isActive())
                    return;
                QAccessibleEvent focus(this, QAccessible::Focus);
                focus.setChild(currentIndex().row());
                QAccessible::updateAccessibility(&focus);
            },
            Qt::QueuedConnection);
    }
};
} // namespace

FormResults::FormResults(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formResults"));
    setWindowTitle(Texts::Results::title());

    auto *heading1 = new QLabel(Texts::Results::process1(), this);
    heading1->setObjectName(QStringLiteral("Label1"));
    heading1->setAlignment(Qt::AlignCenter);
    auto *heading2 = new QLabel(Texts::Results::process2(), this);
    heading2->setObjectName(QStringLiteral("Label2"));
    heading2->setAlignment(Qt::AlignCenter);

    const QString listNames[Model::ProcessCount] = {QStringLiteral("List1"),
                                                    QStringLiteral("List2")};
    const QString accessibleNames[Model::ProcessCount] = {Texts::Results::process1List(),
                                                          Texts::Results::process2List()};
    for (std::size_t i = 0; i < std::size_t(Model::ProcessCount); ++i) {
        tallyModel[i] = new TallyListModel(this);
        tallyModel[i]->setProcess(i == 0 ? Model::Process::First : Model::Process::Second);
        auto *list = new ResultsList(this);
        list->setObjectName(listNames[i]);
        list->setModel(tallyModel[i]);
        list->setAccessibleName(accessibleNames[i]);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Every entry is one line of text: the view need not measure each of
        // up to 32,767 entries to lay them out.
        list->setUniformItemSizes(true);
        // A long tally is laid out a thousand entries at a time between
        // events: the window shows at once and stays responsive.
        list->setLayoutMode(QListView::Batched);
        list->setBatchSize(1000);
        list->setMinimumSize(twips(3732), twips(4464));
        delegate[i] = new ResultsDelegate(barScale, columns, list);
        list->setPalette(Report::readablePalette(list->palette()));
        list->viewport()->installEventFilter(this);
        list->setItemDelegate(delegate[i]);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QListView::customContextMenuRequested, this,
                [this, list](const QPoint &position) { openContextMenu(list, position); });
        tallyList[i] = list;
        // Says when the top of the list is tied, as a report does.
        tieNote[i] = new QLabel(this);
        tieNote[i]->setObjectName(i == 0 ? QStringLiteral("lblTie1") : QStringLiteral("lblTie2"));
        tieNote[i]->setWordWrap(true);
        tieNote[i]->setTextFormat(Qt::PlainText);
        QSizePolicy kept = tieNote[i]->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        tieNote[i]->setSizePolicy(kept);
        tieNote[i]->hide();
    }

    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuResults"));
    QAction *copy = menu->addAction(Texts::Results::copyResults());
    copy->setObjectName(QStringLiteral("mnuCopyResults"));
    QAction *save = menu->addAction(Texts::Results::saveReport());
    save->setObjectName(QStringLiteral("mnuSaveReport"));
    connect(copy, &QAction::triggered, this, &FormResults::copyResults);
    connect(save, &QAction::triggered, this, &FormResults::saveReport);
    QAction *present = menu->addAction(Texts::Results::present());
    present->setObjectName(QStringLiteral("mnuPresent"));
    present->setShortcut(Qt::Key_F5);
    // F5 anywhere in the window, as in presentation programs.
    addAction(present);
    connect(present, &QAction::triggered, this, &FormResults::togglePresentation);

    auto *doneButton = new QPushButton(Texts::Results::done(), this);
    doneButton->setObjectName(QStringLiteral("cmdDone"));
    doneButton->setAutoDefault(false);
    doneButton->setMinimumWidth(twips(1212));
    // Hidden for good: the petition is there for those who know. A window of
    // its own that is never shown, so that no screen reader lists it among
    // the window's controls or offers to press it.
    auto *petitionButton = new QPushButton(Texts::Results::petition(), this);
    petitionButton->setObjectName(QStringLiteral("cmdPetition"));
    petitionButton->setAutoDefault(false);
    petitionButton->setMinimumWidth(twips(1212));
    petitionButton->setWindowFlag(Qt::Window);
    petitionButton->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(heading1, 0, 0);
    layout->addWidget(heading2, 0, 1);
    layout->addWidget(tallyList[0], 1, 0);
    layout->addWidget(tallyList[1], 1, 1);
    layout->addWidget(tieNote[0], 2, 0);
    layout->addWidget(tieNote[1], 2, 1);
    layout->setRowStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(3360);
    buttons->addWidget(doneButton);
    buttons->addStretch(708);
    // Done keeps its place beside the empty spot.
    buttons->addSpacing(std::max(petitionButton->sizeHint().width(), twips(1212)));
    buttons->addStretch(1548);
    layout->addLayout(buttons, 3, 0, 1, 2);

    setTabOrder(tallyList[0], tallyList[1]);
    setTabOrder(tallyList[1], doneButton);
    tallyList[0]->setFocus();

    connect(doneButton, &QPushButton::clicked, this, &FormResults::cmdDone_Click);
    connect(petitionButton, &QPushButton::clicked, this, &FormResults::cmdPetition_Click);
    connect(&program.election, &Model::Election::tallyChanged, this, &FormResults::tallyChanged);

    resizeToDesign(8040, 5472);
}

void FormResults::tallyChanged(Model::Process process)
{
    // The lists show the tallies as the last activation ranked them.
    stale[slot(process)] = true;
}

void FormResults::refresh(Model::Process process)
{
    const std::size_t i = slot(process);
    tallyModel[i]->setTally(program.election.tally(process),
                            program.election.takeRankedLines(process));
    stale[i] = false;
    // Both lists draw on the one scale: it holds the lines of both tallies.
    barScale = tallyModel[0]->barScale();
    barScale.include(tallyModel[1]->barScale());
    measureText();
    describe();
}

void FormResults::measureText()
{
    // The longest entries by their units: a long tally is not measured whole.
    int widest = 0;
    for (std::size_t i = 0; i < std::size_t(Model::ProcessCount); ++i) {
        QFont bold = tallyList[i]->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Past a few hundred units a line is wider than any list: its start
        // tells as much as its whole. A dozen of the longest per list: a
        // line far shorter in units is seldom wider.
        for (const int row : tallyModel[i]->longestEntries(12))
            widest = std::max(widest, metrics.horizontalAdvance(
                                          tallyModel[i]->index(row).data().toString().left(400)));
    }
    // The style's own margins round an entry's text.
    const int margin = 2 * (tallyList[0]->style()->pixelMetric(QStyle::PM_FocusFrameHMargin,
                                                               nullptr, tallyList[0]) +
                            1) +
                       2;
    widestText = widest + margin;
    layOutColumns();
}

void FormResults::layOutColumns()
{
    const int width =
        std::min(tallyList[0]->viewport()->width(), tallyList[1]->viewport()->width());
    // A very long name gives up its middle (kept whole in its tool tip and
    // spoken text) before the bars give up more than two thirds of the list.
    columns.textWidth = std::min(widestText, width * 2 / 3);
    columns.barWidth = std::max(0, width - columns.textWidth - ResultsColumns::gap - 2);
    for (QListView *list : tallyList)
        list->viewport()->update();
}

bool FormResults::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize &&
        (watched == tallyList[0]->viewport() || watched == tallyList[1]->viewport()))
        layOutColumns();
    return Form::eventFilter(watched, event);
}

void FormResults::changeEvent(QEvent *event)
{
    // A new desktop theme: its colours made readable again, the text measured
    // in its font.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::FontChange) {
        for (QListView *list : tallyList) {
            if (list) {
                list->setPalette(QPalette());
                list->setPalette(Report::readablePalette(list->palette()));
            }
        }
        if (tallyList[0])
            measureText();
    }
    Form::changeEvent(event);
}

void FormResults::describe()
{
    std::optional<QStringView> leaders[Model::ProcessCount];
    QString shown[Model::ProcessCount];
    QString description;
    for (std::size_t i = 0; i < std::size_t(Model::ProcessCount); ++i) {
        const TallyListModel &model = *tallyModel[i];
        if (model.rowCount() > 0) {
            leaders[i] = model.leaderStoredName();
            shown[i] = model.leaderName();
        }
    }
    description =
        Report::agreementSentence(Report::agreementOf(leaders[0], leaders[1]), shown[0], shown[1]);
    for (std::size_t i = 0; i < std::size_t(Model::ProcessCount); ++i) {
        const TallyListModel &model = *tallyModel[i];
        const bool tied = model.tiedAtTheTop() > 1;
        if (tied) {
            const QString note =
                Texts::Results::tiedAtTheTop(int(i) + 1, model.tiedAtTheTop(), model.topNet());
            tieNote[i]->setText(note);
            description += QLatin1Char(' ') + note;
        }
        tieNote[i]->setVisible(tied);
    }
    setAccessibleDescription(description);
}

void FormResults::openContextMenu(QListView *list, const QPoint &position)
{
    // The Menu key asks at the current entry, or the list's corner.
    QPoint at = position;
    const QRect current = list->visualRect(list->currentIndex());
    if (!list->viewport()->rect().contains(at) && current.isValid())
        at = current.center();
    menu->popup(list->viewport()->mapToGlobal(at));
}

QString FormResults::resultsText() const
{
    return Report::plainText(Report::fromTallies(tallyModel[0]->tally(), tallyModel[1]->tally()));
}

void FormResults::copyResults()
{
    QGuiApplication::clipboard()->setText(resultsText());
}

void FormResults::saveReport()
{
    const QString path = program.host.saveFileName(
        Texts::Results::saveReportTitle(),
        program.election.dataPath(Texts::Results::reportFileName()), Report::dialogFilters());
    if (path.isEmpty())
        return;
    // Never onto a data file, under any spelling, nor onto a link, a device
    // or a file its user may not write.
    if (program.election.isDataFile(path)) {
        program.host.messageBox(Report::Texts::isDataFile(path));
        return;
    }
    if (const auto refused = program.election.checkOutput(path)) {
        program.host.messageBox(Report::Texts::cannotWrite(path, refused.reason));
        return;
    }
    Report::Results results = Report::fromTallies(tallyModel[0]->tally(), tallyModel[1]->tally());
    results.source = Report::folderName(program.election.dataDirectory());
    if (const auto failed = Report::write(results, path, program.election.dataDirectory()))
        program.host.messageBox(failed.reason);
}

void FormResults::togglePresentation()
{
    if (presentationView && presentationView->isVisible()) {
        presentationView->leave();
        return;
    }
    // A new one each time: it starts again from its first step.
    delete presentationView;
    // The lists hold the tallies as the activation ranked them, where each
    // line lies, and the bars' scale: nothing is read again.
    Report::Results results;
    for (std::size_t i = 0; i < tallyModel.size(); ++i)
        results.sides[i] = tallyModel[i]->rankedTally();
    results.scale = barScale;
    presentationView = new PresentationView(std::move(results), this);
    connect(presentationView, &PresentationView::left, this, [this] {
        raise();
        activateWindow();
    });
    presentationView->present(screen());
}

void FormResults::prepareToShow()
{
    // Ranked before the window shows.
    program.election.rankTallies();
}

void FormResults::activated()
{
    program.election.rankTallies();
    for (const Model::Process process : Model::Processes) {
        if (stale[slot(process)])
            refresh(process);
    }
}

void FormResults::cmdDone_Click()
{
    hide();
}

void FormResults::cmdPetition_Click()
{
    program.petition().showModal();
}

} // namespace Windows
