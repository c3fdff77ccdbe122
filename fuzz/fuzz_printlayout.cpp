// The print layout on random page sizes, metrics and lines: it always ends, never draws
// outside the page (but for a character wider than the whole page, drawn at the left
// edge, and the bottom of a line after an empty one, whose top need only lie on the page),
// and draws every character of every line other than TAB, LF, CR and FF, in order.
#include "core/printing/printlayout.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Fixed metrics read from the input: one width per character, one line height.
class FuzzSurface : public PrintSurface
{
public:
    QSize page;
    int widths[256] = {};
    int height = 1;
    int average = 1;
    QByteArray drawn;
    long long runs = 0;

    QSize pageSize() const override { return page; }
    QSize textExtent(const QByteArray &run) const override
    {
        int w = 0;
        for (char c : run)
            w += widths[static_cast<unsigned char>(c)];
        return {w, height};
    }
    int textMetricHeight() const override { return height; }
    int averageCharWidth() const override { return average; }
    void drawRun(int x, int y, const QByteArray &run) override
    {
        if (++runs > 10'000'000)
            fail("too many runs: the layout does not end");
        const QSize extent = textExtent(run);
        const bool lonelyWideCharacter = run.size() == 1 && x == 0 && extent.width() > page.width();
        if (x < 0 || y < 0 || (!lonelyWideCharacter && x + extent.width() > page.width()))
            fail("a run is drawn outside the page");
        if (y > page.height())
            fail("a run begins below the bottom of the page");
        drawn += run;
    }
    void newPage() override { }

    [[noreturn]] static void fail(const char *what)
    {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    FuzzSurface surface;
    surface.page = QSize(1 + data[0] * 16 + data[1], 1 + data[2] * 16 + data[3]);
    surface.height = 1 + data[4] % 64;
    surface.average = 1 + data[5] % 32;
    for (int c = 0; c < 256; ++c)
        surface.widths[c] = 1 + (c * (data[6] + 1) + data[7]) % 40;
    data += 8;
    size -= 8;
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\n');
    LayOutLines(lines, surface);

    QByteArray expected;
    for (const QByteArray &line : lines)
        for (char c : line)
            if (c != '\t' && c != '\n' && c != '\r' && c != '\f')
                expected += c;
    if (surface.drawn != expected)
        FuzzSurface::fail("characters lost or reordered");
    return 0;
}
