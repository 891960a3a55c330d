// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the program's windows, found by their names as a user's
// tools (and screen readers) see them.
#pragma once

#include "windows/form.h"
#include "windows/option_button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace Controls {

// Searches the window's children at any depth. Both the name and the class must match, so a
// control of the right name but another class counts as missing.
template <class T> T *find(const QWidget &window, const QString &name)
{
    T *control = window.findChild<T *>(name);
    if (!control)
        qFatal("%s has no control named %s", qPrintable(window.objectName()), qPrintable(name));
    // Never null, as qFatal ends the program first. The control still belongs to its window, so
    // the pointer is good only while that window lives.
    return control;
}

// A control array: optParty(window)[k] is the control named optParty<k>.
template <class T> struct Indexed {
    // Both ends are included: first 1 and last 5 look up five controls, with the number added
    // straight after the name. They are all found here, so one missing row ends the program even
    // if the test never uses it.
    Indexed(const QWidget &window, const char *name, int first, int last)
    {
        for (int k = first; k <= last; ++k)
            controls.push_back(find<T>(window, QLatin1String(name) + QString::number(k)));
        offset = first;
    }
    // The index is the number in the control's name, not the place in the vector: with first 1,
    // [1] reads element 0. An index below first wraps to a huge size and one above last is past
    // the end, and at() throws for both.
    T *operator[](int k) const { return controls.at(std::size_t(k - offset)); }
    // Goes from the lowest number to the highest. The iterators point into this object's own
    // vector, so begin and end must come from the same Indexed, not from two calls of a function
    // that returns one.
    auto begin() const { return controls.begin(); }
    auto end() const { return controls.end(); }
    std::vector<T *> controls;
    int offset = 0;
};

// Like the other functions here, this searches again on each call, so it finds the controls of
// whichever window it is given.
inline QLineEdit *txtWriteIn(const QWidget &w)
{
    return find<QLineEdit>(w, QStringLiteral("txtWriteIn"));
}
inline QPushButton *cmdDone(const QWidget &w)
{
    return find<QPushButton>(w, QStringLiteral("cmdDone"));
}
inline QPushButton *cmdVote(const QWidget &w)
{
    return find<QPushButton>(w, QStringLiteral("cmdVote"));
}
inline QPushButton *cmdResults(const QWidget &w)
{
    return find<QPushButton>(w, QStringLiteral("cmdResults"));
}
inline QPushButton *cmdPetition(const QWidget &w)
{
    return find<QPushButton>(w, QStringLiteral("cmdPetition"));
}
inline QPushButton *cmdSign(const QWidget &w)
{
    return find<QPushButton>(w, QStringLiteral("cmdSign"));
}
inline QLabel *lblAbout(const QWidget &w)
{
    return find<QLabel>(w, QStringLiteral("lblAbout"));
}
inline QLabel *Label1(const QWidget &w)
{
    return find<QLabel>(w, QStringLiteral("Label1"));
}
inline QLabel *Label2(const QWidget &w)
{
    return find<QLabel>(w, QStringLiteral("Label2"));
}
inline QLabel *Label5(const QWidget &w)
{
    return find<QLabel>(w, QStringLiteral("Label5"));
}
inline QGroupBox *Frame1(const QWidget &w)
{
    return find<QGroupBox>(w, QStringLiteral("Frame1"));
}
// A list view is also an item view, so the result can go straight to entries() or count().
inline QListView *List1(const QWidget &w)
{
    return find<QListView>(w, QStringLiteral("List1"));
}
inline QListView *List2(const QWidget &w)
{
    return find<QListView>(w, QStringLiteral("List2"));
}
inline Windows::OptionButton *optVoteFor(const QWidget &w)
{
    return find<Windows::OptionButton>(w, QStringLiteral("optVoteFor"));
}
inline Windows::OptionButton *optVoteAgainst(const QWidget &w)
{
    return find<Windows::OptionButton>(w, QStringLiteral("optVoteAgainst"));
}
inline QCheckBox *chkRetain(const QWidget &w)
{
    return find<QCheckBox>(w, QStringLiteral("chkRetain"));
}
// The ballots' rows 0 (the write-in) to 5; the setup window's rows 1 to 5.
inline Indexed<Windows::OptionButton> optParty(const QWidget &w)
{
    // Asks for row 0 as well, so a window whose rows start at 1 would end the program here.
    return {w, "optParty", 0, 5};
}
inline Indexed<QLabel> lblParty(const QWidget &w)
{
    return {w, "lblParty", 0, 5};
}
inline Indexed<QCheckBox> chkParty(const QWidget &w)
{
    // Starts at 1, so [0] throws instead of giving the first box.
    return {w, "chkParty", 1, 5};
}
inline Indexed<QLineEdit> txtCandidate(const QWidget &w)
{
    return {w, "txtCandidate", 1, 5};
}
inline Indexed<QLineEdit> txtParty(const QWidget &w)
{
    return {w, "txtParty", 1, 5};
}

// The entries of a results list, top to bottom, as the list shows them.
inline QStringList entries(const QAbstractItemView *list)
{
    // The list must already have a model. Only column 0 of the top-level rows is read, in model
    // order, and an entry without display text gives an empty string.
    QStringList all;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        all << model->index(row, 0).data().toString();
    return all;
}

// Gives the same number as entries() has strings, without reading them.
inline int count(const QAbstractItemView *list)
{
    return list->model()->rowCount();
}

} // namespace Controls
