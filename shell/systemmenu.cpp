#include "shell/systemmenu.h"

#include "platform/desktop/windowmanager.h"

#include <QKeyEvent>

namespace {
// The letter of a caption that chooses its command, lower case; none without one.
QChar accelerator(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

QAction *addItem(QMenu &menu, const QString &caption, const char *name, bool enabled)
{
    QAction *item = menu.addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setEnabled(enabled);
    return item;
}
} // namespace

SystemMenu::SystemMenu(QWidget *window) : QMenu(window)
{
    setObjectName(QStringLiteral("SystemMenu"));
    addItem(*this, QStringLiteral("&Restaurer"), "Restaurer", false);
    QAction *move = addItem(*this, QStringLiteral("&Déplacer"), "Deplacer", true);
    addItem(*this, QStringLiteral("&Taille"), "Taille", false);
    QAction *minimise = addItem(*this, QStringLiteral("&Réduire"), "Reduire", true);
    addItem(*this, QStringLiteral("Agran&dir"), "Agrandir", false);
    addSeparator();
    // The key is shown, not bound here: the window answers Alt+F4 itself. The default
    // command is drawn in bold.
    QAction *close = addItem(*this, QStringLiteral("&Fermer\tAlt+F4"), "Fermer", true);
    setDefaultAction(close);

    // A move by the keyboard is the window manager's: where it offers none (none runs, or it
    // lacks that move), "&Déplacer" is greyed as "&Taille" is. Asked each time the menu
    // opens, as a window manager may start or end while the program runs.
    connect(this, &QMenu::aboutToShow, this, [move] { move->setEnabled(KeyboardMoveOffered()); });
    connect(move, &QAction::triggered, window, [window] { StartKeyboardMove(*window); });
    connect(minimise, &QAction::triggered, window, &QWidget::showMinimized);
    connect(close, &QAction::triggered, window, &QWidget::close);
}

void SystemMenu::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text().toLower();
    QList<QAction *> chosen;
    if (typed.size() == 1 && event->modifiers() == Qt::NoModifier) {
        for (QAction *item : actions()) {
            if (item->isEnabled() && !item->isSeparator() && accelerator(item->text()) == typed.front())
                chosen << item;
        }
    }
    if (chosen.size() != 1) {
        QMenu::keyPressEvent(event);
        return;
    }
    hide();
    chosen.front()->trigger();
}
