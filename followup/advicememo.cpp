#include "followup/advicememo.h"

#include "app/shell/dialogs.h"
#include "app/encoding/windows1252.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The box keeps a paragraph break where the text has CR LF.
constexpr QChar ParagraphBreak = QChar::ParagraphSeparator;

} // namespace

AdviceMemo::AdviceMemo(QWidget *parent) : QPlainTextEdit(parent)
{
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
    layOutAtItsSize();
    QStringList lines;
    const auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const bool last = !block.next().isValid();
        if (last && text.isEmpty())
            break; // the empty line after a final line break is not one of the lines
        layout->ensureBlockLayout(block);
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
    return lines;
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

QString AdviceMemo::HeldText(const QString &text, bool *refused)
{
    QString held;
    held.reserve(text.size());
    bool left = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            held += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i; // CR LF is one break
        } else if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            held += u'\n';
        } else if (c.isNull() || !HeldByWindows1252(c)) {
            left = true; // a NUL would end the text when it is read back
        } else {
            held += c;
        }
    }
    if (refused)
        *refused = left;
    return held;
}

void AdviceMemo::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & Qt::ShiftModifier)) {
            // The box has one kind of line break: Shift+Enter makes the same as Enter.
            QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                            event->isAutoRepeat(), ushort(event->count()));
            QPlainTextEdit::keyPressEvent(&plain);
            event->setAccepted(plain.isAccepted());
            return;
        }
        // A key that would insert a character the code page lacks (control characters
        // are never inserted; Ctrl combinations are short-cuts) inserts nothing.
        const QString typed = event->text();
        const bool shortcut = event->modifiers() & Qt::ControlModifier;
        const bool lacking = std::any_of(typed.cbegin(), typed.cend(), [](QChar c) {
            return c.category() != QChar::Other_Control && !HeldByWindows1252(c);
        });
        if (lacking && !shortcut) {
            Dialogs::beep();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void AdviceMemo::inputMethodEvent(QInputMethodEvent *event)
{
    bool refused = false;
    const QString held = HeldText(event->commitString(), &refused);
    if (!refused) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    Dialogs::beep();
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(held, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
}

bool AdviceMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void AdviceMemo::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    bool refused = false;
    const QString held = HeldText(source->text(), &refused);
    if (refused)
        Dialogs::beep();
    textCursor().insertText(held);
    ensureCursorVisible();
}
