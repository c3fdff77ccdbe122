/*
 * Gathers the separately named widgets into arrays of plain pointers, so that the page can loop
 * over them and pair a box with its label by index; setupUi must have filled `ui` first.
 */
#include "pages/consumption/consumptionboxes.h"

#include "ui_consumptionpage.h"

TBoitesSaisie ConsumptionInputs(const Ui::ConsumptionPage &ui)
{
    // The calculation takes these by position, [0] to [4]: two swapped entries would still
    // compile.
    return {ui.edNicotinePC, ui.edGoudronsPC, ui.edNbreCigarPP, ui.edPrixCigarPP, ui.edNbrCigarPJ};
}

TBoitesProjection ConsumptionOutputs(const Ui::ConsumptionPage &ui)
{
    // [2][0] is the computed ed2NbreCigarPJ, not the input edNbrCigarPJ.
    return {{
        {ui.edNicotinePJ, ui.edNicotinePS, ui.edNicotinePM, ui.edNicotinePA, ui.edNicotineP20, ui.edNicotineP60},
        {ui.edGoudronsPJ, ui.edGoudronsPS, ui.edGoudronsPM, ui.edGoudronsPA, ui.edGoudronsP20, ui.edGoudronsP60},
        {ui.ed2NbreCigarPJ, ui.edNbreCigarPS, ui.edNbreCigarPM, ui.edNbreCigarPA, ui.edNbreCigarP20, ui.edNbreCigarP60},
        {ui.edPrixCigarPJ, ui.edPrixCigarPS, ui.edPrixCigarPM, ui.edPrixCigarPA, ui.edPrixCigarP20, ui.edPrixCigarP60},
    }};
}

TLabelsSaisie ConsumptionInputLabels(const Ui::ConsumptionPage &ui)
{
    return {ui.lblNicotinePC, ui.lblGoudronsPC, ui.lblNbreCigarPP, ui.lblPrixCigarPP, ui.lblNbrCigarPJ};
}

TLabelsProjection ConsumptionOutputLabels(const Ui::ConsumptionPage &ui)
{
    // Pairs cell by cell with ConsumptionOutputs; an entry left out compiles and leaves a null
    // pointer at its row's end.
    return {{
        {ui.lblNicotinePJ, ui.lblNicotinePS, ui.lblNicotinePM, ui.lblNicotinePA, ui.lblNicotineP20, ui.lblNicotineP60},
        {ui.lblGoudronsPJ, ui.lblGoudronsPS, ui.lblGoudronsPM, ui.lblGoudronsPA, ui.lblGoudronsP20, ui.lblGoudronsP60},
        {ui.lblNbreCigarPJ, ui.lblNbreCigarPS, ui.lblNbreCigarPM, ui.lblNbreCigarPA, ui.lblNbreCigarP20,
         ui.lblNbreCigarP60},
        {ui.lblPrixCigarPJ, ui.lblPrixCigarPS, ui.lblPrixCigarPM, ui.lblPrixCigarPA, ui.lblPrixCigarP20,
         ui.lblPrixCigarP60},
    }};
}
