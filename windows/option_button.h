// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QButtonGroup;

#include <QRadioButton>
#include <QString>

namespace Windows {

// An option that becomes selected when it receives the focus, with its
// selection event, as options do on the program's original platform.
// Its group is one stop of the tab order, at the selected option; the arrow
// keys move within the group in tab order, round from the last to the first.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

    // The caption exactly as given: an "&" in a name is shown, not taken as
    // a keyboard shortcut marker.
    void setCaption(const QString &caption);
    QString caption() const;

    // Keeps the group's one tab stop at its selected option (at its first
    // option while none is), however the selection changes: a voter tabbing
    // into the group lands on the choice already made, never on the option
    // an earlier voter last touched.
    static void keepTabStopAtSelection(QButtonGroup *group);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A click anywhere on the option selects it, not only on its circle
    // and caption: how much of it the caption covers depends on the font.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace Windows
