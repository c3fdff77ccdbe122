// The advice file Conseils.vlx and its backup: Windows-1252 bytes, line breaks of any
// kind read as CR LF, a NUL ending the text, the text written back exactly; checked on
// real files in a temporary folder.
#include "core/encoding/windows1252.h"
#include "core/followup/advicefile.h"
#include "core/product/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace {

// Byte b sits at index b, so NUL comes first, LF is at 10 and CR at 13. Since a NUL ends the
// advice text, tests that want the other values read take mid(1) first.
QByteArray allBytes()
{
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    return bytes;
}

// A file that can't be opened gives "<missing>" and not an empty array, so a comparison can tell
// an absent file from an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Truncate matters when a test writes over a longer file: without it the old end would remain. The
// bytes are on file when the helper returns, because the QFile closes as it goes out of scope.
// QVERIFY and QCOMPARE return from this helper only: a failure is recorded, but the calling test
// carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The message of the VolutrixError that `action` throws, or "<none>".
template<typename Action> QString errorOf(Action action)
{
    // Only VolutrixError becomes a string. Another kind of exception goes through to Qt Test, so
    // it can't be mistaken for one of the expected messages.
    try {
        action();
    } catch (const VolutrixError &error) {
        return error.message();
    }
    return QStringLiteral("<none>");
}

} // namespace

// The tests share one temporary folder, which init() empties and makes the current one. The advice
// functions are given relative names, as in ReadAdviceFile("Conseils.vlx"), while the checks reach
// the same files through path(). A test that changes the current folder would break that match.
// Most tests come in pairs: a _data function fills a table, and the function of the same name runs
// once for each row.
class TestAdviceFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

private slots:
    // Qt Test calls this before each test function, and again before each row of a data table, so
    // no row sees the files of the row before.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        // Each test starts from an empty folder (links that lead nowhere included).
        const QDir folder(m_dir.path());
        // QDir::System is what makes the list include links whose target is gone; Hidden adds the
        // names that begin with a dot.
        for (const QString &name :
             folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            // isDir() follows links, so a link to a folder also answers true. The isSymLink()
            // check sends it to QFile::remove, which takes away the link and leaves the target's
            // contents alone.
            if (QFileInfo(path(name)).isDir() && !QFileInfo(path(name)).isSymLink())
                QDir(path(name)).removeRecursively();
            else
                QFile::remove(path(name));
        }
    }

    // ---- the code page ----

    void everyByteRoundTrips()
    {
        // The code page alone is tested here: NUL, CR and LF are ordinary bytes to it. The size of
        // 256 shows that the NUL at index 0 does not end the decoding and that each byte gives one
        // character.
        const QString text = DecodeWindows1252(allBytes());
        QCOMPARE(text.size(), 256);
        QCOMPARE(EncodeWindows1252(text), allBytes());
    }

    // Bytes 80 to 9F are where Windows-1252 and Latin-1 differ, hence most rows. The five bytes
    // the code page leaves undefined must decode to the character of the same number, or a file
    // holding them could not be written back exactly. From A0 up, byte and character have the same
    // number.
    void characters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("character");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("undefined 81") << 0x81 << 0x81;
        QTest::newRow("undefined 8D") << 0x8D << 0x8D;
        QTest::newRow("undefined 8F") << 0x8F << 0x8F;
        QTest::newRow("undefined 90") << 0x90 << 0x90;
        QTest::newRow("undefined 9D") << 0x9D << 0x9D;
        QTest::newRow("oe ligature") << 0x9C << 0x0153;
        QTest::newRow("right quote") << 0x92 << 0x2019;
        QTest::newRow("ellipsis") << 0x85 << 0x2026;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("no-break space") << 0xA0 << 0xA0;
        QTest::newRow("e acute") << 0xE9 << 0xE9;
        QTest::newRow("y diaeresis") << 0xFF << 0xFF;
    }

    void characters()
    {
        QFETCH(int, byte);
        QFETCH(int, character);
        const QString text = DecodeWindows1252(QByteArray(1, char(byte)));
        QCOMPARE(int(text.at(0).unicode()), character);
        // Decoding and the "held" test must agree: a character that came from a byte has to count
        // as one that can be written.
        QVERIFY(HeldByWindows1252(text.at(0)));
    }

    // A character is held when some byte decodes to it. U+0081 is held because byte 81 gives it,
    // but U+0085 is not: byte 85 gives U+2026, and no other byte gives U+0085.
    void heldCharacters_data()
    {
        QTest::addColumn<int>("character");
        QTest::addColumn<bool>("held");
        QTest::newRow("A") << int('A') << true;
        QTest::newRow("tab") << 9 << true;
        QTest::newRow("euro") << 0x20AC << true;
        QTest::newRow("oe") << 0x0153 << true;
        QTest::newRow("undefined 81") << 0x81 << true;
        QTest::newRow("C1 control 85 (byte 85 is the ellipsis)") << 0x85 << false;
        QTest::newRow("A macron") << 0x0100 << false;
        QTest::newRow("Greek alpha") << 0x03B1 << false;
        QTest::newRow("en space") << 0x2002 << false;
        // A character past U+FFFF takes two QChars, and the check sees one at a time, so half of a
        // pair must be refused by itself.
        QTest::newRow("high surrogate") << 0xD83D << false;
        QTest::newRow("replacement character") << 0xFFFD << false;
    }

    void heldCharacters()
    {
        QFETCH(int, character);
        QFETCH(bool, held);
        QCOMPARE(HeldByWindows1252(QChar(char16_t(character))), held);
    }

    void aCharacterTheCodePageLacksIsNeverWrittenAsASubstitute()
    {
        // U+0113 (e with macron) has no byte in the code page. A plain "e" or "?" in its place
        // would change the user's text unnoticed, so an error is required; its wording is left
        // open here.
        QVERIFY(errorOf([] { EncodeWindows1252(u"caf\u0113"); }) != QStringLiteral("<none>"));
    }

    // ---- reading rules ----

    void lineBreaks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("one line") << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("LF only") << QByteArray("a\nb\nc") << QByteArray("a\r\nb\r\nc");
        QTest::newRow("CR only") << QByteArray("a\rb\rc") << QByteArray("a\r\nb\r\nc");
        // Only CR followed by LF makes a pair. Here the LF is a whole break and the CR starts
        // another, so two breaks come out.
        QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("CR CR is two") << QByteArray("a\r\rb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("LF LF is two") << QByteArray("a\n\nb") << QByteArray("a\r\n\r\nb");
        // The first CR stands alone and the second pairs with the LF: two breaks, not three.
        QTest::newRow("CR CR LF is two") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("mixed") << QByteArray("1\r\n2\n3\r4\n\r5") << QByteArray("1\r\n2\r\n3\r\n4\r\n\r\n5");
        QTest::newRow("final CR LF kept") << QByteArray("a\r\n") << QByteArray("a\r\n");
        QTest::newRow("final LF") << QByteArray("a\n") << QByteArray("a\r\n");
        QTest::newRow("final CR") << QByteArray("a\r") << QByteArray("a\r\n");
        QTest::newRow("only a break") << QByteArray("\n") << QByteArray("\r\n");
        // The length is given because QByteArray would otherwise stop at the NUL in the literal;
        // the 8 counts the NUL as one byte.
        QTest::newRow("NUL ends the text") << QByteArray("ab\0cd\nef", 8) << QByteArray("ab");
        QTest::newRow("NUL first") << QByteArray("\0abc", 4) << QByteArray();
        QTest::newRow("CR before NUL is a break") << QByteArray("a\r\0b", 4) << QByteArray("a\r\n");
        QTest::newRow("other control bytes kept")
            << QByteArray("\t\x01\x0B\x0C\x1A\x7F") << QByteArray("\t\x01\x0B\x0C\x1A\x7F");
    }

    // Each row goes through both ways of converting, the whole array at once and the piecewise
    // AdviceLineBreaks, which must give the same bytes.
    void lineBreaks()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, text);
        QCOMPARE(AdviceTextBytes(file), text);
        // The same, fed one byte at a time (a CR at the end of one piece, its LF at
        // the start of the next).
        QByteArray pieced;
        // One object serves the whole file, since it has to remember between calls that the last
        // byte was a CR. With a new object for each byte, "a\r\nb" would give two breaks.
        AdviceLineBreaks breaks;
        bool more = true;
        for (char byte : file) {
            // A false from feed() ends the input. With "a\r\0b" the loop stops at the NUL and
            // finish() is not called, so the break for the CR must already be in `pieced` by then.
            if (!(more = breaks.feed(QByteArrayView(&byte, 1), pieced)))
                break;
        }
        // finish() is for data that ran out without feed() ending it. After it, a last lone CR
        // must have given its full CR LF.
        if (more)
            breaks.finish(pieced);
        QCOMPARE(pieced, text);
    }

    // ---- files ----

    void readAndBackUp_data()
    {
        // `backup` serves twice: as the exact bytes expected in Conseils.bak and, once decoded, as
        // the text ReadAdviceFile must return.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("backup");
        QTest::newRow("CR LF file unchanged") << QByteArray("Un\r\nDeux\r\n") << QByteArray("Un\r\nDeux\r\n");
        QTest::newRow("without final break") << QByteArray("Un\r\nDeux") << QByteArray("Un\r\nDeux");
        QTest::newRow("LF only") << QByteArray("Un\nDeux\nTrois\n") << QByteArray("Un\r\nDeux\r\nTrois\r\n");
        QTest::newRow("CR only") << QByteArray("Un\rDeux") << QByteArray("Un\r\nDeux");
        QTest::newRow("mixed") << QByteArray("a\nb\rc\r\nd\n\re") << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\ne");
        // The NUL is added as an array of one byte because a C string literal joined with + would
        // be cut at it.
        QTest::newRow("NUL holding") << QByteArray("garde\r\nceci") + QByteArray(1, '\0') + "pas cela\r\n"
                                     << QByteArray("garde\r\nceci");
        QTest::newRow("accents") << QByteArray("arr\xEAt \x80 \x9C\xE9") << QByteArray("arr\xEAt \x80 \x9C\xE9");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QByteArray noNul = allBytes().mid(1) + QByteArray(1, '\0');
        QByteArray noNulBackup = allBytes().mid(1);
        // The order of the two replacements matters. LF is widened first; done second, it would
        // also match the LF just added after the CR and give CR CR LF. Going up, LF (0A) and CR
        // (0D) are not neighbours, so they are two breaks, and the 255 bytes before the NUL become
        // 257.
        noNulBackup.replace(QByteArray("\x0A"), QByteArray("\r\n"));
        noNulBackup.replace(QByteArray("\x0C\x0D"), QByteArray("\x0C\r\n"));
        QTest::newRow("all 256 byte values, NUL last") << noNul << noNulBackup;
        QTest::newRow("all 256 byte values in order: NUL first") << allBytes() << QByteArray();
        QByteArray reversed = allBytes();
        std::reverse(reversed.begin(), reversed.end());
        // Counting down, the NUL is last and left(255) drops it. CR comes before LF but with 0C
        // and 0B between them, so they are again two breaks. The second pattern includes the
        // neighbours 0B and 09 so that it can't match the LF added by the first.
        QByteArray reversedBackup = reversed.left(255);
        reversedBackup.replace(QByteArray("\x0D\x0C"), QByteArray("\r\n\x0C"));
        reversedBackup.replace(QByteArray("\x0B\x0A\x09"), QByteArray("\x0B\r\n\x09"));
        QTest::newRow("all 256 byte values from 255 down") << reversed << reversedBackup;
    }

    // The backup is made from the text as read, not copied from the file, so it holds the
    // converted breaks and nothing from the NUL on. Reading it again changes nothing more, as its
    // breaks are already CR LF.
    void readAndBackUp()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, backup);
        writeBytes(path("Conseils.vlx"), file);
        const QString text = ReadAdviceFile(QStringLiteral("Conseils.vlx"));
        QCOMPARE(text, DecodeWindows1252(backup));
        WriteAdviceFile(BackupFileName(QStringLiteral("Conseils.vlx")), text);
        QCOMPARE(readBytes(path("Conseils.bak")), backup);
        // The advice file itself is only read.
        QCOMPARE(readBytes(path("Conseils.vlx")), file);
        // And the backup reads back as the same text.
        QCOMPARE(ReadAdviceFile(QStringLiteral("Conseils.bak")), text);
    }

    void allByteValuesButTheLineBreaksSurvive()
    {
        // Every byte value but NUL, CR and LF, each present once, comes back as it was.
        QByteArray file = allBytes().mid(1);
        // Each value is present once, so removing the first match removes it entirely. From 256
        // values, less NUL, CR and LF, 253 remain.
        file.remove(file.indexOf('\r'), 1);
        file.remove(file.indexOf('\n'), 1);
        writeBytes(path("Conseils.vlx"), file);
        WriteAdviceFile(QStringLiteral("Conseils.bak"), ReadAdviceFile(QStringLiteral("Conseils.vlx")));
        QCOMPARE(readBytes(path("Conseils.bak")), file);
        QCOMPARE(readBytes(path("Conseils.bak")).size(), 253);
    }

    // The limit applies to the text after conversion, not to the size of the file. A CR LF counts
    // as two characters, and what follows a NUL does not count.
    void capacity_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("fits");
        const QByteArray full(AdviceCapacity, 'x');
        QTest::newRow("exactly the capacity") << full << true;
        QTest::newRow("one character more") << full + 'x' << false;
        QTest::newRow("far more") << QByteArray(3 * AdviceCapacity, 'y') << false;
        QByteArray breaks = QByteArray(AdviceCapacity - 2, 'x') + "\r\n";
        QTest::newRow("full, ending with CR LF") << breaks << true;
        // 2/3 of the capacity in bytes, but each LF becomes CR LF: over the capacity.
        QTest::newRow("LF-only file whose text passes the capacity")
            << QByteArray(AdviceCapacity * 2 / 3, '\n') << false;
        // The file is over twice the capacity, yet the text is only the five letters before the
        // NUL, so it must be accepted.
        QTest::newRow("too long, but a NUL ends the text early")
            << QByteArray("court\0", 6) + QByteArray(2 * AdviceCapacity, 'z') << true;
    }

    void capacity()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, fits);
        writeBytes(path("Conseils.vlx"), file);
        const QString error = errorOf([] { ReadAdviceFile(QStringLiteral("Conseils.vlx")); });
        QCOMPARE(error, fits ? QStringLiteral("<none>") : QStringLiteral("Le texte dépasse la capacité du mémo"));
    }

    void missingFile()
    {
        QCOMPARE(errorOf([] { ReadAdviceFile(QStringLiteral("Conseils.vlx")); }),
                 QStringLiteral("Impossible d'ouvrir le fichier Conseils.vlx"));
        // A failed read must not leave an empty file behind, which the next read would accept as
        // an empty text.
        QVERIFY(!QFile::exists(path("Conseils.vlx")));
    }

    void aDanglingLinkIsAMissingFile()
    {
#ifdef Q_OS_WIN
        QSKIP("on Windows QFile::link makes a shortcut, which file access reads as an ordinary file");
#endif
        QVERIFY(QFile::link(path("nowhere"), path("Conseils.vlx")));
        QCOMPARE(errorOf([] { ReadAdviceFile(QStringLiteral("Conseils.vlx")); }),
                 QStringLiteral("Impossible d'ouvrir le fichier Conseils.vlx"));
    }

    void theMessageNamesTheFileAsPassed()
    {
        // The folder "sous" does not exist. The message must repeat the argument unchanged,
        // neither cut down to the file name nor made into a full path.
        QCOMPARE(errorOf([] { ReadAdviceFile(QStringLiteral("./sous/Conseils.vlx")); }),
                 QStringLiteral("Impossible d'ouvrir le fichier ./sous/Conseils.vlx"));
    }

    // ---- writing rules ----

    void writing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty text, 0 bytes") << QString() << QByteArray();
        QTest::newRow("no final break added") << QStringLiteral("Un\r\nDeux") << QByteArray("Un\r\nDeux");
        QTest::newRow("final break kept") << QStringLiteral("Un\r\n") << QByteArray("Un\r\n");
        QTest::newRow("empty lines") << QStringLiteral("\r\n\r\n") << QByteArray("\r\n\r\n");
        // Each character gives one byte, 17 in all: the euro is 80, the dash 97 and the oe
        // ligature 9C.
        QTest::newRow("accents and euro") << QStringLiteral(u"Arrêt : 5 € — œuf")
                                          << QByteArray("Arr\xEAt : 5 \x80 \x97 \x9C"
                                                        "uf");
    }

    void writing()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Over a longer earlier file: emptied and rewritten.
        writeBytes(path("Conseils.vlx"), QByteArray(5000, 'o'));
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), text);
        QCOMPARE(readBytes(path("Conseils.vlx")), bytes);
        // Nothing else is left in the folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"Conseils.vlx"});
    }

    // init() has emptied the folder, so this save has no earlier file to replace or to take
    // permissions from.
    void writingCreatesTheFile()
    {
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), QStringLiteral("neuf"));
        QCOMPARE(readBytes(path("Conseils.vlx")), QByteArray("neuf"));
    }

    void writingKeepsThePermissions()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows keeps no owner, group and other permission bits, only a read-only attribute");
#endif
        writeBytes(path("Conseils.vlx"), "ancien");
        QVERIFY(QFile::setPermissions(path("Conseils.vlx"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), QStringLiteral("nouveau"));
        // Qt gives permissions as hexadecimal digits for owner, current user, group and others.
        // The mask 0x7077 leaves out the current user's digit, which depends on who runs the test.
        // Owner read and write plus group read is then 0x6040, even if Qt reports 0x6640.
        const QFile::Permissions ownerGroupOther(0x7077);
        QCOMPARE(QFile::permissions(path("Conseils.vlx")) & ownerGroupOther,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }

    void writingThroughALinkWritesItsTarget()
    {
#ifdef Q_OS_WIN
        QSKIP("on Windows QFile::link makes a shortcut, which file access reads as an ordinary file");
#endif
        writeBytes(path("cible.txt"), "ancien");
        QVERIFY(QFile::link(path("cible.txt"), path("Conseils.vlx")));
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), QStringLiteral("nouveau"));
        // A save that replaced the name itself would leave an ordinary file here and the old text
        // in the target, so both are checked.
        QVERIFY(QFileInfo(path("Conseils.vlx")).isSymLink());
        QCOMPARE(readBytes(path("cible.txt")), QByteArray("nouveau"));
    }

    // Another program writes the file at the last moment, when the save looks at it right
    // before replacing it: nothing is replaced, no temporary file is left behind, and the
    // other program's text stays. A look that finds it unchanged lets the save replace it.
    void aLastLookBeforeTheReplacement_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("replaced by a new file") << false;
        QTest::newRow("rewritten in place (a file with two names)") << true;
    }

    void aLastLookBeforeTheReplacement()
    {
        QFETCH(bool, inPlace);
        writeBytes(path("Conseils.vlx"), "ancien");
        QStringList names = {"Conseils.vlx"};
        // A new file put under one name would leave the other name on the old text. A second hard
        // link therefore makes the save rewrite the file in place, the other path this test has to
        // cover.
        if (inPlace) {
            std::filesystem::create_hard_link(QFile::encodeName(path("Conseils.vlx")).toStdString(),
                                              QFile::encodeName(path("Autre nom.vlx")).toStdString());
            // entryList() returns names in sorted order and the comparison depends on order, so
            // "Autre nom.vlx" has to come first.
            names.prepend("Autre nom.vlx");
        }
        int looks = 0;
        // The callback plays both parts: it writes the file as the other program would, then
        // returns false to report the change. The save must then give up and return false itself.
        const bool written = WriteAdviceFileIfUnchanged(QStringLiteral("Conseils.vlx"), QStringLiteral("nouveau"), [&] {
            ++looks;
            writeBytes(path("Conseils.vlx"), "autre programme");
            return false;
        });
        QVERIFY(!written);
        QCOMPARE(looks, 1);
        QCOMPARE(readBytes(path("Conseils.vlx")), QByteArray("autre programme"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), names);

        // `looks` keeps counting from the first save, so 2 afterwards means one look for each
        // save. This save starts from the other program's text, and true lets it go ahead.
        QVERIFY(WriteAdviceFileIfUnchanged(QStringLiteral("Conseils.vlx"), QStringLiteral("nouveau"), [&] {
            ++looks;
            return true;
        }));
        QCOMPARE(looks, 2);
        QCOMPARE(readBytes(path("Conseils.vlx")), QByteArray("nouveau"));
        if (inPlace)
            QCOMPARE(readBytes(path("Autre nom.vlx")), QByteArray("nouveau"));
    }

    // Only the last extension is replaced, and a name without one gets .bak added. The dot in
    // "dossier.v1/Conseils" belongs to the folder and must not be taken for the start of an
    // extension.
    void backupName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("backup");
        QTest::newRow("advice file") << "Conseils.vlx"
                                     << "Conseils.bak";
        QTest::newRow("no extension") << "Conseils"
                                      << "Conseils.bak";
        QTest::newRow("two dots") << "mes.conseils.vlx"
                                  << "mes.conseils.bak";
        QTest::newRow("dot in a folder") << "dossier.v1/Conseils"
                                         << "dossier.v1/Conseils.bak";
    }

    void backupName()
    {
        QFETCH(QString, name);
        QFETCH(QString, backup);
        QCOMPARE(BackupFileName(name), backup);
    }
};

QTEST_GUILESS_MAIN(TestAdviceFile)
#include "tst_advicefile.moc"
