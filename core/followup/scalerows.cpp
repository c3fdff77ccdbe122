#include "core/followup/scalerows.h"

#include "core/followup/sliderrules.h"
#include "core/numbers/numbertexts.h"

void ScaleRows::setSliderValue(int row, qint32 value)
{
    const qint32 held = SliderHeld(value);
    if (held == m_rows[row].slider)
        return;
    m_rows[row].slider = held;
    if (sliderChangeRaised)
        sliderChangeRaised(row);
    spinFollowsSlider(row);
}

void ScaleRows::setSpinPosition(int row, int position)
{
    m_rows[row].spin = qint16(SliderHeld(position));
}

void ScaleRows::clickArrow(int row, int step)
{
    sliderFollowsSpin(row);
    setSpinPosition(row, m_rows[row].spin + step);
}

void ScaleRows::spinFollowsSlider(int row)
{
    // The spin position is 16 bits wide; the value is within 0..100.
    setSpinPosition(row, qint16(m_rows[row].slider));
    enableButtons();
}

void ScaleRows::sliderFollowsSpin(int row)
{
    // The position from before the click: the spin control has not moved yet.
    setSliderValue(row, m_rows[row].spin);
    enableButtons();
}

void ScaleRows::showValues()
{
    for (Row &r : m_rows)
        r.valueText = ValueText(r.slider);
    m_afficherValeursEnabled = false;
}

void ScaleRows::resetScales()
{
    for (int row = 0; row < RowCount; ++row) {
        setSliderValue(row, SliderMinimum); // a row that was not at 0 enables both buttons again
        setSpinPosition(row, SliderMinimum);
        m_rows[row].valueText.clear();
    }
    m_initialiserEchellesEnabled = false;
    m_afficherValeursEnabled = false;
}

QString ScaleRows::ValueText(qint32 sliderValue)
{
    // Divided in the extended format, stored as a double, then written.
    const double points = double(static_cast<long double>(sliderValue) / 10.0L);
    return DecimalToText(points);
}

void ScaleRows::enableButtons()
{
    m_initialiserEchellesEnabled = true;
    m_afficherValeursEnabled = true;
}
