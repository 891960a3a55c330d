// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace TestSupport {

// Runs `act` on the next modal widget that appears (a real message box,
// input box or modal window), from inside its own event loop. Gives up after
// `timeoutMs`; answers whether it ran.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget *)> act, int timeoutMs = 5000);
    ~ModalWatcher();
    bool ran() const;

private:
    struct State;
    State *state;
};

// Presses the button labelled `text` (mnemonic '&' ignored) inside `dialog`.
bool pressButton(QWidget *dialog, const QString &text);

// Runs `act` once the window is visible and shown in its own modal loop,
// e.g. to drive a window that a click opens modally.
void whenShown(QWidget *window, std::function<void()> act, int timeoutMs = 30000);

} // namespace TestSupport
