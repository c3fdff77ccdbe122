#include "shell/volutrixapplication.h"

#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/printing/printdialogfrench.h"

#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/errors.h"
#include "core/product/version.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/windowmanager.h"

#include <QEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

namespace {

// The classic desktop colour scheme the windows were drawn for.
QPalette classicPalette()
{
    const QColor face(0xD4, 0xD0, 0xC8);
    const QColor shadow(0x80, 0x80, 0x80);
    QPalette p(face);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, face);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, face);
    p.setColor(QPalette::Mid, shadow);
    p.setColor(QPalette::Dark, shadow);
    p.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, shadow);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    return p;
}

// A window manager that places a window while mapping it can leave Qt believing an older
// place, and every pop-up of the window (menus, lists, context menus) is placed from that
// belief. By the time the window manager activates a window it has placed it: Qt is told
// where the X server has it.
class PlaceOnActivation : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
                TakePositionFromTheServer(*window);
        }
        return false;
    }
};

} // namespace

VolutrixApplication::VolutrixApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setUpPlatform();
}

void VolutrixApplication::setUpPlatform()
{
    SetArithmeticEnvironment();
    SetSeparators(SystemSeparators());
    WatchRegionalSettings([] { SetSeparators(SystemSeparators()); });

    qApp->installEventFilter(new PlaceOnActivation(qApp));

    setApplicationName(QStringLiteral("Volutrix"));
    setApplicationVersion(QString::fromUtf16(VersionNumber));
    setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    setPalette(classicPalette());
    QFont font(WindowFontFamily());
    font.setPixelSize(11);
    setFont(font);

    // The standard dialogs (print, input box, buttons) speak French.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    // What Qt's French file leaves in English in the print dialogs; installed last, it is
    // asked first.
    installTranslator(new PrintDialogFrench(qApp));
}

bool VolutrixApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentError();
        return true;
    }
}
