// What the program reads of a Linux system: the owner from the password database, the
// organisation from the environment, the memory from /proc/meminfo, the regional
// separators from the locale, each checked against the system's own record read another
// way.

#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"

#include "platform/system/linux/linuxrecords.h"
#include "platform/system/system.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <optional>
#include <unistd.h>

// Lets a data column and QFETCH carry the optional.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestSystemLinux : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetArithmeticEnvironment(); }

    // The expected owner is the first comma-separated part of the fifth passwd field. Where that
    // part is empty, the program must report no owner at all, not an owner with an empty name.
    void ownerOfTheAccountRunningTheTests()
    {
        // Read independently of the program: the password database as getent(1) prints it.
        QProcess getent;
        getent.start(QStringLiteral("getent"), {QStringLiteral("passwd"), QString::number(getuid())});
        if (!getent.waitForFinished(5000) || getent.exitCode() != 0)
            QSKIP("getent cannot read the password database here");
        // A line such as "u:x:1000:1000:Full Name,Room 2,,:/home/u:/bin/sh" splits into seven
        // fields; fields[4] is "Full Name,Room 2,,", of which the part before the first comma is
        // kept.
        const QList<QByteArray> fields = getent.readAllStandardOutput().trimmed().split(':');
        QVERIFY(fields.size() >= 7);
        const QString fullName = QString::fromLocal8Bit(fields[4].split(',').first());
        QCOMPARE(ReadRegisteredOwner(),
                 fullName.isEmpty() ? std::optional<QString>() : std::optional<QString>(fullName));
    }

    // An unset variable must give nullopt, and a variable set to nothing an optional that holds an
    // empty string. A null and an empty QString compare equal, so the "empty" row accepts either
    // inside the optional.
    void organisationFromTheEnvironment_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("unset") << false << QByteArray() << std::optional<QString>();
        QTest::newRow("empty") << true << QByteArray("") << std::optional<QString>(QString());
        QTest::newRow("named") << true << QByteArray("Cabinet de tabacologie")
                               << std::optional<QString>(QStringLiteral("Cabinet de tabacologie"));
        // The bytes are UTF-8, as in this source file, so the accents come out right only if the
        // reader decodes them so.
        QTest::newRow("accents") << true << QByteArray("Maison de santé Évreux")
                                 << std::optional<QString>(QStringLiteral("Maison de santé Évreux"));
    }

    void organisationFromTheEnvironment()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, value);
        QFETCH(std::optional<QString>, expected);
        const QByteArray saved = qgetenv("ORGANIZATION");
        const bool wasSet = qEnvironmentVariableIsSet("ORGANIZATION");
        if (set)
            qputenv("ORGANIZATION", value);
        else
            qunsetenv("ORGANIZATION");
        const std::optional<QString> read = ReadRegisteredOrganisation();
        // Put back before the comparison, because a failing QCOMPARE returns from the function at
        // once.
        if (wasSet)
            qputenv("ORGANIZATION", saved);
        else
            qunsetenv("ORGANIZATION");
        QCOMPARE(read, expected);
    }

    void memoryOfThisSystem()
    {
        const MemoryStatus status = ReadMemoryStatus();
        QVERIFY(status.totalBytes > 0);
        QVERIFY(status.availableBytes <= status.totalBytes);
        QFile meminfo(QStringLiteral("/proc/meminfo"));
        // Only the total is compared: it stays the same between the two reads, while the available
        // memory moves.
        if (meminfo.open(QIODevice::ReadOnly))
            QCOMPARE(status.totalBytes, ParseMeminfo(meminfo.readAll())->totalBytes);
    }

    void systemSeparatorsFollowLocale_data();
    void systemSeparatorsFollowLocale();
    void systemSeparatorsOfThisProcess();
};

// Each locale here needs an entry in the table of systemSeparatorsOfThisProcess(); without one the
// child skips its check and the row fails.
void TestSystemLinux::systemSeparatorsFollowLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("fr_FR") << QByteArray("fr_FR.UTF-8");
    QTest::newRow("en_US") << QByteArray("en_US.UTF-8");
    QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8");
    QTest::newRow("C") << QByteArray("C");
}

void TestSystemLinux::systemSeparatorsFollowLocale()
{
    // Qt reads the system locale once per process, so each locale is checked in a
    // process of its own: this test program, running only the check below.
    QFETCH(QByteArray, locale);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables, and the child reads it back to find its entry
    // in the table.
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    child.setProcessEnvironment(environment);
    // The function name as argument keeps the child to that one check, so it starts no children of
    // its own.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("systemSeparatorsOfThisProcess")});
    QVERIFY(child.waitForFinished(30000));
    const QByteArray output = child.readAllStandardOutput();
    QVERIFY2(child.exitCode() == 0, output.constData());
    // A skipped check also ends with exit code 0; only the PASS line proves that the separators
    // were compared.
    QVERIFY2(output.contains("PASS   : TestSystemLinux::systemSeparatorsOfThisProcess()"), output.constData());
}

// Runs in the child and also as an ordinary check of the full run, where it compares something
// only if LC_ALL happens to name a locale of the table.
void TestSystemLinux::systemSeparatorsOfThisProcess()
{
    const QByteArray locale = qgetenv("LC_ALL");
    struct Expected
    {
        const char *locale;
        QChar decimal;
        QChar group;
    };
    const Expected table[] = {
        {"fr_FR.UTF-8", QLatin1Char(','), QChar(0x202F)}, // French groups with a narrow no-break space
        {"en_US.UTF-8", QLatin1Char('.'), QLatin1Char(',')},
        {"de_DE.UTF-8", QLatin1Char(','), QLatin1Char('.')},
        {"C", QLatin1Char('.'), QLatin1Char(',')},
    };
    for (const Expected &expected : table) {
        // The spelling must match to the letter: "fr_FR.utf8" finds no entry and ends in the skip.
        if (locale == expected.locale) {
            const Separators system = SystemSeparators();
            QCOMPARE(system.decimal, expected.decimal);
            QCOMPARE(system.group, expected.group);
            return;
        }
    }
    QSKIP("LC_ALL names none of the locales this check knows");
}

// A QCoreApplication is enough here: it needs no display and still gives applicationFilePath() for
// starting the child.
QTEST_GUILESS_MAIN(TestSystemLinux)
#include "tst_system_linux.moc"
