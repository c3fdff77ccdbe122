#pragma once
// What tests use instead of a printer and a user. Only the printing's own code and the
// tests include this header; the program itself never scripts a print.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

struct PrintScript
{
    QList<bool> dialogAnswers; // next answers of PrintDialog1Execute, first first
    bool capture = false; // PrintLines records its job instead of printing
    QList<QStringList> printed; // the lines of every job recorded
    QList<QFont> fonts; // the font of every job recorded
    // When not empty, a current printer made from now on writes its jobs to this PDF
    // file instead of going to the system's default printer.
    QString pdfFile;
};

// The one script of the program, empty until a test fills it.
PrintScript &printScript();
