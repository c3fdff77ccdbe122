// Text from the user or from a file is shown as it is written, never read as markup: a
// heading stays angle brackets and letters, a link is no link, and a picture it names is
// never opened (a named pipe would hold the window for good). Through the real boxes: the
// error box after a paste into a box of page 1 and "&Calculer", the message dialog, the
// prompt.
#include "ui_frmVolutrix.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"
#include "tests/support/pipewatch.h"

#include <QClipboard>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// What a real message box showed before it was answered.
struct Shown
{
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    bool answered = false;
};

} // namespace

class TestPlainTextMessages : public GuiFixture
{
    Q_OBJECT

    QString inFolder(const QString &name) const { return QDir(workingFolder()).filePath(name); }

    // Answers the next message box with its first button, after reading its text.
    static void readNextMessageBox(Shown &shown)
    {
        whenDialogOpens([&shown](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (!box) {
                dialog->close();
                return;
            }
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            shown.text = label ? label->text() : QString();
            shown.format = label ? label->textFormat() : Qt::AutoText;
            shown.answered = true;
            box->buttons().first()->click();
        });
    }

private slots:
    void init()
    {
        startWindow();
        // The real boxes, not their record.
        dialogScript().errorBoxesAnswered = false;
    }
    void cleanup() { stopWindow(); }

    void pastedMarkupIsQuotedAsTyped_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("a heading and a link")
            << QStringLiteral("<h1 style=\"color:red\">12</h1><a href=\"file:///etc/passwd\">clic</a>");
        QTest::newRow("a picture of a named pipe") << QStringLiteral("<b>12</b><img src=\"%PIPE%\">");
        QTest::newRow("a picture of the working folder") << QStringLiteral("<img src=\"%FOLDER%/image.png\"> 12");
        QTest::newRow("an entity and a line break tag") << QStringLiteral("1&nbsp;2<br>&lt;3&gt;");
    }

    void pastedMarkupIsQuotedAsTyped()
    {
        QFETCH(QString, pasted);
        const PipeWatch pipe(inFolder(QStringLiteral("tube")));
        if (pasted.contains(QStringLiteral("%PIPE%")) && !pipe.made())
            QSKIP("no named pipe can be made here");
        pasted.replace(QStringLiteral("%PIPE%"), inFolder(QStringLiteral("tube")));
        pasted.replace(QStringLiteral("%FOLDER%"), workingFolder());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(inFolder(QStringLiteral("image.png"))));

        // Pasted as the user does it, with Shift+Insert: the paste takes the whole text.
        const ConsumptionPageDriver page(window());
        QLineEdit *box = page.ui().edNicotinePC;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(box->text(), pasted);

        Shown shown;
        readNextMessageBox(shown);
        page.click(page.ui().btnCalculer);
        QVERIFY(shown.answered);
        QVERIFY2(!pipe.opened(), "the named pipe of the picture was opened");
        QCOMPARE(shown.text, QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte.").arg(pasted));
        QCOMPARE(shown.format, Qt::PlainText);
    }

    void dialogsShowTheirTextAsIs_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("message dialog") << "message";
        QTest::newRow("error box") << "error";
        QTest::newRow("prompt") << "prompt";
    }

    void dialogsShowTheirTextAsIs()
    {
        QFETCH(QString, dialog);
        const QString text = QStringLiteral("<i>Conseils</i> &amp; <a href=\"x\">lien</a>");
        QString shownText;
        Qt::TextFormat format = Qt::AutoText;
        whenDialogOpens([&](QWidget *modal) {
            const QList<QLabel *> labels = modal->findChildren<QLabel *>();
            for (QLabel *label : labels) {
                if (label->text().contains(QStringLiteral("Conseils"))) {
                    shownText = label->text();
                    format = label->textFormat();
                }
            }
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->buttons().first()->click();
            else
                qobject_cast<QDialog *>(modal)->reject();
        });
        if (dialog == "message")
            Dialogs::message(DialogKind::Information, text, {DialogButton::OK});
        else if (dialog == "error")
            Dialogs::errorBox(text);
        else
            Dialogs::inputQuery(QStringLiteral("Volutrix"), text, 10);
        QCOMPARE(shownText, dialog == "error" ? text + u'.' : text);
        QCOMPARE(format, Qt::PlainText);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestPlainTextMessages)
#include "tst_plaintextmessages.moc"
