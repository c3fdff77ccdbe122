/*
 * Answers the print dialog and records print jobs through one shared PrintScript.
 */
#include "app/printing.h"

PrintScript &printScript()
{
    static PrintScript script;
    return script;
}

bool PrintDialog1Execute(QWidget *)
{
    if (!printScript().dialogAnswers.isEmpty())
        return printScript().dialogAnswers.takeFirst();
    // With no scripted answer left, the dialog counts as cancelled.
    return false;
}

void PrintLines(const QStringList &lines, const QFont &font)
{
    if (printScript().capture) {
        printScript().printed.append(lines);
        printScript().fonts.append(font);
    }
}
