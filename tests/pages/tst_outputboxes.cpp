// The read-only boxes in which pages 1 to 3 show what they worked out: a text written into
// one shows from its first character, as a number is read, also when it is longer than
// the box.
#include "core/questionnaires/fagerstrom.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"
#include "tests/support/motivationpagedriver.h"

#include <QComboBox>
#include <QImage>

#include <algorithm>

namespace {
// What the box shows, as a picture.
QImage shown(QLineEdit *box)
{
    return box->grab().toImage();
}

// Whether the box shows its text from its first character, and whether the text is longer
// than the box: the picture left by the program is compared with the box turned to the
// start of its text and to its end.
struct View
{
    bool fromTheStart = false;
    bool longerThanTheBox = false;
};

View viewOf(QLineEdit *box)
{
    const QImage asLeft = shown(box);
    box->end(false);
    const QImage atTheEnd = shown(box);
    box->home(false);
    const QImage atTheStart = shown(box);
    return {asLeft == atTheStart, atTheEnd != atTheStart};
}
} // namespace

class TestOutputBoxes : public GuiFixture
{
    Q_OBJECT

    ConsumptionPageDriver page() const { return ConsumptionPageDriver(window()); }

    void verifyShownFromTheStart(QLineEdit *box)
    {
        const View view = viewOf(box);
        // Which figures are longer than their boxes is known for the layout font's widths;
        // in another font a figure may fit, and is then shown whole.
        if (textIsMeasuredInTheLayoutFont())
            QVERIFY2(view.longerThanTheBox, qPrintable(box->objectName() + ": \"" + box->text() + "\" fits its box"));
        QVERIFY2(view.fromTheStart,
                 qPrintable(box->objectName() + ": \"" + box->text() + "\" is not shown from its start"));
    }

private slots:
    void cleanup() { stopWindow(); }

    // The 24 figures of page 1, each longer than its box with the largest inputs.
    void consumptionFigures_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("period");
        const QStringList largest = {"999", "999", "1", "999,99", "2147483647"};
        const char *series[] = {"nicotine", "tar", "cigarettes", "cost"};
        const char *periods[] = {"day", "week", "month", "year", "20-years", "60-years"};
        for (int s = 0; s < SeriesCount; ++s)
            for (int p = 0; p < PeriodCount; ++p)
                QTest::addRow("%s-%s", series[s], periods[p]) << largest << s << p;
    }

    void consumptionFigures()
    {
        QFETCH(QStringList, inputs);
        QFETCH(int, series);
        QFETCH(int, period);
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll(inputs);
        p.click(p.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList());
        QLineEdit *box = p.outputs()[series][period];
        verifyShownFromTheStart(box);
        if (series == 0 && period == PeriodCount - 1)
            screenshot(p.ui().Panel2, QStringLiteral("output-boxes-largest-figures"));
    }

    // A box that showed the end of a long text shows the next text from its start.
    void aNewFigureAfterAnother()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll({"999", "999", "1", "999,99", "99999"});
        p.click(p.ui().btnCalculer);
        QLineEdit *box = p.outputs()[0][3]; // nicotine per year, "37162428372"
        box->end(false);
        shown(box);
        p.click(p.ui().btnEffacer);
        p.typeAll({"998", "999", "1", "999,99", "99999"});
        p.click(p.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList());
        verifyShownFromTheStart(box);
    }

    // The totals and interpretations of pages 2 and 3 are written by the pages as their
    // answers change; made narrower than their texts, they show those texts from the start.
    void testResults_data()
    {
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<int>("width");
        QTest::newRow("edTotalTF") << 1 << "edTotalTF" << 14;
        QTest::newRow("edInterpretation") << 1 << "edInterpretation" << 100;
        QTest::newRow("edTotalTM") << 2 << "edTotalTM" << 14;
        QTest::newRow("edInterpretationTM") << 2 << "edInterpretationTM" << 100;
    }

    void testResults()
    {
        QFETCH(int, pageIndex);
        QFETCH(QString, boxName);
        QFETCH(int, width);
        startWindow();
        window()->ui()->PageControl1->setCurrentIndex(pageIndex);
        auto *box = find<QLineEdit>(boxName);
        box->resize(width, box->height());
        if (pageIndex == 1) {
            // The answer that scores most to every question, chosen with the arrow keys: a
            // total of two digits.
            for (int question = 1; question <= FagerstromQuestionCount; ++question) {
                auto *answer = find<QComboBox>(QStringLiteral("ComboBox%1").arg(question));
                const QList<FagerstromAnswer> choices = FagerstromChoices(question);
                const auto highest = std::max_element(choices.begin(), choices.end(),
                                                      [](const auto &a, const auto &b) { return a.points < b.points; });
                const int target = int(highest - choices.begin());
                answer->setFocus(Qt::TabFocusReason);
                while (answer->currentIndex() != target)
                    QTest::keyClick(answer, answer->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
            }
        } else {
            // Every statement ticked: a total of two digits.
            for (QCheckBox *statement : MotivationPageDriver(window()).statements())
                QTest::mouseClick(statement, Qt::LeftButton, {}, QPoint(6, statement->height() / 2));
        }
        QVERIFY2(box->text().size() > 1, qPrintable(box->text()));
        verifyShownFromTheStart(box);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestOutputBoxes)
#include "tst_outputboxes.moc"
