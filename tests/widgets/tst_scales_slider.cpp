// The slider of the follow-up scales on its own: its drawing, the mouse (drag, press
// beside the thumb with its 400 ms repeat, the hand over the thumb), the keys, and the
// change event that comes for every change of value and never for the same value.
#include "widgets/scales/rxslider.h"

#include "tests/support/fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>

// Each test drives one RxSlider through its public calls and through synthetic mouse and key
// events, then checks the resulting value, thumb position, picture and number of changed signals.
// The fixture is rebuilt around each test: init() shows a fresh window with a slider at value 0,
// and cleanup() destroys both, so no value, focus or running repeat carries over. The fixed width
// of 221 gives a track of 200 pixels, two per unit of value, and the pixel offsets in the data
// tables rest on that ratio. Tests that need another starting value set it before they attach
// their signal spy, so that this change is not counted.
class TestScaleSlider : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child widget; it dangles between cleanup() and the next init().
    RxSlider *m_slider = nullptr;

    // Computed from the current thumb rectangle, so it has to be asked again after the value
    // changes; a stored result stays where the thumb was.
    QPoint thumbCentre() const { return m_slider->thumbRect().center(); }
    // A point on the track, beside the thumb, at the height of the groove.
    QPoint onTrack(int x) const { return {x, 8}; }

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 60);
        m_slider = new RxSlider(m_window.get());
        // The expected track length of 200 and every pixel distance in the tests depend on this
        // width. Changing it means recomputing the tables.
        m_slider->setGeometry(20, 20, 221, 26);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // A widget reports hasFocus() only while its window is the active one, which the focus
        // checks need.
        m_window->activateWindow();
    }

    void cleanup() { m_window.reset(); }

    void rangeAndGeometry()
    {
        QCOMPARE(m_slider->value(), 0);
        QCOMPARE(m_slider->trackLength(), 200);
        QCOMPARE(m_slider->thumbRect().left(), m_slider->trackStart());
        m_slider->setValue(100);
        QCOMPARE(m_slider->thumbRect().left(), m_slider->trackStart() + 200);
        // QRect::right() is the last pixel inside the rectangle, so a strict comparison with the
        // width means that the thumb at 100 still fits in the widget.
        QVERIFY(m_slider->thumbRect().right() < m_slider->width());
        m_slider->setValue(37);
        // 37 units at two pixels each put the thumb 74 pixels from the start of the track.
        QCOMPARE(m_slider->thumbRect().left(), m_slider->trackStart() + 74);
    }

    void ticksBeneathTheTrack()
    {
        // Eleven marks, at every multiple of 10; those at 0 and 100 are 5 pixels long,
        // the others 3. Nothing is drawn between them.
        const QImage image = m_slider->grab().toImage();
        const QColor ink = m_slider->palette().color(QPalette::WindowText);
        // Reads the picture with widget coordinates, which fits when the device pixel ratio is 1.
        auto inked = [&](int x, int y) { return image.pixelColor(x, y) == ink; };
        for (int v = 0; v <= 100; v += 10) {
            const int x = m_slider->tickX(v);
            const int length = (v == 0 || v == 100) ? 5 : 3;
            for (int y = RxSlider::TickTop; y < RxSlider::TickTop + length; ++y)
                QVERIFY2(inked(x, y), qPrintable(QStringLiteral("tick %1, row %2").arg(v).arg(y)));
            // The row just under the mark must be clear: for v = 10, rows TickTop to TickTop + 2
            // are inked and TickTop + 3 is not.
            QVERIFY2(!inked(x, RxSlider::TickTop + length), qPrintable(QStringLiteral("tick %1 too long").arg(v)));
            // Marks stand 20 pixels apart, so x + 5 falls in the gap to the next one; after 100
            // there is no next mark.
            if (v < 100)
                QVERIFY(!inked(x + 5, RxSlider::TickTop));
        }
        QCOMPARE(m_slider->tickX(50) - m_slider->tickX(0), 100);
    }

    void focusRectangleWhileFocused()
    {
        // A second widget takes the focus first, so that the reference picture surely shows the
        // slider without it.
        auto *other = new QWidget(m_window.get());
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(0, 0, 5, 5);
        other->show();
        other->setFocus();
        const QImage unfocused = m_slider->grab().toImage();
        // A click gives it the focus.
        QTest::mouseClick(m_slider, Qt::LeftButton, {}, thumbCentre());
        QVERIFY(m_slider->hasFocus());
        // The click landed on the thumb, which leaves the value alone, so the thumb has not moved
        // between the two pictures.
        const QImage focused = m_slider->grab().toImage();
        // The dotted rectangle runs along the edges.
        int changed = 0;
        // Only some pixels of a dotted line differ from the background, so the test counts the
        // changes in the top row and asks for more than 50 of 221 rather than a solid line.
        for (int x = 0; x < m_slider->width(); ++x)
            changed += focused.pixel(x, 0) != unfocused.pixel(x, 0);
        QVERIFY2(changed > 50, "no focus rectangle along the top edge");
    }

    void handOverTheThumb()
    {
        QTest::mouseMove(m_slider, thumbCentre());
        QCOMPARE(m_slider->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(m_slider, onTrack(150));
        QCOMPARE(m_slider->cursor().shape(), Qt::ArrowCursor);
        // Moves the thumb 140 pixels along the track, which shows that the hand goes with the
        // thumb and is not tied to its first place.
        m_slider->setValue(70);
        QTest::mouseMove(m_slider, thumbCentre());
        QCOMPARE(m_slider->cursor().shape(), Qt::PointingHandCursor);
    }

    // Expected values are the distance divided by two, with halves going to the even neighbour,
    // then held within 0 to 100: 3 pixels give 1.5 and so 2, while 5 give 2.5 and also 2.
    void dragging_data()
    {
        QTest::addColumn<int>("moveBy");
        QTest::addColumn<int>("value");
        QTest::newRow("one pixel: half a hundredth, to even 0") << 1 << 0;
        QTest::newRow("two pixels: 1") << 2 << 1;
        QTest::newRow("three pixels: one and a half, to even 2") << 3 << 2;
        QTest::newRow("five pixels: two and a half, to even 2") << 5 << 2;
        QTest::newRow("seven pixels: three and a half, to even 4") << 7 << 4;
        QTest::newRow("half way") << 100 << 50;
        QTest::newRow("199 pixels: 99,5, to even 100") << 199 << 100;
        QTest::newRow("past the end") << 400 << 100;
        QTest::newRow("back past the start") << -50 << 0;
    }

    void dragging()
    {
        QFETCH(int, moveBy);
        QFETCH(int, value);
        QSignalSpy changes(m_slider, &RxSlider::changed);
        const QPoint grab = thumbCentre();
        QTest::mousePress(m_slider, Qt::LeftButton, {}, grab);
        QCOMPARE(m_slider->value(), 0); // pressing the thumb does not move it
        QTest::mouseMove(m_slider, grab + QPoint(moveBy, 0));
        QCOMPARE(m_slider->value(), value);
        QTest::mouseRelease(m_slider, Qt::LeftButton, {}, grab + QPoint(moveBy, 0));
        QCOMPARE(m_slider->value(), value);
        // The single move changes the value at most once, and the release adds no event. Rows
        // ending at 0 never left the starting value, so they expect none.
        QCOMPARE(changes.size(), value == 0 ? 0 : 1);
    }

    void dragReachesEveryValueSmoothly()
    {
        QSignalSpy changes(m_slider, &RxSlider::changed);
        const QPoint grab = thumbCentre();
        QTest::mousePress(m_slider, Qt::LeftButton, {}, grab);
        QList<int> seen;
        for (int dx = 1; dx <= 200; ++dx) {
            QTest::mouseMove(m_slider, grab + QPoint(dx, 0));
            // Records a value only when it differs from the last one. The first move, of one
            // pixel, still gives 0, so the list starts with 0 and ends up one longer than the
            // number of changes.
            if (seen.isEmpty() || seen.last() != m_slider->value())
                seen << m_slider->value();
        }
        QTest::mouseRelease(m_slider, Qt::LeftButton, {}, grab + QPoint(200, 0));
        QCOMPARE(seen.size(), 101); // 0 to 100, every one of them
        QCOMPARE(seen.last(), 100);
        QCOMPARE(changes.size(), 100); // one event per change, none for a move that kept the value
        // And the thumb follows the pointer: it is under the pointer at every value.
        QVERIFY(m_slider->thumbRect().contains(grab + QPoint(200, 0)));
    }

    // The expected values fit a rounding to the nearest ten followed by a step of ten: 13 counts
    // as 10, so left gives 0, while 15 counts as 20, so right gives 30 and left gives 10. From 95
    // the step is held at 100.
    void pressBesideTheThumbStepsTowardsThePointer_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("value");
        QTest::newRow("right of the thumb at 0: 10") << 0 << 150 << 10;
        QTest::newRow("right of the thumb at 15: 30") << 15 << 150 << 30;
        QTest::newRow("left of the thumb at 15: 10") << 15 << 6 << 10;
        QTest::newRow("left of the thumb at 13: 0") << 13 << 6 << 0;
        QTest::newRow("right of the thumb at 95: 100") << 95 << 218 << 100;
        QTest::newRow("left of the thumb at 100: 90") << 100 << 20 << 90;
    }

    void pressBesideTheThumbStepsTowardsThePointer()
    {
        QFETCH(int, start);
        QFETCH(int, x);
        QFETCH(int, value);
        m_slider->setValue(start);
        QSignalSpy changes(m_slider, &RxSlider::changed);
        QTest::mouseClick(m_slider, Qt::LeftButton, {}, onTrack(x));
        QCOMPARE(m_slider->value(), value);
        // One event for the whole click: the step comes as a single change, even from 13 to 0, and
        // the release adds nothing.
        QCOMPARE(changes.size(), 1);
        QVERIFY(m_slider->hasFocus());
    }

    void holdingBesideTheThumbRepeatsEvery400Milliseconds()
    {
        QSignalSpy changes(m_slider, &RxSlider::changed);
        QElapsedTimer clock;
        QList<qint64> times;
        // Notes the time of each step. The clock starts just before the press, so times[0] belongs
        // to the step made by the press itself and times[1] to the first repeat.
        connect(m_slider, &RxSlider::changed, this, [&] { times << clock.elapsed(); });
        clock.start();
        QTest::mousePress(m_slider, Qt::LeftButton, {}, onTrack(170)); // on the thumb of 80
        QCOMPARE(m_slider->value(), 10);
        // Steps to 10, 20 and 30 are due at about 0, 400 and 800 ms; the long timeout only leaves
        // room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(m_slider->value(), 30, 20000);
        QCOMPARE(times.size(), 3);
        // The steps come 400 ms apart, counted from the press: never sooner (a busy
        // machine may make them later, which says nothing of the program).
        QVERIFY2(times[1] >= 398, qPrintable(QString::number(times[1])));
        // The limit is two intervals less 2 ms of tolerance for timer and clock rounding.
        QVERIFY2(times[2] >= 798, qPrintable(QString::number(times[2])));
        // Until the thumb reaches the pointer: it stops there while the button is held.
        QTRY_COMPARE_WITH_TIMEOUT(m_slider->value(), 80, 20000);
        // Longer than two repeat intervals, so a repeat still running would have moved the value
        // past 80.
        QTest::qWait(900);
        QCOMPARE(m_slider->value(), 80);
        QTest::mouseRelease(m_slider, Qt::LeftButton, {}, onTrack(170));
        // From 0 to 80 in tens makes eight changes, the one from the press included.
        QCOMPARE(changes.size(), 8);
    }

    void releasingStopsTheRepeat()
    {
        // The pointer is far to the right of the thumb, so the repeat would have many steps left
        // if the release did not end it.
        QTest::mousePress(m_slider, Qt::LeftButton, {}, onTrack(200));
        QTest::mouseRelease(m_slider, Qt::LeftButton, {}, onTrack(200));
        QTest::qWait(900);
        // Only the step of the press remains after more than two intervals.
        QCOMPARE(m_slider->value(), 10);
    }

    void keys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("value");
        // QFETCH needs the type the column was declared with, so keys and modifiers travel as int
        // and keys() casts them back.
        const int none = Qt::NoModifier;
        QTest::newRow("Right from 0") << 0 << int(Qt::Key_Right) << none << 10;
        // The same tens as for a press beside the thumb: 15 counts as 20 and goes on to 30.
        QTest::newRow("Right from 15") << 15 << int(Qt::Key_Right) << none << 30;
        QTest::newRow("Left from 15") << 15 << int(Qt::Key_Left) << none << 10;
        QTest::newRow("Right from 13") << 13 << int(Qt::Key_Right) << none << 20;
        QTest::newRow("Left from 13") << 13 << int(Qt::Key_Left) << none << 0;
        QTest::newRow("Right from 95 held at 100") << 95 << int(Qt::Key_Right) << none << 100;
        QTest::newRow("Left from 0 stays") << 0 << int(Qt::Key_Left) << none << 0;
        QTest::newRow("End") << 42 << int(Qt::Key_End) << none << 100;
        QTest::newRow("Home") << 42 << int(Qt::Key_Home) << none << 0;
        // The keypad flag alone does not block a key, unlike Shift, Ctrl and Alt in the rows
        // below.
        QTest::newRow("keypad Right") << 40 << int(Qt::Key_Right) << int(Qt::KeypadModifier) << 50;
        QTest::newRow("Shift+Right does nothing") << 40 << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 40;
        QTest::newRow("Ctrl+Left does nothing") << 40 << int(Qt::Key_Left) << int(Qt::ControlModifier) << 40;
        QTest::newRow("Alt+End does nothing") << 40 << int(Qt::Key_End) << int(Qt::AltModifier) << 40;
        QTest::newRow("Up does nothing") << 40 << int(Qt::Key_Up) << none << 40;
        QTest::newRow("Page Down does nothing") << 40 << int(Qt::Key_PageDown) << none << 40;
    }

    void keys()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, value);
        m_slider->setValue(start);
        m_slider->setFocus();
        QSignalSpy changes(m_slider, &RxSlider::changed);
        QTest::keyClick(m_slider, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_slider->value(), value);
        // A key that is ignored, or that has nowhere to go as Left at 0, must raise no event.
        QCOMPARE(changes.size(), value == start ? 0 : 1);
    }

    void theProgramSettingTheValue_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("events");
        QTest::newRow("a new value") << 64 << 64 << 1;
        QTest::newRow("the same value") << 20 << 20 << 0;
        // Events are judged on the value after limiting: -7 becomes 0, which differs from the
        // starting 20, hence one event.
        QTest::newRow("below 0") << -7 << 0 << 1;
        QTest::newRow("above 100") << 250 << 100 << 1;
    }

    void theProgramSettingTheValue()
    {
        QFETCH(int, set);
        QFETCH(int, value);
        QFETCH(int, events);
        // The starting point for all rows; the row that sets 20 again relies on it to expect no
        // event.
        m_slider->setValue(20);
        QSignalSpy changes(m_slider, &RxSlider::changed);
        m_slider->setValue(set);
        QCOMPARE(m_slider->value(), value);
        QCOMPARE(changes.size(), events);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestScaleSlider)
#include "tst_scales_slider.moc"
