/*
 * Converts between UTF-16 and Windows-1252 with two inverse helpers, one per direction, that share
 * the table below. Decoding maps each byte on its own and has no failing case. The encoders part
 * ways at a character without a byte: one throws, the other writes "?" and goes on.
 */
#include "core/encoding/windows1252.h"

#include "core/product/errors.h"

#include <array>
#include <optional>

namespace {

// Below 0x80 and from 0xA0 to 0xFF the code page is ISO 8859-1; the 32 bytes in between
// hold the typographic characters, and the five undefined ones their own control codes.
constexpr std::array<char16_t, 32> CharacterOf80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

char16_t characterOf(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return CharacterOf80To9F[byte - 0x80];
    return byte;
}

// Inverse of characterOf: U+20AC, found at index 0, gives byte 0x80. U+0080 itself gives nothing,
// since that byte is taken by U+20AC.
std::optional<char> byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < CharacterOf80To9F.size(); ++i) {
        if (CharacterOf80To9F[i] == c)
            return char(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(characterOf(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray EncodeWindows1252(QStringView text)
{
    // One byte per UTF-16 unit, so the size is exact; a throw in the loop drops the partly filled
    // array.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        const std::optional<char> byte = byteOf(c.unicode());
        if (!byte)
            throw VolutrixError(QStringLiteral("Le texte contient un caractère hors de la page de code Windows-1252"));
        *out++ = *byte;
    }
    return bytes;
}

QByteArray EncodeWindows1252Substituting(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Steps over the low half; the high half left in `c` has no byte and yields the single
        // "?". An unpaired half also gives one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(byteOf(c.unicode()).value_or('?'));
    }
    return bytes;
}

bool HeldByWindows1252(QChar c)
{
    return byteOf(c.unicode()).has_value();
}
