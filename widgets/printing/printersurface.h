#pragma once
// The print layout's surface on a real printer: a QPainter that is drawing a job on a
// printer, in the job font, with the font's measures at the printer's resolution.

#include "core/printing/printlayout.h"

#include <QFontMetrics>

class QPagedPaintDevice;
class QPainter;

class PrinterSurface : public PrintSurface
{
public:
    // `painter` is active on `device` (a printer) and already holds the job font and colour.
    PrinterSurface(QPagedPaintDevice &device, QPainter &painter);

    QSize pageSize() const override;
    QSize textExtent(const QByteArray &run) const override;
    int textMetricHeight() const override;
    int averageCharWidth() const override;
    void drawRun(int x, int y, const QByteArray &run) override;
    void newPage() override;

    // Pages started so far, the first one included.
    int pageCount() const { return m_pages; }

private:
    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    QFontMetrics m_metrics;
    int m_pages = 1;
};
