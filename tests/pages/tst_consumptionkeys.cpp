// The key filter of the five consumption inputs: the characters it refuses, whatever the
// platform makes of the key, and everything that passes it.
#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>

namespace {
// Sends keys, composed text and pastes to the line edits of a running window, then compares what
// the box, the buttons, the focus and the clipboard hold with what is expected. Each test function
// starts its own window and cleanup() stops it, so a row begins with an untouched page. Rows come
// from the _data() functions, and where the text carried by a key matters it is sent explicitly
// with the key. A refusal shows in nothing having changed, a pass in the exact text left in the
// box. Several tests first put this "34" on the clipboard, so that an unwanted paste, copy or cut
// becomes visible.
const QString clipboardBefore = QStringLiteral("34");
} // namespace

class TestConsumptionKeys : public GuiFixture
{
    Q_OBJECT

    ConsumptionPageDriver page() const { return ConsumptionPageDriver(window()); }

private slots:
    // Qt Test runs this after each row, failed ones included, so a window left behind by a failed
    // comparison does not reach the next row. That is why the test functions call startWindow()
    // but not stopWindow().
    void cleanup() { stopWindow(); }

    // A key is sent with the text a platform gives it: the X11 server gives the control
    // character with Ctrl ("\x16" for Ctrl+V), the test library the letter ("v").
    void refusedKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typedFirst");
        struct Row
        {
            // A C string, because it fills the "%s" of the printf-style format that
            // QTest::addRow() takes; a QString could not be passed there.
            const char *name;
            int key;
            Qt::KeyboardModifiers modifiers;
            QString text;
        };
        const Qt::KeyboardModifiers none, shift(Qt::ShiftModifier), ctrl(Qt::ControlModifier), alt(Qt::AltModifier);
        // The "-x11" rows repeat a Ctrl key with its control character, which is the letter's
        // place in the alphabet: C is 3, V is 22, Z is 26. Both forms must be refused, or the key
        // would work on one platform and not on another. The text alone does not settle the
        // matter: "ctrl-backspace" carries character 8 with Ctrl and is refused, while Ctrl+H with
        // the same text and modifier erases in backspaceByEitherKey(). The key has to count as
        // well.
        const QList<Row> rows = {
            {"letter", Qt::Key_A, none, "a"},
            {"capital", Qt::Key_A, shift, "A"},
            {"exponent", Qt::Key_E, none, "e"},
            {"minus", Qt::Key_Minus, none, "-"},
            {"plus", Qt::Key_Plus, shift, "+"},
            {"blank", Qt::Key_Space, none, " "},
            {"semicolon", Qt::Key_Semicolon, none, ";"},
            {"e-acute", Qt::Key_Eacute, none, QStringLiteral("é")},
            {"euro-altgr", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("€")},
            {"ctrl-c", Qt::Key_C, ctrl, "c"},
            {"ctrl-c-x11", Qt::Key_C, ctrl, QString(QChar(3))},
            {"ctrl-v", Qt::Key_V, ctrl, "v"},
            {"ctrl-v-x11", Qt::Key_V, ctrl, QString(QChar(22))},
            {"ctrl-x", Qt::Key_X, ctrl, "x"},
            {"ctrl-z", Qt::Key_Z, ctrl, "z"},
            {"ctrl-z-x11", Qt::Key_Z, ctrl, QString(QChar(26))},
            {"ctrl-shift-z", Qt::Key_Z, ctrl | shift, "Z"},
            {"ctrl-y", Qt::Key_Y, ctrl, "y"},
            {"ctrl-a", Qt::Key_A, ctrl, "a"},
            {"ctrl-k", Qt::Key_K, ctrl, "k"},
            {"ctrl-u", Qt::Key_U, ctrl, "u"},
            {"ctrl-backspace", Qt::Key_Backspace, ctrl, QString(QChar(8))},
            {"alt-digit", Qt::Key_5, alt, "5"},
            {"alt-letter", Qt::Key_Z, alt, "z"},
        };
        // Each key gives two cases because its effect depends on the state of the box. Over the
        // selected "0" a character that slipped through would replace the text, and Ctrl+C or
        // Ctrl+X would reach the clipboard.
        for (const Row &row : rows) {
            QTest::addRow("%s-over-selected-zero", row.name) << row.key << row.modifiers << row.text << QString();
            // After "12" is typed there is something to undo or to erase, which is what Ctrl+Z,
            // Ctrl+U and Ctrl+Backspace need to have a visible effect.
            QTest::addRow("%s-after-typing", row.name) << row.key << row.modifiers << row.text << QStringLiteral("12");
        }
    }

    void refusedKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, typedFirst);
        startWindow();
        const ConsumptionPageDriver p = page();
        QLineEdit *box = p.ui().edNicotinePC;
        if (!typedFirst.isEmpty())
            QTest::keyClicks(box, typedFirst);
        // The state is recorded only after the typing, since the two cases of a key start from
        // different texts, selections and button states.
        const QString textBefore = box->text();
        const QString selectionBefore = box->selectedText();
        const int cursorBefore = box->cursorPosition();
        const QList<bool> buttonsBefore = p.buttonsEnabled();
        QGuiApplication::clipboard()->setText(clipboardBefore);

        // The text goes out exactly as the row gives it. keyClick() would derive it from the key
        // and could not produce the control characters of the "-x11" rows.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), text, modifiers);

        // Comparing the text alone would miss keys that leave it as it is: Ctrl+A alters only the
        // selection, Ctrl+C only the clipboard.
        QCOMPARE(box->text(), textBefore);
        QCOMPARE(box->selectedText(), selectionBefore);
        QCOMPARE(box->cursorPosition(), cursorBefore);
        QCOMPARE(p.buttonsEnabled(), buttonsBefore);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardBefore);
        // A refused key must not turn into something else either: the focus stays in the box,
        // nothing is shown and no popup opens.
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(takeShown().isEmpty());
        QVERIFY(!QApplication::activePopupWidget());
    }

    void everyInputIsFiltered_data()
    {
        QTest::addColumn<int>("input");
        // Row names count from 1 while the value is the zero-based index that input() takes, so
        // "input-1" tests index 0.
        for (int i = 0; i < NombreSaisies; ++i)
            QTest::addRow("input-%d", i + 1) << i;
    }

    void everyInputIsFiltered()
    {
        QFETCH(int, input);
        startWindow();
        const ConsumptionPageDriver p = page();
        QLineEdit *box = p.input(input);
        p.tabTo(box);
        // The letters, the signs and the blank drop out one by one while the rest keeps its order:
        // 1, 2, comma, 3, point, 4 give "12,3.4". A refused character does not stop the ones after
        // it.
        QTest::keyClicks(box, QStringLiteral("a-1 +2,x3.e4"));
        QCOMPARE(box->text(), QStringLiteral("12,3.4"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("12,3.4"));
    }

    void charactersThatPass_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << QStringLiteral("0123456789") << QStringLiteral("0123456789");
        QTest::newRow("comma") << QStringLiteral("0,8") << QStringLiteral("0,8");
        QTest::newRow("point") << QStringLiteral("0.8") << QStringLiteral("0.8");
        // The filter judges single characters, not the number they form, so even a text that is no
        // number passes.
        QTest::newRow("both-separators") << QStringLiteral(",.,") << QStringLiteral(",.,");
    }

    void charactersThatPass()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        startWindow();
        QLineEdit *box = page().ui().edNicotinePC;
        // The first character typed replaces the initial "0"; otherwise the "digits" row would end
        // with one zero too many.
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), text);
    }

    // Backspace is character 8 whichever key types it: the Backspace key, or Ctrl+H, which
    // the test library sends as "h" and the X11 server as the control character itself.
    void backspaceByEitherKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typedFirst");
        QTest::addColumn<QString>("after");
        const QString backspace(QChar(8));
        QTest::newRow("backspace-key-after-typing") << int(Qt::Key_Backspace) << backspace << "12,5"
                                                    << "12,";
        QTest::newRow("ctrl-h-after-typing") << int(Qt::Key_H) << "h"
                                             << "12,5"
                                             << "12,";
        QTest::newRow("ctrl-h-x11-after-typing") << int(Qt::Key_H) << backspace << "12,5"
                                                 << "12,";
        // With nothing typed first, the initial "0" is still selected and a single backspace
        // empties the box.
        QTest::newRow("ctrl-h-over-selected-zero") << int(Qt::Key_H) << "h" << QString() << QString();
    }

    void backspaceByEitherKey()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, typedFirst);
        QFETCH(QString, after);
        startWindow();
        const ConsumptionPageDriver p = page();
        QLineEdit *box = p.ui().edNicotinePC;
        QTest::keyClicks(box, typedFirst);
        // The modifier follows from the key, so the table needs no column for it: H stands for
        // Ctrl+H, and the Backspace key is sent bare.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_H ? Qt::ControlModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), text, modifiers);
        QCOMPARE(box->text(), after);
        // The text changed: "&Calculer" is enabled.
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
    }

    void ctrlHChangesNothingOnceComputed()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll({"0,8", "10", "20", "5", "20"});
        p.click(p.ui().btnCalculer);
        QLineEdit *box = p.ui().edNicotinePC;
        QCOMPARE(QApplication::focusWidget(), box);
        // Puts the cursor behind "0,8" without a selection, so that a backspace would have the "8"
        // to erase. With the cursor at the start, the test would pass even if the key were let
        // through.
        box->end(false);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_H, QStringLiteral("h"), Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("0,8"));
        // The same buttons as right after a calculation; an edit would have enabled "&Calculer"
        // again, as in backspaceByEitherKey().
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, true, true, true}));
    }

    void keypadDigitsPass()
    {
        startWindow();
        QLineEdit *box = page().ui().edNicotinePC;
        // Keypad keys carry a modifier of their own, so the filter may not refuse a key merely
        // because some modifier is set.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
        QCOMPARE(box->text(), QStringLiteral("7.5"));
    }

    // Keys that type no character edit and move as in any box; so do the clipboard keys
    // that are not Ctrl with a letter.
    void keysWithoutCharacterPass_data()
    {
        // The keys are words separated by single blanks, played in order on a box holding "123"
        // with the cursor at its end. In "left-backspace" the cursor moves between 2 and 3, the
        // backspace takes the 2, and "13" remains. The clipboard has its own column because
        // copying and cutting replace the "34" with "123".
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("home-delete") << QStringLiteral("home delete") << QStringLiteral("23") << clipboardBefore;
        QTest::newRow("delete-with-x11-text")
            << QStringLiteral("home delete-x11") << QStringLiteral("23") << clipboardBefore;
        QTest::newRow("left-backspace") << QStringLiteral("left backspace") << QStringLiteral("13") << clipboardBefore;
        QTest::newRow("shift-home-digit") << QStringLiteral("shift-home 4") << QStringLiteral("4") << clipboardBefore;
        QTest::newRow("ctrl-left-end") << QStringLiteral("ctrl-left end 4") << QStringLiteral("1234")
                                       << clipboardBefore;
        QTest::newRow("shift-insert-pastes")
            << QStringLiteral("shift-insert") << QStringLiteral("12334") << clipboardBefore;
        QTest::newRow("ctrl-insert-copies")
            << QStringLiteral("shift-home ctrl-insert") << QStringLiteral("123") << QStringLiteral("123");
        QTest::newRow("shift-delete-cuts")
            << QStringLiteral("shift-home shift-delete") << QString() << QStringLiteral("123");
    }

    void keysWithoutCharacterPass()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        startWindow();
        QLineEdit *box = page().ui().edNicotinePC;
        QTest::keyClicks(box, QStringLiteral("123"));
        QGuiApplication::clipboard()->setText(clipboardBefore);
        // A word without a branch of its own is typed as it stands, which is how the "4" gets in.
        // A new key name therefore needs a branch here, or its letters are sent one by one.
        for (const QString &key : keys.split(u' ')) {
            if (key == "home")
                QTest::keyClick(box, Qt::Key_Home);
            else if (key == "end")
                QTest::keyClick(box, Qt::Key_End);
            else if (key == "left")
                QTest::keyClick(box, Qt::Key_Left);
            else if (key == "ctrl-left")
                QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
            else if (key == "delete")
                QTest::keyClick(box, Qt::Key_Delete);
            else if (key == "delete-x11")
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(127)), Qt::NoModifier);
            else if (key == "backspace")
                QTest::keyClick(box, Qt::Key_Backspace);
            else if (key == "shift-home")
                QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
            else if (key == "shift-insert")
                QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            else if (key == "ctrl-insert")
                QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
            else if (key == "shift-delete")
                QTest::keyClick(box, Qt::Key_Delete, Qt::ShiftModifier);
            else
                QTest::keyClicks(box, key);
        }
        QCOMPARE(box->text(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    void figuresCanBeCopiedNotChanged()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll({"0,8", "10", "20", "5", "20"});
        p.click(p.ui().btnCalculer);
        QLineEdit *figure = p.ui().edPrixCigarPA;
        // Tab is used rather than setFocus() because a line edit selects its whole text when Tab
        // brings the focus, and the copy below relies on that selection. The loop ends only if the
        // figure can be reached with Tab.
        while (QApplication::focusWidget() != figure)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A packet of 20 at 5 with 20 cigarettes a day costs 5 a day, and 5 x 365 = 1825.
        QCOMPARE(figure->selectedText(), QStringLiteral("1825"));
        QTest::keyClick(figure, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1825"));
        // The figure is still fully selected here, so a digit, a backspace or a paste that got
        // through would replace or erase it.
        QTest::keyClicks(figure, QStringLiteral("9"));
        QTest::keyClick(figure, Qt::Key_Backspace);
        QTest::keyClick(figure, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(figure->text(), QStringLiteral("1825"));
    }

    void inputMethodCharactersAreFiltered()
    {
        startWindow();
        QLineEdit *box = page().ui().edNicotinePC;
        // A committed string arrives without any key event, so filtering key events alone would
        // not catch it. It also brings several characters at once: the accented ones go and "1,2"
        // stays, so the string is not refused as a whole.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("é1,ê2"));
        QApplication::sendEvent(box, &composed);
        QCOMPARE(box->text(), QStringLiteral("1,2"));
    }

    // Pasting through the context menu is not filtered: the text is checked when computing.
    void contextMenuPaste_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("error");
        // The two rows differ in the kind of number expected: input 0 takes a decimal value and
        // input 2 a whole one, and the message names the kind. The second character of "2O" is the
        // letter O, not a zero.
        QTest::newRow("not-a-number") << 0 << QStringLiteral("abc")
                                      << QStringLiteral("'abc' n'est pas une valeur en virgule flottante correcte.");
        QTest::newRow("letter-in-a-count")
            << 2 << QStringLiteral("2O") << QStringLiteral("'2O' n'est pas une valeur entière correcte.");
    }

    void contextMenuPaste()
    {
        QFETCH(int, input);
        QFETCH(QString, clipboard);
        QFETCH(QString, error);
        startWindow();
        const ConsumptionPageDriver p = page();
        QLineEdit *box = p.input(input);
        p.tabTo(box);
        QGuiApplication::clipboard()->setText(clipboard);
        // Set up before the event is sent, since that event opens the menu. A failed QVERIFY
        // leaves only this function, not the test; the paste is then not triggered and the
        // comparison of the text below fails too.
        whenMenuOpens([](QMenu *menu) {
            QAction *paste = menuAction(menu, QStringLiteral("Co&ller"));
            QVERIFY(paste && paste->isEnabled());
            menu->close();
            paste->trigger();
        });
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), box->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(box, &request);
        // Retries for a while instead of comparing once, so the paste may also arrive after
        // sendEvent() has returned.
        QTRY_COMPARE(box->text(), clipboard);
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
        p.click(p.ui().btnCalculer);
        // The whole list is compared, so exactly one error is expected although the other four
        // inputs still hold "0".
        QCOMPARE(takeErrors(), QStringList {error});
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestConsumptionKeys)
#include "tst_consumptionkeys.moc"
