// Keyboard habits on pages 2, 3 and 4, as on page 1: Enter and keypad Enter press the
// push button that has the focus, as Space does; with Ctrl, Alt or Shift Enter presses
// nothing. The total and interpretation boxes of pages 2 and 3 take the focus on a click
// (not on Tab), so that their text can be selected and copied.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"
#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"
#include "widgets/scales/rxslider.h"

#include "tests/support/fagerstrompagedriver.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/motivationpagedriver.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Sends keys to focused buttons and mouse drags to result boxes on three pages, then reads the
// outcome from the widgets, the scripted dialogs and the saved file. A key test goes through
// showPageOf, enable and verifyPressed in that order: enable leaves a known state behind, and
// verifyPressed expects exactly that state when the key must do nothing. The values in these two
// methods therefore have to change together. Dialog and print answers are queued before the key is
// sent, since the dialogs open while it is handled. Tests start their own window, and cleanup
// stops it.
class TestPageKeys : public GuiFixture
{
    Q_OBJECT

    Ui::frmVolutrix *ui() const { return window()->ui(); }

    // Chooses the page from the button's name and triggers the menu action directly, without
    // keyboard or mouse. A name that matches neither test button falls through to the advice page,
    // so a button added for another page needs its own branch.
    void showPageOf(const QString &button)
    {
        if (button.startsWith("btnInitialiserTest1"))
            ui()->TestdeFagerstrm1->trigger();
        else if (button.startsWith("btnInitialiserTest2"))
            ui()->TestdeMotivation1->trigger();
        else
            ui()->ConseilsSevrage1->trigger();
    }

    // Brings the page to where `button` is enabled, as a user would.
    void enable(const QString &button)
    {
        // btnModifier and btnImprimer2 have no branch below: they must already be enabled when
        // their page opens, which the last check confirms.
        const FagerstromPageDriver fagerstrom(window());
        const MotivationPageDriver motivation(window());
        const FollowUpPageDriver followUp(window());
        if (button == "btnInitialiserTest1") {
            fagerstrom.ui().ComboBox1->setFocus(Qt::TabFocusReason);
            // One Down moves the list from its first entry to the second, and the total from 0 to
            // 1, which gives the reset button something to undo.
            QTest::keyClick(fagerstrom.ui().ComboBox1, Qt::Key_Down); // "Entre 15 et 25 cigarettes": 1
            QCOMPARE(fagerstrom.total()->text(), QStringLiteral("1"));
        } else if (button == "btnInitialiserTest2") {
            // Clicks 5 pixels from the left edge, on the check mark's side: the centre of a check
            // box wider than its text can lie outside the part that reacts to clicks.
            QTest::mouseClick(motivation.ui().cbTMQ5, Qt::LeftButton, {},
                              QPoint(5, motivation.ui().cbTMQ5->height() / 2));
            QCOMPARE(motivation.total()->text(), QStringLiteral("2"));
        } else if (button == "btnAfficherValeurs" || button == "btnInitaliserEchelles") {
            followUp.ui().RxSlider1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(followUp.ui().RxSlider1, Qt::Key_Right);
            // The scale has to leave 0, because 0 is what verifyPressed takes as the sign of a
            // reset.
            QVERIFY(followUp.ui().RxSlider1->value() > 0);
        } else if (button == "btnEnregistrer") {
            // btnModifier asks before it clears the advice, so the answer must be queued before
            // the click. The box is then empty and editable, and "Boire" becomes its whole text.
            dialogScript().answers = {DialogButton::OK};
            followUp.click(followUp.ui().btnModifier);
            QTest::keyClicks(followUp.advice(), QStringLiteral("Boire"));
        }
        QVERIFY(find<QPushButton>(button)->isEnabled());
    }

    // What the user sees once `button` was pressed, or not.
    void verifyPressed(const QString &button, bool pressed)
    {
        const FagerstromPageDriver fagerstrom(window());
        const MotivationPageDriver motivation(window());
        const FollowUpPageDriver followUp(window());
        if (button == "btnInitialiserTest1") {
            // Both values show a reset: a press brings 1 back to 0 and the list to its first
            // entry, while an ignored key leaves what enable chose.
            QCOMPARE(fagerstrom.total()->text(), QString::fromUtf8(pressed ? "0" : "1"));
            QCOMPARE(fagerstrom.ui().ComboBox1->currentText(),
                     QString::fromUtf8(pressed ? "Moins de 15 cigarettes" : "Entre 15 et 25 cigarettes"));
        } else if (button == "btnInitialiserTest2") {
            QCOMPARE(motivation.total()->text(), QString::fromUtf8(pressed ? "0" : "2"));
            QCOMPARE(motivation.ui().cbTMQ5->isChecked(), !pressed);
        } else if (button == "btnAfficherValeurs") {
            QCOMPARE(followUp.ui().lblEchelle1->text().isEmpty(), !pressed);
        } else if (button == "btnInitaliserEchelles") {
            // Compares two booleans, so an ignored key must also leave the slider off 0.
            QCOMPARE(followUp.ui().RxSlider1->value() == 0, pressed);
        } else if (button == "btnModifier") {
            // Holds only the dialogs shown since the test's own takeShown call, just before the
            // key.
            const QList<ShownDialog> shown = takeShown();
            QCOMPARE(shown.size(), pressed ? 1 : 0);
            if (pressed)
                QCOMPARE(shown.first().text, QStringLiteral("Effacer les conseils actuels ?"));
            QCOMPARE(followUp.advice()->isReadOnly(), !pressed);
        } else if (button == "btnEnregistrer") {
            // The file must match the typed text exactly, and the box turns read-only again only
            // through saving. With Ctrl+Enter it stays editable, as enable left it.
            QCOMPARE(readFile(QStringLiteral("Conseils.vlx")) == "Boire", pressed);
            QCOMPARE(followUp.advice()->isReadOnly(), pressed);
        } else if (button == "btnImprimer2") {
            // The print dialog was asked (and cancelled); the box no longer wraps.
            QCOMPARE(printScript().dialogAnswers.isEmpty(), pressed);
            QCOMPARE(followUp.advice()->wordWrap(), !pressed);
        }
        // The buttons that disable themselves once pressed.
        if (button != "btnModifier" && button != "btnImprimer2")
            QCOMPARE(find<QPushButton>(button)->isEnabled(), !pressed);
    }

private slots:
    void cleanup()
    {
        stopWindow();
        // An ignored key leaves its print answer unused: after Ctrl+Enter on btnImprimer2 the list
        // still holds one false. Resetting the script keeps that, and the capture flag, out of the
        // next row.
        printScript() = PrintScript();
    }

    // Seven buttons with four keys each, plus the two single rows at the end, give 30 rows.
    void keysOnAFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("pressed");
        const QStringList buttons = {"btnInitialiserTest1",   "btnInitialiserTest2", "btnAfficherValeurs",
                                     "btnInitaliserEchelles", "btnModifier",         "btnEnregistrer",
                                     "btnImprimer2"};
        for (const QString &button : buttons) {
            const auto row = [&](const char *key) { return (button + QStringLiteral(", ") + key).toUtf8(); };
            // The values must have exactly the types of the columns, hence the int() around the
            // key and the explicit empty modifiers.
            QTest::newRow(row("Enter").constData()) << button << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
            // A real keypad Enter carries KeypadModifier, so this row fails if a button refuses
            // Enter on just any modifier.
            QTest::newRow(row("keypad Enter").constData())
                << button << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
            QTest::newRow(row("Space").constData()) << button << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
            QTest::newRow(row("Ctrl+Enter").constData())
                << button << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        }
        QTest::newRow("btnInitialiserTest1, Shift+Enter")
            << "btnInitialiserTest1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::newRow("btnAfficherValeurs, Alt+Enter")
            << "btnAfficherValeurs" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }

    void keysOnAFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, pressed);
        startWindow();
        showPageOf(button);
        enable(button);
        // Drops the dialogs that enable caused, such as btnModifier's question on the way to
        // btnEnregistrer.
        takeShown();
        dialogScript().answers = {DialogButton::OK};
        printScript().capture = true;
        printScript().dialogAnswers = {false};

        auto *target = find<QPushButton>(button);
        target->setFocus(Qt::TabFocusReason);
        // keyClick delivers to the widget it is given, focused or not, so the focus has to be
        // checked separately.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key(key), modifiers);
        verifyPressed(button, pressed);
    }

    // Enter with the focus elsewhere than on a push button presses nothing on these pages.
    void enterElsewhereOnThePage()
    {
        startWindow();
        ui()->TestdeMotivation1->trigger();
        // Leaves the total at 2 and the reset button enabled, so that a stray press would show as
        // a total of 0.
        enable(QStringLiteral("btnInitialiserTest2"));
        const MotivationPageDriver motivation(window());
        motivation.ui().cbTMQ6->setFocus(Qt::TabFocusReason);
        QTest::keyClick(motivation.ui().cbTMQ6, Qt::Key_Return);
        verifyPressed(QStringLiteral("btnInitialiserTest2"), false);
        // Enter must not tick the focused check box either; that is left to Space.
        QVERIFY(!motivation.ui().cbTMQ6->isChecked());
    }

    void resultBoxesTakeTheFocusOnAClick_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("Fagerström total") << "edTotalTF";
        QTest::newRow("Fagerström interpretation") << "edInterpretation";
        QTest::newRow("motivation total") << "edTotalTM";
        QTest::newRow("motivation interpretation") << "edInterpretationTM";
    }

    void resultBoxesTakeTheFocusOnAClick()
    {
        QFETCH(QString, box);
        startWindow();
        // Picks the page from the box's name; a further Fagerström box has to be added here, or
        // the motivation page is opened for it.
        const bool fagerstrom = box == "edTotalTF" || box == "edInterpretation";
        if (fagerstrom) {
            ui()->TestdeFagerstrm1->trigger();
            enable(QStringLiteral("btnInitialiserTest1"));
        } else {
            ui()->TestdeMotivation1->trigger();
            enable(QStringLiteral("btnInitialiserTest2"));
        }
        auto *edit = find<QLineEdit>(box);
        // Read after enable, so that it is the result of an answer already given.
        const QString text = edit->text();

        // A drag across the box selects its text; Ctrl+C copies it.
        const int middle = edit->height() / 2;
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(2, middle));
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::mouseMove(edit, QPoint(edit->width() - 2, middle));
        QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, middle));
        QCOMPARE(edit->selectedText(), text);
        // Emptied first, so that the text found afterwards can only come from this Ctrl+C and not
        // from an earlier copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text);
        // The text stays as the program wrote it.
        QTest::keyClicks(edit, QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), text);
        screenshot(window(), QStringLiteral("result-box-selected-") + box);

        // Tab never stops on it.
        QWidget *first = QApplication::focusWidget();
        for (int i = 0; i < 40; ++i) {
            // Each Tab goes to the widget focused at that moment, so the loop follows the page's
            // real Tab order, starting from the box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != edit);
        }
        // Confirms that the walk did start on the box: copying and typing had not moved the focus
        // away.
        QVERIFY(first == edit);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestPageKeys)
#include "tst_pagekeys.moc"
