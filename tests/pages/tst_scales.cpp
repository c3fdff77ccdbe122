// The follow-up scales on page 4 of the window: the layout, sliders moved by keys and
// mouse, arrows clicked, the values shown and reset, as the user sees them.
#include "ui_frmVolutrix.h"

#include "widgets/scales/rxslider.h"
#include "widgets/scales/updown.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// Works the four scales as a user would and compares the slider's value, the spin control's
// position and the text of the value label. A slider moved by key or mouse hands its value to its
// spin control. An arrow click hands the slider the position from before the click and moves the
// spin control by one, so the thumb lags a step behind. The two buttons show the values and put
// the scales back to 0, and moves decide when they are enabled. A test must call openPage4()
// first, since it fills the widget lists.
class TestScales : public GuiFixture
{
    Q_OBJECT

    QList<RxSlider *> m_sliders;
    // Index i in the three lists is the same scale, row i of the page.
    QList<UpDown *> m_spins;
    QList<QLabel *> m_labels;
    // Owned by the window: these and the lists above point into it and are worthless once
    // cleanup() has stopped it.
    QPushButton *m_afficher = nullptr;
    QPushButton *m_initialiser = nullptr;

    FollowUpPageDriver page() const { return FollowUpPageDriver(window()); }

    TfrmVolutrix *openPage4()
    {
        TfrmVolutrix *w = startWindow();
        w->ui()->ConseilsSevrage1->trigger();
        const FollowUpPageDriver page(w);
        m_sliders = page.sliders();
        m_spins = page.spins();
        m_labels = page.valueLabels();
        m_afficher = page.ui().btnAfficherValeurs;
        m_initialiser = page.ui().btnInitaliserEchelles;
        return w;
    }

private slots:
    void cleanup() { stopWindow(); }

    void layout()
    {
        openPage4();
        const Ui::FollowUpPage &ui = page().ui();
        QCOMPARE(ui.Panel4->geometry(), QRect(5, 5, 626, 381));
        QCOMPARE(ui.GroupBox13->geometry(), QRect(10, 5, 301, 366));
        QCOMPARE(ui.GroupBox13->title(), QStringLiteral("Echelles de suivi : "));
        const QStringList captions = {
            "Besoin du geste :", "Fumer est un plaisir :", "Fumer vous aide :", "Fumer est un réflexe :"};
        const QList<QLabel *> captionLabels = {ui.Label43, ui.Label46, ui.Label49, ui.Label52};
        const QList<QLabel *> minimum = {ui.Label44, ui.Label47, ui.Label50, ui.Label53};
        const QList<QLabel *> maximum = {ui.Label45, ui.Label48, ui.Label51, ui.Label54};
        for (int row = 0; row < 4; ++row) {
            // The rows are 70 pixels apart: in row 3 dy is 210, which puts the caption at y 235
            // and the slider at 250.
            const int dy = 70 * row;
            QCOMPARE(captionLabels[row]->text(), captions[row]);
            QCOMPARE(captionLabels[row]->pos(), QPoint(10, 25 + dy));
            QCOMPARE(m_labels[row]->pos(), QPoint(130, 25 + dy));
            QCOMPARE(m_labels[row]->size(), QSize(5, 13));
            QCOMPARE(m_labels[row]->text(), QString());
            QCOMPARE(m_sliders[row]->geometry(), QRect(20, 40 + dy, 221, 26));
            // The spin control begins where its slider ends, 20 + 221 = 241; the first one is a
            // pixel wider than the rest.
            QCOMPARE(m_spins[row]->geometry(), QRect(241, 40 + dy, row == 0 ? 41 : 40, 26));
            QCOMPARE(m_spins[row]->toolTip(),
                     QStringLiteral("Cliquer sur < ou > pour faire avancer l'indicateur dans l'échelle."));
            QCOMPARE(minimum[row]->text(), QStringLiteral("Minimum"));
            QCOMPARE(minimum[row]->pos(), QPoint(10, 70 + dy));
            QCOMPARE(maximum[row]->text(), QStringLiteral("Maximum"));
            // QRect::right() is the last column inside, left + width - 1, here 253.
            QCOMPARE(maximum[row]->geometry().right(), 210 + 44 - 1); // ends where the layout has it
            QCOMPARE(maximum[row]->y(), 70 + dy);
            for (QLabel *label : {captionLabels[row], minimum[row], maximum[row]}) {
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(label->text() + QStringLiteral(" is cut")));
                QCOMPARE(label->font().pixelSize(), 11);
            }
            // The caption does not run into the value label.
            QVERIFY(captionLabels[row]->x() + captionLabels[row]->fontMetrics().horizontalAdvance(captions[row]) < 130);
            QVERIFY(m_labels[row]->font().bold());
            QCOMPARE(m_labels[row]->palette().color(QPalette::WindowText), QColor(Qt::red));
        }
        QCOMPARE(m_afficher->geometry(), QRect(20, 330, 125, 25));
        QCOMPARE(m_afficher->text(), QStringLiteral("&Afficher valeurs"));
        QCOMPARE(m_afficher->toolTip(), QStringLiteral("Affiche les valeurs des diverses échelles."));
        QCOMPARE(m_initialiser->geometry(), QRect(155, 330, 126, 25));
        QCOMPARE(m_initialiser->text(), QStringLiteral("&Initialiser échelles"));
        QCOMPARE(m_initialiser->toolTip(), QStringLiteral("Initialise les échelles pour un nouveau test."));
        QVERIFY(!m_afficher->isEnabled());
        QVERIFY(!m_initialiser->isEnabled());
        // The outer parentheses keep the macro from taking the commas between the braces for its
        // own.
        QCOMPARE(page().sliderValues(), (QList<int> {0, 0, 0, 0}));
        QCOMPARE(page().spinPositions(), (QList<int> {0, 0, 0, 0}));
    }

    void tabOrderInTheGroup()
    {
        openPage4();
        // Tab passes over disabled widgets, and both buttons start disabled.
        m_afficher->setEnabled(true);
        m_initialiser->setEnabled(true);
        m_sliders[0]->setFocus();
        QStringList order;
        // Six stops are noted, each before its Tab is pressed; the sixth Tab leaves the group, for
        // Memo2.
        for (int i = 0; i < 6; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order,
                 (QStringList {"RxSlider1", "RxSlider2", "RxSlider3", "RxSlider4", "btnAfficherValeurs",
                               "btnInitaliserEchelles"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Memo2"));
        // The spin controls take no focus, not even from a click.
        page().clickArrow(0, true);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Memo2"));
    }

    void keysMoveASliderAndItsSpinFollows()
    {
        openPage4();
        RxSlider *slider = m_sliders[1];
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        // One arrow key is a step of ten, unlike the spin control's single steps.
        QCOMPARE(slider->value(), 10);
        QCOMPARE(m_spins[1]->position(), 10);
        QVERIFY(m_afficher->isEnabled());
        QVERIFY(m_initialiser->isEnabled());
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(m_spins[1]->position(), 100);
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(m_spins[1]->position(), 90);
        QTest::keyClick(slider, Qt::Key_Home);
        QCOMPARE(m_spins[1]->position(), 0);
        QCOMPARE(page().sliderValues(), (QList<int> {0, 0, 0, 0}));
    }

    void theMouseMovesASliderAndItsSpinFollows()
    {
        openPage4();
        page().drag(2, 37);
        QCOMPARE(m_sliders[2]->value(), 37);
        QCOMPARE(m_spins[2]->position(), 37);
        QVERIFY(m_afficher->isEnabled());
        // A click on the track right of the thumb: one step up, to the next ten.
        QTest::mouseClick(m_sliders[2], Qt::LeftButton, {}, QPoint(200, 8));
        // 37 + 10 would be 47; the step ends on a multiple of ten, 50.
        QCOMPARE(m_sliders[2]->value(), 50);
        QCOMPARE(m_spins[2]->position(), 50);
        QVERIFY(m_sliders[2]->hasFocus());
    }

    // The thumb shows the spin position from before the latest click.
    void arrowClicks_data()
    {
        // A dragTo of -1 means no drag; clicks is a row of > and <, pressed from left to right.
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("spin");
        QTest::newRow("> from the start: the thumb stays") << -1 << ">" << 0 << 1;
        QTest::newRow("> >") << -1 << ">>" << 1 << 2;
        // After 50 clicks of > the thumb is at 49 and the spin control at 50. The < first hands
        // over that 50, then steps down to 49, so the thumb still moves up; in the next row the
        // second < hands over 49 and leaves 48.
        QTest::newRow("50 > then <: one step the old way") << -1 << QString(50, QLatin1Char('>')) + "<" << 50 << 49;
        QTest::newRow("50 > then < <") << -1 << QString(50, QLatin1Char('>')) + "<<" << 49 << 48;
        QTest::newRow("after a drag to 50, >") << 50 << ">" << 50 << 51;
        QTest::newRow("< at 0") << -1 << "<" << 0 << 0;
    }

    void arrowClicks()
    {
        QFETCH(int, dragTo);
        QFETCH(QString, clicks);
        QFETCH(int, slider);
        QFETCH(int, spin);
        openPage4();
        if (dragTo >= 0)
            page().drag(3, dragTo);
        for (QChar c : clicks)
            page().clickArrow(3, c == u'>');
        QCOMPARE(m_sliders[3]->value(), slider);
        QCOMPARE(m_spins[3]->position(), spin);
        // This holds for the < at 0 too, where neither number changes: the click enables the
        // buttons, not the change of value.
        QVERIFY(m_afficher->isEnabled());
        QVERIFY(m_initialiser->isEnabled());
        QCOMPARE(page().sliderValues().mid(0, 3), (QList<int> {0, 0, 0}));
    }

    // After a move by the keyboard too, the first click of an arrow leaves the thumb where
    // it is: the spin control took the slider's value, and the click gives it back.
    void arrowClicksAfterAKeyMove_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("spin");
        QTest::newRow("Right, then >") << QList<int> {Qt::Key_Right} << ">" << 10 << 11;
        // Right sets both to 10. The first > gives the slider 10 and takes the spin control to 11;
        // the second gives 11 and takes it to 12.
        QTest::newRow("Right, then > >") << QList<int> {Qt::Key_Right} << ">>" << 11 << 12;
        QTest::newRow("End, then <") << QList<int> {Qt::Key_End} << "<" << 100 << 99;
        QTest::newRow("Right Right, then <") << QList<int> {Qt::Key_Right, Qt::Key_Right} << "<" << 20 << 19;
    }

    void arrowClicksAfterAKeyMove()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, clicks);
        QFETCH(int, slider);
        QFETCH(int, spin);
        openPage4();
        m_sliders[3]->setFocus(Qt::TabFocusReason);
        for (int key : keys)
            QTest::keyClick(m_sliders[3], Qt::Key(key));
        for (QChar c : clicks)
            page().clickArrow(3, c == u'>');
        QCOMPARE(m_sliders[3]->value(), slider);
        QCOMPARE(m_spins[3]->position(), spin);
    }

    void holdingTheRightArrowForAHundredRepeats()
    {
        // The arrow is let go right after the click that brings the spin control to 100:
        // the click and its 99 repeats.
        openPage4();
        UpDown *spin = m_spins[0];
        spin->setAutoRepeatDelay(1);
        spin->setAutoRepeatInterval(1);
        const QPoint at = spin->arrowRect(UpDown::Arrow::Up).center();
        int clicks = 0;
        connect(spin, &UpDown::clicked, this, [&] {
            // Equality, not >=, so the release is sent once, though the last click below raises
            // the count to 101. It is sent from inside the signal, before another repeat can come.
            if (++clicks == 100)
                QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
        });
        QTest::mousePress(spin, Qt::LeftButton, {}, at);
        QTRY_COMPARE_WITH_TIMEOUT(clicks, 100, 10000);
        // Long enough for some twenty further repeats at one millisecond, had the release not
        // stopped them.
        QTest::qWait(20);
        QCOMPARE(clicks, 100);
        QCOMPARE(spin->position(), 100);
        QCOMPARE(m_sliders[0]->value(), 99);
        // One more click at the top: the slider catches up.
        page().clickArrow(0, true);
        // The spin control cannot go past 100, but the click still hands over its position.
        QCOMPARE(m_sliders[0]->value(), 100);
        QCOMPARE(spin->position(), 100);
    }

    void afficherValeurs()
    {
        openPage4();
        page().drag(0, 25);
        page().drag(1, 100);
        page().clickArrow(3, true, 2); // slider 1, spin 2
        QTest::mouseClick(m_afficher, Qt::LeftButton);
        // A value is shown as a tenth of the slider's, with a decimal comma and no ",0": 25 gives
        // 2,5 and 100 gives 10. Row 3 reads 0,1, from the slider's 1 and not from the spin
        // control's 2.
        QCOMPARE(page().valueTexts(), (QStringList {"2,5", "10", "0", "0,1"}));
        // Showing the values disables its own button until a scale moves again; the reset stays
        // open.
        QVERIFY(!m_afficher->isEnabled());
        QVERIFY(m_initialiser->isEnabled());
        for (QLabel *label : m_labels) {
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            QCOMPARE(label->height(), 13);
        }
        screenshot(window(), QStringLiteral("page4-values"));

        // Moving a slider afterwards leaves its label, and enables the button again.
        page().drag(0, 60);
        QCOMPARE(m_labels[0]->text(), QStringLiteral("2,5"));
        QVERIFY(m_afficher->isEnabled());
    }

    void afficherValeursWithAllScalesAtZero()
    {
        openPage4();
        m_afficher->setEnabled(true); // the button itself is disabled at start
        QTest::mouseClick(m_afficher, Qt::LeftButton);
        QCOMPARE(page().valueTexts(), (QStringList {"0", "0", "0", "0"}));
        QVERIFY(!m_afficher->isEnabled());
        // Showing values is no move, so there is still nothing to reset.
        QVERIFY(!m_initialiser->isEnabled());
    }

    void initialiserEchelles()
    {
        openPage4();
        // This slider is still at 0 while its spin control is at 1, so a reset that went by the
        // sliders alone would be caught by the positions below.
        page().clickArrow(0, true); // s 0, p 1
        page().drag(1, 80);
        m_sliders[2]->setFocus();
        QTest::keyClick(m_sliders[2], Qt::Key_End);
        QTest::mouseClick(m_afficher, Qt::LeftButton);
        QTest::mouseClick(m_initialiser, Qt::LeftButton);
        QCOMPARE(page().sliderValues(), (QList<int> {0, 0, 0, 0}));
        QCOMPARE(page().spinPositions(), (QList<int> {0, 0, 0, 0}));
        QCOMPARE(page().valueTexts(), (QStringList {"", "", "", ""}));
        for (QLabel *label : m_labels)
            QCOMPARE(label->size(), QSize(5, 13));
        // Setting the scales back does not count as a move, or it would enable the buttons again.
        QVERIFY(!m_afficher->isEnabled());
        QVERIFY(!m_initialiser->isEnabled());
        // The next ">" starts from 0 again: the thumb stays.
        page().clickArrow(0, true);
        // Had the spin control kept its 1, this click would have moved the thumb to 1.
        QCOMPARE(m_sliders[0]->value(), 0);
        QCOMPARE(m_spins[0]->position(), 1);
    }

    void theScalesStayWhenThePageIsLeft()
    {
        TfrmVolutrix *w = openPage4();
        page().drag(1, 44);
        w->ui()->Votreconsommation1->trigger();
        w->ui()->ConseilsSevrage1->trigger();
        QCOMPARE(m_sliders[1]->value(), 44);
        QCOMPARE(m_spins[1]->position(), 44);
        QVERIFY(m_afficher->isEnabled());
    }

    void screenshotsOfThePage()
    {
        TfrmVolutrix *w = openPage4();
        screenshot(w, QStringLiteral("page4-start"));
        page().drag(0, 73);
        // Thirty clicks leave the spin control at 30 and the slider at 29, shown as 2,9 below.
        page().clickArrow(1, true, 30);
        m_sliders[2]->setFocus();
        QTest::keyClick(m_sliders[2], Qt::Key_Right);
        QTest::keyClick(m_sliders[2], Qt::Key_Right);
        QTest::keyClick(m_sliders[2], Qt::Key_Right);
        page().drag(3, 100);
        QTest::mouseClick(m_afficher, Qt::LeftButton);
        QCOMPARE(page().valueTexts(), (QStringList {"7,3", "2,9", "3", "10"}));
        screenshot(w, QStringLiteral("page4-after-moves-and-values"));
    }
};

// The test program's main; the .moc included below holds the code for Q_OBJECT, which needs the
// class above it.
VOLUTRIX_GUI_TEST_MAIN(TestScales)
#include "tst_scales.moc"
