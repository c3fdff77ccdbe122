#pragma once
// The program's help: a window of its own, not owned by the main window, showing the
// French help book compiled into the resources (book/). A list of the book's pages on the
// left, the page on the right, links between pages, and buttons to go back and forth.

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QListWidget;
class QPushButton;
class QTextBrowser;

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // A top-level window: it has no parent. It opens beside `mainWindow` where the screen has
    // room for it.
    explicit HelpWindow(const QWidget *mainWindow);

    // The page the help opens on.
    static QUrl homePage();
    // The pages of the book, in the order of its table of contents.
    static QList<QUrl> pages();

    // Shows the window at the home page and brings it in front of the others.
    void showHome();

    // Where the help window (its frame of size `help`) is first placed in the `available`
    // area of the screen: beside the main window (its frame `mainWindow`), on its right, else
    // on its left, where it fits whole; else at the right of the screen, over the right of
    // the main window, which takes a click to come back in front.
    static QPoint firstPlace(const QRect &available, const QRect &mainWindow, const QSize &help);

    QTextBrowser *browser() const { return m_browser; }
    QListWidget *contents() const { return m_contents; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openPage(const QUrl &page);
    void pageChanged(const QUrl &page);

    QTextBrowser *m_browser = nullptr;
    QListWidget *m_contents = nullptr;
    QPushButton *m_home = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QPointer<const QWidget> m_mainWindow;
    bool m_placed = false;
};
