// Start-up of the window with its advice file: loaded into the box and backed up, then
// page 1; or, when the file cannot be read, is too large, or its backup cannot be
// written, the error box before the window and the window on page 4 with the focus on
// the first scale. Real files in a temporary working folder.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"
#include "widgets/scales/rxslider.h"

#include "core/followup/advicefile.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/immutable.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// An unreadable or absent file gives the marker "<missing>" instead of an empty array, so a
// comparison tells "no file" from "an empty file" and the failure message shows which it was.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Replaces whatever the file held; true only when it opened and every byte was accepted.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// A test gets its window in one of two ways: startWindow() of the fixture, given the bytes of the
// advice file, or startPrepared() below, when the folder itself must be arranged first. cleanup()
// ends both kinds, so a test may return early from a failed check.
class TestStartup : public GuiFixture
{
    Q_OBJECT

    // A start in a folder prepared by the test (what the shared fixture cannot set up:
    // a folder of the advice file's name, a limit on file sizes).
    std::unique_ptr<QTemporaryDir> m_folder;
    // Owned here and set only through startPrepared(), by itself or by the callback it is given.
    // cleanup() destroys it before the folder it was started in.
    std::unique_ptr<TfrmVolutrix> m_window;
    // Empty unless startPrepared() has run since the last cleanup, which uses that to know whether
    // there is a folder to return to.
    QString m_previousFolder;
    bool m_immutableFolder = false; // made so by the test, to be undone

    QString inFolder(const QString &name) const { return QDir(m_folder->path()).filePath(name); }

    // prepare() runs with the new folder as the current one and before any window exists. A
    // duringCreation callback replaces the creation of the window and must fill m_window itself,
    // since it is dereferenced right after. A QVERIFY that fails inside either callback leaves
    // only that callback: the failure is recorded, but the start goes on.
    TfrmVolutrix *startPrepared(const std::function<void()> &prepare, const std::function<void()> &duringCreation = {})
    {
        // The script is set before the window is created, because the error box comes up inside
        // its constructor.
        dialogScript() = DialogScript();
        dialogScript().errorBoxesAnswered = true;
        m_folder = std::make_unique<QTemporaryDir>();
        m_previousFolder = QDir::currentPath();
        // The folder becomes current before prepare(), which may then use bare names, as the
        // mkfifo call for the named pipe does.
        QDir::setCurrent(m_folder->path());
        prepare();
        if (duringCreation)
            duringCreation();
        else
            m_window = std::make_unique<TfrmVolutrix>();
        m_window->show();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the focus checks depend on it.
        m_window->activateWindow();
        (void)QTest::qWaitForWindowExposed(m_window.get());
        return m_window.get();
    }

    // As a failed check here returns only from this helper, the calling test carries on with its
    // own checks.
    void verifyOpenedOnPage4(TfrmVolutrix *w)
    {
        QCOMPARE(w->ui()->PageControl1->currentIndex(), 3);
        const auto *ui = w->ui();
        // The outer parentheses keep the preprocessor from taking the commas inside the braces as
        // separators of macro arguments.
        QCOMPARE((QList<bool> {ui->Votreconsommation1->isChecked(), ui->TestdeFagerstrm1->isChecked(),
                               ui->TestdeMotivation1->isChecked(), ui->ConseilsSevrage1->isChecked()}),
                 (QList<bool> {false, false, false, true}));
        // Retried, as the focus arrives through the event loop once the window is active. The cast
        // gives both sides the same type, which the comparison needs.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(FollowUpPageDriver(w).ui().RxSlider1));
    }

    void verifyOpenedOnPage1(TfrmVolutrix *w)
    {
        QCOMPARE(w->ui()->PageControl1->currentIndex(), 0);
        QVERIFY(w->ui()->Votreconsommation1->isChecked());
        QVERIFY(!w->ui()->ConseilsSevrage1->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ConsumptionPageDriver(w).ui().edNicotinePC));
    }

private slots:
    // Qt Test runs this after every data row, failed and skipped ones included. The order matters:
    // window closed, working folder restored, protection lifted from the temporary folder, folder
    // deleted.
    void cleanup()
    {
        stopWindow();
        if (m_window) {
            // Closing asks the quit question; the "Oui" goes ahead of any answers the test left in
            // the script.
            dialogScript().answers.prepend(DialogButton::Oui);
            m_window->close();
            m_window.reset();
        }
        // Done before the folder is deleted, so that the process is not left in a directory that
        // no longer exists.
        if (!m_previousFolder.isEmpty())
            QDir::setCurrent(m_previousFolder);
        m_previousFolder.clear();
        if (m_folder) {
            // Reads and clears the flag in one step. The attribute has to go first: an immutable
            // folder refuses a change of permissions as well as the removal of its files.
            if (std::exchange(m_immutableFolder, false))
                setImmutable(m_folder->path(), false);
            // backupRewrittenWhenOnlyItIsWritable may have taken away the write permission,
            // without which the files inside could not be deleted.
            QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_folder.reset();
    }

    // Each row gives the bytes on disk, the backup expected and the lines expected in the box. CR,
    // LF and CR LF each count as one break and come out as CR LF; a final break adds no line, and
    // a missing one is not added.
    void normalStart_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("backup");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF, final break")
            << QByteArray("Un\r\nDeux\r\n") << QByteArray("Un\r\nDeux\r\n") << QStringList {"Un", "Deux"};
        QTest::newRow("no final break") << QByteArray("Un\r\nDeux") << QByteArray("Un\r\nDeux")
                                        << QStringList {"Un", "Deux"};
        QTest::newRow("LF only") << QByteArray("Un\nDeux\nTrois") << QByteArray("Un\r\nDeux\r\nTrois")
                                 << QStringList {"Un", "Deux", "Trois"};
        QTest::newRow("CR only") << QByteArray("Un\rDeux\r") << QByteArray("Un\r\nDeux\r\n")
                                 << QStringList {"Un", "Deux"};
        // LF followed by CR is two breaks, not a pair: "d\n\re" gives d, an empty line, then e.
        QTest::newRow("mixed") << QByteArray("a\nb\r\nc\rd\n\re") << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\ne")
                               << QStringList {"a", "b", "c", "d", "", "e"};
        // The length is given because the constructor would otherwise stop at the NUL: 4 bytes
        // before it, the NUL, and 6 after make 11.
        QTest::newRow("NUL ends it") << QByteArray("vu\r\n\0pas vu", 11) << QByteArray("vu\r\n") << QStringList {"vu"};
        QTest::newRow("empty file") << QByteArray() << QByteArray() << QStringList {};
        // The bytes are Windows-1252: EA is ê, 80 is €, 93 and 94 the curly quotes, 9C is œ. They
        // must come back as the same single bytes in the backup.
        QTest::newRow("accents") << QByteArray("Arr\xEAtez \x80 \x93\x9C\x94")
                                 << QByteArray("Arr\xEAtez \x80 \x93\x9C\x94")
                                 << QStringList {QStringLiteral(u"Arrêtez € “œ”")};
    }

    void normalStart()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, backup);
        QFETCH(QStringList, lines);
        TfrmVolutrix *w = startWindow(file);
        const FollowUpPageDriver page(w);
        QVERIFY(takeErrors().isEmpty());
        verifyOpenedOnPage1(w);
        AdviceMemo *box = page.advice();
        QCOMPARE(box->shownLines(), lines);
        QCOMPARE(readFile(QStringLiteral("Conseils.bak")), backup);
        // The start must leave the advice file itself as it was, with its own line breaks.
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), file);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(box->isReadOnly());
    }

    void everyByteButTheLineBreaksGoesThroughTheBoxUnchanged()
    {
        // The backup is written from the box: the box holds each of the 255 other byte
        // values as its own character, the no-break space and the five undefined ones too.
        QByteArray file;
        for (int b = 1; b < 256; ++b)
            file.append(char(b));
        // Ends the text for the box; what follows must reach neither the box nor the backup.
        file.append('\0');
        file.append("after the NUL");
        const FollowUpPageDriver page(startWindow(file));
        QVERIFY(takeErrors().isEmpty());
        // Bytes 1 to 255, thus without the NUL and its tail.
        QByteArray expected = file.left(255);
        expected.replace("\x0A", "\r\n");
        // The lone CR is found by the 0C before it. Replacing every CR would also hit the one just
        // put before the LF, and turn that break into two.
        expected.replace("\x0C\x0D", "\x0C\r\n");
        QCOMPARE(readFile(QStringLiteral("Conseils.bak")), expected);
        QCOMPARE(page.advice()->adviceText().size(), 257); // 255 characters, LF and CR each now CR LF
    }

    void missingAdviceFile()
    {
        // The error box comes before the window, which then opens on page 4.
        bool windowShownBeforeTheBox = false;
        QString shown;
        QStringList buttons;
        dialogScript() = DialogScript();
        // Looks at the box while it is still open: it notes whether a main window is already
        // visible, keeps the texts, then clicks the button so that the constructor can go on.
        whenDialogOpens([&](QWidget *dialog) {
            for (QWidget *top : QApplication::topLevelWidgets())
                windowShownBeforeTheBox |= qobject_cast<TfrmVolutrix *>(top) && top->isVisible();
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            QCOMPARE(box->icon(), QMessageBox::Critical);
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            box->buttons().first()->click();
        });
        // No Conseils.vlx is written, which is the case under test; the old backup is there to
        // show that it is left alone.
        TfrmVolutrix *w =
            startPrepared([this] { QVERIFY(writeBytes(inFolder("Conseils.bak"), "ancienne sauvegarde")); },
                          [this] {
                              // Off only while the window is created, so that the handler above
                              // deals with the box; startPrepared() had switched it on.
                              dialogScript().errorBoxesAnswered = false;
                              m_window = std::make_unique<TfrmVolutrix>();
                              dialogScript().errorBoxesAnswered = true;
                          });
        QCOMPARE(shown, QStringLiteral("Volutrix v1.0|Impossible d'ouvrir le fichier Conseils.vlx."));
        QCOMPARE(buttons, QStringList {"OK"});
        QVERIFY(!windowShownBeforeTheBox);
        verifyOpenedOnPage4(w);
        const FollowUpPageDriver page(w);
        QCOMPARE(page.advice()->adviceText(), QString());
        QCOMPARE(page.advice()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // No backup written: the earlier one stays as it was.
        QCOMPARE(readBytes(inFolder("Conseils.bak")), QByteArray("ancienne sauvegarde"));
        screenshot(w, QStringLiteral("startup-without-advice"));
    }

    void unusableAdviceFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString cannotOpen = QStringLiteral("Impossible d'ouvrir le fichier Conseils.vlx.");
        QTest::newRow("missing") << "missing" << cannotOpen;
        QTest::newRow("a folder") << "folder" << cannotOpen;
        // An ordinary open for reading would wait for a writer, and none ever comes: the start
        // must report the error instead of hanging.
        QTest::newRow("a named pipe") << "pipe" << cannotOpen;
        // A link to /proc/self/mem, which opens normally but fails on reading at offset 0, where
        // no memory is mapped. This reaches the read error, not the open error.
        QTest::newRow("a read that fails") << "read fails" << cannotOpen;
        // One byte over the capacity; theLargestAdviceFileFits covers the exact size.
        QTest::newRow("larger than the box holds")
            << "too large" << QStringLiteral("Le texte dépasse la capacité du mémo.");
    }

    void unusableAdviceFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // "missing" matches no branch, so the folder stays empty.
        TfrmVolutrix *w = startPrepared([&] {
            if (kind == "folder")
                QVERIFY(QDir().mkdir(inFolder("Conseils.vlx")));
            else if (kind == "pipe")
                QCOMPARE(::mkfifo("Conseils.vlx", 0644), 0);
            else if (kind == "read fails")
                QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), inFolder("Conseils.vlx")));
            else if (kind == "too large")
                QVERIFY(writeBytes(inFolder("Conseils.vlx"), QByteArray(AdviceCapacity + 1, 'x')));
        });
        QCOMPARE(takeErrors(), QStringList {message});
        verifyOpenedOnPage4(w);
        const FollowUpPageDriver page(w);
        QCOMPARE(page.advice()->adviceText(), QString());
        QVERIFY(!QFileInfo::exists(inFolder("Conseils.bak")));
    }

    void theLargestAdviceFileFits()
    {
        QByteArray file;
        // A line is 62 bytes, so the loop stops 39 to 100 bytes short of the capacity, and the
        // filler of x brings the file to it exactly.
        while (file.size() < AdviceCapacity - 100)
            file += "Une ligne de conseils qui passe sur deux lignes de la boite.\r\n";
        file += QByteArray(AdviceCapacity - file.size(), 'x');
        QElapsedTimer clock;
        clock.start();
        TfrmVolutrix *w = startWindow(file);
        const FollowUpPageDriver page(w);
        // The time is only reported; no limit is checked.
        qInfo("a start with the largest advice file took %lld ms", clock.elapsed());
        QVERIFY(takeErrors().isEmpty());
        verifyOpenedOnPage1(w);
        // The breaks are CR LF already, so the backup equals the file byte for byte.
        QCOMPARE(readFile(QStringLiteral("Conseils.bak")), file);
        const int lines = page.advice()->lineCount();
        QVERIFY(lines > 30000);
    }

    void backupCannotBeCreated()
    {
        TfrmVolutrix *w = startPrepared([this] {
            QVERIFY(writeBytes(inFolder("Conseils.vlx"), "Conseil\r\n"));
            // A folder bearing the backup's name cannot be opened for writing, even by root.
            QVERIFY(QDir().mkdir(inFolder("Conseils.bak")));
        });
        QCOMPARE(takeErrors(), QStringList {"Impossible de créer le fichier Conseils.bak."});
        verifyOpenedOnPage4(w);
        // The text is loaded all the same.
        QCOMPARE(FollowUpPageDriver(w).advice()->adviceText(), QStringLiteral("Conseil\r\n"));
    }

    void backupRewrittenWhenOnlyItIsWritable()
    {
        // The folder lets its files be written but no file be made in it (root writes into
        // any folder but an immutable one): the backup is rewritten in place.
        bool made = false;
        TfrmVolutrix *w = startPrepared([&] {
            QVERIFY(writeBytes(inFolder("Conseils.vlx"), "Conseil du jour\r\n"));
            // Longer than the new text, 44 bytes against 17, so a rewrite that did not truncate
            // would leave a tail behind.
            QVERIFY(writeBytes(inFolder("Conseils.bak"), "Ancienne copie, plus longue que le conseil\r\n"));
            // Permission bits do not stop root, hence the immutable attribute there. The flag is
            // kept for cleanup() to undo it.
            if (::geteuid() == 0)
                made = m_immutableFolder = setImmutable(m_folder->path(), true);
            else
                made = QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::ExeOwner);
        });
        if (!made)
            QSKIP("this file system has no immutable attribute (chattr +i) for the test to use");
        QCOMPARE(takeErrors(), QStringList());
        verifyOpenedOnPage1(w);
        QCOMPARE(readBytes(inFolder("Conseils.bak")), QByteArray("Conseil du jour\r\n"));
    }

    void backupWriteFailsPartWay()
    {
        // The advice is 20 000 bytes; while the window is created no file may grow past 4 096.
        QByteArray advice;
        // Lines of 22 bytes: 910 of them, 20 020 bytes, well past the limit. The file is written
        // in prepare(), before the limit applies.
        while (advice.size() < 20000)
            advice += "Marchez chaque jour.\r\n";
        TfrmVolutrix *w = startPrepared([&] { QVERIFY(writeBytes(inFolder("Conseils.vlx"), advice)); },
                                        [this] {
                                            // By default SIGXFSZ ends the process; ignored, it
                                            // lets the write fail with an error the program can
                                            // report.
                                            auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
                                            rlimit previous {};
                                            ::getrlimit(RLIMIT_FSIZE, &previous);
                                            rlimit limit = previous;
                                            // Only the soft limit is lowered, so the process may
                                            // raise it again without privileges.
                                            limit.rlim_cur = 4096;
                                            const bool set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
                                            m_window = std::make_unique<TfrmVolutrix>();
                                            ::setrlimit(RLIMIT_FSIZE, &previous);
                                            // After the limit is back, so that no write can meet
                                            // the limit with the default handler in place.
                                            std::signal(SIGXFSZ, previousHandler);
                                            if (!set)
                                                qWarning("the file size limit could not be set");
                                        });
        QCOMPARE(takeErrors(), QStringList {"Erreur d'écriture dans le flux."});
        verifyOpenedOnPage4(w);
        // The part already written must not remain as if it were a whole backup.
        QVERIFY(!QFileInfo::exists(inFolder("Conseils.bak")));
        QCOMPARE(readBytes(inFolder("Conseils.vlx")), advice);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
