// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/presentation_show.h"

#include <QAccessible>
#include <QWidget>

#include <vector>

class QAction;
class QScreen;

namespace Windows {

// A part of the presentation as an assistive technology reads it: a process,
// one of its lines, the sentence. It draws nothing; the view paints.
class PresentationItem : public QWidget {
    Q_OBJECT
public:
    PresentationItem(QAccessible::Role role, QWidget *parent);
    QAccessible::Role role() const { return itemRole; }
    // The part a screen reader was last told of holds the focus for it,
    // while the view keeps the keyboard.
    bool isAnnounced() const { return announced; }
    void setAnnounced(bool on) { announced = on; }

private:
    QAccessible::Role itemRole;
    bool announced = false;
};

// The results full screen, for a room: both processes side by side in large
// type, revealed step by step. Esc (or Present again) leaves it.
class PresentationView : public QWidget {
    Q_OBJECT
public:
    // With a parent it is a window of the parent's, which stays as it was.
    explicit PresentationView(Report::Results results, QWidget *parent = nullptr);

    // Full screen on `screen` (the primary one when null), with the keyboard.
    void present(QScreen *screen);
    void leave();

    Presentation::Show &show() { return state; }
    // What the screen shows now.
    const Presentation::Frame &frame();
    QAction *presentAction() const { return toggle; }

signals:
    // Left with Esc, Present or by closing the window.
    void left();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // After a step or a new size: the frame, what is read out, the picture.
    void refresh();
    // Tells a screen reader of the part just revealed, as a focus event on
    // it: what screen readers present whatever else is going on.
    void announce();

    Presentation::Show state;
    Presentation::Frame shown;
    QAction *toggle = nullptr;
    PresentationItem *sentence = nullptr;
    PresentationItem *explanation = nullptr;
    PresentationItem *footer = nullptr;
    PresentationItem *process[Model::ProcessCount] = {};
    std::vector<PresentationItem *> lines[Model::ProcessCount];
    PresentationItem *more[Model::ProcessCount] = {};
};

} // namespace Windows
