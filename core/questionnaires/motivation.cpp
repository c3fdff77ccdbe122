#include "core/questionnaires/motivation.h"

#include <array>
#include <stdexcept>

namespace {
// Points of statements 2 to 15 when ticked; together they are worth 18.
constexpr std::array<int, LastMotivationStatement - FirstMotivationStatement + 1> statementPoints = {
    1, // 2 - has already stopped for more than a week
    1, // 3 - no trouble at work
    1, // 4 - all is well at home
    2, // 5 - wants to be free of the habit
    1, // 6 - does or means to do sport
    1, // 7 - wants to be fitter
    1, // 8 - wants to keep a good look
    1, // 9 - pregnancy
    2, // 10 - young children
    2, // 11 - good spirits
    1, // 12 - used to succeeding
    1, // 13 - calm temperament
    1, // 14 - stable weight
    2, // 15 - wants a better life
};
} // namespace

int ReferralPoints(Referral referral)
{
    switch (referral) {
    case Referral::PersonalDecision: return 2;
    case Referral::MedicalAdvice:
    case Referral::FamilyAdvice: return 1;
    case Referral::None: break;
    }
    return 0;
}

int StatementPoints(int statement)
{
    if (statement < FirstMotivationStatement || statement > LastMotivationStatement)
        throw std::out_of_range("no such statement in the motivation test");
    return statementPoints[statement - FirstMotivationStatement];
}

int CalculeTotalTM(Referral referral, const QSet<int> &ticked)
{
    int total = ReferralPoints(referral);
    for (int statement : ticked)
        total += StatementPoints(statement);
    return total;
}

QString InterpreteTotalTM(int total)
{
    if (total <= 5)
        return QStringLiteral("Est-ce le moment de tenter ?");
    if (total <= 11)
        return QStringLiteral("Chances réelles, mais des difficultés à prévoir !");
    if (total <= 15)
        return QStringLiteral("Grandes chances de réussite !");
    return QStringLiteral("Très grandes chances de réussite !");
}
