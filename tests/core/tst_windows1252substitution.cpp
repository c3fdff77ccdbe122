// Printed text is Windows-1252: what the code page holds prints as itself, the rest as "?".

#include "core/encoding/windows1252.h"

#include <QTest>

// Checks the encoder that puts "?" in place of characters Windows-1252 lacks, and its agreement
// with the decoder. A table compares chosen texts with their exact bytes, then all 256 byte values
// are decoded and encoded again.
class TestWindows1252Substitution : public QObject
{
    Q_OBJECT

private slots:
    void toBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("Fiche du patient : ") << QByteArray("Fiche du patient : ");
        QTest::newRow("French letters") << QStringLiteral("éèàçùÉ") << QByteArray("\xe9\xe8\xe0\xe7\xf9\xc9");
        QTest::newRow("euro sign") << QStringLiteral("12 €") << QByteArray("12 \x80");
        QTest::newRow("copyright sign") << QStringLiteral("© 2002") << QByteArray("\xa9 2002");
        QTest::newRow("typographic quotes and dash") << QStringLiteral("\u2018\u2019\u201c\u201d\u2013\u2014\u2026")
                                                     << QByteArray("\x91\x92\x93\x94\x96\x97\x85");
        QTest::newRow("oe ligature") << QStringLiteral("cœur") << QByteArray("c\234ur");
        QTest::newRow("control characters kept") << QStringLiteral("a\tb\fc\rd\x01") << QByteArray("a\tb\fc\rd\x01");
        // The octal escape ends after three digits. Written as \xf3, it would take the following
        // "d" as another hex digit.
        QTest::newRow("letter outside the code page") << QStringLiteral("Łódź") << QByteArray("?\363d?");
        QTest::newRow("Chinese") << QStringLiteral("中文") << QByteArray("??");
        // The character is two UTF-16 units in a QString, so the encoder must treat the pair as
        // one.
        QTest::newRow("character outside the basic plane is one ?")
            << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
        // Built from a QChar because a string literal may not name a surrogate.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void toBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeWindows1252Substituting(text), bytes);
    }

    void everyByteRoundTrips()
    {
        // Sized explicitly because the data includes a zero byte.
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString text = DecodeWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text[0x80], QChar(0x20AC));
        QCOMPARE(text[0xe9], QChar(0xe9));
        // Holds for the five bytes the code page leaves unassigned too, such as 0x81: they must
        // not come back as "?".
        QCOMPARE(EncodeWindows1252Substituting(text), all);
    }
};

QTEST_GUILESS_MAIN(TestWindows1252Substitution)
#include "tst_windows1252substitution.moc"
