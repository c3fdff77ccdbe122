#pragma once
// What a paste, a drop or an input method's text becomes in the advice box, and what the
// user is told of the part left out.
//
// The box holds only what the advice file can hold and bring back (followup/advicememo.h):
// characters that Windows-1252 has, but NUL, and no more than the room left before the
// capacity, each line break counted as its two characters CR LF. Line breaks of any kind
// (CR LF, CR, LF, the Unicode separators) become the box's own. Text is composed first
// (Unicode's normalization form C), so that a letter and its accent given apart become the
// one character the file holds.

#include <QList>
#include <QString>
#include <QStringView>

// Whether the box keeps `c` as it comes: a character Windows-1252 has, but NUL (it would
// end the text when the file is read back) and the line break characters (the box makes
// its own breaks).
bool AdviceKeepsCharacter(QChar c);

struct AdviceInsertion
{
    // What the box takes, each line break one "\n".
    QString text;
    // The characters left out because the file cannot hold them, each once, in the order
    // they come.
    QList<char32_t> refused;
    // The characters left out at the end for want of room (a line break counts one).
    qsizetype cut = 0;

    bool leftOut() const { return !refused.isEmpty() || cut > 0; }
};

// What of `text` the box takes where `room` characters of the saved file are left (the
// room of what is selected included).
AdviceInsertion InsertIntoAdvice(QStringView text, qsizetype room);

// What the user is told when something was left out, in one message; empty when nothing
// was. A character that cannot be seen on its own (a blank or invisible one, a combining
// mark, a right-to-left letter) is named by its code (U+FEFF, U+0301); counts are grouped
// the French way whatever the regional settings ("ses 75 712 derniers caractères").
QString LeftOutMessage(const AdviceInsertion &insertion);
