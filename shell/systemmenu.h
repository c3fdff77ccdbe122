#pragma once
// The system menu of the drawn title bar, as Windows shows it for a window of fixed size
// without a maximise box: "&Restaurer", "&Déplacer", "&Taille", "&Réduire", "Agran&dir",
// then "&Fermer" (Alt+F4), the default command, in bold. Restoring, sizing and maximising
// do not apply to the window and are greyed; moving is greyed where the window manager
// offers no move by the keyboard. It opens from the title bar's icon, a right
// click on the caption and Alt+Space; "&Fermer" closes the window as its close box does,
// through the quit question.

#include <QMenu>

class SystemMenu : public QMenu
{
    Q_OBJECT
public:
    // `window` is the window the menu acts on.
    explicit SystemMenu(QWidget *window);

protected:
    // A greyed command gives up its letter: R chooses "&Réduire", although the greyed
    // "&Restaurer" bears the same letter.
    void keyPressEvent(QKeyEvent *event) override;
};
