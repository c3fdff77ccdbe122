// The advice box wraps its text as Qt's own plain text box does at word boundaries (a
// word wider than the line broken inside it): line for line, with the box's font and
// width, for the texts that make wrapping hard and for a few hundred random ones. And
// unwrapped (after a print), where it draws of a long line only what is on view, it shows
// what Qt's own box shows, pixel for pixel.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The lines of a Qt plain text box, each wrapped piece of a paragraph one line.
QStringList qtLines(QPlainTextEdit &box)
{
    QStringList lines;
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(box.document()->documentLayout());
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

} // namespace

class TestWordWrapLayout : public GuiFixture
{
    Q_OBJECT

    AdviceMemo *m_box = nullptr;
    std::unique_ptr<QPlainTextEdit> m_qtBox;

    // The same text in the advice box and in a Qt box of the same font, width and margin.
    void verifySameLines(const QString &text)
    {
        m_box->setAdviceText(text);
        QString paragraphs = text;
        m_qtBox->setPlainText(paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QStringList expected = qtLines(*m_qtBox);
        if (text.endsWith(QStringLiteral("\r\n")) || text.isEmpty())
            expected.removeLast(); // the advice box leaves out the empty line after the last break
        QCOMPARE(m_box->shownLines(), expected);
    }

private slots:
    void initTestCase()
    {
        TfrmVolutrix *w = startWindow();
        const FollowUpPageDriver page(w);
        w->ui()->ConseilsSevrage1->trigger();
        m_box = page.advice();
        m_qtBox = std::make_unique<QPlainTextEdit>();
        m_qtBox->setFont(m_box->font());
        m_qtBox->document()->setDocumentMargin(m_box->document()->documentMargin());
        m_qtBox->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_qtBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_qtBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_qtBox->resize(m_box->size());
        m_qtBox->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_qtBox.get()));
        QCOMPARE(m_qtBox->viewport()->width(), m_box->viewport()->width());
    }

    void cleanupTestCase()
    {
        m_qtBox.reset();
        stopWindow();
    }

    void sameLinesAsQt_data()
    {
        QTest::addColumn<QString>("text");
        const QString word40 = QString(40, u'm');
        QTest::newRow("advice sentences")
            << QStringLiteral("Buvez beaucoup d'eau, surtout le matin au réveil, et mangez des fruits.\r\n"
                              "Le tabac coûte 5 € par jour : en un an, c'est 1 825 € d'économie !\r\n\r\n"
                              "Marchez après les repas (30 minutes) ; évitez le café.");
        QTest::newRow("a word wider than the line") << QStringLiteral("Anticonstitutionnellementanticonstitutionnel");
        QTest::newRow("long words among short ones")
            << QStringLiteral("a ") + word40 + QStringLiteral(" b ") + word40 + word40 + QStringLiteral(" c");
        QTest::newRow("a long word ending just past the edge")
            << QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxbbbbbbcaaa abacaa");
        QTest::newRow("runs of spaces") << QStringLiteral("début") + QString(200, u' ') + QStringLiteral("fin   et  ")
                + word40;
        QTest::newRow("tabs") << QStringLiteral("un\tdeux\t\ttrois\t") + word40 + u'\t' + word40;
        QTest::newRow("no-break spaces") << QStringLiteral("5\u00a0€ 10\u00a0€ ")
                + QStringLiteral("a\u00a0").repeated(60);
        QTest::newRow("hyphens and slashes") << QStringLiteral("arrêt-du-tabac/").repeated(12);
        QTest::newRow("soft hyphens")
            << QStringLiteral("anti\u00adcons\u00adti\u00adtu\u00adtion\u00adnel ").repeated(8);
        QTest::newRow("digits and punctuation")
            << QStringLiteral("1 825,50 ; (12) [3] {4} 2022-2023 ... !? ").repeated(8);
        QTest::newRow("a word of a thousand letters") << QString(1000, u'w');
        // Found at random: the long word "xxx…w" fits the last of its lines whole, but not
        // letter by letter (Qt measures a whole word a little more generously).
        QTest::newRow("a long word that fits whole, not letter by letter")
            << QString(70, u'x') + QStringLiteral("vpvllkxkw eoa 9xxydu»r,i€x–aa\u00adubi01d9");
    }

    void sameLinesAsQt()
    {
        QFETCH(QString, text);
        verifySameLines(text);
    }

    // Unwrapped (after a print), the box draws of a long line only what is on view, laid
    // out apart: what it shows is what Qt's box shows, wherever the line is scrolled to,
    // with the selection and the cursor.
    void unwrappedSameDrawingAsQt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("onView"); // the share of the text where the view starts
        QTest::addColumn<double>("selectedFrom"); // shares of the text; the cursor at the end
        QTest::addColumn<double>("selectedTo");
        const QString tabsAfterALongRun =
            QString(4500, u'm') + QStringLiteral("\tun\tdeux\t\ttrois\tquatre") + QString(3000, u'n');
        const QList<std::pair<const char *, QString>> texts = {
            {"kerned letters", QStringLiteral("AVTo,W. Tâche-Vœu ").repeated(1500)},
            {"words and tabs", QStringLiteral("Buvez\tde l'eau,\t\tmarchez ; ").repeated(800)},
            {"accents and signs", QStringLiteral("àéèêëîïôöùûüç œŒ€…«»–—‘’“” ½ ¼ 12,5 ").repeated(600)},
            {"a long line among short",
             QStringLiteral("Court\r\n") + QStringLiteral("Long paragraphe, ").repeated(1500)
                 + QStringLiteral("\r\nCourt aussi\r\n")},
        };
        struct View
        {
            const char *name;
            double onView, selectedFrom, selectedTo;
        };
        const View views[] = {
            {"at the start, cursor on view", 0, 0.001, 0.001},
            {"in the middle, no selection", 0.37, 0, 0},
            {"in the middle, selection from before the view into it", 0.5, 0.2, 0.5003},
            {"in the middle, selection within the view", 0.61, 0.6105, 0.611},
            {"at the end, all selected", 1, 0, 1},
            {"at the end, cursor at the end", 1, 1, 1},
        };
        for (const auto &[name, text] : texts) {
            for (const View &view : views)
                QTest::addRow("%s, %s", name, view.name) << text << view.onView << view.selectedFrom << view.selectedTo;
        }
        // The part drawn starts well before the view, where Qt's shaping starts: the tabs on
        // view stop where Qt stops them on the whole line.
        const double tabs = 4490. / double(tabsAfterALongRun.size());
        QTest::newRow("tabs after a long run, on view") << tabsAfterALongRun << tabs << 0. << 0.;
        QTest::newRow("tabs after a long run, selected") << tabsAfterALongRun << tabs << tabs << tabs + 0.001;
    }

    void unwrappedSameDrawingAsQt()
    {
        QFETCH(QString, text);
        QFETCH(double, onView);
        QFETCH(double, selectedFrom);
        QFETCH(double, selectedTo);
        // The cursor stays on, not blinking, so that both boxes draw it.
        QStyleHints *hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
        const auto restore = qScopeGuard([&] {
            hints->setCursorFlashTime(flashTime);
            m_box->setWordWrap(true);
            m_box->setScrollBars(AdviceState::ScrollBars::Vertical);
        });
        m_box->setAdviceText(text);
        m_box->setWordWrap(false);
        m_box->setScrollBars(AdviceState::ScrollBars::Both);
        // A Qt box of the same font, size, colours and state, unwrapped (made for each case:
        // one that laid out other texts before may draw the same glyphs a shade otherwise).
        QPlainTextEdit qtBox;
        qtBox.setFont(m_box->font());
        qtBox.document()->setDocumentMargin(m_box->document()->documentMargin());
        qtBox.setLineWrapMode(QPlainTextEdit::NoWrap);
        qtBox.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        qtBox.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        qtBox.setPalette(m_box->palette());
        qtBox.setReadOnly(m_box->isReadOnly());
        qtBox.setTextInteractionFlags(m_box->textInteractionFlags());
        qtBox.resize(m_box->size());
        QString paragraphs = text;
        qtBox.setPlainText(paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        qtBox.show();
        QVERIFY(QTest::qWaitForWindowExposed(&qtBox));

        QList<QImage> drawn;
        for (QPlainTextEdit *box : {static_cast<QPlainTextEdit *>(m_box), &qtBox}) {
            const int length = box->document()->characterCount() - 1;
            QTextCursor cursor(box->document());
            cursor.setPosition(int(selectedFrom * length));
            cursor.setPosition(int(selectedTo * length), QTextCursor::KeepAnchor);
            box->setTextCursor(cursor);
            box->activateWindow();
            QApplication::setActiveWindow(box->window());
            box->setFocus();
            QVERIFY(box->hasFocus());
            // The character where the view starts a little right of the box's left edge.
            const int first = int(onView * length);
            const QTextBlock block = box->document()->findBlock(first);
            const qreal x = block.layout()->lineAt(0).cursorToX(first - block.position());
            box->horizontalScrollBar()->setValue(int(x) - 30);
            drawn << box->viewport()->grab().toImage();
        }
        QCOMPARE(m_box->horizontalScrollBar()->value(), qtBox.horizontalScrollBar()->value());
        QCOMPARE(m_box->horizontalScrollBar()->maximum(), qtBox.horizontalScrollBar()->maximum());
        if (drawn[0] != drawn[1]) {
            screenshot(drawn[0], QStringLiteral("unwrapped-advice-box"));
            screenshot(drawn[1], QStringLiteral("unwrapped-qt-box"));
            QFAIL("the advice box does not draw what Qt's box draws (screenshots unwrapped-*)");
        }
    }

    void sameLinesAsQtForRandomTexts()
    {
        const QString alphabet = QStringLiteral("aaaaabcdeéèfghijklmnopqrstuvwxyz    ,.;-'()!?\t€0123456789AZ"
                                                "\u00ad\u00a0/iilWœ«»–—");
        QRandomGenerator random(20240613);
        for (int i = 0; i < 300; ++i) {
            QString text;
            const int size = random.bounded(1, 500);
            for (int c = 0; c < size; ++c) {
                if (random.bounded(100) == 0)
                    text += QString(random.bounded(20, 150), u'x');
                else if (random.bounded(60) == 0)
                    text += QStringLiteral("\r\n");
                else
                    text += alphabet[random.bounded(int(alphabet.size()))];
            }
            verifySameLines(text);
            if (QTest::currentTestFailed()) {
                qWarning("the text: [%s]", qPrintable(text));
                return;
            }
        }
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestWordWrapLayout)
#include "tst_wordwraplayout.moc"
