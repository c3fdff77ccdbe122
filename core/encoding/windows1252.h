#pragma once
// Windows-1252, the single-byte code page of the advice file and of printed text: every
// byte is one character, and every character the code page holds is one byte. The five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// control characters of the same number, as the system's code page maps them, so that
// any file survives a read and a write byte for byte.
//
// The table is the program's own: the Windows build of Qt has no converter for it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The characters of `bytes`, one for each byte.
QString DecodeWindows1252(QByteArrayView bytes);

// The bytes of `text`, one for each character. Every character must be held by the code
// page (HeldByWindows1252); a character that is not throws a VolutrixError, since
// writing a substitute would silently change the text.
QByteArray EncodeWindows1252(QStringView text);

// The bytes of `text` for the printer: a character the code page cannot hold prints as
// "?" (a character outside the basic plane, held in two halves, is one "?").
QByteArray EncodeWindows1252Substituting(QStringView text);

// Whether the code page has a byte for `c`.
bool HeldByWindows1252(QChar c);
