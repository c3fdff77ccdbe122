/*
 * Builds a separate QPrinter and carries the settings over one at a time, since QPrinter cannot be
 * copied.
 */
#include "app/printing/printersettings.h"

std::unique_ptr<QPrinter> CopyOfPrinter(const QPrinter &printer)
{
    auto copy = std::make_unique<QPrinter>(QPrinter::HighResolution);
    copy->setOutputFormat(printer.outputFormat());
    // PDF output is identified by its file and other output by its printer name, so just the
    // matching one is carried over.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        copy->setOutputFileName(printer.outputFileName());
    else
        copy->setPrinterName(printer.printerName());
    copy->setPageLayout(printer.pageLayout());
    copy->setFullPage(printer.fullPage());
    copy->setCopyCount(printer.copyCount());
    copy->setCollateCopies(printer.collateCopies());
    copy->setDuplex(printer.duplex());
    copy->setColorMode(printer.colorMode());
    copy->setPageOrder(printer.pageOrder());
    copy->setPaperSource(printer.paperSource());
    copy->setResolution(printer.resolution());
    return copy;
}
