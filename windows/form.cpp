// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form.h"

#include "windows/program.h"
#include "windows/text_box_accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace Windows {

QFont designFont(const QString &family, qreal pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (QFontDatabase::hasFamily(family))
        font.setFamilies({family});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

namespace {
// Under Wayland, and for X programs on a Wayland desktop (Xwayland), the
// compositor places the windows: the program neither learns where they are
// nor moves them.
bool compositorPlacesWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("wayland") ||
           (platform == QLatin1String("xcb") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
}

// Qt reports a plain top-level widget as a client area; screen readers
// announce windows by the window role.
QAccessibleInterface *formAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Windows::Form"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("QLineEdit"))
        return new TextBoxAccessible(static_cast<QLineEdit *>(object));
    return nullptr;
}

void installFormAccessible()
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}
} // namespace

Form::Form(Program &program) : QWidget(nullptr), program(program)
{
    installFormAccessible();
    setAttribute(Qt::WA_DeleteOnClose);
    // F1, the desktop's key for help, in every window of the program.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { this->program.openGuide(); });
}

void Form::resizeToDesign(int widthTwips, int heightTwips)
{
    QSize size(twips(widthTwips), twips(heightTwips));
    // A pixel to spare: at fractional display scaling the window system
    // rounds the size to whole device pixels, which may take one away.
    if (layout())
        size = size.expandedTo(layout()->totalSizeHint() + QSize(1, 1));
    resize(size);
}

void Form::showModal()
{
    prepareToShow();
    // Without a window manager (or just after a real message box) nothing
    // may be active: the program's own last window is the one underneath.
    QPointer<QWidget> previous = QApplication::activeWindow();
    if (!previous)
        previous = program.lastActive.data();
    QPointer<Form> self(this);
    setWindowModality(Qt::ApplicationModal);
    // A new window opens over the one it was opened from, kept on the
    // screen; later showings keep wherever the voter left it.
    QWidget *opener = previous && previous->isVisible() ? previous->window() : nullptr;
    if (!opener)
        opener = program.visibleElectionWindow();
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    // Tied to the window it came from, the compositor keeps it above that one
    // and hands it the clicks there. X window managers do so already. weston's
    // manager of X windows learns of the tie only from WM_TRANSIENT_FOR, which
    // Qt writes for a dialog alone, and ignores a modal state.
    if (compositorPlacesWindows() && opener && opener != this) {
        if (!wayland && windowType() != Qt::Dialog)
            setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        create();
        if (windowHandle() && opener->windowHandle())
            windowHandle()->setTransientParent(opener->windowHandle());
    }
    // Qt's own title bar under Wayland minimises the window without a word
    // to the widget.
    create();
    if (windowHandle() && wayland)
        connect(windowHandle(), &QWindow::windowStateChanged, this, &Form::minimisedOnWayland,
                Qt::UniqueConnection);
    // Where the compositor places windows, the opener's place as the program
    // sees it is not on the screen (Xwayland reports every window at 0, 0).
    if (!testAttribute(Qt::WA_Moved) && opener && opener != this && !compositorPlacesWindows()) {
        const QRect over = opener->frameGeometry();
        QRect placed(QPoint(), frameGeometry().size());
        placed.moveCenter(over.center());
        if (const QScreen *screen = opener->screen()) {
            const QRect room = screen->availableGeometry();
            placed.moveRight(qMin(placed.right(), room.right()));
            placed.moveBottom(qMin(placed.bottom(), room.bottom()));
            placed.moveLeft(qMax(placed.left(), room.left()));
            placed.moveTop(qMax(placed.top(), room.top()));
        }
        move(placed.topLeft());
    }
    show();
    raise();
    activateWindow();
    if (self && isVisible()) {
        QEventLoop loop;
        connect(this, &Form::hidden, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        inModalLoop = true;
        loop.exec(QEventLoop::DialogExec);
        if (self)
            inModalLoop = false;
    }
    // Hand the activation back, as a desktop does when a modal window goes.
    if (previous && previous->isVisible() && previous != self) {
        previous->activateWindow();
        // A window that went before the window system made it active leaves
        // the one underneath active all along: no activation event comes,
        // yet that one is back after another of the program's windows.
        auto *form = qobject_cast<Form *>(previous.data());
        if (form && QApplication::activeWindow() == form)
            form->noteActivation();
    }
}

void Form::showModeless()
{
    prepareToShow();
    show();
    raise();
    activateWindow();
}

void Form::bringBack()
{
    // Wayland has no request that brings a minimised window back: shown
    // afresh, it comes back. The modal loop goes on meanwhile.
    if (windowHandle() && (windowHandle()->windowStates() & Qt::WindowMinimized) &&
        QGuiApplication::platformName() == QLatin1String("wayland"))
        showAfresh();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Form::showAfresh()
{
    remapping = true;
    hide();
    if (windowHandle())
        windowHandle()->setWindowStates(Qt::WindowNoState);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    remapping = false;
}

void Form::minimisedOnWayland(Qt::WindowState state)
{
    if (state == Qt::WindowMinimized && inModalLoop)
        QTimer::singleShot(0, this, &Form::bringBack);
}

void Form::noteActivation()
{
    if (program.lastActive == this)
        return;
    program.lastActive = this;
    activated();
}

bool Form::event(QEvent *event)
{
    // Qt also activates the window again when a message box over it closes;
    // only a change from another of the program's windows counts.
    if (event->type() == QEvent::WindowActivate)
        noteActivation();
    return QWidget::event(event);
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !remapping) {
        program.lastActive = nullptr;
        noteActivation();
    }
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !remapping)
        emit hidden();
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A modal window minimised would leave only windows that take no input,
    // and no taskbar may be there to bring it back: it comes straight back.
    if (event->type() == QEvent::WindowStateChange && inModalLoop && isMinimized())
        QTimer::singleShot(0, this, &Form::bringBack);
}

void Form::closeEvent(QCloseEvent *event)
{
    closed = true;
    event->accept();
}

} // namespace Windows
