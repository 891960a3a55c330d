#pragma once

#include "ledger/vote.h"
#include "platform/host.h"
#include "platform/instance_lock.h"
#include "windows/form.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace Windows {

class FormSetup;
class FormVote;
class FormProcess1;
class FormProcess2;
class FormResults;
class FormPetition;

// One run of the program: the host, the data texts, and the six windows,
// each created on first use.
class Program : public QObject {
    Q_OBJECT
public:
    Program(Platform::Host &host, Vote::DataTexts &texts);
    ~Program() override;

    // Creates and shows the setup window. When another copy of the program
    // already uses the data directory, says so and ends the run at once.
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
    // The election window, if it is on the screen.
    QWidget *visibleElectionWindow() const;

    // JoinPath(data directory, fileName).
    QString dataPath(const QString &fileName) const;

    Platform::Host &host;
    Vote::DataTexts &texts;
    // The window of the program that was activated last.
    QPointer<Form> lastActive;

signals:
    void finished();

private:
    template <class T> T &get(QPointer<T> &form);

    QPointer<FormSetup> setupForm;
    QPointer<FormVote> voteForm;
    QPointer<FormProcess1> process1Form;
    QPointer<FormProcess2> process2Form;
    QPointer<FormResults> resultsForm;
    QPointer<FormPetition> petitionForm;
    std::unique_ptr<Platform::InstanceLock> directoryLock;
    bool ended = false;
};

} // namespace Windows
