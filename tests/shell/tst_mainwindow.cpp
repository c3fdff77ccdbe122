// The main window: start-up, pages and check marks, closing, the error box.
#include "ui_frmVolutrix.h"

#include "widgets/frame/captionstrip.h"

#include "core/product/errors.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>

// Drives a real window through its menus, tabs, keys and caption strip, and compares what comes
// out with the exact French texts and pixel sizes. A test calls startWindow() first; checkMarks()
// and find() then work on that window, and cleanup() stops it. Questions run through the shared
// dialogScript(): the answer is put there before the action that asks, and takeShown() afterwards
// hands over the dialogs shown. Where dialogs are counted, takeShown() is also called before the
// action, so that earlier ones do not add to the count. realQuestionDialog() scripts no answer and
// works the message box itself through whenDialogOpens().
class TestMainWindow : public GuiFixture
{
    Q_OBJECT

    QList<bool> checkMarks() const
    {
        // The marks are listed in page order, so the position of the true value is the index of
        // the page: {false, false, true, false} goes with currentIndex() 2.
        const auto *ui = window()->ui();
        return {ui->Votreconsommation1->isChecked(), ui->TestdeFagerstrm1->isChecked(),
                ui->TestdeMotivation1->isChecked(), ui->ConseilsSevrage1->isChecked()};
    }

private slots:
    // Qt Test calls this after each test function and each data row, even when a failed comparison
    // has returned early, so no window is carried over to the next row.
    void cleanup() { stopWindow(); }

    void normalStart()
    {
        TfrmVolutrix *w = startWindow();
        const ConsumptionPageDriver page(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Volutrix v1.0"));
        QCOMPARE(w->caption(),
                 QStringLiteral("Volutrix version 1.0 - Logiciel d'aide à l'arrêt de la consommation tabagique."));
        // The sizes below add up to this one. Across: 4 + 644 + 4 = 652. Down: 4 of border, 19 of
        // caption, 19 of menu bar, 420 of page, 19 of status bar and 4 of border = 485. A change
        // to one height has to be made in the others too.
        QCOMPARE(w->frameGeometry().size(), QSize(652, 485));
        QCOMPARE(w->centralWidget()->size(), QSize(644, 420));
        QCOMPARE(w->ui()->StatusBar1->geometry(), QRect(4, 4 + 19 + 19 + 420, 644, 19));
        QCOMPARE(w->ui()->MainMenu1->geometry(), QRect(4, 23, 644, 19));
        QCOMPARE(w->ui()->PageControl1->currentIndex(), 0);
        QCOMPARE(checkMarks(), (QList<bool> {true, false, false, false}));
        QCOMPARE(QApplication::focusWidget(), page.ui().edNicotinePC);
        QVERIFY(takeErrors().isEmpty());
        // The whole caption is drawn: nothing cut.
        QCOMPARE(find<CaptionStrip>(QStringLiteral("RxGradientCaption1"))->shownCaption(), w->caption());
        screenshot(w, QStringLiteral("mainwindow-page1"));
    }

    void firstPageBanner()
    {
        const Ui::ConsumptionPage &ui = ConsumptionPageDriver(startWindow()).ui();
        QCOMPARE(ui.Label3D1->text(), QStringLiteral("Volutrix"));
        QCOMPARE(ui.Label3D2->text(), QStringLiteral("Version 1.0"));
        QCOMPARE(ui.Label3D3->text(), QStringLiteral("© 2002 Volutrix"));
    }

    void menuCaptions()
    {
        TfrmVolutrix *w = startWindow();
        const auto *ui = w->ui();
        QCOMPARE(ui->Fichier1->title(), QStringLiteral("&Fichier"));
        QStringList items;
        // A separator has no caption to compare, so it is written as "-"; the list then checks
        // where the separators stand as well as the order of the items. The ampersands are
        // compared too, which pins the keyboard letter of each item.
        for (QAction *a : ui->Fichier1->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items,
                 (QStringList {QStringLiteral("&Votre consommation"), QStringLiteral("Test de Fa&gerström"),
                               QStringLiteral("Test de &Motivation"), QStringLiteral("&Echelles et conseils"),
                               QStringLiteral("-"), QStringLiteral("Configuration &Imprimante..."),
                               QStringLiteral("I&mprimer"), QStringLiteral("-"), QStringLiteral("&Quitter")}));
        QCOMPARE(ui->Aide1->title(), QStringLiteral("&Aide"));
        QCOMPARE(ui->Rubriquesdelaide1->text(), QStringLiteral("&Rubriques de l'aide"));
        QCOMPARE(ui->Rubriquesdelaide1->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(ui->Aproposde1->text(), QStringLiteral("A &propos de...."));
        QStringList tabs;
        for (int i = 0; i < ui->PageControl1->count(); ++i)
            tabs << ui->PageControl1->tabText(i);
        QCOMPARE(tabs,
                 (QStringList {QStringLiteral("Votre consommation"), QStringLiteral("Test de Fagerström"),
                               QStringLiteral("Test de Motivation"), QStringLiteral("Echelles et conseils")}));
    }

    void statusBarText()
    {
        startWindow();
        auto *panel = find<QLabel>(QStringLiteral("StatusBar1Panel"));
        QVERIFY(panel->text().endsWith(QStringLiteral(" - La consommation de Tabac est dangereuse pour la santé !")));
        QVERIFY(panel->text().contains(QStringLiteral("2002")));
        // The width is measured in the panel's own font and must be strictly below the room inside
        // its margins, so a font change that makes the sentence too long fails here.
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) < panel->contentsRect().width(),
                 "the status text is cut");
    }

    // The page is changed in three ways, by a click on a tab, by a menu item and by an arrow key,
    // and the marks must agree with the page after each of them.
    void checkMarksFollowThePageOnView()
    {
        TfrmVolutrix *w = startWindow();
        QTabBar *tabs = w->ui()->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        QCOMPARE(w->ui()->PageControl1->currentIndex(), 2);
        QCOMPARE(checkMarks(), (QList<bool> {false, false, true, false}));

        w->ui()->ConseilsSevrage1->trigger();
        QCOMPARE(w->ui()->PageControl1->currentIndex(), 3);
        QCOMPARE(checkMarks(), (QList<bool> {false, false, false, true}));

        w->ui()->Votreconsommation1->trigger();
        // A checkable action normally flips its mark each time it is triggered, so a second
        // trigger could clear the mark of the page on view. Exactly one mark must remain.
        w->ui()->Votreconsommation1->trigger(); // again, on the page already shown
        QCOMPARE(w->ui()->PageControl1->currentIndex(), 0);
        QCOMPARE(checkMarks(), (QList<bool> {true, false, false, false}));

        QTest::keyClick(tabs, Qt::Key_Right);
        QCOMPARE(checkMarks(), (QList<bool> {false, true, false, false}));
    }

    // Five ways to ask for the close, each with Oui and with Non, plus one row for Annuler: eleven
    // rows. Annuler closes the window just as Oui does; of the three answers, Non alone keeps it
    // open.
    void closeAsksFirst_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<DialogButton>("answer");
        QTest::addColumn<bool>("closes");
        const QStringList paths = {"button", "menu", "captionCloseBox", "altF4", "escOnPage1"};
        for (const QString &p : paths) {
            QTest::addRow("%s-oui", qPrintable(p)) << p << DialogButton::Oui << true;
            QTest::addRow("%s-non", qPrintable(p)) << p << DialogButton::Non << false;
        }
        QTest::addRow("button-dialog-closed") << QStringLiteral("button") << DialogButton::Annuler << true;
    }

    void closeAsksFirst()
    {
        QFETCH(QString, path);
        QFETCH(DialogButton, answer);
        QFETCH(bool, closes);
        TfrmVolutrix *w = startWindow();
        const ConsumptionPageDriver page(w);
        takeShown();
        dialogScript().beeps = 0;
        // The answer has to be in place before the action, because the question is asked and
        // answered while the click or key is still being handled; the checks below follow without
        // waiting.
        dialogScript().answers = {answer};
        if (path == "button") {
            page.click(page.ui().btnQuitter);
        } else if (path == "menu") {
            w->ui()->Quitter1->trigger();
        } else if (path == "captionCloseBox") {
            auto *strip = find<CaptionStrip>(QStringLiteral("RxGradientCaption1"));
            // Ten pixels in from the right edge falls on the close box. The drag test reaches the
            // same spot with a pressX of -10.
            QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() - 10, 8));
        } else if (path == "altF4") {
            // The key goes to the input box that has the focus at start-up, not to the window, so
            // the row also proves that the box lets Alt+F4 through.
            QTest::keyClick(page.ui().edNicotinePC, Qt::Key_F4, Qt::AltModifier);
        } else if (path == "escOnPage1") {
            QTest::keyClick(page.ui().edNicotinePC, Qt::Key_Escape);
        }
        const QList<ShownDialog> shown = takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Confirmation"));
        QCOMPARE(shown[0].text, QStringLiteral("Voulez-vous vraiment quitter le programme ?"));
        QCOMPARE(dialogScript().beeps, 1);
        QCOMPARE(w->isVisible(), !closes);
        if (!closes)
            QCOMPARE(w->ui()->PageControl1->currentIndex(), 0);
    }

    // The window manager is asked to move the window only when the pointer moves with the
    // button held on the caption. Asked on the press, a window manager that reads the
    // request after a quick click has ended waits for a release that never comes and
    // keeps the keyboard (Openbox does): the program's keys, F1 first, go nowhere.
    void captionMovesOnlyWhenDragged_data()
    {
        // A negative pressX is counted from the right edge of the strip: -10 becomes width - 10,
        // on the close box, and -26 becomes width - 26, on the minimise box.
        QTest::addColumn<int>("pressX");
        QTest::addColumn<bool>("moveWithButtonHeld");
        QTest::addColumn<bool>("moveAfterRelease");
        QTest::addColumn<int>("movesAsked");
        QTest::addRow("click on the caption") << 60 << false << false << 0;
        QTest::addRow("click, then the pointer moves") << 60 << false << true << 0;
        QTest::addRow("drag on the caption") << 60 << true << false << 1;
        QTest::addRow("drag from the close box") << -10 << true << false << 0;
        QTest::addRow("drag from the minimise box") << -26 << true << false << 0;
    }

    void captionMovesOnlyWhenDragged()
    {
        QFETCH(int, pressX);
        QFETCH(bool, moveWithButtonHeld);
        QFETCH(bool, moveAfterRelease);
        QFETCH(int, movesAsked);
        startWindow();
        auto *strip = find<CaptionStrip>(QStringLiteral("RxGradientCaption1"));
        QSignalSpy moves(strip, &CaptionStrip::moveStarted);
        const QPoint press(pressX >= 0 ? pressX : strip->width() + pressX, 8);
        // The event is built by hand so that each call decides which buttons count as held. A move
        // has no button of its own, hence Qt::NoButton before the held ones.
        const auto moveTo = [strip](QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
            QApplication::sendEvent(strip, &event);
        };
        // Dragged off a box, the release lands away from it: the box is not pressed.
        const QPoint away = press + QPoint(-20, 10);
        QTest::mousePress(strip, Qt::LeftButton, {}, press);
        if (moveWithButtonHeld) {
            // Two moves are sent in one drag, yet the row expects a single request: the first move
            // asks and the second must not ask again.
            moveTo(press + QPoint(-1, 1), Qt::LeftButton);
            moveTo(away, Qt::LeftButton);
        }
        QTest::mouseRelease(strip, Qt::LeftButton, {}, moveWithButtonHeld ? away : press);
        // The button is up by now, so this move is mere hovering and must not start a drag from
        // the earlier press.
        if (moveAfterRelease)
            moveTo(away, Qt::NoButton);
        QCOMPARE(moves.size(), movesAsked);
    }

    void captionDragStartsFromWhereTheWindowIs()
    {
        // The window system reports the pointer on the screen 186,141 further than Qt
        // believes the window to be (a window manager placed it while mapping it and Qt
        // kept its old idea). The move request is worked out from Qt's idea of the window,
        // so that idea must be the window's real place by the time the move is asked.
        TfrmVolutrix *w = startWindow();
        auto *strip = find<CaptionStrip>(QStringLiteral("RxGradientCaption1"));
        const QPoint believed = w->windowHandle()->position();
        const QPoint misplaced(186, 141);
        QSignalSpy moves(strip, &CaptionStrip::moveStarted);
        QPoint seenAtMove;
        // The position is read inside the slot, which runs while the signal is being emitted. Read
        // after the drag, it would show only where the window ended up, not that the correction
        // came before the request.
        connect(strip, &CaptionStrip::moveStarted, this, [&] { seenAtMove = w->windowHandle()->position(); });
        const QPoint press(60, 8);
        QTest::mousePress(strip, Qt::LeftButton, {}, press);
        // One pixel each way is enough to start the drag; no minimum distance is waited for.
        const QPoint at = press + QPoint(1, 1);
        // The two positions disagree on purpose: the point in the strip is (61, 9), while the
        // point on the screen is 186,141 beyond where Qt would put it. That gap is what the
        // window's place has to be corrected by.
        QMouseEvent motion(QEvent::MouseMove, at, strip->mapToGlobal(at) + misplaced, Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(strip, &motion);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, at);
        QCOMPARE(moves.size(), 1);
        QCOMPARE(seenAtMove, believed + misplaced);
    }

    void escapeOnOtherPagesAsksNothing()
    {
        TfrmVolutrix *w = startWindow();
        // Starts at 1 because Esc on page 0 does ask the question, as the escOnPage1 rows of
        // closeAsksFirst() check.
        for (int page = 1; page < 4; ++page) {
            w->ui()->PageControl1->setCurrentIndex(page);
            takeShown();
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(takeShown().isEmpty());
            QVERIFY(w->isVisible());
        }
    }

    void realQuestionDialog()
    {
        // The real modal box, answered by the keyboard: Esc is "&Non", Enter is "&Oui".
        TfrmVolutrix *w = startWindow();
        QString seen;
        // Set up before close(), which does not return until the modal box has been answered. If
        // no box opened, seen would stay empty and the comparison after close() would fail.
        whenDialogOpens([&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            seen = box->windowTitle() + QLatin1Char('|') + box->text();
            QStringList buttons;
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            QCOMPARE(buttons, (QStringList {QStringLiteral("&Oui"), QStringLiteral("&Non")}));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        w->close();
        QCOMPARE(seen, QStringLiteral("Confirmation|Voulez-vous vraiment quitter le programme ?"));
        QVERIFY(w->isVisible());

        // Non left the window open, so the same window can be asked a second time, now with Enter.
        whenDialogOpens([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        w->close();
        QVERIFY(!w->isVisible());
    }

    void fixedSize()
    {
        TfrmVolutrix *w = startWindow();
        w->resize(800, 600);
        QCOMPARE(w->size(), QSize(652, 485));
        // Maximising is a separate route from resize(), so the fixed size is checked for it as
        // well.
        w->showMaximized();
        QCOMPARE(w->size(), QSize(652, 485));
    }

    // A full stop is added to a message that ends in a letter: "Conseils.vlx" is shown as
    // "Conseils.vlx." A message that already ends in "!" or "." stays as it is, and an empty one
    // stays empty instead of becoming a lone full stop.
    void errorInAHandlerReachesTheErrorBox_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << QStringLiteral("Impossible d'ouvrir le fichier Conseils.vlx")
                                << QStringLiteral("Impossible d'ouvrir le fichier Conseils.vlx.");
        QTest::newRow("bang") << QStringLiteral("Attention !") << QStringLiteral("Attention !");
        QTest::newRow("full-stop") << QStringLiteral("Fini.") << QStringLiteral("Fini.");
        QTest::newRow("empty") << QString() << QString();
    }

    void errorInAHandlerReachesTheErrorBox()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        startWindow();
        takeShown();
        bool after = false;
        // The exception must stop inside RunHandler() and come out as one error box. If it got
        // through, the lines below would not be reached.
        RunHandler([&] {
            throw VolutrixError(message);
            after = true;
        });
        QVERIFY(!after);
        const QList<ShownDialog> boxes = takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("Volutrix v1.0"));
        QCOMPARE(boxes[0].text, shown);
    }
};

// The .moc file included below carries the meta-object code that Q_OBJECT asks for. A class
// declared in a .cpp file needs that include, or the program does not link.
VOLUTRIX_GUI_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
