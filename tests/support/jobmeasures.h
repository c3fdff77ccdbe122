#pragma once
// What the layout rules give for a job on a printer: the line spacing and the lines a page
// holds, in dots and in points, worked out from the printer and the font on their own.

#include "core/printing/printlayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPrinter>

// The text lines of `lineDots` each that a page `pageDots` high holds: a new page begins
// after the line that leaves the pen below H - 2 line heights.
inline int LinesPerPage(int lineDots, int pageDots)
{
    int lines = 1;
    while (lines * lineDots <= pageDots - 2 * lineDots)
        ++lines;
    return lines;
}

struct JobMeasures
{
    int dpi = 0;
    int lineDots = 0; // a text line advances its height + 2 dots
    int pageDots = 0; // height of the printable area
    int linesPerPage = 0;
    double lineSpacing = 0; // points
    double left = 0; // the printable area's left and top edges on the sheet, points
    double top = 0;
    QFontMetrics metrics {QFont()};

    // Pages of a job of `lines` text lines that each fit the width of the page.
    int pagesFor(int lines) const { return lines / linesPerPage + 1; }
};

inline JobMeasures measuresFor(QPrinter &printer, const QFont &font)
{
    JobMeasures m;
    m.dpi = printer.resolution();
    QFont job(font);
    job.setPixelSize(FontDots(FontPoints(font.pixelSize(), 96), m.dpi));
    m.metrics = QFontMetrics(job, &printer);
    m.lineDots = m.metrics.height() + 2;
    m.pageDots = printer.height();
    m.linesPerPage = LinesPerPage(m.lineDots, m.pageDots);
    m.lineSpacing = m.lineDots * 72.0 / m.dpi;
    // The printable area begins at a whole dot of the printer.
    const QRect area = printer.pageLayout().paintRectPixels(m.dpi);
    m.left = area.left() * 72.0 / m.dpi;
    m.top = area.top() * 72.0 / m.dpi;
    return m;
}
