#pragma once
// What a user sees of the captions of a window: the ones cut by their control, and whether
// the menu bar shows every menu. Shared by the tests of fonts and scales.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

// A caption as drawn: without the "&" of its accelerator.
inline QString drawnText(const QString &caption)
{
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Every caption shown in `top`'s window (labels, buttons, check boxes, radio buttons, group
// titles) that is wider than the room its control gives it, by the control's name.
inline QStringList cutCaptions(QWidget *top)
{
    QStringList cut;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != top->window())
            continue;
        const QFontMetrics metrics = w->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && !label->text().isEmpty()) {
            const int room = label->contentsRect().width() - 2 * qMax(0, label->indent());
            if (metrics.horizontalAdvance(drawnText(label->text())) > room)
                cut << label->objectName();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            QRect room = button->rect();
            if (qobject_cast<QCheckBox *>(button))
                room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
            else if (qobject_cast<QRadioButton *>(button))
                room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
            else
                room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            if (metrics.horizontalAdvance(drawnText(button->text())) > room.width())
                cut << button->objectName();
        } else if (auto *group = qobject_cast<QGroupBox *>(w); group && !group->title().isEmpty()) {
            if (metrics.horizontalAdvance(group->title()) > group->width() - 16)
                cut << group->objectName();
        }
    }
    return cut;
}

// The menus of the bar that it does not show in itself: folded into its "»" button.
inline QStringList foldedMenus(QMenuBar *bar)
{
    QStringList folded;
    for (QAction *menu : bar->actions()) {
        const QRect place = bar->actionGeometry(menu);
        if (place.isEmpty() || !bar->rect().contains(place))
            folded << drawnText(menu->text());
    }
    // The bar's "»" button shows only when a menu is folded into it.
    const QList<QToolButton *> extensions = bar->findChildren<QToolButton *>();
    const bool extensionShown =
        std::any_of(extensions.begin(), extensions.end(), [](QToolButton *b) { return b->isVisible(); });
    if (extensionShown && folded.isEmpty())
        folded << QStringLiteral("»");
    return folded;
}
