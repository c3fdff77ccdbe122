#include "core/followup/advicestartup.h"

#include "core/followup/advicefile.h"
#include "core/followup/advicefilerecord.h"

#include <system_error>

AdviceStartUpCopy::AdviceStartUpCopy(const QString &fileName)
{
    const auto work = [fileName] { return readAndBackUp(fileName); };
    try {
        m_running = std::async(std::launch::async, work);
    } catch (const std::system_error &) {
        // No thread to be had (a limit on processes): the steps run when asked for.
        m_running = std::async(std::launch::deferred, work);
    }
}

AdviceStartUpCopy::Outcome AdviceStartUpCopy::readAndBackUp(const QString &fileName)
{
    Outcome outcome;
    try {
        outcome.text = ReadAdviceFile(fileName);
    } catch (...) {
        outcome.readError = std::current_exception();
    }
    // What the file holds is known whether its text could be taken or not (too large).
    outcome.digest = AdviceFileDigest(fileName);
    if (outcome.readError)
        return outcome;
    try {
        WriteAdviceFile(BackupFileName(fileName), outcome.text);
    } catch (...) {
        outcome.backupError = std::current_exception();
    }
    return outcome;
}

const AdviceStartUpCopy::Outcome &AdviceStartUpCopy::outcome()
{
    if (m_running.valid())
        m_outcome = m_running.get();
    return m_outcome;
}

QString AdviceStartUpCopy::text()
{
    if (outcome().readError)
        std::rethrow_exception(outcome().readError);
    return outcome().text;
}

std::optional<QByteArray> AdviceStartUpCopy::digest()
{
    return outcome().digest;
}

void AdviceStartUpCopy::checkBackup()
{
    if (outcome().backupError)
        std::rethrow_exception(outcome().backupError);
}
