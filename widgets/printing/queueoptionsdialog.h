#pragma once
// "Propriétés..." of the printer setup dialog: the options the printer's queue offers
// (resolution, colour, tray... as its printer description lists them), one drop-down list
// each, starting at the choices already made for this printer, else at the queue's
// defaults. Confirming gives every option with its choice.

#include "platform/desktop/printqueues.h"

#include <QDialog>

class QComboBox;

class QueueOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // `options`: those the queue offers, each at its choice for the current printer.
    QueueOptionsDialog(const QString &queue, QList<QueueOption> options, QWidget *parent);

    // Every option offered, with the choice shown.
    JobOptions choices() const;

private:
    QList<QueueOption> m_options;
    QList<QComboBox *> m_lists;
};
