// The advice file on arbitrary bytes: any file loads without fault; its text is the file
// with every CR LF, lone CR and lone LF made CR LF, cut at the first NUL, whether the bytes
// come whole or in pieces; writing what was read and reading it again gives the same text.
#include "core/encoding/windows1252.h"
#include "core/followup/advicefile.h"
#include "core/product/errors.h"

#include <QDir>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The reading rules, written the plain way.
QByteArray expectedText(const QByteArray &bytes)
{
    QByteArray text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\0')
            break;
        if (c == '\r') {
            text += "\r\n";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

const QString &scratchFile()
{
    static const QString path = QStringLiteral("/tmp/volutrix-fuzz-%1/Conseils.vlx").arg(getpid());
    static const bool made = QDir().mkpath(QStringLiteral("/tmp/volutrix-fuzz-%1").arg(getpid()));
    (void)made;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray expected = expectedText(bytes);
    if (AdviceTextBytes(bytes) != expected)
        fail("the text read differs from the reading rules");

    // The same bytes in two pieces, split where the first byte says.
    const qsizetype split = size == 0 ? 0 : qsizetype(data[0]) % (qsizetype(size) + 1);
    AdviceLineBreaks reader;
    QByteArray pieces;
    if (reader.feed(QByteArrayView(bytes).first(split), pieces))
        reader.feed(QByteArrayView(bytes).sliced(split), pieces);
    reader.finish(pieces);
    if (pieces != expected)
        fail("reading in pieces differs from reading whole");

    // Written and read again: the same text, the same bytes.
    const QString text = DecodeWindows1252(expected);
    try {
        WriteAdviceFile(scratchFile(), text);
        if (ReadAdviceFile(scratchFile()) != text)
            fail("the text read back differs from the text written");
    } catch (const VolutrixError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        fail("writing or reading the scratch file failed");
    }
    return 0;
}
