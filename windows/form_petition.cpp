// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form_petition.h"

#include "election/election.h"
#include "platform/host.h"
#include "windows/program.h"
#include "windows/texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Windows {

// Shows a petition with two buttons and gathers a signature through input boxes. The name and zip
// stay in local variables until both are settled and go to the election in one call, so leaving
// early signs nothing. Hiding the window, not closing it, ends a modal showing and keeps the
// window for the next one.
FormPetition::FormPetition(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formPetition"));
    setWindowTitle(Texts::Petition::title());

    auto *petition = new QLabel(Texts::Petition::text(), this);
    petition->setObjectName(QStringLiteral("Label1"));
    petition->setFont(designFont(QStringLiteral("MS Sans Serif"), 18));
    petition->setWordWrap(true);
    petition->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    petition->setMinimumWidth(twips(4812));

    auto *signButton = new QPushButton(Texts::Petition::sign(), this);
    signButton->setObjectName(QStringLiteral("cmdSign"));
    signButton->setAutoDefault(false);
    signButton->setMinimumSize(twips(1692), twips(372));
    auto *doneButton = new QPushButton(Texts::Petition::done(), this);
    doneButton->setObjectName(QStringLiteral("cmdDone"));
    doneButton->setAutoDefault(false);
    doneButton->setMinimumSize(twips(1692), twips(372));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(petition, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(signButton);
    buttons->addStretch();
    buttons->addWidget(doneButton);
    layout->addLayout(buttons);

    // Done comes first in the tab order and holds the focus, though it stands to the right of the
    // sign button.
    setTabOrder(doneButton, signButton);
    doneButton->setFocus();

    connect(doneButton, &QPushButton::clicked, this, &FormPetition::cmdDone_Click);
    connect(signButton, &QPushButton::clicked, this, &FormPetition::cmdSign_Click);

    // Comes last because it reads the layout's size hint: 5088 by 4584 twips give 339 by 306
    // pixels, more if the texts need it.
    resizeToDesign(5088, 4584);
}

void FormPetition::cmdDone_Click()
{
    hide();
}

void FormPetition::cmdSign_Click()
{
    Platform::Host &host = program.host;
    QString name;
    QString zip;
    for (;;) {
        name =
            host.inputBox(Texts::Petition::namePrompt(), Texts::Petition::nameTitle(), QString());
        // An empty name ends the signing without a word.
        if (name.isEmpty())
            return;
        zip = host.inputBox(Texts::Petition::zipPrompt(), Texts::Petition::zipTitle(), QString());
        if (!zip.isEmpty())
            break;
        const Platform::Answer answer =
            host.messageBox(Texts::Petition::noZip(), Platform::Buttons::YesNoCancel);
        // Yes starts over from the name, with both boxes empty again.
        if (answer == Platform::Answer::Yes)
            continue;
        if (answer == Platform::Answer::Cancel) {
            host.messageBox(Texts::Petition::aborted());
            return;
        }
        // No lands here: the petition is signed with the name and an empty zip.
        break;
    }
    host.messageBox(Texts::Petition::thanks(program.election.sign(name, zip)));
}

} // namespace Windows
