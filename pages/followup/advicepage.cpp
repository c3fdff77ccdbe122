// The follow-up page, right half: the advice text, loaded from Conseils.vlx and backed
// up when the window is created, replaced by "&Modifier", saved by "&Enregistrer",
// printed by "&Imprimer". The file rules live in advicefile.h, the viewing/editing
// rules in advicestate.h; this file runs their steps in order against the box.
#include "app/shell/frmvolutrix.h"
#include "ui_frmVolutrix.h"

#include "app/shell/dialogs.h"
#include "app/printing/printing.h"
#include "app/shell/volutrixapplication.h"
#include "followup/advicefile.h"
#include "followup/advicefilerecord.h"
#include "followup/advicememo.h"
#include "followup/advicestartup.h"
#include "followup/advicestate.h"

#include <QPushButton>

#include <utility>

namespace {

// The box shows its text in "MS Sans Serif" 13 pixels high.
constexpr int AdviceFontPixels = 13;

QString adviceFileName()
{
    return QString::fromUtf16(AdviceFileName);
}

// The box's line count as far as its scroll bars care: whether it shows more lines than
// fit. Counting no further lays out no more of a long text than its first lines.
int linesForScrollBars(const AdviceMemo &box)
{
    return box.lineCountUpTo(AdviceState::VisibleLines + 1);
}

} // namespace

void TfrmVolutrix::setUpAdvicePart()
{
    m_adviceFile = std::make_shared<AdviceFileRecord>();
    showAdviceState();

    connect(m_ui->btnModifier, &QPushButton::clicked, this, [this] { RunHandler([this] { btnModifierClick(); }); });
    connect(m_ui->btnEnregistrer, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnEnregistrerClick(); }); });
    connect(m_ui->btnImprimer2, &QPushButton::clicked, this, [this] { RunHandler([this] { btnImprimer2Click(); }); });
}

void TfrmVolutrix::showAdviceState()
{
    AdviceMemo *box = m_ui->Memo2;
    const AdviceState &state = *m_adviceState;
    box->setEditable(!state.readOnly());
    box->setBackground(QColor::fromRgba(state.background()));
    box->setWordWrap(state.wordWrap());
    box->setScrollBars(state.scrollBars());
    m_ui->btnModifier->setEnabled(state.modifierEnabled());
    m_ui->btnEnregistrer->setEnabled(state.enregistrerEnabled());
    m_ui->btnImprimer2->setEnabled(state.imprimerEnabled());
}

// ---- start-up steps of FormCreate ----

void TfrmVolutrix::StartReadingAdvice()
{
    m_adviceOnStart = std::make_shared<AdviceStartUpCopy>(adviceFileName());
}

void TfrmVolutrix::LoadAdvice()
{
    // Nothing reaches the box unless the whole file could be read and fits in it; what
    // the file held is known all the same, so that a save does not silently replace it.
    m_adviceFile->read(m_adviceOnStart->digest());
    m_ui->Memo2->setAdviceText(m_adviceOnStart->text());
}

void TfrmVolutrix::WriteAdviceBackup()
{
    // The backup holds the text the box now holds: the box keeps every character of an
    // advice text as it is.
    const std::shared_ptr<AdviceStartUpCopy> copy = std::exchange(m_adviceOnStart, nullptr);
    copy->checkBackup();
}

void TfrmVolutrix::setAdviceFont()
{
    QFont font = m_ui->Memo2->font();
    font.setPixelSize(AdviceFontPixels);
    m_ui->Memo2->setFont(font);
}

void TfrmVolutrix::ApplyAdviceScrollBars()
{
    m_adviceState->startLoaded(linesForScrollBars(*m_ui->Memo2));
    showAdviceState();
}

// ---- the buttons ----

void TfrmVolutrix::btnModifierClick()
{
    Dialogs::beep();
    const DialogButton answer =
        Dialogs::message(DialogKind::Information, QStringLiteral("Effacer les conseils actuels ?"),
                         {DialogButton::OK, DialogButton::Annuler});
    if (answer != DialogButton::OK)
        return;
    m_adviceState->beginEditing();
    showAdviceState();
    m_ui->Memo2->clear();
    m_ui->Memo2->setFocus(Qt::OtherFocusReason);
}

void TfrmVolutrix::btnEnregistrerClick()
{
    // Another program, or another window of Volutrix on the same folder, may have written
    // the file since this window read or wrote it: it is not replaced without asking, and
    // the text stays being edited unless the answer is "&Oui".
    if (m_adviceFile->changedOnDisk(adviceFileName())) {
        Dialogs::beep();
        const DialogButton answer = Dialogs::message(
            DialogKind::Confirmation,
            QStringLiteral("Le fichier %1 a été modifié par un autre programme. Voulez-vous vraiment le remplacer ?")
                .arg(adviceFileName()),
            {DialogButton::Oui, DialogButton::Non});
        if (answer != DialogButton::Oui)
            return;
    }
    m_adviceState->endEditing();
    showAdviceState();
    // A failed write ends the handler here, the box viewing the text it keeps.
    const QString text = m_ui->Memo2->adviceText();
    WriteAdviceFile(adviceFileName(), text);
    m_adviceFile->wrote(text);
    m_adviceState->saved(linesForScrollBars(*m_ui->Memo2));
    showAdviceState();
}

void TfrmVolutrix::btnImprimer2Click()
{
    // A print or printer setup waiting for the print service is under way: nothing changes.
    RefuseWhilePrintServiceAwaited();
    m_adviceState->wrapForPrinting();
    showAdviceState();
    // A missing printer or a failed print ends the handler here, the box still wrapped.
    if (PrintDialog1Execute(this))
        PrintLines(m_ui->Memo2->shownLines(), m_ui->Memo2->font());
    m_adviceState->printed(linesForScrollBars(*m_ui->Memo2));
    showAdviceState();
    m_adviceState->unwrapAfterPrinting();
    showAdviceState();
}
