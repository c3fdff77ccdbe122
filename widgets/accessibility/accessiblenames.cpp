/*
 * Builds accessible names from the captions on screen, cleaned by SpokenText. A name is a copy
 * made at the call: a caption changed later needs another call.
 */
#include "widgets/accessibility/accessiblenames.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

QString SpokenText(QString text)
{
    // A doubled "&&" stands for a real ampersand, so it is parked as \x01 while the single marks
    // are removed: "R&&D &net :" becomes "R&D net".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    return text;
}

void NameByLabel(QWidget *control, QLabel *label)
{
    label->setBuddy(control);
    control->setAccessibleName(SpokenText(label->text()));
}

void NameFigure(QWidget *figure, QLabel *rowLabel)
{
    rowLabel->setBuddy(figure);
    const auto *group = qobject_cast<const QGroupBox *>(figure->parentWidget());
    const QString quantity = SpokenText(group ? group->title() : QString());
    QString subject = quantity;
    QString unit;
    const qsizetype open = quantity.lastIndexOf(QLatin1Char('('));
    // In "La Nicotine (mg)" the bracket is at 12, which splits off "(mg)" to go last. A title that
    // is all bracket (position 0) or does not end with ")" stays whole.
    if (open > 0 && quantity.endsWith(QLatin1Char(')'))) {
        subject = quantity.left(open).trimmed();
        unit = quantity.mid(open);
    }
    QString when = SpokenText(rowLabel->text());
    if (!when.isEmpty())
        when[0] = when[0].toLower();
    QString name = subject + QLatin1Char(' ') + when;
    if (!unit.isEmpty())
        name += QLatin1Char(' ') + unit;
    figure->setAccessibleName(name);
}

void NameValueLabel(QLabel *value, QLabel *rowCaption)
{
    const QString row = SpokenText(rowCaption->text());
    value->setAccessibleName(value->text().isEmpty() ? row : row + QStringLiteral(" : ") + value->text());
}

void NameByGroup(QWidget *control)
{
    // Outside a group box the control keeps the name it had.
    if (const auto *group = qobject_cast<const QGroupBox *>(control->parentWidget()))
        control->setAccessibleName(SpokenText(group->title()));
}

QString TabCaptionOf(const QWidget *page)
{
    // A tab's page lives in the tab widget's stack of pages.
    const QWidget *stack = page->parentWidget();
    const auto *tabs = stack ? qobject_cast<const QTabWidget *>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return QString();
    const int index = tabs->indexOf(const_cast<QWidget *>(page));
    // The caption is returned as the tab holds it, with any "&" mark still in it.
    return index < 0 ? QString() : tabs->tabText(index);
}
