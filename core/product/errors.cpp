/*
 * Sets a floating-point fault's French message when the exception is built, and decides whether a
 * message gains a closing full stop for display.
 */
#include "core/product/errors.h"

static QString floatErrorMessage(FloatError::Kind kind)
{
    switch (kind) {
    case FloatError::Kind::InvalidOperation: return QStringLiteral("Opération en virgule flottante incorrecte");
    case FloatError::Kind::DivisionByZero: return QStringLiteral("Division par zéro en virgule flottante");
    case FloatError::Kind::Overflow: return QStringLiteral("Débordement en virgule flottante");
    }
    return {};
}

FloatError::FloatError(Kind kind) : VolutrixError(floatErrorMessage(kind)), m_kind(kind) { }

QString ErrorBoxText(const QString &message)
{
    // Character codes are compared: a final "e" gains a stop, "." (46) and "!" (33) do not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
