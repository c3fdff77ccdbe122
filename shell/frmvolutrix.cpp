#include "shell/frmvolutrix.h"

#include "ui_frmVolutrix.h"

#include "shell/systemmenu.h"
#include "shell/volutrixapplication.h"

#include "pages/page.h"

#include "widgets/accessibility/accessibleinterfaces.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/frame/captionstrip.h"
#include "widgets/frame/layoutfit.h"
#include "widgets/frame/screenpictures.h"
#include "widgets/input/altletterkeys.h"

#include "core/followup/advicefile.h"
#include "core/followup/advicestartup.h"
#include "core/product/copyright.h"
#include "core/product/version.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/windowmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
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
    // The page table: the one place that lists the pages, in the order of the tabs.
    // clang-format off
    m_pages = {
        // page           item of "&Fichier"        its handler                              show handler
        {m_ui->TabSheet1, m_ui->Votreconsommation1, &TfrmVolutrix::Votreconsommation1Click, &TfrmVolutrix::TabSheet1Show},
        {m_ui->TabSheet2, m_ui->TestdeFagerstrm1,   &TfrmVolutrix::TestdeFagerstrm1Click,   &TfrmVolutrix::TabSheet2Show},
        {m_ui->TabSheet3, m_ui->TestdeMotivation1,  &TfrmVolutrix::TestdeMotivation1Click,  &TfrmVolutrix::TabSheet3Show},
        {m_ui->TabSheet4, m_ui->ConseilsSevrage1,   &TfrmVolutrix::ConseilsSevrage1Click,   &TfrmVolutrix::TabSheet4Show},
    };
    // clang-format on
    setUpPages();
    setUpShell();
    // A face other than the one the windows were laid out in gives way to their layout.
    if (!LayoutFaceInstalled())
        FitApplicationFontToLayout(*this);
    setUpHelpAndAbout();
    // A page whose controls are costly to build is set up after the first paint
    // (finishStartUp).
    for (const PageRow &row : m_pages) {
        if (!row.page->setsUpAfterFirstPaint())
            row.page->setUp();
    }
    RunHandler([this] { FormCreate(); });
    // Each page names its controls for a screen reader after the labels beside them.
    for (const PageRow &row : m_pages)
        row.page->nameControlsForScreenReader();
}

TfrmVolutrix::~TfrmVolutrix()
{
    RunHandler([this] { FormDestroy(); });
}

QString TfrmVolutrix::caption() const
{
    return m_captionStrip->caption();
}

void TfrmVolutrix::setUpPages()
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const PageRow &row = m_pages[i];
        // The keyboard order runs on from each page to the next, as through one form.
        if (i > 0)
            QWidget::setTabOrder(m_pages[i - 1].page->lastControl(), row.page->firstControl());
        OnSignal(row.menuItem, &QAction::triggered, this, [this, i, click = row.menuItemClick] {
            if (click)
                (this->*click)();
            else
                showPage(static_cast<int>(i));
        });
        // A page cannot wait for the first paint: what waits for it is done now.
        connect(row.page, &Page::startUpNeeded, this, &TfrmVolutrix::finishStartUp);
        // The cancel button of a page is the window's: it closes it.
        if (QPushButton *cancel = row.page->cancelButton())
            OnSignal(cancel, &QPushButton::clicked, this, [this] { btnQuitterClick(); });
    }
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

    // Page selection: the menu (setUpPages), and the tabs (whatever makes a page visible).
    connect(m_ui->PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible()) {
            finishStartUp();
            pageShown(index);
            focusFirstControl(index);
        }
    });

    OnSignal(m_ui->Quitter1, &QAction::triggered, this, [this] { btnQuitterClick(); });
    OnSignal(m_ui->Imprimer1, &QAction::triggered, this, [this] { m_ui->TabSheet1->btnImprimerClick(); });
    OnSignal(m_ui->Confi1, &QAction::triggered, this, [this] { Confi1Click(); });
    OnSignal(m_ui->Rubriquesdelaide1, &QAction::triggered, this, [this] { Rubriquesdelaide1Click(); });
    OnSignal(m_ui->Aproposde1, &QAction::triggered, this, [this] { Aproposde1Click(); });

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
    m_startFocus = m_ui->TabSheet4->firstControl();
    m_ui->TabSheet4->LoadAdvice(*m_adviceOnStart);
    WriteAdviceBackup();
    // The scroll bars that the advice box's line count calls for: the box already has the
    // vertical one, so this changes nothing that can be seen, and counting the lines lays
    // out the whole advice. It waits until the window has been painted (finishStartUp).
    m_adviceScrollBarsPending = true;
    m_ui->PageControl1->setCurrentIndex(0);
    m_startFocus = m_ui->TabSheet1->firstControl();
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
    // nothing painted at start uses the 13-pixel font of the patient sheet and the advice
    // box. The advice box has it before its lines are counted.
    for (const PageRow &row : m_pages)
        row.page->finishAfterFirstPaint();
    if (m_adviceScrollBarsPending) {
        m_adviceScrollBarsPending = false;
        RunHandler([this] { m_ui->TabSheet4->ApplyAdviceScrollBars(); });
    }
    for (const PageRow &row : m_pages) {
        if (row.page->setsUpAfterFirstPaint())
            row.page->setUp();
    }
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
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i].menuItem->setChecked(static_cast<int>(i) == index);
}

void TfrmVolutrix::pageShown(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return;
    RunHandler([this, index, show = m_pages[index].pageShow] {
        if (show)
            (this->*show)();
        else
            setPageCheckMarks(index);
    });
}

Page *TfrmVolutrix::currentPage() const
{
    const int index = m_ui->PageControl1->currentIndex();
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[index].page : nullptr;
}

// The form's page handlers: each by its row of the page table.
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
    // Esc presses the cancel button of the page on view, when it could take the focus (the
    // first page's "&Quitter").
    const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    const Page *page = currentPage();
    QPushButton *cancel = page ? page->cancelButton() : nullptr;
    if (event->key() == Qt::Key_Escape && plain && cancel && cancel->isVisible() && cancel->isEnabled()) {
        cancel->click();
        return;
    }
    // Enter presses the push button that has the focus, on every page, as Windows
    // buttons do; with no button focused, it presses the default button of the page on
    // view (the first page's "&Calculer") while it is enabled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        QPushButton *button = qobject_cast<QPushButton *>(focusWidget());
        if (!button && page)
            button = page->defaultButton();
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
