/*
 * Refreshes an output box, leaving its cursor and selection alone when the text is unchanged.
 */
#include "widgets/frame/outputbox.h"

#include <QLineEdit>

void ShowInOutputBox(QLineEdit &box, const QString &text)
{
    if (box.text() == text)
        return;
    box.setText(text);
    box.setCursorPosition(0);
}
