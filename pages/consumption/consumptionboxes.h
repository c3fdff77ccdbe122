#pragma once
// The boxes of the consumption page, in the order the page reads and writes them.

#include "core/consumption/projection.h"

#include <array>

class QLabel;
class QLineEdit;
namespace Ui {
class ConsumptionPage;
}

inline constexpr int NombreSaisies = 5;

using TBoitesSaisie = std::array<QLineEdit *, NombreSaisies>;
using TBoitesSerie = std::array<QLineEdit *, PeriodCount>;
using TBoitesProjection = std::array<TBoitesSerie, SeriesCount>;
using TLabelsSaisie = std::array<QLabel *, NombreSaisies>;
using TLabelsProjection = std::array<std::array<QLabel *, PeriodCount>, SeriesCount>;

// The five inputs in the order they are read: nicotine and tar per cigarette, cigarettes
// per pack, pack price, cigarettes per day.
TBoitesSaisie ConsumptionInputs(const Ui::ConsumptionPage &ui);

// The 24 figure boxes: nicotine, tar, cigarettes, cost (the order of the projection's
// series), each from the day to 60 years.
TBoitesProjection ConsumptionOutputs(const Ui::ConsumptionPage &ui);

// The label beside each input, in the order of ConsumptionInputs.
TLabelsSaisie ConsumptionInputLabels(const Ui::ConsumptionPage &ui);

// The label of each figure's row, in the order of ConsumptionOutputs.
TLabelsProjection ConsumptionOutputLabels(const Ui::ConsumptionPage &ui);
