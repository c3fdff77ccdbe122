#include "platform/desktop/printqueues.h"

#include <cups/cups.h>
// A queue's own options are those of its printer description (what `lpoptions -l` lists);
// CUPS marks that interface deprecated, with nothing in its place for them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cups/ppd.h>
#include <memory>

namespace {

const char16_t NotRunning[] = u"Le service d'impression n'est pas en marche";
const char16_t *const NoAnswer = PrintServiceSilent;
const char16_t NotHanded[] = u"L'impression n'a pas été transmise : ";

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

// "Le service..." as the end of a sentence: "... : le service ...".
QString asClause(QString sentence)
{
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toLower();
    return sentence;
}

QString quoted(const QString &name)
{
    return QStringLiteral("« %1 »").arg(name);
}

// libcups keeps the server it asks for each thread: this thread asks `service`, as the
// thread that named it does.
void askOnThisThread(const PrintService &service)
{
    QByteArray server = service.server;
    if (!server.startsWith('/')) {
        if (server.contains(':'))
            server = '[' + server + ']';
        server += ':' + QByteArray::number(service.port);
    }
    cupsSetServer(server.constData());
    cupsSetEncryption(http_encryption_t(service.encryption));
}

// A connection of its own to the print service, for the requests of one worker: no request
// on it waits past the deadline, nor long after a stop is requested.
class Connection
{
public:
    Connection(const PrintService &service, QDeadlineTimer deadline, std::stop_token stop)
        : m_deadline(deadline), m_stop(std::move(stop))
    {
        askOnThisThread(service);
        errno = 0;
        const int msec = int(qBound(qint64(1), m_deadline.remainingTime(), qint64(PrintServiceBound.count())));
        m_http = httpConnect2(service.server.constData(), service.port, nullptr, AF_UNSPEC,
                              http_encryption_t(service.encryption), 1, msec, nullptr);
        if (!m_http) {
            m_problem = connectionProblem(service, errno);
            return;
        }
        // Each time no data has come for a fifth of a second, the deadline and the stop
        // request are looked at.
        httpSetTimeout(m_http, 0.2, &Connection::stillWaiting, this);
    }
    ~Connection()
    {
        if (m_http)
            httpClose(m_http);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    http_t *http() const { return m_http; }
    // Why there is no connection, or an empty text.
    const QString &problem() const { return m_problem; }
    // Whether a request was given up, at the deadline or on a stop request.
    bool gaveUp() const { return m_gaveUp; }

private:
    static int stillWaiting(http_t *, void *data)
    {
        auto *self = static_cast<Connection *>(data);
        if (self->m_deadline.hasExpired() || self->m_stop.stop_requested()) {
            self->m_gaveUp = true;
            return 0;
        }
        return 1;
    }

    QString connectionProblem(const PrintService &service, int error) const
    {
        if (m_deadline.hasExpired() || m_stop.stop_requested() || error == ETIMEDOUT || error == EHOSTUNREACH
            || error == ENETUNREACH || error == EHOSTDOWN)
            return QString::fromUtf16(NoAnswer);
        const QByteArray port = QByteArray::number(service.port);
        if (http_addrlist_t *addresses = httpAddrGetList(service.server.constData(), AF_UNSPEC, port.constData()))
            httpAddrFreeList(addresses);
        else
            return QStringLiteral("Le serveur d'impression %1 est introuvable")
                .arg(quoted(QString::fromUtf8(service.server)));
        // Refused, or no socket where the service would listen: nothing listens.
        return QString::fromUtf16(NotRunning);
    }

    QDeadlineTimer m_deadline;
    std::stop_token m_stop;
    http_t *m_http = nullptr;
    QString m_problem;
    bool m_gaveUp = false;
};

// What a request that got `response` (or none) tells of the service: an empty text when
// it answered, else why it cannot be used.
QString answerProblem(const Connection &connection, const ipp_t *response)
{
    const ipp_status_t status = cupsLastError();
    // A scheduler without printers has no default one: that is an answer.
    if (response && (status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND))
        return QString();
    if (connection.gaveUp())
        return QString::fromUtf16(NoAnswer);
    if (!response)
        return QString::fromUtf16(NotRunning); // the connection ended without an answer
    const QString said = lastCupsError();
    return said.isEmpty() ? QStringLiteral("Le service d'impression refuse la demande")
                          : QStringLiteral("Le service d'impression refuse la demande : %1").arg(said);
}

// The queue's address on the service and its resource path, for the requests about it.
struct QueueAddress
{
    QByteArray uri; // ipp://localhost/printers/NAME
    QByteArray resource; // /printers/NAME
};

QueueAddress addressOf(const PrintService &service, const QString &queue)
{
    const QByteArray name = queue.toUtf8();
    // A local socket has no host name: the scheduler is "localhost" to itself.
    const QByteArray host = service.server.startsWith('/') ? QByteArray("localhost") : service.server;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, host.constData(), service.port,
                     "/printers/%s", name.constData());
    return QueueAddress {QByteArray(uri), "/printers/" + name};
}

// Whether the scheduler says that the queue takes no jobs for now; the requests are made
// on `connection`.
bool queueRefusesJobs(const Connection &connection, const QueueAddress &address)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, address.uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-is-accepting-jobs");
    ipp_t *response = cupsDoRequest(connection.http(), request, address.resource.constData());
    ipp_attribute_t *accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const bool refuses = accepting && !ippGetBoolean(accepting, 0);
    ippDelete(response);
    return refuses;
}

// Why the scheduler did not take a job on `queue`, for the user: never a success text, nor
// none at all.
QString refusal(const Connection &connection, const ipp_t *response, const QString &queue, const QueueAddress &address)
{
    const QString notHanded = QString::fromUtf16(NotHanded);
    const ipp_status_t status = cupsLastError();
    const QString said = lastCupsError();
    if (connection.gaveUp())
        return notHanded + asClause(QString::fromUtf16(NoAnswer));
    if (!response)
        return notHanded + asClause(QString::fromUtf16(NotRunning)); // it went away meanwhile
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return notHanded + QStringLiteral("l'imprimante %1 n'existe plus").arg(quoted(queue));
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS || queueRefusesJobs(connection, address))
        return notHanded + QStringLiteral("l'imprimante %1 refuse les impressions pour le moment").arg(quoted(queue));
    if (said.isEmpty() || status < IPP_STATUS_REDIRECTION_OTHER_SITE)
        return QStringLiteral("L'impression n'a pas été transmise à l'imprimante %1").arg(quoted(queue));
    return QStringLiteral("L'impression n'a pas été transmise à l'imprimante %1 : %2").arg(quoted(queue), said);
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

// The queue's printer description, in a temporary file of its own; none when the queue has
// none, or when the service did not give it. It is asked on `connection`, within its
// deadline: libcups's own fetch (cupsGetPPD3) opens another connection, without one, when
// the address the scheduler gives the printer names its host otherwise than the program
// does ("localhost" for "127.0.0.1").
std::unique_ptr<QTemporaryFile> fetchDescription(const Connection &connection, const QString &queue)
{
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        return nullptr;
    const QByteArray resource = "/printers/" + queue.toUtf8() + ".ppd";
    if (cupsGetFd(connection.http(), resource.constData(), file->handle()) != HTTP_STATUS_OK)
        return nullptr;
    return file;
}

} // namespace

bool PrintServiceMayWait()
{
    return true;
}

PrintService CurrentPrintService()
{
    return PrintService {QByteArray(cupsServer()), ippPort(), int(cupsEncryption())};
}

void AskPrintServiceOnThisThread(const PrintService &service)
{
    askOnThisThread(service);
}

QString PrintServiceProblem(const PrintService &service, const QString &queue, QDeadlineTimer deadline,
                            std::stop_token stop)
{
    Connection connection(service, deadline, std::move(stop));
    if (!connection.http())
        return connection.problem();
    // Each question by the names alone: all the attributes of the printers make answers of
    // tens of kilobytes, which libcups reads in milliseconds. A service that answers some
    // requests and not others (a proxy that drops some) is found here, within the deadline,
    // before Qt's printing asks it the same questions without one.
    // `name`, when given, receives the name of the printer the answer is about.
    const auto ask = [&](ipp_op_t operation, const QByteArray &printerUri, const QByteArray &resource, QString *name) {
        ipp_t *request = ippNewRequest(operation);
        if (!printerUri.isEmpty())
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
        ipp_t *response = cupsDoRequest(connection.http(), request, resource.constData());
        QString problem = answerProblem(connection, response);
        if (name && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
            if (ipp_attribute_t *printerName = ippFindAttribute(response, "printer-name", IPP_TAG_NAME))
                *name = QString::fromUtf8(ippGetString(printerName, 0, nullptr));
        ippDelete(response);
        return problem;
    };
    QString printer = queue;
    QString problem = ask(IPP_OP_CUPS_GET_DEFAULT, QByteArray(), "/", queue.isEmpty() ? &printer : nullptr);
    if (problem.isEmpty())
        problem = ask(IPP_OP_CUPS_GET_PRINTERS, QByteArray(), "/", nullptr);
    if (!problem.isEmpty() || printer.isEmpty())
        return problem;
    const QueueAddress address = addressOf(service, printer);
    problem = ask(IPP_OP_GET_PRINTER_ATTRIBUTES, address.uri, address.resource, nullptr);
    if (!problem.isEmpty() || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return problem;
    // The printer description, as Qt fetches it.
    fetchDescription(connection, printer);
    return connection.gaveUp() ? QString::fromUtf16(NoAnswer) : QString();
}

bool QueueOptionsListed()
{
    return true;
}

QueueOptions OptionsOfQueue(const PrintService &service, const QString &queue, const JobOptions &current,
                            QDeadlineTimer deadline, std::stop_token stop)
{
    QueueOptions result;
    Connection connection(service, deadline, std::move(stop));
    if (!connection.http()) {
        result.problem = connection.problem();
        return result;
    }
    const QByteArray name = queue.toUtf8();
    const std::unique_ptr<QTemporaryFile> description = fetchDescription(connection, queue);
    if (connection.gaveUp()) {
        result.problem = QString::fromUtf16(NoAnswer);
        return result;
    }
    if (!description)
        return result; // no printer description, no options
    const std::unique_ptr<ppd_file_t, PpdCloser> ppd(ppdOpenFile(QFile::encodeName(description->fileName())));
    if (!ppd)
        return result;
    ppdLocalize(ppd.get());
    ppdMarkDefaults(ppd.get());
    // The defaults set on the queue itself (lpadmin -o, lpoptions) over the description's.
    if (cups_dest_t *dest = cupsGetNamedDest(connection.http(), name.constData(), nullptr)) {
        cupsMarkOptions(ppd.get(), dest->num_options, dest->options);
        cupsFreeDests(1, dest);
    }
    if (connection.gaveUp()) {
        result.problem = QString::fromUtf16(NoAnswer);
        return result;
    }

    const bool english = qstrcmp(ppd->lang_version, "English") == 0;
    QList<QueueOption> &options = result.options;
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
    return result;
}

QString SubmitJob(const PrintService &service, const QString &queue, const QString &file, const JobOptions &options,
                  QDeadlineTimer deadline, std::stop_token stop)
{
    Connection connection(service, deadline, std::move(stop));
    if (!connection.http())
        return QString::fromUtf16(NotHanded) + asClause(connection.problem());
    QList<cups_option_t> cupsOptions;
    cupsOptions.reserve(options.size());
    for (const JobOption &o : options)
        cupsOptions.append(
            cups_option_t {const_cast<char *>(o.first.constData()), const_cast<char *>(o.second.constData())});
    // One Print-Job request on the connection, as `lp` sends it: libcups's own job functions
    // look the queue up again through a connection of their own, which waits for a silent
    // service without end.
    const QueueAddress address = addressOf(service, queue);
    ipp_t *request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, address.uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // The job has no name of its own.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    cupsEncodeOptions2(request, int(cupsOptions.size()), cupsOptions.data(), IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, int(cupsOptions.size()), cupsOptions.data(), IPP_TAG_JOB);
    const QByteArray path = QFile::encodeName(file);
    ipp_t *response = cupsDoFileRequest(connection.http(), request, address.resource.constData(), path.constData());
    const bool taken = response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE
        && ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    QString refused = taken ? QString() : refusal(connection, response, queue, address);
    ippDelete(response);
    return refused;
}

#pragma GCC diagnostic pop
