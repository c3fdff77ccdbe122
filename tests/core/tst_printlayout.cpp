// The layout of printed lines on a recording surface with fixed metrics: the pen, runs cut
// at the right edge, TAB, LF, CR, FF, line breaks and new pages.

#include "core/printing/printlayout.h"

#include <QTest>

namespace {

// A page of 400 × 300 dots. Characters are 10 dots wide and 20 high, with a few
// exceptions to make cuts and heights visible; an empty line advances 18 dots; the
// average character is 7 dots wide, so tab stops fall every 56 dots.
class RecordingSurface : public PrintSurface
{
public:
    // The metrics are open fields so that a test can change one before the layout, as
    // tabWithoutWidthDoesNotMove() does.
    QSize page {400, 300};
    // Differs from the height of ordinary text plus 2 (22), so the position of the next line shows
    // whether a line was treated as empty or as text.
    int metricHeight = 18;
    int averageWidth = 7;
    QStringList events; // "x,y text" for every run drawn, "page" for every new page

    // The narrow characters place the pen one or two dots before a tab stop: "aaaaai" is 55 dots
    // wide and "aaaaa.." is 54, with the first stop at 56. Static, so that longLine() can ask for
    // the width of a single character.
    static int widthOf(char c)
    {
        switch (c) {
        case 'i': return 5;
        case '.': return 2;
        case 'W': return 25;
        case '#': return 1000; // wider than the page
        default: return 10;
        }
    }
    // 'T' is clearly taller than a line of ordinary text. 'g' is taller than the text (20) but
    // lower than the line's advance (22), which separates a comparison with one from a comparison
    // with the other.
    static int heightOf(char c)
    {
        switch (c) {
        case 'T': return 30;
        case 'g': return 21;
        default: return 20;
        }
    }

    QSize pageSize() const override { return page; }
    // The width is the plain sum of the characters, with no kerning, so a cut can be checked one
    // character at a time. The height is that of the tallest character, and an empty run measures
    // 0 by 0.
    QSize textExtent(const QByteArray &run) const override
    {
        int width = 0;
        int height = 0;
        for (char c : run) {
            width += widthOf(c);
            height = qMax(height, heightOf(c));
        }
        return QSize(width, height);
    }
    int textMetricHeight() const override { return metricHeight; }
    int averageCharWidth() const override { return averageWidth; }
    void drawRun(int x, int y, const QByteArray &run) override
    {
        // The text is filled in last, so a percent sign in it cannot be taken for a placeholder.
        // Latin-1 maps each byte to one character, which lets longLine() turn the event back into
        // the same bytes.
        events << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(QString::fromLatin1(run));
    }
    void newPage() override { events << QStringLiteral("page"); }
};

// Has to write exactly the format of drawRun(), because the tests compare the events as strings.
QString drawn(int x, int y, const QString &text)
{
    return QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(text);
}

const QString Page = QStringLiteral("page");

QList<QByteArray> repeated(const QByteArray &line, int count)
{
    return QList<QByteArray>(count, line);
}

// `count` lines "l1", "l2", ... each 20 dots high: they advance 22 dots each.
QList<QByteArray> numbered(int count)
{
    // The height is 20 dots because neither 'l' nor a digit has a special height, and the 2 dots
    // between lines make the advance 22.
    QList<QByteArray> lines;
    for (int i = 1; i <= count; ++i)
        lines << "l" + QByteArray::number(i);
    return lines;
}

QStringList numberedDrawn(int count, int firstY = 0)
{
    QStringList events;
    for (int i = 1; i <= count; ++i)
        events << drawn(0, firstY + 22 * (i - 1), QStringLiteral("l%1").arg(i));
    return events;
}

// The same events with the line numbers moved on by `by`.
QStringList shifted(const QStringList &events, int by)
{
    QStringList moved;
    for (const QString &event : events) {
        // Splits at the last 'l', so the position in front is kept: "0,22 l2" moved on by 12
        // becomes "0,22 l14". Events have to end in 'l' and a number, so a page event must be
        // added outside this function.
        const qsizetype l = event.lastIndexOf(QLatin1Char('l'));
        moved << event.left(l + 1) + QString::number(event.mid(l + 1).toInt() + by);
    }
    return moved;
}

} // namespace

// A row gives lines to a fresh RecordingSurface through LayOutLines() and compares the recorded
// events, so position, text and order are all checked together. TabStop(), TabWidth(),
// FontPoints() and FontDots() are also called directly, because their rounding and wrapping are
// easier to see in numbers than on a page.
class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QStringList>("events");

        // The surface starts on its first page, so no page event is expected for it. A page event
        // stands for a further page.
        QTest::newRow("empty list: one empty page") << QList<QByteArray> {} << QStringList {};
        QTest::newRow("first line at the top-left corner")
            << QList<QByteArray> {"abc"} << QStringList {drawn(0, 0, "abc")};
        QTest::newRow("a text line advances its height + 2")
            << QList<QByteArray> {"a", "b", "c"}
            << QStringList {drawn(0, 0, "a"), drawn(0, 22, "b"), drawn(0, 44, "c")};
        // A blank has a width and a height like other characters, so the line is drawn and
        // advances 22 dots, not the 18 of an empty line.
        QTest::newRow("a blank is text") << QList<QByteArray> {" ", "b"}
                                         << QStringList {drawn(0, 0, " "), drawn(0, 22, "b")};
        // The break after "a" leaves the pen at 22, and the two empty lines add 18 each: 58.
        QTest::newRow("an empty line advances the text-metric height")
            << QList<QByteArray> {"a", "", "", "b"} << QStringList {drawn(0, 0, "a"), drawn(0, 58, "b")};
        // Tabs move the pen but draw no run, so the line has no text height to advance by and
        // takes the 18 dots.
        QTest::newRow("a line of tabs only is an empty line")
            << QList<QByteArray> {"\t\t", "b"} << QStringList {drawn(0, 18, "b")};
        // CR splits the text into two runs on the same line. The first gives an advance of 22, the
        // second is 30 high and raises it to 32.
        QTest::newRow("a taller run raises the line")
            << QList<QByteArray> {"a\rT", "b"} << QStringList {drawn(0, 0, "a"), drawn(10, 0, "T"), drawn(0, 32, "b")};
        QTest::newRow("a shorter run keeps the line's height")
            << QList<QByteArray> {"T\ra", "b"} << QStringList {drawn(0, 0, "T"), drawn(10, 0, "a"), drawn(0, 32, "b")};
        // The run of 21 dots is compared with the advance of 22, which already includes the 2
        // extra dots, so the line does not grow to 23.
        QTest::newRow("a run one dot taller than the text but not than h")
            << QList<QByteArray> {"a\rg", "b"} << QStringList {drawn(0, 0, "a"), drawn(10, 0, "g"), drawn(0, 22, "b")};

        // CR ends the run but not the line: "cd" starts at 20, where "ab" ended.
        QTest::newRow("CR prints nothing and leaves the pen")
            << QList<QByteArray> {"ab\rcd"} << QStringList {drawn(0, 0, "ab"), drawn(20, 0, "cd")};
        QTest::newRow("LF breaks the line") << QList<QByteArray> {"ab\ncd", "e"}
                                            << QStringList {drawn(0, 0, "ab"), drawn(0, 22, "cd"), drawn(0, 44, "e")};
        // What follows the LF is an empty line of its own: 22 for "ab" plus 18 gives 40.
        QTest::newRow("LF at the end gives an empty line")
            << QList<QByteArray> {"ab\n", "e"} << QStringList {drawn(0, 0, "ab"), drawn(0, 40, "e")};
        QTest::newRow("other control characters are drawn as characters")
            << QList<QByteArray> {"a\001\033b"} << QStringList {drawn(0, 0, "a\001\033b")};

        // The form feed also takes the pen back to the left edge, since "cd" starts at 0 and not
        // at 20.
        QTest::newRow("form feed: the rest of the line tops the new page")
            << QList<QByteArray> {"ab\fcd", "e"}
            << QStringList {drawn(0, 0, "ab"), Page, drawn(0, 0, "cd"), drawn(0, 22, "e")};
        QTest::newRow("form feed at the start of a line")
            << QList<QByteArray> {"a", "\fb", "c"}
            << QStringList {drawn(0, 0, "a"), Page, drawn(0, 0, "b"), drawn(0, 22, "c")};
        // Nothing is left after the form feed, so that rest counts as an empty line and puts "c"
        // at 18 on the new page.
        QTest::newRow("form feed alone: the next line is one empty line down")
            << QList<QByteArray> {"a", "\f", "c"} << QStringList {drawn(0, 0, "a"), Page, drawn(0, 18, "c")};

        QTest::newRow("tab at 0 goes to T") << QList<QByteArray> {"\tx"} << QStringList {drawn(56, 0, "x")};
        // The text is 55 dots wide. The stop at 56 is only one dot away, and the tab skips it for
        // 112.
        QTest::newRow("tab at T - 1 goes to 2T")
            << QList<QByteArray> {"aaaaai\tx"} << QStringList {drawn(0, 0, "aaaaai"), drawn(112, 0, "x")};
        QTest::newRow("tab at T - 2 goes to T")
            << QList<QByteArray> {"aaaaa..\tx"} << QStringList {drawn(0, 0, "aaaaa.."), drawn(56, 0, "x")};
        // The first tab leads to 56 and the text of 57 dots ends at 113, so the next stop is 168.
        QTest::newRow("a tab after text goes to the next stop")
            << QList<QByteArray> {"\taaaaai.\tx"} << QStringList {drawn(56, 0, "aaaaai."), drawn(168, 0, "x")};
        QTest::newRow("two tabs") << QList<QByteArray> {"\t\tx"} << QStringList {drawn(112, 0, "x")};
        // The 39 characters end at 390, and the stop at 392 (7 × 56) still lies on the page of
        // 400.
        QTest::newRow("tab to the last stop on the page keeps the line")
            << QList<QByteArray> {QByteArray(39, 'a') + "\t."}
            << QStringList {drawn(0, 0, QString(39, 'a')), drawn(392, 0, ".")};
        // The text ends at 395 and the next stop would be 448, past the edge. The tab is used up
        // by the break: "x" starts at 0, not at a stop.
        QTest::newRow("tab past the right edge breaks the line")
            << QList<QByteArray> {QByteArray(39, 'a') + "i\tx"}
            << QStringList {drawn(0, 0, QString(39, 'a') + "i"), drawn(0, 22, "x")};

        // 38 characters take 380 dots, so exactly two more fit. There is no search for a word
        // boundary.
        QTest::newRow("a run too wide is cut at the right edge, inside a word")
            << QList<QByteArray> {QByteArray(38, 'a') + "bcdef", "z"}
            << QStringList {drawn(0, 0, QString(38, 'a') + "bc"), drawn(0, 22, "def"), drawn(0, 44, "z")};
        // The run ends at 400, which still counts as fitting. Only a run that passes the edge is
        // cut.
        QTest::newRow("a run that exactly fills the line is not cut")
            << QList<QByteArray> {QByteArray(40, 'a'), "z"}
            << QStringList {drawn(0, 0, QString(40, 'a')), drawn(0, 22, "z")};
        // 'W' would end at 405. The 20 dots left over stay blank.
        QTest::newRow("a wide character that no longer fits goes to the next line")
            << QList<QByteArray> {QByteArray(38, 'a') + "W"}
            << QStringList {drawn(0, 0, QString(38, 'a')), drawn(0, 22, "W")};
        // 34 characters from 56 end at 396, and a 35th would end at 406. The remaining six start
        // at the left edge, not at the tab stop.
        QTest::newRow("after a tab, the cut counts from the pen")
            << QList<QByteArray> {"\t" + QByteArray(40, 'b')}
            << QStringList {drawn(56, 0, QString(34, 'b')), drawn(0, 22, QString(6, 'b'))};
        // At the left edge a character is drawn even if it does not fit. Moving it to the next
        // line again would never end.
        QTest::newRow("a character wider than the page is drawn at the left edge")
            << QList<QByteArray> {"#", "z"} << QStringList {drawn(0, 0, "#"), drawn(0, 22, "z")};
        QTest::newRow("a character wider than the page after text goes to its own line")
            << QList<QByteArray> {"a#b"} << QStringList {drawn(0, 0, "a"), drawn(0, 22, "#"), drawn(0, 44, "b")};
        QTest::newRow("characters wider than the page, one per line")
            << QList<QByteArray> {"##"} << QStringList {drawn(0, 0, "#"), drawn(0, 22, "#")};
        // The character does not fit after the tab, so the line breaks before anything is drawn on
        // it. It therefore advances as an empty line, by 18.
        QTest::newRow("a character wider than the page after a tab")
            << QList<QByteArray> {"\t#"} << QStringList {drawn(0, 18, "#")};

        // 12 lines fill a page: after the line at y = 242 the pen is at 264, more than
        // 300 - 2 × 22, so a new page begins.
        QTest::newRow("11 lines: one page") << numbered(11) << numberedDrawn(11);
        // The new page begins with the break after a full line, not when the next line arrives, so
        // a list that ends there still records it.
        QTest::newRow("12 lines: the last line is followed by an empty page")
            << numbered(12) << numberedDrawn(12) + QStringList {Page};
        QTest::newRow("13 lines: the 13th tops page 2")
            << numbered(13) << numberedDrawn(12) + QStringList {Page, drawn(0, 0, "l13")};
        // The second page repeats the positions of the first, so the same events serve again with
        // their numbers moved on by 12.
        QTest::newRow("24 lines: two full pages and an empty one")
            << numbered(24)
            << numberedDrawn(12) + QStringList {Page} + shifted(numberedDrawn(12), 12) + QStringList {Page};
    }

    void layout()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QStringList, events);
        RecordingSurface surface;
        LayOutLines(lines, surface);
        QCOMPARE(surface.events, events);
    }

    // Eleven lines leave the pen at 242; empty lines then advance 18 dots each and start
    // a new page only once the pen is below the bottom edge (300). A text line after an
    // empty line is drawn where the pen is as long as its top lies on the page, even when
    // its bottom passes the edge; the line break after it then starts the new page.
    void emptyLinesNearTheBottom_data()
    {
        QTest::addColumn<int>("emptyLines");
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QStringList>("after");

        // The pen goes from 242 to 260. After the text it stands at 282, past the limit of 256 for
        // a text line, so the page event follows.
        QTest::newRow("1 empty line: text at 260") << 1 << QByteArray("z") << QStringList {drawn(0, 260, "z"), Page};
        QTest::newRow("2 empty lines: text at 278 ends at 298")
            << 2 << QByteArray("z") << QStringList {drawn(0, 278, "z"), Page};
        // Three empty lines lead to 296, four dots above the edge. The text is still drawn there,
        // although it reaches 316.
        QTest::newRow("3 empty lines: text at 296 stays on the page, its bottom past the edge")
            << 3 << QByteArray("z") << QStringList {drawn(0, 296, "z"), Page};
        QTest::newRow("3 empty lines: an indented line stays on the page too")
            << 3 << QByteArray("\tz") << QStringList {drawn(56, 296, "z"), Page};
        QTest::newRow("3 empty lines: a taller line stays on the page too")
            << 3 << QByteArray("T") << QStringList {drawn(0, 296, "T"), Page};
        // Four empty lines lead to 314, below 300, so the new page begins before the text is
        // drawn. This is the row whose text is not followed by a page event.
        QTest::newRow("4 empty lines: past the bottom, a new page")
            << 4 << QByteArray("z") << QStringList {Page, drawn(0, 0, "z")};
        QTest::newRow("2 empty lines: a taller line at 278 stays on the page")
            << 2 << QByteArray("T") << QStringList {drawn(0, 278, "T"), Page};
    }

    void emptyLinesNearTheBottom()
    {
        QFETCH(int, emptyLines);
        QFETCH(QByteArray, last);
        QFETCH(QStringList, after);
        RecordingSurface surface;
        // The extra line "next" shows where the pen went after the last one, which the events in
        // the row alone would not tell.
        LayOutLines(numbered(11) + repeated(QByteArray(), emptyLines) + QList<QByteArray> {last, "next"}, surface);
        // The line after the last one follows it on the same page.
        const int lastTop = after.last().section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toInt();
        // The character height plus 2. It is needed only where the row does not end in a page
        // event; otherwise "next" stands at the top of the new page.
        const int lastHeight = last.contains('T') ? 32 : 22;
        QStringList expected = numberedDrawn(11) + after;
        if (after.last() == Page)
            expected << drawn(0, 0, "next");
        else
            expected << drawn(0, lastTop + lastHeight, "next");
        QCOMPARE(surface.events, expected);
    }

    // A line of 300 characters continues over several printed lines, each from the left
    // edge, each cut at the last character that fits.
    void longLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QByteArray digits;
        // All digits are 10 dots wide, so a printed line holds 40 and the text needs eight lines.
        for (int i = 0; i < 300; ++i)
            digits += char('0' + i % 10);
        QTest::newRow("300 digits") << digits;
        QByteArray words;
        while (words.size() < 300)
            words += "Wii abc. WWW ";
        // The pattern mixes widths of 2, 5, 10 and 25 dots, so cuts fall at different distances
        // from the edge. It has 13 characters, so the repetition overshoots to 312 and is
        // shortened.
        QTest::newRow("300 characters of mixed widths") << words.left(300);
        // The tab takes one of the 300 places, because longLine() checks the length of the
        // complete text.
        QTest::newRow("300 characters after a tab") << "\t" + digits.left(299);
    }

    void longLine()
    {
        QFETCH(QByteArray, line);
        QCOMPARE(line.size(), 300);
        RecordingSurface surface;
        LayOutLines({line}, surface);

        // A tab draws nothing and so appears in no event. It is put back here, which also keeps
        // the size of the rejoined text usable as an index into the line.
        QByteArray rejoined = line.startsWith('\t') ? QByteArray("\t") : QByteArray();
        int expectedY = 0;
        // Each event is read back as a run. The texts need fewer than the twelve printed lines
        // that would bring a page event, which has no position to read.
        for (int i = 0; i < surface.events.size(); ++i) {
            const QString &event = surface.events[i];
            const int x = event.section(QLatin1Char(','), 0, 0).toInt();
            const int y = event.section(QLatin1Char(','), 1).section(QLatin1Char(' '), 0, 0).toInt();
            // Takes everything after the first blank, so blanks inside or at the start of the run
            // are kept.
            const QByteArray text = event.section(QLatin1Char(' '), 1).toLatin1();
            // The tab moves the first printed line only; the continued ones start at the left
            // edge.
            QCOMPARE(x, i == 0 && line.startsWith('\t') ? 56 : 0);
            QCOMPARE(y, expectedY);
            const int right = x + surface.textExtent(text).width();
            QVERIFY2(right <= 400, qPrintable(event));
            rejoined += text;
            // Cut at the last character that fits: the next one would pass the edge.
            if (rejoined.size() < line.size())
                QVERIFY2(right + RecordingSurface::widthOf(line[rejoined.size()]) > 400, qPrintable(event));
            // No character of these texts has a special height, so the advance stays at 22.
            expectedY += 22;
        }
        QCOMPARE(rejoined, line);
        // 300 digits at 40 a line give seven full lines and one of 20. With the tab, 34 digits
        // stand on the first line and the other 265 take seven more.
        QVERIFY(surface.events.size() >= 8);
    }

    void tabStop_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("stop");
        // The rows agree with stop = ((x + 1) / T + 1) × T in whole numbers: 54 gives 56, while 55
        // already gives 112.
        QTest::newRow("0 -> T") << 0 << 56;
        QTest::newRow("1 -> T") << 1 << 56;
        QTest::newRow("T - 2 -> T") << 54 << 56;
        QTest::newRow("T - 1 -> 2T") << 55 << 112;
        QTest::newRow("T -> 2T") << 56 << 112;
        QTest::newRow("T + 1 -> 2T") << 57 << 112;
        QTest::newRow("2T - 2 -> 2T") << 110 << 112;
        QTest::newRow("2T - 1 -> 3T") << 111 << 168;
    }

    void tabStop()
    {
        QFETCH(int, x);
        QFETCH(int, stop);
        // The width 56 is what the surface's average of 7 dots gives, so the direct call and the
        // layout below have to agree.
        QCOMPARE(TabStop(x, 56), stop);
        // The same stop on the page, after x dots of "." (2 dots) and "i" (5 dots).
        QByteArray text(x / 2, '.');
        // An odd x takes one "i" and fills the rest with dots: 55 is 25 dots and an "i". For x = 1
        // the count is negative, which gives no dots, so the pen stands at 5, before the same
        // stop.
        if (x % 2)
            text = QByteArray((x - 5) / 2, '.') + 'i';
        RecordingSurface surface;
        LayOutLines({text + "\tx"}, surface);
        QCOMPARE(surface.events.last(), drawn(stop, 0, "x"));
    }

    void tabWidth_data()
    {
        QTest::addColumn<int>("averageCharWidth");
        QTest::addColumn<int>("tabWidth");
        // Eight average characters, kept in 16 bits: 8193 × 8 is 65544, which leaves 8 after 65536
        // is taken off.
        QTest::newRow("7 dots") << 7 << 56;
        QTest::newRow("50 dots") << 50 << 400;
        QTest::newRow("8191 dots: 16 bits") << 8191 << 65528;
        QTest::newRow("8192 dots: wraps to 0") << 8192 << 0;
        QTest::newRow("8193 dots: wraps to 8") << 8193 << 8;
        QTest::newRow("no width") << 0 << 0;
    }

    void tabWidth()
    {
        QFETCH(int, averageCharWidth);
        QFETCH(int, tabWidth);
        QCOMPARE(TabWidth(averageCharWidth), tabWidth);
    }

    void tabWithoutWidthDoesNotMove()
    {
        RecordingSurface surface;
        // With this average the tab width wraps to 0. A stop cannot be computed by dividing by it,
        // so the tab leaves the pen alone and merely splits the text into two runs.
        surface.averageWidth = 8192;
        LayOutLines({"a\tb"}, surface);
        QCOMPARE(surface.events, (QStringList {drawn(0, 0, "a"), drawn(10, 0, "b")}));
    }

    // A line longer than the page is printed whole, and the layout ends, whatever the
    // characters: no character is lost and none is repeated.
    void everyCharacterPrintedOnce()
    {
        RecordingSurface surface;
        // Mixes characters wider than the page with a long run of which 16 fit on a line. The
        // result takes 13 printed lines, so it also crosses a page break.
        const QByteArray line = "#a#" + QByteArray(100, 'W') + "##i";
        LayOutLines({line}, surface);
        QByteArray printed;
        // Page events carry no text and are skipped. What remains, in order, has to give the line
        // again.
        for (const QString &event : std::as_const(surface.events))
            if (event != Page)
                printed += event.section(QLatin1Char(' '), 1).toLatin1();
        QCOMPARE(printed, line);
    }

    void fontSize_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("displayDpi");
        QTest::addColumn<int>("printerDpi");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("dots");
        // Pixels become whole points (13 × 72 / 96 = 9.75, so 10), and the dots come from the
        // rounded points: 10 × 600 / 72 = 83.3, so 83. Taking them from 9.75 would give 81.
        QTest::newRow("13 px at 96 dpi, 600 dpi printer") << 13 << 96 << 600 << 10 << 83;
        QTest::newRow("13 px at 96 dpi, 1200 dpi printer") << 13 << 96 << 1200 << 10 << 167;
        QTest::newRow("13 px at 96 dpi, 300 dpi printer") << 13 << 96 << 300 << 10 << 42;
        QTest::newRow("11 px at 96 dpi: 8 points") << 11 << 96 << 600 << 8 << 67;
        QTest::newRow("16 px at 120 dpi: 10 points") << 16 << 120 << 600 << 10 << 83;
        // Exactly half a point is rounded up, away from 1.
        QTest::newRow("2 px at 96 dpi: 1.5 points round up") << 2 << 96 << 72 << 2 << 2;
        QTest::newRow("24 px at 96 dpi: 18 points") << 24 << 96 << 360 << 18 << 90;
    }

    void fontSize()
    {
        QFETCH(int, pixels);
        QFETCH(int, displayDpi);
        QFETCH(int, printerDpi);
        QFETCH(int, points);
        QFETCH(int, dots);
        QCOMPARE(FontPoints(pixels, displayDpi), points);
        // Takes the expected points of the row, not the result of FontPoints(), so a mistake in
        // one function does not hide or cause a failure in the other.
        QCOMPARE(FontDots(points, printerDpi), dots);
    }
};

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
