#include "widgets/advice/advicememo.h"

#include "core/encoding/windows1252.h"
#include "widgets/dialogs/dialogs.h"
#include "core/followup/advicefile.h"
#include "core/followup/adviceinsertion.h"
#include "widgets/advice/wordwraplayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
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
    // The text of any other key goes in only when the box can keep all of it.
    const QString typed = event->text();
    const bool fits =
        std::all_of(typed.cbegin(), typed.cend(), AdviceKeepsCharacter) && typed.size() <= roomReplacingSelection();
    if (fits) {
        QPlainTextEdit::keyPressEvent(event);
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
