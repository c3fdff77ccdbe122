// The program's own Windows-1252 table against the system's converter, where Qt has one
// (the Windows build of Qt has none, which is why the table is the program's own).

#include "core/encoding/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteReadsAsTheSystemReadsIt()
    {
        QStringDecoder system("windows-1252");
        if (!system.isValid())
            QSKIP("Qt has no Windows-1252 converter here");
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString expected = system.decode(all);
        QCOMPARE(expected.size(), 256);
        QCOMPARE(DecodeWindows1252(all), expected);
    }

    void everyCharacterIsHeldExactlyWhenTheSystemHasAByteForIt()
    {
        QStringEncoder system("windows-1252");
        if (!system.isValid())
            QSKIP("Qt has no Windows-1252 converter here");
        for (int u = 0; u < 0x10000; ++u) {
            const QChar c {char16_t(u)};
            if (c.isSurrogate())
                continue; // a lone half of a pair: the system's converter keeps it for the next call
            QStringEncoder encoder("windows-1252");
            const QByteArray bytes = encoder.encode(QStringView(&c, 1));
            const bool systemHolds = !encoder.hasError() && bytes.size() == 1;
            if (HeldByWindows1252(c) != systemHolds)
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(u, 4, 16, QLatin1Char('0'))));
            if (systemHolds) {
                QCOMPARE(EncodeWindows1252(QStringView(&c, 1)), bytes);
                QCOMPARE(EncodeWindows1252Substituting(QStringView(&c, 1)), bytes);
            } else {
                QCOMPARE(EncodeWindows1252Substituting(QStringView(&c, 1)), QByteArray("?"));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
