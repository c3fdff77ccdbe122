// The viewing and editing states of the advice box, and the rules of its scroll bars
// and word wrap, step by step as the three buttons run them.
#include "core/followup/advicestate.h"

#include <QTest>

// Drives an AdviceState through a string of button events and compares what it reports at the end.
// The run helper turns each event into calls on the state, in a fixed order; two tests without a
// table check the initial state and the wrap in the middle of a print. Line counts are passed in
// as plain numbers, so no text box is needed. The two enums are declared as metatypes so that they
// can be table columns.
Q_DECLARE_METATYPE(AdviceState::Mode)
Q_DECLARE_METATYPE(AdviceState::ScrollBars)

namespace {

// Runs the steps of a button on the state: "M" "&Modifier" answered OK, "m" answered
// Annuler, "E<n>" "&Enregistrer" of a text of n lines, "I<n>" "&Imprimer" of a text
// that wraps into n lines, "S<n>" the start with n lines.
void run(AdviceState &state, const QString &events)
{
    for (const QString &e : events.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // An event without a number, such as "M", gives 0 here, which its case does not use.
        const int lines = e.mid(1).toInt();
        // SkipEmptyParts keeps empty strings out of the loop, so there is a first character to
        // read. Case matters: M and m are two different answers.
        switch (e.at(0).unicode()) {
        case 'M': state.beginEditing(); break;
        case 'm': break; // "Annuler": nothing changes
        case 'E':
            state.endEditing();
            state.saved(lines);
            break;
        // The count is given between the two wrap calls because it is a number of wrapped lines.
        // Unwrapping comes last, so a print leaves the box unwrapped even if it was wrapped
        // before.
        case 'I':
            state.wrapForPrinting();
            state.printed(lines);
            state.unwrapAfterPrinting();
            break;
        case 'S': state.startLoaded(lines); break;
        // QFAIL returns without a value, so this helper has to be void. It leaves run alone: the
        // calling test still goes on to its comparisons, already marked as failed.
        default: QFAIL("unknown event");
        }
    }
}

} // namespace

class TestAdviceState : public QObject
{
    Q_OBJECT

private slots:
    void start()
    {
        const AdviceState state;
        QCOMPARE(state.mode(), AdviceState::Mode::Viewing);
        QVERIFY(state.readOnly());
        QCOMPARE(state.background(), 0xFFE8E8E8u);
        QVERIFY(state.modifierEnabled());
        QVERIFY(!state.enregistrerEnabled());
        QVERIFY(state.imprimerEnabled());
        QCOMPARE(state.scrollBars(), AdviceState::ScrollBars::Vertical);
        QVERIFY(state.wordWrap());
    }

    // What the box and the buttons look like in each state.
    void looks_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<AdviceState::Mode>("mode");
        QTest::addColumn<bool>("readOnly");
        // Qt Test wants each value streamed into a row to have its column's type, so the
        // backgrounds are unsigned literals.
        QTest::addColumn<uint>("background");
        QTest::addColumn<bool>("enregistrer");
        // An empty string holds no event: this row checks the state as constructed.
        QTest::newRow("viewing at start") << "" << AdviceState::Mode::Viewing << true << 0xFFE8E8E8u << false;
        QTest::newRow("viewing, Modifier answered OK: editing")
            << "M" << AdviceState::Mode::Editing << false << 0xFFFFFFFFu << true;
        QTest::newRow("editing, Modifier answered OK: editing")
            << "M M" << AdviceState::Mode::Editing << false << 0xFFFFFFFFu << true;
        QTest::newRow("viewing, Modifier answered Annuler: unchanged")
            << "m" << AdviceState::Mode::Viewing << true << 0xFFE8E8E8u << false;
        QTest::newRow("editing, Modifier answered Annuler: unchanged")
            << "M m" << AdviceState::Mode::Editing << false << 0xFFFFFFFFu << true;
        QTest::newRow("editing, Enregistrer: viewing")
            << "M E3" << AdviceState::Mode::Viewing << true << 0xFFE8E8E8u << false;
        QTest::newRow("viewing, Imprimer: unchanged")
            << "I3" << AdviceState::Mode::Viewing << true << 0xFFE8E8E8u << false;
        QTest::newRow("editing, Imprimer: unchanged")
            << "M I3" << AdviceState::Mode::Editing << false << 0xFFFFFFFFu << true;
    }

    void looks()
    {
        QFETCH(QString, events);
        QFETCH(AdviceState::Mode, mode);
        QFETCH(bool, readOnly);
        QFETCH(uint, background);
        QFETCH(bool, enregistrer);
        AdviceState state;
        run(state, events);
        QCOMPARE(state.mode(), mode);
        QCOMPARE(state.readOnly(), readOnly);
        QCOMPARE(state.background(), background);
        QCOMPARE(state.enregistrerEnabled(), enregistrer);
        // These two hold in both modes, so they are checked for each row and have no column.
        QVERIFY(state.modifierEnabled());
        QVERIFY(state.imprimerEnabled());
    }

    void scrollBarsAndWrap_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<AdviceState::ScrollBars>("bars");
        QTest::addColumn<bool>("wrap");
        using SB = AdviceState::ScrollBars;
        // Loading keeps the vertical bar whatever the count: 3, 0 and 18 lines give the same
        // result, unlike a save.
        QTest::newRow("start, short text") << "S3" << SB::Vertical << true;
        QTest::newRow("start, empty") << "S0" << SB::Vertical << true;
        QTest::newRow("start, 18 lines") << "S18" << SB::Vertical << true;
        // A save decides the bars from its count alone: vertical at 18 lines, none at 17.
        QTest::newRow("save of 18 lines: vertical") << "M E18" << SB::Vertical << true;
        QTest::newRow("save of 17 lines: none") << "M E17" << SB::None << true;
        QTest::newRow("save of nothing: none") << "M E0" << SB::None << true;
        QTest::newRow("save of 17, then of 18") << "M E17 M E18" << SB::Vertical << true;
        QTest::newRow("print of 18 wrapped lines: both, unwrapped") << "I18" << SB::Both << false;
        // Below 18 lines a print leaves the bars as it found them: vertical here, none in the next
        // row, where the save of 17 had removed them.
        QTest::newRow("print of 17 lines: bars unchanged, unwrapped") << "I17" << SB::Vertical << false;
        QTest::newRow("save of 17 then print of 17: none, unwrapped") << "M E17 I17" << SB::None << false;
        // The save replaces the bars set by the print but does not touch the wrap, which stays
        // off.
        QTest::newRow("print of 18 then save of 17: none, still unwrapped") << "I18 M E17" << SB::None << false;
        QTest::newRow("print of 18 then save of 18: vertical") << "I18 M E18" << SB::Vertical << false;
        QTest::newRow("second print wraps again and unwraps") << "I3 I18" << SB::Both << false;
    }

    void scrollBarsAndWrap()
    {
        QFETCH(QString, events);
        QFETCH(AdviceState::ScrollBars, bars);
        QFETCH(bool, wrap);
        AdviceState state;
        run(state, events);
        QCOMPARE(state.scrollBars(), bars);
        QCOMPARE(state.wordWrap(), wrap);
    }

    void printingWrapsForItsTime()
    {
        AdviceState state;
        // This first print is there to leave the wrap off, so that the second one can be seen to
        // turn it on again.
        state.wrapForPrinting();
        state.printed(2);
        state.unwrapAfterPrinting();
        QVERIFY(!state.wordWrap());
        state.wrapForPrinting();
        QVERIFY(state.wordWrap()); // the lines are counted and printed wrapped
        state.printed(30);
        // The bars follow the count at once, without waiting for the unwrapping.
        QCOMPARE(state.scrollBars(), AdviceState::ScrollBars::Both);
        QVERIFY(state.wordWrap());
        state.unwrapAfterPrinting();
        QVERIFY(!state.wordWrap());
    }
};

QTEST_GUILESS_MAIN(TestAdviceState)
#include "tst_advicestate.moc"
