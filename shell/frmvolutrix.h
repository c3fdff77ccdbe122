#pragma once
// TfrmVolutrix: the program's one window (frmVolutrix.ui). It draws its own frame and
// caption, holds the menus and the tabs of the four pages, and runs the start-up, the page
// switching and the ending. Each page is a class of its own (pages/), promoted into its tab,
// that holds its controls, its state and its handlers, and that the window knows through
// the page contract (pages/page.h) and one row of its page table (m_pages):
//
//   control event ──> handler (RunHandler: an error ends it in the error box)
//        │                 │ reads the texts of its controls
//        │                 v
//        │            pure function of volutrix_core
//        │            (CalculeProjection, CalculeTotalTF, scale rows, advice file, ...)
//        │                 │ returns texts
//        v                 v
//   controls  <──────  texts written back into controls (which may report changes in turn)
//
// The layers below, each a library (docs/architecture.md):
//   shell/     this window, the application object, main
//   pages/     consumption/, fagerstrom/, motivation/, followup/: one class and form each
//   widgets/   the pieces of the windows that know no page, dialogs, printing, help, About
//   core/      the logic, without a widget: number texts, projection, scorings, scale
//              rows, advice file, print layout
//   platform/  the services of the operating system

#include <QMainWindow>

#include <memory>
#include <vector>

namespace Ui {
class frmVolutrix;
}
class CaptionStrip;
class Page;
class QAction;
class QSessionManager;

class TfrmVolutrix : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmVolutrix(QWidget *parent = nullptr);
    ~TfrmVolutrix() override;

    // The controls, by the names the handlers use.
    Ui::frmVolutrix *ui() const { return m_ui.get(); }
    // The caption of the window, drawn in its own title bar.
    QString caption() const;
    // Whether the start-up work that the first paint does not need is done: it runs right
    // after the window is first painted (finishStartUp).
    bool startUpFinished() const { return m_startUpFinished; }

    // ---- Start-up and main window (frmvolutrix.cpp) ----
    void FormCreate();
    void FormCloseQuery(bool &CanClose);
    void FormClose();
    void FormDestroy();
    // The page items of "&Fichier" and the show handlers of the pages, by the form's names:
    // each runs the shared handler (showPage, setPageCheckMarks) for its row of the page table.
    void Votreconsommation1Click();
    void TestdeFagerstrm1Click();
    void TestdeMotivation1Click();
    void ConseilsSevrage1Click();
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void btnQuitterClick(); // serves the cancel button of page 1 and the menu's "&Quitter"

    // ---- Menu commands that open another window (frmvolutrix_menus.cpp) ----
    void Rubriquesdelaide1Click();
    void Aproposde1Click();
    void Confi1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setUpShell();
    // The advice file is read and backed up on a thread started before the window is
    // built; FormCreate takes the outcome of each step in its turn (page 4 loads the text).
    void WriteAdviceBackup();

    // What the first paint of the window does not need: the fonts of the two text boxes
    // not on view at start (the advice of page 4, the hidden patient sheet), the last
    // advice step of FormCreate, and the answer boxes of page 2, whose drop-down lists and
    // completion are the costliest controls of the window to build. Run once, right after
    // the first paint, or as soon as the user turns to another page or prints if that
    // comes first.
    void finishStartUp();

    // One row of the page table: a page, in the order of the tabs, the item of "&Fichier"
    // that shows it, and the form's handlers of that item and of the page's showing. A page
    // whose handlers have no name of their own gives none: the shared ones serve it.
    struct PageRow
    {
        Page *page;
        QAction *menuItem;
        void (TfrmVolutrix::*menuItemClick)() = nullptr; // else showPage
        void (TfrmVolutrix::*pageShow)() = nullptr; // else setPageCheckMarks
    };
    // Links the pages to the window: keyboard order, menu items, start-up requests.
    void setUpPages();

    void showPage(int index); // serves the four page items of "&Fichier"
    void setPageCheckMarks(int index); // serves the four show handlers
    void pageShown(int index);
    Page *currentPage() const;
    void commitData(QSessionManager &manager);
    // A page made visible, by any path, opens with the focus on its first control.
    void focusFirstControl(int index);

    // The advice read at start, until FormCreate has used it.
    std::unique_ptr<class AdviceStartUpCopy> m_adviceOnStart;

    // ---- members of help and About ----
    void setUpHelpAndAbout();
    class TAboutBox *AboutBox1 = nullptr; // a child of the window
    class HelpWindow *m_helpWindow = nullptr; // a window of its own, deleted by FormDestroy

    // ---- members of the window itself ----
    std::unique_ptr<Ui::frmVolutrix> m_ui;
    std::vector<PageRow> m_pages; // the page table, in the order of the tabs
    CaptionStrip *m_captionStrip = nullptr;
    class SystemMenu *m_systemMenu = nullptr; // the title bar's menu
    QWidget *m_startFocus = nullptr; // the control that has the focus when the window opens
    bool m_shownOnce = false;
    bool m_startUpScheduled = false; // finishStartUp waits for the end of the first paint
    bool m_startUpFinished = false;
    bool m_adviceScrollBarsPending = false; // FormCreate has loaded and backed up the advice
    bool m_closeAccepted = false; // the quit question was answered "&Oui"
};
