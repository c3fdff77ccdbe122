#pragma once
// The same consultation printed by the Linux program and by the Windows program under
// Wine: the five figures of page 1 and "&Calculer", the patient's name, then the patient
// sheet from the menu; the shipped advice from page 4.

#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/dialogscript.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/followuppagedriver.h"

#include <QStringList>

inline const QStringList PrintedFigures = {QStringLiteral("0,8"), QStringLiteral("10"), QStringLiteral("20"),
                                           QStringLiteral("5,5"), QStringLiteral("20")};
inline const QString PrintedName = QStringLiteral("DUPONT Jean-Éric");

// Fills page 1 and asks for the patient sheet ("I&mprimer"); the name prompt is answered in
// advance, the print dialog comes next.
inline void PrintTheSheet(TfrmVolutrix *window)
{
    ConsumptionPageDriver page(window);
    window->ui()->Votreconsommation1->trigger();
    page.typeAll(PrintedFigures);
    page.click(page.ui().btnCalculer);
    dialogScript().typed = {PrintedName};
    window->ui()->Imprimer1->trigger();
}

// Asks for the advice of page 4 ("&Imprimer" of the page); the print dialog comes next.
inline void PrintTheAdvice(TfrmVolutrix *window)
{
    const FollowUpPageDriver page(window);
    window->ui()->ConseilsSevrage1->trigger();
    page.click(page.ui().btnImprimer2);
}
