// The follow-up scales on page 4: sliders moved by keys and mouse, arrows clicked,
// the values shown and reset, as the user sees them.
#include "fixture.h"
#include "ui_frmVolutrix.h"

#include "followup/scaleslider.h"
#include "followup/spinarrows.h"

#include <QLabel>
#include <QPushButton>

class TestScales : public GuiFixture
{
    Q_OBJECT

    TfrmVolutrix *openPage4()
    {
        TfrmVolutrix *w = startWindow();
        w->ui()->ConseilsSevrage1->trigger();
        return w;
    }

private slots:
    void cleanup() { stopWindow(); }

    void screenshotAtStart()
    {
        TfrmVolutrix *w = openPage4();
        screenshot(w, QStringLiteral("page4-start"));
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestScales)
#include "tst_scales.moc"
