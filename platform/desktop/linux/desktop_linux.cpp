// The desktop as Qt gives it on Linux.
#include "platform/desktop/desktop.h"

#include "platform/desktop/layoutface.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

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
constexpr char16_t LayoutFaceTwin[] = u"Liberation Sans";

bool FamilyInstalled(const QString &family)
{
    // The families fontconfig listed when Qt first read the fonts, by their own names (Qt
    // adds " [maker]" to a name that two makers share). QFontDatabase::hasFamily would
    // first run the name through fontconfig's whole substitution, some 1.1 million
    // instructions a question where the list costs a few thousand; and the windows ask for
    // their face by its own name anyway (WindowFontFamily).
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&family](const QString &installed) {
        return QStringView(installed).left(installed.indexOf(u" [")).compare(family, Qt::CaseInsensitive) == 0;
    });
}

namespace {

// The installed face the windows are drawn in: the twin, or the face nearest to it.
// Looked up once: the installed fonts do not change while the program runs.
const QString &installedLayoutFace()
{
    static const QString face = FamilyInstalled(QString::fromUtf16(LayoutFaceTwin)) ? QString::fromUtf16(LayoutFaceTwin)
                                                                                    : NearestSansSerifFamily();
    return face;
}

} // namespace

bool LayoutFaceInstalled()
{
    return installedLayoutFace() == QString::fromUtf16(LayoutFaceTwin);
}

QString LayoutFontFamily()
{
    QString layout = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitution(layout, installedLayoutFace());
    return layout;
}

QString WindowFontFamily()
{
    // What names the layout family (the printed sheet) still finds its substitute.
    LayoutFontFamily();
    return installedLayoutFace();
}

QFont NarrowerFont(const QFont &font, int percent)
{
    QFont narrower = font;
    narrower.setStretch(percent);
    return narrower;
}

int ExecPrintDialogWithoutFileBox(const std::function<int()> &exec)
{
    return exec();
}

void EnterWorkingFolder()
{
    // The launcher started the program in $HOME/Volutrix.
}
