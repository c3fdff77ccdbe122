// The window on a scaled screen. CTest runs this test twice: as it is, and with
// QT_SCALE_FACTOR=2 (gui_tst_scaling_2x), as on a high-density display; the Windows build
// runs it under Wine on the windows platform with the display set to 144 and 192 dots per
// inch (150 % and 200 %), the scale given by VOLUTRIX_EXPECTED_SCALE. At any scale the
// window keeps its size in device-independent pixels and has as many more device pixels,
// no text is cut, the menu bar shows both menus, the dialogs and the help window scale
// with it, and the pictures are drawn from pictures as dense as the screen.
#include "ui_FAbout.h"
#include "ui_frmVolutrix.h"

#include "widgets/about/fabout.h"
#include "widgets/frame/captionstrip.h"

#include "core/product/aboutfacts.h"

#include "tests/support/captions.h"
#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The scale this run is made for: VOLUTRIX_EXPECTED_SCALE (the system's own scale), or
// QT_SCALE_FACTOR, 1 without either.
qreal expectedScale()
{
    for (const char *name : {"VOLUTRIX_EXPECTED_SCALE", "QT_SCALE_FACTOR"}) {
        bool ok = false;
        const qreal scale = qEnvironmentVariable(name).toDouble(&ok);
        if (ok)
            return scale;
    }
    return 1.0;
}

// A scale of whole device pixels for each pixel (1, 2), where a picture shows its pixels
// as they are; at 150 % it is drawn from its denser version scaled down.
bool wholeScale()
{
    return expectedScale() == std::round(expectedScale());
}

// The scale in the names of the screenshots: "1x", "2x", "150pct".
QString scaleName()
{
    return wholeScale() ? u"%1x"_s.arg(expectedScale()) : u"%1pct"_s.arg(qRound(expectedScale() * 100));
}

// The picture of the resources that a screen of this scale should show, e.g.
// ":/banner@2x.png" at 2.
QString densePicture(const QString &name)
{
    const int scale = qRound(expectedScale());
    if (scale < 2)
        return u":/"_s + name + u".png"_s;
    return u":/%1@%2x.png"_s.arg(name).arg(scale);
}

// The part of a picture of `top` (grabbed at the screen's density) that shows `widget`'s
// rectangle `area`.
QImage partOf(const QImage &picture, const QWidget *top, const QWidget *widget, const QRect &area)
{
    const qreal scale = picture.devicePixelRatio();
    const QPoint origin = widget->mapTo(top, area.topLeft());
    const QRect device(qRound(origin.x() * scale), qRound(origin.y() * scale), qRound(area.width() * scale),
                       qRound(area.height() * scale));
    QImage part = picture.copy(device).convertToFormat(QImage::Format_ARGB32);
    part.setDevicePixelRatio(1);
    return part;
}

// How many opaque pixels of `expected` differ from the same pixels of `shown`: a picture
// blown up from a smaller one differs at nearly every edge.
int differingOpaquePixels(const QImage &shown, const QImage &expectedPicture)
{
    const QImage expected = expectedPicture.convertToFormat(QImage::Format_ARGB32);
    if (shown.size() != expected.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            if (qAlpha(e) == 255 && (shown.pixel(x, y) & 0xFFFFFF) != (e & 0xFFFFFF))
                ++differing;
        }
    }
    return differing;
}

} // namespace

class TestScaling : public GuiFixture
{
    Q_OBJECT

private slots:
    void cleanup() { stopWindow(); }

    void windowKeepsItsSizeWithMorePixels()
    {
        TfrmVolutrix *w = startWindow();
        const qreal scale = expectedScale();
        QCOMPARE(w->devicePixelRatio(), scale);
        QCOMPARE(w->size(), QSize(652, 485));
        QCOMPARE(w->frameGeometry().size(), QSize(652, 485));
        QCOMPARE(w->ui()->PageControl1->size(), QSize(644, 420));
        const QImage picture = w->grab().toImage();
        QCOMPARE(picture.size(), QSize(qRound(652 * scale), qRound(485 * scale)));
        screenshot(w, u"scaled-%1-page1"_s.arg(scaleName()));
    }

    void noCaptionIsCut_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("votre-consommation") << 0;
        QTest::newRow("fagerstrom") << 1;
        QTest::newRow("motivation") << 2;
        QTest::newRow("echelles-et-conseils") << 3;
    }

    void noCaptionIsCut()
    {
        QFETCH(int, page);
        TfrmVolutrix *w = startWindow();
        w->ui()->PageControl1->setCurrentIndex(page);
        if (textIsMeasuredInTheLayoutFont())
            QCOMPARE(cutCaptions(w), QStringList());
        QCOMPARE(foldedMenus(w->ui()->MainMenu1), QStringList());
        // The tabs, the caption strip and the status bar hold their whole texts too.
        const QTabBar *tabs = w->ui()->PageControl1->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY2(w->fontMetrics().horizontalAdvance(tabs->tabText(i)) < tabs->tabRect(i).width(),
                     qPrintable(tabs->tabText(i)));
        const auto *strip = find<CaptionStrip>(u"RxGradientCaption1"_s);
        QCOMPARE(strip->shownCaption(), strip->caption());
        screenshot(w, u"scaled-%1-page%2"_s.arg(scaleName()).arg(page + 1));
    }

    void bannerAndIconAreSharp()
    {
        TfrmVolutrix *w = startWindow();
        const ConsumptionPageDriver page(w);
        const qreal scale = expectedScale();
        if (!wholeScale()) {
            // The banner is drawn from a picture of the screen's density, as many device
            // pixels as it covers.
            const QPixmap banner = page.ui().Image1->pixmap();
            QCOMPARE(banner.devicePixelRatio(), scale);
            QCOMPARE(banner.size(), QSize(qRound(91 * scale), qRound(60 * scale)));
            // The system asks for the window's icon at its size in device pixels.
            const QSize iconPixels = QSize(32, 32) * scale;
            QCOMPARE(w->windowIcon().pixmap(iconPixels, 1.0).size(), iconPixels);
            return;
        }
        const QImage picture = w->grab().toImage();
        // The banner, opaque, device pixel for device pixel.
        const QLabel *banner = page.ui().Image1;
        QCOMPARE(differingOpaquePixels(partOf(picture, w, banner, banner->contentsRect()),
                                       QImage(densePicture(u"banner"_s))),
                 0);
        // The small icon of the caption strip: its opaque pixels as in the picture.
        const auto *strip = find<CaptionStrip>(u"RxGradientCaption1"_s);
        QCOMPARE(differingOpaquePixels(partOf(picture, w, strip, QRect(2, 1, 16, 16)),
                                       QImage(densePicture(u"volutrix-16"_s))),
                 0);
        // The window's icon offers as many pixels as the screen shows.
        QCOMPARE(w->windowIcon().pixmap(QSize(32, 32), scale).size(), QSize(32, 32) * scale);
    }

    void aboutIconIsSharp()
    {
        startWindow();
        TFAbout dialog(SystemAboutSources(), window());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(cutCaptions(&dialog), QStringList());
        QCOMPARE(dialog.devicePixelRatio(), expectedScale());
        screenshot(&dialog, u"scaled-%1-about"_s.arg(scaleName()));
        if (!wholeScale())
            return;
        const QImage picture = dialog.grab().toImage();
        const QLabel *icon = dialog.ui()->Image1;
        const QImage dense(densePicture(u"volutrix"_s));
        QCOMPARE(differingOpaquePixels(
                     partOf(picture, &dialog, icon, QRect(QPoint(0, 0), dense.size() / expectedScale())), dense),
                 0);
    }

    void helpWindowAndQuestionsScaleToo()
    {
        TfrmVolutrix *w = startWindow();
        w->ui()->Rubriquesdelaide1->trigger();
        QWidget *help = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == u"HelpWindow"_s && top->isVisible())
                    help = top;
            return help != nullptr;
        }));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->devicePixelRatio(), expectedScale());
        QCOMPARE(cutCaptions(help), QStringList());
        screenshot(help, u"scaled-%1-help"_s.arg(scaleName()));
        help->close();

        // The quit question, a real message box.
        QStringList questionCut;
        qreal questionScale = 0;
        whenDialogOpens([&](QWidget *dialog) {
            questionScale = dialog->devicePixelRatio();
            questionCut = cutCaptions(dialog);
            screenshot(dialog, u"scaled-%1-question"_s.arg(scaleName()));
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == u"&Non"_s)
                    button->click();
        });
        dialogScript() = DialogScript();
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(questionScale, expectedScale());
        QCOMPARE(questionCut, QStringList());
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestScaling)
#include "tst_scaling.moc"
