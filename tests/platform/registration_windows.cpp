/*
 * Puts an organisation, or none, in the registry for the object's lifetime. The constructor saves
 * the old value of each key in the m_saved slot of the same index before it writes or deletes; the
 * destructor opens the same keys again and puts the slots back.
 */
#include "registration.h"

#include <windows.h>

namespace {
// The two keys where the program looks for the registration, in its order.
const wchar_t *const Keys[] = {
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
};
const wchar_t *const Value = L"RegisteredOrganization";
} // namespace

ScopedRegisteredOrganisation::ScopedRegisteredOrganisation(const std::optional<QString> &organisation) : m_applied(true)
{
    for (int i = 0; i < 2; ++i) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Keys[i], 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
            // One key that does not open is enough to make applied() false.
            m_applied = false;
            continue;
        }
        DWORD type = 0;
        DWORD size = 0;
        Saved &saved = m_saved[i];
        // Without a buffer the call gives only type and size, so that the second call has room for
        // the data.
        saved.existed = RegQueryValueExW(key, Value, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
        if (saved.existed) {
            saved.bytes.resize(qsizetype(size));
            RegQueryValueExW(key, Value, nullptr, &type, reinterpret_cast<BYTE *>(saved.bytes.data()), &size);
            saved.type = type;
        }
        // The organisation goes where the program looks first; the other key says nothing.
        if (i == 0 && organisation) {
            const std::wstring text = organisation->toStdWString();
            // The size is in bytes and counts the closing null: "Abc" takes (3 + 1) * 2 = 8.
            RegSetValueExW(key, Value, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                           DWORD((text.size() + 1) * sizeof(wchar_t)));
        } else {
            RegDeleteValueW(key, Value);
        }
        RegCloseKey(key);
    }
}

ScopedRegisteredOrganisation::~ScopedRegisteredOrganisation()
{
    for (int i = 0; i < 2; ++i) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Keys[i], 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
            continue;
        const Saved &saved = m_saved[i];
        // The raw bytes go back under their saved type, which need not be REG_SZ.
        if (saved.existed)
            RegSetValueExW(key, Value, 0, saved.type, reinterpret_cast<const BYTE *>(saved.bytes.constData()),
                           DWORD(saved.bytes.size()));
        else
            RegDeleteValueW(key, Value);
        RegCloseKey(key);
    }
}
