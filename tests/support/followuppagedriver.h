#pragma once
// Drives the follow-up page as a user does: moves a scale with the mouse, clicks its
// arrows, presses the buttons, and reads back the scales' values and the advice box.

#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"

#include "shell/frmvolutrix.h"

#include "pages/followup/followuppage.h"

#include "widgets/advice/advicememo.h"
#include "widgets/scales/rxslider.h"
#include "widgets/scales/updown.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <array>

class FollowUpPageDriver
{
public:
    explicit FollowUpPageDriver(TfrmVolutrix *window) : m_window(window) { }

    FollowUpPage *page() const { return m_window->ui()->TabSheet4; }
    Ui::FollowUpPage &ui() const { return *page()->ui(); }

    // The four scales, top to bottom: the slider, its spin control, the label of its value.
    QList<RxSlider *> sliders() const { return listOf(page()->sliders()); }
    QList<UpDown *> spins() const { return listOf(page()->spins()); }
    QList<QLabel *> valueLabels() const { return listOf(page()->valueLabels()); }

    QList<int> sliderValues() const
    {
        QList<int> values;
        for (const RxSlider *slider : sliders())
            values << slider->value();
        return values;
    }
    QList<int> spinPositions() const
    {
        QList<int> positions;
        for (const UpDown *spin : spins())
            positions << spin->position();
        return positions;
    }
    QStringList valueTexts() const
    {
        QStringList texts;
        for (const QLabel *label : valueLabels())
            texts << label->text();
        return texts;
    }

    // Clicks the ">" (up) or "<" arrow of a row's spin control.
    void clickArrow(int row, bool up, int times = 1) const
    {
        UpDown *spin = spins()[row];
        const QPoint at = spin->arrowRect(up ? UpDown::Arrow::Up : UpDown::Arrow::Down).center();
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(spin, Qt::LeftButton, {}, at);
    }

    // Drags the thumb of a row to a value (two pixels of the 200-pixel track per value).
    void drag(int row, int value) const
    {
        RxSlider *slider = sliders()[row];
        const QPoint grab = slider->thumbRect().center();
        const QPoint to(slider->trackStart() + 2 * value + (grab.x() - slider->thumbRect().left()), grab.y());
        QTest::mousePress(slider, Qt::LeftButton, {}, grab);
        QTest::mouseMove(slider, to);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
    }

    // The advice box.
    AdviceMemo *advice() const { return ui().Memo2; }

    void click(QPushButton *button) const { QTest::mouseClick(button, Qt::LeftButton); }

private:
    template<class T, std::size_t N> static QList<T *> listOf(const std::array<T *, N> &controls)
    {
        return QList<T *>(controls.begin(), controls.end());
    }

    TfrmVolutrix *m_window;
};
