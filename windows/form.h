// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QButtonGroup;

#include <QFont>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <QWidget>

namespace Windows {

class Program;

// Design sizes are in twips; at 96 dpi fifteen of them make a pixel.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

// A design font, falling back to the platform's sans-serif of the same size
// and weight where the family does not exist.
QFont designFont(const QString &family, qreal pointSize, bool bold = false);

// Base of every window of the program: created on first use, then only
// hidden; closing it with the frame's close button destroys it.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(Program &program);

    // Shows the window modally; returns once it is hidden or closed.
    void showModal();
    // Shows it as an ordinary window.
    void showModeless();
    // Back on the screen and to the front, minimised or not.
    void bringBack();
    // Closed with the frame's close button, waiting for its deletion.
    bool isClosed() const { return closed; }

signals:
    void hidden();

protected:
    // Shown, or active again after another of the program's windows. Closing
    // a message box or input box over the window does not count.
    virtual void activated() {}
    // Before the window is shown by showModal or showModeless: long work
    // done here is over before the window can be seen or used.
    virtual void prepareToShow() {}
    // Sizes the window to its design client area, or larger where the texts
    // need it.
    void resizeToDesign(int widthTwips, int heightTwips);

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Shown again only to come back from minimised: no new showing.
    bool isRemapping() const { return remapping; }

    Program &program;

private:
    void noteActivation();
    // A modal window minimised comes straight back (see changeEvent).
    void minimisedOnWayland(Qt::WindowState state);
    // Hidden and shown again, which a compositor takes as a new window: the
    // one way back from minimised under Wayland. The modal loop goes on.
    void showAfresh();
    bool closed = false;
    bool inModalLoop = false;
    // Hidden only to be shown afresh: not the hiding that ends a modal loop.
    bool remapping = false;
};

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

// Options that belong together, shown as they stand and read out under the
// group's accessible name, as a frame's caption names its rows.
class OptionGroup : public QWidget {
    Q_OBJECT
public:
    explicit OptionGroup(QWidget *parent = nullptr);
};

} // namespace Windows
