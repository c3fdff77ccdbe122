#include "core/printing/printlayout.h"

#include <QtGlobal>

namespace {

constexpr char Tab = 9;
constexpr char LineFeed = 10;
constexpr char FormFeed = 12;
constexpr char CarriageReturn = 13;

bool movesThePen(char c)
{
    return c == Tab || c == LineFeed || c == FormFeed || c == CarriageReturn;
}

// a × b / c rounded to the nearest whole number, halves away from zero.
int scaledRounded(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return 0;
    const qint64 product = a * b;
    const qint64 half = c / 2;
    return int(product >= 0 ? (product + half) / c : (product - half) / c);
}

class Layout
{
public:
    explicit Layout(PrintSurface &surface)
        : m_surface(surface), m_page(surface.pageSize()), m_tab(TabWidth(surface.averageCharWidth()))
    { }

    void printLine(const QByteArray &line)
    {
        qsizetype i = 0;
        while (i < line.size()) {
            if (movesThePen(line[i])) {
                control(line[i]);
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < line.size() && !movesThePen(line[end]))
                ++end;
            printRun(line.mid(i, end - i));
            i = end;
        }
        lineBreak();
    }

private:
    void control(char c)
    {
        switch (c) {
        case Tab:
            // With no distance between stops (a font without width) a TAB cannot move.
            if (m_tab > 0)
                m_x = TabStop(m_x, m_tab);
            if (m_x > m_page.width())
                lineBreak();
            break;
        case LineFeed: lineBreak(); break;
        case FormFeed: newPage(); break;
        default: break; // CR prints nothing
        }
    }

    void printRun(QByteArray rest)
    {
        while (!rest.isEmpty()) {
            QByteArray part = rest;
            QSize extent = m_surface.textExtent(part);
            while (!part.isEmpty() && m_x + extent.width() > m_page.width()) {
                part.chop(1);
                extent = m_surface.textExtent(part);
            }
            if (part.isEmpty()) {
                if (m_x > 0) {
                    // Not even one character fits after what the line holds: go on at
                    // the left edge of the next printed line.
                    lineBreak();
                    continue;
                }
                // A character wider than the whole page is drawn all the same, else the
                // rest of the run would never shrink.
                part = rest.left(1);
                extent = m_surface.textExtent(part);
            }
            m_surface.drawRun(m_x, m_y, part);
            if (extent.height() > m_h)
                m_h = extent.height() + 2;
            if (part.size() == rest.size()) {
                m_x += extent.width();
                return;
            }
            rest.remove(0, part.size());
            lineBreak();
        }
    }

    // After a line with text the page ends once the pen is less than two of its heights
    // above the bottom; after an empty line (h = 0) only once the pen is below the bottom
    // edge itself, so a text line may follow an empty one with its top still on the page.
    void lineBreak()
    {
        const int ended = m_h;
        m_x = 0;
        m_y += ended > 0 ? ended : m_surface.textMetricHeight();
        if (m_y > m_page.height() - 2 * ended)
            newPage();
        m_h = 0;
    }

    void newPage()
    {
        m_surface.newPage();
        m_x = 0;
        m_y = 0;
    }

    PrintSurface &m_surface;
    const QSize m_page;
    const int m_tab;
    int m_x = 0;
    int m_y = 0;
    int m_h = 0;
};

} // namespace

int TabWidth(int averageCharWidth)
{
    return int(quint16(8 * averageCharWidth));
}

int TabStop(int x, int tabWidth)
{
    return x + tabWidth - ((x + tabWidth + 1) % tabWidth) + 1;
}

void LayOutLines(const QList<QByteArray> &lines, PrintSurface &surface)
{
    Layout layout(surface);
    for (const QByteArray &line : lines)
        layout.printLine(line);
}

int FontPoints(int pixels, int displayDpi)
{
    return scaledRounded(pixels, 72, displayDpi);
}

int FontDots(int points, int printerDpi)
{
    return scaledRounded(points, printerDpi, 72);
}
