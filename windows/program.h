// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/host.h"
#include "windows/form.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

namespace Model {
class Election;
}

namespace Windows {

class FormSetup;
class FormVote;
class FormProcess1;
class FormProcess2;
class FormResults;
class FormPetition;
class InputGuard;

// One run of the program: the host, the election, and the six windows, each
// created on first use.
class Program : public QObject {
    Q_OBJECT
public:
    Program(Platform::Host &host, Model::Election &election);
    ~Program() override;

    // Creates and shows the setup window. When the data folder is in use by
    // another copy, or cannot be locked, says so and ends the run at once.
    bool start();
    // Closes every window and reports that the run is over.
    void end();
    bool hasEnded() const { return ended; }

    FormSetup &setup();
    FormVote &vote();
    FormProcess1 &process1();
    FormProcess2 &process2();
    FormResults &results();
    FormPetition &petition();

    // The window's current instance, if it exists and was not closed.
    FormSetup *existingSetup() const;
    FormVote *existingVote() const;
    FormProcess1 *existingProcess1() const;
    FormProcess2 *existingProcess2() const;
    FormResults *existingResults() const;
    FormPetition *existingPetition() const;
    // Shows the election's slate on the ballots that exist; each ballot also
    // takes it when shown, and a new one when made.
    void showSlateOnBallots();
    // Closes the hidden ballots, as their frame's close button would: the next
    // showing makes them afresh with their design content.
    void discardBallots();
    // The election window, if it is on the screen.
    QWidget *visibleElectionWindow() const;
    // Opens the operator's guide in the desktop's browser, or says why not.
    void openGuide();

    Platform::Host &host;
    Model::Election &election;
    // The window of the program that was activated last.
    QPointer<Form> lastActive;
    // Keeps each window's clicks and keys to that window.
    InputGuard *inputGuard;
    // Each voter meets each ballot as newly made, chosen at setup.
    bool clearEachBallot = false;

signals:
    void finished();

private:
    template <class T> T &get();
    template <class T> T *existing() const;

    // Every window of the program, in the order they first appear.
    std::array<QPointer<Form>, 6> forms;
    bool ended = false;
};

} // namespace Windows
