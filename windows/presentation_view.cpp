/*
 * Shows the results full screen and steps through them by keys. A key moves `state` forward or
 * back; refresh() then takes a new frame from it into `shown` and lays child items over the places
 * of the text, so that assistive technologies find what is painted. Painting draws from that same
 * frame, so picture and items agree. Escape, the toggle action and closing the window end in
 * leave(), which hides the view and emits left().
 */
#include "windows/presentation_view.h"

#include "report/report_texts.h"
#include "windows/texts.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>

namespace Windows {

namespace {
// Qt asks with a class name and takes null as "not mine", going on to its other factories. The
// casts rest on the compared names, so renaming or moving either class means changing the string
// here too.
QAccessibleInterface *presentationAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Windows::PresentationItem")) {
        auto *item = static_cast<PresentationItem *>(object);
        return new QAccessibleWidget(item, item->role());
    }
    if (className == QLatin1String("Windows::PresentationView"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

void installAccessibility()
{
    // A static local is initialised once, so the factory is installed once however many views are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(presentationAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
} // namespace

PresentationItem::PresentationItem(QAccessible::Role role, QWidget *parent)
    : QWidget(parent), itemRole(role)
{
    // Mouse events fall through to the view beneath, and without focus the item leaves the keys to
    // the view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

PresentationView::PresentationView(Report::Results results, QWidget *parent)
    : QWidget(parent, Qt::Window), state(std::move(results))
{
    installAccessibility();
    setObjectName(QStringLiteral("presentation"));
    setWindowTitle(Texts::Results::title());
    setAccessibleName(Texts::Presentation::accessibleName());
    setFocusPolicy(Qt::StrongFocus);
    // paintFrame() fills the whole background first, so Qt need not erase the widget before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);

    toggle = new QAction(Texts::Results::present(), this);
    toggle->setObjectName(QStringLiteral("mnuPresent"));
    toggle->setCheckable(true);
    // Checked while the view is presented, so triggering it unchecks it and leaves. setChecked()
    // does not emit triggered(), which lets present() and leave() set the mark without calling
    // leave() again.
    toggle->setChecked(true);
    toggle->setShortcut(Qt::Key_F5);
    addAction(toggle);
    connect(toggle, &QAction::triggered, this, &PresentationView::leave);

    sentence = new PresentationItem(QAccessible::StaticText, this);
    sentence->setObjectName(QStringLiteral("lblSentence"));
    sentence->setAccessibleName(state.sentence());
    for (int side = 0; side < 2; ++side) {
        process[side] = new PresentationItem(QAccessible::List, this);
        process[side]->setObjectName(QStringLiteral("lstProcess%1").arg(side + 1));
        process[side]->setAccessibleName(Report::Texts::process(side + 1));
        more[side] = new PresentationItem(QAccessible::StaticText, process[side]);
        more[side]->setObjectName(QStringLiteral("lblMore%1").arg(side + 1));
    }
    footer = new PresentationItem(QAccessible::StaticText, this);
    footer->setObjectName(QStringLiteral("lblKeys"));
    // Laid out once it has its size.
}

// Before the first layout `shown` has an invalid size, which differs from the widget's and so
// forces a refresh. The reference is to a member that the next refresh overwrites.
const Presentation::Frame &PresentationView::frame()
{
    if (shown.size != QSizeF(size()))
        refresh();
    return shown;
}

void PresentationView::present(QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    toggle->setChecked(true);
    showFullScreen();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void PresentationView::leave()
{
    // Also unchecks when called on a hidden view, but left() is emitted just for the step from
    // visible to hidden.
    toggle->setChecked(false);
    if (isVisible()) {
        hide();
        emit left();
    }
}

// Works in two passes: the first unites the text rectangles of each process into the area of its
// list, the second places the lines inside that list, which needs its final position. Taking the
// frame can also record where the next page starts.
void PresentationView::refresh()
{
    shown = state.frame(size());
    const Presentation::Frame &f = shown;
    const int parts = state.revealed();

    // Everything shown is read out where it stands; what is still hidden is
    // not there for anyone.
    QRectF area[2];
    std::size_t used[2] = {0, 0};
    for (const Presentation::Text &text : f.texts) {
        switch (text.kind) {
        case Presentation::Text::Sentence:
            sentence->setGeometry(text.rect.toAlignedRect());
            break;
        case Presentation::Text::Footer:
            footer->setGeometry(text.rect.toAlignedRect());
            footer->setAccessibleName(text.text);
            break;
        case Presentation::Text::More:
            more[text.side]->setAccessibleName(text.text);
            area[text.side] |= text.rect;
            break;
        case Presentation::Text::Heading:
            // The heading is in the frame even before its process is revealed, so the list's area
            // is not empty then.
            area[text.side] |= text.rect;
            break;
        default:
            area[text.side] |= text.rect;
            break;
        }
    }
    sentence->setVisible(parts >= Presentation::Show::AllParts);
    for (int side = 0; side < 2; ++side) {
        // With 1 part revealed this holds for side 0 alone, with 2 for both.
        const bool revealed = parts > side;
        // The heading is there from the start; the leader and the lines
        // once revealed.
        process[side]->setAccessibleDescription(revealed ? state.leaderText(side) : QString());
        process[side]->setGeometry(area[side].toAlignedRect());
        process[side]->show();
        // Children are placed relative to their list: with the list at (10, 80), a name at (40,
        // 120) goes to (30, 40).
        const QPoint origin = process[side]->pos();
        bool hasMore = false;
        for (const Presentation::Text &text : f.texts) {
            if (text.side != side)
                continue;
            if (text.kind == Presentation::Text::More) {
                more[side]->setGeometry(text.rect.toAlignedRect().translated(-origin));
                hasMore = true;
            }
            if (text.kind != Presentation::Text::Name)
                continue;
            // Items are kept and reused from page to page; new ones are made when a page has more
            // names than any before. After a page of 12 names, one of 5 hides the last 7 below.
            if (used[side] == lines[side].size()) {
                auto *item = new PresentationItem(QAccessible::ListItem, process[side]);
                item->setObjectName(QStringLiteral("lblLine"));
                lines[side].push_back(item);
            }
            PresentationItem *item = lines[side][used[side]++];
            const Report::Row row = state.results().sides[std::size_t(side)].row(text.line);
            const QString figures =
                Report::Texts::figures(row.forCount, row.againstVotes(), row.net());
            // The full name, where the painted text may be cut short with an ellipsis.
            item->setAccessibleName(state.name(side, text.line));
            item->setAccessibleDescription(state.leads(side, text.line)
                                               ? Texts::Presentation::leaderFigures(figures)
                                               : figures);
            item->setGeometry(text.rect.toAlignedRect().translated(-origin));
            item->show();
        }
        more[side]->setVisible(hasMore);
        for (std::size_t k = used[side]; k < lines[side].size(); ++k)
            lines[side][k]->hide();
    }
    // The part that just came, for a screen reader to say.
    if (parts == 0)
        setAccessibleDescription(Texts::Presentation::hint());
    else if (parts >= Presentation::Show::AllParts)
        setAccessibleDescription(state.sentence());
    else
        setAccessibleDescription(state.leaderText(parts - 1));
    update();
}

void PresentationView::paintEvent(QPaintEvent *)
{
    // Lays out again if the size has changed since the last refresh, so that the frame covers the
    // whole widget.
    frame();
    QPainter painter(this);
    Presentation::paintFrame(painter, shown, state.results().scale,
                             Presentation::Colours::from(palette()));
}

void PresentationView::keyPressEvent(QKeyEvent *event)
{
    bool changed = false;
    switch (event->key()) {
    // What a presenter's clicker sends, and the keyboard's own.
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        changed = state.next();
        break;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        changed = state.previous();
        break;
    // Reveals all parts and goes to the first page, whatever was shown before.
    case Qt::Key_Home:
        state.showAll();
        changed = true;
        break;
    case Qt::Key_Escape:
        leave();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted even at either end, where nothing changes, so the key does not travel on to a
    // parent.
    event->accept();
    if (changed)
        refresh();
}

void PresentationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new size brings new type and page breaks, so the first page is shown again; the parts
    // revealed stay revealed.
    refresh();
}

void PresentationView::closeEvent(QCloseEvent *event)
{
    // Closed by the window system: the same as leaving.
    event->ignore();
    // With the event ignored Qt does not close the window itself; hiding it here emits left() and
    // keeps the view for another present().
    leave();
}

void PresentationView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPresentation"));
    // The view owns the action, so it outlives this menu; choosing it leaves the presentation.
    menu.addAction(toggle);
    menu.exec(event->globalPos());
}

} // namespace Windows
