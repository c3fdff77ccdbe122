#include "app/printing/printtext.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace {

// The character of every byte, and the byte of every character, of Windows-1252 as the
// system's converter reads it (the five unassigned bytes stand for the C1 controls of
// the same code, as on Windows).
struct CodePage
{
    std::array<char16_t, 256> characterOf {};
    QHash<char16_t, char> byteOf;

    CodePage()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QStringDecoder decode("windows-1252");
        const QString characters = decode(all);
        for (int b = 0; b < 256; ++b) {
            // Without the system's converter, the bytes are read as Latin-1.
            const char16_t c = characters.size() == 256 ? characters[b].unicode() : char16_t(b);
            characterOf[b] = c;
            byteOf.insert(c, char(b));
        }
    }
};

const CodePage &codePage()
{
    static const CodePage page;
    return page;
}

} // namespace

QByteArray ToPrintedBytes(const QString &text)
{
    const CodePage &page = codePage();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one character, held in two halves.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(page.byteOf.value(c.unicode(), '?'));
    }
    return bytes;
}

QString FromPrintedBytes(const QByteArray &bytes)
{
    const CodePage &page = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(page.characterOf[static_cast<unsigned char>(bytes[i])]);
    return text;
}
