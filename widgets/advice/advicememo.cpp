#include "widgets/advice/advicememo.h"

#include "widgets/advice/wordwraplayout.h"
#include "widgets/dialogs/dialogs.h"

#include "core/encoding/windows1252.h"
#include "core/followup/advicefile.h"
#include "core/followup/adviceinsertion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The box keeps a paragraph break where the text has CR LF.
constexpr QChar ParagraphBreak = QChar::ParagraphSeparator;

// Whether the text editor inserts the text of this key, when nothing else takes it: a
// key with Ctrl or Ctrl+Shift alone is a short-cut; a key with Ctrl+Alt (AltGr on
// Windows) or any other modifiers types its text when that starts with a character
// that can be typed.
bool typesText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || first.isHighSurrogate() || first == u'\t';
}

// A copy of a key event with other modifiers or another text.
QKeyEvent changedKey(const QKeyEvent &event, Qt::KeyboardModifiers modifiers, const QString &text)
{
    return QKeyEvent(event.type(), event.key(), modifiers, event.nativeScanCode(), event.nativeVirtualKey(),
                     event.nativeModifiers(), text, event.isAutoRepeat(), ushort(event.count()));
}

} // namespace

AdviceMemo::AdviceMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Qt's own layout freezes the window on a paragraph with a very long word.
    auto *text = new QTextDocument(this);
    text->setDefaultFont(font());
    text->setDocumentLayout(new WordWrapLayout(text, viewport()));
    setDocument(text);
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setLineWrapMode(WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
    // A changed text may have moved the line ends: the cursor is shown where it stands.
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_shownAtLineEnd = -1; });
}

QString AdviceMemo::adviceText() const
{
    // The raw text keeps every character as it is (a no-break space stays one); only
    // the paragraph breaks become CR LF.
    QString raw = document()->toRawText();
    raw.replace(QChar::LineSeparator, ParagraphBreak);
    return raw.replace(ParagraphBreak, CrLf);
}

void AdviceMemo::setAdviceText(const QString &text)
{
    // The box takes its size before its text: laying out at a new size goes through every
    // paragraph, and each of half a million would take a layout of its own right then.
    layOutAtItsSize();
    QString paragraphs = text;
    paragraphs.replace(CrLf, QStringLiteral("\n"));
    setPlainText(paragraphs);
    showFromTop();
}

void AdviceMemo::layOutAtItsSize() const
{
    // A box that has not been shown yet (its page hidden, or the window not yet shown)
    // has not laid out its viewport, nor its lines at the viewport's width: the resize
    // events that do it wait for the first show. Deliver them now, so that the lines are
    // wrapped at the width the box will show.
    for (QWidget *widget : {static_cast<QWidget *>(const_cast<AdviceMemo *>(this)), viewport()}) {
        if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
            continue;
        QResizeEvent resize(widget->size(), QSize(-1, -1));
        QCoreApplication::sendEvent(widget, &resize);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

QStringList AdviceMemo::shownLines() const
{
    return linesShown(-1);
}

int AdviceMemo::lineCountUpTo(int most) const
{
    layOutAtItsSize();
    const auto *layout = static_cast<const WordWrapLayout *>(document()->documentLayout());
    int count = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && count < most; block = block.next()) {
        if (!block.next().isValid() && block.text().isEmpty())
            break; // the empty line after a final line break is not one of the lines
        count += std::max(layout->lineCountUpTo(block, most - count), 1);
    }
    return std::min(count, most);
}

QStringList AdviceMemo::linesShown(qsizetype most) const
{
    layOutAtItsSize();
    QStringList lines;
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (most >= 0 && lines.size() >= most)
            return lines.mid(0, most);
        const QString text = block.text();
        const bool last = !block.next().isValid();
        if (last && text.isEmpty())
            break; // the empty line after a final line break is not one of the lines
        layout->blockBoundingRect(block); // lays the block out, as the box shows it
        const QTextLayout *lineLayout = block.layout();
        const int count = lineLayout->lineCount();
        if (count == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const QTextLine line = lineLayout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    return most >= 0 ? lines.mid(0, most) : lines;
}

void AdviceMemo::setWordWrap(bool on)
{
    if (on == wordWrap())
        return;
    setLineWrapMode(on ? WidgetWidth : NoWrap);
    showFromTop();
}

void AdviceMemo::setScrollBars(AdviceState::ScrollBars bars)
{
    if (bars == m_scrollBars)
        return;
    m_scrollBars = bars;
    const bool vertical = bars != AdviceState::ScrollBars::None;
    const bool horizontal = bars == AdviceState::ScrollBars::Both;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    showFromTop();
}

void AdviceMemo::setBackground(const QColor &colour)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    setPalette(p);
}

QColor AdviceMemo::background() const
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void AdviceMemo::setEditable(bool editable)
{
    setReadOnly(!editable);
    if (!editable)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void AdviceMemo::showFromTop()
{
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

qsizetype AdviceMemo::savedSize() const
{
    // Every character once, and every paragraph break once more for its CR LF (no other
    // line break ever enters the box).
    const QTextDocument *text = document();
    return (text->characterCount() - 1) + (text->blockCount() - 1);
}

qsizetype AdviceMemo::roomReplacingSelection() const
{
    const QString selected = textCursor().selectedText();
    const qsizetype selectedSize = selected.size() + selected.count(ParagraphBreak);
    return AdviceCapacity - (savedSize() - selectedSize);
}

void AdviceMemo::keyPressEvent(QKeyEvent *event)
{
    if (movedOnShownLine(event))
        return;
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (enter && !(modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier))) {
        if (roomReplacingSelection() < CrLf.size()) {
            Dialogs::beep();
            event->accept();
            return;
        }
        // The box has one kind of line break: Shift+Enter makes the same as Enter.
        QKeyEvent plain = changedKey(*event, modifiers & ~Qt::ShiftModifier, event->text());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    // The text of any other key goes in only when the box can keep all of it, composed
    // (a letter and its accent given apart are the one character the file holds).
    const QString typed = event->text().normalized(QString::NormalizationForm_C);
    const bool fits =
        std::all_of(typed.cbegin(), typed.cend(), AdviceKeepsCharacter) && typed.size() <= roomReplacingSelection();
    if (fits && typed == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (fits) {
        QKeyEvent composed = changedKey(*event, modifiers, typed);
        QPlainTextEdit::keyPressEvent(&composed);
        event->setAccepted(composed.isAccepted());
        return;
    }
    if (typesText(*event)) {
        Dialogs::beep();
        event->accept();
        return;
    }
    // A short-cut, or a key that moves or deletes, still does its work; its text, which
    // the editor would not type anyway, is kept out all the same.
    QKeyEvent textless = changedKey(*event, modifiers, QString());
    QPlainTextEdit::keyPressEvent(&textless);
    event->setAccepted(textless.isAccepted());
}

void AdviceMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly() || event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The committed text replaces the selection; what is being composed is not text yet.
    // What is left out of it is refused as a typed key is, with the beep alone.
    const AdviceInsertion held = InsertIntoAdvice(event->commitString(), roomReplacingSelection());
    if (held.leftOut())
        Dialogs::beep();
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(held.text, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
    event->setAccepted(kept.isAccepted());
}

bool AdviceMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void AdviceMemo::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    const AdviceInsertion held = InsertIntoAdvice(source->text(), roomReplacingSelection());
    if (!held.text.isEmpty() || !held.leftOut()) { // when nothing of it fits, what is selected stays
        textCursor().insertText(held.text);
        ensureCursorVisible();
    }
    if (!held.leftOut())
        return;
    // Once per paste or drop the user is told what was left out, when the paste or the
    // drop is over: a drop is answered to the program it comes from first.
    Dialogs::beep();
    QMetaObject::invokeMethod(
        this,
        [message = LeftOutMessage(held)] { Dialogs::message(DialogKind::Information, message, {DialogButton::OK}); },
        Qt::QueuedConnection);
}

void AdviceMemo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    if (!menu)
        return;
    // Where the desktop asks for right-to-left helpers, the standard menu has a submenu
    // that inserts Unicode control characters, none of which Windows-1252 has.
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->menu())
            menu->removeAction(action);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool AdviceMemo::movedOnShownLine(QKeyEvent *event)
{
    using Keys = QKeySequence::StandardKey;
    const auto is = [event](std::initializer_list<Keys> keys) {
        return std::any_of(keys.begin(), keys.end(), [event](Keys key) { return event->matches(key); });
    };
    const bool end = is({Keys::MoveToEndOfLine, Keys::SelectEndOfLine});
    const bool home = is({Keys::MoveToStartOfLine, Keys::SelectStartOfLine});
    const bool vertical =
        is({Keys::MoveToNextLine, Keys::MoveToPreviousLine, Keys::SelectNextLine, Keys::SelectPreviousLine});
    const bool select =
        is({Keys::SelectEndOfLine, Keys::SelectStartOfLine, Keys::SelectNextLine, Keys::SelectPreviousLine});
    const std::optional<QTextLine> ended = lineEndedByCursor();
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return false; // pressed before the key that moves, if any: nothing moves yet
    default: break;
    }
    m_shownAtLineEnd = -1;
    if (ended)
        viewport()->update(); // the cursor is shown where it stands from now on
    if (ended && end) {
        // Already at the end of the line it is shown on: End changes nothing.
        m_shownAtLineEnd = textCursor().position();
        event->accept();
        return true;
    }
    if (ended && (home || vertical)) {
        // The key acts from the line the cursor is shown on: from its last character, with
        // the line's end as where a move up or down aims.
        QTextCursor cursor = textCursor();
        const int lineEnd = cursor.positionInBlock();
        cursor.setPosition(cursor.position() - 1, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        cursor.setVerticalMovementX(int(ended->cursorToX(lineEnd)));
        setTextCursor(cursor);
    }
    if (!end && !vertical)
        return false;
    // Qt's End goes to the end of the line, and before the space that ends a line cut at a
    // word boundary. A line cut inside a word ends where the next one starts: there the
    // cursor would be shown at the start of the next line, and a second End would go on to
    // its end. Up and Down may stop there too, at the end of a line shorter than where they
    // aim. The cursor is shown at the end of the line the key went to.
    const QTextCursor before = textCursor();
    const QTextLayout *layout = before.block().layout();
    const QTextLine line = layout->lineForTextPosition(before.positionInBlock());
    QPlainTextEdit::keyPressEvent(event);
    const QTextCursor after = textCursor();
    if (!line.isValid() || after.block() != before.block())
        return true;
    int wentTo = line.lineNumber(); // End
    if (vertical)
        wentTo += after.position() > before.position() ? 1 : -1;
    if (wentTo < 0 || wentTo + 1 >= layout->lineCount())
        return true; // the last line of a paragraph ends where the paragraph does
    const QTextLine target = layout->lineAt(wentTo);
    if (after.positionInBlock() == target.textStart() + target.textLength() && after.position() != before.position()) {
        m_shownAtLineEnd = after.position();
        viewport()->update();
    }
    return true;
}

std::optional<QTextLine> AdviceMemo::lineEndedByCursor() const
{
    if (m_shownAtLineEnd < 0 || !wordWrap())
        return std::nullopt;
    const QTextCursor cursor = textCursor();
    if (cursor.position() != m_shownAtLineEnd)
        return std::nullopt;
    const QTextLayout *layout = cursor.block().layout();
    const QTextLine line = layout->lineForTextPosition(cursor.positionInBlock());
    if (!line.isValid() || line.lineNumber() == 0 || line.textStart() != cursor.positionInBlock())
        return std::nullopt;
    return layout->lineAt(line.lineNumber() - 1);
}

QRectF AdviceMemo::cursorAtLineEndRect(const QTextLine &line) const
{
    // Where Qt draws the cursor on a line: from the line's leading down, its ascent and
    // descent high.
    const QTextBlock block = textCursor().block();
    const QPointF at = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    const qreal x = at.x() + line.cursorToX(textCursor().positionInBlock());
    const qreal y = at.y() + line.y() + line.height() - line.ascent() - line.descent();
    return QRectF(x, y, cursorWidth(), line.ascent() + line.descent());
}

void AdviceMemo::mousePressEvent(QMouseEvent *event)
{
    // A click places the cursor where it is shown.
    if (m_shownAtLineEnd >= 0)
        viewport()->update();
    m_shownAtLineEnd = -1;
    QPlainTextEdit::mousePressEvent(event);
}

bool AdviceMemo::longLineOnView() const
{
    if (wordWrap())
        return false;
    const int bottom = viewport()->height();
    qreal top = contentOffset().y();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && top <= bottom; block = block.next()) {
        if (IsLongParagraph(block))
            return true;
        top += blockBoundingRect(block).height();
    }
    return false;
}

void AdviceMemo::paintEvent(QPaintEvent *event)
{
    // Qt draws each paragraph on view whole. Without word wrap a long paragraph is one line,
    // which took a tenth of a second and more to draw at each paint, every blink of the
    // cursor included: on a busy machine the window then did nothing else. The paragraphs
    // on view are drawn here as Qt draws them, a long line only as far as it is on view;
    // and so is the cursor that End left at the end of a line cut inside a word, which Qt
    // would draw at the start of the next.
    const std::optional<QTextLine> ended = lineEndedByCursor();
    if (!longLineOnView() && !ended) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    const auto *layout = static_cast<const WordWrapLayout *>(document()->documentLayout());
    QPainter painter(viewport());
    QPointF offset = contentOffset();
    // As Qt: nothing drawn in the margin right of the text, but the cursor.
    QRect area = event->rect();
    const qreal textWidth = std::max(qreal(viewport()->width()), layout->documentSize().width());
    area.setRight(std::min(area.right(), int(offset.x() + textWidth - document()->documentMargin()) + cursorWidth()));
    painter.setClipRect(area);
    painter.setBrushOrigin(offset);
    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    painter.setPen(context.palette.text().color());
    const bool showsCursor = !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);

    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() <= viewport()->height();
         block = block.next()) {
        const QRectF bounds = blockBoundingRect(block).translated(offset);
        if (bounds.bottom() >= area.top() && bounds.top() <= area.bottom()) {
            const int start = block.position();
            QList<QTextLayout::FormatRange> selections;
            for (const QAbstractTextDocumentLayout::Selection &selection : context.selections) {
                const int from = selection.cursor.selectionStart() - start;
                const int to = selection.cursor.selectionEnd() - start;
                if (from < block.length() && to > 0 && to > from)
                    selections << QTextLayout::FormatRange {from, to - from, selection.format};
            }
            int cursor = -1;
            if (showsCursor && context.cursorPosition >= start && context.cursorPosition < start + block.length())
                cursor = context.cursorPosition - start;
            else if (!isReadOnly() && context.cursorPosition < -1 && !block.layout()->preeditAreaText().isEmpty())
                cursor = block.layout()->preeditAreaPosition() - (context.cursorPosition + 2); // in what is composed
            if (cursor >= 0 && overwriteMode() && cursor < block.length() - 1) {
                // The overwriting cursor is the character it stands on, in reverse.
                QTextCharFormat reverse;
                reverse.setForeground(palette().base());
                reverse.setBackground(palette().text());
                selections << QTextLayout::FormatRange {cursor, 1, reverse};
                cursor = -1;
            }
            const bool drawnAtLineEnd = cursor >= 0 && ended && block == textCursor().block();
            if (drawnAtLineEnd)
                cursor = -1;
            if (IsLongParagraph(block) && !wordWrap()) {
                layout->drawOnView(painter, block, offset, area, selections, cursor, cursorWidth());
            } else {
                block.layout()->draw(&painter, offset, selections, area);
                if (cursor >= 0)
                    block.layout()->drawCursor(&painter, offset, cursor, cursorWidth());
            }
            if (drawnAtLineEnd) {
                // As Qt draws a cursor: the colours under it reversed where the device can.
                const QPainter::CompositionMode mode = painter.compositionMode();
                if (painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
                    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
                painter.fillRect(cursorAtLineEndRect(*ended), painter.pen().brush());
                painter.setCompositionMode(mode);
            }
        }
        offset.ry() += bounds.height();
    }
    if (ended) {
        // Qt repaints the cursor where it would stand, at the start of the next line, each
        // time it blinks: the place where it is shown is repainted with it.
        const QRect shown = cursorAtLineEndRect(*ended).toAlignedRect() & viewport()->rect();
        if (!shown.isEmpty() && !event->region().contains(shown))
            viewport()->update(shown);
    }
}
