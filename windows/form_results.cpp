#include "windows/form_results.h"

#include "windows/form_petition.h"
#include "windows/program.h"
#include "windows/results_delegate.h"
#include "windows/tally_list_model.h"
#include "windows/texts.h"

#include "report/report.h"
#include "report/writers.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <memory>

namespace Windows {

namespace {
std::size_t slot(Model::Process process)
{
    return process == Model::Process::First ? 0 : 1;
}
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

    const QString listNames[2] = {QStringLiteral("List1"), QStringLiteral("List2")};
    const QString accessibleNames[2] = {Texts::Results::process1List(),
                                        Texts::Results::process2List()};
    for (std::size_t i = 0; i < 2; ++i) {
        tallyModel[i] = new TallyListModel(this);
        auto *list = new QListView(this);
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
        delegate[i] = new ResultsDelegate(barScale, list);
        list->setItemDelegate(delegate[i]);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QListView::customContextMenuRequested, this,
                [this, list](const QPoint &position) { openContextMenu(list, position); });
        tallyList[i] = list;
    }

    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuResults"));
    QAction *copy = menu->addAction(Texts::Results::copyResults());
    copy->setObjectName(QStringLiteral("mnuCopyResults"));
    QAction *save = menu->addAction(Texts::Results::saveReport());
    save->setObjectName(QStringLiteral("mnuSaveReport"));
    connect(copy, &QAction::triggered, this, &FormResults::copyResults);
    connect(save, &QAction::triggered, this, &FormResults::saveReport);

    auto *doneButton = new QPushButton(Texts::Shared::done(), this);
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
    layout->setRowStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(3360);
    buttons->addWidget(doneButton);
    buttons->addStretch(708);
    // Done keeps its place beside the empty spot.
    buttons->addSpacing(std::max(petitionButton->sizeHint().width(), twips(1212)));
    buttons->addStretch(1548);
    layout->addLayout(buttons, 2, 0, 1, 2);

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
    const std::optional<Model::TallyLines> known = program.election.takeRankedLines(process);
    tallyModel[i]->setTally(program.election.tally(process), known ? &*known : nullptr);
    stale[i] = false;
    // Both lists draw on the one scale: it holds the lines of both tallies.
    barScale = tallyModel[0]->barScale();
    barScale.include(tallyModel[1]->barScale());
    for (QListView *list : tallyList)
        list->viewport()->update();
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
    const QString path =
        program.host.saveFileName(Texts::Results::saveReportTitle(),
                                  program.election.dataPath(Texts::Results::reportFileName()),
                                  Texts::Results::reportFilters());
    if (path.isEmpty())
        return;
    const Report::Results results =
        Report::fromTallies(tallyModel[0]->tally(), tallyModel[1]->tally());
    QString error;
    if (!Report::write(results, path, &error, program.election.dataDirectory()))
        program.host.messageBox(error);
}

void FormResults::rankTallies()
{
    program.election.rankTallies([this](const std::function<void()> &work) {
        // Off the window thread, a busy indicator after half a second over
        // the window the results were asked for from.
        QProgressDialog progress(Texts::Results::ranking(), QString(), 0, 0,
                                 isVisible() ? this : program.visibleElectionWindow());
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(500);
        progress.setCancelButton(nullptr);
        QEventLoop loop;
        const std::unique_ptr<QThread> worker(QThread::create(work));
        connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        // Painting and the indicator go on; clicks and keys wait until the
        // ranking is done, so nothing can act on a half-ranked tally.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker->wait();
    });
}

void FormResults::prepareToShow()
{
    // A long ranking is over before the window shows.
    rankTallies();
}

void FormResults::activated()
{
    rankTallies();
    for (const Model::Process process : {Model::Process::First, Model::Process::Second}) {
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
