#include "app/shell/frmvolutrix.h"
#include "ui_frmVolutrix.h"

#include "app/accessibility/accessibleinterfaces.h"
#include "app/accessibility/accessiblenames.h"
#include "app/platform/desktop.h"
#include "app/platform/windowmanager.h"
#include "app/shell/captionstrip.h"
#include "app/shell/copyright.h"
#include "app/shell/dialogs.h"
#include "app/shell/layoutfit.h"
#include "app/shell/screenpictures.h"
#include "app/shell/systemmenu.h"
#include "app/shell/version.h"
#include "app/shell/volutrixapplication.h"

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

QFont pixelFont(const QFont &base, int pixels, bool bold = false, bool italic = false)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
} // namespace

TfrmVolutrix::TfrmVolutrix(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::frmVolutrix>())
{
    // The advice file is read and backed up while the window is being built.
    StartReadingAdvice();
    // Before the first widget: a screen reader that runs already sees each widget as the
    // kind it is from its creation on.
    InstallAccessibleInterfaces();
    m_ui->setupUi(this);
    setUpShell();
    // A face other than the one the windows were laid out in gives way to their layout.
    if (!LayoutFaceInstalled())
        QApplication::setFont(FontFittingLayout(QApplication::font(), *this));
    setUpHelpAndAbout();
    setUpConsumptionPage();
    setUpMotivationPage();
    setUpFollowUpPage();
    RunHandler([this] { FormCreate(); });
    NameControlsForAssistiveTechnology(*this);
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

    // Banner of the first page.
    m_ui->Image1->setPixmap(ScreenPicture(QStringLiteral(":/banner.png")));
    const QFont base = font();
    m_ui->Label3D1->setFont(pixelFont(base, 24, true, true));
    QPalette navy = m_ui->Label3D1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_ui->Label3D1->setPalette(navy);
    m_ui->Label3D2->setFont(pixelFont(base, 11, false, true));
    m_ui->Label3D2->setText(QString::fromUtf16(VersionText));
    m_ui->Label3D3->setFont(pixelFont(base, 11, false, true));
    m_ui->Label3D3->setText(QString::fromUtf16(ShortCopyright));
    for (QLabel *label : {static_cast<QLabel *>(m_ui->Label3D1), static_cast<QLabel *>(m_ui->Label3D2),
                          static_cast<QLabel *>(m_ui->Label3D3)})
        label->resize(label->sizeHint());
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

    connect(m_ui->btnQuitter, &QPushButton::clicked, this, [this] { RunHandler([this] { btnQuitterClick(); }); });
    connect(m_ui->Quitter1, &QAction::triggered, this, [this] { RunHandler([this] { btnQuitterClick(); }); });
    connect(m_ui->Imprimer1, &QAction::triggered, this, [this] { RunHandler([this] { btnImprimerClick(); }); });
    connect(m_ui->Confi1, &QAction::triggered, this, [this] { RunHandler([this] { Confi1Click(); }); });
    connect(m_ui->Rubriquesdelaide1, &QAction::triggered, this,
            [this] { RunHandler([this] { Rubriquesdelaide1Click(); }); });
    connect(m_ui->Aproposde1, &QAction::triggered, this, [this] { RunHandler([this] { Aproposde1Click(); }); });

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
    LoadAdvice();
    WriteAdviceBackup();
    // The scroll bars that the advice box's line count calls for: the box already has the
    // vertical one, so this changes nothing that can be seen, and counting the lines lays
    // out the whole advice. It waits until the window has been painted (finishStartUp).
    m_adviceScrollBarsPending = true;
    m_ui->PageControl1->setCurrentIndex(0);
    m_startFocus = m_ui->edNicotinePC;
}

void TfrmVolutrix::finishStartUp()
{
    if (m_startUpFinished)
        return;
    m_startUpFinished = true;
    // Giving a text box its font lays out its text, which loads the font from its file:
    // nothing painted at start uses the 13-pixel font of these two boxes. The advice box
    // has it before its lines are counted.
    setAdviceFont();
    // The patient sheet is printed in the family the windows were laid out in.
    m_ui->Memo1->setFont(pixelFont(QFont(LayoutFontFamily()), 13));
    if (m_adviceScrollBarsPending) {
        m_adviceScrollBarsPending = false;
        RunHandler([this] { ApplyAdviceScrollBars(); });
    }
    setUpFagerstromPage();
    // The text field of each answer box, made now, would come last in the keyboard order,
    // where Shift+Tab would reach it (and so its box) out of turn: it goes back right after
    // its box, where it is when the box is made with the window.
    for (QComboBox *box : m_ui->TabSheet2->findChildren<QComboBox *>()) {
        QLineEdit *field = box->lineEdit();
        if (!field || box->nextInFocusChain() == field)
            continue;
        field->setFocusProxy(nullptr); // else setTabOrder would take the box for its field
        QWidget::setTabOrder(box, field);
        field->setFocusProxy(box);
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
    if (event->key() == Qt::Key_Escape && plain && m_ui->PageControl1->currentIndex() == 0
        && m_ui->btnQuitter->isVisible() && m_ui->btnQuitter->isEnabled()) {
        m_ui->btnQuitter->click();
        return;
    }
    // Enter presses the push button that has the focus, on every page, as Windows
    // buttons do; on the first page, with no button focused, it presses the default
    // button "&Calculer" while it is enabled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        QPushButton *button = qobject_cast<QPushButton *>(focusWidget());
        if (!button && m_ui->PageControl1->currentIndex() == 0)
            button = m_ui->btnCalculer;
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
