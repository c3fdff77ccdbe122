/*
 * Builds a form with one drop-down list per option of a print queue and reads the lists back as
 * job options. The constructor adds each list to m_lists in the order of m_options, so index i
 * means the same option in both, and choices() relies on that pairing. What the user picks lives
 * only in the lists; m_options keeps the choices the dialog opened with.
 */
#include "widgets/printing/queueoptionsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QueueOptionsDialog::QueueOptionsDialog(const QString &queue, QList<QueueOption> options, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("QueueOptionsDialog"));
    setWindowTitle(QStringLiteral("Propriétés de %1").arg(queue));

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // The loop reads m_options because the options parameter has already been moved from.
    for (const QueueOption &option : m_options) {
        auto *list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(option.keyword));
        list->addItems(option.choiceTexts);
        list->setCurrentIndex(option.chosen);
        // The printer's own name of the option, shown as it is written, never as markup.
        auto *name = new QLabel(this);
        name->setTextFormat(Qt::PlainText);
        name->setText(option.text + QStringLiteral(" :"));
        name->setBuddy(list);
        form->addRow(name, list);
        m_lists << list;
    }
    if (m_options.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("Cette imprimante n'offre aucune option."), this));

    auto *buttons = new QDialogButtonBox(this);
    // For ActionRole the box emits neither accepted() nor rejected(), so the clicked() handler
    // below closes the dialog itself.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::ActionRole)->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::clicked, this,
            [this, cancel](QAbstractButton *button) { button == cancel ? reject() : accept(); });
    layout->addWidget(buttons);
}

JobOptions QueueOptionsDialog::choices() const
{
    JobOptions chosen;
    // A list without entries has index -1, for which value() gives a default-constructed choice
    // where operator[] would go out of bounds.
    for (qsizetype i = 0; i < m_options.size(); ++i)
        chosen.append(JobOption {m_options[i].keyword, m_options[i].choices.value(m_lists[i]->currentIndex())});
    return chosen;
}
