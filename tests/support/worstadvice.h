#pragma once
// The advice files that cost the window most, each at the capacity of the advice box
// (AdviceCapacity bytes): one unbroken word, a line for each character, only blank lines.

#include "core/followup/advicefile.h"

#include <QByteArray>
#include <QList>

struct WorstAdvice
{
    const char *name;
    QByteArray file;
};

inline QList<WorstAdvice> WorstAdviceFiles()
{
    QByteArray perCharacter;
    while (perCharacter.size() + 3 <= AdviceCapacity)
        perCharacter += "a\r\n";
    perCharacter += QByteArray(AdviceCapacity - perCharacter.size(), 'a');
    QByteArray blank;
    while (blank.size() < AdviceCapacity)
        blank += "\r\n";
    return {{"one unbroken line", QByteArray(AdviceCapacity, 'a')},
            {"a line per character", perCharacter},
            {"only blank lines", blank}};
}
