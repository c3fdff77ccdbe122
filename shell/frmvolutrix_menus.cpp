// The commands of the menus that open another window: printer setup, help, About.
#include "shell/frmvolutrix.h"

#include "widgets/about/aboutbox.h"
#include "widgets/help/helpwindow.h"
#include "widgets/printing/printing.h"

#include "core/product/copyright.h"
#include "core/product/version.h"

void TfrmVolutrix::Confi1Click()
{
    // Confirmed or cancelled, there is nothing more to do here.
    PrinterSetupDialog1Execute(this);
}

void TfrmVolutrix::setUpHelpAndAbout()
{
    AboutBox1 = new TAboutBox(this);
    AboutBox1->setObjectName(QStringLiteral("AboutBox1"));
    AboutBox1->SetProductName(QStringLiteral("Volutrix"));
    AboutBox1->SetVersion(QString::fromUtf16(VersionText));
    AboutBox1->SetCopyright(QString::fromUtf16(MakerCopyright));
}

void TfrmVolutrix::Aproposde1Click()
{
    AboutBox1->Execute();
}

void TfrmVolutrix::Rubriquesdelaide1Click()
{
    // The help window belongs to no other window: it opens beside the main window, stays
    // open, and is closed only by the user or when the main window is destroyed.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    m_helpWindow->showHome();
}

void TfrmVolutrix::FormDestroy()
{
    // The help window is hidden when the user closes it, and lives until here.
    if (m_helpWindow) {
        m_helpWindow->close();
        delete m_helpWindow;
        m_helpWindow = nullptr;
    }
}
