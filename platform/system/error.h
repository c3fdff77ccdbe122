#pragma once
// The error every layer raises for something the user is to be told: it carries the message
// as the program words it. It sits at the bottom so that the system layer can raise it too
// (a registry value of the wrong type); the errors of the program's own logic derive from
// it (core/product/errors.h). A handler never catches it: it ends the user's action in
// RunHandler (widgets/dialogs/handlers.h), which shows the message in the error box.

#include <QByteArray>
#include <QString>

#include <exception>

class VolutrixError : public std::exception
{
public:
    explicit VolutrixError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }
    // The message as the program words it, without the full stop the error box adds.
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
