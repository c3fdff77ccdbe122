#pragma once
// The application object: the look of the program (classic style, palette, fonts, French
// standard dialogs), the regional separators, the arithmetic environment, the error box for
// any error that a handler lets through, and Qt told where the window manager put each
// window it activates, so that pop-ups open at their controls.

#include <QApplication>

class VolutrixApplication : public QApplication
{
    Q_OBJECT
public:
    VolutrixApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Sets what the program expects of the platform; run once, before the main window is
    // created. Public so that the widget tests, which make their own application object,
    // can prepare it the same way.
    static void setUpPlatform();
};
