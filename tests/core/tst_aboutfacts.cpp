// What the About dialog makes of the system's records: the full name of a Linux password
// entry, the memory figures of /proc/meminfo, the two memory lines. The reading of the
// running system's own records is tested in tests/platform/.

#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/aboutfacts.h"

#include "platform/system/linux/linuxrecords.h"

#include <QTest>

#include <optional>

// Checks functions that turn system records into the texts and figures of the About dialog, with
// fixed inputs so that results do not depend on the machine. Qt Test pairs each test slot with the
// `_data` slot of the same name, runs it once per row, and the slot fetches its columns by name.
// The separators are the state shared with the code under test, so the slot that changes them puts
// them back. The declaration here lets an optional text be a column.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// The rows take the kB of /proc/meminfo as 1024 bytes, so 2048 kB is expected as 2048 * KiB bytes.
constexpr quint64 KiB = 1024;
constexpr quint64 GiB = KiB * KiB * KiB;
const QChar NoBreakSpace(0x00A0);
} // namespace

class TestAboutFacts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The program does this in its application object's set-up,
    // which this test does not create.
    void initTestCase() { SetArithmeticEnvironment(); }

    void fullNameFromGecos_data()
    {
        QTest::addColumn<QByteArray>("gecos");
        QTest::addColumn<bool>("nullField");
        QTest::addColumn<std::optional<QString>>("expected");
        // A typed empty optional: a row's values must have exactly the type of their column, which
        // a bare std::nullopt does not.
        const std::optional<QString> none;
        QTest::newRow("name-only") << QByteArray("Marie Curie") << false
                                   << std::optional<QString>(QStringLiteral("Marie Curie"));
        QTest::newRow("name-then-office-and-phones") << QByteArray("Marie Curie,Bureau 12,01 02 03 04 05,") << false
                                                     << std::optional<QString>(QStringLiteral("Marie Curie"));
        QTest::newRow("accents-in-utf8") << QByteArray("Jean-François Éluard,,,") << false
                                         << std::optional<QString>(QStringLiteral("Jean-François Éluard"));
        // Only the comma ends the name: blanks before, inside and after it are kept.
        QTest::newRow("blanks-kept") << QByteArray(" Dr  Lenoir ,") << false
                                     << std::optional<QString>(QStringLiteral(" Dr  Lenoir "));
        QTest::newRow("empty-field") << QByteArray("") << false << none;
        QTest::newRow("empty-name-other-fields") << QByteArray(",Bureau 3,,") << false << none;
        QTest::newRow("no-field") << QByteArray() << true << none;
    }

    void fullNameFromGecos()
    {
        QFETCH(QByteArray, gecos);
        QFETCH(bool, nullField);
        QFETCH(std::optional<QString>, expected);
        // The flag is needed because constData() of a null QByteArray still points to an empty
        // string, so the array alone could not pass a null pointer.
        QCOMPARE(FullNameFromGecos(nullField ? nullptr : gecos.constData()), expected);
    }

    void parseMeminfo_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        QTest::newRow("modern-kernel") << QByteArray(
            "MemTotal:       16318136 kB\nMemFree:         1200000 kB\nMemAvailable:    8159068 kB\n"
            "Buffers:          300000 kB\nCached:          5000000 kB\nSwapCached:         1000 kB\n")
                                       << true << quint64(16318136) * KiB << quint64(8159068) * KiB;
        // Without MemAvailable the expected figure is free + buffers + cached: 100000 + 20000 +
        // 30000 = 150000 kB. SwapCached is left out, though its name ends in "Cached".
        QTest::newRow("old-kernel-free-buffers-cached") << QByteArray(
            "MemTotal: 523764 kB\nMemFree: 100000 kB\nBuffers: 20000 kB\nCached: 30000 kB\nSwapCached: 999 kB\n")
                                                        << true << quint64(523764) * KiB << quint64(150000) * KiB;
        QTest::newRow("more-than-32-bits") << QByteArray("MemTotal: 1073741824 kB\nMemAvailable: 536870912 kB\n")
                                           << true << quint64(1024) * GiB << quint64(512) * GiB;
        // An unreadable MemAvailable counts as absent, so the sum is used instead; the missing
        // Buffers and Cached add nothing, which leaves the 1024 kB of MemFree.
        QTest::newRow("unreadable-lines-skipped")
            << QByteArray("garbage\nMemTotal: 2048 kB\nMemAvailable: lots kB\n: 5 kB\nMemFree: 1024 kB\n") << true
            << quint64(2048) * KiB << quint64(1024) * KiB;
        // Without a total there is no result at all, even when the other figures are readable.
        QTest::newRow("no-total") << QByteArray("MemFree: 1024 kB\nMemAvailable: 1024 kB\n") << false << quint64(0)
                                  << quint64(0);
        QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0);
    }

    void parseMeminfo()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QFETCH(quint64, total);
        QFETCH(quint64, available);
        const std::optional<MemoryStatus> status = ParseMeminfo(text);
        QCOMPARE(status.has_value(), read);
        // A failed QCOMPARE returns from the slot, so the optional is read only when it holds a
        // value. The zeros in the rows without a result are not compared.
        if (read) {
            QCOMPARE(status->totalBytes, total);
            QCOMPARE(status->availableBytes, available);
        }
    }

    void physicalMemoryLine_data()
    {
        QTest::addColumn<QChar>("group");
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("expected");
        const QChar blank = QLatin1Char(' ');
        const auto line = [](const QString &figure) { return QStringLiteral("Mémoire physique totale : ") + figure; };
        QTest::newRow("blank-512-MiB-machine") << blank << quint64(523764) * KiB << line(QStringLiteral("523 764 Ko"));
        QTest::newRow("nbsp-512-MiB-machine")
            << NoBreakSpace << quint64(523764) * KiB << line(QStringLiteral("523\u00A0764 Ko"));
        QTest::newRow("blank-4-GiB") << blank << 4 * GiB << line(QStringLiteral("4 194 304 Ko"));
        QTest::newRow("blank-16-GiB-no-32-bit-cap") << blank << 16 * GiB << line(QStringLiteral("16 777 216 Ko"));
        QTest::newRow("nbsp-16-GiB-no-32-bit-cap")
            << NoBreakSpace << 16 * GiB << line(QStringLiteral("16\u00A0777\u00A0216 Ko"));
        QTest::newRow("blank-1-TiB") << blank << 1024 * GiB << line(QStringLiteral("1 073 741 824 Ko"));
        // 2^64 - 1 bytes is just under 2^54 Ko and rounds up to it. Adding 512 before dividing by
        // 1024 would wrap round to a tiny figure in 64 bits.
        QTest::newRow("blank-largest-count")
            << blank << ~quint64(0) << line(QStringLiteral("18 014 398 509 481 984 Ko"));
        QTest::newRow("comma-group") << QChar(QLatin1Char(',')) << 16 * GiB << line(QStringLiteral("16,777,216 Ko"));
        QTest::newRow("half-Ko-rounds-up")
            << blank << quint64(523707) * KiB + 512 << line(QStringLiteral("523 708 Ko"));
        QTest::newRow("under-half-Ko-cut")
            << blank << quint64(523707) * KiB + 511 << line(QStringLiteral("523 707 Ko"));
        QTest::newRow("one-thousand") << blank << quint64(1000) * KiB << line(QStringLiteral("1 000 Ko"));
        QTest::newRow("twelve") << blank << quint64(12) * KiB << line(QStringLiteral("12 Ko"));
        // An exact half goes up, not to the even neighbour: 512 bytes is 0.5 Ko and gives 1, where
        // rounding to even would give 0.
        QTest::newRow("half-a-Ko") << blank << quint64(512) << line(QStringLiteral("1 Ko"));
        // Zero gives no digit, so the blank after the colon is followed directly by the one before
        // "Ko".
        QTest::newRow("zero-writes-no-digit") << blank << quint64(0) << line(QStringLiteral(" Ko"));
    }

    void physicalMemoryLine()
    {
        QFETCH(QChar, group);
        QFETCH(quint64, bytes);
        QFETCH(QString, expected);
        const Separators saved = CurrentSeparators();
        SetSeparators({QLatin1Char(','), group});
        const QString line = PhysicalMemoryLine(bytes);
        // Restored before the comparison, because a failing QCOMPARE leaves the slot at once and
        // the row's separators would stay set for the tests that follow.
        SetSeparators(saved);
        QCOMPARE(line, expected);
    }

    void freeMemoryPercent_data()
    {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        QTest::addColumn<int>("percent");
        QTest::newRow("37-percent") << quint64(1000) << quint64(370) << 37;
        QTest::newRow("none-free") << quint64(1000) << quint64(0) << 0;
        QTest::newRow("all-free") << quint64(1000) << quint64(1000) << 100;
        QTest::newRow("more-than-total") << quint64(1000) << quint64(1001) << 100;
        // A total of zero must give 0 and not reach a division.
        QTest::newRow("unknown-total") << quint64(0) << quint64(0) << 0;
        QTest::newRow("one-third-down") << quint64(3) << quint64(1) << 33;
        QTest::newRow("two-thirds-up") << quint64(3) << quint64(2) << 67;
        // 1 of 200 is 0.5 percent and gives 1: halves go up here too.
        QTest::newRow("half-rounds-up") << quint64(200) << quint64(1) << 1;
        QTest::newRow("99.5-rounds-up") << quint64(1000) << quint64(995) << 100;
        QTest::newRow("99.4-rounds-down") << quint64(1000) << quint64(994) << 99;
        QTest::newRow("terabytes") << 1024 * GiB << 512 * GiB << 50;
        // A quarter of the largest count times 100 does not fit in 64 bits, so a plain integer
        // product would give a wrong percentage.
        QTest::newRow("largest-counts") << ~quint64(0) << ~quint64(0) / 4 << 25;
    }

    void freeMemoryPercent()
    {
        QFETCH(quint64, total);
        QFETCH(quint64, available);
        QFETCH(int, percent);
        // Total comes first: both members are quint64, so swapped values would still compile.
        QCOMPARE(FreeMemoryPercent(MemoryStatus {total, available}), percent);
    }

    void resourcesLine_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("expected");
        // The six blanks bring the colon under that of the "Mémoire physique totale" line, after
        // 24 characters in both; the number itself is not padded.
        QTest::newRow("37") << 37 << QStringLiteral("Ressources système      : 37% libre.");
        QTest::newRow("0") << 0 << QStringLiteral("Ressources système      : 0% libre.");
        QTest::newRow("100") << 100 << QStringLiteral("Ressources système      : 100% libre.");
    }

    void resourcesLine()
    {
        QFETCH(int, percent);
        QFETCH(QString, expected);
        QCOMPARE(ResourcesLine(percent), expected);
    }
};

// Runs under a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAboutFacts)
#include "tst_aboutfacts.moc"
