// The advice box holds no more than the advice file can bring back: whatever the user
// can save, the next start loads whole. Growth past the capacity (the size of the saved
// file, each line break counted as its CR LF) is refused with the system beep: a typed
// character or Enter inserts nothing, a paste, a drop or an input method inserts what
// fits, and after a paste or a drop a message says how much was left out.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"

#include "core/followup/advicefile.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"

#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>

namespace {

// A text of `size` characters in lines of 64 characters, each line break two of them
// (CR LF), ending without a line break.
QString linesOfSize(qsizetype size)
{
    QString text;
    text.reserve(size);
    int line = 0;
    while (text.size() < size) {
        QString next = QStringLiteral("Conseil %1 : boire un verre d'eau quand l'envie arrive. ")
                           .arg(++line, 6, 10, QLatin1Char('0'));
        next = next.leftJustified(62, u'-', true) + QStringLiteral("\r\n");
        text += next;
    }
    text.truncate(size);
    // It ends inside a line, so that the last characters are letters.
    if (text.endsWith(u'\r'))
        text[text.size() - 1] = u'.';
    if (text.endsWith(QStringLiteral("\r\n")))
        text.replace(text.size() - 2, 2, QStringLiteral(".."));
    return text;
}

} // namespace

class TestAdviceCapacity : public GuiFixture
{
    Q_OBJECT

    AdviceMemo *m_box = nullptr;

    void openForEditing()
    {
        TfrmVolutrix *w = startWindow();
        const FollowUpPageDriver page(w);
        w->ui()->ConseilsSevrage1->trigger();
        m_box = page.advice();
        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        QVERIFY2(!m_box->isReadOnly(), "the box is not editable");
        takeShown();
    }

    // Pastes `text` as the user would, with Ctrl+V, and returns the beeps it gave; the
    // message that may follow is answered.
    int paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        dialogScript().beeps = 0;
        dialogScript().answers = {DialogButton::OK};
        QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        return dialogScript().beeps;
    }

    int typeKey(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        dialogScript().beeps = 0;
        QTest::sendKeyEvent(QTest::Press, m_box, key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, m_box, key, text, modifiers);
        return dialogScript().beeps;
    }

    // Fills the box to `size` characters by a paste and puts the cursor at its end.
    void fillTo(qsizetype size)
    {
        const QString text = linesOfSize(size);
        QCOMPARE(paste(text), 0);
        QCOMPARE(m_box->adviceText().size(), size);
        m_box->moveCursor(QTextCursor::End);
    }

private slots:
    void cleanup() { stopWindow(); }

    void aPasteBeyondTheCapacityIsSavedAndLoadedWhole()
    {
        openForEditing();
        TfrmVolutrix *w = window();
        const FollowUpPageDriver page(w);
        const QString pasted = linesOfSize(AdviceCapacity + 10);
        QCOMPARE(paste(pasted), 1);
        QCOMPARE(takeMessages("Information"),
                 QStringList {"Le texte dépasse la capacité du mémo : ses 10 derniers caractères n'ont pas été "
                              "insérés."});
        const QString held = pasted.left(AdviceCapacity);
        QCOMPARE(m_box->adviceText().size(), AdviceCapacity);
        QVERIFY(m_box->adviceText() == held);

        page.click(page.ui().btnEnregistrer);
        QCOMPARE(takeErrors(), QStringList());
        const QByteArray saved = readFile(QStringLiteral("Conseils.vlx"));
        QCOMPARE(saved.size(), AdviceCapacity);

        // The next start: the whole text in the box, and its backup written.
        w = startWindow(saved);
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY(FollowUpPageDriver(w).advice()->adviceText() == held);
        QVERIFY(readFile(QStringLiteral("Conseils.bak")) == saved);
        QCOMPARE(w->ui()->PageControl1->currentIndex(), 0);
    }

    void atTheCapacity_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("message"); // what the user is told after a paste or a drop
        const QString none;
        const QString cutTwo =
            QStringLiteral("Le texte dépasse la capacité du mémo : ses 2 derniers caractères n'ont pas été insérés.");
        QTest::newRow("full: a typed letter is refused") << 0 << "key" << QString() << 1 << none;
        QTest::newRow("full: Enter is refused") << 0 << "Enter" << QString() << 1 << none;
        QTest::newRow("full: keypad Enter is refused") << 0 << "keypad Enter" << QString() << 1 << none;
        QTest::newRow("full: Shift+Enter is refused") << 0 << "Shift+Enter" << QString() << 1 << none;
        QTest::newRow("full: a paste goes nowhere")
            << 0 << "paste" << QString() << 1
            << QStringLiteral("Le texte dépasse la capacité du mémo : il n'a pas été inséré.");
        QTest::newRow("one left: a letter goes in") << 1 << "key"
                                                    << "x" << 0 << none;
        QTest::newRow("one left: Enter needs two") << 1 << "Enter" << QString() << 1 << none;
        QTest::newRow("two left: Enter goes in") << 2 << "Enter"
                                                 << "\r\n"
                                                 << 0 << none;
        QTest::newRow("three left: a paste of five keeps three") << 3 << "paste"
                                                                 << "abc" << 1 << cutTwo;
        QTest::newRow("three left: a break counts two") << 3 << "paste break"
                                                        << "a\r\n"
                                                        << 1
                                                        << QStringLiteral("Le texte dépasse la capacité du mémo : son "
                                                                          "dernier caractère n'a pas été inséré.");
        QTest::newRow("two left: one of two breaks") << 2 << "paste two breaks"
                                                     << "\r\n"
                                                     << 1
                                                     << QStringLiteral("Le texte dépasse la capacité du mémo : son "
                                                                       "dernier caractère n'a pas été inséré.");
        QTest::newRow("three left: a drop of five keeps three") << 3 << "drop"
                                                                << "abc" << 1 << cutTwo;
        QTest::newRow("three left: an input method's five keep three") << 3 << "input method"
                                                                       << "abc" << 1 << none;
        QTest::newRow("five left: a paste of five goes in whole") << 5 << "paste"
                                                                  << "abcde" << 0 << none;
    }

    void atTheCapacity()
    {
        QFETCH(int, room);
        QFETCH(QString, what);
        QFETCH(QString, inserted);
        QFETCH(int, beeps);
        QFETCH(QString, message);
        openForEditing();
        fillTo(AdviceCapacity - room);
        const QString before = m_box->adviceText();

        dialogScript().beeps = 0;
        dialogScript().answers = {DialogButton::OK};
        if (what == "key") {
            typeKey(Qt::Key_X, QStringLiteral("x"));
        } else if (what == "Enter") {
            QTest::keyClick(m_box, Qt::Key_Return);
        } else if (what == "keypad Enter") {
            QTest::keyClick(m_box, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (what == "Shift+Enter") {
            QTest::keyClick(m_box, Qt::Key_Return, Qt::ShiftModifier);
        } else if (what.startsWith("paste")) {
            QApplication::clipboard()->setText(what == "paste"             ? QStringLiteral("abcde")
                                                   : what == "paste break" ? QStringLiteral("a\r\nb")
                                                                           : QStringLiteral("\r\n\r\n"));
            QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
        } else if (what == "drop") {
            QMimeData data;
            data.setText(QStringLiteral("abcde"));
            const QPoint at = m_box->viewport()->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_box->viewport(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_box->viewport(), &drop);
            QVERIFY(drop.isAccepted());
        } else if (what == "input method") {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("abcde"));
            QApplication::sendEvent(m_box, &commit);
        }
        QCOMPARE(dialogScript().beeps, beeps);
        QCoreApplication::processEvents();
        QCOMPARE(takeMessages("Information"), message.isEmpty() ? QStringList() : QStringList {message});
        const QString after = m_box->adviceText();
        QVERIFY(after.size() <= AdviceCapacity);
        QCOMPARE(after.size() - before.size(), inserted.size());
        if (what != "drop") // a drop goes where the pointer is; the rest at the end
            QCOMPARE(after.right(inserted.size() + 1), before.right(1) + inserted);
    }

    void aSelectionReplacedAtTheCapacity()
    {
        openForEditing();
        fillTo(AdviceCapacity);
        // Three characters selected and replaced by one typed: the box shrinks by two.
        m_box->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        m_box->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        m_box->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        QCOMPARE(typeKey(Qt::Key_Z, QStringLiteral("z")), 0);
        QCOMPARE(m_box->adviceText().size(), AdviceCapacity - 2);
        QVERIFY(m_box->adviceText().endsWith(u'z'));
        // A selection across a line break frees its two characters for a paste.
        QTextCursor cursor = m_box->textCursor();
        cursor.movePosition(QTextCursor::PreviousBlock);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        m_box->setTextCursor(cursor);
        QCOMPARE(paste(QStringLiteral("1234")), 0);
        QCOMPARE(m_box->adviceText().size(), AdviceCapacity);
        QCOMPARE(typeKey(Qt::Key_X, QStringLiteral("x")), 1);
        QCOMPARE(m_box->adviceText().size(), AdviceCapacity);
    }

    void undoAndRedoStayWithinTheCapacity()
    {
        openForEditing();
        fillTo(AdviceCapacity - 4);
        QCOMPARE(paste(QStringLiteral("abcdefgh")), 1);
        QCOMPARE(m_box->adviceText().size(), AdviceCapacity);
        QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_box->adviceText().size(), AdviceCapacity - 4);
        QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_box->adviceText().size(), AdviceCapacity);
        QVERIFY(m_box->adviceText().endsWith(QStringLiteral("abcd")));
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestAdviceCapacity)
#include "tst_advicecapacity.moc"
