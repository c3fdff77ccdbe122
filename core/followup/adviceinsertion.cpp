#include "core/followup/adviceinsertion.h"

#include "core/encoding/windows1252.h"
#include "core/followup/advicefile.h"

namespace {

// A line break in the saved file is CR LF.
constexpr qsizetype LineBreakSize = 2;
// The characters a message names one by one; the others it counts.
constexpr qsizetype CharactersNamed = 8;

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The digits of a count in the program's messages are grouped the French way, whatever
// the regional settings: by threes, with the narrow no-break space of the French settings
// ("75 712"), which a line of the message never breaks at.
constexpr QChar FrenchDigitGroupSeparator = QChar(0x202F);

// A character as the message shows it: itself when it can be seen on its own, else its
// code. Not on its own: what cannot be seen (a space, a control or format character), a
// combining mark (drawn onto the character before it, here the comma of the list), and a
// right-to-left letter or digit (which would turn the order of the list around).
QString shown(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    const bool blank = category == QChar::Separator_Space || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
    const bool combining = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
    const QChar::Direction direction = QChar::direction(c);
    const bool rightToLeft = direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
    if (QChar::isPrint(c) && !blank && !combining && !rightToLeft)
        return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
}

// "Ω", "Ω et α", "Ω, α et β", "Ω, α, … et 3 autres".
QString listed(const QList<char32_t> &characters)
{
    QStringList names;
    for (qsizetype i = 0; i < characters.size() && i < CharactersNamed; ++i)
        names << shown(characters[i]);
    const qsizetype others = characters.size() - names.size();
    if (others > 0)
        return names.join(QStringLiteral(", ")) + QStringLiteral(" et %1 autres").arg(others);
    if (names.size() == 1)
        return names.first();
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
}

QString count(qsizetype n)
{
    const QString digits = QString::number(n);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += FrenchDigitGroupSeparator;
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

bool AdviceKeepsCharacter(QChar c)
{
    return !c.isNull() && !isLineBreak(c) && HeldByWindows1252(c);
}

AdviceInsertion InsertIntoAdvice(QStringView text, qsizetype room)
{
    // An accent may come as a letter followed by a combining mark ("e" and U+0301, as some
    // systems copy it): composed first, it is one character the file may well hold ("é").
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    AdviceInsertion insertion;
    insertion.text.reserve(std::min(composed.size(), std::max<qsizetype>(room, 0)));
    qsizetype size = 0; // in the saved file
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed[i];
        QChar held;
        if (isLineBreak(c)) {
            held = u'\n';
            if (c == u'\r' && i + 1 < composed.size() && composed[i + 1] == u'\n')
                ++i; // CR LF is one break
        } else if (AdviceKeepsCharacter(c)) {
            held = c;
        } else {
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < composed.size() && composed[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, composed[++i]);
            if (!insertion.refused.contains(code))
                insertion.refused.append(code);
            continue;
        }
        const qsizetype cost = held == u'\n' ? LineBreakSize : 1;
        if (insertion.cut > 0 || size + cost > room) {
            ++insertion.cut;
            continue;
        }
        size += cost;
        insertion.text += held;
    }
    return insertion;
}

QString LeftOutMessage(const AdviceInsertion &insertion)
{
    QStringList sentences;
    const QString file = QString::fromUtf16(AdviceFileName);
    if (insertion.refused.size() == 1) {
        sentences << QStringLiteral("Le caractère %1 ne peut pas être enregistré dans le fichier %2 : il n'a pas été "
                                    "inséré.")
                         .arg(listed(insertion.refused), file);
    } else if (!insertion.refused.isEmpty()) {
        sentences << QStringLiteral("Les caractères %1 ne peuvent pas être enregistrés dans le fichier %2 : ils n'ont "
                                    "pas été insérés.")
                         .arg(listed(insertion.refused), file);
    }
    if (insertion.cut > 0 && insertion.text.isEmpty()) {
        sentences << QStringLiteral("Le texte dépasse la capacité du mémo : il n'a pas été inséré.");
    } else if (insertion.cut == 1) {
        sentences << QStringLiteral("Le texte dépasse la capacité du mémo : son dernier caractère n'a pas été inséré.");
    } else if (insertion.cut > 1) {
        sentences << QStringLiteral("Le texte dépasse la capacité du mémo : ses %1 derniers caractères n'ont pas été "
                                    "insérés.")
                         .arg(count(insertion.cut));
    }
    return sentences.join(u'\n');
}
