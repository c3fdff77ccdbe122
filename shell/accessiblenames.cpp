#include "shell/accessiblenames.h"
#include "widgets/accessibility/accessibleslider.h"
#include "widgets/accessibility/accessiblespin.h"
#include "shell/frmvolutrix.h"
#include "widgets/scales/scaleslider.h"
#include "widgets/scales/spinarrows.h"
#include "ui_frmVolutrix.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QTabWidget>

namespace {

struct LabelledControl
{
    const char *control;
    const char *label;
};

// Controls named by the label on their left, as the user reads the line.
constexpr LabelledControl namedByTheirLabel[] = {
    {"edNicotinePC", "lblNicotinePC"},
    {"edGoudronsPC", "lblGoudronsPC"},
    {"edNbreCigarPP", "lblNbreCigarPP"},
    {"edPrixCigarPP", "lblPrixCigarPP"},
    {"edNbrCigarPJ", "lblNbrCigarPJ"},
    {"ComboBox1", "Label30"},
    {"ComboBox2", "Label31"},
    {"ComboBox3", "Label32"},
    {"ComboBox4", "Label33"},
    {"ComboBox5", "Label34"},
    {"ComboBox6", "Label35"},
    {"ComboBox7", "Label36"},
    {"ComboBox8", "Label37"},
    {"RxSlider1", "Label43"},
    {"RxSlider2", "Label46"},
    {"RxSlider3", "Label49"},
    {"RxSlider4", "Label52"},
};

// The spin control of a scale row steps the same scale as its slider: it bears the
// caption of the row too (the label's buddy is the slider, which takes the focus).
constexpr LabelledControl spinsOfTheScales[] = {
    {"UpDown1", "Label43"},
    {"UpDown2", "Label46"},
    {"UpDown3", "Label49"},
    {"UpDown4", "Label52"},
};

// Controls that fill a group box: the group's title names them.
constexpr const char *namedByTheirGroup[] = {"Memo2"};

// The 24 figures of page 1: the label of their row names the period, the title of their
// group box the quantity and its unit.
constexpr LabelledControl figures[] = {
    {"edNicotinePJ", "lblNicotinePJ"},    {"edNicotinePS", "lblNicotinePS"},     {"edNicotinePM", "lblNicotinePM"},
    {"edNicotinePA", "lblNicotinePA"},    {"edNicotineP20", "lblNicotineP20"},   {"edNicotineP60", "lblNicotineP60"},
    {"edGoudronsPJ", "lblGoudronsPJ"},    {"edGoudronsPS", "lblGoudronsPS"},     {"edGoudronsPM", "lblGoudronsPM"},
    {"edGoudronsPA", "lblGoudronsPA"},    {"edGoudronsP20", "lblGoudronsP20"},   {"edGoudronsP60", "lblGoudronsP60"},
    {"ed2NbreCigarPJ", "lblNbreCigarPJ"}, {"edNbreCigarPS", "lblNbreCigarPS"},   {"edNbreCigarPM", "lblNbreCigarPM"},
    {"edNbreCigarPA", "lblNbreCigarPA"},  {"edNbreCigarP20", "lblNbreCigarP20"}, {"edNbreCigarP60", "lblNbreCigarP60"},
    {"edPrixCigarPJ", "lblPrixCigarPJ"},  {"edPrixCigarPS", "lblPrixCigarPS"},   {"edPrixCigarPM", "lblPrixCigarPM"},
    {"edPrixCigarPA", "lblPrixCigarPA"},  {"edPrixCigarP20", "lblPrixCigarP20"}, {"edPrixCigarP60", "lblPrixCigarP60"},
};

// The result boxes of the two tests carry the same labels on both pages: the caption of
// their page tells them apart, as a description.
constexpr LabelledControl testResults[] = {
    {"edTotalTF", "Label38"},
    {"edInterpretation", "Label39"},
    {"edTotalTM", "Label41"},
    {"edInterpretationTM", "Label42"},
};

// The three referral choices answer the statement on their left.
constexpr LabelledControl referralChoices[] = {
    {"rbTM1", "Label40"},
    {"rbTM2", "Label40"},
    {"rbTM3", "Label40"},
};

// The label as a name: no accelerator mark, no closing ":" or ";" with its blanks.
QString spokenText(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    return text;
}

// "La Nicotine (mg)" and "Par jour" give "La Nicotine par jour (mg)".
QString figureName(const QString &groupTitle, const QString &period)
{
    const QString group = spokenText(groupTitle);
    QString subject = group;
    QString unit;
    const qsizetype open = group.lastIndexOf(QLatin1Char('('));
    if (open > 0 && group.endsWith(QLatin1Char(')'))) {
        subject = group.left(open).trimmed();
        unit = group.mid(open);
    }
    QString when = spokenText(period);
    if (!when.isEmpty())
        when[0] = when[0].toLower();
    QString name = subject + QLatin1Char(' ') + when;
    if (!unit.isEmpty())
        name += QLatin1Char(' ') + unit;
    return name;
}

class Namer
{
public:
    // The controls are looked up by name in one pass over the window, rather than by a
    // search of the whole window for each of the hundred names.
    explicit Namer(TfrmVolutrix &window) : m_window(window)
    {
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            if (!widget->objectName().isEmpty())
                m_byName.insert(widget->objectName(), widget); // names are unique in a window
        }
    }

    QWidget *control(const char *name) const { return m_byName.value(QLatin1String(name)); }
    QLabel *label(const char *name) const { return qobject_cast<QLabel *>(control(name)); }

    // The label becomes the control's buddy: the link a screen reader follows, and where
    // the label's accelerator, if it had one, would send the focus.
    bool link(const LabelledControl &pair, QWidget *&control, QLabel *&label) const
    {
        control = this->control(pair.control);
        label = this->label(pair.label);
        if (!control || !label) {
            qWarning("accessible names: no control %s or label %s", pair.control, pair.label);
            return false;
        }
        label->setBuddy(control);
        return true;
    }

    QString pageCaptionOf(const QWidget *control) const
    {
        const QTabWidget *pages = m_window.ui()->PageControl1;
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->widget(i)->isAncestorOf(control))
                return pages->tabText(i);
        }
        return QString();
    }

private:
    TfrmVolutrix &m_window;
    QHash<QString, QWidget *> m_byName;
};

} // namespace

void NameControlsForAssistiveTechnology(TfrmVolutrix &window)
{
    const Namer namer(window);
    QWidget *control = nullptr;
    QLabel *label = nullptr;

    for (const LabelledControl &pair : namedByTheirLabel) {
        if (namer.link(pair, control, label))
            control->setAccessibleName(spokenText(label->text()));
    }
    for (const LabelledControl &pair : figures) {
        if (!namer.link(pair, control, label))
            continue;
        const auto *group = qobject_cast<const QGroupBox *>(control->parentWidget());
        control->setAccessibleName(figureName(group ? group->title() : QString(), label->text()));
    }
    for (const LabelledControl &pair : testResults) {
        if (!namer.link(pair, control, label))
            continue;
        control->setAccessibleName(spokenText(label->text()));
        control->setAccessibleDescription(namer.pageCaptionOf(control));
    }
    for (const LabelledControl &pair : spinsOfTheScales) {
        control = namer.control(pair.control);
        label = namer.label(pair.label);
        if (control && label)
            control->setAccessibleName(spokenText(label->text()));
    }
    for (const char *name : namedByTheirGroup) {
        control = namer.control(name);
        const auto *group = control ? qobject_cast<const QGroupBox *>(control->parentWidget()) : nullptr;
        if (group)
            control->setAccessibleName(spokenText(group->title()));
    }
    for (const LabelledControl &pair : referralChoices) {
        control = namer.control(pair.control);
        label = namer.label(pair.label);
        if (control && label)
            control->setAccessibleDescription(spokenText(label->text()));
    }
    for (RxSlider *slider : window.findChildren<RxSlider *>())
        AnnounceScaleValues(slider);
    for (UpDown *spin : window.findChildren<UpDown *>())
        AnnounceSpinPositions(spin);
}
