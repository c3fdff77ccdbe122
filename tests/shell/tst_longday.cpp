// What a window left open all day must not pile up: the questions and prompts it has
// shown are not all kept (only the last ones, for the tests that read them).
#include "ui_frmVolutrix.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"

#include <QPushButton>

class TestLongDay : public GuiFixture
{
    Q_OBJECT

private slots:
    void cleanup() { stopWindow(); }

    void questionsAreNotAllKept()
    {
        TfrmVolutrix *w = startWindow();
        const FollowUpPageDriver page(w);
        w->ui()->ConseilsSevrage1->trigger();
        for (int i = 0; i < 1000; ++i) {
            dialogScript().answers = {DialogButton::Annuler};
            page.click(page.ui().btnModifier);
        }
        QVERIFY2(dialogScript().shown.size() <= 100, qPrintable(QString::number(dialogScript().shown.size())));
        // The last question is still there for a test to read.
        const QList<ShownDialog> shown = takeShown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().text, QStringLiteral("Effacer les conseils actuels ?"));
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestLongDay)
#include "tst_longday.moc"
