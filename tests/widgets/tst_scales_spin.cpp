// The spin control of the follow-up scales on its own: two arrows, 0 to 100 by one,
// no wrapping; each click (and each repeat while held) raises its changing event while
// the position is still the old one; setting the position raises nothing.
#include "widgets/scales/updown.h"

#include "tests/support/fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>

class TestScaleSpin : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    UpDown *m_spin = nullptr;

    QPoint arrow(UpDown::Arrow a) const { return m_spin->arrowRect(a).center(); }

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(100, 60);
        m_spin = new UpDown(m_window.get());
        m_spin->setGeometry(10, 10, 40, 26);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void arrowsSideBySide()
    {
        QCOMPARE(m_spin->arrowRect(UpDown::Arrow::Down), QRect(0, 0, 20, 26));
        QCOMPARE(m_spin->arrowRect(UpDown::Arrow::Up), QRect(20, 0, 20, 26));
        QCOMPARE(m_spin->focusPolicy(), Qt::NoFocus);
    }

    void clicks_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("position");
        QTest::newRow("> from 0") << 0 << true << 1;
        QTest::newRow("< from 1") << 1 << false << 0;
        QTest::newRow("> from 57") << 57 << true << 58;
        QTest::newRow("< at 0 stays: no wrap") << 0 << false << 0;
        QTest::newRow("> at 100 stays: no wrap") << 100 << true << 100;
        QTest::newRow("> from 99") << 99 << true << 100;
    }

    void clicks()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, position);
        m_spin->setPosition(start);
        QList<int> positionDuringChanging;
        connect(m_spin, &UpDown::changing, this, [&] { positionDuringChanging << m_spin->position(); });
        QSignalSpy clicked(m_spin, &UpDown::clicked);
        QTest::mouseClick(m_spin, Qt::LeftButton, {}, arrow(up ? UpDown::Arrow::Up : UpDown::Arrow::Down));
        QCOMPARE(m_spin->position(), position);
        // One changing event, raised before the move (also at an end, where it cannot move).
        QCOMPARE(positionDuringChanging, QList<int> {start});
        QCOMPARE(clicked.size(), 1);
    }

    void settingThePositionRaisesNothing_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("position");
        QTest::newRow("inside") << 42 << 42;
        QTest::newRow("below") << -3 << 0;
        QTest::newRow("above") << 1000 << 100;
    }

    void settingThePositionRaisesNothing()
    {
        QFETCH(int, set);
        QFETCH(int, position);
        QSignalSpy changing(m_spin, &UpDown::changing);
        QSignalSpy clicked(m_spin, &UpDown::clicked);
        m_spin->setPosition(set);
        QCOMPARE(m_spin->position(), position);
        QCOMPARE(changing.size(), 0);
        QCOMPARE(clicked.size(), 0);
    }

    void holdingAnArrowRepeats()
    {
        m_spin->setAutoRepeatDelay(300);
        m_spin->setAutoRepeatInterval(50);
        QSignalSpy changing(m_spin, &UpDown::changing);
        QElapsedTimer clock;
        QList<qint64> times;
        connect(m_spin, &UpDown::changing, this, [&] { times << clock.elapsed(); });
        clock.start();
        QTest::mousePress(m_spin, Qt::LeftButton, {}, arrow(UpDown::Arrow::Up));
        QCOMPARE(m_spin->position(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_spin->position() >= 5, 20000);
        // The first repeat not before the delay, the n-th after it not before n intervals (a
        // coarse timer may fire 5 % early, and the clock counts whole milliseconds). A busy
        // machine may make one late, and the repeat then keeps its beat: the next may follow
        // the late one sooner than an interval.
        QVERIFY2(times[1] >= 280, qPrintable(QString::number(times[1])));
        for (qsizetype i = 2; i < times.size(); ++i)
            QVERIFY2(times[i] - times[1] >= (i - 1) * 45, qPrintable(QString::number(times[i] - times[1])));
        QTest::mouseRelease(m_spin, Qt::LeftButton, {}, arrow(UpDown::Arrow::Up));
        const int released = m_spin->position();
        QTest::qWait(300);
        QCOMPARE(m_spin->position(), released);
        QCOMPARE(changing.size(), released);
    }

    void theRepeatWaitsWhileThePointerIsOffTheArrow()
    {
        m_spin->setPosition(50);
        m_spin->setAutoRepeatDelay(50);
        m_spin->setAutoRepeatInterval(20);
        QTest::mousePress(m_spin, Qt::LeftButton, {}, arrow(UpDown::Arrow::Down));
        QCOMPARE(m_spin->position(), 49);
        QTest::mouseMove(m_spin, arrow(UpDown::Arrow::Up));
        const int off = m_spin->position();
        QTest::qWait(300);
        QCOMPARE(m_spin->position(), off);
        QTest::mouseMove(m_spin, arrow(UpDown::Arrow::Down));
        QTRY_VERIFY(m_spin->position() < off);
        QTest::mouseRelease(m_spin, Qt::LeftButton, {}, arrow(UpDown::Arrow::Down));
    }

    void aPressedArrowLooksPressed()
    {
        const QImage up = m_spin->grab().toImage();
        QTest::mousePress(m_spin, Qt::LeftButton, {}, arrow(UpDown::Arrow::Up));
        QCOMPARE(m_spin->pressedArrow(), UpDown::Arrow::Up);
        const QImage down = m_spin->grab().toImage();
        QTest::mouseRelease(m_spin, Qt::LeftButton, {}, arrow(UpDown::Arrow::Up));
        QVERIFY(up != down);
        QCOMPARE(m_spin->pressedArrow(), UpDown::Arrow::None);
        QCOMPARE(m_spin->grab().toImage(), up);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestScaleSpin)
#include "tst_scales_spin.moc"
