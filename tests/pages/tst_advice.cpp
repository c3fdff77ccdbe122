// The advice notes on page 4: the box, "&Modifier", "&Enregistrer" and "&Imprimer"
// through every row of their state tables, the scroll bars and word wrap, what the box
// accepts, and the bytes of the file the user saves.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"
#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/pdfreadback.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleHints>
#include <QTemporaryDir>

// QFETCH and addColumn() keep the values of a row as meta-types, so a DialogButton column needs
// this declaration. It has to stand at global scope, before the first use of the type in a column.
Q_DECLARE_METATYPE(DialogButton)

namespace {

// The background tells the user the state of the box: grey while it can only be read, white while
// it is being edited. verifyViewing() and verifyEditing() compare against these exact colours.
const QColor Grey(0xE8, 0xE8, 0xE8);
const QColor White(Qt::white);

// The lines are joined with CR LF, the break used by adviceText() and by the saved file, with none
// after the last line: 2 gives "Ligne 1\r\nLigne 2". A caller that types the text must first turn
// the breaks into "\n", since type() makes Enter from that character.
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Ligne %1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// The member pointers refer to widgets of the window opened by openPage4(), and cleanup() stops
// that window after each test. A test therefore has to call openPage4() before it uses any helper
// that touches the box or the buttons.
class TestAdvice : public GuiFixture
{
    Q_OBJECT

    AdviceMemo *m_box = nullptr;
    QPushButton *m_modifier = nullptr;
    QPushButton *m_enregistrer = nullptr;
    QPushButton *m_imprimer = nullptr;

    // `advice` is handed to startWindow() as the advice the program starts with; an empty
    // QByteArray gives an empty box. The widget pointers are filled only after page 4 has been
    // opened through its menu entry.
    TfrmVolutrix *openPage4(std::optional<QByteArray> advice = defaultAdvice())
    {
        TfrmVolutrix *w = startWindow(advice);
        const FollowUpPageDriver page(w);
        w->ui()->ConseilsSevrage1->trigger();
        m_box = page.advice();
        m_modifier = page.ui().btnModifier;
        m_enregistrer = page.ui().btnEnregistrer;
        m_imprimer = page.ui().btnImprimer2;
        // Dialogs and beeps from the start of the window are dropped here, so a test can compare
        // its counts with exact numbers.
        takeShown();
        dialogScript().beeps = 0;
        printScript() = PrintScript();
        // With capture on, the printed lines and their fonts are recorded in the print script,
        // where the tests read them. A test that wants the real printing path turns it off again
        // after openPage4().
        printScript().capture = true;
        return w;
    }

    void clickModifier(DialogButton answer)
    {
        // The answer has to be in place before the click, because the question is asked and
        // answered while the click is being handled. The assignment also replaces any answer left
        // over from an earlier step.
        dialogScript().answers = {answer};
        QTest::mouseClick(m_modifier, Qt::LeftButton);
    }

    // Types `text` key by key, each character with its own text ("\n" is Enter).
    static void type(QWidget *widget, const QString &text)
    {
        // The loop goes through UTF-16 units, so a character outside the BMP would be sent as two
        // halves. Tests that need such a character, or a key with several characters, send the key
        // event themselves.
        for (const QChar c : text) {
            if (c == u'\n') {
                QTest::keyClick(widget, Qt::Key_Return);
                continue;
            }
            // The key code is left unknown, so only the text of the event says what was typed.
            // That lets one loop type accents and signs with no key code of their own.
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // "&Modifier" answered OK, then the text typed.
    void typeNewAdvice(const QString &text)
    {
        clickModifier(DialogButton::OK);
        type(m_box, text);
    }

    // A failing check returns only from this helper, and the calling test runs on with the failure
    // recorded. A test that must not go on after one has to ask QTest::currentTestFailed() itself.
    void verifyViewing()
    {
        QVERIFY(m_box->isReadOnly());
        QCOMPARE(m_box->background(), Grey);
        QVERIFY(m_modifier->isEnabled());
        QVERIFY(!m_enregistrer->isEnabled());
        QVERIFY(m_imprimer->isEnabled());
    }

    void verifyEditing()
    {
        QVERIFY(!m_box->isReadOnly());
        QCOMPARE(m_box->background(), White);
        QVERIFY(m_modifier->isEnabled());
        QVERIFY(m_enregistrer->isEnabled());
        QVERIFY(m_imprimer->isEnabled());
    }

    // Reads the policies of the box, not what is drawn. The program is expected to decide each bar
    // itself, so a policy of "as needed" ends the whole run through qFatal() instead of being
    // mapped to one of the three states.
    AdviceState::ScrollBars shownScrollBars() const
    {
        const bool v = m_box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        const bool h = m_box->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        if (m_box->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
            || m_box->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
            qFatal("scroll bars shown as needed");
        return h ? AdviceState::ScrollBars::Both
            : v  ? AdviceState::ScrollBars::Vertical
                 : AdviceState::ScrollBars::None;
    }

    // A text of `paragraphs` paragraphs, each longer than the box is wide, that the box
    // wraps into exactly `lines` lines.
    QString paragraphsWrappedInto(int paragraphs, int lines)
    {
        // Works by trial: the box is given the text, asked for its line count, and one paragraph
        // is made a word longer until the count fits. The text found is also left in the box, and
        // some callers rely on that rather than on the returned value.
        const QStringList words = QStringLiteral("Buvez beaucoup d'eau et marchez chaque jour sans fumer").split(u' ');
        QStringList texts(paragraphs, QStringLiteral("Conseil utile pour vous aider a tenir le coup."));
        int word = 0;
        // The limit keeps the search from running without end if the count never reaches `lines`.
        for (int guard = 0; guard < 2000; ++guard) {
            m_box->setAdviceText(texts.join(QStringLiteral("\r\n")));
            const int count = m_box->lineCount();
            if (count == lines)
                return texts.join(QStringLiteral("\r\n"));
            if (count > lines)
                break;
            // The paragraphs grow in turn, and the nine words are used in a cycle. With 5
            // paragraphs, "Buvez" goes to the first, "beaucoup" to the second, and the sixth word,
            // "chaque", to the first again. Adding one short word at a time makes the line count
            // rise in small steps.
            texts[guard % paragraphs] += QLatin1Char(' ') + words[word++ % words.size()];
        }
        // Reached when the count has gone past `lines`, which includes a starting text that is
        // already too long, or when the limit is used up. A test cannot run without its text, so
        // the run is aborted.
        qFatal("no text wraps into that many lines");
        return {};
    }

    // Where the box shows its cursor: what differs between the box drawn with its cursor
    // and drawn with a cursor of no width.
    QRect cursorShown()
    {
        const QImage with = m_box->viewport()->grab().toImage();
        // The width is kept so that it can be put back after the second picture. Without that, the
        // box would have no visible cursor for the rest of the test.
        const int width = m_box->cursorWidth();
        m_box->setCursorWidth(0);
        const QImage without = m_box->viewport()->grab().toImage();
        m_box->setCursorWidth(width);
        QRect shown;
        // Each differing pixel is added to the rectangle, which grows to enclose them all. It
        // stays empty when the two pictures are equal, that is, when no cursor was drawn; the
        // callers report this as "no cursor shown".
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) != without.pixel(x, y))
                    shown |= QRect(x, y, 1, 1);
            }
        }
        return shown;
    }

    void verifyCursorShownAtEndOf(int line, const QStringList &lines)
    {
        const QRect shown = cursorShown();
        // The end of the line is computed from the document margin and the width of its text. The
        // text is trimmed because a line cut after a word still carries the space, and the cursor
        // is expected before that space.
        const qreal right =
            m_box->document()->documentMargin() + m_box->fontMetrics().horizontalAdvance(lines[line].trimmed());
        QVERIFY2(!shown.isEmpty(), "no cursor shown");
        QVERIFY2(std::abs(shown.left() - right) <= 3,
                 qPrintable(QStringLiteral("cursor at x %1, the line ends at %2").arg(shown.left()).arg(right)));
        const int lineHeight = m_box->fontMetrics().height();
        QVERIFY2(shown.top() >= line * lineHeight && shown.bottom() < (line + 1) * lineHeight + 3,
                 qPrintable(QStringLiteral("cursor at y %1").arg(shown.top())));
    }

    void verifyCursorShownAtStartOf(int line)
    {
        const QRect shown = cursorShown();
        QVERIFY2(!shown.isEmpty(), "no cursor shown");
        // The cursor may stand one pixel beyond the margin, but no further to the right, or it
        // would be behind the first character.
        QVERIFY(shown.left() <= m_box->document()->documentMargin() + 1);
        const int lineHeight = m_box->fontMetrics().height();
        QVERIFY2(shown.top() >= line * lineHeight && shown.bottom() < (line + 1) * lineHeight + 3,
                 qPrintable(QStringLiteral("cursor at y %1").arg(shown.top())));
    }

private slots:
    void cleanup()
    {
        stopWindow();
        // The print script is shared by all tests, so capture, file name and answers have to be
        // set back here or they would reach the next test.
        printScript() = PrintScript();
    }

    void layout()
    {
        const Ui::FollowUpPage &ui = FollowUpPageDriver(openPage4()).ui();
        QCOMPARE(ui.GroupBox14->geometry(), QRect(315, 5, 301, 366));
        QCOMPARE(ui.GroupBox14->title(), QStringLiteral("Conseils : "));
        QCOMPARE(m_box->geometry(), QRect(10, 15, 281, 301));
        QCOMPARE(m_box->font().pixelSize(), 13);
        // QFontInfo gives the font really in use, not the one asked for. The wrapping tests depend
        // on the widths of its letters, so a substituted font should be noticed here.
        QCOMPARE(QFontInfo(m_box->font()).family(), QStringLiteral("Liberation Sans"));
        QVERIFY(!m_box->font().bold());
        QCOMPARE(m_box->palette().color(QPalette::Text), QColor(Qt::black));
        QVERIFY(m_box->wordWrap());
        QCOMPARE(shownScrollBars(), AdviceState::ScrollBars::Vertical);
        QVERIFY(m_box->tabChangesFocus());
        verifyViewing();
        const QList<QPushButton *> buttons = {m_modifier, m_enregistrer, m_imprimer};
        const QStringList texts = {"&Modifier", "&Enregistrer", "&Imprimer"};
        const QStringList hints = {"Pour modifier les conseils actuels.", "Enregistrer les nouveau conseils.",
                                   "Imprimer les conseils."};
        const QList<int> lefts = {35, 115, 195};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->geometry(), QRect(lefts[i], 330, 75, 25));
            QCOMPARE(buttons[i]->text(), texts[i]);
            QCOMPARE(buttons[i]->toolTip(), hints[i]);
            // The caption is measured without its "&", which is drawn as an underline and takes no
            // width. It has to be narrower than 67 pixels, which leaves at least 8 of the button's
            // 75 free.
            QVERIFY(buttons[i]->fontMetrics().horizontalAdvance(buttons[i]->text().remove(u'&')) < 75 - 8);
        }
        // The shipped advice, shown from its first line.
        QVERIFY(m_box->shownLines().first().startsWith(QStringLiteral("Vous avez décidé")));
        QCOMPARE(m_box->verticalScrollBar()->value(), 0);
    }

    void tabOrder()
    {
        openPage4();
        m_box->setFocus();
        QTest::keyClick(m_box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_modifier);
        QTest::keyClick(m_modifier, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_imprimer); // "&Enregistrer" is disabled
        // Answering OK enables "&Enregistrer" and moves the focus back to the box, so the second
        // round through the buttons now has one more stop than the first.
        clickModifier(DialogButton::OK);
        QCOMPARE(QApplication::focusWidget(), m_box);
        QTest::keyClick(m_box, Qt::Key_Tab); // Tab moves on, it types nothing
        QCOMPARE(QApplication::focusWidget(), m_modifier);
        QTest::keyClick(m_modifier, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_enregistrer);
        QTest::keyClick(m_enregistrer, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_imprimer);
        // The box was cleared by the question above and has since received a Tab key. It is still
        // empty, so the key moved the focus without entering a character.
        QCOMPARE(m_box->adviceText(), QString());
    }

    // "&Modifier", from each state, with each answer.
    void modifier_data()
    {
        QTest::addColumn<bool>("editingBefore");
        QTest::addColumn<DialogButton>("answer");
        QTest::addColumn<bool>("editingAfter");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("viewing, OK: editing, cleared") << false << DialogButton::OK << true << true;
        QTest::newRow("editing, OK: cleared again") << true << DialogButton::OK << true << true;
        QTest::newRow("viewing, Annuler: nothing changes") << false << DialogButton::Annuler << false << false;
        QTest::newRow("editing, Annuler: nothing changes") << true << DialogButton::Annuler << true << false;
    }

    void modifier()
    {
        QFETCH(bool, editingBefore);
        QFETCH(DialogButton, answer);
        QFETCH(bool, editingAfter);
        QFETCH(bool, cleared);
        openPage4();
        if (editingBefore) {
            typeNewAdvice(QStringLiteral("Mon texte"));
            // typeNewAdvice() has already asked the question once. Its dialog and its beep are
            // dropped, so that the single dialog and single beep expected below belong to the
            // click under test.
            takeShown();
            dialogScript().beeps = 0;
        }
        const QString before = m_box->adviceText();
        // Without some text beforehand, "cleared" and "unchanged" would look the same, and the
        // rows answered with Annuler would prove nothing.
        QVERIFY(!before.isEmpty());
        clickModifier(answer);
        const QList<ShownDialog> shown = takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Information"));
        QCOMPARE(shown[0].text, QStringLiteral("Effacer les conseils actuels ?"));
        QCOMPARE(dialogScript().beeps, 1);
        QCOMPARE(m_box->adviceText(), cleared ? QString() : before);
        if (editingAfter)
            verifyEditing();
        else
            verifyViewing();
        if (cleared)
            QCOMPARE(QApplication::focusWidget(), m_box);
        // The file is not touched until "&Enregistrer".
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), defaultAdvice());
    }

    void theRealQuestion()
    {
        // The real modal box: Esc is "Annuler", Enter is "OK".
        openPage4();
        QString seen;
        QStringList buttons;
        // Here the real box is answered by keys and not by the script. The callback has to be set
        // before each click, since the click returns only when the modal box has closed.
        whenDialogOpens([&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            seen = box->windowTitle() + QLatin1Char('|') + box->text();
            QCOMPARE(box->icon(), QMessageBox::Information);
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::mouseClick(m_modifier, Qt::LeftButton);
        QCOMPARE(seen, QStringLiteral("Information|Effacer les conseils actuels ?"));
        // The extra parentheses are needed because the macro would otherwise take the comma
        // between the braces as the start of another argument.
        QCOMPARE(buttons, (QStringList {"OK", "Annuler"}));
        verifyViewing();
        QVERIFY(!m_box->adviceText().isEmpty());

        whenDialogOpens([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        QTest::mouseClick(m_modifier, Qt::LeftButton);
        verifyEditing();
        QCOMPARE(m_box->adviceText(), QString());
    }

    // "&Enregistrer": the bytes of the file and the scroll bars.
    void enregistrer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<AdviceState::ScrollBars>("bars");
        using SB = AdviceState::ScrollBars;
        // The box opens with a vertical bar, as layout() checks, so finding no bar after a save
        // means that the save itself removed it.
        QTest::newRow("nothing typed: 0 bytes, no scroll bar") << QString() << QByteArray() << SB::None;
        QTest::newRow("one line") << QStringLiteral("Bonjour") << QByteArray("Bonjour") << SB::None;
        QTest::newRow("ending with Enter") << QStringLiteral("Bonjour\n") << QByteArray("Bonjour\r\n") << SB::None;
        QTest::newRow("two lines") << QStringLiteral("Un\nDeux") << QByteArray("Un\r\nDeux") << SB::None;
        // The file is written in Windows-1252, one byte for each character. The euro sign, "œ" and
        // "’" become 0x80, 0x9C and 0x92, places where Latin-1 has only control codes, so a
        // conversion to Latin-1 would not give this file.
        QTest::newRow("accents, euro, quotes") << QStringLiteral(u"Arrêt à 5 € « œuvre » ’")
                                               << QByteArray("Arr\xEAt \xE0 5 \x80 \xAB \x9C"
                                                             "uvre \xBB \x92")
                                               << SB::None;
        QTest::newRow("17 lines: no scroll bar")
            << numberedLines(17).replace("\r\n", "\n") << numberedLines(17).toLatin1() << SB::None;
        // The first count that no longer fits: 17 lines are shown without a bar, and the 18th
        // brings the vertical one.
        QTest::newRow("18 lines: vertical bar")
            << numberedLines(18).replace("\r\n", "\n") << numberedLines(18).toLatin1() << SB::Vertical;
        // The final Enter is written to the file as a last CR LF but does not count as a line. The
        // text stays at 17, so no bar appears.
        QTest::newRow("17 lines and a final Enter: 17 lines") << numberedLines(17).replace("\r\n", "\n") + "\n"
                                                              << numberedLines(17).toLatin1() + "\r\n"
                                                              << SB::None;
    }

    void enregistrer()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, file);
        QFETCH(AdviceState::ScrollBars, bars);
        openPage4();
        typeNewAdvice(typed);
        QTest::mouseClick(m_enregistrer, Qt::LeftButton);
        QVERIFY(takeErrors().isEmpty());
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), file);
        verifyViewing();
        QCOMPARE(shownScrollBars(), bars);
        QVERIFY(m_box->wordWrap());
        // The backup written at start keeps the old advice.
        QCOMPARE(readFile(QStringLiteral("Conseils.bak")), defaultAdvice());
    }

    void aWrappedTextCountsItsShownLinesWhenSaved()
    {
        // One paragraph the box wraps into 18 lines: more than 17, a vertical bar.
        openPage4();
        // The text is measured in the box while it is still in viewing state, then typed again key
        // by key after the box has been cleared. The count checked next shows that typing it wraps
        // it in the same way.
        const QString text = paragraphsWrappedInto(1, 18);
        typeNewAdvice(text);
        QCOMPARE(m_box->lineCount(), 18);
        QTest::mouseClick(m_enregistrer, Qt::LeftButton);
        QCOMPARE(shownScrollBars(), AdviceState::ScrollBars::Vertical);
        // The text is a single paragraph, so it holds no break at all. The equality shows that the
        // cuts made by the box for display are not written to the file.
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), text.toLatin1());
    }

    // "&Imprimer": the lines printed, the scroll bars, and the word wrap left off.
    void imprimer_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("wrappedLines");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<AdviceState::ScrollBars>("bars");
        using SB = AdviceState::ScrollBars;
        // What matters is the number of wrapped lines, not the answer in the print dialog: 18
        // lines give both bars when printed and when cancelled. With 17 or fewer, the box keeps
        // the vertical bar it opened with.
        QTest::newRow("5 paragraphs wrapped into 18 lines, printed: both bars") << 5 << 18 << true << SB::Both;
        QTest::newRow("5 paragraphs wrapped into 18 lines, cancelled: both bars") << 5 << 18 << false << SB::Both;
        QTest::newRow("5 paragraphs wrapped into 17 lines, printed: bars as they were")
            << 5 << 17 << true << SB::Vertical;
        QTest::newRow("2 paragraphs wrapped into 6 lines, cancelled") << 2 << 6 << false << SB::Vertical;
    }

    void imprimer()
    {
        QFETCH(int, paragraphs);
        QFETCH(int, wrappedLines);
        QFETCH(bool, confirmed);
        QFETCH(AdviceState::ScrollBars, bars);
        openPage4();
        // The returned text is used only for the comparison at the end. The same call has already
        // put it in the box.
        const QString text = paragraphsWrappedInto(paragraphs, wrappedLines);
        // Has to be read before the click, because printing leaves the box without word wrap and
        // the same call would then give whole paragraphs.
        const QStringList wrapped = m_box->shownLines();
        QCOMPARE(wrapped.size(), wrappedLines);
        printScript().dialogAnswers = {confirmed};
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        QVERIFY(takeErrors().isEmpty());
        if (confirmed) {
            QCOMPARE(printScript().printed.size(), 1);
            QCOMPARE(printScript().printed[0], wrapped); // the lines as the box wrapped them
            QCOMPARE(printScript().fonts[0].pixelSize(), 13);
            QCOMPARE(printScript().fonts[0], m_box->font());
        } else {
            QVERIFY(printScript().printed.isEmpty());
        }
        QCOMPARE(shownScrollBars(), bars);
        // Afterwards the box no longer wraps: each paragraph is one line, past its edge.
        QVERIFY(!m_box->wordWrap());
        QCOMPARE(m_box->lineCount(), paragraphs);
        QCOMPARE(m_box->adviceText(), text);
        QCOMPARE(m_box->verticalScrollBar()->value(), 0);
        verifyViewing();
    }

    void printingAgainWrapsForItsTime()
    {
        openPage4();
        const QString text = paragraphsWrappedInto(3, 9);
        // Two answers for two clicks. The first print is cancelled and still leaves the box
        // unwrapped, so the second starts from 3 long lines and has to wrap them into 9 again
        // before it prints.
        printScript().dialogAnswers = {false, true};
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        QVERIFY(!m_box->wordWrap());
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        QCOMPARE(printScript().printed.size(), 1);
        QCOMPARE(printScript().printed[0].size(), 9); // wrapped again for the print
        QVERIFY(!m_box->wordWrap());
    }

    void printingAnEmptyBoxPrintsNoLine()
    {
        openPage4(QByteArray());
        printScript().dialogAnswers = {true};
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        // A confirmed print of an empty box still counts as one print: one entry is recorded, and
        // that entry holds no line. With no line in the box, the bars also stay as they were at
        // the start.
        QCOMPARE(printScript().printed.size(), 1);
        QCOMPARE(printScript().printed[0], QStringList());
        QCOMPARE(shownScrollBars(), AdviceState::ScrollBars::Vertical);
    }

    void printingWhileEditing()
    {
        openPage4();
        typeNewAdvice(QStringLiteral("En cours\nde frappe"));
        printScript().dialogAnswers = {true};
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        // value(0) gives an empty list when nothing was printed, so the comparison fails cleanly
        // where an index would go out of range.
        QCOMPARE(printScript().printed.value(0), (QStringList {"En cours", "de frappe"}));
        verifyEditing();
    }

    void printThenSave()
    {
        // The save's rule replaces the print's bars; the box stays unwrapped.
        openPage4();
        // Called only for its effect: it leaves a text of 18 wrapped lines in the box, enough for
        // the print to show both bars.
        paragraphsWrappedInto(5, 18);
        printScript().dialogAnswers = {false};
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        QCOMPARE(shownScrollBars(), AdviceState::ScrollBars::Both);
        typeNewAdvice(QStringLiteral("Court"));
        QTest::mouseClick(m_enregistrer, Qt::LeftButton);
        QCOMPARE(shownScrollBars(), AdviceState::ScrollBars::None);
        QVERIFY(!m_box->wordWrap());
    }

    void aPrintingFailureLeavesTheBoxWrapped()
    {
        // A printer whose job cannot be opened: a PDF printer writing into a folder that
        // does not exist.
        openPage4();
        // The text must be long enough for a successful print to turn on both bars. Only then does
        // the single vertical bar found after the failure prove that this step was not reached.
        QVERIFY(m_box->lineCount() > AdviceState::VisibleLines);
        // The current printer is kept between prints, so it has to be forgotten for the PDF file
        // name set below to be used. The call at the end of the test does the same for the tests
        // that follow.
        ForgetCurrentPrinter();
        printScript().capture = false;
        printScript().pdfFile = QStringLiteral("/nonexistent-folder/conseils.pdf");
        printScript().dialogAnswers = {true};
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        QCOMPARE(takeErrors(), QStringList {"Imprimante sélectionnée incorrecte."});
        // The scroll-bar step and the end of the wrapping were skipped.
        QVERIFY(m_box->wordWrap());
        QCOMPARE(shownScrollBars(), AdviceState::ScrollBars::Vertical);

        // After a print that unwrapped the box, a failing one wraps it and leaves it so.
        printScript().dialogAnswers = {false, true};
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        QVERIFY(!m_box->wordWrap());
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        QCOMPARE(takeErrors(), QStringList {"Imprimante sélectionnée incorrecte."});
        QVERIFY(m_box->wordWrap());
        ForgetCurrentPrinter();
    }

    void printsOnPaperAsTheBoxWrapsIt()
    {
        // The real path: the advice printed into a PDF and read back.
        QTemporaryDir output;
        // The first literal is split after \xE9 because the next letter, "c", is also a
        // hexadecimal digit and would be read as part of the escape.
        openPage4(QByteArray("Vous avez d\xE9"
                             "cid\xE9 d'arr\xEAter de fumer : bravo, c'est le premier pas !\r\n"
                             "\r\n"
                             "Buvez de l'eau."));
        const QStringList wrapped = m_box->shownLines();
        // The first paragraph must wrap into at least two lines; with the empty line and the last
        // sentence that makes four. A text that did not wrap would not show that the paper follows
        // the cuts of the box.
        QVERIFY(wrapped.size() >= 4);
        ForgetCurrentPrinter();
        printScript().capture = false;
        printScript().pdfFile = QDir(output.path()).filePath(QStringLiteral("conseils.pdf"));
        printScript().dialogAnswers = {true};
        QTest::mouseClick(m_imprimer, Qt::LeftButton);
        ForgetCurrentPrinter();
        QVERIFY(takeErrors().isEmpty());
        const PdfReadBack pdf = ReadPdf(printScript().pdfFile);
        // When the PDF cannot be read back there is nothing to compare, so the test is skipped
        // with the reason and does not fail.
        if (!pdf.ok)
            QSKIP(qPrintable(pdf.error));
        QStringList printed;
        for (const PrintedLine &line : pdf.lines())
            printed << line.text;
        QStringList expected;
        for (const QString &line : wrapped) {
            // The words read from the PDF carry no trailing space, while a line cut after a word
            // does. simplified() removes it, so the two lists can be compared.
            if (!line.trimmed().isEmpty()) // an empty line prints no word
                expected << line.simplified();
        }
        QCOMPARE(printed, expected);
        QVERIFY(!m_box->wordWrap());
    }

    void lineCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty box: no line") << QString() << QStringList {};
        QTest::newRow("one line") << QStringLiteral("a") << QStringList {"a"};
        QTest::newRow("a final break adds no line") << QStringLiteral("a\r\n") << QStringList {"a"};
        // Two breaks give two empty lines and not three: the text after the last break is empty
        // and is not counted, just as in the row above.
        QTest::newRow("empty lines count, but the last") << QStringLiteral("\r\n\r\n") << QStringList {"", ""};
        QTest::newRow("inner empty line") << QStringLiteral("a\r\n\r\nb") << QStringList {"a", "", "b"};
    }

    void lineCount()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        openPage4();
        m_box->setAdviceText(text);
        QCOMPARE(m_box->shownLines(), lines);
        // Both functions have to agree, since the tests use one for the lines to print and the
        // other for the rule on the scroll bars.
        QCOMPARE(m_box->lineCount(), lines.size());
    }

    void aWordWiderThanTheBoxIsCutInside()
    {
        openPage4();
        const QString word = QStringLiteral("Anticonstitutionnellementanticonstitutionnellement");
        // Checks the premise with the font in use: if the word fitted in the box, there would be
        // no cut to test.
        QVERIFY(m_box->fontMetrics().horizontalAdvance(word) > m_box->viewport()->width());
        m_box->setAdviceText(word);
        const QStringList lines = m_box->shownLines();
        QCOMPARE(lines.size(), 2);
        // Joining the lines without a separator gives the word back, so the cut neither adds a
        // hyphen nor loses a letter.
        QCOMPARE(lines.join(QString()), word);
        QVERIFY(m_box->fontMetrics().horizontalAdvance(lines[0]) <= m_box->viewport()->width());
    }

    void wrappingAtWordBoundaries()
    {
        openPage4();
        m_box->setAdviceText(QStringLiteral("Buvez beaucoup d'eau, surtout le matin au réveil, et mangez des fruits."));
        const QStringList lines = m_box->shownLines();
        QVERIFY(lines.size() >= 2);
        // The last line is left out because it ends with the text and not at a cut, so it has no
        // space after it.
        for (const QString &line : lines.mid(0, lines.size() - 1))
            QVERIFY2(line.endsWith(u' '), qPrintable(line)); // cut after a word
        QCOMPARE(lines.join(QString()), m_box->adviceText());
    }

    // Home, End and their Shift forms act on the line the cursor is shown on, however the
    // line is cut: End leaves the cursor shown at the end of that line, where Shift+Home
    // selects it and a second End stays; Home goes back to its start.
    void homeAndEndOnAWrappedLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("editing");
        // The texts differ in how their lines are cut. After a space, the end of a line and the
        // start of the next are two positions; inside a word or after a hyphen they are one and
        // the same, and only the place where the cursor is drawn tells them apart.
        const QList<std::pair<const char *, QString>> texts = {
            {"a word cut inside", QStringLiteral("Anticonstitutionnellement").repeated(5)},
            {"lines cut after hyphens", QStringLiteral("arrêt-du-tabac-").repeated(8)},
            // A second line shorter than the first, where Down from the end of the first may
            // stop at its end.
            {"narrow letters, then wide ones", QString(90, u'i') + QString(60, u'W')},
            {"lines cut after spaces",
             QStringLiteral("Buvez beaucoup d'eau, surtout le matin au réveil. ").repeated(3)},
        };
        for (const auto &[name, text] : texts) {
            QTest::addRow("%s, viewing", name) << text << false;
            QTest::addRow("%s, editing", name) << text << true;
        }
    }

    void homeAndEndOnAWrappedLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, editing);
        QStyleHints *hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0); // the cursor shown all the time
        // The flash time belongs to the whole application. The guard puts it back on every way
        // out, including the early returns and a failing check.
        const auto restore = qScopeGuard([&] { hints->setCursorFlashTime(flashTime); });
        openPage4();
        if (editing) {
            clickModifier(DialogButton::OK);
            m_box->insertPlainText(text);
        } else {
            m_box->setAdviceText(text);
        }
        // A text box draws its cursor only while it has the focus in an active window. Without
        // these two steps, cursorShown() would find no difference between its two pictures.
        QApplication::setActiveWindow(m_box->window());
        m_box->setFocus();
        const QStringList lines = m_box->shownLines();
        // At least three lines are needed so that the second is itself ended by a cut and not by
        // the end of the text.
        QVERIFY(lines.size() >= 3);
        // The end of a line lies before the space it was cut at. A first line "Buvez beaucoup "
        // has 15 characters, so its end is position 14; a line cut inside a word keeps its full
        // length.
        const int firstEnd = int(lines[0].size()) - (lines[0].endsWith(u' ') ? 1 : 0);

        QTest::keyClick(m_box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(m_box, Qt::Key_End);
        QCOMPARE(m_box->textCursor().position(), firstEnd);
        verifyCursorShownAtEndOf(0, lines);
        // The helper returns only from itself when a check fails, so the test has to stop here or
        // it would go on from a wrong cursor place.
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(m_box, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(m_box->textCursor().selectedText(), lines[0].left(firstEnd));
        // Brings the moving end of the selection back to where it began. The selection is then
        // empty, which shows that Shift+Home had left its anchor at the end of the line.
        QTest::keyClick(m_box, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(m_box->textCursor().position(), firstEnd);
        QCOMPARE(m_box->textCursor().selectedText(), QString());
        // A second End stays at the end of the line.
        QTest::keyClick(m_box, Qt::Key_End);
        QTest::keyClick(m_box, Qt::Key_End);
        QCOMPARE(m_box->textCursor().position(), firstEnd);
        verifyCursorShownAtEndOf(0, lines);
        if (QTest::currentTestFailed())
            return;
        // Down goes to the next line, not past it (at its end, it is shown there); End there
        // ends it.
        QTest::keyClick(m_box, Qt::Key_Down);
        // The text is one paragraph and its lines include their trailing spaces, so the length of
        // the first line is also the position where the second starts.
        const int secondStart = int(lines[0].size());
        const int secondEnd = secondStart + int(lines[1].size()) - (lines[1].endsWith(u' ') ? 1 : 0);
        const int afterDown = m_box->textCursor().position();
        // The start of the second line is not accepted, because in a text cut inside a word that
        // position is also the end of the first line, and Down might not have moved at all.
        QVERIFY2(afterDown > secondStart && afterDown <= secondEnd, qPrintable(QString::number(afterDown)));
        if (afterDown == secondEnd)
            verifyCursorShownAtEndOf(1, lines);
        QTest::keyClick(m_box, Qt::Key_End);
        QCOMPARE(m_box->textCursor().position(), secondEnd);
        QTest::keyClick(m_box, Qt::Key_Home);
        QCOMPARE(m_box->textCursor().position(), secondStart);
        verifyCursorShownAtStartOf(1);
    }

    // ---- what the box accepts ----

    void enterAndShiftEnterStartANewLine()
    {
        openPage4();
        clickModifier(DialogButton::OK);
        type(m_box, QStringLiteral("un\ndeux"));
        QTest::keyClick(m_box, Qt::Key_Return, Qt::ShiftModifier);
        type(m_box, QStringLiteral("trois"));
        // The Enter key of the keypad has its own key code, so it is tried apart from the main
        // one. It comes last, which also shows that a final break is kept in the text and in the
        // file.
        QTest::keyClick(m_box, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_box->adviceText(), QStringLiteral("un\r\ndeux\r\ntrois\r\n"));
        QTest::mouseClick(m_enregistrer, Qt::LeftButton);
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("un\r\ndeux\r\ntrois\r\n"));
    }

    void typedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("e acute") << QStringLiteral(u"é") << true;
        QTest::newRow("euro") << QStringLiteral(u"€") << true;
        QTest::newRow("oe ligature") << QStringLiteral(u"œ") << true;
        QTest::newRow("a macron") << QStringLiteral(u"ā") << false;
        QTest::newRow("Greek alpha") << QStringLiteral(u"α") << false;
        // This character is two UTF-16 units sent in one key event. It must be refused as a whole,
        // with a single beep and no half of it left in the box.
        QTest::newRow("a smiley outside the BMP") << QStringLiteral(u"\U0001F600") << false;
        QTest::newRow("right single quote") << QStringLiteral(u"’") << true;
    }

    void typedCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        openPage4();
        clickModifier(DialogButton::OK);
        type(m_box, QStringLiteral("a"));
        dialogScript().beeps = 0;
        QTest::sendKeyEvent(QTest::Press, m_box, Qt::Key_unknown, typed, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, m_box, Qt::Key_unknown, typed, Qt::NoModifier);
        QCOMPARE(m_box->adviceText(), accepted ? QStringLiteral("a") + typed : QStringLiteral("a"));
        QCOMPARE(dialogScript().beeps, accepted ? 0 : 1);
    }

    // A character the code page lacks, typed with every combination of modifiers
    // (Ctrl+Alt is AltGr on Windows; the X server may report AltGr as the group switch):
    // it never enters the box. A key that types its text beeps; Ctrl or Ctrl+Shift alone
    // make a short-cut, which types nothing.
    void lackingCharacterWithModifiers_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("beep");
        const QList<QPair<Qt::KeyboardModifier, const char *>> all = {
            {Qt::ShiftModifier, "Shift"}, {Qt::ControlModifier, "Ctrl"},  {Qt::AltModifier, "Alt"},
            {Qt::MetaModifier, "Meta"},   {Qt::KeypadModifier, "Keypad"}, {Qt::GroupSwitchModifier, "AltGr"}};
        // Each bit of `set` stands for one entry of the list, so the loop goes through all 64
        // combinations of the six modifiers. For example, 5 has bits 0 and 2 and gives
        // "Shift+Alt"; 0 is the row without a modifier.
        for (int set = 0; set < (1 << all.size()); ++set) {
            Qt::KeyboardModifiers modifiers;
            QStringList names;
            for (int i = 0; i < all.size(); ++i) {
                if (set & (1 << i)) {
                    modifiers |= all[i].first;
                    names << QString::fromLatin1(all[i].second);
                }
            }
            // The comparison is exact, so Ctrl with any modifier other than Shift does not count
            // as a short-cut. Ctrl+Alt, for instance, is expected to beep.
            const bool shortcut =
                modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
            QTest::newRow(names.isEmpty() ? "no modifier" : qPrintable(names.join(u'+'))) << modifiers << !shortcut;
        }
    }

    void lackingCharacterWithModifiers()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, beep);
        openPage4();
        clickModifier(DialogButton::OK);
        type(m_box, QStringLiteral(u"Arrêt"));
        dialogScript().beeps = 0;
        // "ł" as the X server reports it on a Polish keyboard: its key code is "Ł".
        QTest::sendKeyEvent(QTest::Press, m_box, Qt::Key(0x141), QStringLiteral(u"ł"), modifiers);
        QTest::sendKeyEvent(QTest::Release, m_box, Qt::Key(0x141), QStringLiteral(u"ł"), modifiers);
        // Nor does a text of several characters that starts with one the code page has.
        QTest::sendKeyEvent(QTest::Press, m_box, Qt::Key_unknown, QStringLiteral(u"eł"), modifiers);
        QTest::sendKeyEvent(QTest::Release, m_box, Qt::Key_unknown, QStringLiteral(u"eł"), modifiers);
        QCOMPARE(m_box->adviceText(), QStringLiteral(u"Arrêt"));
        // Two keys were pressed, the single letter and the pair, and each refused key beeps once.
        QCOMPARE(dialogScript().beeps, beep ? 2 : 0);
        QTest::mouseClick(m_enregistrer, Qt::LeftButton);
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Arr\xEAt"));
    }

    // Key texts that would put a NUL or a break of another kind into the text.
    void keyTextsTheBoxCannotKeep_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a letter and a NUL") << QStringLiteral("a") + QChar(0);
        QTest::newRow("a letter and a lone CR") << QStringLiteral("a\r");
        QTest::newRow("a line separator") << QStringLiteral(u"\u2028");
        QTest::newRow("a letter and a paragraph separator") << QStringLiteral(u"a\u2029");
    }

    void keyTextsTheBoxCannotKeep()
    {
        QFETCH(QString, typed);
        openPage4();
        clickModifier(DialogButton::OK);
        type(m_box, QStringLiteral("x"));
        // The key code is that of an ordinary letter, so only the text of the event can cause the
        // refusal. It is refused whole: the "a" that comes before the NUL or the break is not kept
        // either.
        QTest::sendKeyEvent(QTest::Press, m_box, Qt::Key_A, typed, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, m_box, Qt::Key_A, typed, Qt::NoModifier);
        QCOMPARE(m_box->adviceText(), QStringLiteral("x"));
    }

    void pastedText()
    {
        openPage4();
        clickModifier(DialogButton::OK);
        dialogScript().beeps = 0;
        dialogScript().answers = {DialogButton::OK};
        takeShown();
        // The text mixes four kinds of break with two letters the code page lacks. CR LF, a lone
        // CR, a lone LF and the paragraph separator each become one CR LF, while "ā" and "α"
        // disappear and the "€" next to them stays.
        QApplication::clipboard()->setText(QStringLiteral(u"Arrêt\r\nā jamais\rα€\nfin\u2029"));
        QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
        // The characters Windows-1252 lacks are left out; the breaks are the box's own.
        QCOMPARE(m_box->adviceText(), QStringLiteral(u"Arrêt\r\n jamais\r\n€\r\nfin\r\n"));
        QCOMPARE(dialogScript().beeps, 1);
        // Once the paste is over, the user is told which.
        QVERIFY(takeShown().isEmpty());
        // The message is not shown during the paste but when events are next processed, so it has
        // to be given that chance before it is looked for.
        QCoreApplication::processEvents();
        QCOMPARE(takeMessages("Information"),
                 QStringList {"Les caractères ā et α ne peuvent pas être enregistrés dans "
                              "le fichier Conseils.vlx : ils n'ont pas été insérés."});
        QTest::mouseClick(m_enregistrer, Qt::LeftButton);
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Arr\xEAt\r\n jamais\r\n\x80\r\nfin\r\n"));
    }

    // An accent given apart from its letter (a combining mark after it, as some systems copy
    // text) is composed with it: the box takes "é", which the file holds. A mark with no
    // composed form is left out and named by its code.
    void decomposedAccents_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("message");
        const QString leftOut = QStringLiteral("Le caractère U+0303 ne peut pas être enregistré dans le fichier "
                                               "Conseils.vlx : il n'a pas été inséré.");
        QTest::newRow("pasted") << "paste" << leftOut;
        QTest::newRow("dropped") << "drop" << leftOut;
        // For the input method and for typed keys the expected message is empty, because text
        // refused there is answered by the beep alone.
        QTest::newRow("committed by an input method") << "input method" << QString();
        QTest::newRow("typed as the text of one key") << "key" << QString();
    }

    void decomposedAccents()
    {
        QFETCH(QString, way);
        QFETCH(QString, message);
        openPage4();
        clickModifier(DialogButton::OK);
        dialogScript().beeps = 0;
        dialogScript().answers = {DialogButton::OK};
        takeShown();
        // Three marks have a composed form: "é", "è" and "Ç". The tilde after "q" has none, so the
        // "q" stays and only its mark is left out.
        const QString text = QStringLiteral(u"Cafe\u0301 cre\u0300me, C\u0327a, q\u0303");
        if (way == "paste") {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "drop") {
            QMimeData data;
            data.setText(text);
            const QPoint at = m_box->viewport()->rect().center();
            // The drop is preceded by the drag-enter event, as in a real drag. Both go to the
            // viewport, the part of a scrolling text box that receives the mouse.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_box->viewport(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_box->viewport(), &drop);
        } else if (way == "input method") {
            QInputMethodEvent committed;
            committed.setCommitString(text);
            QApplication::sendEvent(m_box, &committed);
        } else {
            // Keys whose text is a letter and its accent apart, then one whose accent has no
            // composed form: that key is refused whole, as any key the box cannot keep.
            for (const QString &key :
                 {QStringLiteral(u"e\u0301"), QStringLiteral(u"C\u0327"), QStringLiteral(u"q\u0303")}) {
                QTest::sendKeyEvent(QTest::Press, m_box, Qt::Key_unknown, key, Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, m_box, Qt::Key_unknown, key, Qt::NoModifier);
            }
        }
        // Lets a message that was put off until after the insertion appear, so that the comparison
        // below holds both for the ways that give one and for those that must not.
        QCoreApplication::processEvents();
        if (way == "key") {
            // Only two characters come from three keys. The third key is refused with its letter,
            // unlike the other ways, where the "q" is kept without its mark.
            QCOMPARE(m_box->adviceText(), QStringLiteral(u"éÇ"));
        } else {
            QCOMPARE(m_box->adviceText(), QStringLiteral(u"Café crème, Ça, q"));
        }
        QCOMPARE(dialogScript().beeps, 1);
        QCOMPARE(takeMessages("Information"), message.isEmpty() ? QStringList() : QStringList {message});
        QTest::mouseClick(m_enregistrer, Qt::LeftButton);
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")),
                 way == "key" ? QByteArray("\xE9\xC7")
                              : QByteArray("Caf\xE9 cr\xE8me, \xC7"
                                           "a, q"));
    }

    void inputMethodText()
    {
        openPage4();
        clickModifier(DialogButton::OK);
        dialogScript().beeps = 0;
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral(u"ça ā"));
        takeShown();
        QApplication::sendEvent(m_box, &composed);
        QCOMPARE(m_box->adviceText(), QStringLiteral(u"ça "));
        // Refused as a typed key is: with the beep alone.
        QCOMPARE(dialogScript().beeps, 1);
        // Events are processed before the check, since a message shown late would otherwise escape
        // it.
        QCoreApplication::processEvents();
        QVERIFY(takeShown().isEmpty());
    }

    // What an input method shows while the user composes is not text: it shows, but only
    // what the input method commits goes into the text, filtered like any other text.
    void inputMethodComposition()
    {
        openPage4();
        clickModifier(DialogButton::OK);
        type(m_box, QStringLiteral("ab"));
        dialogScript().beeps = 0;
        // The first argument is the text being composed, not a commit. It holds a letter the code
        // page lacks, and the box may show it as long as it stays out of adviceText().
        QInputMethodEvent composing(QStringLiteral(u"łó"), {});
        QApplication::sendEvent(m_box, &composing);
        QCOMPARE(m_box->adviceText(), QStringLiteral("ab"));
        // A click elsewhere in the box ends the composition without committing it here.
        QTest::mouseClick(m_box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_box->adviceText(), QStringLiteral("ab"));
        QInputMethodEvent again(QStringLiteral(u"ł"), {});
        QApplication::sendEvent(m_box, &again);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral(u"łó\u2028ü"));
        QApplication::sendEvent(m_box, &committed);
        // The "ł" is left out, the line separator becomes a CR LF, and "ó" and "ü" are kept, all
        // in front of the "ab" typed at the beginning.
        QCOMPARE(m_box->adviceText(), QStringLiteral(u"ó\r\nüab"));
        QCOMPARE(dialogScript().beeps, 1);
        QTest::mouseClick(m_enregistrer, Qt::LeftButton);
        // The literal is split because "a" and "b" are hexadecimal digits and would be taken into
        // the escape \xFC.
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")),
                 QByteArray("\xF3\r\n\xFC"
                            "ab"));
    }

    void droppedText()
    {
        openPage4();
        clickModifier(DialogButton::OK);
        dialogScript().beeps = 0;
        QMimeData data;
        data.setText(QStringLiteral(u"Arrêt ł\r\nα€"));
        const QPoint at = m_box->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_box->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dialogScript().answers = {DialogButton::OK};
        takeShown();
        QApplication::sendEvent(m_box->viewport(), &drop);
        // The box was empty, so this is the dropped text alone. The space before the "ł" stays,
        // and only the two refused letters are gone.
        QCOMPARE(m_box->adviceText(), QStringLiteral(u"Arrêt \r\n€"));
        QCOMPARE(dialogScript().beeps, 1);
        QCoreApplication::processEvents();
        QCOMPARE(takeMessages("Information"),
                 QStringList {"Les caractères ł et α ne peuvent pas être enregistrés dans "
                              "le fichier Conseils.vlx : ils n'ont pas été insérés."});
    }

    // Undo and redo go back and forth between texts the box held: a refused character
    // never comes back with them.
    void undoAndRedoBringBackNoRefusedCharacter()
    {
        openPage4();
        clickModifier(DialogButton::OK);
        type(m_box, QStringLiteral("un "));
        // The paste loses its first letter and adds "-deux". The key sent next is refused
        // altogether, so the undo history has every reason to differ from what the user tried to
        // enter.
        QApplication::clipboard()->setText(QStringLiteral(u"ł-deux"));
        QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Click, m_box, Qt::Key(0x141), QStringLiteral(u"ł"),
                            Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(m_box->adviceText(), QStringLiteral("un -deux"));
        QStringList seen;
        // Four undos are enough to go back to the empty box, as the check below confirms. Each
        // text on the way is kept for the search at the end.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier);
            seen << m_box->adviceText();
        }
        QCOMPARE(seen.last(), QString());
        for (int i = 0; i < 4; ++i) {
            // Redo has two short-cuts, and both are used in turn: Ctrl+Shift+Z for even steps and
            // Ctrl+Y for odd ones.
            QTest::keyClick(m_box, i % 2 ? Qt::Key_Y : Qt::Key_Z,
                            i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            seen << m_box->adviceText();
        }
        QCOMPARE(seen.last(), QStringLiteral("un -deux"));
        for (const QString &text : std::as_const(seen))
            QVERIFY2(!text.contains(u'ł'), qPrintable(text));
    }

    // The box's own menu offers nothing that would insert a character the code page lacks.
    void contextMenu()
    {
        openPage4();
        clickModifier(DialogButton::OK);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                m_box->viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(m_box->viewport(), &event);
        // The menu is looked for among the popups because it is open without blocking: sendEvent()
        // has already returned while it is still shown.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList names;
        for (QAction *action : menu->actions()) {
            // A submenu is not allowed, since the standard Qt text menu can carry one that inserts
            // Unicode control characters.
            QVERIFY(!action->menu());
            if (!action->isSeparator())
                names << action->objectName();
        }
        QCOMPARE(names,
                 (QStringList {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
                               "select-all"}));
        // Nothing in the test chooses an entry, so the menu has to be closed here or it would
        // still be open when the window is stopped.
        menu->close();
    }

    void aReadOnlyBoxTakesNoText()
    {
        openPage4();
        const QString before = m_box->adviceText();
        // Both a letter and Enter are tried, because the box handles a line break apart from
        // ordinary characters and neither may change a text that is only being viewed.
        type(m_box, QStringLiteral("xyz\n"));
        QCOMPARE(m_box->adviceText(), before);
    }

    void screenshotWhileEditing()
    {
        TfrmVolutrix *w = openPage4();
        typeNewAdvice(QStringLiteral(u"Mes conseils du jour :\n\n- boire un grand verre d'eau quand l'envie "
                                     u"de fumer arrive ;\n- marcher dix minutes après le repas ;\n- "
                                     u"garder les mains occupées.\n\nCourage, ça vaut le coup !"));
        verifyEditing();
        screenshot(w, QStringLiteral("page4-editing-advice"));
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestAdvice)
#include "tst_advice.moc"
