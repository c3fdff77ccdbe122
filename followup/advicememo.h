#pragma once
// AdviceMemo: the multi-line box of the advice text (Memo2).
//
// It holds only characters that Windows-1252 has, so that saving never changes what
// the user typed: any other character typed, pasted or dropped is refused with a beep.
// Enter starts a new line (Shift+Enter too: the text knows no other break); Tab moves
// on to the next control.
//
// Its text is the advice text with CR LF line breaks. Its lines are the lines it shows:
// with word wrap on, each wrapped piece of a paragraph is one line, and a last empty
// line is not counted.

#include "followup/advicestate.h"

#include <QPlainTextEdit>
#include <QStringList>

class AdviceMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit AdviceMemo(QWidget *parent = nullptr);

    QString adviceText() const;
    void setAdviceText(const QString &text);

    QStringList shownLines() const;
    int lineCount() const { return int(shownLines().size()); }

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

    // The characters of `text` the box can hold, line breaks of any kind made its own.
    // `refused` tells whether any had to be left out.
    static QString HeldText(const QString &text, bool *refused);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void showFromTop();
    void layOutAtItsSize() const;

    AdviceState::ScrollBars m_scrollBars = AdviceState::ScrollBars::Vertical;
};
