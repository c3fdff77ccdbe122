#pragma once
// The Windows print spooler asked directly, for what Qt's printing does not tell: whether
// the printer's queue took a job. (Qt ends a job without looking at the spooler's answer.)

#include <QString>

// Hands the file `file`, drawn for the printer `printer` by the printer's own driver, to
// the printer's queue as one job with an empty name. Raises VolutrixError in French when
// the queue cannot be reached or does not take the job.
void SubmitDrawnJob(const QString &printer, const QString &file);
