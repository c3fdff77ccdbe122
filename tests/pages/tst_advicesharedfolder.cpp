// Two windows of Volutrix on one folder, or another program writing Conseils.vlx: a save
// does not silently replace a file written since the window read it or last wrote it. It
// asks first ("Confirmation", "&Oui"/"&Non", naming the file; Enter and Esc answer
// "&Non"); "&Non" leaves the typed text in the box being edited, to be saved later. A file
// written again while the question is on view is asked about again.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"

#include "core/followup/advicefile.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const QString Question =
    QStringLiteral("Le fichier Conseils.vlx a été modifié par un autre programme. Voulez-vous vraiment le remplacer ?");

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestAdviceSharedFolder : public GuiFixture
{
    Q_OBJECT

    std::unique_ptr<TfrmVolutrix> m_second;

    QString inFolder(const QString &name) const { return QDir(workingFolder()).filePath(name); }

    // "&Modifier" answered OK, then `text` typed into the box.
    static void retype(TfrmVolutrix *w, const QString &text)
    {
        const FollowUpPageDriver page(w);
        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        page.advice()->insertPlainText(text);
    }

    // "&Enregistrer", the question answered `answer` if it comes; returns the questions.
    QStringList save(TfrmVolutrix *w, DialogButton answer = DialogButton::Oui)
    {
        const FollowUpPageDriver page(w);
        takeShown();
        dialogScript().answers = {answer};
        page.click(page.ui().btnEnregistrer);
        dialogScript().answers.clear();
        return takeMessages(QStringLiteral("Confirmation"));
    }

private slots:
    void cleanup()
    {
        if (m_second) {
            dialogScript().answers = {DialogButton::Oui};
            m_second->close();
            m_second.reset();
        }
        stopWindow();
    }

    void asksOnlyWhenTheFileChanged_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("asked");
        QTest::newRow("nothing changed") << "" << false;
        QTest::newRow("another program wrote it") << "write" << true;
        QTest::newRow("written, then put back as it was") << "write back" << false;
        QTest::newRow("deleted") << "delete" << false;
        QTest::newRow("the window's own save before") << "save" << false;
    }

    void asksOnlyWhenTheFileChanged()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, asked);
        TfrmVolutrix *w = startWindow();
        const QByteArray original = readFile(QStringLiteral("Conseils.vlx"));
        if (meanwhile == "write") {
            QVERIFY(writeBytes(inFolder("Conseils.vlx"), "Conseil d'un autre programme\r\n"));
        } else if (meanwhile == "write back") {
            QVERIFY(writeBytes(inFolder("Conseils.vlx"), "Conseil d'un autre programme\r\n"));
            QVERIFY(writeBytes(inFolder("Conseils.vlx"), original));
        } else if (meanwhile == "delete") {
            QVERIFY(QFile::remove(inFolder("Conseils.vlx")));
        } else if (meanwhile == "save") {
            retype(w, QStringLiteral("Premier texte"));
            QCOMPARE(save(w), QStringList());
        }
        retype(w, QStringLiteral("Texte de la consultation"));
        QCOMPARE(save(w), asked ? QStringList {Question} : QStringList());
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Texte de la consultation"));
        QCOMPARE(takeErrors(), QStringList());
    }

    void twoWindowsOnOneFolder()
    {
        TfrmVolutrix *first = startWindow();
        m_second = std::make_unique<TfrmVolutrix>();
        m_second->show();
        QVERIFY(QTest::qWaitFor([this] { return m_second->startUpFinished(); }));
        TfrmVolutrix *second = m_second.get();

        retype(first, QStringLiteral("Texte de la première fenêtre"));
        QCOMPARE(save(first), QStringList());
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Texte de la premi\xE8re fen\xEAtre"));

        // The second window's save would replace what the first saved: "&Non" keeps both.
        retype(second, QStringLiteral("Texte de la seconde fenêtre"));
        QCOMPARE(save(second, DialogButton::Non), QStringList {Question});
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Texte de la premi\xE8re fen\xEAtre"));
        const FollowUpPageDriver secondPage(second);
        AdviceMemo *box = secondPage.advice();
        QCOMPARE(box->adviceText(), QStringLiteral("Texte de la seconde fenêtre"));
        QVERIFY(!box->isReadOnly());
        QCOMPARE(box->background(), QColor(Qt::white));
        QVERIFY(secondPage.ui().btnEnregistrer->isEnabled());

        // Asked again at the next save, where "&Oui" replaces it.
        QCOMPARE(save(second, DialogButton::Oui), QStringList {Question});
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Texte de la seconde fen\xEAtre"));
        QVERIFY(box->isReadOnly());
        QVERIFY(!secondPage.ui().btnEnregistrer->isEnabled());

        // Now the first window is the one that would replace the other's text.
        retype(first, QStringLiteral("Encore la première"));
        QCOMPARE(save(first, DialogButton::Annuler), QStringList {Question}); // the question closed
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Texte de la seconde fen\xEAtre"));
        QCOMPARE(FollowUpPageDriver(first).advice()->adviceText(), QStringLiteral("Encore la première"));
        QCOMPARE(takeErrors(), QStringList());
    }

    // The real question: "&Non" is its default button, and Enter as well as Esc answer it.
    void enterAndEscAnswerNon_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void enterAndEscAnswerNon()
    {
        QFETCH(int, key);
        TfrmVolutrix *w = startWindow();
        QVERIFY(writeBytes(inFolder("Conseils.vlx"), "Conseil d'un autre programme\r\n"));
        retype(w, QStringLiteral("Texte de la consultation"));
        dialogScript().answers.clear();
        QString defaultButton;
        QStringList buttons;
        whenDialogOpens([&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (box && box->defaultButton())
                defaultButton = box->defaultButton()->text();
            for (const QAbstractButton *button : box ? box->buttons() : QList<QAbstractButton *>())
                buttons << button->text();
            QTest::keyClick(dialog, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        const FollowUpPageDriver page(w);
        page.click(page.ui().btnEnregistrer);
        QCOMPARE(buttons, (QStringList {"&Oui", "&Non"}));
        QCOMPARE(defaultButton, QStringLiteral("&Non"));
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Conseil d'un autre programme\r\n"));
        QCOMPARE(page.advice()->adviceText(), QStringLiteral("Texte de la consultation"));
        QVERIFY(!page.advice()->isReadOnly());
        QVERIFY(page.ui().btnEnregistrer->isEnabled());
    }

    // The other program writes the file again while the question is on view: the "&Oui"
    // answered was about what the user was told of, so the save asks again.
    void writtenAgainWhileAskedIsAskedAgain_data()
    {
        QTest::addColumn<bool>("replaceAgain");
        QTest::newRow("asked again, \"&Oui\"") << true;
        QTest::newRow("asked again, \"&Non\"") << false;
    }

    void writtenAgainWhileAskedIsAskedAgain()
    {
        QFETCH(bool, replaceAgain);
        TfrmVolutrix *w = startWindow();
        QVERIFY(writeBytes(inFolder("Conseils.vlx"), "Premier texte d'un autre programme\r\n"));
        retype(w, QStringLiteral("Texte de la consultation"));
        dialogScript().answers.clear();
        takeShown();
        const auto press = [](QWidget *dialog, const QString &caption) {
            for (QAbstractButton *button : qobject_cast<QMessageBox *>(dialog)->buttons()) {
                if (button->text() == caption)
                    button->click();
            }
        };
        whenDialogOpens([&](QWidget *dialog) {
            QVERIFY(writeBytes(inFolder("Conseils.vlx"), "Second texte d'un autre programme\r\n"));
            whenDialogOpens([&, press](QWidget *again) {
                press(again, replaceAgain ? QStringLiteral("&Oui") : QStringLiteral("&Non"));
            });
            press(dialog, QStringLiteral("&Oui"));
        });
        const FollowUpPageDriver page(w);
        page.click(page.ui().btnEnregistrer);
        QCOMPARE(takeMessages(QStringLiteral("Confirmation")), (QStringList {Question, Question}));
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")),
                 replaceAgain ? QByteArray("Texte de la consultation")
                              : QByteArray("Second texte d'un autre programme\r\n"));
        // "&Non" keeps the text being edited, as at the first question.
        QCOMPARE(page.advice()->adviceText(), QStringLiteral("Texte de la consultation"));
        QCOMPARE(page.advice()->isReadOnly(), replaceAgain);
        QCOMPARE(page.ui().btnEnregistrer->isEnabled(), !replaceAgain);
        QCOMPARE(takeErrors(), QStringList());
    }

    void aWindowThatStartedWithoutTheFile_data()
    {
        QTest::addColumn<QByteArray>("atStart");
        QTest::newRow("no file at start") << QByteArray();
        QTest::newRow("a file too large at start") << QByteArray(AdviceCapacity + 1, 'x');
    }

    void aWindowThatStartedWithoutTheFile()
    {
        // The start could not load the file: the file it saw is kept unless another one
        // appears, which is not replaced without asking.
        QFETCH(QByteArray, atStart);
        TfrmVolutrix *w = startWindow(atStart.isEmpty() ? std::nullopt : std::optional<QByteArray>(atStart));
        QCOMPARE(takeErrors().size(), 1);
        retype(w, QStringLiteral("Nouveaux conseils"));
        QCOMPARE(save(w), QStringList());
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Nouveaux conseils"));

        // The same start, but another program writes the file before the save.
        w = startWindow(atStart.isEmpty() ? std::nullopt : std::optional<QByteArray>(atStart));
        takeErrors();
        QVERIFY(writeBytes(inFolder("Conseils.vlx"), "Conseil venu d'ailleurs\r\n"));
        retype(w, QStringLiteral("Nouveaux conseils"));
        QCOMPARE(save(w, DialogButton::Non), QStringList {Question});
        QCOMPARE(readFile(QStringLiteral("Conseils.vlx")), QByteArray("Conseil venu d'ailleurs\r\n"));
        QVERIFY(FollowUpPageDriver(w).ui().btnEnregistrer->isEnabled());
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestAdviceSharedFolder)
#include "tst_advicesharedfolder.moc"
