/*
 * Scores a dependence questionnaire whose answers are kept as their displayed texts. One fixed
 * table holds the choices of each question with their points; the starting answers and the scoring
 * both read it, so a text and its points cannot drift apart. The points add up to a total, which a
 * separate step turns into a verdict sentence. Questions are numbered from 1, while the table and
 * the answers array start at 0.
 */
#include "core/questionnaires/fagerstrom.h"

#include <stdexcept>

namespace {

using Choices = QList<FagerstromAnswer>;

// Built on the first call and kept until the program ends, so references into it stay valid.
const std::array<Choices, FagerstromQuestionCount> &allChoices()
{
    // The texts are fixed, whatever the regional settings: the comma of "0,6" is text.
    static const std::array<Choices, FagerstromQuestionCount> choices = {
        Choices {{QStringLiteral("Moins de 15 cigarettes"), 0},
                 {QStringLiteral("Entre 15 et 25 cigarettes"), 1},
                 {QStringLiteral("Plus de 25 cigarettes"), 2}},
        Choices {{QStringLiteral("Moins de 0,6 milligramme"), 0},
                 {QStringLiteral("Entre 0,6 et 1 milligramme"), 1},
                 {QStringLiteral("Plus de 1 milligramme"), 2}},
        Choices {{QStringLiteral("Jamais"), 0}, {QStringLiteral("Parfois"), 1}, {QStringLiteral("Toujours"), 2}},
        Choices {{QStringLiteral("Non"), 0}, {QStringLiteral("Oui"), 1}},
        // Questions 5 and 6 list their 0-point answer last.
        Choices {{QStringLiteral("Immédiatement au lever"), 2},
                 {QStringLiteral("Après le petit-déjeuner"), 1},
                 {QStringLiteral("Plus tard"), 0}},
        Choices {{QStringLiteral("La première cigarette"), 1}, {QStringLiteral("Une autre cigarette"), 0}},
        Choices {{QStringLiteral("Non"), 0}, {QStringLiteral("Oui"), 1}},
        Choices {{QStringLiteral("Non"), 0}, {QStringLiteral("Oui"), 1}},
    };
    return choices;
}

} // namespace

const QList<FagerstromAnswer> &FagerstromChoices(int question)
{
    // Checked before indexing, because the array's own [] does not test its bounds.
    if (question < 1 || question > FagerstromQuestionCount)
        throw std::out_of_range("no such question in the dependence test");
    return allChoices()[question - 1];
}

QString FagerstromStartingAnswer(int question)
{
    // Found by points, not by position: question 5 starts at "Plus tard", its third choice.
    for (const FagerstromAnswer &answer : FagerstromChoices(question)) {
        if (answer.points == 0)
            return answer.text;
    }
    return QString();
}

FagerstromAnswers FagerstromStartingAnswers()
{
    FagerstromAnswers answers;
    for (int question = 1; question <= FagerstromQuestionCount; ++question)
        answers[question - 1] = FagerstromStartingAnswer(question);
    return answers;
}

int FagerstromPoints(int question, const QString &answer)
{
    // Compared code unit by code unit over the whole text: no folding of case,
    // accents or blanks.
    for (const FagerstromAnswer &choice : FagerstromChoices(question)) {
        if (choice.text == answer)
            return choice.points;
    }
    // An empty or unknown text scores like a 0-point answer, without an error.
    return 0;
}

int CalculeTotalTF(const FagerstromAnswers &answers)
{
    int total = 0;
    for (int question = 1; question <= FagerstromQuestionCount; ++question)
        total += FagerstromPoints(question, answers[question - 1]);
    return total;
}

QString InterpreteTotalTF(int total)
{
    // Tested in rising order, so each bound closes its band: 6 gives the second sentence, 7 the
    // third, and 10 up to the highest total, 12, the last.
    if (total <= 3)
        return QStringLiteral("Vous êtes peu ou pas dépendant à la Nicotine !");
    if (total <= 6)
        return QStringLiteral("Vous êtes dépendant à la Nicotine !");
    if (total <= 9)
        return QStringLiteral("Vous êtes fortement dépendant à la Nicotine !");
    return QStringLiteral("Vous êtes très fortement dépendant à la Nicotine !");
}
