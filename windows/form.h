// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointer>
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

} // namespace Windows
