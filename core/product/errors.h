#pragma once
// The errors the program reports to the user. A handler never catches them: they end
// the user's action in RunHandler (volutrixapplication.h), which shows the message in the
// error box (Dialogs::errorBox, dialogs.h).

#include <QString>
#include <QByteArray>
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

// A text that is not a number: "'%s' n'est pas une valeur ... correcte".
class ConversionError : public VolutrixError
{
public:
    using VolutrixError::VolutrixError;
};

// A fault of the floating-point arithmetic that the program treats as an error.
class FloatError : public VolutrixError
{
public:
    enum class Kind { InvalidOperation, DivisionByZero, Overflow };
    explicit FloatError(Kind kind);
    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

// The text the error box shows for a message: a full stop is added when the message is
// not empty and its last character has a higher code than ".".
QString ErrorBoxText(const QString &message);
