#pragma once
// AdviceMemo: the multi-line box of the advice text (Memo2).
//
// Whatever it holds can be saved and read back whole at the next start:
// - only characters that Windows-1252 has (and no NUL, which would end the text when
//   it is read back), so that saving never changes what the user typed;
// - no more than the advice file can bring back (AdviceCapacity characters, each line
//   break counted as its two characters CR LF, which is the size of the saved file).
// Whatever would break either rule is refused with the system beep, whichever way it
// comes: a typed key (with any modifiers) or Enter inserts nothing; a paste, a drop or
// an input method's text inserts what the box can take (followup/adviceinsertion.h), and
// after a paste or a drop an "Information" message says what was left out. Undo and
// redo only go back and forth between texts the box has held. What an input method
// shows while the user composes is not text until the input method commits it.
//
// Enter starts a new line (Shift+Enter too: the text knows no other break); Tab moves
// on to the next control. Home, End and their Shift forms act on the line the cursor is
// shown on: End on a line cut inside a word (no space ends it) leaves the cursor shown at
// the end of that line, though it stands where the next line starts.
//
// Its text is the advice text with CR LF line breaks. Its lines are the lines it shows:
// with word wrap on, each wrapped piece of a paragraph is one line, and a last empty
// line is not counted.

#include "core/followup/advicestate.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextLine>

#include <optional>

class AdviceMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit AdviceMemo(QWidget *parent = nullptr);

    QString adviceText() const;
    void setAdviceText(const QString &text);

    QStringList shownLines() const;
    int lineCount() const { return int(shownLines().size()); }
    // The line count, or `most` when the box holds that many lines or more: only the
    // paragraphs that make the first `most` lines are laid out, and of a long paragraph
    // not laid out yet, only its beginning (apart from the box).
    int lineCountUpTo(int most) const;

    // Changing the word wrap or the scroll bars shows the text from the top again;
    // setting what is already set changes nothing.
    bool wordWrap() const { return lineWrapMode() != NoWrap; }
    void setWordWrap(bool on);
    AdviceState::ScrollBars scrollBars() const { return m_scrollBars; }
    void setScrollBars(AdviceState::ScrollBars bars);

    void setBackground(const QColor &colour);
    QColor background() const;
    // Read-only still lets the user select and move through the text by keyboard.
    void setEditable(bool editable);

    // The size of the text once saved: its characters, each line break counted as CR LF.
    qsizetype savedSize() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showFromTop();
    // Home, End and their Shift forms, and the vertical moves from the end of a line: true
    // when the key was taken here, false when Qt's own handling is to follow.
    bool movedOnShownLine(QKeyEvent *event);
    // When the cursor stands at the start of a wrapped line but is shown at the end of the
    // line before (after End), that line.
    std::optional<QTextLine> lineEndedByCursor() const;
    // Where the cursor is drawn at the end of that line, in the viewport.
    QRectF cursorAtLineEndRect(const QTextLine &line) const;
    // Whether a paragraph on view is one long line (no word wrap), drawn by the layout only
    // as far as it is on view.
    bool longLineOnView() const;
    void layOutAtItsSize() const;
    // The first `most` lines the box shows (all of them when `most` is negative).
    QStringList linesShown(qsizetype most) const;
    // How much more the text may grow when what is selected is replaced.
    qsizetype roomReplacingSelection() const;

    AdviceState::ScrollBars m_scrollBars = AdviceState::ScrollBars::Vertical;
    // The position where End left the cursor at the end of a line cut inside a word, while
    // it stays there (-1: none).
    int m_shownAtLineEnd = -1;
};
