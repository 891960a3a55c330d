// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/program.h"

#include "election/election.h"
#include "windows/ballot.h"
#include "windows/form_petition.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/input_guard.h"
#include "windows/texts.h"

#include <QUrl>

#include <tuple>

namespace Windows {

namespace {
// The windows in the order of Program::forms.
using Windows =
    std::tuple<FormSetup, FormVote, FormProcess1, FormProcess2, FormResults, FormPetition>;

template <class T, std::size_t I = 0> constexpr std::size_t slotOf()
{
    if constexpr (std::is_same_v<T, std::tuple_element_t<I, Windows>>)
        return I;
    else
        return slotOf<T, I + 1>();
}

// Covers both ways a window can be gone: the QPointer turns null when the form is deleted, and
// isClosed() catches one that is closed but still in memory.
bool alive(const QPointer<Form> &form)
{
    return form && !form->isClosed();
}
} // namespace

Program::Program(Platform::Host &host, Model::Election &election)
    : host(host), election(election),
      inputGuard(new InputGuard(host.inputGuardMilliseconds(), this))
{
    // The election says what failed; the windows show it.
    connect(&election, &Model::Election::problem, this,
            [this](const QString &text, const QString &title) {
                this->host.messageBox(text, Platform::Buttons::Ok, title);
            });
}

Program::~Program()
{
    // Deleted here in reverse slot order, while the program's own members still exist, because
    // each form was made with a reference to it. Deleting an empty slot does nothing.
    for (auto form = forms.rbegin(); form != forms.rend(); ++form)
        delete form->data();
}

template <class T> T *Program::existing() const
{
    const QPointer<Form> &form = forms[slotOf<T>()];
    // The cast holds because get() is the only place that fills a slot, and it puts a T in the
    // slot of T.
    return alive(form) ? static_cast<T *>(form.data()) : nullptr;
}

template <class T> T &Program::get()
{
    // Taken by reference so that a new form lands in the slot itself. Overwriting a QPointer does
    // not delete the form it pointed to.
    QPointer<Form> &form = forms[slotOf<T>()];
    // A window closed with its close button is on its way out: the next use
    // gets a new one with the design content.
    if (!alive(form))
        form = new T(*this);
    return static_cast<T &>(*form);
}

FormSetup &Program::setup()
{
    // This and the five getters after it create the window if need be, so merely calling one can
    // bring a window into being.
    return get<FormSetup>();
}
FormVote &Program::vote()
{
    return get<FormVote>();
}
FormProcess1 &Program::process1()
{
    return get<FormProcess1>();
}
FormProcess2 &Program::process2()
{
    return get<FormProcess2>();
}
FormResults &Program::results()
{
    return get<FormResults>();
}
FormPetition &Program::petition()
{
    return get<FormPetition>();
}

FormSetup *Program::existingSetup() const
{
    // The existing... getters create nothing and may return null; use them to look at a window
    // without making it.
    return existing<FormSetup>();
}
FormVote *Program::existingVote() const
{
    return existing<FormVote>();
}
FormProcess1 *Program::existingProcess1() const
{
    return existing<FormProcess1>();
}
FormProcess2 *Program::existingProcess2() const
{
    return existing<FormProcess2>();
}
FormResults *Program::existingResults() const
{
    return existing<FormResults>();
}
FormPetition *Program::existingPetition() const
{
    return existing<FormPetition>();
}

QWidget *Program::visibleElectionWindow() const
{
    FormVote *vote = existingVote();
    return vote && vote->isVisible() ? vote : nullptr;
}

void Program::openGuide()
{
    // No path and a failed opening are told apart, so the second message can name the file.
    const QString path = host.guidePath();
    if (path.isEmpty())
        host.messageBox(Texts::Program::noGuide());
    else if (!host.openUrl(QUrl::fromLocalFile(path)))
        host.messageBox(Texts::Program::guideNotOpened(path));
}

void Program::showSlateOnBallots()
{
    // The casts give both pointers one type for the list; a null pointer stays null through them
    // and is skipped.
    for (Ballot *ballot :
         {static_cast<Ballot *>(existingProcess1()), static_cast<Ballot *>(existingProcess2())}) {
        if (ballot)
            ballot->showSlate();
    }
}

void Program::discardBallots()
{
    for (Ballot *ballot :
         {static_cast<Ballot *>(existingProcess1()), static_cast<Ballot *>(existingProcess2())}) {
        // A ballot on the screen is left alone, since a voter may be using it.
        if (ballot && !ballot->isVisible())
            ballot->close();
    }
}

bool Program::start()
{
    const QString directory = election.dataDirectory();
    using Outcome = Model::Election::FolderOutcome;
    const auto opened = election.openFolder();
    if (opened.value != Outcome::Opened) {
        // Two copies on one folder would overwrite each other's votes: never
        // run without the lock.
        host.messageBox(opened.value == Outcome::InUse
                            ? Texts::Program::alreadyRunning(directory)
                            : Texts::Program::cannotLock(directory, opened.failure.reason));
        // Set before the signal, so a later end() returns at once and finished() is not emitted
        // twice. The signal goes out before start() returns, so listeners must be connected
        // beforehand.
        ended = true;
        emit finished();
        return false;
    }
    // Only after the folder is locked: before that, the leftovers could be files another running
    // copy is still writing.
    election.removeSaveLeftovers();
    setup().showModeless();
    return true;
}

void Program::end()
{
    if (ended)
        return;
    // Set first, so that a call to end() made while the windows hide or from a finished() handler
    // stops at the check above.
    ended = true;
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        // Tests the pointer and not alive(), so closed forms that still exist are included. They
        // are hidden now but deleted later, from the event loop, which lets a form whose own
        // handler led here finish it.
        if (*form) {
            (*form)->hide();
            (*form)->deleteLater();
        }
    }
    emit finished();
}

} // namespace Windows
