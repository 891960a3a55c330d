// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/option_button.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>

namespace Windows {

void OptionButton::setCaption(const QString &caption)
{
    setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
}

QString OptionButton::caption() const
{
    return QString(text()).replace(QLatin1String("&&"), QLatin1String("&"));
}

namespace {
void placeTabStop(QButtonGroup *group)
{
    const QList<QAbstractButton *> options = group->buttons();
    QAbstractButton *stop = group->checkedButton();
    if (!stop && !options.isEmpty())
        stop = options.first();
    for (QAbstractButton *option : options)
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
}
} // namespace

void OptionButton::keepTabStopAtSelection(QButtonGroup *group)
{
    placeTabStop(group);
    connect(group, &QButtonGroup::buttonToggled, group, [group](QAbstractButton *, bool checked) {
        if (checked)
            placeTabStop(group);
    });
}

void OptionButton::focusInEvent(QFocusEvent *event)
{
    // Qt moves the group's tab stop to whichever option takes the focus.
    QRadioButton::focusInEvent(event);
    // The window coming back to the front hands the focus back; that is no
    // choice of the voter's.
    if (event->reason() != Qt::ActiveWindowFocusReason && !isChecked())
        setChecked(true);
    if (group())
        placeTabStop(group());
}

void OptionButton::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    const bool backward = key == Qt::Key_Up || key == Qt::Key_Left;
    if (!plain || !group() || !(forward || backward)) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Qt moves by position and stops at the ends; follow the tab order
    // instead, skipping the rows the slate hides, as the desktop convention
    // for option groups has it.
    for (QWidget *next = forward ? nextInFocusChain() : previousInFocusChain();
         next && next != this;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        auto *option = qobject_cast<OptionButton *>(next);
        if (option && option->group() == group() && option->isVisibleTo(window()) &&
            option->isEnabled()) {
            option->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    event->accept();
}

} // namespace Windows
