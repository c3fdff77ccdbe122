#pragma once
// TfrmVolutrix: the program's one window. It holds every control of the four pages (from
// forms/frmVolutrix.ui) and every event handler as a method; each handler is defined in
// the folder of the part that owns it. All state lives in the controls.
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
// Where each part lives:
//   app/shell/          this window, its caption strip, the application, dialogs, errors
//   app/numbers/        number texts and the arithmetic environment
//   app/encoding/       Windows-1252, for the advice file and printed text
//   app/printing/       print layout, printer, print and printer-setup dialogs
//   app/help/, about/   the help window; the About dialog and what it reads
//   app/accessibility/  what a screen reader is told of the controls
//   consumption/        page 1 and the patient sheet
//   questionnaires/     pages 2 and 3
//   followup/           page 4: scales and advice

#include <QMainWindow>
#include <memory>

namespace Ui {
class frmVolutrix;
}
class CaptionStrip;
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

    // ---- Start-up and main window (app/shell/frmvolutrix.cpp) ----
    void FormCreate();
    void FormCloseQuery(bool &CanClose);
    void FormClose();
    void FormDestroy(); // app/help/helpwindow.cpp
    void Votreconsommation1Click();
    void TestdeFagerstrm1Click();
    void TestdeMotivation1Click();
    void ConseilsSevrage1Click();
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void btnQuitterClick();

    // ---- Help and About (app/help/helpwindow.cpp, app/about/aboutbox.cpp) ----
    void Rubriquesdelaide1Click();
    void Aproposde1Click();

    // ---- Printing (app/printing/printcommands.cpp) ----
    void Confi1Click();

    // ---- Consumption page and patient sheet (consumption/) ----
    void btnCalculerClick();
    void btnEffacerClick();
    void btnImprimerClick();
    void edNicotinePCChange();
    void edNicotinePCKeyPress(QChar &Key); // refuses a character by making it QChar::Null

    // ---- Fagerström test (questionnaires/fagerstrompage.cpp) ----
    void AfficheResultatsTF();
    void ComboBox1Change();
    void edTotalTFChange();
    void btnInitialiserTest1Click();

    // ---- Motivation test (questionnaires/motivationpage.cpp) ----
    void AfficheResultatsTM();
    void rbTM1Click();
    void edTotalTMChange();
    void btnInitialiserTest2Click();

    // ---- Follow-up scales and advice (followup/) ----
    void btnAfficherValeursClick();
    void btnInitaliserEchellesClick();
    void btnModifierClick();
    void btnEnregistrerClick();
    void btnImprimer2Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Wiring of each page, in the file of the subsystem that owns it.
    void setUpShell(); // app/shell/frmvolutrix.cpp
    void setUpConsumptionPage(); // consumption/consumptionpage.cpp
    void setUpFagerstromPage(); // questionnaires/fagerstrompage.cpp
    void setUpMotivationPage(); // questionnaires/motivationpage.cpp
    void setUpFollowUpPage(); // followup/followuppage.cpp

    // The advice steps of FormCreate (followup/advicepage.cpp). The file is read and
    // backed up on a thread started before the window is built (StartReadingAdvice);
    // LoadAdvice and WriteAdviceBackup take the outcome of each step in its turn.
    void StartReadingAdvice();
    void LoadAdvice();
    void WriteAdviceBackup();
    void ApplyAdviceScrollBars();

    // What the first paint of the window does not need: the fonts of the two text boxes
    // not on view at start (the advice of page 4, the hidden patient sheet), the last
    // advice step of FormCreate, and the answer boxes of page 2, whose drop-down lists and
    // completion are the costliest controls of the window to build. Run once, right after
    // the first paint, or as soon as the user turns to another page or prints if that
    // comes first.
    void finishStartUp();

    void showPage(int index);
    void setPageCheckMarks(int index);
    void pageShown(int index);
    void commitData(QSessionManager &manager);
    // A page made visible, by any path, opens with the focus on its first control.
    void focusFirstControl(int index);

    // ---- members of the follow-up page (followup/) ----
    // The four scale rows (held by value in followup/scalerows.h) and the state of the
    // advice box; shared_ptr so that this header needs only their names.
    std::shared_ptr<class ScaleRows> m_scales;
    std::shared_ptr<class AdviceState> m_adviceState;
    std::shared_ptr<class AdviceStartUpCopy> m_adviceOnStart; // until FormCreate has used it
    std::shared_ptr<class AdviceFileRecord> m_adviceFile; // what the window read or wrote
    bool m_showingScales = false; // the page is writing the rows into their controls
    void sliderMoved(int row);
    void spinChanging(int row);
    void spinClicked(int row);
    void showScales();
    void setUpAdvicePart(); // followup/advicepage.cpp
    void setAdviceFont();
    void showAdviceState();

    // ---- members of help and About (app/help/, app/about/) ----
    void setUpHelpAndAbout(); // app/about/aboutbox.cpp
    class TAboutBox *AboutBox1 = nullptr; // a child of the window
    class HelpWindow *m_helpWindow = nullptr; // a window of its own, deleted by FormDestroy

    // ---- members of the window itself ----
    std::unique_ptr<Ui::frmVolutrix> m_ui;
    CaptionStrip *m_captionStrip = nullptr;
    class SystemMenu *m_systemMenu = nullptr; // the title bar's menu
    QWidget *m_startFocus = nullptr; // the control that has the focus when the window opens
    bool m_shownOnce = false;
    bool m_startUpScheduled = false; // finishStartUp waits for the end of the first paint
    bool m_startUpFinished = false;
    bool m_adviceScrollBarsPending = false; // FormCreate has loaded and backed up the advice
    bool m_closeAccepted = false; // the quit question was answered "&Oui"
};
