// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "election/election.h"
#include "report/results_chart.h"
#include "windows/form.h"
#include "windows/results_delegate.h"

#include <array>

class QLabel;
class QListView;
class QMenu;

namespace Windows {

class PresentationView;
class ResultsDelegate;
class TallyListModel;

// Both tallies side by side, ranked.
class FormResults : public Form {
    Q_OBJECT
public:
    explicit FormResults(Program &program);

    // Both processes as plain text, as Copy Results puts them on the clipboard.
    QString resultsText() const;
    // The menu either list opens on a right click or the Menu key.
    QMenu *contextMenu() const { return menu; }
    // The results full screen on the window's screen, or back from it.
    void togglePresentation();
    PresentationView *presentation() const { return presentationView; }

protected:
    // Ranks both tallies and shows them as they now stand.
    void activated() override;
    void prepareToShow() override;

private:
    void cmdDone_Click();
    // Ranks both tallies, a very long one off the window thread.
    void cmdPetition_Click();
    // The process's list is shown anew on the next activation.
    void tallyChanged(Model::Process process);
    void refresh(Model::Process process);
    // The window's description: who leads each list, whether they agree,
    // and any tie at the top.
    void describe();
    // Measures the widest entry of both lists, then lays out the columns.
    void measureText();
    // The text column and the bars' width for the lists' present width.
    void layOutColumns();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void openContextMenu(QListView *list, const QPoint &position);
    void copyResults();
    void saveReport();

    std::array<TallyListModel *, Model::ProcessCount> tallyModel{};
    std::array<QListView *, Model::ProcessCount> tallyList{};
    std::array<QLabel *, Model::ProcessCount> tieNote{};
    std::array<bool, Model::ProcessCount> stale{true, true};
    // One scale for the bars of both lists, so they compare at a glance.
    Report::BarScale barScale;
    ResultsColumns columns;
    int widestText = 0;
    std::array<ResultsDelegate *, Model::ProcessCount> delegate{};
    QMenu *menu = nullptr;
    PresentationView *presentationView = nullptr;
};

} // namespace Windows
