// The layout of the consumption page: group boxes, inputs, figure boxes, buttons and
// their labels at their places, every text whole; and a picture after a calculation.
#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// Compares the widgets of one running window with tables of positions, texts, fonts and colours,
// then runs a calculation and checks that its figures fit their boxes. The window is started once
// and shared by all the tests, which Qt Test runs in the order of their declaration. The tests
// before the last rely on the untouched page, with "0" in the boxes and three buttons disabled, so
// the one that calculates has to stay at the end. Whether a text fits is measured with the font in
// use, by the helpers that follow.
const QColor teal(0, 128, 128);

// The width a line edit gives its text: its contents less the margins on either side.
int textRoom(const QLineEdit *box)
{
    // QLineEdit fills such an option in a protected method, so it is built again here by hand. The
    // style needs the frame width and the sunken state to work out the same contents rectangle as
    // for the real box. With contents 62 pixels wide and no text margins, the room is 62 - 4 = 58.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    constexpr int lineEditMargin = 2; // the margin a line edit keeps inside its contents
    return contents.width() - margins.left() - margins.right() - 2 * lineEditMargin;
}

// A text is shown whole when it fits, with the cursor's pixel, in the room of its box.
bool showsWhole(const QLineEdit *box)
{
    // In a room of 58 pixels a text of 57 still fits, and one of 58 does not.
    return QFontMetrics(box->font()).horizontalAdvance(box->text()) + 1 <= textRoom(box);
}

// A label has no cursor, so its text may fill the whole width. In height one pixel of excess is
// accepted: a font 14 pixels high passes in a label of 13, one of 15 does not.
bool labelShowsWhole(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width()
        && metrics.height() <= label->height() + 1;
}

// Builds the message for a failed labelShowsWhole(), with the same measures it compares. It
// returns bytes because QVERIFY2 wants a C string; the temporary lives until that statement ends,
// so constData() may be called on it directly.
QByteArray labelSizes(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    return QStringLiteral("\"%1\": text %2 x %3, label %4 x %5")
        .arg(label->text())
        .arg(metrics.horizontalAdvance(label->text()))
        .arg(metrics.height())
        .arg(label->width())
        .arg(label->height())
        .toUtf8();
}
} // namespace

class TestConsumptionLayout : public GuiFixture
{
    Q_OBJECT

    ConsumptionPageDriver page() const { return ConsumptionPageDriver(window()); }

private slots:
    // Runs once before the first test, not before each row, so whatever a test changes in the page
    // is still there for the next one.
    void initTestCase() { startWindow(); }
    void cleanupTestCase() { stopWindow(); }

    void groupBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRect>("geometry");
        // Positions are relative to Panel2, given as left, top, width and height. Neighbours are 4
        // pixels apart: GroupBox1 ends at 10 + 266 = 276 and GroupBox5 starts at 280; it ends at 5
        // + 126 = 131 downwards and GroupBox2 starts at 135. The bottom boxes end level, 280 + 91
        // and 190 + 181 both being 371, so changing one size means moving others.
        QTest::newRow("GroupBox1") << "GroupBox1"
                                   << "Votre Tabac : " << QRect(10, 5, 266, 126);
        QTest::newRow("GroupBox2") << "GroupBox2"
                                   << "Vos habitudes : " << QRect(10, 135, 266, 51);
        QTest::newRow("GroupBox3") << "GroupBox3"
                                   << "" << QRect(10, 190, 266, 86);
        QTest::newRow("GroupBox5") << "GroupBox5"
                                   << "La Nicotine (mg) : " << QRect(280, 5, 166, 181);
        QTest::newRow("GroupBox6") << "GroupBox6"
                                   << "Les Goudrons (mg) : " << QRect(450, 5, 166, 181);
        QTest::newRow("GroupBox4") << "GroupBox4"
                                   << "La consommation (cig) : " << QRect(280, 190, 166, 181);
        QTest::newRow("GroupBox7") << "GroupBox7" << QStringLiteral("Le coût (€) : ") << QRect(450, 190, 166, 181);
        QTest::newRow("GroupBox8") << "GroupBox8"
                                   << "" << QRect(10, 280, 266, 91);
    }

    void groupBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QRect, geometry);
        const auto *box = find<QGroupBox>(name);
        QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("Panel2"));
        QCOMPARE(box->title(), title);
        QCOMPARE(box->geometry(), geometry);
        // Leaves at least 20 pixels of the width free beside the title: in a box of 166 the title
        // must stay under 146.
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(title) < box->width() - 20);
    }

    void inputs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("labelText");
        QTest::addColumn<QRect>("labelAsLaidOut"); // left, top, width and height of the label's text
        QTest::addColumn<QPoint>("at");
        // In the first group a label starts 4 pixels below its box, at 24 for 20, but in GroupBox2
        // it is 5, at 25 for 20. The label's place is therefore written out in each row instead of
        // being derived from the box.
        QTest::newRow("edNicotinePC") << "edNicotinePC"
                                      << "GroupBox1"
                                      << "lblNicotinePC"
                                      << "Teneur en Nicotine par cigarette (mg) :" << QRect(17, 24, 182, 13)
                                      << QPoint(205, 20);
        QTest::newRow("edGoudronsPC") << "edGoudronsPC"
                                      << "GroupBox1"
                                      << "lblGoudronsPC"
                                      << "Teneur en Goudrons par cigarette (mg) :" << QRect(10, 49, 189, 13)
                                      << QPoint(205, 45);
        QTest::newRow("edNbreCigarPP") << "edNbreCigarPP"
                                       << "GroupBox1"
                                       << "lblNbreCigarPP"
                                       << "Nombre de cigarettes par paquet :" << QRect(38, 74, 161, 13)
                                       << QPoint(205, 70);
        QTest::newRow("edPrixCigarPP") << "edPrixCigarPP"
                                       << "GroupBox1"
                                       << "lblPrixCigarPP" << QStringLiteral("Prix du paquet de cigarettes ( en € ) :")
                                       << QRect(25, 99, 174, 13) << QPoint(205, 95);
        QTest::newRow("edNbrCigarPJ") << "edNbrCigarPJ"
                                      << "GroupBox2"
                                      << "lblNbrCigarPJ" << QStringLiteral("Nombre de cigarrettes fumées par jour :")
                                      << QRect(12, 25, 185, 13) << QPoint(205, 20);
    }

    void inputs()
    {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, label);
        QFETCH(QString, labelText);
        QFETCH(QRect, labelAsLaidOut);
        QFETCH(QPoint, at);
        const auto *box = find<QLineEdit>(name);
        QCOMPARE(box->parentWidget()->objectName(), group);
        QCOMPARE(box->geometry(), QRect(at, QSize(46, 21)));
        QCOMPARE(box->text(), QStringLiteral("0"));
        QVERIFY(!box->isReadOnly());
        QVERIFY(box->font().bold());
        QCOMPARE(box->font().pixelSize(), 11);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::black));

        // The label is right-aligned and ends where its text ends, at the box's height.
        const auto *text = find<QLabel>(label);
        QCOMPARE(text->parentWidget()->objectName(), group);
        QCOMPARE(text->text(), labelText);
        QCOMPARE(text->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        // Only the right edge and the top are compared with the table; left and width depend on
        // the font in use. QRect::right() is the last pixel inside, so 17 + 182 gives 198, the
        // same as 10 + 189 in the next row, and labels of different lengths end in one line.
        QCOMPARE(text->geometry().right(), labelAsLaidOut.right());
        QCOMPARE(text->geometry().top(), labelAsLaidOut.top());
        QCOMPARE(text->height(), 13);
        QVERIFY2(labelShowsWhole(text), labelSizes(text).constData());
        // The text keeps the left margin of its group's layout, where the group's longest
        // label starts: 10 pixels in "Votre Tabac : ", 12 in "Vos habitudes : ".
        const int margin = group == QStringLiteral("GroupBox1") ? 10 : 12;
        // Measures where the right-aligned text really begins, which may differ from the left edge
        // of the label. The 1 is added because right() is inclusive: 198 + 1 - 189 = 10 for a text
        // 189 pixels wide, which just keeps the margin of its group.
        const int textLeft = text->geometry().right() + 1 - QFontMetrics(text->font()).horizontalAdvance(labelText);
        QVERIFY2(textLeft >= margin, qPrintable(QStringLiteral("%1 starts at %2").arg(labelText).arg(textLeft)));
    }

    void figureBoxes_data()
    {
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("labelPrefix");
        // Both arrays are indexed by the series number and follow the order of outputs(), not the
        // numbers in the group names. A further series needs an entry in each, as the loop runs to
        // SeriesCount.
        const char *groups[] = {"GroupBox5", "GroupBox6", "GroupBox4", "GroupBox7"};
        const char *labels[] = {"lblNicotine", "lblGoudrons", "lblNbreCigar", "lblPrixCigar"};
        for (int s = 0; s < SeriesCount; ++s)
            QTest::newRow(groups[s]) << s << QString::fromLatin1(groups[s]) << QString::fromLatin1(labels[s]);
    }

    void figureBoxes()
    {
        QFETCH(int, series);
        QFETCH(QString, group);
        QFETCH(QString, labelPrefix);
        // These suffixes complete the label names, so "lblNicotine" with "PJ" gives
        // "lblNicotinePJ". They run parallel to labelTexts and to the boxes of a series, so the
        // three orders must agree.
        const QStringList periods = {"PJ", "PS", "PM", "PA", "P20", "P60"};
        const QStringList labelTexts = {"Par jour :",  "Par semaine :", "Par mois :", QStringLiteral("Par année :"),
                                        "En 20 ans :", "En 60 ans :"};
        for (int period = 0; period < PeriodCount; ++period) {
            // The rows are 25 pixels apart: tops run from 20 to 145, and the last box ends at 145
            // + 21 = 166, inside the group's height of 181.
            const int top = 20 + 25 * period;
            QLineEdit *box = page().outputs()[series][period];
            QCOMPARE(box->parentWidget()->objectName(), group);
            QCOMPARE(box->geometry(), QRect(85, top, 66, 21));
            QVERIFY(box->isReadOnly());
            QVERIFY(box->isEnabled());
            QVERIFY(box->font().bold());
            QCOMPARE(box->font().pixelSize(), 11);
            QCOMPARE(box->text(), QStringLiteral("0"));
            // A palette holds separate colours for an active and an inactive window, so both are
            // checked; otherwise the boxes could change colour when the window loses the focus.
            for (auto state : {QPalette::Active, QPalette::Inactive}) {
                QCOMPARE(box->palette().color(state, QPalette::Base), teal);
                QCOMPARE(box->palette().color(state, QPalette::Text), QColor(Qt::white));
            }

            const auto *label = find<QLabel>(labelPrefix + periods[period]);
            QCOMPARE(label->parentWidget()->objectName(), group);
            QCOMPARE(label->text(), labelTexts[period]);
            QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
            // With the 1 added this is the first pixel after the label, 7 pixels short of the box
            // at 85.
            QCOMPARE(label->geometry().right() + 1, 78);
            QCOMPARE(label->geometry().top(), top + 4);
            QVERIFY2(labelShowsWhole(label), labelSizes(label).constData());
        }
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("hint");
        // Positions are relative to GroupBox8. "&Quitter" spans both rows of buttons: it ends at
        // 20 + 56 = 76, level with "&Imprimer" at 51 + 25. It is also the only one enabled before
        // anything is typed.
        QTest::newRow("btnCalculer") << "btnCalculer"
                                     << "&Calculer" << QRect(15, 20, 75, 25) << false
                                     << "Affiche les estimations de la consommation de tabac.";
        QTest::newRow("btnEffacer") << "btnEffacer"
                                    << "&Effacer" << QRect(95, 20, 75, 25) << false
                                    << "Permet de recommencer un nouveau calcul.";
        QTest::newRow("btnImprimer") << "btnImprimer"
                                     << "&Imprimer" << QRect(15, 51, 156, 25) << false
                                     << QStringLiteral("Imprime les données de la consommation tabagique.");
        QTest::newRow("btnQuitter") << "btnQuitter"
                                    << "&Quitter" << QRect(175, 20, 75, 56) << true
                                    << QStringLiteral("Quitter l'application.");
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QFETCH(bool, enabled);
        QFETCH(QString, hint);
        const auto *button = find<QPushButton>(name);
        QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("GroupBox8"));
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), geometry);
        // Holds only while no input has been edited, since typing enables "&Calculer".
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->toolTip(), hint);
    }

    // Every figure of a calculation shows whole in its box; the picture is kept.
    void pageAfterACalculation()
    {
        const ConsumptionPageDriver p = page();
        p.typeAll({"0,8", "10", "20", "4,35", "20"});
        p.click(p.ui().btnCalculer);
        // Rules out a rejected input first, so that the figures below come from a calculation that
        // went through.
        QCOMPARE(takeErrors(), QStringList());
        // Four series of six figures make 24, so mid(18) leaves the last series, the costs. They
        // are compared as text, down to the last digit: 4,35 a day makes 1587,75 in 365 days, and
        // the text expected is 1587,74. A change in how the page rounds or cuts its figures shows
        // up here.
        QCOMPARE(p.outputTexts().mid(18), (QStringList {"4,34", "30,44", "134,84", "1587,74", "31754,99", "95264,99"}));
        // The other three series are not compared by value, but their texts must fit as well.
        for (const TBoitesSerie &series : p.outputs()) {
            for (QLineEdit *box : series)
                QVERIFY2(showsWhole(box), qPrintable(box->objectName() + " " + box->text()));
        }
        for (QLineEdit *box : p.inputs())
            QVERIFY2(showsWhole(box), qPrintable(box->objectName() + " " + box->text()));
        screenshot(p.ui().Panel2, QStringLiteral("consumption-page-computed"));
        screenshot(window(), QStringLiteral("consumption-window-computed"));
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestConsumptionLayout)
#include "tst_consumptionlayout.moc"
