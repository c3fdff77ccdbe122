#pragma once
// Printed text is single-byte text in Windows-1252, the code page of the French desktop
// the program was written for. A character that Windows-1252 cannot hold prints as "?".

#include <QByteArray>
#include <QString>

QByteArray ToPrintedBytes(const QString &text);
QString FromPrintedBytes(const QByteArray &bytes);
