#include "windows/program.h"

#include "storage/file.h"
#include "windows/form_petition.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"

namespace Windows {

Program::Program(Platform::Host &host, Vote::DataTexts &texts) : host(host), texts(texts) {}

Program::~Program()
{
    delete petitionForm;
    delete resultsForm;
    delete process2Form;
    delete process1Form;
    delete voteForm;
    delete setupForm;
}

namespace {
template <class T> T *alive(const QPointer<T> &form)
{
    return form && !form->isClosed() ? form.data() : nullptr;
}
} // namespace

FormSetup *Program::existingSetup() const
{
    return alive(setupForm);
}
FormVote *Program::existingVote() const
{
    return alive(voteForm);
}
FormProcess1 *Program::existingProcess1() const
{
    return alive(process1Form);
}
FormProcess2 *Program::existingProcess2() const
{
    return alive(process2Form);
}
FormResults *Program::existingResults() const
{
    return alive(resultsForm);
}
FormPetition *Program::existingPetition() const
{
    return alive(petitionForm);
}

QWidget *Program::visibleElectionWindow() const
{
    FormVote *vote = existingVote();
    return vote && vote->isVisible() ? vote : nullptr;
}

template <class T> T &Program::get(QPointer<T> &form)
{
    // A window closed with its close button is on its way out: the next use
    // gets a new one with the design content.
    if (!alive(form))
        form = new T(*this);
    return *form;
}

FormSetup &Program::setup()
{
    return get(setupForm);
}
FormVote &Program::vote()
{
    return get(voteForm);
}
FormProcess1 &Program::process1()
{
    return get(process1Form);
}
FormProcess2 &Program::process2()
{
    return get(process2Form);
}
FormResults &Program::results()
{
    return get(resultsForm);
}
FormPetition &Program::petition()
{
    return get(petitionForm);
}

bool Program::start()
{
    const QString directory = host.dataDirectory();
    directoryLock = std::make_unique<Platform::InstanceLock>(directory);
    using Outcome = Platform::InstanceLock::Outcome;
    if (directoryLock->tryAcquire() == Outcome::HeldElsewhere) {
        host.messageBox(QStringLiteral("Ballotine is already running with its data files in ") +
                        directory +
                        QStringLiteral(".\r\n\r\nPlease use that copy: two copies would "
                                       "overwrite each other's votes. This one will close now."));
        directoryLock.reset();
        ended = true;
        emit finished();
        return false;
    }
    setup().showModeless();
    return true;
}

void Program::end()
{
    if (ended)
        return;
    ended = true;
    for (QWidget *form : std::initializer_list<QWidget *>{petitionForm, resultsForm, process2Form,
                                                          process1Form, voteForm, setupForm}) {
        if (form) {
            form->hide();
            form->deleteLater();
        }
    }
    emit finished();
}

QString Program::dataPath(const QString &fileName) const
{
    return File::JoinPath(host.dataDirectory(), fileName);
}

} // namespace Windows
