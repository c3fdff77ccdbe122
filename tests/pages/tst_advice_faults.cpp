// "&Enregistrer" when the advice file cannot be written: the message in the error box,
// the box back to viewing with the typed text kept and its scroll bars as they were,
// and the previous Conseils.vlx whole, byte for byte. Real failures, that stop root too.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/immutable.h"

#include <QPushButton>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

class TestAdviceFaults : public GuiFixture
{
    Q_OBJECT

    QStringList m_immutable;

    QString inFolder(const QString &name) const { return QDir(workingFolder()).filePath(name); }

private slots:
    void cleanup()
    {
        for (const QString &path : std::as_const(m_immutable))
            setImmutable(path, false);
        m_immutable.clear();
        stopWindow();
    }

    void saveFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString cannotCreate = QStringLiteral("Impossible de créer le fichier Conseils.vlx.");
        QTest::newRow("read-only file") << "read-only" << cannotCreate;
        QTest::newRow("immutable file") << "immutable file" << cannotCreate;
        QTest::newRow("a folder of that name") << "directory" << cannotCreate;
        QTest::newRow("write fails part-way") << "file size limit" << QStringLiteral("Erreur d'écriture dans le flux.");
    }

    void saveFails()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        TfrmVolutrix *w = startWindow();
        const FollowUpPageDriver page(w);
        w->ui()->ConseilsSevrage1->trigger();
        AdviceMemo *box = page.advice();
        const QByteArray previous = readFile(QStringLiteral("Conseils.vlx"));

        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        QString typed;
        for (int i = 0; i < 400; ++i)
            typed += QStringLiteral("Nouveau conseil numéro %1.\n").arg(i);
        box->insertPlainText(typed);
        const QString held = box->adviceText();

        if (kind == "read-only") {
            QVERIFY(QFile::setPermissions(inFolder("Conseils.vlx"),
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (kind == "immutable file") {
            const QString path = inFolder("Conseils.vlx");
            if (!setImmutable(path, true))
                QSKIP("this file system has no immutable attribute (chattr +i) for the test to use");
            m_immutable << path;
        } else if (kind == "directory") {
            QVERIFY(QFile::remove(inFolder("Conseils.vlx")));
            QVERIFY(QDir(workingFolder()).mkdir(QStringLiteral("Conseils.vlx")));
        }

        takeShown();
        if (kind == "file size limit") {
            // No file may grow past 4 096 bytes while the text of some 11 000 is saved.
            auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit before {};
            ::getrlimit(RLIMIT_FSIZE, &before);
            rlimit limit = before;
            limit.rlim_cur = 4096;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                QSKIP("the file size limit cannot be set here");
            page.click(page.ui().btnEnregistrer);
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, previousHandler);
        } else {
            page.click(page.ui().btnEnregistrer);
        }

        QCOMPARE(takeErrors(), QStringList {message});
        // Back to viewing, the typed text kept, "&Enregistrer" disabled ...
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->background(), QColor(0xE8, 0xE8, 0xE8));
        QVERIFY(!page.ui().btnEnregistrer->isEnabled());
        QVERIFY(page.ui().btnModifier->isEnabled());
        QCOMPARE(box->adviceText(), held);
        // ... the scroll-bar step skipped: the vertical bar of the start stays ...
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // ... and the previous file whole, with nothing left beside it.
        if (kind == "directory") {
            QVERIFY(QFileInfo(inFolder("Conseils.vlx")).isDir());
        } else {
            QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), previous);
        }
        QStringList files =
            QDir(workingFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        files.sort();
        QCOMPARE(files, (QStringList {"Conseils.bak", "Conseils.vlx"}));
    }

    void savedWhenOnlyTheFileIsWritable()
    {
        // A folder that lets its files be written but no file be made in it (root writes
        // into any folder but an immutable one): the file is rewritten in place.
        const FollowUpPageDriver page(startWindow());
        const QString folder = workingFolder();
        if (::geteuid() == 0) {
            if (!setImmutable(folder, true))
                QSKIP("this file system has no immutable attribute (chattr +i) for the test to use");
            m_immutable << folder;
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        page.advice()->insertPlainText(QStringLiteral("Conseil enregistré\ndans le fichier même"));
        page.click(page.ui().btnEnregistrer);
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")),
                 QByteArray("Conseil enregistr\xE9\r\ndans le fichier m\xEAme"));
        QVERIFY(page.advice()->isReadOnly());
        QVERIFY(!page.ui().btnEnregistrer->isEnabled());
        QCOMPARE(page.advice()->verticalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOff); // two lines: no bar
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void aSaveThatFailedCanBeDoneAgain()
    {
        const FollowUpPageDriver page(startWindow());
        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        page.advice()->insertPlainText(QStringLiteral("Deuxième essai"));
        QVERIFY(QFile::remove(inFolder("Conseils.vlx")));
        QVERIFY(QDir(workingFolder()).mkdir(QStringLiteral("Conseils.vlx")));
        page.click(page.ui().btnEnregistrer);
        QCOMPARE(takeErrors(), QStringList {"Impossible de créer le fichier Conseils.vlx."});
        // The folder gone, "&Modifier" clears the text: the typed text is lost, as
        // the box was left in viewing; what is typed again is saved.
        QVERIFY(QDir(inFolder("Conseils.vlx")).removeRecursively());
        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        page.advice()->insertPlainText(QStringLiteral("Troisième essai"));
        page.click(page.ui().btnEnregistrer);
        QVERIFY(takeErrors().isEmpty());
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Troisi\xE8me essai"));
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestAdviceFaults)
#include "tst_advice_faults.moc"
