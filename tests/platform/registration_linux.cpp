/*
 * Swaps the process's ORGANIZATION variable for the object's lifetime, through the first slot of
 * m_saved.
 */
#include "registration.h"

#include <QtGlobal>

ScopedRegisteredOrganisation::ScopedRegisteredOrganisation(const std::optional<QString> &organisation) : m_applied(true)
{
    // The flag keeps a variable set to nothing apart from an unset one.
    m_saved[0] = Saved {qEnvironmentVariableIsSet("ORGANIZATION"), 0, qgetenv("ORGANIZATION")};
    if (organisation)
        qputenv("ORGANIZATION", organisation->toLocal8Bit());
    else
        qunsetenv("ORGANIZATION");
}

ScopedRegisteredOrganisation::~ScopedRegisteredOrganisation()
{
    if (m_saved[0].existed)
        qputenv("ORGANIZATION", m_saved[0].bytes);
    else
        qunsetenv("ORGANIZATION");
}
