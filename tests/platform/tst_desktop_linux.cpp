// What the program asks of a Linux desktop: the regional separators read again when Qt
// announces a locale change, "MS Sans Serif" drawn with Liberation Sans, and a working
// folder left to the launcher.
#include "core/numbers/numbertexts.h"

#include "platform/desktop/desktop.h"

#include "tests/support/fixture.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

class TestDesktopLinux : public GuiFixture
{
    Q_OBJECT

private slots:
    void localeChangeReadsTheSeparatorsAgain()
    {
        startWindow();
        const Separators system = SystemSeparators();
        SetSeparators({QLatin1Char(';'), QLatin1Char('_')});
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(CurrentSeparators().decimal, system.decimal);
        QCOMPARE(CurrentSeparators().group, system.group);
        // Other events leave them as they are.
        SetSeparators({QLatin1Char(';'), QLatin1Char('_')});
        QEvent other(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &other);
        QCOMPARE(CurrentSeparators().decimal, QLatin1Char(';'));
        SetSeparators(system);
        stopWindow();
    }

    void layoutFontIsLiberationSans()
    {
        QVERIFY(QFont::substitutes(QStringLiteral("MS Sans Serif"))
                    .contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive));
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    }

    void windowsAskForAnInstalledFamily()
    {
        // A family that is not installed costs a failed look-up at every size and style.
        QVERIFY(QFontDatabase::hasFamily(QApplication::font().family()));
    }

    void workingFolderIsTheLaunchersChoice()
    {
        const QString before = QDir::currentPath();
        EnterWorkingFolder();
        QCOMPARE(QDir::currentPath(), before);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestDesktopLinux)
#include "tst_desktop_linux.moc"
