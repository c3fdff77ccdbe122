#pragma once
// The errors of the program's own logic. Like every VolutrixError, a handler never catches
// them: they end the user's action in RunHandler (widgets/dialogs/handlers.h), which shows
// the message in the error box (Dialogs::errorBox, widgets/dialogs/dialogs.h).

#include "platform/system/error.h"

#include <QString>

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
