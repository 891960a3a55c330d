#pragma once

#include "election/election.h"
#include "windows/form.h"

#include <array>

class QListView;

namespace Windows {

class TallyListModel;

// Both tallies side by side, ranked.
class FormResults : public Form {
    Q_OBJECT
public:
    explicit FormResults(Program &program);

protected:
    // Ranks both tallies and shows them as they now stand.
    void activated() override;

private:
    void cmdDone_Click();
    void cmdPetition_Click();
    // The process's list is shown anew on the next activation.
    void tallyChanged(Model::Process process);
    void refresh(Model::Process process);

    std::array<TallyListModel *, 2> tallyModel{};
    std::array<QListView *, 2> tallyList{};
    std::array<bool, 2> stale{true, true};
};

} // namespace Windows
