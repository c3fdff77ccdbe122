/*
 * Converts between Unicode text and single-byte Windows-1252. Decoding and the membership test
 * share one table of 256 characters, filled from Qt's converter on first use. Encoding goes
 * through Qt's encoder directly and throws when the text does not fit.
 */
#include "app/encoding/windows1252.h"

#include "app/shell/errors.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

const char CodePageName[] = "windows-1252";

// The character of every byte, taken once from the system's converter.
const std::array<char16_t, 256> &characterOfByte()
{
    // A local static is initialised once, even when several threads arrive together.
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QStringDecoder decoder(CodePageName);
        const QString characters = decoder.decode(all);
        // The table is indexed by byte, so every byte must decode to exactly one UTF-16 unit; any
        // other length would shift the entries.
        if (!decoder.isValid() || decoder.hasError() || characters.size() != 256)
            qFatal("the Windows-1252 converter is missing");
        std::array<char16_t, 256> result {};
        for (int b = 0; b < 256; ++b)
            result[b] = characters[b].unicode();
        return result;
    }();
    return table;
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    const auto &table = characterOfByte();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // char may be signed: without the cast, byte 0x80 would index -128 instead of 128.
    for (const char byte : bytes)
        *out++ = QChar(table[static_cast<unsigned char>(byte)]);
    return text;
}

QByteArray EncodeWindows1252(QStringView text)
{
    QStringEncoder encoder(CodePageName);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || bytes.size() != text.size())
        throw VolutrixError(QStringLiteral("Le texte contient un caractère hors de la page de code Windows-1252"));
    return bytes;
}

bool HeldByWindows1252(QChar c)
{
    // Below 0x80 and from 0xA0 to 0xFF the code page is ISO 8859-1; the 32 bytes in
    // between hold the typographic characters of the table.
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    const auto &table = characterOfByte();
    // The euro sign, U+20AC, matches at 0x80; U+0100 matches none of the 32 entries and gives
    // false.
    for (int b = 0x80; b < 0xA0; ++b) {
        if (table[b] == u)
            return true;
    }
    return false;
}
