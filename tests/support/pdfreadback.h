/*
 * Runs pdftotext on a PDF and turns its output into words with page numbers, then into lines a
 * test can compare. ReadPdf() goes through the page and word tags in document order, so a word
 * belongs to the page tag last seen. lines() works from the words on each call and stores nothing.
 * Look at ok first: after a failure there are no words, and error says what went wrong.
 */
#pragma once
// Reads a printed PDF back with poppler's `pdftotext -bbox`: the words of every page with
// their boxes in points, gathered into printed lines.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

struct PdfWord
{
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

struct PrintedLine
{
    int page = 0;
    double left = 0;
    double top = 0;
    // That of the line's first word; later words leave it as it is.
    double bottom = 0;
    QString text; // its words joined by one blank
};

struct PdfReadBack
{
    bool ok = false;
    QString error;
    int pageCount = 0;
    QList<PdfWord> words;

    // Words of one page sharing a top (to a hundredth of a point) make one printed line.
    QList<PrintedLine> lines() const
    {
        QList<PrintedLine> result;
        for (const PdfWord &w : words) {
            // Compared with the top of the line's first word: after 100.000, a word at 100.005
            // joins and one at 100.020 begins a new line.
            auto same = std::find_if(result.begin(), result.end(), [&](const PrintedLine &l) {
                return l.page == w.page && qAbs(l.top - w.yMin) < 0.01;
            });
            if (same == result.end()) {
                result.append({w.page, w.xMin, w.yMin, w.yMax, w.text});
            } else {
                same->left = qMin(same->left, w.xMin);
                // Words are joined in the order pdftotext gave them, not by their x.
                same->text += QLatin1Char(' ') + w.text;
            }
        }
        std::stable_sort(result.begin(), result.end(), [](const PrintedLine &a, const PrintedLine &b) {
            return a.page != b.page ? a.page < b.page : a.top < b.top;
        });
        return result;
    }
};

inline QString unescapeHtml(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Last, since an ampersand restored earlier could form a new entity with the letters after it
    // and be decoded twice.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

inline PdfReadBack ReadPdf(const QString &path)
{
    PdfReadBack result;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The wait also fails when pdftotext cannot be started or runs past 30 seconds.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        result.error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(pdftotext.readAllStandardError());
        return result;
    }
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression token(QStringLiteral(
        R"re(<page [^>]*>|<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">(.*?)</word>)re"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++result.pageCount;
            continue;
        }
        result.words.append({result.pageCount, m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble(), unescapeHtml(m.captured(5))});
    }
    result.ok = true;
    return result;
}
