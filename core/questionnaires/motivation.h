#pragma once
// The test of motivation to stop smoking: how the smoker came to the consultation (one
// of three referrals, or none yet) and fourteen statements (numbered 2 to 15) ticked when
// they apply. The total runs from 0 to 20.

#include <QSet>
#include <QString>

// How the smoker came to the consultation.
enum class Referral {
    None, // no choice yet
    PersonalDecision, // "Par décision personnelle"
    MedicalAdvice, // "Sur avis médical"
    FamilyAdvice, // "Sur avis de la famille"
};

inline constexpr int FirstMotivationStatement = 2;
inline constexpr int LastMotivationStatement = 15;

int ReferralPoints(Referral referral);

// The points a ticked statement (2 to 15) adds.
int StatementPoints(int statement);

// The referral's points plus those of every ticked statement.
int CalculeTotalTM(Referral referral, const QSet<int> &ticked);

// The one-line reading of a total.
QString InterpreteTotalTM(int total);
