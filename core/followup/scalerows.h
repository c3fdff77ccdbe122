#pragma once
// The four follow-up scales, without their window. Each row pairs a slider (0 to 100,
// tenths of a point) with a spin control of the same range; a button writes the four
// values as numbers, another puts the scales back to zero.
//
// The class plays the part of the controls of the rows: it holds what they hold and
// raises the events they raise, and does what the page's handlers do on those events:
//
//   setSliderValue (user or program) ─ value differs ─> spinFollowsSlider: spin := slider
//   arrow click: sliderFollowsSpin (slider := spin, before the move) ─> spin moves by one
//
// So a run of arrow clicks moves the slider one click late, and the first click after a
// change of direction moves it one step the old way. The window shows this state in
// its controls and reports to it what the user does.

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

class ScaleRows
{
public:
    static constexpr int RowCount = 4;

    // ---- what the controls hold; row is 0 to 3 ----
    qint32 sliderValue(int row) const { return m_rows[row].slider; }
    qint16 spinPosition(int row) const { return m_rows[row].spin; }
    QString valueText(int row) const { return m_rows[row].valueText; }
    bool afficherValeursEnabled() const { return m_afficherValeursEnabled; }
    bool initialiserEchellesEnabled() const { return m_initialiserEchellesEnabled; }

    // ---- what the controls do ----
    // The slider takes `value` held within 0..100; when that differs from its value it
    // raises its change event. The user's moves and the program's settings alike.
    void setSliderValue(int row, qint32 value);
    // The spin control takes `position` held within 0..100, raising no event.
    void setSpinPosition(int row, int position);
    // One click (or repeat) of an arrow: +1 for ">", -1 for "<". The spin control
    // raises its changing event, then moves, stopping at 0 and 100. The event comes also
    // for a click at an end that cannot move it, so that the slider catches up there.
    void clickArrow(int row, int step);

    // ---- what the page's handlers do ----
    void spinFollowsSlider(int row); // a slider's value changed
    void sliderFollowsSpin(int row); // an arrow is about to move a spin control
    void showValues(); // "&Afficher valeurs"
    void resetScales(); // "&Initialiser"

    // The text a value label shows for a slider value: the value in points, tenths
    // after the decimal separator ("0", "2,5", "10").
    static QString ValueText(qint32 sliderValue);

    // Called for every change event a slider raises, before its handler runs: how the
    // nesting of the events can be watched from outside.
    std::function<void(int row)> sliderChangeRaised;

private:
    void enableButtons();

    struct Row
    {
        qint32 slider = 0;
        qint16 spin = 0;
        QString valueText;
    };
    std::array<Row, RowCount> m_rows;
    bool m_afficherValeursEnabled = false;
    bool m_initialiserEchellesEnabled = false;
};
