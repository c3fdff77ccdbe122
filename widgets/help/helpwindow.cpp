// The help of the program, shown in its own window.
#include "widgets/help/helpwindow.h"

#include "widgets/frame/screenpictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The book's pages in the order of its table of contents; the first is the home page.
const char *const pageFiles[] = {
    "index.html",      "fenetre.html",  "consommation.html", "fagerstrom.html",
    "motivation.html", "echelles.html", "impression.html",   "fichiers.html",
};

QUrl pageUrl(const char *file)
{
    return QUrl(QStringLiteral("qrc:/help/") + QLatin1String(file));
}

// The title of a page of the book, from its <title>.
QString pageTitle(const QUrl &page)
{
    QFile file(QLatin1Char(':') + page.path());
    if (!file.open(QIODevice::ReadOnly))
        return page.fileName();
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.metaInformation(QTextDocument::DocumentTitle);
}

QString helpStyleSheet()
{
    QFile file(QStringLiteral(":/help/aide.css"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

constexpr int initialWidth = 720;
constexpr int initialHeight = 560;
// Room left between the help window and the right edge of the screen, where it has no room
// beside the main window.
constexpr int screenMargin = 16;
// Room left between the help window and the main window beside it.
constexpr int besideGap = 8;
} // namespace

HelpWindow::HelpWindow(const QWidget *mainWindow) : QWidget(nullptr, Qt::Window), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Aide de Volutrix"));
    setWindowIcon(ProgramIcon());
    resize(initialWidth, initialHeight);

    m_home = new QPushButton(QStringLiteral("&Sommaire"), this);
    m_home->setObjectName(QStringLiteral("btnSommaire"));
    m_back = new QPushButton(QStringLiteral("&Précédent"), this);
    m_back->setObjectName(QStringLiteral("btnPrecedent"));
    m_forward = new QPushButton(QStringLiteral("S&uivant"), this);
    m_forward->setObjectName(QStringLiteral("btnSuivant"));
    for (QPushButton *button : {m_home, m_back, m_forward}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(80);
    }

    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    for (const QUrl &page : pages()) {
        auto *item = new QListWidgetItem(pageTitle(page), m_contents);
        item->setData(Qt::UserRole, page);
    }
    QFont listFont = m_contents->font();
    listFont.setPixelSize(13);
    m_contents->setFont(listFont);
    m_contents->setSpacing(2);
    m_contents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as the longest title, with room for the vertical scroll bar.
    m_contents->setFixedWidth(m_contents->sizeHintForColumn(0) + 2 * m_contents->frameWidth()
                              + 4 * m_contents->spacing()
                              + m_contents->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    // The pages are read at a comfortable size, larger than the window's 11 pixels.
    QFont reading(QStringLiteral("Liberation Sans"));
    reading.setPixelSize(14);
    m_browser->setFont(reading);
    m_browser->document()->setDefaultStyleSheet(helpStyleSheet());
    m_browser->document()->setDocumentMargin(10);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_home);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto *panes = new QHBoxLayout;
    panes->addWidget(m_contents);
    panes->addWidget(m_browser, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addLayout(panes, 1);

    connect(m_home, &QPushButton::clicked, this, [this] { openPage(homePage()); });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    // A click on a title, or Enter on the title chosen with the arrow keys.
    const auto openItem = [this](QListWidgetItem *item) { openPage(item->data(Qt::UserRole).toUrl()); };
    connect(m_contents, &QListWidget::itemClicked, this, openItem);
    connect(m_contents, &QListWidget::itemActivated, this, openItem);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_browser->setSource(homePage());
}

void HelpWindow::openPage(const QUrl &page)
{
    // Opening the page on view again leaves the history as it is.
    if (m_browser->source() != page)
        m_browser->setSource(page);
}

QUrl HelpWindow::homePage()
{
    return pageUrl(pageFiles[0]);
}

QList<QUrl> HelpWindow::pages()
{
    QList<QUrl> urls;
    for (const char *file : pageFiles)
        urls << pageUrl(file);
    return urls;
}

void HelpWindow::showHome()
{
    // Each call of the help opens the book at its home page; the page the user was
    // reading stays one "Précédent" away.
    openPage(homePage());
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void HelpWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first time beside the main window, or as near it as the screen allows; where the
    // user left it afterwards.
    if (m_placed)
        return;
    m_placed = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect mainWindow = m_mainWindow ? m_mainWindow->frameGeometry() : QRect();
        move(firstPlace(screen->availableGeometry(), mainWindow, frameGeometry().size()));
    }
}

QPoint HelpWindow::firstPlace(const QRect &available, const QRect &mainWindow, const QSize &help)
{
    const int centred = available.top() + std::max(0, (available.height() - help.height()) / 2);
    if (mainWindow.isValid()) {
        // Level with the main window, kept on the screen.
        const int top = std::clamp(mainWindow.top(), available.top(),
                                   std::max(available.top(), available.bottom() + 1 - help.height()));
        if (mainWindow.right() + besideGap + help.width() <= available.right())
            return {mainWindow.right() + 1 + besideGap, top};
        if (mainWindow.left() - besideGap - help.width() >= available.left())
            return {mainWindow.left() - besideGap - help.width(), top};
    }
    return {std::max(available.left(), available.right() - screenMargin - help.width()), centred};
}

void HelpWindow::pageChanged(const QUrl &page)
{
    const QUrl shown = page.adjusted(QUrl::RemoveFragment);
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->data(Qt::UserRole).toUrl() == shown) {
            m_contents->setCurrentRow(row);
            return;
        }
    }
}
