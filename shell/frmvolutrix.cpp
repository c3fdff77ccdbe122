#include "shell/frmvolutrix.h"
#include "ui_frmVolutrix.h"
#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_motivationpage.h"

#include "core/followup/advicefile.h"
#include "core/followup/advicestartup.h"

#include "widgets/accessibility/accessibleinterfaces.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/windowmanager.h"
#include "widgets/frame/captionstrip.h"
#include "widgets/input/altletterkeys.h"
#include "core/product/copyright.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/frame/layoutfit.h"
#include "widgets/frame/screenpictures.h"
#include "shell/systemmenu.h"
#include "core/product/version.h"
#include "shell/volutrixapplication.h"
#include "widgets/dialogs/handlers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

namespace {
// Outer size of the window and the parts of its frame drawn by the program.
constexpr int outerWidth = 652;
constexpr int outerHeight = 485;
constexpr int frameWidth = 4;
constexpr int captionHeight = 19;
constexpr int menuHeight = 19;
constexpr int statusHeight = 19;
} // namespace

TfrmVolutrix::TfrmVolutrix(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::frmVolutrix>())
{
    // The advice file is read and backed up while the window is being built.
    m_adviceOnStart = std::make_unique<AdviceStartUpCopy>(QString::fromUtf16(AdviceFileName));
    // Before the first widget: a screen reader that runs already sees each widget as the
    // kind it is from its creation on.
    InstallAccessibleInterfaces();
    m_ui->setupUi(this);
    // The keyboard order runs on from each page to the next, as through one form.
    QWidget::setTabOrder(m_ui->TabSheet1->ui()->btnQuitter, m_ui->TabSheet2->ui()->ComboBox1);
    QWidget::setTabOrder(m_ui->TabSheet2->ui()->btnInitialiserTest1, m_ui->TabSheet3->ui()->cbTMQ2);
    QWidget::setTabOrder(m_ui->TabSheet3->ui()->btnInitialiserTest2, m_ui->TabSheet4->ui()->RxSlider1);
    setUpShell();
    // A face other than the one the windows were laid out in gives way to their layout.
    if (!LayoutFaceInstalled())
        FitApplicationFontToLayout(*this);
    setUpHelpAndAbout();
    m_ui->TabSheet1->setUp(m_ui->Memo1, [this] { finishStartUp(); });
    m_ui->TabSheet3->setUp();
    m_ui->TabSheet4->setUp();
    RunHandler([this] { FormCreate(); });
    // Each page names its controls for a screen reader after the labels beside them.
    m_ui->TabSheet1->nameControlsForScreenReader();
    m_ui->TabSheet2->nameControlsForScreenReader();
    m_ui->TabSheet3->nameControlsForScreenReader();
    m_ui->TabSheet4->nameControlsForScreenReader();
}

TfrmVolutrix::~TfrmVolutrix()
{
    RunHandler([this] { FormDestroy(); });
}

QString TfrmVolutrix::caption() const
{
    return m_captionStrip->caption();
}

void TfrmVolutrix::setUpShell()
{
    setWindowTitle(QString::fromUtf16(ApplicationTitle));
    setWindowIcon(ProgramIcon());
    setFixedSize(outerWidth, outerHeight);
    setContentsMargins(frameWidth, frameWidth + captionHeight, frameWidth, frameWidth);

    m_captionStrip = new CaptionStrip(this);
    m_captionStrip->setObjectName(QStringLiteral("RxGradientCaption1"));
    m_captionStrip->setGeometry(frameWidth, frameWidth, outerWidth - 2 * frameWidth, captionHeight);
    m_captionStrip->setCaption(QStringLiteral("Volutrix version ") + QString::fromUtf16(VersionNumber)
                               + QStringLiteral(" - Logiciel d'aide à l'arrêt de la consommation tabagique."));
    m_captionStrip->setIcon(ScreenPicture(QStringLiteral(":/volutrix-16.png")));
    connect(m_captionStrip, &CaptionStrip::closeClicked, this, &QWidget::close);
    connect(m_captionStrip, &CaptionStrip::minimiseClicked, this, &QWidget::showMinimized);
    m_systemMenu = new SystemMenu(this);
    connect(m_captionStrip, &CaptionStrip::systemMenuAsked, m_systemMenu,
            [this](const QPoint &at) { m_systemMenu->popup(at); });
    // Alt+Space opens it under the icon, where no window manager takes the key for a menu of
    // its own.
    auto *altSpace = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(altSpace, &QShortcut::activated, m_systemMenu,
            [this] { m_systemMenu->popup(m_captionStrip->mapToGlobal(QPoint(0, m_captionStrip->height()))); });

    m_ui->MainMenu1->setFixedHeight(menuHeight);
    m_ui->StatusBar1->setFixedHeight(statusHeight);
    auto *statusText =
        new QLabel(QString::fromUtf16(MakerCopyright) + QStringLiteral(" - ") + QString::fromUtf16(HealthWarning),
                   m_ui->StatusBar1);
    statusText->setObjectName(QStringLiteral("StatusBar1Panel"));
    statusText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusText->setIndent(1);
    m_ui->StatusBar1->addWidget(statusText, 1);

    m_ui->TabSheet1->setUpBanner();
    // Memo1 is never on view: it holds the patient sheet while it is printed, in its font,
    // which finishStartUp gives it.
    m_ui->Memo1->hide();

    // Page selection: the menu, and the tabs (whatever makes a page visible).
    connect(m_ui->Votreconsommation1, &QAction::triggered, this,
            [this] { RunHandler([this] { Votreconsommation1Click(); }); });
    connect(m_ui->TestdeFagerstrm1, &QAction::triggered, this,
            [this] { RunHandler([this] { TestdeFagerstrm1Click(); }); });
    connect(m_ui->TestdeMotivation1, &QAction::triggered, this,
            [this] { RunHandler([this] { TestdeMotivation1Click(); }); });
    connect(m_ui->ConseilsSevrage1, &QAction::triggered, this,
            [this] { RunHandler([this] { ConseilsSevrage1Click(); }); });
    connect(m_ui->PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible()) {
            finishStartUp();
            pageShown(index);
            focusFirstControl(index);
        }
    });

    connect(m_ui->TabSheet1->ui()->btnQuitter, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnQuitterClick(); }); });
    connect(m_ui->Quitter1, &QAction::triggered, this, [this] { RunHandler([this] { btnQuitterClick(); }); });
    connect(m_ui->Imprimer1, &QAction::triggered, this,
            [this] { RunHandler([this] { m_ui->TabSheet1->btnImprimerClick(); }); });
    connect(m_ui->Confi1, &QAction::triggered, this, [this] { RunHandler([this] { Confi1Click(); }); });
    connect(m_ui->Rubriquesdelaide1, &QAction::triggered, this,
            [this] { RunHandler([this] { Rubriquesdelaide1Click(); }); });
    connect(m_ui->Aproposde1, &QAction::triggered, this, [this] { RunHandler([this] { Aproposde1Click(); }); });

    // Alt with a letter presses the first button of the page on view that bears it, or opens
    // the menu that does; it never types.
    AltLetterKeys::Install(*this, [this] { return m_ui->PageControl1->currentWidget(); });

    // Alt+F4 closes the window also where no window manager takes the key.
    auto *altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);

    // A log-off or shut-down of the desktop asks the same question.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TfrmVolutrix::commitData);
}

void TfrmVolutrix::FormCreate()
{
    // The layout opens on page 4 with the focus on the first scale; a normal start
    // replaces both with page 1 and its first input.
    m_startFocus = findChild<QWidget *>(QStringLiteral("RxSlider1"));
    m_ui->TabSheet4->LoadAdvice(*m_adviceOnStart);
    WriteAdviceBackup();
    // The scroll bars that the advice box's line count calls for: the box already has the
    // vertical one, so this changes nothing that can be seen, and counting the lines lays
    // out the whole advice. It waits until the window has been painted (finishStartUp).
    m_adviceScrollBarsPending = true;
    m_ui->PageControl1->setCurrentIndex(0);
    m_startFocus = m_ui->TabSheet1->ui()->edNicotinePC;
}

void TfrmVolutrix::WriteAdviceBackup()
{
    // The backup holds the text the box now holds: the box keeps every character of an
    // advice text as it is.
    const std::unique_ptr<AdviceStartUpCopy> copy = std::exchange(m_adviceOnStart, nullptr);
    copy->checkBackup();
}

void TfrmVolutrix::finishStartUp()
{
    if (m_startUpFinished)
        return;
    m_startUpFinished = true;
    // Giving a text box its font lays out its text, which loads the font from its file:
    // nothing painted at start uses the 13-pixel font of these two boxes. The advice box
    // has it before its lines are counted.
    m_ui->TabSheet4->setAdviceFont();
    // The patient sheet is printed in the family the windows were laid out in.
    QFont sheetFont(LayoutFontFamily());
    sheetFont.setPixelSize(13);
    sheetFont.setBold(false);
    sheetFont.setItalic(false);
    m_ui->Memo1->setFont(sheetFont);
    if (m_adviceScrollBarsPending) {
        m_adviceScrollBarsPending = false;
        RunHandler([this] { m_ui->TabSheet4->ApplyAdviceScrollBars(); });
    }
    m_ui->TabSheet2->setUp();
}

// ---- pages ----

void TfrmVolutrix::showPage(int index)
{
    m_ui->PageControl1->setCurrentIndex(index);
    setPageCheckMarks(index);
}

void TfrmVolutrix::focusFirstControl(int index)
{
    QTabBar *tabs = m_ui->PageControl1->tabBar();
    // The user going along the tabs with the arrow keys keeps the focus on them.
    if (QApplication::focusWidget() == tabs)
        return;
    QWidget *page = m_ui->PageControl1->widget(index);
    const auto takeFocus = [tabs, page] {
        // The first control after the tabs in the keyboard order, as Tab from the tabs finds it.
        for (QWidget *control = tabs->nextInFocusChain(); control != tabs; control = control->nextInFocusChain()) {
            if (page->isAncestorOf(control) && control->isVisibleTo(page) && control->isEnabled()
                && (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !control->focusProxy()) {
                control->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    };
    takeFocus();
    // A menu chosen from the keyboard gives the focus back, once its command has run, to the
    // control that had it before: on a page no longer shown, where no key would reach it.
    QTimer::singleShot(0, this, [this, index, takeFocus] {
        const QWidget *focus = focusWidget();
        if (m_ui->PageControl1->currentIndex() == index && (!focus || !focus->isVisible()))
            takeFocus();
    });
}

void TfrmVolutrix::setPageCheckMarks(int index)
{
    const QList<QAction *> items = {m_ui->Votreconsommation1, m_ui->TestdeFagerstrm1, m_ui->TestdeMotivation1,
                                    m_ui->ConseilsSevrage1};
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == index);
}

void TfrmVolutrix::pageShown(int index)
{
    switch (index) {
    case 0: RunHandler([this] { TabSheet1Show(); }); break;
    case 1: RunHandler([this] { TabSheet2Show(); }); break;
    case 2: RunHandler([this] { TabSheet3Show(); }); break;
    case 3: RunHandler([this] { TabSheet4Show(); }); break;
    default: break;
    }
}

void TfrmVolutrix::Votreconsommation1Click()
{
    showPage(0);
}
void TfrmVolutrix::TestdeFagerstrm1Click()
{
    showPage(1);
}
void TfrmVolutrix::TestdeMotivation1Click()
{
    showPage(2);
}
void TfrmVolutrix::ConseilsSevrage1Click()
{
    showPage(3);
}
void TfrmVolutrix::TabSheet1Show()
{
    setPageCheckMarks(0);
}
void TfrmVolutrix::TabSheet2Show()
{
    setPageCheckMarks(1);
}
void TfrmVolutrix::TabSheet3Show()
{
    setPageCheckMarks(2);
}
void TfrmVolutrix::TabSheet4Show()
{
    setPageCheckMarks(3);
}

// ---- closing ----

void TfrmVolutrix::btnQuitterClick()
{
    close();
}

void TfrmVolutrix::FormCloseQuery(bool &CanClose)
{
    Dialogs::beep();
    const DialogButton answer =
        Dialogs::message(DialogKind::Confirmation, QStringLiteral("Voulez-vous vraiment quitter le programme ?"),
                         {DialogButton::Oui, DialogButton::Non});
    if (answer == DialogButton::Non)
        CanClose = false;
}

void TfrmVolutrix::FormClose()
{
    // Closing the main window ends the program, whatever other window is still open.
    QCoreApplication::quit();
}

void TfrmVolutrix::closeEvent(QCloseEvent *event)
{
    // Ending the program closes its windows once more: the question was already answered.
    if (m_closeAccepted) {
        event->accept();
        return;
    }
    bool canClose = true;
    RunHandler([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    m_closeAccepted = true;
    RunHandler([this] { FormClose(); });
}

void TfrmVolutrix::commitData(QSessionManager &manager)
{
    // The question was answered "&Oui" already: the program is ending, ask nothing more.
    if (m_closeAccepted || !manager.allowsInteraction())
        return;
    bool canClose = true;
    RunHandler([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        // "&Non" refuses the log-off. The interaction stays open here so that its end
        // carries the refusal to the session manager.
        manager.cancel();
        return;
    }
    // "&Oui": the session manager ends the program next; closing the window then asks
    // nothing again.
    m_closeAccepted = true;
    manager.release();
}

// ---- keys, first display, frame ----

void TfrmVolutrix::keyPressEvent(QKeyEvent *event)
{
    // Esc on the first page presses its cancel button "&Quitter", when it could take the focus.
    const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    QPushButton *quit = m_ui->TabSheet1->ui()->btnQuitter;
    if (event->key() == Qt::Key_Escape && plain && m_ui->PageControl1->currentIndex() == 0 && quit->isVisible()
        && quit->isEnabled()) {
        quit->click();
        return;
    }
    // Enter presses the push button that has the focus, on every page, as Windows
    // buttons do; on the first page, with no button focused, it presses the default
    // button "&Calculer" while it is enabled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        QPushButton *button = qobject_cast<QPushButton *>(focusWidget());
        if (!button && m_ui->PageControl1->currentIndex() == 0)
            button = m_ui->TabSheet1->ui()->btnCalculer;
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TfrmVolutrix::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (m_startFocus)
        m_startFocus->setFocus(Qt::OtherFocusReason);
    // A window manager gives the window the keyboard as it shows it; without one the
    // window asks for it, or it would wait, grey, for a click before taking a key.
    if (!WindowManagerRuns())
        activateWindow();
    pageShown(m_ui->PageControl1->currentIndex());
}

void TfrmVolutrix::paintEvent(QPaintEvent *)
{
    // The window is painted before its controls, in the same pass: what waits for the
    // first paint runs once the whole window is on the screen.
    if (!m_startUpScheduled) {
        m_startUpScheduled = true;
        QTimer::singleShot(0, this, [this] { finishStartUp(); });
    }
    // The raised frame of a fixed window: light and white lines at the top left, dark
    // shadow and shadow at the bottom right, then the frame colour up to the contents.
    QPainter painter(this);
    const QPalette &p = palette();
    const QRect r = rect();
    painter.fillRect(r, p.color(QPalette::Window));
    const auto lines = [&](QRect box, const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(box.topLeft(), box.topRight() - QPoint(1, 0));
        painter.drawLine(box.topLeft(), box.bottomLeft() - QPoint(0, 1));
        painter.setPen(bottomRight);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    };
    lines(r, p.color(QPalette::Midlight), p.color(QPalette::Shadow));
    lines(r.adjusted(1, 1, -1, -1), p.color(QPalette::Light), p.color(QPalette::Dark));
}
