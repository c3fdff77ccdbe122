// The About component and the menu command that shows it.
#include "widgets/about/aboutbox.h"

#include "ui_FAbout.h"

#include "widgets/about/fabout.h"
#include "widgets/dialogs/dialogs.h"

#include "core/product/copyright.h"

QString FirstCharacters(const QString &text, int count)
{
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

TAboutBox::TAboutBox(QObject *parent)
    : QObject(parent), m_copyright(QString::fromUtf16(MakerCopyright)), m_sources(SystemAboutSources())
{ }

TAboutBox::~TAboutBox() = default;

void TAboutBox::SetProductName(const QString &text)
{
    m_productName = FirstCharacters(text);
}
void TAboutBox::SetVersion(const QString &text)
{
    m_version = FirstCharacters(text);
}
void TAboutBox::SetCopyright(const QString &text)
{
    m_copyright = FirstCharacters(text);
}

std::unique_ptr<TFAbout> TAboutBox::CreateDialog()
{
    return std::make_unique<TFAbout>(m_sources);
}

void TAboutBox::Execute()
{
    std::unique_ptr<TFAbout> dialog;
    try {
        dialog = CreateDialog();
    } catch (...) {
        // The one error the program handles itself: no dialog, only the sound.
        Dialogs::beep();
        return;
    }
    dialog->ui()->Label3D1->setText(m_productName);
    dialog->ui()->Label3D2->setText(m_version);
    dialog->ui()->Label3D3->setText(m_copyright);
    Dialogs::tieToActiveWindow(*dialog);
    dialog->exec();
    // The dialog is destroyed here, also when an error leaves exec().
}

// ---- the main window's side ----
