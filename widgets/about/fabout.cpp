#include "widgets/about/fabout.h"

#include "ui_FAbout.h"

#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/frame/screenpictures.h"

#include <QKeyEvent>

#include <algorithm>

namespace {
// The client area of the dialog, fixed.
constexpr int clientWidth = 279;
constexpr int clientHeight = 253;

void setPixelFont(QWidget *widget, int pixels, bool bold)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    widget->setFont(font);
}

// The labels filled by FormCreate start at this column...
constexpr int labelColumn = 80;
// ...and end at least this far from the dialog's right edge.
constexpr int rightMargin = 3;
// The leftmost column a label may be moved to: the left edge of the icon.
constexpr int leftmostColumn = 20;

// A label "sized to its text" keeps its top-left corner and takes the size of its text.
void setTextSized(QLabel *label, const QString &text)
{
    label->setText(text);
    label->resize(label->sizeHint());
}

// Two labels of a pair start at the same column: the usual one, or, when the wider text
// would pass the right margin (the total memory of a machine of 16 Go and more, a long
// name), as far left as it needs, so that the text is not cut by the dialog's edge.
void placePair(QLabel *first, QLabel *second, int dialogWidth)
{
    const int widest = std::max(first->width(), second->width());
    const int column = std::clamp(dialogWidth - rightMargin - widest, leftmostColumn, labelColumn);
    first->move(column, first->y());
    second->move(column, second->y());
}
} // namespace

TFAbout::TFAbout(AboutSources sources, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint),
      m_ui(std::make_unique<Ui::FAbout>()), m_sources(std::move(sources))
{
    m_ui->setupUi(this);
    setFixedSize(clientWidth, clientHeight);
    m_ui->Image1->setPixmap(ScreenPicture(QStringLiteral(":/volutrix.png")));
    setPixelFont(m_ui->Label3D1, 13, true);
    for (QLabel *label : {m_ui->lblUserName, m_ui->lblCompanyName, m_ui->lblPhysMem, m_ui->lblPhysRes})
        label->resize(label->sizeHint());
    // The names the system records are shown as they are written, never read as markup.
    m_ui->lblUserName->setTextFormat(Qt::PlainText);
    m_ui->lblCompanyName->setTextFormat(Qt::PlainText);
    OnSignal(m_ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    m_ui->Button1->setFocus(Qt::OtherFocusReason);
    RunHandler([this] { FormCreate(); });
}

TFAbout::~TFAbout() = default;

void TFAbout::FormCreate()
{
    Dialogs::beep();
    const MemoryStatus memory = m_sources.memory();
    setTextSized(m_ui->lblUserName, m_sources.owner().value_or(QStringLiteral("<Aucun>")));
    setTextSized(m_ui->lblCompanyName, m_sources.organisation().value_or(QStringLiteral("<Aucune>")));
    setTextSized(m_ui->lblPhysMem, PhysicalMemoryLine(memory.totalBytes));
    setTextSized(m_ui->lblPhysRes, ResourcesLine(FreeMemoryPercent(memory)));
}

void TFAbout::showEvent(QShowEvent *event)
{
    placePair(m_ui->lblUserName, m_ui->lblCompanyName, width());
    placePair(m_ui->lblPhysMem, m_ui->lblPhysRes, width());
    QDialog::showEvent(event);
    // Centred on the screen, not over the main window, and not by the frame size Qt guesses
    // for a window it has not yet seen framed.
    CentreOnScreen(*this);
}

void TFAbout::Button1Click()
{
    close();
}

void TFAbout::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Esc does not close the dialog.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
