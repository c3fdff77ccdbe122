// The keyboard on the consumption page: its order, the whole text selected when an input
// is reached other than by the mouse, and Enter pressing "&Calculer".
#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"

#include <QContextMenuEvent>
#include <QTabBar>

#include <algorithm>

// Drives the consumption page with synthetic keys and mouse clicks in a window started afresh for
// each test, then reads back the focus widget, the selection, the texts and the enabled buttons.
// The page state matters throughout: typing enables btnCalculer, and a calculation disables it and
// enables btnEffacer and btnImprimer. Each page driver wraps window(), so startWindow() comes
// before page(). Replies to dialogs and handlers for menus are set before the action that opens
// them. Slots ending in _data supply the rows that the slot of the same name fetches.
class TestConsumptionFocus : public GuiFixture
{
    Q_OBJECT

    ConsumptionPageDriver page() const { return ConsumptionPageDriver(window()); }

private slots:
    // Qt Test runs this after each test function and each data row, even a failed one, so no
    // window or typed text carries over to the next.
    void cleanup() { stopWindow(); }

    // A disabled widget is skipped by Tab, so the buttons that end the chain differ from state to
    // state while the boxes before them stay the same.
    void keyboardOrder_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("empty") << QStringLiteral("empty") << QStringList {"btnQuitter"};
        QTest::newRow("edited") << QStringLiteral("edited") << QStringList {"btnCalculer", "btnQuitter"};
        QTest::newRow("computed") << QStringLiteral("computed")
                                  << QStringList {"btnEffacer", "btnImprimer", "btnQuitter"};
    }

    void keyboardOrder()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, buttons);
        startWindow();
        const ConsumptionPageDriver p = page();
        if (state != "empty")
            QTest::keyClicks(p.ui().edNicotinePC, QStringLiteral("1"));
        // "computed" builds on the "1" typed just above: input 2 gets 20, the other inputs keep
        // their starting text, and the calculation must be accepted without an error.
        if (state == "computed") {
            p.typeInto(2, QStringLiteral("20"));
            p.click(p.ui().btnCalculer);
            QCOMPARE(takeErrors(), QStringList());
        }
        // The walk needs a fixed starting point, whatever the typing and clicking above did to the
        // focus.
        p.ui().edNicotinePC->setFocus(Qt::OtherFocusReason);
        QStringList expected = {"edNicotinePC", "edGoudronsPC", "edNbreCigarPP", "edPrixCigarPP", "edNbrCigarPJ"};
        // Four series by six periods give 24 figure boxes after the five inputs. They take the
        // focus too, so with btnQuitter alone the chain has 5 + 24 + 1 = 30 stops.
        for (const char *series : {"NbreCigar", "Nicotine", "Goudrons", "PrixCigar"}) {
            for (const char *period : {"PJ", "PS", "PM", "PA", "P20", "P60"})
                expected << QStringLiteral("ed%1%2").arg(QLatin1String(series), QLatin1String(period));
        }
        // Index 5 is the first figure box, right after inputs 0 to 4. Its object name does not
        // follow the pattern: the loop made "edNbreCigarPJ".
        expected[5] = QStringLiteral("ed2NbreCigarPJ");
        expected << buttons;

        // The list begins with the widget that has the focus now, and the loop stops at the
        // expected length, so the step from the last widget back to the first is not taken.
        QStringList forward = {QApplication::focusWidget()->objectName()};
        while (forward.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(forward, expected);

        // The forward walk left the focus on the last button, which is where the way back begins.
        // The list is reversed so that it compares with the same expected order.
        QStringList backward = {QApplication::focusWidget()->objectName()};
        while (backward.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << QApplication::focusWidget()->objectName();
        }
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, expected);
    }

    void keyboardFocusSelectsTheWholeText()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        // Each input reached by Tab, or by Shift+Tab, holds its whole text selected.
        QTest::keyClicks(p.input(0), QStringLiteral("12"));
        // Typing replaces the selected "0": input 1 ends as "1,5". Without the selection the old
        // digit would stay in the text and the last comparison would fail.
        for (int i = 1; i < NombreSaisies; ++i) {
            QTest::keyClick(p.input(i - 1), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), p.input(i));
            QCOMPARE(p.input(i)->selectedText(), QStringLiteral("0"));
            QTest::keyClicks(p.input(i), QStringLiteral("%1,5").arg(i));
        }
        // The last input already has the focus, so the first Shift+Tab lands on the one before it.
        for (int i = NombreSaisies - 2; i >= 0; --i) {
            QTest::keyClick(p.input(i + 1), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(p.input(i)->selectedText(), p.input(i)->text());
        }
        QCOMPARE(p.inputTexts(), (QStringList {"12", "1,5", "2,5", "3,5", "4,5"}));
    }

    // Here the page itself moves the focus: after a calculation and after a clearing it returns to
    // the first input, whose text must be selected as if reached by Tab.
    void programFocusSelectsTheWholeText()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll({"0,8", "10", "20", "5", "20"});
        p.click(p.ui().btnCalculer);
        QCOMPARE(QApplication::focusWidget(), p.ui().edNicotinePC);
        QCOMPARE(p.ui().edNicotinePC->selectedText(), QStringLiteral("0,8"));
        p.click(p.ui().btnEffacer);
        QCOMPARE(QApplication::focusWidget(), p.ui().edNicotinePC);
        QCOMPARE(p.ui().edNicotinePC->selectedText(), QStringLiteral("0"));
    }

    void mouseClickPlacesTheCursor()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeInto(1, QStringLiteral("1234"));
        // The focus must leave the box first, otherwise the click would not be what brings it
        // back.
        QTest::keyClick(p.input(1), Qt::Key_Tab);
        QLineEdit *box = p.input(1);
        // Six pixels from the right edge is beyond the short text, so the cursor goes to its end:
        // position 4 for "1234".
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), QString());
        QCOMPARE(box->cursorPosition(), 4);
    }

    // Getting the focus back from another window or from a popup menu must not select the text, or
    // the next character typed would wipe it out.
    void focusComingBackKeepsTheCursor()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        QLineEdit *box = p.ui().edNicotinePC;
        QTest::keyClicks(box, QStringLiteral("12"));
        // The cursor now stands between the two digits, at position 1, a place that neither a
        // selection nor a jump to the end would leave unchanged.
        QTest::keyClick(box, Qt::Key_Left);

        // Another window takes the focus, then this one is activated again.
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        // The window system changes the active window in its own time, so the test waits for it
        // instead of checking once.
        QTRY_VERIFY(!window()->isActiveWindow());
        window()->activateWindow();
        QTRY_VERIFY(window()->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), QString());
        QCOMPARE(box->cursorPosition(), 1);

        // A context menu opened and closed.
        whenMenuOpens([](QMenu *menu) { menu->close(); });
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(10, 10), box->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(box, &request);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), QString());
        QCOMPARE(box->cursorPosition(), 1);
        // The final proof: "5" typed at position 1 of "12" gives "152". A selected text would have
        // become "5".
        QTest::keyClicks(box, QStringLiteral("5"));
        QCOMPARE(box->text(), QStringLiteral("152"));
    }

    void enterPressesCalculer_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("computes");
        const Qt::KeyboardModifiers none;
        QTest::newRow("input") << QStringLiteral("edNbrCigarPJ") << int(Qt::Key_Return) << none << true;
        // Qt Test checks each value against its column's type, so a single modifier is wrapped in
        // Qt::KeyboardModifiers to match.
        QTest::newRow("input-keypad") << QStringLiteral("edNicotinePC") << int(Qt::Key_Enter)
                                      << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("figure-box") << QStringLiteral("edPrixCigarP60") << int(Qt::Key_Return) << none << true;
        QTest::newRow("tab-bar") << QStringLiteral("tabs") << int(Qt::Key_Return) << none << true;
        QTest::newRow("shift") << QStringLiteral("edNicotinePC") << int(Qt::Key_Return)
                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::newRow("ctrl") << QStringLiteral("edNicotinePC") << int(Qt::Key_Return)
                              << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("alt") << QStringLiteral("edNicotinePC") << int(Qt::Key_Return)
                             << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }

    void enterPressesCalculer()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, computes);
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll({"0,8", "10", "20", "5", "20"});
        // The tab bar is taken from the window's own ui; the other rows name a widget by its
        // object name.
        QWidget *target = focus == "tabs" ? static_cast<QWidget *>(p.windowUi().PageControl1->tabBar())
                                          : window()->findChild<QWidget *>(focus);
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QCOMPARE(takeShown().size(), 0);
        // 0,8 times 20 is the 16 expected in the first figure box; it stays "0" when the key is
        // not to compute.
        QCOMPARE(p.outputTexts().first(), computes ? QStringLiteral("16") : QStringLiteral("0"));
        // The first flag is btnCalculer and the last btnQuitter: after a calculation only the
        // first is off.
        QCOMPARE(p.buttonsEnabled(),
                 computes ? (QList<bool> {false, true, true, true}) : (QList<bool> {true, false, false, true}));
        QCOMPARE(p.inputTexts(), (QStringList {"0,8", "10", "20", "5", "20"}));
    }

    void enterPressesNothingElsewhere()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        // In Empty, "&Calculer" is disabled.
        QTest::keyClick(p.ui().edNicotinePC, Qt::Key_Return);
        QVERIFY(takeShown().isEmpty());
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, false, false, true}));
        // On the other pages.
        QTest::keyClicks(p.ui().edNicotinePC, QStringLiteral("1"));
        QTabBar *tabs = p.windowUi().PageControl1->tabBar();
        for (int page = 1; page < 4; ++page) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
            QWidget *focus = QApplication::focusWidget();
            // A page may leave no widget with the focus; the key then goes to the window itself.
            QTest::keyClick(focus ? focus : window(), Qt::Key_Return);
        }
        QVERIFY(takeShown().isEmpty());
        QCOMPARE(p.outputTexts(), ConsumptionPageDriver::zeros(24));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
    }

    void enterOnAButtonPressesThatButton()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        QTest::keyClicks(p.ui().edNicotinePC, QStringLiteral("1"));
        p.ui().btnQuitter->setFocus(Qt::TabFocusReason);
        // "Non" keeps the window open, so its boxes and buttons can still be read after the
        // question.
        dialogScript().answers = {DialogButton::Non};
        QTest::keyClick(p.ui().btnQuitter, Qt::Key_Return);
        const QList<ShownDialog> shown = takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Voulez-vous vraiment quitter le programme ?"));
        // btnCalculer was enabled too, so figures still at zero show that Enter pressed only the
        // button with the focus.
        QCOMPARE(p.outputTexts(), ConsumptionPageDriver::zeros(24));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
    }
};

// The class has Q_OBJECT in a source file, so the moc output for it is included after it.
VOLUTRIX_GUI_TEST_MAIN(TestConsumptionFocus)
#include "tst_consumptionfocus.moc"
