// The help: F1 and the menu open the program's own help window on the book compiled into
// the program; the window belongs to no other window, is shown again by the next F1, and
// closes with the main window. Every page is reachable and every link leads somewhere.
#include "ui_frmVolutrix.h"

#include "pages/consumption/consumptionboxes.h"

#include "widgets/help/helpwindow.h"

#include "core/followup/advicefile.h"
#include "core/followup/advicestate.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>

#include <limits>

namespace {
// The links and the anchor names of a page of the book.
struct PageLinks
{
    QList<QPair<QString, int>> hrefs; // link target and its position in the document
    // Names are kept without the "#", so they compare directly with QUrl::fragment().
    QSet<QString> anchors;
};

// Walks the blocks of the document in order and, inside each, its fragments, which are runs of
// text with one character format. A link whose text changes format halfway, for instance with one
// bold word, therefore gives several entries with the same target. The positions count from the
// start of the document, which is what clickLink() needs to put a cursor on the link.
PageLinks linksOf(const QTextDocument *document)
{
    PageLinks links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isAnchor()) {
                // A place that is only named counts as an anchor too, but has no target. Without
                // this test it would enter the list of links as an empty address.
                if (!format.anchorHref().isEmpty())
                    links.hrefs.append({format.anchorHref(), fragment.position()});
                for (const QString &name : format.anchorNames())
                    links.anchors.insert(name);
            }
        }
    }
    return links;
}

// Returns the page as a reader sees it: tags gone, entities decoded, every run of blanks and line
// breaks reduced to one blank. A page that can't be opened gives an empty string, which the caller
// has to check for.
QString plainTextOf(const QUrl &page)
{
    // The path of "qrc:/help/index.html" is "/help/index.html"; with a colon in front it becomes
    // ":/help/index.html", the form in which QFile opens a compiled resource.
    QFile file(QLatin1Char(':') + page.path());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    // French typography keeps a non-breaking space before ":", "?", "!": read it as a blank.
    return document.toPlainText().replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
}

// A whole number as the book writes it: groups of three digits separated by blanks.
QString groupedDigits(qint64 number)
{
    QString digits = QString::number(number);
    // Goes from right to left, so that a blank put in doesn't shift the places still to come.
    // 2147483647 has ten digits: blanks go in at 7, 4 and 1, giving "2 147 483 647", and the next
    // place, -2, ends the loop. With three digits or fewer the loop doesn't run. Meant for numbers
    // that are not negative, as a minus sign would be counted as a digit.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}
} // namespace

// Qt Test runs each private slot as a test, once for each row when a slot of the same name ending
// in "_data" fills a table. The helpers above the slots are plain private functions, so they are
// not run as tests. Tests that need the program call startWindow() themselves; those that only
// read the compiled pages or compute a position do without a window.
class TestHelp : public GuiFixture
{
    Q_OBJECT

    // The help windows that exist, shown or not.
    static QList<HelpWindow *> helpWindows()
    {
        // Top-level widgets include hidden ones, so a help window that was closed but not
        // destroyed is still counted. The tests rely on this to tell "shown again" from "created a
        // second time".
        QList<HelpWindow *> windows;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *help = qobject_cast<HelpWindow *>(top))
                windows << help;
        return windows;
    }

    // Sends F1 to the main window and returns the help window only if exactly one exists. None, or
    // a second one, gives a null pointer, so the caller's check of the pointer also catches a
    // duplicate.
    HelpWindow *openHelpWithF1()
    {
        window()->activateWindow();
        // Shortcuts are dispatched according to the active window, so F1 has to wait for the main
        // window to be active. This is only a warning because QVERIFY leaves its function with no
        // value, which doesn't suit one that returns a pointer.
        if (!QTest::qWaitForWindowActive(window()))
            qWarning("the main window is not active");
        QTest::keyClick(window(), Qt::Key_F1);
        const QList<HelpWindow *> windows = helpWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // Clicks the first link of the page shown that leads to `href`.
    static bool clickLink(QTextBrowser *browser, const QString &href)
    {
        // The loop runs over a member of the temporary that linksOf() returns, which keeps the
        // whole temporary alive until the loop ends. The targets are compared as the page writes
        // them, before being resolved: "impression.html#fiche", not the full qrc address.
        for (const auto &link : linksOf(browser->document()).hrefs) {
            if (link.first != href)
                continue;
            QTextCursor cursor(browser->document());
            // One character into the link, the caret stands between two letters of its text. At
            // the very start it would stand on the edge, where the click could fall on the text
            // before the link.
            cursor.setPosition(link.second + 1);
            browser->setTextCursor(cursor); // scrolls the link into view
            const QPoint at = browser->cursorRect(cursor).center();
            // The click may replace the document, which makes the remaining positions meaningless,
            // so the function returns at once. True means that the link was found and clicked, not
            // that its page opened: callers check source() for that.
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
        return false;
    }

private slots:
    // Runs after each test and each data row, even when a check failed halfway, so no window is
    // left for the next one. It also runs after tests that never started the window and after the
    // one that stops it itself, so stopWindow() has to accept both cases.
    void cleanup() { stopWindow(); }

    void f1OpensTheHelpWindowOnItsHomePage()
    {
        startWindow();
        // The help window is created on the first request, not along with the main window.
        QVERIFY(helpWindows().isEmpty());
        HelpWindow *help = openHelpWithF1();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        QCOMPARE(help->parentWidget(), nullptr);
        // Having no parent widget is not enough: a transient parent set on the native window would
        // still let the desktop keep the help above the main window. The native handle exists
        // because the window has been shown by now.
        QVERIFY(!help->windowHandle()->transientParent());
        QCOMPARE(help->windowTitle(), QStringLiteral("Aide de Volutrix"));
        QCOMPARE(help->browser()->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
        QCOMPARE(help->browser()->documentTitle(), QStringLiteral("Bienvenue dans Volutrix"));
        QCOMPARE(help->contents()->currentRow(), 0);
        QVERIFY(takeErrors().isEmpty());
        // Every title of the contents is shown whole.
        QListWidget *contents = help->contents();
        for (int row = 0; row < contents->count(); ++row) {
            // Two conditions are needed. The text must be narrower than its row, and the row must
            // end inside the viewport, because a list that scrolls sideways can have rows wide
            // enough for their text yet partly out of sight.
            const QRect shown = contents->visualItemRect(contents->item(row));
            QVERIFY2(contents->fontMetrics().horizontalAdvance(contents->item(row)->text()) < shown.width()
                         && shown.right() < contents->viewport()->width(),
                     qPrintable(contents->item(row)->text()));
        }
        // The main window takes input while the help is open.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(window()->isEnabled());
        screenshot(help, QStringLiteral("help-home"));
    }

    void theMenuItemOpensTheSameWindow()
    {
        startWindow();
        // Triggers the action directly, without opening the menu. Rubriquesdelaide1 is also what
        // the later tests use when they want to ask for the help without giving the focus to the
        // main window first.
        window()->ui()->Rubriquesdelaide1->trigger();
        QCOMPARE(helpWindows().size(), 1);
        HelpWindow *help = helpWindows().first();
        QVERIFY(help->isVisible());

        // Read another page, close the help, then F1: the same window, shown again at the
        // home page, with the page read one "Précédent" away.
        help->browser()->setSource(QUrl(QStringLiteral("qrc:/help/fagerstrom.html")));
        // Closing has to hide the window without destroying it: the next lines go on using the
        // same pointer and then expect F1 to return it.
        help->close();
        QVERIFY(!help->isVisible());
        QCOMPARE(openHelpWithF1(), help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->browser()->source(), HelpWindow::homePage());
        QTest::mouseClick(help->findChild<QPushButton *>(QStringLiteral("btnPrecedent")), Qt::LeftButton);
        QCOMPARE(help->browser()->source(), QUrl(QStringLiteral("qrc:/help/fagerstrom.html")));

        // F1 while the help stays open, behind the main window: shown and raised, one window.
        window()->ui()->Rubriquesdelaide1->trigger();
        QCOMPARE(helpWindows().size(), 1);
        QVERIFY(help->isVisible());
        QCOMPARE(help->browser()->source(), HelpWindow::homePage());
    }

    void minimisedHelpIsRestored()
    {
        startWindow();
        HelpWindow *help = openHelpWithF1();
        QVERIFY(help);
        help->showMinimized();
        QVERIFY(help->isMinimized());
        window()->ui()->Rubriquesdelaide1->trigger();
        QVERIFY(!help->isMinimized());
        // isVisible() stays true for a minimised window, so it can't show by itself that the
        // window was restored; the check of isMinimized() above does that.
        QVERIFY(help->isVisible());
    }

    void closingTheMainWindowClosesTheHelp_data()
    {
        QTest::addColumn<bool>("closedByUserFirst");
        QTest::newRow("help-open") << false;
        QTest::newRow("help-closed-by-user") << true;
    }

    void closingTheMainWindowClosesTheHelp()
    {
        QFETCH(bool, closedByUserFirst);
        startWindow();
        // A QPointer becomes null when its object is destroyed. That allows the check after
        // stopWindow(), where a plain pointer would be left dangling.
        QPointer<HelpWindow> help = openHelpWithF1();
        QVERIFY(help);
        if (closedByUserFirst)
            help->close();

        // "Non" to the quit question keeps both windows.
        dialogScript().answers = {DialogButton::Non};
        // The answer is queued before the call because the question is asked while the window is
        // closing.
        window()->close();
        QVERIFY(window()->isVisible());
        QVERIFY(help);
        // Refusing to quit changes nothing for the help: it stays open if it was open, and hidden
        // if the user had closed it.
        QCOMPARE(help->isVisible(), !closedByUserFirst);

        // "Oui": the main window closes and is destroyed; its help goes with it.
        stopWindow();
        QVERIFY(help.isNull());
        QVERIFY(helpWindows().isEmpty());
    }

    void everyPageOfTheBook_data()
    {
        QTest::addColumn<QUrl>("page");
        // The rows come from the program's own list of pages, so a page added there is tested with
        // no change here.
        for (const QUrl &page : HelpWindow::pages())
            QTest::newRow(qPrintable(page.fileName())) << page;
    }

    void everyPageOfTheBook()
    {
        // Each page has a title, that the contents list shows, real text, and fits the
        // window's width: no line runs past the right edge.
        QFETCH(QUrl, page);
        startWindow();
        HelpWindow *help = openHelpWithF1();
        QVERIFY(help);
        // The contents list must follow the order of pages(): the position of a page in that list
        // is taken as its row. A mismatch shows up below, where the page opened and the title of
        // the row are compared.
        const int row = HelpWindow::pages().indexOf(page);
        QListWidgetItem *item = help->contents()->item(row);
        // Item views take mouse events on their viewport, and visualItemRect() gives coordinates
        // in that viewport. The list isn't scrolled beforehand, so the row has to be in view
        // already.
        QTest::mouseClick(help->contents()->viewport(), Qt::LeftButton, {},
                          help->contents()->visualItemRect(item).center());
        QCOMPARE(help->browser()->source(), page);
        const QString title = help->browser()->documentTitle();
        QVERIFY(!title.isEmpty());
        QCOMPARE(item->text(), title);
        QCOMPARE(help->contents()->currentRow(), row);
        const QString text = help->browser()->toPlainText();
        // The threshold of 800 characters catches a page that is missing its text or is only a
        // stub. The markup doesn't count, since the text is taken as displayed.
        QVERIFY2(text.size() > 800, qPrintable(page.fileName()));
        for (const char *unfinished : {"TODO", "XXX", "Lorem", "à compléter", "placeholder"})
            QVERIFY2(!text.contains(QLatin1String(unfinished), Qt::CaseInsensitive), unfinished);
        // Lets pending layout work finish, so that the range of the scroll bar read next is the
        // final one. A maximum of 0 means there is nothing to scroll to sideways.
        QCoreApplication::processEvents();
        QCOMPARE(help->browser()->horizontalScrollBar()->maximum(), 0);
        // Removes the five characters of ".html": "index.html" gives the screenshot "help-index".
        screenshot(help, QStringLiteral("help-") + page.fileName().chopped(5));
    }

    void everyLinkLeadsToAPageAndAnchorOfTheBook()
    {
        // Followed from the home page, the links reach every page of the contents.
        QMap<QUrl, PageLinks> book;
        // All pages are indexed before any link is followed, because a link may point to an anchor
        // of a page that comes later in the list.
        for (const QUrl &page : HelpWindow::pages()) {
            QFile file(QLatin1Char(':') + page.path());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page.toString()));
            QTextDocument document;
            document.setHtml(QString::fromUtf8(file.readAll()));
            book[page] = linksOf(&document);
        }
        QSet<QUrl> reached {HelpWindow::homePage()};
        QList<QUrl> toVisit {HelpWindow::homePage()};
        // Goes through the book breadth first. A page enters the queue only the first time it is
        // met, so pages that link to each other don't keep the loop going.
        while (!toVisit.isEmpty()) {
            const QUrl page = toVisit.takeFirst();
            for (const auto &link : book[page].hrefs) {
                // Targets are relative to the page that holds them: from consommation.html,
                // "impression.html#fiche" becomes "qrc:/help/impression.html#fiche", while
                // "#conseils" in echelles.html stays on that page. The fragment is then removed,
                // as the keys of the book have none.
                const QUrl target = page.resolved(QUrl(link.first));
                const QUrl targetPage = target.adjusted(QUrl::RemoveFragment);
                // This also refuses a link that leaves the book, such as a web address: each
                // target must be one of its pages.
                QVERIFY2(book.contains(targetPage), qPrintable(page.fileName() + " -> " + link.first));
                if (target.hasFragment())
                    QVERIFY2(book[targetPage].anchors.contains(target.fragment()),
                             qPrintable(page.fileName() + " -> " + link.first));
                if (!reached.contains(targetPage)) {
                    reached.insert(targetPage);
                    toVisit.append(targetPage);
                }
            }
        }
        // Beyond the home page, only pages of the book can enter the set, so equal sizes mean that
        // no page is left without a path leading to it.
        QCOMPARE(reached.size(), HelpWindow::pages().size());
    }

    void clickingLinksAndButtons()
    {
        startWindow();
        HelpWindow *help = openHelpWithF1();
        QVERIFY(help);
        QTextBrowser *browser = help->browser();
        // The buttons are found by object name, so renaming one in the window means renaming it
        // here: findChild() would return null, and the lines below use the result without checking
        // it.
        auto *back = help->findChild<QPushButton *>(QStringLiteral("btnPrecedent"));
        auto *forward = help->findChild<QPushButton *>(QStringLiteral("btnSuivant"));
        auto *home = help->findChild<QPushButton *>(QStringLiteral("btnSommaire"));
        // A new window has only the home page in its history, so there is nowhere to go in either
        // direction.
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());

        QVERIFY(clickLink(browser, QStringLiteral("consommation.html")));
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/consommation.html")));
        // The contents list follows the page even when it was opened by a link and not from the
        // list.
        QCOMPARE(help->contents()->currentItem()->text(), QStringLiteral("Votre consommation"));
        QVERIFY(back->isEnabled());

        // A link to a place inside another page opens the page there.
        QVERIFY(clickLink(browser, QStringLiteral("impression.html#fiche")));
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/impression.html#fiche")));
        // Gives the browser the chance to lay out the page and scroll to the anchor before the
        // position is read. The check needs an anchor far enough down the page to make it scroll.
        QCoreApplication::processEvents();
        QVERIFY(browser->verticalScrollBar()->value() > 0);

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/consommation.html")));
        QVERIFY(forward->isEnabled());
        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/impression.html#fiche")));
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(browser->source(), HelpWindow::homePage());
        QCOMPARE(help->contents()->currentRow(), 0);

        // A double click on a title of the contents opens its page once: one step back
        // returns to the page read before.
        QListWidget *contents = help->contents();
        // Row 6 is the printing page, so inserting a page before it in the contents means changing
        // this number. The same holds for row 2, the consumption page, in theHelpWindowsOwnKeys().
        const QPoint imprimer = contents->visualItemRect(contents->item(6)).center();
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, imprimer);
        QTest::mouseDClick(contents->viewport(), Qt::LeftButton, {}, imprimer);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/impression.html")));
        // The home page was on show before the clicks. Had the double click added a second entry
        // to the history, one step back would still show the printing page.
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(browser->source(), HelpWindow::homePage());

        // A link inside the same page.
        browser->setSource(QUrl(QStringLiteral("qrc:/help/echelles.html")));
        // The link is written as a bare "#conseils", but the source must come out as the full
        // address of the page with its fragment.
        QVERIFY(clickLink(browser, QStringLiteral("#conseils")));
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/echelles.html#conseils")));
        QCoreApplication::processEvents();
        QVERIFY(browser->verticalScrollBar()->value() > 0);
        screenshot(help, QStringLiteral("help-echelles-conseils"));
    }

    // The help window's own keys, as the book tells them: the window opens on "Sommaire";
    // Tab goes on to the buttons that can be used, the list of pages and the page; the arrows
    // move the highlight of the list without opening its page, Enter opens it; Alt+Left and
    // Alt+Right in the page go back and forth; the letters of the buttons press them; Esc
    // leaves the window open.
    void theHelpWindowsOwnKeys()
    {
        startWindow();
        HelpWindow *help = openHelpWithF1();
        QVERIFY(help);
        // QApplication::focusWidget() only gives a widget of the active window, so the checks of
        // the focus have to wait for the activation.
        QVERIFY(QTest::qWaitForWindowActive(help));
        auto *home = help->findChild<QPushButton *>(QStringLiteral("btnSommaire"));
        auto *back = help->findChild<QPushButton *>(QStringLiteral("btnPrecedent"));
        auto *forward = help->findChild<QPushButton *>(QStringLiteral("btnSuivant"));
        QListWidget *contents = help->contents();
        QTextBrowser *browser = help->browser();
        QCOMPARE(QApplication::focusWidget(), home);

        // Tab, with "Précédent" and "Suivant" greyed: the list, then the page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), contents);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), browser);

        // The arrows in the list move its highlight; Enter opens the page highlighted.
        contents->setFocus(Qt::TabFocusReason);
        // Two presses go from row 0 to row 2. The source is still the home page afterwards, which
        // shows that neither row 1 nor row 2 was opened on the way.
        QTest::keyClick(contents, Qt::Key_Down);
        QTest::keyClick(contents, Qt::Key_Down);
        QCOMPARE(contents->currentRow(), 2);
        QCOMPARE(browser->source(), HelpWindow::homePage());
        QTest::keyClick(contents, Qt::Key_Return);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/consommation.html")));
        QVERIFY(back->isEnabled());

        // With "Précédent" usable, Tab goes from "Sommaire" to it.
        home->setFocus(Qt::TabFocusReason);
        QTest::keyClick(home, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), back);

        // Alt+Left and Alt+Right in the page.
        browser->setFocus(Qt::TabFocusReason);
        // QTextBrowser handles these two keys itself, and only when it receives them, hence the
        // focus given to the page first.
        QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(browser->source(), HelpWindow::homePage());
        QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/consommation.html")));

        // The letters of "&Précédent", "S&uivant" and "&Sommaire", from the list too.
        contents->setFocus(Qt::TabFocusReason);
        QTest::keyClick(contents, Qt::Key_P, Qt::AltModifier);
        // A button pressed through its letter plays a short press animation and only then emits
        // its click, so the page changes a moment later. QTRY_COMPARE waits for it, where QCOMPARE
        // would read the old page.
        QTRY_COMPARE(browser->source(), HelpWindow::homePage());
        QVERIFY(forward->isEnabled());
        QTest::keyClick(contents, Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/consommation.html")));
        QTest::keyClick(contents, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(browser->source(), HelpWindow::homePage());

        // Esc does not close it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Leaves time for a close that might be delayed to take effect; checking at once could
        // miss it.
        QTest::qWait(50);
        QVERIFY(help->isVisible());
    }

    void theBookExplainsWhatTheCounsellorSees_data()
    {
        // What a counsellor must be able to look up, on the page of the book that explains it,
        // in the words the program itself shows.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("phrase");
        // The row's name joins file and phrase, so a failure says what is missing and where.
        // Phrases are searched in the result of plainTextOf(), case included: write them with
        // ordinary single blanks, even where the page has non-breaking ones, and as displayed, so
        // "<Aucun>" and not its entities.
        const auto row = [](const char *file, const QString &phrase) {
            QTest::addRow("%s: %s", file, qPrintable(phrase)) << QString::fromLatin1(file) << phrase;
        };
        for (const char *tab :
             {"Votre consommation", "Test de Fagerström", "Test de Motivation", "Echelles et conseils"})
            row("index.html", QString::fromUtf8(tab));
        row("index.html",
            QStringLiteral("elle s'ouvre à côté de la fenêtre principale, à sa droite ou à sa gauche, "
                           "quand l'écran a la place de la montrer en entier"));
        row("index.html",
            QStringLiteral("sinon, au bord droit de l'écran, par-dessus la droite de la fenêtre "
                           "principale"));
        row("fenetre.html", QStringLiteral("Voulez-vous vraiment quitter le programme ?"));
        row("fenetre.html", QStringLiteral("<Aucun>"));
        row("fenetre.html", QStringLiteral("<Aucune>"));
        row("fenetre.html", QStringLiteral("ORGANIZATION"));
        row("fenetre.html", QStringLiteral("Ctrl+Tab passe à l'onglet suivant et Ctrl+Maj+Tab à l'onglet précédent"));
        row("fenetre.html",
            QStringLiteral("la touche Tab mène jusqu'aux titres des onglets, puis les flèches gauche "
                           "et droite changent d'onglet"));
        for (const char *item : {"Restaurer", "Déplacer", "Taille", "Réduire", "Agrandir", "Fermer (Alt+F4)"})
            row("fenetre.html", QString::fromUtf8(item));
        row("fenetre.html", QStringLiteral("Alt+Espace"));
        row("fenetre.html",
            QStringLiteral("Déplacer est grisé aussi là où le bureau ne sait pas déplacer une fenêtre au clavier"));
        // The letters of the captions: the page's buttons first, in the order of Tab, then
        // the menu; nothing typed; F10 and Alt alone; AltGr.
        row("fenetre.html",
            QStringLiteral("Les boutons de l'onglet affiché passent les premiers, dans l'ordre où la touche Tab les "
                           "parcourt : le premier bouton visible et utilisable (non grisé) qui porte la lettre est "
                           "pressé aussitôt"));
        row("fenetre.html",
            QStringLiteral(
                "Le menu (Fichier, Aide) ne reçoit la lettre que si aucun bouton de l'onglet ne l'a prise."));
        row("fenetre.html", QStringLiteral("une touche pressée avec Alt n'écrit jamais de caractère dans une case"));
        row("fenetre.html",
            QStringLiteral(
                "Alt+A presse Afficher valeurs quand ce bouton est utilisable, et ouvre sinon le menu Aide"));
        row("fenetre.html", QStringLiteral("La touche F10, ou la touche Alt pressée et relâchée seule, mène au menu"));
        row("fenetre.html", QStringLiteral("La touche AltGr n'est pas la touche Alt"));
        // The help window's own keys.
        row("index.html", QStringLiteral("La fenêtre s'ouvre avec le focus sur le bouton Sommaire."));
        row("index.html",
            QStringLiteral("les flèches haut et bas déplacent la surbrillance sans ouvrir la page ; la touche Entrée "
                           "ouvre la page en surbrillance"));
        row("index.html", QStringLiteral("Alt+← revient à la page précédente et Alt+→ va à la suivante"));
        row("index.html", QStringLiteral("Alt+S, Alt+P et Alt+U"));
        row("index.html", QStringLiteral("La touche Échap ne ferme pas la fenêtre d'aide. Alt+F4 la ferme"));
        row("consommation.html", QStringLiteral("milligrammes (mg)"));
        row("consommation.html", QStringLiteral("euros (€)"));
        row("consommation.html", QStringLiteral("372 jours"));
        row("consommation.html", QStringLiteral("365 jours"));
        row("consommation.html", QStringLiteral("31 jours"));
        row("consommation.html", QStringLiteral("tronqué au centime"));
        row("consommation.html", QStringLiteral("Division par zéro en virgule flottante."));
        row("consommation.html", QStringLiteral("Opération en virgule flottante incorrecte."));
        row("consommation.html", QStringLiteral("'0.8' n'est pas une valeur en virgule flottante correcte."));
        row("consommation.html", QStringLiteral("'12,5' n'est pas une valeur entière correcte."));
        row("consommation.html", QStringLiteral("20.5"));
        // Taken from the type's limit and not typed in, so the book has to quote exactly the
        // largest 32-bit whole number, grouped by threes.
        row("consommation.html", groupedDigits(std::numeric_limits<qint32>::max()));
        row("consommation.html", QStringLiteral("consommés"));
        row("consommation.html", QStringLiteral("notation scientifique"));
        row("consommation.html", QStringLiteral("1E15"));
        row("consommation.html", QStringLiteral("1E-6"));
        row("consommation.html", QStringLiteral("Débordement en virgule flottante."));
        row("consommation.html",
            QStringLiteral("Les estimations s'affichent par cadres entiers de six chiffres, dans l'ordre nicotine, "
                           "goudrons, cigarettes, coût"));
        row("consommation.html",
            QStringLiteral("Un débordement dans la nicotine laisse donc toutes les cases comme elles étaient"));
        for (const char *band :
             {"Vous êtes peu ou pas dépendant à la Nicotine !", "Vous êtes dépendant à la Nicotine !",
              "Vous êtes fortement dépendant à la Nicotine !", "Vous êtes très fortement dépendant à la Nicotine !"})
            row("fagerstrom.html", QString::fromUtf8(band));
        row("fagerstrom.html", QStringLiteral("de 0 à 12"));
        for (const char *band : {"Est-ce le moment de tenter ?", "Chances réelles, mais des difficultés à prévoir !",
                                 "Grandes chances de réussite !", "Très grandes chances de réussite !"})
            row("motivation.html", QString::fromUtf8(band));
        // The misspelling belongs to the phrase, and the book marks it with "(sic)". Correcting it
        // here would make the row fail.
        row("motivation.html", QStringLiteral("J'ai l'habitude de réussir ce que j'entrepends (sic)"));
        row("motivation.html", QStringLiteral("de 0 à 20"));
        for (const char *scale : {"Besoin du geste", "Fumer est un plaisir", "Fumer vous aide", "Fumer est un réflexe",
                                  "Afficher valeurs", "Initialiser échelles", "Minimum", "Maximum"})
            row("echelles.html", QString::fromUtf8(scale));
        row("echelles.html", QStringLiteral("au dixième près"));
        row("echelles.html", QStringLiteral("Effacer les conseils actuels ?"));
        row("echelles.html", QStringLiteral("Enregistrer"));
        row("echelles.html", QStringLiteral("graduation la plus proche"));
        row("echelles.html",
            QStringLiteral("juste après avoir déplacé le curseur autrement (à la souris, ou au clavier avec les "
                           "flèches, Début ou Fin), le premier clic sur < ou > ne fait pas bouger le curseur"));
        row("echelles.html",
            QStringLiteral("Les deux boutons sont grisés au départ ; ils deviennent utilisables dès qu'une échelle "
                           "bouge"));
        // The number comes from the program's constant: if VisibleLines changes, this row fails
        // until the book is updated. The row for AdviceCapacity, at the end, works the same way.
        row("echelles.html", QStringLiteral("plus de %1 lignes").arg(AdviceState::VisibleLines));
        row("impression.html", QStringLiteral("Configuration Imprimante..."));
        row("impression.html", QStringLiteral("Nom du patient"));
        row("impression.html", QStringLiteral("Aucune imprimante par défaut sélectionnée."));
        row("impression.html", QStringLiteral("Imprimante sélectionnée incorrecte."));
        row("impression.html", QStringLiteral("Impression en cours."));
        row("impression.html", QStringLiteral("Le service d'impression n'est pas en marche."));
        row("impression.html", QStringLiteral("Le service d'impression ne répond pas."));
        row("impression.html", QStringLiteral("printer-driver-cups-pdf"));
        row("impression.html", QStringLiteral("~/PDF"));
        row("impression.html",
            QStringLiteral("après une ligne de texte, dès qu'il reste moins de deux hauteurs de "
                           "ligne avant le bas de la zone imprimable"));
        row("impression.html", QStringLiteral("l'impression se termine par une feuille vide"));
        row("impression.html", QStringLiteral("Des conseils vides impriment une feuille vide."));
        row("fichiers.html", QStringLiteral("Conseils.vlx"));
        row("fichiers.html", QStringLiteral("Conseils.bak"));
        row("fichiers.html", QStringLiteral("Windows-1252"));
        row("fichiers.html", QStringLiteral("Impossible d'ouvrir le fichier Conseils.vlx."));
        row("fichiers.html", QStringLiteral("Impossible de créer le fichier Conseils.bak."));
        row("fichiers.html",
            QStringLiteral("ou si Conseils.bak est en lecture seule, le message Impossible de créer "
                           "le fichier Conseils.bak. s'affiche"));
        row("fichiers.html", QStringLiteral("Impossible de créer le fichier Conseils.vlx."));
        row("fichiers.html", QStringLiteral("Erreur d'écriture dans le flux."));
        row("fichiers.html", QStringLiteral("Le texte dépasse la capacité du mémo."));
        row("fichiers.html", groupedDigits(AdviceCapacity) + QStringLiteral(" caractères"));
    }

    void theBookExplainsWhatTheCounsellorSees()
    {
        QFETCH(QString, file);
        QFETCH(QString, phrase);
        // The page is read straight from the resources, so these many rows run without starting
        // the window. The check for an empty text separates a wrong file name from a missing
        // phrase.
        const QString text = plainTextOf(QUrl(QStringLiteral("qrc:/help/") + file));
        QVERIFY2(!text.isEmpty(), qPrintable(file));
        QVERIFY2(text.contains(phrase), qPrintable(phrase));
    }

    void theWorkedExampleIsWhatThePageShows()
    {
        // The example of the consumption page, typed into the page: its 24 figures are
        // those of the book's table, period by period.
        QFile file(QStringLiteral(":/help/consommation.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // Everything is searched from this heading onwards, so tables placed earlier in the page
        // are ignored. A missing heading gives -1 and stops the test here.
        const qsizetype example = html.indexOf(QStringLiteral("Un exemple"));
        QVERIFY(example > 0);
        QVERIFY(html.indexOf(QStringLiteral("0,8 mg de nicotine, 10 mg de goudrons, paquets de 20 à 5 €, 20 cigarettes "
                                            "par jour"),
                             example)
                > 0);
        // Works on the raw HTML because the plain text would lose the columns. It matches only
        // rows of exactly five plain cells: a cell with an attribute or with markup inside makes
        // its row disappear from the result, and the comparison of the periods below then fails.
        static const QRegularExpression row(QStringLiteral("<tr><td>([^<]+)</td><td>([^<]+)</td><td>([^<]+)</td>"
                                                           "<td>([^<]+)</td><td>([^<]+)</td></tr>"));
        QStringList periods;
        QList<QStringList> figures; // per period: nicotine, tar, cigarettes, cost
        for (auto it = row.globalMatch(html, example); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            periods << m.captured(1);
            figures << QStringList {m.captured(2), m.captured(3), m.captured(4), m.captured(5)};
        }
        // Checked before any figure is used: it proves that the six rows were found, in this
        // order, which the indexing by period at the end depends on. Six periods of four figures
        // make the 24.
        QCOMPARE(periods, (QStringList {"Par jour", "Par semaine", "Par mois", "Par année", "En 20 ans", "En 60 ans"}));

        startWindow();
        const ConsumptionPageDriver page(window());
        const TBoitesSaisie inputs = page.inputs();
        // In the order of the book's sentence: nicotine, tar, cigarettes in a packet, price of the
        // packet, cigarettes a day. There must be one entry for each of the NombreSaisies boxes.
        const QStringList typed {"0,8", "10", "20", "5", "20"};
        for (int i = 0; i < NombreSaisies; ++i)
            inputs[i]->setText(typed[i]);
        page.click(page.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList());
        const TBoitesProjection outputs = page.outputs();
        // The two tables are indexed the opposite way round: the book's by period then series, the
        // page's by series then period. The comparison is between texts, so separators and
        // decimals must match as well as the values.
        for (int period = 0; period < PeriodCount; ++period)
            for (int series = 0; series < SeriesCount; ++series)
                QCOMPARE(figures[period][series], outputs[series][period]->text());
    }

    // The help opens beside the main window where the screen has room for it whole, and
    // level with it; else at the right of the screen.
    void firstPlace_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<QPoint>("expected");
        const QSize main(652, 485);
        // To the right the help would end at 314 + 652 + 8 + 740 = 1714, past 1280; to the left it
        // would start at 314 - 8 - 740 = -434. Neither fits, so it goes 16 from the right edge, at
        // x = 1279 - 16 - 740 = 523, and is centred in height at y = 222. 1279 is QRect::right()
        // of a width of 1280.
        QTest::newRow("1280x1024-centred-no-room")
            << QRect(0, 0, 1280, 1024) << QRect(QPoint(314, 269), main) << QPoint(1279 - 16 - 740, (1024 - 580) / 2);
        // Both sides have room here: the right ends at 1614 + 740 = 2354, and the left would start
        // at 206. The expected place shows that the right is tried first.
        QTest::newRow("2560x1440-centred-on-the-right")
            << QRect(0, 0, 2560, 1440) << QRect(QPoint(954, 477), main) << QPoint(954 + 652 + 8, 477);
        QTest::newRow("1920x1080-main-at-the-left-on-the-right")
            << QRect(0, 0, 1920, 1080) << QRect(QPoint(10, 50), main) << QPoint(10 + 652 + 8, 50);
        // The right would end at 1200 + 652 + 8 + 740 = 2600, past 1920, so the help goes to the
        // left, at x = 452.
        QTest::newRow("1920x1080-main-at-the-right-on-the-left")
            << QRect(0, 0, 1920, 1080) << QRect(QPoint(1200, 50), main) << QPoint(1200 - 8 - 740, 50);
        // Level with the main window the help would end at 580 + 580 = 1160, below the screen's
        // 1080, so it is moved up to y = 500.
        QTest::newRow("level-but-kept-on-the-screen")
            << QRect(0, 0, 1920, 1080) << QRect(QPoint(10, 580), main) << QPoint(10 + 652 + 8, 1080 - 580);
        // The work area starts at y = 30, below the top of the main window, so the help is moved
        // down to 30 and not aligned with 0.
        QTest::newRow("beside-within-the-work-area")
            << QRect(0, 30, 1920, 1050) << QRect(QPoint(10, 0), main) << QPoint(10 + 652 + 8, 30);
    }

    void firstPlace()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, mainWindow);
        QFETCH(QPoint, expected);
        const QSize help(740, 580);
        // The place is computed from rectangles alone, so screens of any size can be tried without
        // having them or opening a window.
        const QPoint at = HelpWindow::firstPlace(available, mainWindow, help);
        QCOMPARE(at, expected);
        const QRect placed(at, help);
        QVERIFY(available.contains(placed));
        // Holds for rows added later too: the help may cover part of the main window only in the
        // fallback place. In the first row it starts at x = 523 while the main window reaches 965,
        // so the two overlap and this check applies.
        if (placed.intersects(mainWindow))
            QCOMPARE(at,
                     QPoint(available.right() - 16 - help.width(),
                            available.top() + (available.height() - help.height()) / 2));
    }

    void notesGoOnInLowerCaseAfterTheirColon_data()
    {
        QTest::addColumn<QUrl>("page");
        for (const QUrl &page : HelpWindow::pages())
            QTest::newRow(qPrintable(page.fileName())) << page;
    }

    void notesGoOnInLowerCaseAfterTheirColon()
    {
        // French typography: "Attention : rien n'est enregistré…".
        QFETCH(QUrl, page);
        // The ordinary blanks around the colon match because plainTextOf() has already replaced
        // the non-breaking ones. The pattern is static, so it is built once for all the rows.
        static const QRegularExpression note(QStringLiteral("(Astuce|Attention|À savoir) : (\\w)"));
        const QString text = plainTextOf(page);
        for (auto it = note.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A digit is not lower case either, so a note that starts with a number after its
            // colon fails as well. A page without notes passes, as the loop has nothing to go
            // through.
            QVERIFY2(m.captured(2).front().isLower(), qPrintable(m.captured(0)));
        }
    }
};

// The .moc file included after this line holds the meta-object code of TestHelp. It is needed here
// because the class with Q_OBJECT is declared in a source file and not in a header, and it has to
// come after the class.
VOLUTRIX_GUI_TEST_MAIN(TestHelp)
#include "tst_help.moc"
