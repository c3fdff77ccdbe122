// Alt with a letter, on every page: the controls of the page on view are asked in their
// keyboard order, and the first visible, enabled button that bears the letter is pressed at
// once; the menu bar gets the letter only when no control took it; a letter that nothing
// takes does nothing but beep. No editable box takes a character from a key pressed with
// Alt (the inputs of page 1, the answer boxes of page 2, the advice box, the name prompt),
// while AltGr still types its characters. F10 and Alt alone give the keyboard to the menu
// bar.
#include "ui_frmVolutrix.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fagerstrompagedriver.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/motivationpagedriver.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// The key of a letter as the keyboard reports it, and the character it types.
struct Letter
{
    Qt::Key key;
    QString text;
};

Letter letterKey(QChar letter)
{
    return {Qt::Key(letter.toUpper().unicode()), QString(letter)};
}

// The boxes a user types into, by name, with the page they are on (0 to 3), and how the
// test reaches each: "" for a box of the window, "prompt" for the name prompt.
struct Box
{
    const char *name;
    int page;
};

const Box EditableBoxes[] = {
    {"edNicotinePC", 0}, {"edGoudronsPC", 0}, {"edNbreCigarPP", 0}, {"edPrixCigarPP", 0}, {"edNbrCigarPJ", 0},
    {"ComboBox1", 1},    {"ComboBox2", 1},    {"ComboBox3", 1},     {"ComboBox4", 1},     {"ComboBox5", 1},
    {"ComboBox6", 1},    {"ComboBox7", 1},    {"ComboBox8", 1},     {"Memo2", 3},
};

} // namespace

class TestAltLetterKeys : public GuiFixture
{
    Q_OBJECT

    Ui::frmVolutrix *ui() const { return window()->ui(); }

    void showPage(int page)
    {
        QAction *items[] = {ui()->Votreconsommation1, ui()->TestdeFagerstrm1, ui()->TestdeMotivation1,
                            ui()->ConseilsSevrage1};
        items[page]->trigger();
        QCOMPARE(ui()->PageControl1->currentIndex(), page);
    }

    // Alt with a letter, as the keyboard gives it to the control that has the focus.
    static void altLetter(QChar letter, Qt::KeyboardModifiers more = {}, QWidget *to = nullptr)
    {
        const Letter typed = letterKey(more & Qt::ShiftModifier ? letter.toUpper() : letter);
        QTest::sendKeyEvent(QTest::Click, to ? to : QApplication::focusWidget(), typed.key, typed.text,
                            Qt::AltModifier | more);
    }

    // The text a box shows.
    static QString textOf(QWidget *box)
    {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->text();
        if (auto *combo = qobject_cast<QComboBox *>(box))
            return combo->currentText();
        if (auto *advice = qobject_cast<AdviceMemo *>(box))
            return advice->adviceText();
        return QString();
    }

    // Makes the box ready to be typed into, with the focus and the caret at its end.
    void prepareBox(QWidget *box, int page)
    {
        showPage(page);
        if (box->objectName() == u"Memo2"_s) {
            dialogScript().answers = {DialogButton::OK};
            FollowUpPageDriver(window()).click(FollowUpPageDriver(window()).ui().btnModifier);
            QVERIFY(!qobject_cast<AdviceMemo *>(box)->isReadOnly());
            QTest::keyClicks(box, u"Boire"_s);
            takeShown();
        }
        box->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_End);
    }

    // What a user sees of the whole window, to tell that a key changed nothing.
    QStringList windowState() const
    {
        QStringList state;
        for (QLineEdit *line : window()->findChildren<QLineEdit *>())
            state << line->objectName() + u'=' + line->text();
        for (QAbstractButton *button : window()->findChildren<QAbstractButton *>())
            state << button->objectName() + (button->isEnabled() ? u" on"_s : u" off"_s)
                    + (button->isChecked() ? u" checked"_s : QString());
        for (QLabel *label : FollowUpPageDriver(window()).valueLabels())
            state << label->objectName() + u'=' + label->text();
        state << FollowUpPageDriver(window()).advice()->adviceText();
        return state;
    }

private slots:
    void cleanup()
    {
        stopWindow();
        printScript() = PrintScript();
    }

    // ---- the letters that press nothing type nothing ----

    void altLettersTypeNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<Qt::KeyboardModifiers>("more");
        for (const Box &box : EditableBoxes) {
            // No button of the page bears these letters, nor a menu ("&Quitter" is on page 1).
            const QString letters = box.page == 0 ? u"oxz"_s : u"oqz"_s;
            QTest::addRow("%s, Alt with %s", box.name, qPrintable(letters))
                << QString::fromLatin1(box.name) << box.page << letters << Qt::KeyboardModifiers();
            QTest::addRow("%s, Alt+Shift+O", box.name)
                << QString::fromLatin1(box.name) << box.page << u"o"_s << Qt::KeyboardModifiers(Qt::ShiftModifier);
        }
        // Letters of buttons that are greyed: "&Initialiser le Test", "&Enregistrer".
        QTest::newRow("ComboBox3, Alt+I with its button greyed")
            << u"ComboBox3"_s << 1 << u"i"_s << Qt::KeyboardModifiers();
        // Digits, which the inputs of page 1 would take.
        QTest::newRow("edNicotinePC, Alt+5") << u"edNicotinePC"_s << 0 << u"5"_s << Qt::KeyboardModifiers();
        QTest::newRow("ComboBox1, Alt+é") << u"ComboBox1"_s << 1 << u"é"_s << Qt::KeyboardModifiers();
    }

    // Alt with the digits of the keypad types a character by its code on Windows (Alt+0128,
    // "€" once Alt is released): the digits type nothing and do not beep.
    void altWithKeypadDigits_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::newRow("edNicotinePC") << u"edNicotinePC"_s << 0;
        QTest::newRow("ComboBox1") << u"ComboBox1"_s << 1;
        QTest::newRow("Memo2") << u"Memo2"_s << 3;
    }

    void altWithKeypadDigits()
    {
        QFETCH(QString, box);
        QFETCH(int, page);
        startWindow();
        QWidget *control = find<QWidget>(box);
        prepareBox(control, page);
        const QString textBefore = textOf(control);
        dialogScript().beeps = 0;
        for (QChar digit : u"0128"_s)
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key(digit.unicode()), QString(digit),
                                Qt::AltModifier | Qt::KeypadModifier);
        QCOMPARE(textOf(control), textBefore);
        QCOMPARE(dialogScript().beeps, 0);
        // The character comes once Alt is released.
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, u"8"_s, Qt::NoModifier);
        QCOMPARE(textOf(control), textBefore + u'8');
    }

    void altLettersTypeNothing()
    {
        QFETCH(QString, box);
        QFETCH(int, page);
        QFETCH(QString, letters);
        QFETCH(Qt::KeyboardModifiers, more);
        startWindow();
        QWidget *control = find<QWidget>(box);
        prepareBox(control, page);
        const QString textBefore = textOf(control);
        const QStringList before = windowState();
        dialogScript().beeps = 0;
        for (QChar letter : letters)
            altLetter(letter, more);
        QCOMPARE(textOf(control), textBefore);
        QCOMPARE(windowState(), before);
        // Each key gives the beep of a refused key, and nothing else.
        QCOMPARE(dialogScript().beeps, int(letters.size()));
        QCOMPARE(QApplication::focusWidget(), control);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(takeShown().isEmpty());
        // The box still takes what is typed without Alt.
        if (box.startsWith(u"ed"_s)) {
            QTest::keyClicks(control, u"7"_s);
            QCOMPARE(textOf(control), textBefore + u'7');
        } else {
            QTest::keyClicks(control, u"ok"_s);
            QCOMPARE(textOf(control), textBefore + u"ok"_s);
        }
    }

    // AltGr is not Alt: Windows reports it as Ctrl+Alt, X11 as a level of the key with no
    // modifier. Its characters type where the box takes them.
    void altGrCharactersType_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("typed");
        const Qt::KeyboardModifiers windows(Qt::ControlModifier | Qt::AltModifier);
        for (const Box &box : EditableBoxes) {
            if (box.page == 0)
                continue; // the inputs of page 1 take digits, "," and "." alone
            const QString name = QString::fromLatin1(box.name);
            QTest::addRow("%s, € as Windows gives it", box.name)
                << name << box.page << int(Qt::Key_E) << windows << u"€"_s;
            QTest::addRow("%s, @ as Windows gives it", box.name)
                << name << box.page << int(Qt::Key_0) << windows << u"@"_s;
            QTest::addRow("%s, € as X11 gives it", box.name)
                << name << box.page << int(Qt::Key_E) << Qt::KeyboardModifiers() << u"€"_s;
        }
    }

    void altGrCharactersType()
    {
        QFETCH(QString, box);
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, typed);
        startWindow();
        QWidget *control = find<QWidget>(box);
        prepareBox(control, page);
        const QString textBefore = textOf(control);
        dialogScript().beeps = 0;
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key(key), typed, modifiers);
        QCOMPARE(textOf(control), textBefore + typed);
        QCOMPARE(dialogScript().beeps, 0);
    }

    // The name prompt of the print, the one box of a dialog.
    void namePrompt()
    {
        startWindow();
        printScript().dialogAnswers = {false};
        QString afterAlt;
        QString afterAltGr;
        int beeps = -1;
        whenDialogOpens([&](QWidget *dialog) {
            auto *field = dialog->findChild<QLineEdit *>();
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field, u"Dupont"_s);
            dialogScript().beeps = 0;
            for (QChar letter : u"oqz"_s)
                altLetter(letter, {}, field);
            altLetter(u'o', Qt::ShiftModifier, field);
            beeps = dialogScript().beeps;
            afterAlt = field->text();
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_E, u"€"_s, Qt::ControlModifier | Qt::AltModifier);
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_At, u"@"_s, Qt::KeyboardModifiers());
            afterAltGr = field->text();
            qobject_cast<QDialog *>(dialog)->reject();
        });
        ui()->Imprimer1->trigger();
        QCOMPARE(afterAlt, u"Dupont"_s);
        QCOMPARE(beeps, 4);
        QCOMPARE(afterAltGr, u"Dupont€@"_s);
    }

    // ---- each letter that a caption shows does one thing, at once ----

    void acceleratorsOfThePageFirst_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("pressed"); // a button, a menu ("menu:Aide1"), or nothing ("")
        // Page 4: "&Afficher valeurs" and the menu "&Aide"; "&Initialiser échelles" and the
        // advice's "&Imprimer".
        QTest::newRow("A, Afficher valeurs enabled")
            << 3 << u"moved"_s << u"RxSlider1"_s << u"a"_s << u"btnAfficherValeurs"_s;
        QTest::newRow("A, Afficher valeurs enabled, focus in the advice")
            << 3 << u"moved"_s << u"Memo2"_s << u"a"_s << u"btnAfficherValeurs"_s;
        QTest::newRow("Shift+A, Afficher valeurs enabled")
            << 3 << u"moved"_s << u"RxSlider1"_s << u"A"_s << u"btnAfficherValeurs"_s;
        QTest::newRow("A, Afficher valeurs greyed") << 3 << u"start"_s << u"RxSlider1"_s << u"a"_s << u"menu:Aide1"_s;
        QTest::newRow("A, Afficher valeurs hidden on page 1")
            << 0 << u"start"_s << u"edNicotinePC"_s << u"a"_s << u"menu:Aide1"_s;
        QTest::newRow("I, Initialiser échelles and Imprimer enabled")
            << 3 << u"moved"_s << u"RxSlider1"_s << u"i"_s << u"btnInitaliserEchelles"_s;
        QTest::newRow("I, Initialiser échelles and Imprimer enabled, focus on Imprimer")
            << 3 << u"moved"_s << u"btnImprimer2"_s << u"i"_s << u"btnInitaliserEchelles"_s;
        QTest::newRow("I, Initialiser échelles greyed")
            << 3 << u"start"_s << u"RxSlider1"_s << u"i"_s << u"btnImprimer2"_s;
        QTest::newRow("I, Initialiser échelles hidden on page 2")
            << 1 << u"start"_s << u"ComboBox1"_s << u"i"_s << u""_s;
        QTest::newRow("M, Modifier") << 3 << u"start"_s << u"RxSlider1"_s << u"m"_s << u"btnModifier"_s;
        QTest::newRow("E, Enregistrer enabled") << 3 << u"editing"_s << u"Memo2"_s << u"e"_s << u"btnEnregistrer"_s;
        QTest::newRow("E, Enregistrer greyed") << 3 << u"start"_s << u"RxSlider1"_s << u"e"_s << u""_s;
        QTest::newRow("F on page 4") << 3 << u"moved"_s << u"RxSlider1"_s << u"f"_s << u"menu:Fichier1"_s;
        // Page 2: "&Initialiser le Test".
        QTest::newRow("I on page 2, enabled")
            << 1 << u"answered"_s << u"ComboBox1"_s << u"i"_s << u"btnInitialiserTest1"_s;
        QTest::newRow("I on page 2, greyed") << 1 << u"start"_s << u"ComboBox3"_s << u"i"_s << u""_s;
        // Page 3: "&Initialiser le Test".
        QTest::newRow("I on page 3, enabled") << 2 << u"chosen"_s << u"cbTMQ2"_s << u"i"_s << u"btnInitialiserTest2"_s;
        // Page 1: "&Calculer", "&Effacer", "&Imprimer", "&Quitter", and the menus.
        QTest::newRow("C on page 1") << 0 << u"edited"_s << u"edNbrCigarPJ"_s << u"c"_s << u"btnCalculer"_s;
        QTest::newRow("E on page 1") << 0 << u"computed"_s << u"edNicotinePC"_s << u"e"_s << u"btnEffacer"_s;
        QTest::newRow("I on page 1") << 0 << u"computed"_s << u"edNicotinePC"_s << u"i"_s << u"btnImprimer"_s;
        QTest::newRow("Q on page 1") << 0 << u"start"_s << u"edNicotinePC"_s << u"q"_s << u"btnQuitter"_s;
        QTest::newRow("F on page 1") << 0 << u"start"_s << u"edNicotinePC"_s << u"f"_s << u"menu:Fichier1"_s;
    }

    void acceleratorsOfThePageFirst()
    {
        QFETCH(int, page);
        QFETCH(QString, state);
        QFETCH(QString, focus);
        QFETCH(QString, letter);
        QFETCH(QString, pressed);
        startWindow();
        showPage(page);
        const ConsumptionPageDriver consumption(window());
        const FollowUpPageDriver followUp(window());
        if (state == u"moved") {
            followUp.ui().RxSlider1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(followUp.ui().RxSlider1, Qt::Key_Right);
        } else if (state == u"editing") {
            dialogScript().answers = {DialogButton::OK};
            followUp.click(followUp.ui().btnModifier);
            QTest::keyClicks(followUp.advice(), u"Boire"_s);
        } else if (state == u"answered") {
            FagerstromPageDriver(window()).pick(1, u"Plus de 25 cigarettes"_s);
        } else if (state == u"chosen") {
            QTest::mouseClick(MotivationPageDriver(window()).ui().cbTMQ5, Qt::LeftButton, {}, QPoint(5, 8));
        } else if (state == u"edited" || state == u"computed") {
            const QStringList figures = {"0,8", "10", "20", "5", "20"};
            for (int i = 0; i < NombreSaisies; ++i)
                consumption.typeInto(i, figures[i]);
            if (state == u"computed")
                consumption.ui().btnCalculer->click();
        }
        takeShown();
        QWidget *focused = find<QWidget>(focus);
        focused->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), focused);
        const QStringList before = windowState();
        dialogScript().beeps = 0;
        dialogScript().answers = {DialogButton::Non}; // the quit question
        printScript().dialogAnswers = {false}; // the print dialog
        dialogScript().typed = {u"Dupont"_s}; // the name prompt

        altLetter(letter.front().toLower(), letter.front().isUpper() ? Qt::ShiftModifier : Qt::KeyboardModifiers());

        // Pressed at once, by the key itself: no later click, no focus moved to a button.
        if (pressed.startsWith(u"btn"_s)) {
            QVERIFY(!QApplication::activePopupWidget());
            // The buttons that ask a question beep with it.
            QCOMPARE(dialogScript().beeps, pressed == u"btnModifier"_s || pressed == u"btnQuitter"_s ? 1 : 0);
            if (pressed == u"btnAfficherValeurs"_s) {
                QCOMPARE(followUp.valueTexts(), QStringList({u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
            } else if (pressed == u"btnInitaliserEchelles"_s) {
                QCOMPARE(followUp.sliderValues(), QList<int>({0, 0, 0, 0}));
                QVERIFY(!printScript().dialogAnswers.isEmpty()); // the advice was not printed
            } else if (pressed == u"btnImprimer2"_s || pressed == u"btnImprimer"_s) {
                QVERIFY(printScript().dialogAnswers.isEmpty()); // the print dialog was asked
            } else if (pressed == u"btnModifier"_s) {
                QCOMPARE(takeMessages(u"Information"_s), QStringList({u"Effacer les conseils actuels ?"_s}));
            } else if (pressed == u"btnEnregistrer"_s) {
                QCOMPARE(readFile(u"Conseils.vlx"_s), QByteArray("Boire"));
            } else if (pressed == u"btnInitialiserTest1"_s) {
                QCOMPARE(FagerstromPageDriver(window()).total()->text(), u"0"_s);
            } else if (pressed == u"btnInitialiserTest2"_s) {
                QCOMPARE(MotivationPageDriver(window()).total()->text(), u"0"_s);
            } else if (pressed == u"btnCalculer"_s) {
                QCOMPARE(consumption.outputTexts().first(), u"16"_s);
            } else if (pressed == u"btnEffacer"_s) {
                QCOMPARE(consumption.outputTexts().first(), u"0"_s);
            } else if (pressed == u"btnQuitter"_s) {
                QCOMPARE(takeMessages(u"Confirmation"_s),
                         QStringList({u"Voulez-vous vraiment quitter le programme ?"_s}));
            }
            QVERIFY(!qobject_cast<QPushButton *>(QApplication::focusWidget())
                    || QApplication::focusWidget() == focused);
        } else if (pressed.startsWith(u"menu:"_s)) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->objectName(), pressed.mid(5));
            QCOMPARE(windowState(), before);
            QCOMPARE(dialogScript().beeps, 0);
            menu->close();
        } else {
            QVERIFY(!QApplication::activePopupWidget());
            QCOMPARE(windowState(), before);
            QCOMPARE(dialogScript().beeps, 1);
            QVERIFY(takeShown().isEmpty());
        }
    }

    // A letter that a button took does not give the keyboard to the menu bar when Alt is
    // released, nor does one that nothing took.
    void altReleasedAfterALetterLeavesTheMenuBar_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::newRow("taken by a button") << u"q"_s;
        QTest::newRow("taken by nothing") << u"z"_s;
    }

    void altReleasedAfterALetterLeavesTheMenuBar()
    {
        QFETCH(QString, letter);
        startWindow();
        QLineEdit *first = ConsumptionPageDriver(window()).ui().edNicotinePC;
        QCOMPARE(QApplication::focusWidget(), first);
        dialogScript().answers = {DialogButton::Non};
        QTest::keyPress(first, Qt::Key_Alt, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Press, first, letterKey(letter.front()).key, letter, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, first, letterKey(letter.front()).key, letter, Qt::AltModifier);
        QTest::keyRelease(first, Qt::Key_Alt);
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(!ui()->MainMenu1->activeAction());
        QTest::keyClicks(first, u"4"_s);
        QCOMPARE(first->text(), u"4"_s);
    }

    // F10, and Alt pressed and released alone, give the keyboard to the menu bar with its
    // first menu marked; Esc gives it back to the control that had it.
    void f10AndAltAloneChooseTheMenuBar_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("how");
        for (const auto &[page, focus] : {std::pair {0, "edNicotinePC"}, std::pair {1, "ComboBox1"},
                                          std::pair {2, "cbTMQ2"}, std::pair {3, "RxSlider1"}}) {
            QTest::addRow("F10 from %s", focus) << page << QString::fromLatin1(focus) << u"F10"_s;
            QTest::addRow("Alt from %s", focus) << page << QString::fromLatin1(focus) << u"Alt"_s;
        }
    }

    void f10AndAltAloneChooseTheMenuBar()
    {
        QFETCH(int, page);
        QFETCH(QString, focus);
        QFETCH(QString, how);
        startWindow();
        showPage(page);
        QWidget *control = find<QWidget>(focus);
        control->setFocus(Qt::TabFocusReason);
        const QStringList before = windowState();
        if (how == u"F10"_s) {
            QTest::keyClick(control, Qt::Key_F10);
        } else {
            QTest::keyPress(control, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(control, Qt::Key_Alt);
        }
        QCOMPARE(QApplication::focusWidget(), ui()->MainMenu1);
        QCOMPARE(ui()->MainMenu1->activeAction(), ui()->Fichier1->menuAction());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(windowState(), before);
        // The Down arrow opens the menu marked; Esc closes it and leaves the menu bar marked.
        QTest::keyClick(ui()->MainMenu1, Qt::Key_Down);
        auto *fichier = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(fichier);
        QCOMPARE(fichier->objectName(), u"Fichier1"_s);
        QTest::keyClick(fichier, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), ui()->MainMenu1);
        // A letter opens its menu, without Alt.
        QTest::keyClick(ui()->MainMenu1, Qt::Key_A);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), u"Aide1"_s);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(ui()->MainMenu1, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestAltLetterKeys)
#include "tst_altletterkeys.moc"
