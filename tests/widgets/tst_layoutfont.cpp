// The windows on a system without the face they were laid out in. CTest runs this test
// with the system's fonts as they are, and with fontconfig settings of its own that leave
// only some faces (VOLUTRIX_TEST_FACES names them; VOLUTRIX_TEST_FACE is the face the
// window must choose among them). Under Wine the Windows build runs it in a prefix without
// "Microsoft Sans Serif" and without a stand-in for it. Whatever the face, it is a
// sans-serif one, its lines are no higher than the layout's, every caption fits its
// control and the menu bar shows both menus; where the layout face is there, the font is
// left as it is. One case (gui_tst_layoutfont_fonts_dejavu_core) gives fontconfig a font
// folder holding only the files of the package fonts-dejavu-core, as a machine with no
// other font package has.
#include "ui_FAbout.h"
#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include "widgets/about/fabout.h"

#include "core/product/aboutfacts.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/layoutface.h"

#include "tests/support/captions.h"
#include "tests/support/fixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>

using namespace Qt::StringLiterals;

class TestLayoutFont : public GuiFixture
{
    Q_OBJECT

    QFont m_startFont;

    // Families that draw serifs, which the windows never take: the serif faces of the
    // font packages of Debian and of Windows.
    static bool isSerif(const QString &family)
    {
        static const QStringList serif = {
            u"Liberation Serif"_s, u"DejaVu Serif"_s, u"Nimbus Roman"_s, u"C059"_s,        u"P052"_s,
            u"Times New Roman"_s,  u"Tinos"_s,        u"Georgia"_s,      u"URW Bookman"_s, u"Noto Serif"_s};
        return serif.contains(family);
    }

private slots:
    // The family a font is drawn in, without the maker that Qt adds where two makers have
    // a face of that name ("Nimbus Sans [UKWN]").
    static QString drawnFamily(const QFont &font) { return QFontInfo(font).family().section(u" ["_s, 0, 0); }

    // Each window starts from the application's font as the program sets it up, as the
    // program's one window does: not from the font that an earlier window fitted.
    void initTestCase() { m_startFont = QApplication::font(); }
    void init() { QApplication::setFont(m_startFont); }
    void cleanup() { stopWindow(); }

    void theFaceIsTheNearestSansSerif()
    {
        startWindow();
        const QFont font = QApplication::font();
        const QString drawn = drawnFamily(font);
        qInfo("faces left to the test: %s; the windows are drawn in %s, %d pixels high, stretch %d, letter "
              "spacing %g %%",
              qPrintable(qEnvironmentVariable("VOLUTRIX_TEST_FACES", u"all"_s)), qPrintable(drawn), font.pixelSize(),
              font.stretch(), font.letterSpacingType() == QFont::PercentageSpacing ? font.letterSpacing() : 100.0);
        QVERIFY2(!isSerif(drawn), qPrintable(drawn));
        const QString expected = qEnvironmentVariable("VOLUTRIX_TEST_FACE");
        if (!expected.isEmpty())
            QCOMPARE(drawn, expected);
        if (LayoutFaceInstalled()) {
            // The layout face is drawn as it is.
            QCOMPARE(QApplication::font().pixelSize(), LayoutFontPixels);
            QCOMPARE(QApplication::font().stretch(), QFont().stretch());
            QCOMPARE(QApplication::font().letterSpacing(), QFont().letterSpacing());
        }
    }

    // The program asks whether a face is installed of the families the font database has
    // read (on Linux without fontconfig's substitution of the name): the answer is the font
    // database's own, for the faces the windows may take.
    void familiesAreInstalledAsTheFontDatabaseSays_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *family : {"Liberation Sans", "liberation sans", "Arimo", "Arial", "Tahoma", "Nimbus Sans",
                                   "Helvetica", "FreeSans", "Segoe UI", "DejaVu Sans Condensed", "Verdana", "Noto Sans",
                                   "Open Sans", "DejaVu Sans", "DejaVu Serif", "Microsoft Sans Serif"})
            QTest::newRow(family) << QString::fromLatin1(family);
    }

    void familiesAreInstalledAsTheFontDatabaseSays()
    {
        QFETCH(QString, family);
        QCOMPARE(FamilyInstalled(family), QFontDatabase::hasFamily(family));
    }

    void linesAreNoHigherThanTheLayouts()
    {
        startWindow();
        QVERIFY2(QFontMetrics(QApplication::font()).height() <= LayoutLinePixels,
                 qPrintable(QString::number(QFontMetrics(QApplication::font()).height())));
    }

    void theMenuBarShowsBothMenus()
    {
        TfrmVolutrix *w = startWindow();
        QMenuBar *bar = w->ui()->MainMenu1;
        QCOMPARE(bar->height(), 19);
        QCOMPARE(foldedMenus(bar), QStringList());
        QCOMPARE(bar->actions().size(), 2);
    }

    void everyCaptionFits_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("votre-consommation") << 0;
        QTest::newRow("fagerstrom") << 1;
        QTest::newRow("motivation") << 2;
        QTest::newRow("echelles-et-conseils") << 3;
    }

    void everyCaptionFits()
    {
        QFETCH(int, page);
        TfrmVolutrix *w = startWindow();
        w->ui()->PageControl1->setCurrentIndex(page);
        screenshot(w,
                   u"layoutfont-%1-page%2"_s.arg(qEnvironmentVariable("VOLUTRIX_TEST_FACES", u"all"_s)).arg(page + 1));
        QCOMPARE(cutCaptions(w), QStringList());
        // The window keeps its size and its controls their places.
        QCOMPARE(w->size(), QSize(652, 485));
        QCOMPARE(w->ui()->PageControl1->size(), QSize(644, 420));
    }

    // Page 1 condenses an input label no more than its text needs: its letters at the
    // widest whole per cent (down to 90 %) at which the text fits its label, as a search one
    // per cent at a time from the face's own width finds it.
    void inputLabelsAreCondensedNoMoreThanNeeded_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"lblNicotinePC", "lblGoudronsPC", "lblNbreCigarPP", "lblPrixCigarPP", "lblNbrCigarPJ"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void inputLabelsAreCondensedNoMoreThanNeeded()
    {
        QFETCH(QString, name);
        const auto *label = startWindow()->findChild<QLabel *>(name);
        QVERIFY(label);
        const QFont own = label->parentWidget()->font();
        const int room = label->contentsRect().width();
        int percent = 100;
        while (percent > 90
               && QFontMetrics(percent == 100 ? own : NarrowerFont(own, percent)).horizontalAdvance(label->text())
                   > room)
            --percent;
        qInfo("%s: letters at %d %%", qPrintable(label->text()), percent);
        QCOMPARE(label->font(), percent == 100 ? own : NarrowerFont(own, percent));
    }

    void theAboutDialogsCaptionsFit()
    {
        startWindow();
        TFAbout dialog(SystemAboutSources(), window());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        screenshot(&dialog, u"layoutfont-%1-about"_s.arg(qEnvironmentVariable("VOLUTRIX_TEST_FACES", u"all"_s)));
        QCOMPARE(cutCaptions(&dialog), QStringList());
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestLayoutFont)
#include "tst_layoutfont.moc"
