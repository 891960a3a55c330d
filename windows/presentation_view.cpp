// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/presentation_view.h"

#include "report/report_texts.h"
#include "windows/presentation_painting.h"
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
// A line's figures as they are read out: process 1 counts votes only.
QString spokenFigures(const Presentation::Show &show, int side, qsizetype line)
{
    // The side is 0 or 1 and is cast because the container of sides takes an unsigned index. The
    // caller passes a line number taken from a frame's text, so it names a row of that side.
    const Report::Row row = show.results().sides[std::size_t(side)].row(line);
    const QString figures =
        side == 0 ? Report::Texts::votes(row.forCount)
                  : Report::Texts::figures(row.forCount, row.againstVotes(), row.net());
    // A leader's figures are wrapped in a longer phrase, because a listener gets no bold type to
    // tell it by.
    return show.leads(side, line) ? Texts::Presentation::leaderFigures(figures) : figures;
}

// An item says it has the focus while it is the part last announced and its
// view has the keyboard.
class ItemAccessible : public QAccessibleWidget {
public:
    explicit ItemAccessible(PresentationItem *item) : QAccessibleWidget(item, item->role()) {}
    QAccessible::State state() const override
    {
        // The base class works out the state of an ordinary widget. An item has Qt::NoFocus and
        // does not get the keyboard, so both focus flags are set here from the announced mark
        // instead.
        QAccessible::State state = QAccessibleWidget::state();
        const auto *item = static_cast<const PresentationItem *>(widget());
        state.focusable = true;
        state.focused = item->isAnnounced() && item->window()->isActiveWindow();
        return state;
    }
};

// Qt calls this with the class name from an object's meta-object, which is why the names carry
// their namespace. Returning null leaves the object to Qt's other factories, so every other widget
// keeps its usual interface.
QAccessibleInterface *presentationAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Windows::PresentationItem"))
        return new ItemAccessible(static_cast<PresentationItem *>(object));
    if (className == QLatin1String("Windows::PresentationView"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

void installAccessibility()
{
    // A static local is initialised once, so the factory is registered a single time however many
    // views are made.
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
    // Clicks pass through to the view underneath, which opens the context menu. Without focus of
    // their own, the items leave every key to the view's keyPressEvent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

PresentationView::PresentationView(Report::Results results, QWidget *parent)
    : QWidget(parent, Qt::Window), state(std::move(results))
{
    // This comes before any name is set or item made: Qt keeps the first accessible interface it
    // builds for an object, so a factory installed later would not replace it.
    installAccessibility();
    setObjectName(QStringLiteral("presentation"));
    setWindowTitle(Texts::Results::title());
    setAccessibleName(Texts::Presentation::accessibleName());
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // widget each time.
    setAttribute(Qt::WA_OpaquePaintEvent);

    toggle = new QAction(Texts::Results::present(), this);
    toggle->setObjectName(QStringLiteral("mnuPresent"));
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setShortcut(Qt::Key_F5);
    // Adding the action to the view is what makes F5 work here; the context menu shows the same
    // action.
    addAction(toggle);
    // Connected to triggered and not to toggled: setChecked() emits only toggled, so present() and
    // leave() can set the check mark without calling leave() again.
    connect(toggle, &QAction::triggered, this, &PresentationView::leave);

    sentence = new PresentationItem(QAccessible::StaticText, this);
    sentence->setObjectName(QStringLiteral("lblSentence"));
    sentence->setAccessibleName(state.sentence());
    explanation = new PresentationItem(QAccessible::StaticText, this);
    explanation->setObjectName(QStringLiteral("lblExplanation"));
    explanation->setAccessibleName(state.explanation());
    for (int side = 0; side < Model::ProcessCount; ++side) {
        process[side] = new PresentationItem(QAccessible::List, this);
        process[side]->setObjectName(QStringLiteral("lstProcess%1").arg(side + 1));
        process[side]->setAccessibleName(Report::Texts::process(side + 1));
        // Child of its process and not of the view, so its geometry is relative to the process;
        // refresh() converts for that.
        more[side] = new PresentationItem(QAccessible::StaticText, process[side]);
        more[side]->setObjectName(QStringLiteral("lblMore%1").arg(side + 1));
    }
    footer = new PresentationItem(QAccessible::StaticText, this);
    footer->setObjectName(QStringLiteral("lblKeys"));
    // Laid out once it has its size.
}

const Presentation::Frame &PresentationView::frame()
{
    // Only a change of size is noticed here. A step that changes the state at the same size shows
    // up after refresh() has run.
    if (shown.size != QSizeF(size()))
        refresh();
    return shown;
}

void PresentationView::present(QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen at all the geometry stays as it is and the window is still shown.
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    // An earlier leave() cleared the check mark, and the same view can be presented again.
    toggle->setChecked(true);
    showFullScreen();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void PresentationView::leave()
{
    toggle->setChecked(false);
    // left() is emitted only when the view goes from visible to hidden, so a second call does
    // nothing more than clear the check mark again.
    if (isVisible()) {
        hide();
        emit left();
    }
}

void PresentationView::refresh()
{
    shown = state.frame(size());
    const Presentation::Frame &f = shown;
    const int parts = state.revealed();

    // Everything shown is read out where it stands; what is still hidden is
    // not there for anyone.
    QRectF area[Model::ProcessCount];
    // Counts how many line items each side has taken for this frame. The items are kept in lines
    // and reused from frame to frame.
    std::size_t used[Model::ProcessCount] = {};
    // The first pass places the parts that belong to the view and gathers each side's area. It has
    // to finish before the second pass, which places lines relative to their process.
    for (const Presentation::Text &text : f.texts) {
        switch (text.kind) {
        case Presentation::Text::Sentence:
            sentence->setGeometry(text.rect.toAlignedRect());
            break;
        case Presentation::Text::Explanation:
            explanation->setGeometry(text.rect.toAlignedRect());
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
            area[text.side] |= text.rect;
            break;
        default:
            area[text.side] |= text.rect;
            break;
        }
    }
    // The explanation takes the sentence's place.
    sentence->setVisible(parts == Presentation::Show::SentencePart);
    explanation->setVisible(parts >= Presentation::Show::AllParts);
    for (int side = 0; side < Model::ProcessCount; ++side) {
        // One step reveals one process: with parts at 1, side 0 is revealed (1 > 0) and side 1 is
        // not (1 > 1 fails).
        const bool revealed = parts > side;
        // The heading is there from the start; the leader and the lines
        // once revealed.
        process[side]->setAccessibleDescription(revealed ? state.leaderText(side) : QString());
        process[side]->setGeometry(area[side].toAlignedRect());
        process[side]->show();
        // Frame rectangles are in view coordinates, children need the parent's. With the process
        // at (100, 50), a line at (120, 80) goes to (20, 30).
        const QPoint origin = process[side]->pos();
        bool hasMore = false;
        QStringList spokenLines;
        for (const Presentation::Text &text : f.texts) {
            if (text.side != side)
                continue;
            if (text.kind == Presentation::Text::More) {
                more[side]->setGeometry(text.rect.toAlignedRect().translated(-origin));
                hasMore = true;
            }
            if (text.kind != Presentation::Text::Name)
                continue;
            // Grows the pool only when every item of this side is in use, so paging back and forth
            // makes no new widgets once the longest page has been seen.
            if (used[side] == lines[side].size()) {
                auto *item = new PresentationItem(QAccessible::ListItem, process[side]);
                item->setObjectName(QStringLiteral("lblLine"));
                lines[side].push_back(item);
            }
            PresentationItem *item = lines[side][used[side]++];
            const QString figures = spokenFigures(state, side, text.line);
            item->setAccessibleName(state.name(side, text.line));
            item->setAccessibleDescription(figures);
            // Lines are counted from 0 in the frame and spoken from 1.
            spokenLines << Texts::Presentation::spokenLine(text.line + 1, item->accessibleName(),
                                                           figures);
            item->setGeometry(text.rect.toAlignedRect().translated(-origin));
            item->show();
        }
        more[side]->setVisible(hasMore);
        // Items left over from a longer frame are hidden so they are not read out. After 8 lines
        // and now 5, items 5 to 7 go.
        for (std::size_t k = used[side]; k < lines[side].size(); ++k)
            lines[side][k]->hide();
        // A process is heard as its leader, then each of its lines on the page.
        if (revealed) {
            QStringList spoken = {state.leaderText(side)};
            spoken << spokenLines;
            if (hasMore)
                spoken << more[side]->accessibleName();
            // Replaces the leader-only description set above, now that the lines have been
            // collected.
            process[side]->setAccessibleDescription(spoken.join(QStringLiteral(". ")));
        }
    }
    // The part that just came, for a screen reader to say.
    if (parts == 0)
        setAccessibleDescription(Texts::Presentation::hint());
    else if (parts >= Presentation::Show::AllParts)
        setAccessibleDescription(state.explanation());
    else if (parts >= Presentation::Show::SentencePart)
        setAccessibleDescription(state.sentence());
    else
        setAccessibleDescription(state.leaderText(parts - 1));
    update();
}

void PresentationView::announce()
{
    // Run after refresh(), since a screen reader answers the focus event by reading the names and
    // descriptions set there.
    const int parts = state.revealed();
    PresentationItem *part = nullptr;
    if (parts >= Presentation::Show::AllParts)
        part = explanation;
    else if (parts >= Presentation::Show::SentencePart)
        part = sentence;
    else if (parts > 0)
        part = process[parts - 1];
    PresentationItem *const all[] = {sentence, explanation, process[0], process[1]};
    // At most one item is marked, and the marks are set before the event goes out:
    // ItemAccessible::state() reads them when the reader asks who has the focus.
    for (PresentationItem *item : all)
        item->setAnnounced(item == part);
    if (!part) {
        // Back to nothing: the keys are what there is to hear.
        if (QAccessible::isActive() && hasFocus()) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return;
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(part, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void PresentationView::paintEvent(QPaintEvent *)
{
    // Called for its effect: it lays the frame out again if the size has changed, so that shown
    // fits the widget being painted.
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
        // The result tells whether the step changed anything; at a standstill nothing is laid out
        // or announced again.
        changed = state.next();
        break;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        changed = state.previous();
        break;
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
    // The key counts as handled even when no step was left, so it does not travel on to a parent.
    event->accept();
    if (changed) {
        refresh();
        announce();
    }
}

void PresentationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The line items and spoken texts depend on the size as well as the picture does. Nothing new
    // is revealed by a resize, so nothing is announced.
    refresh();
}

void PresentationView::closeEvent(QCloseEvent *event)
{
    // Closed by the window system: the same as leaving.
    event->ignore();
    leave();
}

void PresentationView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPresentation"));
    // The menu does not take ownership of the action, so it outlives this menu, which is gone when
    // the function returns.
    menu.addAction(toggle);
    menu.exec(event->globalPos());
}

} // namespace Windows
