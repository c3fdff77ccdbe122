#include "app/printing/cupsqueues.h"

#include "app/shell/errors.h"

#include <cups/cups.h>
// A queue's own options are those of its printer description (what `lpoptions -l` lists);
// CUPS marks that interface deprecated, with nothing in its place for them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <QFile>
#include <memory>

namespace {

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

// Why the scheduler did not take a job, for the user. CUPS's own status often says no
// more than "internal error" (a queue removed, a scheduler stopped), so the scheduler is
// asked again what became of the queue.
QString refusal(ipp_status_t status, const QString &cupsText, const QString &queue)
{
    const QString quoted = QStringLiteral("« %1 »").arg(queue);
    const QString notHanded = QStringLiteral("L'impression n'a pas été transmise : ");
    if (!PrinterListingError().isEmpty())
        return notHanded + QStringLiteral("le service d'impression ne répond pas");
    const QByteArray name = queue.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    const bool exists = dest != nullptr;
    const char *accepting =
        dest ? cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options) : nullptr;
    const bool refusing =
        status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS || (accepting && qstrcmp(accepting, "false") == 0);
    cupsFreeDests(dest ? 1 : 0, dest);
    if (!exists)
        return notHanded + QStringLiteral("l'imprimante %1 n'existe plus").arg(quoted);
    if (refusing)
        return notHanded + QStringLiteral("l'imprimante %1 refuse les impressions pour le moment").arg(quoted);
    return QStringLiteral("L'impression n'a pas été transmise à l'imprimante %1 : %2").arg(quoted, cupsText);
}

// What the standard options of a printer description are called in French, for a
// description written in English (most are); other options keep the description's text.
QString frenchText(const QByteArray &keyword)
{
    static const struct
    {
        const char *keyword;
        const char16_t *french;
    } names[] = {
        {"Resolution", u"Résolution"},
        {"Duplex", u"Recto verso"},
        {"InputSlot", u"Bac d'alimentation"},
        {"MediaType", u"Type de papier"},
        {"ColorModel", u"Mode de couleur"},
        {"OutputBin", u"Bac de sortie"},
        {"None", u"Désactivé"},
        {"DuplexNoTumble", u"Reliure bord long"},
        {"DuplexTumble", u"Reliure bord court"},
    };
    for (const auto &name : names)
        if (keyword == name.keyword)
            return QString::fromUtf16(name.french);
    return QString();
}

struct PpdCloser
{
    void operator()(ppd_file_t *ppd) const { ppdClose(ppd); }
};

} // namespace

QString PrinterListingError()
{
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const ipp_status_t status = cupsLastError();
    cupsFreeDests(count, dests);
    // A scheduler without printers answers "not found": that is no failure to list them.
    if (count > 0 || status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND)
        return QString();
    return lastCupsError();
}

QList<QueueOption> OptionsOfQueue(const QString &queue, const JobOptions &current)
{
    const QByteArray name = queue.toUtf8();
    const char *description = cupsGetPPD2(CUPS_HTTP_DEFAULT, name.constData());
    if (!description)
        return {};
    const std::unique_ptr<ppd_file_t, PpdCloser> ppd(ppdOpenFile(description));
    QFile::remove(QFile::decodeName(description));
    if (!ppd)
        return {};
    ppdLocalize(ppd.get());
    ppdMarkDefaults(ppd.get());
    // The defaults set on the queue itself (lpadmin -o, lpoptions) over the description's.
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    if (const cups_dest_t *dest = cupsGetDest(name.constData(), nullptr, count, dests))
        cupsMarkOptions(ppd.get(), dest->num_options, dest->options);
    cupsFreeDests(count, dests);

    const bool english = qstrcmp(ppd->lang_version, "English") == 0;
    QList<QueueOption> options;
    const auto addOption = [&](const ppd_option_t &option) {
        const QByteArray keyword(option.keyword);
        // The paper is chosen with the paper size of the setup dialog.
        if (keyword == "PageSize" || keyword == "PageRegion" || option.num_choices < 1)
            return;
        QueueOption offered;
        offered.keyword = keyword;
        offered.text = QString::fromUtf8(option.text[0] ? option.text : option.keyword);
        if (english && !frenchText(keyword).isEmpty())
            offered.text = frenchText(keyword);
        QByteArray marked;
        if (const ppd_choice_t *choice = ppdFindMarkedChoice(ppd.get(), option.keyword))
            marked = choice->choice;
        QByteArray given;
        for (const JobOption &o : current)
            if (o.first == keyword)
                given = o.second;
        for (int i = 0; i < option.num_choices; ++i) {
            const ppd_choice_t &choice = option.choices[i];
            offered.choices << QByteArray(choice.choice);
            const QString french = keyword == "Duplex" && english ? frenchText(choice.choice) : QString();
            offered.choiceTexts << (!french.isEmpty()
                                        ? french
                                        : QString::fromUtf8(choice.text[0] ? choice.text : choice.choice));
            if (given.isEmpty() ? marked == choice.choice : given == choice.choice)
                offered.chosen = i;
        }
        options << offered;
    };
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t &group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o)
            addOption(group.options[o]);
        for (int s = 0; s < group.num_subgroups; ++s)
            for (int o = 0; o < group.subgroups[s].num_options; ++o)
                addOption(group.subgroups[s].options[o]);
    }
    return options;
}

void SubmitJob(const QString &queue, const QString &file, const JobOptions &options)
{
    QList<cups_option_t> cupsOptions;
    cupsOptions.reserve(options.size());
    for (const JobOption &o : options)
        cupsOptions.append(
            cups_option_t {const_cast<char *>(o.first.constData()), const_cast<char *>(o.second.constData())});
    const QByteArray name = queue.toUtf8();
    const QByteArray path = QFile::encodeName(file);
    // The job has no name of its own.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), path.constData(), "", int(cupsOptions.size()),
                                   cupsOptions.isEmpty() ? nullptr : cupsOptions.data());
    if (job <= 0) {
        const ipp_status_t status = cupsLastError();
        throw VolutrixError(refusal(status, lastCupsError(), queue));
    }
}

#pragma GCC diagnostic pop
