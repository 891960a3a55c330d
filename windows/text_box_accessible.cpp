// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/text_box_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace Windows {

// Presents a QLineEdit to assistive technologies as editable text. It keeps no text, cursor or
// selection of its own: each call reads or changes the box, so the answers follow what the box
// holds now. interface_cast() hands out the text and editing interfaces, through which the range
// methods are reached. Offsets count QChars from 0 and ranges exclude their end. The methods that
// return text check the echo mode first, so that hidden input is masked or withheld.
TextBoxAccessible::TextBoxAccessible(QLineEdit *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

QLineEdit *TextBoxAccessible::box() const
{
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    return static_cast<QLineEdit *>(widget());
}

int TextBoxAccessible::resolved(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

// The value is the text itself in Normal mode and one asterisk per character in the other echoing
// modes, so "abc" becomes "***". An empty result falls through to Qt's own answer, and a
// description still empty after that is taken from the placeholder.
QString TextBoxAccessible::text(QAccessible::Text t) const
{
    QString shown;
    if (t == QAccessible::Value) {
        if (box()->echoMode() == QLineEdit::Normal)
            shown = box()->text();
        else if (box()->echoMode() != QLineEdit::NoEcho)
            shown = QString(box()->text().size(), QLatin1Char('*'));
    }
    if (shown.isEmpty())
        shown = QAccessibleWidget::text(t);
    if (shown.isEmpty() && t == QAccessible::Description)
        shown = box()->placeholderText();
    return shown;
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // QLineEdit::setText() replaces everything, clears the undo history and does not emit
    // textEdited(), unlike the edits made by the range methods below.
    box()->setText(text);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (box()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    // The same test as in text(): whatever is not shown plainly is announced as a password box.
    if (box()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

// Each interface is a separate base with its own address inside the object. The static_cast must
// come before the conversion to void *, or the caller would use the wrong part of the object.
void *TextBoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

// A line edit has one selection at most, so only index 0 can answer with a range; another index
// gives 0 and 0. With nothing selected, selectionStart() is -1 and both offsets become -1.
void TextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + int(box()->selectedText().size());
}

int TextBoxAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

// The box holds a single selection, so adding one replaces the one before it.
void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void TextBoxAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range or hidden text gives an empty string. Otherwise mid() stops at the end of
    // the text, so an end offset beyond it does no harm.
    if (startOffset > endOffset || box()->echoMode() != QLineEdit::Normal)
        return QString();
    return box()->text().mid(startOffset, endOffset - startOffset);
}

QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (box()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textBeforeOffset(resolved(offset), boundaryType, startOffset,
                                                      endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    if (box()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAfterOffset(resolved(offset), boundaryType, startOffset,
                                                     endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    if (box()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAtOffset(resolved(offset), boundaryType, startOffset,
                                                  endOffset);
}

int TextBoxAccessible::characterCount() const
{
    return int(box()->text().size());
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    // Measured from the cursor, whose place already takes the box's
    // scrolling into account.
    const QString text = box()->text();
    if (offset < 0 || offset >= text.size())
        return QRect();
    const QFontMetrics metrics = box()->fontMetrics();
    const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursorX = metrics.horizontalAdvance(text.left(box()->cursorPosition()));
    // With the cursor drawn at 50, 30 pixels of text before it and 10 before the offset, the
    // character starts at 50 + 10 - 30 = 30.
    const int x = cursor.x() + metrics.horizontalAdvance(text.left(offset)) - cursorX;
    const QRect local(x, cursor.y(), metrics.horizontalAdvance(text.at(offset)), cursor.height());
    // Assistive technologies work in screen coordinates, so only the corner is mapped; the size
    // stays.
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = box()->mapFromGlobal(point);
    // cursorPositionAt() answers with a nearby position even for a point beyond the text, so
    // points outside the box are sorted out first.
    return box()->rect().contains(local) ? box()->cursorPositionAt(local) : -1;
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the cursor scrolls the box. The end is visited first and the start last, so the start
    // is in view even if the range is wider than the box; the cursor stays there.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString TextBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // A text box has no attributes: the one run spans its whole text.
    const int count = characterCount();
    // An offset equal to the count is accepted: it is the cursor's place after the last character.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = count;
    return QString();
}

// Edits as the voter's own, so that the box tells of them as of typing.
void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    box()->setSelection(startOffset, endOffset - startOffset);
    box()->del();
}

void TextBoxAccessible::insertText(int offset, const QString &text)
{
    // Placing the cursor also drops any selection, which insert() would otherwise replace.
    box()->setCursorPosition(offset);
    box()->insert(text);
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    box()->setSelection(startOffset, endOffset - startOffset);
    // insert() puts the text in place of the selection, and the box's length limit and validator
    // still apply.
    box()->insert(text);
}

} // namespace Windows
