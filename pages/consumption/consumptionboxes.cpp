#include "pages/consumption/consumptionboxes.h"
#include "ui_consumptionpage.h"

TBoitesSaisie ConsumptionInputs(const Ui::ConsumptionPage &ui)
{
    return {ui.edNicotinePC, ui.edGoudronsPC, ui.edNbreCigarPP, ui.edPrixCigarPP, ui.edNbrCigarPJ};
}

TBoitesProjection ConsumptionOutputs(const Ui::ConsumptionPage &ui)
{
    return {{
        {ui.edNicotinePJ, ui.edNicotinePS, ui.edNicotinePM, ui.edNicotinePA, ui.edNicotineP20, ui.edNicotineP60},
        {ui.edGoudronsPJ, ui.edGoudronsPS, ui.edGoudronsPM, ui.edGoudronsPA, ui.edGoudronsP20, ui.edGoudronsP60},
        {ui.ed2NbreCigarPJ, ui.edNbreCigarPS, ui.edNbreCigarPM, ui.edNbreCigarPA, ui.edNbreCigarP20, ui.edNbreCigarP60},
        {ui.edPrixCigarPJ, ui.edPrixCigarPS, ui.edPrixCigarPM, ui.edPrixCigarPA, ui.edPrixCigarP20, ui.edPrixCigarP60},
    }};
}
