#pragma once
// The nicotine dependence test: eight questions, each answered by a text. A listed answer
// is worth its points; any other text (another letter case, an extra blank, an empty
// text) is worth 0. The total runs from 0 to 12.

#include <QList>
#include <QString>

#include <array>

inline constexpr int FagerstromQuestionCount = 8;

struct FagerstromAnswer
{
    QString text;
    int points;
};

// The eight answer texts, question 1 first.
using FagerstromAnswers = std::array<QString, FagerstromQuestionCount>;

// The listed answers of a question (1 to 8), in the order its list shows them.
const QList<FagerstromAnswer> &FagerstromChoices(int question);

// The answer a question starts with and returns to on reset: its 0-point answer.
QString FagerstromStartingAnswer(int question);

// The starting answers of all eight questions.
FagerstromAnswers FagerstromStartingAnswers();

// The points of one answer: those of the listed answer with exactly this text, else 0.
int FagerstromPoints(int question, const QString &answer);

// The sum of the points of the eight answers, 0 to 12.
int CalculeTotalTF(const FagerstromAnswers &answers);

// The one-line reading of a total.
QString InterpreteTotalTF(int total);
