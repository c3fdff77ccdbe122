/*
 * Selects a QLineEdit's text on focus-in, with one pointer, shared by all the watched objects, to
 * the one that last lost the focus to a window, popup or menu.
 */
#include "widgets/input/selectonfocus.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {
bool isTemporary(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}
} // namespace

bool SelectAllOnFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto *focus = static_cast<QFocusEvent *>(event);
        m_leftForAWhile = isTemporary(focus->reason()) ? watched : nullptr;
    } else if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The reason alone does not decide: when another box than the one left gets the focus, its
        // text is still selected.
        const bool comesBack = isTemporary(reason) && m_leftForAWhile == watched;
        m_leftForAWhile = nullptr;
        // The box's own focus handling keeps a selection made here.
        if (reason != Qt::MouseFocusReason && !comesBack) {
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                box->selectAll();
        }
    }
    return false;
}
