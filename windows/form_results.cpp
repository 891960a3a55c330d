#include "windows/form_results.h"

#include "ledger/vote.h"
#include "windows/form_petition.h"
#include "windows/program.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

namespace Windows {

namespace {
QListWidget *tallyList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSortingEnabled(false);
    // Every entry is one line of text: the view need not measure each of
    // up to 32,767 entries to lay them out.
    list->setUniformItemSizes(true);
    list->setMinimumSize(twips(3732), twips(4464));
    return list;
}

void fill(QListWidget *list, const QString &tally)
{
    // One insertion for all lines, so the view lays out once.
    list->addItems(tally.split(QLatin1String("\r\n"), Qt::SkipEmptyParts));
}
} // namespace

FormResults::FormResults(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formResults"));
    setWindowTitle(QStringLiteral("Results of Simulated Election"));

    Label1 = new QLabel(QStringLiteral("Process #1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("Process #2"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);

    List1 = tallyList(QStringLiteral("List1"), this);
    List2 = tallyList(QStringLiteral("List2"), this);
    List1->setAccessibleName(QStringLiteral("Process #1 results"));
    List2->setAccessibleName(QStringLiteral("Process #2 results"));

    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setAutoDefault(false);
    cmdDone->setMinimumWidth(twips(1212));
    cmdPetition = new QPushButton(QStringLiteral("Petition"), this);
    cmdPetition->setObjectName(QStringLiteral("cmdPetition"));
    cmdPetition->setAutoDefault(false);
    cmdPetition->setMinimumWidth(twips(1212));
    // Done keeps its place beside the empty spot.
    QSizePolicy policy = cmdPetition->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    cmdPetition->setSizePolicy(policy);
    cmdPetition->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Label2, 0, 1);
    layout->addWidget(List1, 1, 0);
    layout->addWidget(List2, 1, 1);
    layout->setRowStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(3360);
    buttons->addWidget(cmdDone);
    buttons->addStretch(708);
    buttons->addWidget(cmdPetition);
    buttons->addStretch(1548);
    layout->addLayout(buttons, 2, 0, 1, 2);

    setTabOrder(List1, List2);
    setTabOrder(List2, cmdDone);
    setTabOrder(cmdDone, cmdPetition);
    List1->setFocus();

    connect(cmdDone, &QPushButton::clicked, this, &FormResults::cmdDone_Click);
    connect(cmdPetition, &QPushButton::clicked, this, &FormResults::cmdPetition_Click);

    resizeToDesign(8040, 5472);
}

void FormResults::activated()
{
    List1->clear();
    List2->clear();
    Vote::DataTexts &texts = program.texts;
    texts.Tally1 = Vote::SortTally(texts.Tally1);
    texts.Tally2 = Vote::SortTally(texts.Tally2);
    fill(List1, texts.Tally1);
    fill(List2, texts.Tally2);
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
