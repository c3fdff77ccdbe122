// The advice file when the system says no: each failure gives its message, and the
// previous Conseils.vlx stays whole, byte for byte. And what a write keeps of the file:
// its owner, group and permissions, all its names (hard links), and its place in a
// folder that lets no new file be made (the file is then rewritten in place). The
// failures are real ones, made for the test; the tests run as root too, so they use what
// stops root as well (an immutable file or folder, a file size limit, a full file system
// of two kinds, a device that refuses writes) and say so when the mechanism is not
// available here.
#include "core/encoding/windows1252.h"
#include "core/followup/advicefile.h"
#include "core/product/errors.h"

#include "tests/support/immutable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray PreviousAdvice = "Ancien conseil\r\nà garder tel quel\r\n";
const QString CannotCreate = QStringLiteral("Impossible de créer le fichier Conseils.vlx");
const QString CannotOpen = QStringLiteral("Impossible d'ouvrir le fichier Conseils.vlx");
const QString WriteFailed = QStringLiteral("Erreur d'écriture dans le flux");
const char NoImmutable[] = "this file system has no immutable attribute (chattr +i) for the test to use";

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

template<typename Action> QString errorOf(Action action)
{
    try {
        action();
    } catch (const VolutrixError &error) {
        return error.message();
    }
    return QStringLiteral("<none>");
}

// A long text, well past every limit the tests set.
QString longText()
{
    QString text;
    while (text.size() < 40000)
        text += QStringLiteral("Buvez de l'eau, marchez, respirez.\r\n");
    return text;
}

// The file size limit of the process for the time of a test (what ulimit -f does).
// Going past it makes write() fail with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_previous {};
    void (*m_previousHandler)(int) = nullptr;
    bool m_set = false;
};

} // namespace

class TestAdviceFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousFolder;
    QStringList m_immutable; // cleared again after each test
    QString m_mountPoint; // unmounted after each test

    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }

    // The folder holds no file but the ones named: no temporary file was left behind.
    void verifyFolderHolds(const QString &folder, const QStringList &names)
    {
        QStringList held =
            QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        held.sort();
        QStringList expected = names;
        expected.sort();
        QCOMPARE(held, expected);
    }

    bool makeImmutable(const QString &path)
    {
        if (!setImmutable(path, true))
            return false;
        m_immutable << path;
        return true;
    }

    // The test folder lets its files be written but no file be made in it.
    bool makeFolderMakeNoFile()
    {
        // Root writes into a folder whatever its permissions: it is made immutable.
        if (::geteuid() == 0)
            return makeImmutable(m_dir->path());
        return QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner);
    }

    // Mounts a small file system of the kind named at `mountPoint` (unmounted after the
    // test), or skips the test where this machine does not let the test mount one.
    void mountSmallFileSystem(const QString &fileSystem, const QString &mountPoint)
    {
        const QByteArray at = QFile::encodeName(mountPoint);
        if (fileSystem == QLatin1String("tmpfs")) {
            if (::mount("volutrix-test", at.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
                QSKIP("no small file system can be mounted here (mounting needs root and the right to mount)");
            m_mountPoint = mountPoint;
            return;
        }
        // A 256 KiB image of 1 KiB blocks, none kept for root, mounted through a loop device.
        const QString image = path("petit.img");
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.") + fileSystem,
                                                            {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        QVERIFY2(!mkfs.isEmpty(), "mkfs.ext2 is missing (e2fsprogs, which scripts/install-deps installs)");
        QProcess make;
        make.start(mkfs, {"-q", "-F", "-b", "1024", "-m", "0", image, "256"});
        QVERIFY(make.waitForFinished(60000));
        QCOMPARE(make.exitCode(), 0);
        if (::geteuid() != 0)
            QSKIP("mounting a file system image takes root");
        QProcess mount;
        mount.start(QStringLiteral("mount"), {"-t", fileSystem, "-o", "loop,nosuid,nodev", image, mountPoint});
        QVERIFY(mount.waitForFinished(60000));
        if (mount.exitCode() != 0)
            QSKIP(qPrintable(QStringLiteral("this machine lets no image be mounted through a loop device: %1")
                                 .arg(QString::fromLocal8Bit(mount.readAllStandardError()).trimmed())));
        m_mountPoint = mountPoint;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        QVERIFY(writeBytes(path("Conseils.vlx"), PreviousAdvice));
    }

    void cleanup()
    {
        for (const QString &p : std::as_const(m_immutable))
            setImmutable(p, false);
        m_immutable.clear();
        QDir::setCurrent(m_previousFolder);
        if (!m_mountPoint.isEmpty()) {
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
            m_mountPoint.clear();
        }
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_dir.reset();
    }

    // ---- saving ----

    void readOnlyFile()
    {
        // No write permission for anyone: read-only for root as well.
        QVERIFY(QFile::setPermissions(path("Conseils.vlx"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QCOMPARE(errorOf([] { WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText()); }), CannotCreate);
        QCOMPARE(readBytes(path("Conseils.vlx")), PreviousAdvice);
        verifyFolderHolds(m_dir->path(), {"Conseils.vlx"});
    }

    void immutableFile()
    {
        if (!makeImmutable(path("Conseils.vlx")))
            QSKIP(NoImmutable);
        QCOMPARE(errorOf([] { WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText()); }), CannotCreate);
        QCOMPARE(readBytes(path("Conseils.vlx")), PreviousAdvice);
        verifyFolderHolds(m_dir->path(), {"Conseils.vlx"});
    }

    // A folder that lets its files be written but no file be made: the file is emptied
    // and rewritten in place, to the length of the new text.
    void onlyTheFileIsWritable()
    {
        if (!makeFolderMakeNoFile())
            QSKIP(NoImmutable);
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText());
        QCOMPARE(readBytes(path("Conseils.vlx")), EncodeWindows1252(longText()));
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), QStringLiteral("Plus court\r\n"));
        QCOMPARE(readBytes(path("Conseils.vlx")), QByteArray("Plus court\r\n"));
        verifyFolderHolds(m_dir->path(), {"Conseils.vlx"});
    }

    void neitherTheFolderNorTheFileIsWritable()
    {
        if (!makeFolderMakeNoFile() || !makeImmutable(path("Conseils.vlx")))
            QSKIP(NoImmutable);
        QCOMPARE(errorOf([] { WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText()); }), CannotCreate);
        QCOMPARE(readBytes(path("Conseils.vlx")), PreviousAdvice);
        verifyFolderHolds(m_dir->path(), {"Conseils.vlx"});
    }

    void rewrittenInPlaceOnADiskThatTakesNoMore()
    {
        // The room for the longer text is taken before a byte is written: the file stays
        // as it was when there is none.
        if (!makeFolderMakeNoFile())
            QSKIP(NoImmutable);
        FileSizeLimit limit(4096);
        if (!limit.isSet())
            QSKIP("the file size limit cannot be set here");
        QCOMPARE(errorOf([] { WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText()); }), WriteFailed);
        QCOMPARE(readBytes(path("Conseils.vlx")), PreviousAdvice);
    }

    void aFileWithSeveralNamesIsRewrittenForAllOfThem()
    {
        // A hard link gives the same file under another name: both give the new text.
        QCOMPARE(::link(QFile::encodeName(path("Conseils.vlx")).constData(),
                        QFile::encodeName(path("Autre nom.vlx")).constData()),
                 0);
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText());
        QCOMPARE(readBytes(path("Conseils.vlx")), EncodeWindows1252(longText()));
        QCOMPARE(readBytes(path("Autre nom.vlx")), EncodeWindows1252(longText()));
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(path("Conseils.vlx")).constData(), &status), 0);
        QCOMPARE(int(status.st_nlink), 2);
        verifyFolderHolds(m_dir->path(), {"Autre nom.vlx", "Conseils.vlx"});
    }

    void ownerGroupAndPermissionsAreKept_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("replaced by a new file") << false;
        QTest::newRow("rewritten in place") << true;
    }

    void ownerGroupAndPermissionsAreKept()
    {
        QFETCH(bool, inPlace);
        if (::geteuid() != 0)
            QSKIP("giving the file to another user takes root");
        // The file belongs to another user, whose group may write it.
        const QByteArray name = QFile::encodeName(path("Conseils.vlx"));
        const uid_t other = 65534; // nobody
        const gid_t otherGroup = 65534;
        QCOMPARE(::chown(name.constData(), other, otherGroup), 0);
        QCOMPARE(::chmod(name.constData(), 0664), 0);
        if (inPlace && !makeFolderMakeNoFile())
            QSKIP(NoImmutable);
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText());
        QCOMPARE(readBytes(path("Conseils.vlx")), EncodeWindows1252(longText()));
        struct stat status = {};
        QCOMPARE(::stat(name.constData(), &status), 0);
        QCOMPARE(status.st_uid, other);
        QCOMPARE(status.st_gid, otherGroup);
        QCOMPARE(status.st_mode & 07777, mode_t(0664));
    }

    void aFolderOfThatName()
    {
        QVERIFY(QFile::remove(path("Conseils.vlx")));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Conseils.vlx")));
        QCOMPARE(errorOf([] { WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText()); }), CannotCreate);
        QVERIFY(QFileInfo(path("Conseils.vlx")).isDir());
        verifyFolderHolds(m_dir->path(), {"Conseils.vlx"});
    }

    void writeFailsPartWayAtTheFileSizeLimit_data()
    {
        QTest::addColumn<int>("textSize");
        // A short text is held in a buffer before it is written: its failure comes last.
        QTest::newRow("short text, 5 000 bytes") << 5000;
        QTest::newRow("long text, 40 000 bytes") << 40000;
    }

    void writeFailsPartWayAtTheFileSizeLimit()
    {
        // The system lets no file grow past 4 096 bytes.
        QFETCH(int, textSize);
        const QString text = longText().left(textSize);
        FileSizeLimit limit(4096);
        if (!limit.isSet())
            QSKIP("the file size limit cannot be set here");
        QCOMPARE(errorOf([&] { WriteAdviceFile(QStringLiteral("Conseils.vlx"), text); }), WriteFailed);
        QCOMPARE(readBytes(path("Conseils.vlx")), PreviousAdvice);
        verifyFolderHolds(m_dir->path(), {"Conseils.vlx"});
    }

    // A small file system made for the test: the advice file (with a second name, so that it
    // is rewritten in place), then a filler that takes all the room but 8 KiB, then a save
    // of 40 000 bytes. tmpfs can reserve room for a file; ext2 cannot (no fallocate), where
    // the C library's stand-in wrote zeros past the old text until the disk was full.
    void writeFailsPartWayOnAFullFileSystem_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("inPlace");
        for (const char *fileSystem : {"tmpfs", "ext2"}) {
            QTest::addRow("%s, replaced by a new file", fileSystem) << QString::fromLatin1(fileSystem) << false;
            QTest::addRow("%s, rewritten in place (a file with two names)", fileSystem)
                << QString::fromLatin1(fileSystem) << true;
        }
    }

    void writeFailsPartWayOnAFullFileSystem()
    {
        QFETCH(QString, fileSystem);
        QFETCH(bool, inPlace);
        const QString mountPoint = path("petit");
        QVERIFY(QDir().mkpath(mountPoint));
        mountSmallFileSystem(fileSystem, mountPoint);
        if (QTest::currentTestFailed() || m_mountPoint.isEmpty())
            return;
        QDir::setCurrent(mountPoint);
        QVERIFY(writeBytes(QStringLiteral("Conseils.vlx"), PreviousAdvice));
        QStringList names = {"Conseils.vlx", "remplissage"};
        if (fileSystem == QLatin1String("ext2"))
            names << "lost+found"; // made with the file system
        if (inPlace) {
            QCOMPARE(::link("Conseils.vlx", "Autre nom.vlx"), 0);
            names << "Autre nom.vlx";
        }
        {
            QFile filler(QStringLiteral("remplissage"));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'r');
            while (filler.write(block) == block.size()) { }
        }
        QVERIFY(QFile::resize(QStringLiteral("remplissage"), QFileInfo(QStringLiteral("remplissage")).size() - 8192));

        QCOMPARE(errorOf([] { WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText()); }), WriteFailed);
        // Byte for byte as it was, its length included, under both names.
        QCOMPARE(readBytes(QStringLiteral("Conseils.vlx")), PreviousAdvice);
        if (inPlace)
            QCOMPARE(readBytes(QStringLiteral("Autre nom.vlx")), PreviousAdvice);
        verifyFolderHolds(mountPoint, names);

        // With room again, the same save succeeds.
        QVERIFY(QFile::remove(QStringLiteral("remplissage")));
        WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText());
        QCOMPARE(readBytes(QStringLiteral("Conseils.vlx")), EncodeWindows1252(longText()));
        if (inPlace)
            QCOMPARE(readBytes(QStringLiteral("Autre nom.vlx")), EncodeWindows1252(longText()));
    }

    void aDeviceThatRefusesWrites()
    {
        if (!QFileInfo(QStringLiteral("/dev/full")).exists())
            QSKIP("this system has no /dev/full");
        QVERIFY(QFile::remove(path("Conseils.vlx")));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path("Conseils.vlx")));
        QCOMPARE(errorOf([] { WriteAdviceFile(QStringLiteral("Conseils.vlx"), longText()); }), WriteFailed);
        // The device is written in place, never replaced by a file.
        struct stat status = {};
        QCOMPARE(::stat("/dev/full", &status), 0);
        QVERIFY(S_ISCHR(status.st_mode));
        QCOMPARE(QFileInfo(path("Conseils.vlx")).symLinkTarget(), QStringLiteral("/dev/full"));
        verifyFolderHolds(m_dir->path(), {"Conseils.vlx"});
    }

    // ---- reading ----

    void unreadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link to a folder") << "link to folder";
        QTest::newRow("a link that leads nowhere") << "dangling link";
        QTest::newRow("a named pipe (no waiting for a writer)") << "pipe";
        QTest::newRow("a read that fails (EIO)") << "read fails";
        QTest::newRow("no read permission") << "no permission";
    }

    void unreadable()
    {
        QFETCH(QString, kind);
        QVERIFY(QFile::remove(path("Conseils.vlx")));
        QVERIFY(writeBytes(path("Conseils.bak"), "ancienne sauvegarde"));
        const QByteArray name = QFile::encodeName(path("Conseils.vlx"));
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(path("Conseils.vlx")));
        } else if (kind == "link to folder") {
            QVERIFY(QDir().mkdir(path("dossier")));
            QVERIFY(QFile::link(path("dossier"), path("Conseils.vlx")));
        } else if (kind == "dangling link") {
            QVERIFY(QFile::link(path("nulle-part"), path("Conseils.vlx")));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        } else if (kind == "read fails") {
            // The first page of the process's own memory is never mapped: reading it
            // fails with an input/output error, for root as well.
            if (!QFileInfo(QStringLiteral("/proc/self/mem")).exists())
                QSKIP("this system has no /proc/self/mem");
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path("Conseils.vlx")));
        } else if (kind == "no permission") {
            if (::geteuid() == 0)
                QSKIP("root reads a file whatever its permissions; the failing read covers it");
            QVERIFY(writeBytes(path("Conseils.vlx"), PreviousAdvice));
            QVERIFY(QFile::setPermissions(path("Conseils.vlx"), QFile::WriteOwner));
        }
        QCOMPARE(errorOf([] { ReadAdviceFile(QStringLiteral("Conseils.vlx")); }), CannotOpen);
        QCOMPARE(readBytes(path("Conseils.bak")), QByteArray("ancienne sauvegarde"));
    }

    void anEndlessDeviceIsReadOnlyUpToItsNul()
    {
        if (!QFileInfo(QStringLiteral("/dev/zero")).exists())
            QSKIP("this system has no /dev/zero");
        QVERIFY(QFile::remove(path("Conseils.vlx")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("Conseils.vlx")));
        QCOMPARE(ReadAdviceFile(QStringLiteral("Conseils.vlx")), QString());
    }
};

QTEST_GUILESS_MAIN(TestAdviceFaults)
#include "tst_advicefaults.moc"
