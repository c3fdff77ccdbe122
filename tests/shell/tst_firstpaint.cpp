// The window as the user first sees it: its first painted picture, pixel for pixel, against
// a reference picture of the same fonts (tests/shell/firstpaint/<name>.png). CTest runs it
// with the system's fonts (the layout face, Liberation Sans) and with fontconfig settings
// of the layout font tests that leave other faces only (VOLUTRIX_FIRST_PAINT_PICTURE names
// the reference of the faces left). The pictures were drawn by the window as it started
// before the work its first paint does not need was taken off that paint's path: the same
// face, the same fitted sizes, the same picture.
//
// A change meant to be seen makes new references: the same test, run with
// VOLUTRIX_SAVE_FIRST_PAINT=1, writes them into tests/shell/firstpaint/.
#include "tests/support/fixture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// Takes the picture of the watched window as its first paint left it: the paint of the
// whole window is one pass, after which this runs before anything queued by the paint.
class FirstPaintCatcher : public QObject
{
public:
    explicit FirstPaintCatcher(QWidget *window) : m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window)
                        picture = m_window->screen()->grabWindow(m_window->winId()).toImage();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

    QImage picture;

private:
    QPointer<QWidget> m_window;
    bool m_painted = false;
};

// The pixels of two pictures of the same size that differ, and the box that holds them.
struct Difference
{
    int pixels = 0;
    QRect box;
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference difference;
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (first.pixel(x, y) != second.pixel(x, y)) {
                ++difference.pixels;
                difference.box |= QRect(x, y, 1, 1);
            }
        }
    }
    return difference;
}

} // namespace

class TestFirstPaint : public GuiFixture
{
    Q_OBJECT

private slots:
    void theFirstPaintedWindowIsTheReference()
    {
        const QString name = qEnvironmentVariable("VOLUTRIX_FIRST_PAINT_PICTURE");
        if (name.isEmpty())
            QSKIP("no reference picture for the fonts of this run (VOLUTRIX_FIRST_PAINT_PICTURE)");
        if (!textIsMeasuredInTheLayoutFont())
            QSKIP("the references are drawn with the fonts of Linux");

        // As the program starts: a working folder with the shipped advice, the window made
        // and shown, nothing else asked of it.
        QTemporaryDir folder;
        const QString previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QFile advice(QStringLiteral("Conseils.vlx"));
        QVERIFY(advice.open(QIODevice::WriteOnly));
        advice.write(defaultAdvice());
        advice.close();
        dialogScript() = DialogScript();
        dialogScript().errorBoxesAnswered = true;
        QImage picture;
        {
            TfrmVolutrix window;
            FirstPaintCatcher catcher(&window);
            window.show();
            QVERIFY(QTest::qWaitFor([&] { return !catcher.picture.isNull(); }));
            picture = catcher.picture;
            QTRY_VERIFY(window.startUpFinished());
            dialogScript().answers.prepend(DialogButton::Oui);
            window.close();
        }
        QDir::setCurrent(previousFolder);
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(picture.size(), QSize(652, 485));

        const QString reference = QStringLiteral(VOLUTRIX_SOURCE_DIR "/tests/shell/firstpaint/%1.png").arg(name);
        if (qEnvironmentVariableIntValue("VOLUTRIX_SAVE_FIRST_PAINT") == 1) {
            QVERIFY(picture.save(reference));
            QSKIP(qPrintable(QStringLiteral("reference written: ") + reference));
        }
        const QImage expected(reference);
        QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("no reference picture ") + reference));
        const QString shown = screenshot(picture, QStringLiteral("firstpaint-%1").arg(name));
        QCOMPARE(picture.size(), expected.size());
        const Difference difference = compare(picture, expected);
        QVERIFY2(difference.pixels == 0,
                 qPrintable(QStringLiteral("%1 pixels differ, within (%2, %3) %4 x %5; the picture: %6")
                                .arg(difference.pixels)
                                .arg(difference.box.x())
                                .arg(difference.box.y())
                                .arg(difference.box.width())
                                .arg(difference.box.height())
                                .arg(shown)));
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestFirstPaint)
#include "tst_firstpaint.moc"
