/*
 * Measures and draws runs of Windows-1252 text on a paged device. The font metrics are taken once,
 * at construction, so the painter must already hold the job font. Drawing and page changes both
 * process pending events, so other code may run in between.
 */
#include "widgets/printing/printersurface.h"

#include "core/encoding/windows1252.h"
#include "core/product/errors.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

PrinterSurface::PrinterSurface(QPagedPaintDevice &device, QPainter &painter)
    : m_device(device), m_painter(painter), m_metrics(painter.fontMetrics())
{ }

QSize PrinterSurface::pageSize() const
{
    // A printer's paint device is its printable area, in device dots.
    return QSize(m_device.width(), m_device.height());
}

QSize PrinterSurface::textExtent(const QByteArray &run) const
{
    return QSize(m_metrics.horizontalAdvance(DecodeWindows1252(run)), m_metrics.height());
}

int PrinterSurface::textMetricHeight() const
{
    return m_metrics.height();
}

int PrinterSurface::averageCharWidth() const
{
    return m_metrics.averageCharWidth();
}

void PrinterSurface::drawRun(int x, int y, const QByteArray &run)
{
    // `y` is the top of the line but drawText() takes the baseline: 100 with an ascent of 30 draws
    // at 130.
    m_painter.drawText(x, y + m_metrics.ascent(), DecodeWindows1252(run));
    // The window stays live while the job is drawn.
    QCoreApplication::processEvents();
}

void PrinterSurface::newPage()
{
    if (!m_device.newPage())
        throw VolutrixError(QStringLiteral("Erreur d'écriture dans le flux"));
    ++m_pages;
    QCoreApplication::processEvents();
}
