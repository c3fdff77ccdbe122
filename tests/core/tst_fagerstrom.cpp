// Scoring of the nicotine dependence test.
#include "core/questionnaires/fagerstrom.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the scoring of eight questions in three stages: from the exact French text of an answer
// to its points, from a set of answers to a total, and from a total to a sentence. One table holds
// the choices, points and starting answer of each question, and the functions that give them are
// all compared with it. CalculeTotalTF and InterpreteTotalTF are tested apart, each with its own
// rows. Questions are numbered from 1, while a set of answers is indexed from 0. The set is
// declared as a metatype so that it can be a table column.
Q_DECLARE_METATYPE(FagerstromAnswers)

namespace {
// Fills a set in question order, the first text going to question 1. The list must not hold more
// texts than the set has places; each call below gives eight. Places beyond a shorter list would
// stay empty strings.
FagerstromAnswers answers(std::initializer_list<const char16_t *> texts)
{
    FagerstromAnswers result;
    int i = 0;
    for (const char16_t *text : texts)
        result[i++] = QString::fromUtf16(text);
    return result;
}
} // namespace

class TestFagerstrom : public QObject
{
    Q_OBJECT

private slots:
    void choicesInListOrder_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QString>("starting");
        QTest::newRow("q1-cigarettes") << 1
                                       << QStringList {u"Moins de 15 cigarettes"_s, u"Entre 15 et 25 cigarettes"_s,
                                                       u"Plus de 25 cigarettes"_s}
                                       << QList<int> {0, 1, 2} << u"Moins de 15 cigarettes"_s;
        QTest::newRow("q2-nicotine") << 2
                                     << QStringList {u"Moins de 0,6 milligramme"_s, u"Entre 0,6 et 1 milligramme"_s,
                                                     u"Plus de 1 milligramme"_s}
                                     << QList<int> {0, 1, 2} << u"Moins de 0,6 milligramme"_s;
        QTest::newRow("q3-inhale") << 3 << QStringList {u"Jamais"_s, u"Parfois"_s, u"Toujours"_s}
                                   << QList<int> {0, 1, 2} << u"Jamais"_s;
        QTest::newRow("q4-morning") << 4 << QStringList {u"Non"_s, u"Oui"_s} << QList<int> {0, 1} << u"Non"_s;
        // Points fall down the list here, 2, 1, 0, and the starting answer is the last choice.
        // Neither the points nor the starting answer can therefore be worked out from a choice's
        // position.
        QTest::newRow("q5-first-cigarette")
            << 5 << QStringList {u"Immédiatement au lever"_s, u"Après le petit-déjeuner"_s, u"Plus tard"_s}
            << QList<int> {2, 1, 0} << u"Plus tard"_s;
        QTest::newRow("q6-best-cigarette") << 6 << QStringList {u"La première cigarette"_s, u"Une autre cigarette"_s}
                                           << QList<int> {1, 0} << u"Une autre cigarette"_s;
        QTest::newRow("q7-forbidden-places") << 7 << QStringList {u"Non"_s, u"Oui"_s} << QList<int> {0, 1} << u"Non"_s;
        QTest::newRow("q8-ill-in-bed") << 8 << QStringList {u"Non"_s, u"Oui"_s} << QList<int> {0, 1} << u"Non"_s;
    }

    void choicesInListOrder()
    {
        QFETCH(int, question);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, points);
        QFETCH(QString, starting);
        // Gathered into whole lists, so that one comparison covers the wording, the order and the
        // number of choices.
        QStringList shownTexts;
        QList<int> shownPoints;
        for (const FagerstromAnswer &answer : FagerstromChoices(question)) {
            shownTexts << answer.text;
            shownPoints << answer.points;
        }
        QCOMPARE(shownTexts, texts);
        QCOMPARE(shownPoints, points);
        QCOMPARE(FagerstromStartingAnswer(question), starting);
        // The complete set must agree with the answer given for one question; question 1 is at
        // index 0.
        QCOMPARE(FagerstromStartingAnswers()[question - 1], starting);
        // Scores each text through the lookup as well, so that the points shown with a choice and
        // those counted for it stay the same.
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(FagerstromPoints(question, texts[i]), points[i]);
    }

    // Each starting answer is worth 0, so an untouched questionnaire totals 0. For questions 5 and
    // 6 this holds because they start on their last choice.
    void startingAnswersScoreZero() { QCOMPARE(CalculeTotalTF(FagerstromStartingAnswers()), 0); }

    void total_data()
    {
        QTest::addColumn<FagerstromAnswers>("given");
        QTest::addColumn<int>("total");
        QTest::newRow("starting-answers") << FagerstromStartingAnswers() << 0;
        // Empty texts match no choice and add 0, so a set without answers has a total like
        // another.
        QTest::newRow("all-empty") << FagerstromAnswers {} << 0;
        // The best-scoring choice of each question: 2 + 2 + 2 + 1 + 2 + 1 + 1 + 1 = 12, the top of
        // the scale.
        QTest::newRow("highest-answers-12")
            << answers({u"Plus de 25 cigarettes", u"Plus de 1 milligramme", u"Toujours", u"Oui",
                        u"Immédiatement au lever", u"La première cigarette", u"Oui", u"Oui"})
            << 12;
        // 1 + 0 + 1 + 1 + 0 + 0 + 0 + 0 = 3. This row and the next differ only in question 6,
        // whose first choice adds the point that makes 4 and changes the sentence.
        QTest::newRow("three") << answers({u"Entre 15 et 25 cigarettes", u"Moins de 0,6 milligramme", u"Parfois",
                                           u"Oui", u"Plus tard", u"Une autre cigarette", u"Non", u"Non"})
                               << 3;
        QTest::newRow("three-then-q6-first-gives-4")
            << answers({u"Entre 15 et 25 cigarettes", u"Moins de 0,6 milligramme", u"Parfois", u"Oui", u"Plus tard",
                        u"La première cigarette", u"Non", u"Non"})
            << 4;
        // 2 + 1 + 1 + 0 + 1 + 0 + 1 + 0 = 6. "Oui" to question 8 in the next row gives 7, the
        // first total of the band above.
        QTest::newRow("six") << answers({u"Plus de 25 cigarettes", u"Entre 0,6 et 1 milligramme", u"Parfois", u"Non",
                                         u"Après le petit-déjeuner", u"Une autre cigarette", u"Oui", u"Non"})
                             << 6;
        QTest::newRow("six-then-q8-oui-gives-7")
            << answers({u"Plus de 25 cigarettes", u"Entre 0,6 et 1 milligramme", u"Parfois", u"Non",
                        u"Après le petit-déjeuner", u"Une autre cigarette", u"Oui", u"Oui"})
            << 7;
        // 2 + 2 + 2 + 0 + 1 + 0 + 1 + 1 = 9. Question 5 then goes from 1 point to 2, which makes
        // 10 and opens the last band.
        QTest::newRow("nine") << answers({u"Plus de 25 cigarettes", u"Plus de 1 milligramme", u"Toujours", u"Non",
                                          u"Après le petit-déjeuner", u"Une autre cigarette", u"Oui", u"Oui"})
                              << 9;
        QTest::newRow("nine-then-q5-immediately-gives-10")
            << answers({u"Plus de 25 cigarettes", u"Plus de 1 milligramme", u"Toujours", u"Non",
                        u"Immédiatement au lever", u"Une autre cigarette", u"Oui", u"Oui"})
            << 10;
        // Answers are compared byte for byte over the whole text.
        QTest::newRow("oui-lower-case-scores-0")
            << answers({u"Moins de 15 cigarettes", u"Moins de 0,6 milligramme", u"Jamais", u"oui", u"Plus tard",
                        u"Une autre cigarette", u"OUI", u"oUi"})
            << 0;
        // Without their final blanks, the first answer would give 2 points and the fourth 1: texts
        // must not be trimmed before they are compared.
        QTest::newRow("trailing-blank-scores-0")
            << answers({u"Plus de 25 cigarettes ", u"Moins de 0,6 milligramme", u"Jamais", u"Oui ", u"Plus tard",
                        u"Une autre cigarette", u"Non", u"Non"})
            << 0;
        QTest::newRow("leading-blank-scores-0")
            << answers({u" Plus de 25 cigarettes", u"Moins de 0,6 milligramme", u"Jamais", u" Oui", u"Plus tard",
                        u"Une autre cigarette", u"Non", u"Non"})
            << 0;
        // With their accents, the answers to questions 5 and 6 would give 2 points and 1.
        QTest::newRow("accent-dropped-scores-0")
            << answers({u"Moins de 15 cigarettes", u"Moins de 0,6 milligramme", u"Jamais", u"Non",
                        u"Immediatement au lever", u"La premiere cigarette", u"Non", u"Non"})
            << 0;
        // The second answer would give 1 point with "0,6": the decimal comma is part of the text
        // and does not follow the regional settings.
        QTest::newRow("decimal-point-instead-of-comma-scores-0")
            << answers({u"Moins de 15 cigarettes", u"Entre 0.6 et 1 milligramme", u"Jamais", u"Non", u"Plus tard",
                        u"Une autre cigarette", u"Non", u"Non"})
            << 0;
        // The total is 2 and not 0 because the second answer is given in full; the beginnings of
        // answers in the other places add nothing.
        QTest::newRow("prefix-of-answer-scores-0") << answers({u"Plus de 25", u"Plus de 1 milligramme", u"Tou", u"Ou",
                                                               u"Plus tard", u"Une autre cigarette", u"O", u"Non"})
                                                   << 2;
        // Each of the first six texts earns points under another question, so the lookup has to
        // depend on the question and not on the text alone.
        QTest::newRow("answer-of-another-question-scores-0")
            << answers({u"Oui", u"Toujours", u"Plus de 25 cigarettes", u"Parfois", u"La première cigarette",
                        u"Immédiatement au lever", u"Non", u"Non"})
            << 0;
        // The empty answers add nothing and stop nothing: the three "Oui" around them still count
        // 1 each.
        QTest::newRow("yes-no-questions-oui-only") << answers({u"", u"", u"", u"Oui", u"", u"", u"Oui", u"Oui"}) << 3;
    }

    void total()
    {
        QFETCH(FagerstromAnswers, given);
        QFETCH(int, total);
        QCOMPARE(CalculeTotalTF(given), total);
    }

    void yesNoQuestionsScoreOneOnlyForOui_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("points");
        // The three questions answered by yes or no share the same rows; the question number goes
        // into the row name to tell them apart in a report.
        for (int question : {4, 7, 8}) {
            // Kept in a variable because addRow formats its name like printf and needs a plain
            // character pointer that is still valid during the call.
            const QByteArray q = QByteArray::number(question);
            QTest::addRow("q%s-Oui", q.constData()) << question << u"Oui"_s << 1;
            QTest::addRow("q%s-Non", q.constData()) << question << u"Non"_s << 0;
            QTest::addRow("q%s-O", q.constData()) << question << u"O"_s << 0;
            QTest::addRow("q%s-Ou", q.constData()) << question << u"Ou"_s << 0;
            QTest::addRow("q%s-oui", q.constData()) << question << u"oui"_s << 0;
            // A null string, where the totals above use empty literals; both score 0.
            QTest::addRow("q%s-empty", q.constData()) << question << QString() << 0;
            QTest::addRow("q%s-peut-etre", q.constData()) << question << u"Peut-être"_s << 0;
        }
    }

    void yesNoQuestionsScoreOneOnlyForOui()
    {
        QFETCH(int, question);
        QFETCH(QString, answer);
        QFETCH(int, points);
        QCOMPARE(FagerstromPoints(question, answer), points);
    }

    // The rows sit on the edges of the four bands: 0 to 3, 4 to 6, 7 to 9, and 10 to 12. Moving a
    // limit by one would make the row on one side of it fail.
    void interpretation_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        const QString low = u"Vous êtes peu ou pas dépendant à la Nicotine !"_s;
        const QString dependent = u"Vous êtes dépendant à la Nicotine !"_s;
        const QString strongly = u"Vous êtes fortement dépendant à la Nicotine !"_s;
        const QString veryStrongly = u"Vous êtes très fortement dépendant à la Nicotine !"_s;
        QTest::newRow("0") << 0 << low;
        QTest::newRow("3-last-low") << 3 << low;
        QTest::newRow("4-first-dependent") << 4 << dependent;
        QTest::newRow("6-last-dependent") << 6 << dependent;
        QTest::newRow("7-first-strongly") << 7 << strongly;
        QTest::newRow("9-last-strongly") << 9 << strongly;
        QTest::newRow("10-first-very-strongly") << 10 << veryStrongly;
        QTest::newRow("12-highest") << 12 << veryStrongly;
    }

    void interpretation()
    {
        QFETCH(int, total);
        QFETCH(QString, text);
        // The sentence depends on the total alone, so no set of answers is needed here.
        QCOMPARE(InterpreteTotalTF(total), text);
    }
};

QTEST_GUILESS_MAIN(TestFagerstrom)
#include "tst_fagerstrom.moc"
