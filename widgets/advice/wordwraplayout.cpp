#include "widgets/advice/wordwraplayout.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Qt checks a whole word against the line's width, and a line broken anywhere character
// by character, keeping in hand the overhang of the last character: a word that ends a
// character or two past where the characters stopped may still fit. Four is a margin.
constexpr int ReachOfAWholeWord = 4;

// A paragraph this long keeps what its layout worked out of its characters (their
// shapes, where the text may break), which Qt otherwise works out again over the whole
// paragraph each time the cursor is placed or drawn: a tenth of a second and more for a
// mebibyte. A short paragraph does it in no time, and keeps no memory for it.
constexpr int LongParagraph = 4096;

// Of an unwrapped long line, what is drawn reaches this far past each side of the area
// being painted, and a few characters further, so that a character cut by the edge, and
// its neighbours' overhang and kerning, come out as on the whole line.
constexpr qreal DrawnBeyondTheEdge = 64;
constexpr int CharactersBeyondTheEdge = 4;
// Qt shapes a line in pieces: a tab is one, and a run of other characters is cut every so
// many characters (Qt's own length, in its text engine), with no kerning across the cuts.
constexpr int QtShapedPieceLength = 4096;

// Where Qt may end a line when it wraps at word boundaries: before each place the text
// may be broken (after a space, after a hyphen, …), and after each space it breaks at (a
// no-break space is not one).
std::vector<bool> wordBoundaries(const QString &text)
{
    std::vector<bool> boundary(size_t(text.size()) + 1, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        boundary[size_t(at)] = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace() && text[i].decompositionTag() != QChar::NoBreak)
            boundary[size_t(i) + 1] = true;
    }
    return boundary;
}

bool anyWithin(const std::vector<bool> &boundary, qsizetype from, qsizetype to)
{
    to = std::min(to, qsizetype(boundary.size()) - 1);
    for (qsizetype at = from; at <= to; ++at) {
        if (boundary[size_t(at)])
            return true;
    }
    return false;
}

// Lays the `layout` of a block of `text` out in lines of `width`, each placed as Qt's
// plain text layout places it.
void layOutLines(QTextLayout &layout, const QString &text, const QTextOption &words, qreal width, qreal margin)
{
    QTextOption anywhere = words;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    const std::vector<bool> boundary = wordBoundaries(text);

    layout.beginLayout();
    qreal height = 0;
    for (;;) {
        layout.setTextOption(anywhere);
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        const qsizetype start = line.textStart();
        const qsizetype end = start + line.textLength();
        if (end < text.size() && anyWithin(boundary, start + 1, end + ReachOfAWholeWord)) {
            layout.setTextOption(words);
            line.setLineWidth(width);
        }
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout.endLayout();
    layout.setTextOption(words);
}

} // namespace

bool IsLongParagraph(const QTextBlock &block)
{
    return block.length() > LongParagraph;
}

WordWrapLayout::WordWrapLayout(QTextDocument *document, QWidget *viewport)
    : QPlainTextDocumentLayout(document), m_viewport(viewport)
{
    setPaintDevice(viewport);
}

bool WordWrapLayout::wrapsWords() const
{
    return document()->defaultTextOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QRectF WordWrapLayout::blockBoundingRect(const QTextBlock &block) const
{
    // Qt's layout lays out a block that has no lines yet; this one does it first.
    if (block.isValid() && block.layout()->lineCount() == 0) {
        if (wrapsWords())
            wrap(block);
        else if (IsLongParagraph(block))
            block.layout()->setCacheEnabled(true);
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void WordWrapLayout::keepShapesOfLongParagraphs(int from, int to) const
{
    // Only the long ones are touched: a paragraph's layout is made when it is first asked
    // for, and a text of half a million short paragraphs would make them all here.
    const QTextDocument *text = document();
    const QTextBlock last = text->findBlock(to);
    for (QTextBlock block = text->findBlock(from); block.isValid(); block = block.next()) {
        if (IsLongParagraph(block))
            block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
}

void WordWrapLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *text = document();
    const QTextBlock block = text->findBlock(from);
    const bool inOneBlock = block == text->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    if (!wrapsWords() || !inOneBlock || text->blockCount() != m_blockCount || !block.isValid()) {
        // Paragraphs added or removed: Qt's layout only marks them to be laid out again.
        // Without wrapping Qt lays out a paragraph changed inside at once, its way.
        if (!wrapsWords())
            keepShapesOfLongParagraphs(from, from + charsAdded);
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        m_blockCount = text->blockCount();
        return;
    }
    // A change inside one paragraph, which Qt's layout would lay out again its own way
    // before anything asks for it. A box not on view (its text loaded, its font given)
    // lays it out when it is asked for; a box on view lays it out here, then is told what
    // to paint.
    QTextBlock changed = block;
    if (!m_viewport->isVisible()) {
        changed.clearLayout();
        const int linesBefore = text->lineCount();
        changed.setLineCount(block.isVisible() ? 1 : 0);
        if (text->lineCount() != linesBefore)
            announceSize();
        emit update(QRectF(0., -text->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    const QRectF before = blockBoundingRect(block);
    changed.clearLayout();
    const QRectF after = blockBoundingRect(block);
    if (after.height() == before.height())
        emit updateBlock(block);
    else
        emit update(QRectF(0., -text->documentMargin(), 1000000000., 1000000000.));
}

int WordWrapLayout::lineCountUpTo(const QTextBlock &block, int most) const
{
    const QString text = block.text();
    if (!wrapsWords() || block.layout()->lineCount() > 0 || text.size() <= LongParagraph) {
        blockBoundingRect(block);
        return std::min(block.layout()->lineCount(), most);
    }
    // The beginning of the paragraph laid out apart, longer each time until it makes the
    // lines asked for. Its last line may end where the beginning is cut, the others are
    // the paragraph's own.
    for (qsizetype size = LongParagraph;; size *= 2) {
        if (size >= text.size()) {
            blockBoundingRect(block);
            return std::min(block.layout()->lineCount(), most);
        }
        QTextLayout beginning(text.first(size), document()->defaultFont(), m_viewport);
        layOutLines(beginning, beginning.text(), document()->defaultTextOption(), lineWidth(),
                    document()->documentMargin());
        if (beginning.lineCount() - 1 >= most)
            return most;
    }
}

qreal WordWrapLayout::lineWidth() const
{
    // As Qt's layout: a box not laid out yet has no width, and its lines none either.
    const qreal margin = document()->documentMargin();
    return m_viewport->width() > 0 ? qreal(m_viewport->width()) - 2 * margin : qreal(INT_MAX);
}

void WordWrapLayout::wrap(const QTextBlock &block) const
{
    const QTextDocument *text = document();
    QTextLayout *layout = block.layout();
    layout->setCacheEnabled(block.length() > LongParagraph);
    layOutLines(*layout, block.text(), text->defaultTextOption(), lineWidth(), text->documentMargin());

    const int linesBefore = text->lineCount();
    QTextBlock laidOut = block;
    laidOut.setLineCount(block.isVisible() ? layout->lineCount() : 0);
    if (text->lineCount() != linesBefore)
        announceSize();
}

void WordWrapLayout::announceSize() const
{
    // The box sets its scroll bars again, asking for the lines at its bottom: lines laid
    // out meanwhile are counted by the scroll bars it is setting.
    if (m_announcing)
        return;
    const QScopedValueRollback announcing(m_announcing, true);
    auto *self = const_cast<WordWrapLayout *>(this);
    emit self->documentSizeChanged(documentSize());
}

void WordWrapLayout::drawOnView(QPainter &painter, const QTextBlock &block, const QPointF &offset, const QRectF &clip,
                                const QList<QTextLayout::FormatRange> &selections, int cursorPosition,
                                int cursorWidth) const
{
    const QTextLayout *whole = block.layout();
    if (whole->lineCount() != 1 || !whole->preeditAreaText().isEmpty()) {
        // Not one laid-out line, or an input method's text being composed in it: as Qt draws it.
        whole->draw(&painter, offset, selections, clip);
        if (cursorPosition >= 0)
            whole->drawCursor(&painter, offset, cursorPosition, cursorWidth);
        return;
    }
    const QTextLine line = whole->lineAt(0);
    const QString text = block.text();

    // The characters on view, and a few more on each side. The part starts where Qt starts
    // a piece of the line that it shapes on its own (after a tab, and every so many
    // characters from there), so that its characters are shaped, and kerned, as there.
    const qreal left = clip.left() - offset.x() - DrawnBeyondTheEdge;
    const qreal right = clip.right() - offset.x() + DrawnBeyondTheEdge;
    const int firstOnView =
        std::max(0, line.xToCursor(left, QTextLine::CursorBetweenCharacters) - CharactersBeyondTheEdge);
    const int pieceStart = firstOnView > 0 ? int(text.lastIndexOf(u'\t', firstOnView - 1)) + 1 : 0;
    const int from = pieceStart + (firstOnView - pieceStart) / QtShapedPieceLength * QtShapedPieceLength;
    int to =
        std::min(int(text.size()), line.xToCursor(right, QTextLine::CursorBetweenCharacters) + CharactersBeyondTheEdge);
    while (to < text.size() && !whole->isValidCursorPosition(to))
        ++to;

    // Those characters laid out apart, where the whole line has them. Tabs stop where they
    // stop on the whole line: every tab width from its start. The part is given those stops,
    // counted from its own start, in the units of the text option (which the device's
    // resolution scales as it scales the tab width).
    const qreal start = line.cursorToX(from);
    const qreal fromLineStart = start - line.x();
    QTextOption option = document()->defaultTextOption();
    const qreal tabWidth = tabWidthOnView();
    const qreal scale = tabWidth / (option.tabStopDistance() > 0 ? option.tabStopDistance() : 80);
    QList<QTextOption::Tab> stops;
    const qreal reach = right - start + tabWidth * (CharactersBeyondTheEdge + 2);
    for (qreal stop = (std::floor(fromLineStart / tabWidth) + 1) * tabWidth - fromLineStart; stop < reach;
         stop += tabWidth)
        stops << QTextOption::Tab(stop / scale, QTextOption::LeftTab);
    option.setTabs(stops);
    QTextLayout part(text.mid(from, to - from), document()->defaultFont(), m_viewport);
    part.setTextOption(option);
    part.beginLayout();
    QTextLine piece = part.createLine();
    piece.setLeadingIncluded(true);
    piece.setLineWidth(line.width());
    // On the line's baseline, whatever the heights of the characters left out.
    piece.setPosition(QPointF(start, line.y() + line.ascent() - piece.ascent()));
    part.endLayout();

    QList<QTextLayout::FormatRange> partSelections;
    for (const QTextLayout::FormatRange &selection : selections) {
        // A selection that goes on past the end of the paragraph keeps going past its end.
        const int end = selection.start + selection.length;
        QTextLayout::FormatRange kept = selection;
        kept.start = std::max(selection.start, from) - from;
        kept.length = (to < text.size() ? std::min(end, to) : end) - from - kept.start;
        if (kept.length > 0)
            partSelections << kept;
    }
    part.draw(&painter, offset, partSelections, clip);
    if (cursorPosition >= from && cursorPosition <= to)
        part.drawCursor(&painter, offset, cursorPosition - from, cursorWidth);
}

qreal WordWrapLayout::tabWidthOnView() const
{
    // What a tab at the start of a line takes, as the text option and the device make it.
    QTextLayout tab(QStringLiteral("\tx"), document()->defaultFont(), m_viewport);
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    tab.setTextOption(option);
    tab.beginLayout();
    QTextLine line = tab.createLine();
    line.setLineWidth(qreal(INT_MAX));
    tab.endLayout();
    return line.cursorToX(1);
}
