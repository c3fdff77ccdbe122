// The advice box wraps its text as Qt's own plain text box does at word boundaries (a
// word wider than the line broken inside it): line for line, with the box's font and
// width, for the texts that make wrapping hard and for a few hundred random ones.
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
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
