// The focus when the page changes: whichever way the user turns to a page (the menu by the
// keyboard or the mouse, a tab, Ctrl+Tab), the page opens with the focus on its first
// control, where the next key goes; the user going along the tabs with the arrows stays
// on them.
#include "ui_frmVolutrix.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"

#include <QMenu>
#include <QTabBar>

namespace {
// The first control of each page in the keyboard order.
const QStringList firstControls = {"edNicotinePC", "ComboBox1", "cbTMQ2", "RxSlider1"};
} // namespace

class TestPageFocus : public GuiFixture
{
    Q_OBJECT

    QTabBar *tabs() const { return window()->ui()->PageControl1->tabBar(); }

    // The control with the focus, shown or not, by name.
    static QString focused()
    {
        const QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("(none)");
        return focus->objectName() + (focus->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }

    // Keys as the keyboard sends them: to the menu open, else to the control with the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    void turnTo(const QString &path, int page)
    {
        const auto *ui = window()->ui();
        if (path == "menu-keys" || path == "menu-keys-after-escape") {
            if (path == "menu-keys-after-escape") {
                press(Qt::Key_F, Qt::AltModifier);
                QTRY_VERIFY(QApplication::activePopupWidget());
                press(Qt::Key_Escape);
                QTRY_VERIFY(!QApplication::activePopupWidget());
            }
            const int letters[] = {Qt::Key_V, Qt::Key_G, Qt::Key_M, Qt::Key_E};
            press(Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            press(letters[page]);
            // "Test de &Motivation" shares its letter with "I&mprimer": the letter only
            // moves to it, Enter chooses it.
            if (page == 2)
                press(Qt::Key_Return);
        } else if (path == "menu-mouse") {
            QAction *items[] = {ui->Votreconsommation1, ui->TestdeFagerstrm1, ui->TestdeMotivation1,
                                ui->ConseilsSevrage1};
            QTest::mouseClick(ui->MainMenu1, Qt::LeftButton, {},
                              ui->MainMenu1->actionGeometry(ui->Fichier1->menuAction()).center());
            QTRY_VERIFY(ui->Fichier1->isVisible());
            QTest::mouseClick(ui->Fichier1, Qt::LeftButton, {}, ui->Fichier1->actionGeometry(items[page]).center());
        } else if (path == "tab") {
            QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(page).center());
        } else if (path == "ctrl-tab") {
            while (ui->PageControl1->currentIndex() != page)
                press(Qt::Key_Tab, Qt::ControlModifier);
        } else if (path == "ctrl-shift-tab") {
            while (ui->PageControl1->currentIndex() != page)
                press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(ui->PageControl1->currentIndex(), page);
    }

private slots:
    void cleanup() { stopWindow(); }

    void theNewPageHasTheFocusOnItsFirstControl_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("page");
        const QStringList paths = {"menu-keys", "menu-keys-after-escape", "menu-mouse", "tab",
                                   "ctrl-tab",  "ctrl-shift-tab"};
        for (const QString &path : paths)
            for (int page = 1; page < 4; ++page)
                QTest::addRow("%s-page-%d", qPrintable(path), page + 1) << path << page;
    }

    void theNewPageHasTheFocusOnItsFirstControl()
    {
        QFETCH(QString, path);
        QFETCH(int, page);
        startWindow();
        turnTo(path, page);
        QTRY_COMPARE(focused(), firstControls[page]);
        // The next keys reach the page: Ctrl+Tab turns to the next one.
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window()->ui()->PageControl1->currentIndex(), (page + 1) % 4);
        QTRY_COMPARE(focused(), firstControls[(page + 1) % 4]);
    }

    // Back on a page left with the focus further down: its first control again.
    void backToAPageLeftElsewhere()
    {
        const ConsumptionPageDriver page(startWindow());
        page.ui().edPrixCigarPP->setFocus(Qt::TabFocusReason);
        turnTo(QStringLiteral("menu-keys"), 3);
        turnTo(QStringLiteral("tab"), 0);
        QTRY_COMPARE(QApplication::focusWidget(), page.ui().edNicotinePC);
        QCOMPARE(page.ui().edNicotinePC->selectedText(), page.ui().edNicotinePC->text());
    }

    // The tabs themselves, reached by Tab: the arrows go from page to page and the focus
    // stays on the tabs for the next arrow.
    void arrowsOnTheTabsKeepTheFocusThere()
    {
        startWindow();
        tabs()->setFocus(Qt::TabFocusReason);
        for (int page = 1; page < 4; ++page) {
            press(Qt::Key_Right);
            QCOMPARE(window()->ui()->PageControl1->currentIndex(), page);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), tabs());
        }
        press(Qt::Key_Tab);
        QCOMPARE(focused(), firstControls[3]);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestPageFocus)
#include "tst_pagefocus.moc"
