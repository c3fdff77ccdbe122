#pragma once
// For the tests: the organisation the system records as registered, set for the time of a
// test and put back afterwards, wherever this system keeps it (Linux: the ORGANIZATION
// environment variable; Windows: the registry value "RegisteredOrganization", which needs
// a user who may write HKEY_LOCAL_MACHINE, as in the Wine prefix of the tests).

#include <QByteArray>
#include <QString>

#include <optional>

class ScopedRegisteredOrganisation
{
public:
    // Records `organisation`, or no organisation at all for nullopt.
    explicit ScopedRegisteredOrganisation(const std::optional<QString> &organisation);
    ~ScopedRegisteredOrganisation();
    ScopedRegisteredOrganisation(const ScopedRegisteredOrganisation &) = delete;
    ScopedRegisteredOrganisation &operator=(const ScopedRegisteredOrganisation &) = delete;

    // False where this user may not change the record (the test should skip).
    bool applied() const { return m_applied; }

private:
    // What was recorded before, for each place the system keeps it (Linux: one).
    struct Saved
    {
        bool existed = false;
        quint32 type = 0;
        QByteArray bytes;
    };
    bool m_applied = false;
    Saved m_saved[2];
};
