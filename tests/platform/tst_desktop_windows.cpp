// What the program asks of the Windows desktop, on Qt's windows platform: the regional
// separators read again when Windows announces a change of the regional settings
// (WM_SETTINGCHANGE "intl"), the layout font (the system's TrueType twin of "MS Sans
// Serif") at the layout's size, and the user's working folder made with the default advice
// on the first start only.
#include "core/numbers/numbertexts.h"

#include "platform/desktop/desktop.h"
#include "platform/system/system.h"

#include "tests/support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStandardPaths>

#include <windows.h>

namespace {

// What the regional settings of the control panel send to every window after a change.
void announceSettingChange(const wchar_t *what)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(what), SMTO_ABORTIFHUNG, 5000,
                        &result);
}

bool setUserDecimalSymbol(const QString &symbol)
{
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, reinterpret_cast<const wchar_t *>(symbol.utf16()));
}

} // namespace

class TestDesktopWindows : public GuiFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("windows"))
            QSKIP("the change notice comes to real windows: run on the windows platform");
    }

    void regionalChangeReadsTheSeparatorsAgain()
    {
        startWindow();
        const QString saved = ReadRegionalNumberSymbols().decimal;
        QVERIFY(setUserDecimalSymbol(QStringLiteral(".")));
        // Until Windows announces the change, the program keeps the separators it has.
        QCOMPARE(CurrentSeparators().decimal, QLatin1Char(','));
        announceSettingChange(L"intl");
        const QChar afterChange = CurrentSeparators().decimal;
        const QString shown = DecimalToText(2.5L);
        QVERIFY(setUserDecimalSymbol(saved));
        announceSettingChange(L"intl");
        const QChar afterRestore = CurrentSeparators().decimal;
        stopWindow();

        QCOMPARE(afterChange, QLatin1Char('.'));
        QCOMPARE(shown, QStringLiteral("2.5"));
        QCOMPARE(afterRestore, QLatin1Char(','));
    }

    void otherSettingChangesLeaveTheSeparators()
    {
        startWindow();
        const Separators system = SystemSeparators();
        SetSeparators({QLatin1Char(';'), QLatin1Char('_')});
        announceSettingChange(L"Environment");
        announceSettingChange(nullptr);
        const QChar decimal = CurrentSeparators().decimal;
        SetSeparators(system);
        stopWindow();
        QCOMPARE(decimal, QLatin1Char(';'));
    }

    void layoutFontIsTheSystemsOwnAtTheLayoutSize()
    {
        QVERIFY(QFont::substitutes(QStringLiteral("MS Sans Serif")).isEmpty());
        const QFont font = QApplication::font();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Microsoft Sans Serif"));
        QCOMPARE(QFontInfo(font).pixelSize(), 11);
        // A caption of page 1 fits the 13-pixel line and the width of its label.
        const QFontMetrics metrics(font);
        QVERIFY2(metrics.height() <= 13, qPrintable(QString::number(metrics.height())));
        const int width = metrics.horizontalAdvance(QStringLiteral("Teneur en Nicotine par cigarette (mg) :"));
        QVERIFY2(width <= 190, qPrintable(QString::number(width)));
    }

    void workingFolderMadeOnFirstStartOnly()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString folder = documents + QStringLiteral("/Volutrix");
        if (QFileInfo::exists(folder))
            QSKIP("this user has a working folder already; the test does not touch it");
        const QString before = QDir::currentPath();

        // The first start makes the folder with the default advice, and works there.
        EnterWorkingFolder();
        const QString first = QDir::currentPath();
        QFile advice(folder + QStringLiteral("/Conseils.vlx"));
        const bool opened = advice.open(QIODevice::ReadOnly);
        const QByteArray bytes = advice.readAll();
        advice.close();
        const bool writable = QFileInfo(advice).isWritable();

        // A later start keeps the folder as the user left it: no advice comes back.
        QFile::remove(advice.fileName());
        QDir::setCurrent(before);
        EnterWorkingFolder();
        const QString second = QDir::currentPath();
        const bool cameBack = QFileInfo::exists(advice.fileName());

        QDir::setCurrent(before);
        QDir(folder).removeRecursively();

        QCOMPARE(QFileInfo(first).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
        QVERIFY(opened);
        QCOMPARE(bytes, defaultAdvice());
        QVERIFY(writable);
        QCOMPARE(QFileInfo(second).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
        QVERIFY(!cameBack);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestDesktopWindows)
#include "tst_desktop_windows.moc"
