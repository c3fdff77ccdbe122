// Scoring of the motivation test.
#include "core/questionnaires/motivation.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks that the referral and the ticked statements each bring their points, that these add up to
// the total, and that a total leads to the right French sentence. Rows from a _data slot feed the
// slot of the same name through QFETCH, and single parts are checked as well as combined totals.
// Registering Referral as a metatype lets it be a column of those rows.
Q_DECLARE_METATYPE(Referral)

namespace {
// Both bounds are included, so the set holds every statement and follows the constants if the
// range changes.
QSet<int> allStatements()
{
    QSet<int> all;
    for (int s = FirstMotivationStatement; s <= LastMotivationStatement; ++s)
        all.insert(s);
    return all;
}
} // namespace

class TestMotivation : public QObject
{
    Q_OBJECT

private slots:
    void referralPoints_data()
    {
        QTest::addColumn<Referral>("referral");
        QTest::addColumn<int>("points");
        QTest::newRow("none") << Referral::None << 0;
        QTest::newRow("personal-decision") << Referral::PersonalDecision << 2;
        QTest::newRow("medical-advice") << Referral::MedicalAdvice << 1;
        QTest::newRow("family-advice") << Referral::FamilyAdvice << 1;
    }

    void referralPoints()
    {
        QFETCH(Referral, referral);
        QFETCH(int, points);
        QCOMPARE(ReferralPoints(referral), points);
        // With nothing ticked, the total must equal the referral's points alone, which ties the
        // sum to ReferralPoints.
        QCOMPARE(CalculeTotalTM(referral, {}), points);
    }

    void statementPoints_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("points");
        // One entry per statement, in order from FirstMotivationStatement; a wider range without a
        // new entry would make the loop below read past the array. The entries add up to 18, the
        // total expected in total_data when all are ticked without a referral.
        const int points[] = {1, 1, 1, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 2};
        for (int s = FirstMotivationStatement; s <= LastMotivationStatement; ++s)
            QTest::addRow("cbTMQ%d", s) << s << points[s - FirstMotivationStatement];
    }

    void statementPoints()
    {
        QFETCH(int, statement);
        QFETCH(int, points);
        QCOMPARE(StatementPoints(statement), points);
        QCOMPARE(CalculeTotalTM(Referral::None, {statement}), points);
    }

    void total_data()
    {
        QTest::addColumn<Referral>("referral");
        QTest::addColumn<QSet<int>>("ticked");
        QTest::addColumn<int>("total");
        QTest::newRow("no-choice") << Referral::None << QSet<int> {} << 0;
        QTest::newRow("family-2-3-4-6") << Referral::FamilyAdvice << QSet<int> {2, 3, 4, 6} << 5;
        QTest::newRow("personal-5-10") << Referral::PersonalDecision << QSet<int> {5, 10} << 6;
        QTest::newRow("medical-5-10") << Referral::MedicalAdvice << QSet<int> {5, 10} << 5;
        QTest::newRow("none-5-10-11") << Referral::None << QSet<int> {5, 10, 11} << 6;
        // 2 for the referral, 1 for statement 2, and 2 each for 5, 10, 11 and 15: 2 + 1 + 8 = 11.
        // Statement 3, worth 1, brings the next row to 12.
        QTest::newRow("personal-2-5-10-11-15") << Referral::PersonalDecision << QSet<int> {2, 5, 10, 11, 15} << 11;
        QTest::newRow("personal-2-3-5-10-11-15") << Referral::PersonalDecision << QSet<int> {2, 3, 5, 10, 11, 15} << 12;
        QTest::newRow("personal-2to7-10-11-15")
            << Referral::PersonalDecision << QSet<int> {2, 3, 4, 5, 6, 7, 10, 11, 15} << 15;
        QTest::newRow("personal-2to8-10-11-15")
            << Referral::PersonalDecision << QSet<int> {2, 3, 4, 5, 6, 7, 8, 10, 11, 15} << 16;
        QTest::newRow("all-statements-no-referral") << Referral::None << allStatements() << 18;
        QTest::newRow("all-statements-medical") << Referral::MedicalAdvice << allStatements() << 19;
        QTest::newRow("all-statements-family") << Referral::FamilyAdvice << allStatements() << 19;
        QTest::newRow("all-statements-personal") << Referral::PersonalDecision << allStatements() << 20;
    }

    void total()
    {
        QFETCH(Referral, referral);
        QFETCH(QSet<int>, ticked);
        QFETCH(int, total);
        QCOMPARE(CalculeTotalTM(referral, ticked), total);
    }

    void interpretation_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        const QString moment = u"Est-ce le moment de tenter ?"_s;
        const QString real = u"Chances réelles, mais des difficultés à prévoir !"_s;
        const QString great = u"Grandes chances de réussite !"_s;
        const QString veryGreat = u"Très grandes chances de réussite !"_s;
        // The rows sit on both sides of each change of sentence: 5 and 6, 11 and 12, 15 and 16.
        // Moving a limit by one point makes a row fail.
        QTest::newRow("0") << 0 << moment;
        QTest::newRow("5-last-moment") << 5 << moment;
        QTest::newRow("6-first-real") << 6 << real;
        QTest::newRow("11-last-real") << 11 << real;
        QTest::newRow("12-first-great") << 12 << great;
        QTest::newRow("15-last-great") << 15 << great;
        QTest::newRow("16-first-very-great") << 16 << veryGreat;
        // 18 points for all the statements plus 2 for a personal decision.
        QTest::newRow("20-highest") << 20 << veryGreat;
    }

    void interpretation()
    {
        QFETCH(int, total);
        QFETCH(QString, text);
        QCOMPARE(InterpreteTotalTM(total), text);
    }
};

QTEST_GUILESS_MAIN(TestMotivation)
#include "tst_motivation.moc"
