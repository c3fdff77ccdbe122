#pragma once
// WordWrapLayout: the layout of a plain text box that wraps its paragraphs at word
// boundaries and breaks inside a word only when the word is wider than the line, in time
// that grows with the length of a paragraph, whatever it holds.
//
// Qt's own plain text layout gives the same lines, but to learn that a word does not fit
// it measures the word to its end, once for every line of it: a paragraph made of one
// word of a mebibyte, laid out in some 28 000 lines, took minutes and froze the window.
// Here each line is first laid out breaking anywhere, which looks no further than the
// line's width; only when a word boundary lies within that reach (or just past it) is the
// line laid out again by Qt at word boundaries, which then measures at most one long word
// to its end, and the next line starts inside that word, where no boundary is near.
//
// Only the wrapping changes: the box's lines, their heights and places, and everything
// the box does with them stay Qt's. A box without wrapping is laid out by Qt as before,
// but a long paragraph keeps what its layout worked out of its characters, wrapped or not
// (IsLongParagraph): without wrapping it is one line of a mebibyte, which Qt would shape
// again whole each time the cursor is placed or drawn, twice a second while it blinks.

#include <QList>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

class QPainter;

// Whether `block` is long enough for its layout to keep its shapes (and for the box to draw
// only what is on view of its line when it is not wrapped).
bool IsLongParagraph(const QTextBlock &block);

class WordWrapLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT
public:
    // The box's own viewport is the layout's paint device: its width is the width the
    // lines are wrapped at, as for Qt's layout of a box wrapped at the widget's width.
    WordWrapLayout(QTextDocument *document, QWidget *viewport);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // The number of lines `block` is wrapped into, counting no further than `most`. A long
    // paragraph not laid out yet is not laid out for it: only as much of its beginning as
    // makes those lines is laid out, apart.
    int lineCountUpTo(const QTextBlock &block, int most) const;

    // Draws `block`, a long paragraph laid out on one line without wrapping, as Qt draws its
    // layout at `offset` with `selections` (and the cursor at `cursorPosition` in it, when
    // not negative), but only what lies within `clip`: the characters on view, laid out
    // apart where the line has them. Drawing the whole line took Qt a tenth of a second
    // and more for a mebibyte, at each paint.
    void drawOnView(QPainter &painter, const QTextBlock &block, const QPointF &offset, const QRectF &clip,
                    const QList<QTextLayout::FormatRange> &selections, int cursorPosition, int cursorWidth) const;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool wrapsWords() const;
    qreal tabWidthOnView() const;
    // Has the paragraphs from `from` to `to` (positions in the text) that are long keep
    // their shapes, before Qt lays them out.
    void keepShapesOfLongParagraphs(int from, int to) const;
    qreal lineWidth() const;
    void wrap(const QTextBlock &block) const;
    // Tells the box that the number of lines changed, as Qt's layout does.
    void announceSize() const;

    QWidget *m_viewport;
    // The number of paragraphs as Qt's layout last knew it (it starts with one): a change
    // inside one paragraph that leaves their number alone is laid out here alone.
    int m_blockCount = 1;
    mutable bool m_announcing = false;
};
