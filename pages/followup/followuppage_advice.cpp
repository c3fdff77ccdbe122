// The follow-up page, right half: the advice text, loaded from Conseils.vlx and backed
// up when the window is created, replaced by "&Modifier", saved by "&Enregistrer",
// printed by "&Imprimer". The file rules live in advicefile.h, the viewing/editing
// rules in advicestate.h; this file runs their steps in order against the box.
#include "pages/followup/followuppage.h"

#include "ui_followuppage.h"

#include "widgets/advice/advicememo.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/printing/printing.h"

#include "core/followup/advicefile.h"
#include "core/followup/advicefilerecord.h"
#include "core/followup/advicestartup.h"
#include "core/followup/advicestate.h"

#include <QPushButton>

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

void FollowUpPage::setUpAdvicePart()
{
    showAdviceState();

    OnSignal(m_ui->btnModifier, &QPushButton::clicked, this, [this] { btnModifierClick(); });
    OnSignal(m_ui->btnEnregistrer, &QPushButton::clicked, this, [this] { btnEnregistrerClick(); });
    OnSignal(m_ui->btnImprimer2, &QPushButton::clicked, this, [this] { btnImprimer2Click(); });
}

void FollowUpPage::showAdviceState()
{
    AdviceMemo *box = m_ui->Memo2;
    const AdviceState &state = m_adviceState;
    box->setEditable(!state.readOnly());
    box->setBackground(QColor::fromRgba(state.background()));
    box->setWordWrap(state.wordWrap());
    box->setScrollBars(state.scrollBars());
    m_ui->btnModifier->setEnabled(state.modifierEnabled());
    m_ui->btnEnregistrer->setEnabled(state.enregistrerEnabled());
    m_ui->btnImprimer2->setEnabled(state.imprimerEnabled());
}

// ---- start-up steps of FormCreate ----

void FollowUpPage::LoadAdvice(AdviceStartUpCopy &copy)
{
    m_adviceFile.read(copy.digest());
    m_ui->Memo2->setAdviceText(copy.text());
}

void FollowUpPage::finishAfterFirstPaint()
{
    setAdviceFont();
}

void FollowUpPage::setAdviceFont()
{
    QFont font = m_ui->Memo2->font();
    font.setPixelSize(AdviceFontPixels);
    m_ui->Memo2->setFont(font);
}

void FollowUpPage::ApplyAdviceScrollBars()
{
    m_adviceState.startLoaded(linesForScrollBars(*m_ui->Memo2));
    showAdviceState();
}

// ---- the buttons ----

void FollowUpPage::btnModifierClick()
{
    Dialogs::beep();
    const DialogButton answer =
        Dialogs::message(DialogKind::Information, QStringLiteral("Effacer les conseils actuels ?"),
                         {DialogButton::OK, DialogButton::Annuler});
    if (answer != DialogButton::OK)
        return;
    m_adviceState.beginEditing();
    showAdviceState();
    m_ui->Memo2->clear();
    m_ui->Memo2->setFocus(Qt::OtherFocusReason);
}

void FollowUpPage::btnEnregistrerClick()
{
    // Another program, or another window of Volutrix on the same folder, may have written
    // the file since this window read or wrote it: it is not replaced without asking, and
    // the text stays being edited unless the answer is "&Oui". The question is the
    // program's own, safer answered no: Enter answers "&Non", as Esc does. The file is
    // looked at again at the last moment, right before it is replaced: written meanwhile
    // (while the question was on view, or while the text was being written), it is asked
    // about again.
    const QString fileName = adviceFileName();
    const QString text = m_ui->Memo2->adviceText();
    AdviceFileRecord replaceable = m_adviceFile; // the file as this window may replace it
    bool viewing = false;
    for (;;) {
        const std::optional<QByteArray> onDisk = AdviceFileDigest(fileName); // what the user is told of
        if (replaceable.changedFrom(onDisk)) {
            Dialogs::beep();
            const DialogButton answer = Dialogs::message(
                DialogKind::Confirmation,
                QStringLiteral(
                    "Le fichier %1 a été modifié par un autre programme. Voulez-vous vraiment le remplacer ?")
                    .arg(fileName),
                {DialogButton::Oui, DialogButton::Non}, DialogButton::Non);
            if (answer != DialogButton::Oui) {
                if (viewing) {
                    m_adviceState.beginEditing();
                    showAdviceState();
                }
                return;
            }
            replaceable.read(onDisk); // the file as the user agreed to replace it
        }
        if (!viewing) {
            m_adviceState.endEditing();
            showAdviceState();
            viewing = true;
        }
        // A failed write ends the handler here, the box viewing the text it keeps.
        if (WriteAdviceFileIfUnchanged(fileName, text, [&] { return !replaceable.changedOnDisk(fileName); }))
            break;
    }
    m_adviceFile.wrote(text);
    m_adviceState.saved(linesForScrollBars(*m_ui->Memo2));
    showAdviceState();
}

void FollowUpPage::btnImprimer2Click()
{
    // A print or printer setup waiting for the print service is under way: nothing changes.
    RefuseWhilePrintServiceAwaited();
    m_adviceState.wrapForPrinting();
    showAdviceState();
    // A missing printer or a failed print ends the handler here, the box still wrapped.
    if (PrintDialog1Execute(window()))
        PrintLines(m_ui->Memo2->shownLines(), m_ui->Memo2->font());
    m_adviceState.printed(linesForScrollBars(*m_ui->Memo2));
    showAdviceState();
    m_adviceState.unwrapAfterPrinting();
    showAdviceState();
}
