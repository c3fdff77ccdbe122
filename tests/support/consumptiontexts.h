#pragma once
// The texts of the consumption page's 29 boxes as the page shows them at start.

#include "core/consumption/patientsheet.h"

inline ConsumptionTexts allZero()
{
    ConsumptionTexts texts;
    for (QString &t : texts.inputs)
        t = QStringLiteral("0");
    for (auto *series : {&texts.nicotine, &texts.tar, &texts.cigarettes, &texts.cost})
        for (QString &t : *series)
            t = QStringLiteral("0");
    return texts;
}
