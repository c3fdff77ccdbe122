// What a paste, a drop or an input method's text becomes in the advice box: the characters
// the advice file holds (accents given apart composed first), the line breaks made the
// box's own, no more than the room left (a line break takes two characters of it); and the
// message that says what was left out, its counts grouped the French way whatever the
// regional settings.
#include "core/followup/adviceinsertion.h"
#include "core/numbers/numbertexts.h"

#include <QTest>

// Runs two data-driven tests, each fed by the _data method that bears its name: Qt Test calls that
// method first, then the test once per row. A row's text and room go through InsertIntoAdvice, and
// the result is compared part by part before LeftOutMessage turns it into the French sentence. The
// number separators are state shared beyond one test: they are set once before the first, and the
// test that changes them puts them back.
class TestAdviceInsertion : public QObject
{
    Q_OBJECT

private slots:
    // The first separator is the decimal one, the second groups the thousands, here a plain space.
    // The grouped counts below are still wanted with U+202F, so they cannot come from this
    // setting.
    void initTestCase() { SetSeparators({QLatin1Char(','), QLatin1Char(' ')}); }

    void inserted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("message");
        // Far above the length of each text that uses it, so nothing is cut in those rows and only
        // refusals can leave something out.
        const int plenty = 1000;
        QTest::newRow("all of it") << QStringLiteral("Arrêt à 5 €") << plenty << QStringLiteral("Arrêt à 5 €")
                                   << QString() << 0 << QString();
        // CR LF is one break, not two: CR LF, CR, LF, U+2028 and U+2029 give five line feeds.
        QTest::newRow("line breaks of every kind") << QStringLiteral(u"a\r\nb\rc\nd\u2028e\u2029") << plenty
                                                   << QStringLiteral("a\nb\nc\nd\ne\n") << QString() << 0 << QString();
        QTest::newRow("one character refused")
            << QStringLiteral(u"Ω = 1") << plenty << QStringLiteral(" = 1") << QStringLiteral(u"Ω") << 0
            << QStringLiteral(
                   "Le caractère Ω ne peut pas être enregistré dans le fichier Conseils.vlx : il n'a pas été "
                   "inséré.");
        // The emoji takes two UTF-16 units but is refused as one character. The second α and the
        // second β add nothing to the list.
        QTest::newRow("each refused character named once, in its order")
            << QStringLiteral(u"αβα😀β") << plenty << QString() << QStringLiteral(u"αβ😀") << 0
            << QStringLiteral(u"Les caractères α, β et 😀 ne peuvent pas être enregistrés dans le fichier Conseils.vlx "
                              u": ils n'ont pas été insérés.");
        QTest::newRow("characters that cannot be seen named by their code")
            << QStringLiteral(u"\ufeffa\u200bb") + QChar(0) << plenty << QStringLiteral("ab")
            << QStringLiteral(u"\ufeff\u200b") + QChar(0) << 0
            << QStringLiteral("Les caractères U+FEFF, U+200B et U+0000 ne peuvent pas être enregistrés dans le fichier "
                              "Conseils.vlx : ils n'ont pas été insérés.");
        // Eleven letters are refused: the message stops naming at the eighth, θ, and counts ι, κ
        // and λ as 3 others, while the refused list keeps all eleven.
        QTest::newRow("eight named, the others counted")
            << QStringLiteral(u"αβγδεζηθικλ") << plenty << QString() << QStringLiteral(u"αβγδεζηθικλ") << 0
            << QStringLiteral(u"Les caractères α, β, γ, δ, ε, ζ, η, θ et 3 autres ne peuvent pas être enregistrés dans "
                              u"le fichier Conseils.vlx : ils n'ont pas été insérés.");
        QTest::newRow("cut at the room") << QStringLiteral("abcdef") << 4 << QStringLiteral("abcd") << QString() << 2
                                         << QStringLiteral("Le texte dépasse la capacité du mémo : ses 2 derniers "
                                                           "caractères n'ont pas été insérés.");
        // a and b leave 1 of the room of 3, too little for the break, which needs 2. Insertion
        // stops there: c would fit in what is left but is cut too. In the cut the break counts as
        // one character, so the break, c and d make 3.
        QTest::newRow("a line break takes two")
            << QStringLiteral("ab\r\ncd") << 3 << QStringLiteral("ab") << QString() << 3
            << QStringLiteral("Le texte dépasse la capacité du mémo : ses 3 "
                              "derniers caractères n'ont pas été insérés.");
        QTest::newRow("the last character cut") << QStringLiteral("abc") << 2 << QStringLiteral("ab") << QString() << 1
                                                << QStringLiteral("Le texte dépasse la capacité du mémo : son dernier "
                                                                  "caractère n'a pas été inséré.");
        // When the cut is the whole text, the message speaks of the text itself and gives no
        // count.
        QTest::newRow("no room at all") << QStringLiteral("abc") << 0 << QString() << QString() << 3
                                        << QStringLiteral("Le texte dépasse la capacité du mémo : il n'a pas été "
                                                          "inséré.");
        QTest::newRow("a large count grouped")
            << QString(12345, u'a') << 10 << QString(10, u'a') << QString() << 12335
            << QStringLiteral(u"Le texte dépasse la capacité du mémo : ses 12\u202F335 "
                              u"derniers caractères n'ont pas été insérés.");
        // Composition has to come before the refusal: U+0301 left by itself is refused, as a row
        // below shows, and would be lost from its e.
        QTest::newRow("accents given apart, composed")
            << QStringLiteral(u"Cafe\u0301 cre\u0300me, C\u0327a, A\u030A, i\u0302le, e\u0308") << plenty
            << QStringLiteral(u"Café crème, Ça, Å, île, ë") << QString() << 0 << QString();
        // Unicode has no single character for q with a tilde, so composition leaves the pair apart
        // and each half is judged alone.
        QTest::newRow("a letter whose accent it cannot hold kept, the accent named by its code")
            << QStringLiteral(u"q\u0303") << plenty << QStringLiteral("q") << QStringLiteral(u"\u0303") << 0
            << QStringLiteral("Le caractère U+0303 ne peut pas être enregistré dans le fichier Conseils.vlx : il n'a "
                              "pas été inséré.");
        // Written as itself, the mark would be drawn on the character before it in the sentence.
        QTest::newRow("a lone combining mark named by its code, apart from the comma")
            << QStringLiteral(u"\u0301Ω") << plenty << QString() << QStringLiteral(u"\u0301Ω") << 0
            << QStringLiteral(u"Les caractères U+0301 et Ω ne peuvent pas être enregistrés dans le fichier "
                              u"Conseils.vlx : ils n'ont pas été insérés.");
        // Written as themselves, these letters could change the display order of the sentence
        // around them. The two spaces of the text are held, hence the two blanks.
        QTest::newRow("right-to-left letters named by their codes, in their order")
            << QStringLiteral(u"אב سل ١") << plenty << QStringLiteral("  ") << QStringLiteral(u"אבسل١") << 0
            << QStringLiteral("Les caractères U+05D0, U+05D1, U+0633, U+0644 et U+0661 ne peuvent pas être enregistrés "
                              "dans le fichier Conseils.vlx : ils n'ont pas été insérés.");
        // Only canonical composition fits this row: a compatibility one would turn U+FB01 into the
        // letters f and i.
        QTest::newRow("a ligature is not taken apart")
            << QStringLiteral(u"\uFB01n") << plenty << QStringLiteral("n") << QStringLiteral(u"\uFB01") << 0
            << QStringLiteral(u"Le caractère ﬁ ne peut pas être enregistré "
                              u"dans le fichier Conseils.vlx : il n'a pas "
                              u"été inséré.");
        // Ω uses none of the room: a and b fill the 2 places, then c and d are cut. The refusal
        // comes first in the message, and a line feed parts the two sentences.
        QTest::newRow("both, in one message")
            << QStringLiteral(u"aΩbcd") << 2 << QStringLiteral("ab") << QStringLiteral(u"Ω") << 2
            << QStringLiteral(
                   "Le caractère Ω ne peut pas être enregistré dans le fichier Conseils.vlx : il n'a pas été "
                   "inséré.\nLe texte dépasse la capacité du mémo : ses 2 derniers caractères n'ont pas été "
                   "insérés.");
    }

    void inserted()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, held);
        QFETCH(QString, refused);
        QFETCH(int, cut);
        QFETCH(QString, message);
        const AdviceInsertion insertion = InsertIntoAdvice(text, room);
        QCOMPARE(insertion.text, held);
        // toUcs4 joins surrogate pairs, so that the emoji makes one entry, as in the list it is
        // compared with.
        QList<char32_t> refusedCodes;
        for (const uint code : refused.toUcs4())
            refusedCodes << char32_t(code);
        QCOMPARE(insertion.refused, refusedCodes);
        QCOMPARE(insertion.cut, qsizetype(cut));
        QCOMPARE(insertion.leftOut(), !message.isEmpty());
        QCOMPARE(LeftOutMessage(insertion), message);
    }

    void countGroupedTheFrenchWay_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("group");
        QTest::newRow("C settings") << QChar(u'.') << QChar(u',');
        QTest::newRow("German settings") << QChar(u',') << QChar(u'.');
        QTest::newRow("French settings") << QChar(u',') << QChar(0x202F);
        QTest::newRow("a space to group") << QChar(u',') << QChar(u' ');
    }

    void countGroupedTheFrenchWay()
    {
        QFETCH(QChar, decimal);
        QFETCH(QChar, group);
        // Put back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave this row's separators to whatever runs next.
        const Separators before = CurrentSeparators();
        SetSeparators({decimal, group});
        // 1000000 - 924288 = 75712 characters are cut, a count long enough to need a group
        // separator.
        const AdviceInsertion insertion = InsertIntoAdvice(QString(1000000, u'a'), 924288);
        const QString message = LeftOutMessage(insertion);
        SetSeparators(before);
        QCOMPARE(insertion.cut, qsizetype(75712));
        QCOMPARE(message,
                 QStringLiteral(u"Le texte dépasse la capacité du mémo : ses 75\u202F712 derniers caractères n'ont pas "
                                u"été insérés."));
    }
};

QTEST_GUILESS_MAIN(TestAdviceInsertion)
#include "tst_adviceinsertion.moc"
