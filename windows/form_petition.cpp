#include "windows/form_petition.h"

#include "storage/file.h"
#include "windows/program.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Windows {

FormPetition::FormPetition(Program &program) : Form(program)
{
    setObjectName(QStringLiteral("formPetition"));
    setWindowTitle(QStringLiteral("Form1"));

    Label1 = new QLabel(
        QStringLiteral("This is a simple petition to enhance the electoral process by giving the "
                       "people as much opportunity to vote against someone as they have to vote "
                       "for someone."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designFont(QStringLiteral("MS Sans Serif"), 18));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMinimumWidth(twips(4812));

    cmdSign = new QPushButton(QStringLiteral("Sign the Petition"), this);
    cmdSign->setObjectName(QStringLiteral("cmdSign"));
    cmdSign->setAutoDefault(false);
    cmdSign->setMinimumSize(twips(1692), twips(372));
    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setAutoDefault(false);
    cmdDone->setMinimumSize(twips(1692), twips(372));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSign);
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons);

    setTabOrder(cmdDone, cmdSign);
    cmdDone->setFocus();

    connect(cmdDone, &QPushButton::clicked, this, &FormPetition::cmdDone_Click);
    connect(cmdSign, &QPushButton::clicked, this, &FormPetition::cmdSign_Click);

    resizeToDesign(5088, 4584);
}

int FormPetition::signatureCount(const QString &signers)
{
    return int(signers.split(QLatin1String("\r\n"), Qt::SkipEmptyParts).size());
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
        name = host.inputBox(QStringLiteral("If you would like to sign the petition, please enter "
                                            "your full legal name here."),
                             QStringLiteral("Signature - Name"), QString());
        if (name.isEmpty())
            return;
        zip = host.inputBox(QStringLiteral("Please input your home zip code here to distinguish "
                                           "you from anyone else who may have the same legal "
                                           "name."),
                            QStringLiteral("Signature - Zip"), QString());
        if (!zip.isEmpty())
            break;
        const Platform::Answer answer = host.messageBox(
            QStringLiteral("You didn't enter a zip code.  You may have your name entered without "
                           "a zip code, or you may start over and re-enter your name and zip "
                           "code.\r\n\r\nWould you like to start over?"),
            Platform::Buttons::YesNoCancel);
        if (answer == Platform::Answer::Yes)
            continue;
        if (answer == Platform::Answer::Cancel) {
            host.messageBox(QStringLiteral("Signing aborted."));
            return;
        }
        break;
    }

    QString &signers = program.texts.Signers;
    if (!signers.isEmpty())
        signers += QLatin1String("\r\n");
    signers += name + QLatin1String(" [") + zip + QLatin1String("]");
    // A failed save has shown its message; the signature still counts.
    File::SaveTextFile(signers, program.dataPath(QStringLiteral("signers.vote.txt")), host);
    host.messageBox(QStringLiteral("That's ") + QString::number(signatureCount(signers)) +
                    QStringLiteral(" so far. Thank you very much!"));
}

} // namespace Windows
