// The desktop as Qt gives it on Linux.
#include "app/platform/desktop.h"

#include <QApplication>
#include <QEvent>
#include <QFont>

namespace {

// Qt sends the application object a LocaleChange event when the locale changes.
class LocaleChangeWatcher : public QObject
{
public:
    LocaleChangeWatcher(std::function<void()> changed, QObject *parent) : QObject(parent), m_changed(std::move(changed))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

} // namespace

void PlayDefaultSound()
{
    QApplication::beep();
}

void WatchRegionalSettings(std::function<void()> changed)
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new LocaleChangeWatcher(std::move(changed), application));
}

// Linux has no "MS Sans Serif": Liberation Sans has the nearest metrics.
constexpr char16_t InstalledLayoutFace[] = u"Liberation Sans";

QString LayoutFontFamily()
{
    QString layout = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitution(layout, QString::fromUtf16(InstalledLayoutFace));
    return layout;
}

QString WindowFontFamily()
{
    // What names the layout family (the printed sheet) still finds its substitute.
    LayoutFontFamily();
    return QString::fromUtf16(InstalledLayoutFace);
}

void EnterWorkingFolder()
{
    // The launcher started the program in $HOME/Volutrix.
}
