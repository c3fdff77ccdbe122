// The desktop as Windows gives it.
#include "platform/desktop/desktop.h"

#include "platform/desktop/layoutface.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

#include <windows.h>

#include <cwchar>

namespace {

// Windows tells every top-level window that the regional settings changed with the message
// WM_SETTINGCHANGE whose text is "intl"; Qt hands the messages of its windows to the
// application's native event filters.
class RegionalSettingsWatcher : public QObject, public QAbstractNativeEventFilter
{
public:
    RegionalSettingsWatcher(std::function<void()> changed, QCoreApplication *application)
        : QObject(application), m_changed(std::move(changed))
    {
        application->installNativeEventFilter(this);
    }
    ~RegionalSettingsWatcher() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0
            && std::wcscmp(reinterpret_cast<const wchar_t *>(msg->lParam), L"intl") == 0)
            m_changed();
        return false; // the windows see the message too
    }

private:
    std::function<void()> m_changed;
};

} // namespace

void PlayDefaultSound()
{
    MessageBeep(MB_OK);
}

void WatchRegionalSettings(std::function<void()> changed)
{
    new RegionalSettingsWatcher(std::move(changed), QCoreApplication::instance());
}

namespace {

const char16_t LayoutFaceTwin[] = u"Microsoft Sans Serif";

} // namespace

bool FamilyInstalled(const QString &family)
{
    // Through the font substitutes of the system's settings too, as Windows draws them.
    return QFontDatabase::hasFamily(family);
}

bool LayoutFaceInstalled()
{
    // Looked up once: the installed fonts do not change while the program runs.
    static const bool installed = FamilyInstalled(QString::fromUtf16(LayoutFaceTwin));
    return installed;
}

QString LayoutFontFamily()
{
    // Not "MS Sans Serif", the bitmap font: its 11-pixel face is out of Qt's reach.
    static const QString family = LayoutFaceInstalled() ? QString::fromUtf16(LayoutFaceTwin) : NearestSansSerifFamily();
    return family;
}

QString WindowFontFamily()
{
    return LayoutFontFamily();
}

QFont NarrowerFont(const QFont &font, int percent)
{
    QFont narrower = font;
    narrower.setLetterSpacing(QFont::PercentageSpacing, percent);
    return narrower;
}

void EnterWorkingFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return;
    const QString folder = documents + QStringLiteral("/Volutrix");
    if (!QFileInfo::exists(folder)) {
        // Only a new folder gets the default advice: in an existing one the files are the
        // user's, and a missing advice file is theirs to see reported.
        if (!QDir().mkpath(folder))
            return; // the program stays where it was started and reports what it cannot read
        const QString advice = folder + QStringLiteral("/Conseils.vlx");
        if (QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Conseils.vlx"), advice))
            QFile::setPermissions(advice,
                                  QFile::permissions(advice) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    QDir::setCurrent(folder);
}
