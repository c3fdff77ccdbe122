// What the program reads of a Windows system: the registered owner and organisation from
// the registry, the memory from GlobalMemoryStatusEx, the user's regional number symbols,
// and what kind of thing a path names. Each is checked against the system's own record:
// the test writes the registry values and the regional settings it reads back (and puts
// them back as they were), so it needs a user who may write HKEY_LOCAL_MACHINE, as in the
// Wine prefix of the test run.

#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/errors.h"

#include "platform/system/system.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <optional>

// Needed for the "expected" column of registration_data().
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const wchar_t *const WindowsKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const wchar_t *const WindowsNtKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// A registry value of HKEY_LOCAL_MACHINE, written by the test and put back afterwards.
class RegistryValue
{
public:
    // Opens the key for reading and writing and keeps the handle until destruction. The old value
    // is saved here, before a setter can touch it. Where the key does not open, nothing is saved
    // and writable() gives false.
    RegistryValue(const wchar_t *key, const wchar_t *name) : m_key(key), m_name(name)
    {
        m_writable =
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &m_handle) == ERROR_SUCCESS;
        if (!m_writable)
            return;
        DWORD size = 0;
        // The first query has no buffer and gives type and byte count; the second fills m_saved.
        // If the value is not there, m_existed stays false and the destructor deletes what the
        // test wrote.
        if (RegQueryValueExW(m_handle, name, nullptr, &m_savedType, nullptr, &size) == ERROR_SUCCESS) {
            m_saved.resize(size);
            RegQueryValueExW(m_handle, name, nullptr, &m_savedType, reinterpret_cast<BYTE *>(m_saved.data()), &size);
            m_existed = true;
        }
    }
    // Restores type and bytes exactly as read, whatever the type was, and only then closes the
    // handle that the restoring needs.
    ~RegistryValue()
    {
        if (!m_writable)
            return;
        if (m_existed)
            RegSetValueExW(m_handle, m_name, 0, m_savedType, reinterpret_cast<const BYTE *>(m_saved.constData()),
                           DWORD(m_saved.size()));
        else
            RegDeleteValueW(m_handle, m_name);
        RegCloseKey(m_handle);
    }
    // A copy would restore the value and close the same handle a second time.
    RegistryValue(const RegistryValue &) = delete;
    RegistryValue &operator=(const RegistryValue &) = delete;

    // The setters use m_handle without checking it, so a test asks this before it calls them.
    bool writable() const { return m_writable; }
    void setText(const QString &text)
    {
        const std::wstring wide = text.toStdWString();
        // The size is in bytes and includes the closing null: "Autre" takes (5 + 1) * 2 = 12.
        RegSetValueExW(m_handle, m_name, 0, REG_SZ, reinterpret_cast<const BYTE *>(wide.c_str()),
                       DWORD((wide.size() + 1) * sizeof(wchar_t)));
    }
    void setNumber(DWORD number)
    {
        RegSetValueExW(m_handle, m_name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number), sizeof number);
    }
    // The result is ignored, so a value that is already absent is no failure.
    void remove() { RegDeleteValueW(m_handle, m_name); }

private:
    const wchar_t *m_key;
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const wchar_t *m_name;
    HKEY m_handle = nullptr;
    bool m_writable = false;
    bool m_existed = false;
    DWORD m_savedType = 0;
    QByteArray m_saved;
};

// What a test row puts in one of the two keys.
enum class Put { Nothing, Text, Number };

// The user's regional decimal symbol, changed by the test and put back afterwards.
class RegionalDecimalSymbol
{
public:
    // Reads the symbol through the program's own reader, so the object must be built before the
    // first set().
    RegionalDecimalSymbol() : m_saved(ReadRegionalNumberSymbols().decimal) { }
    ~RegionalDecimalSymbol() { set(m_saved); }
    // Writes the user's stored setting and returns whether Windows accepted it, for use in
    // QVERIFY.
    static bool set(const QString &symbol)
    {
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, reinterpret_cast<const wchar_t *>(symbol.utf16()));
    }

private:
    QString m_saved;
};

} // namespace

// The checks that change the registry or the regional settings do it under the guard classes
// above, so the old values come back even when a failing comparison leaves the function early.
class TestSystemWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetArithmeticEnvironment(); }

    // Each row gives the contents of the two keys and the result expected from both readers. The
    // Windows key decides as soon as it holds the value, even an empty one; the Windows NT key
    // counts only where the first key has none.
    void registration_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<QString>("windowsText");
        QTest::addColumn<int>("windowsNt");
        QTest::addColumn<QString>("windowsNtText");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::addColumn<QString>("error");
        const std::optional<QString> none;
        const auto text = [](const char *t) { return std::optional<QString>(QString::fromUtf8(t)); };
        // Put travels through the table as int, so it needs no metatype of its own; the switch in
        // registration() casts it back.
        const int nothing = int(Put::Nothing), asText = int(Put::Text), asNumber = int(Put::Number);
        QTest::newRow("in-the-windows-key")
            << asText << "Dr Hélène Lenoir" << asText << "Autre" << text("Dr Hélène Lenoir") << QString();
        QTest::newRow("only-where-windows-nt-keeps-it")
            << nothing << QString() << asText << "Cabinet Saint-Éloi" << text("Cabinet Saint-Éloi") << QString();
        QTest::newRow("empty-is-an-empty-name") << asText << "" << asText << "Autre" << text("") << QString();
        QTest::newRow("in-neither-key") << nothing << QString() << nothing << QString() << none << QString();
        // A wrong type in the first key must be reported, not passed over in favour of the "Autre"
        // in the second. The %1 stays open here because the value's name depends on the reader.
        QTest::newRow("a-number-is-an-error") << asNumber << QString() << asText << "Autre" << none
                                              << QStringLiteral("Type de données incorrect pour '%1'");
    }

    // Runs the row once for the owner and once for the organisation, with the same texts and the
    // same expectation for both.
    void registration()
    {
        QFETCH(int, windows);
        QFETCH(QString, windowsText);
        QFETCH(int, windowsNt);
        QFETCH(QString, windowsNtText);
        QFETCH(std::optional<QString>, expected);
        QFETCH(QString, error);

        struct Reader
        {
            const wchar_t *value;
            std::optional<QString> (*read)();
        };
        for (const Reader &reader : {Reader {L"RegisteredOwner", ReadRegisteredOwner},
                                     Reader {L"RegisteredOrganization", ReadRegisteredOrganisation}}) {
            // Built inside the loop, so that both keys are put back before the next reader's turn
            // and also on a skip or a failed comparison.
            RegistryValue inWindows(WindowsKey, reader.value);
            RegistryValue inWindowsNt(WindowsNtKey, reader.value);
            if (!inWindows.writable() || !inWindowsNt.writable())
                QSKIP("this user may not write the registration under HKEY_LOCAL_MACHINE");
            const auto put = [](RegistryValue &value, int what, const QString &text) {
                switch (Put(what)) {
                case Put::Nothing: value.remove(); break;
                case Put::Text: value.setText(text); break;
                // Only the type matters for the expected error, not the number.
                case Put::Number: value.setNumber(42); break;
                }
            };
            put(inWindows, windows, windowsText);
            put(inWindowsNt, windowsNt, windowsNtText);

            QString message;
            std::optional<QString> read;
            try {
                // If this throws, `read` stays nullopt, which is what the error row expects.
                read = reader.read();
            } catch (const VolutrixError &e) {
                message = e.message();
            }
            const QString name = QString::fromWCharArray(reader.value);
            // For the owner the error row expects "Type de données incorrect pour
            // 'RegisteredOwner'". In the other rows the message must be empty, so an unexpected
            // VolutrixError fails here with its text.
            QCOMPARE(message, error.isEmpty() ? QString() : error.arg(name));
            QCOMPARE(read, expected);
        }
    }

    void memoryIsTheTrueTotal()
    {
        const MemoryStatus status = ReadMemoryStatus();
        QVERIFY(status.totalBytes > 0);
        QVERIFY(status.availableBytes <= status.totalBytes);
        // Under Wine the Linux kernel's own count is at hand: the same total to the page
        // (Wine counts whole pages), no 32-bit cap.
        QFile meminfo(QStringLiteral("Z:/proc/meminfo"));
        // Where this file cannot be opened, the two checks above are the whole test.
        if (!meminfo.open(QIODevice::ReadOnly))
            return;
        const QByteArray text = meminfo.readAll();
        const qsizetype start = text.indexOf("MemTotal:");
        QVERIFY(start >= 0);
        // The 9 skips "MemTotal:", and the text then runs to the end of the line. "MemTotal:
        // 16384 kB" leaves "16384", which gives 16384 * 1024 = 16777216 bytes.
        const quint64 kernelTotal =
            text.mid(start + 9, text.indexOf('\n', start) - start - 9).replace("kB", "").trimmed().toULongLong() * 1024;
        // kernelTotal is unsigned, so the first comparison must come before the subtraction, which
        // would otherwise wrap round to a huge number.
        QVERIFY2(status.totalBytes <= kernelTotal && kernelTotal - status.totalBytes <= 4096,
                 qPrintable(QStringLiteral("%1 against %2").arg(status.totalBytes).arg(kernelTotal)));
    }

    void regionalSymbolsOfTheUser()
    {
        // The user's settings as the registry holds them for the current user.
        const auto registry = [](const wchar_t *name) {
            wchar_t text[16] = {};
            // Counted in bytes, not characters: 32 for the 16 wchar_t of the buffer.
            DWORD size = sizeof text;
            // RRF_RT_REG_SZ turns away values of other types. Any failure gives an empty string,
            // which leads to the skip below.
            if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", name, RRF_RT_REG_SZ, nullptr, text,
                             &size)
                != ERROR_SUCCESS)
                return QString();
            return QString::fromWCharArray(text);
        };
        const RegionalNumberSymbols symbols = ReadRegionalNumberSymbols();
        const QString decimal = registry(L"sDecimal");
        const QString group = registry(L"sThousand");
        if (decimal.isEmpty() || group.isEmpty())
            QSKIP("the registry holds no regional number symbols for this user");
        QCOMPARE(symbols.decimal, decimal);
        QCOMPARE(symbols.group, group);
        // The French settings of the test run: a decimal comma, a blank (of some width)
        // between groups.
        QCOMPARE(symbols.decimal, QStringLiteral(","));
        // isSpace() accepts the ordinary, the no-break and the narrow no-break space alike. The
        // length must be 1 because the separator compared below is a single QChar.
        QVERIFY2(symbols.group.size() == 1 && symbols.group.front().isSpace(), qPrintable(symbols.group));
        QCOMPARE(SystemSeparators().decimal, QLatin1Char(','));
        QCOMPARE(SystemSeparators().group, symbols.group.front());
    }

    // No change notice is sent here: the readers must give the new symbol on the very next call.
    void regionalChangeIsReadAtOnce()
    {
        // Must come before the first set(), to save the user's own symbol and not the test's.
        const RegionalDecimalSymbol restore;
        QVERIFY(RegionalDecimalSymbol::set(QStringLiteral(".")));
        QCOMPARE(ReadRegionalNumberSymbols().decimal, QStringLiteral("."));
        QCOMPARE(SystemSeparators().decimal, QLatin1Char('.'));
        // Changing a second time shows that the first reading was not kept: a stored symbol would
        // still be the point.
        QVERIFY(RegionalDecimalSymbol::set(QStringLiteral(",")));
        QCOMPARE(SystemSeparators().decimal, QLatin1Char(','));
    }

    void kindOfFile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("Conseils.vlx"));
        // filePath() only builds a name, so nothing exists there yet.
        QCOMPARE(KindOfFile(file), FileKind::Absent);
        QFile created(file);
        QVERIFY(created.open(QIODevice::WriteOnly));
        created.close();
        QCOMPARE(KindOfFile(file), FileKind::File);
        // The same file written with backslashes must get the same answer.
        QCOMPARE(KindOfFile(QDir::toNativeSeparators(file)), FileKind::File);
        QCOMPARE(KindOfFile(folder.path()), FileKind::Folder);
        // The null device is written in place, never replaced.
        QCOMPARE(KindOfFile(QStringLiteral("NUL")), FileKind::Device);
    }

    // A file with two names (a hard link) rewritten in place: both names give the new
    // text, longer or shorter than the old; its security is read and given back.
    void namesAndRewritingInPlace()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("Conseils.vlx"));
        const QString other = folder.filePath(QStringLiteral("Autre nom.vlx"));
        QCOMPARE(HardLinkCount(file), 0);
        // A missing file must be reported as such, not as Done.
        QCOMPARE(RewriteFileInPlace(file, "rien"), InPlaceWrite::CannotOpen);
        QFile created(file);
        QVERIFY(created.open(QIODevice::WriteOnly));
        // "Ancien conseil" has 14 characters and the line end 2, so 16 bytes; the file is not
        // opened in text mode, so the line end is written as it stands.
        QCOMPARE(created.write("Ancien conseil\r\n"), qint64(16));
        created.close();
        QCOMPARE(HardLinkCount(file), 1);
        // The new name comes first, the existing file second.
        QVERIFY(CreateHardLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(other).utf16()),
                                reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(file).utf16()), nullptr));
        QCOMPARE(HardLinkCount(file), 2);
        // The marker makes an unreadable file differ from the texts compared below, and from an
        // empty file in the failure message.
        const auto read = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        };
        // The first text is longer than the 16 bytes in the file; the second, of 5 bytes, shows
        // that the old tail is cut off. Reading through the other name proves that the shared file
        // itself was written: a new file put in its place would leave the old text there.
        for (const QByteArray &text : {QByteArray("Un conseil bien plus long que l'ancien\r\n"), QByteArray("Court")}) {
            QCOMPARE(RewriteFileInPlace(file, text), InPlaceWrite::Done);
            QCOMPARE(read(file), text);
            QCOMPARE(read(other), text);
        }
        const std::optional<FileOwnership> ownership = ReadFileOwnership(file);
        QVERIFY(ownership.has_value());
        // Both names lead to one file, so it gets back its own ownership record. The last reading
        // shows that it can still be read and that its text is unchanged.
        ApplyFileOwnership(other, *ownership);
        QCOMPARE(read(other), QByteArray("Court"));
    }
};

QTEST_GUILESS_MAIN(TestSystemWindows)
#include "tst_system_windows.moc"
