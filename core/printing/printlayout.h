#pragma once
// The layout of a printout: lines of single-byte text (Windows-1252) laid out from the top
// of the first page downwards, page after page, with no margin of the program's own. The
// rules live here, apart from the printer, so that they hold on any back end.
//
// The pen is at (x, y) in dots, (0, 0) being the top-left corner of the printable area;
// h is the height of the printed line in progress plus 2 dots, or 0 while nothing has
// been drawn on it.

#include <QByteArray>
#include <QList>
#include <QSize>

// What the layout draws on: one page after another of a print job that is already open.
// All measures are in device dots, for the job font.
class PrintSurface
{
public:
    virtual ~PrintSurface() = default;
    // Width W and height H of the printable area.
    virtual QSize pageSize() const = 0;
    // Width and height of a run of characters drawn in one go.
    virtual QSize textExtent(const QByteArray &run) const = 0;
    // The font's height from the top of its tallest character to the bottom of its
    // deepest (without leading): how far an empty line advances.
    virtual int textMetricHeight() const = 0;
    virtual int averageCharWidth() const = 0;
    // Draws `run` with its top-left corner at (x, y).
    virtual void drawRun(int x, int y, const QByteArray &run) = 0;
    // Ends the current page and starts the next.
    virtual void newPage() = 0;
};

// The distance T between tab stops: 8 average characters, kept to 16 bits.
int TabWidth(int averageCharWidth);
// Where a TAB at `x` takes the pen: the next multiple of T, or the one after it when x
// is one dot short of a multiple.
int TabStop(int x, int tabWidth);

// Prints each line, then a line break. TAB, LF, CR and FF act on the pen; every other
// character, control characters included, is drawn as the font shows it. A run too wide
// for the rest of the line continues at the left edge of the next printed line, cut at
// the character that meets the right edge.
void LayOutLines(const QList<QByteArray> &lines, PrintSurface &surface);

// The job font keeps the caller's size in points: the points of a font `pixels` high on
// a display of `displayDpi`, and the height in dots of those points on a printer of
// `printerDpi`, each rounded to the nearest whole number.
int FontPoints(int pixels, int displayDpi);
int FontDots(int points, int printerDpi);
