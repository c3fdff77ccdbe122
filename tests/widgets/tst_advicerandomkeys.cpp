// Thousands of random user actions on the advice box while it is being edited: keys with
// random modifiers and texts, pastes, drops, input method compositions and commits,
// undo and redo, clicks. After every action the box holds only what it can save and
// read back: characters of Windows-1252 without NUL, CR LF line breaks, no more than
// the capacity. At the end "&Enregistrer" writes exactly the box's text, and the next
// start reads it back whole.
//
// The run is reproducible: its seed is printed. CI runs a short fixed budget; by hand:
//   VOLUTRIX_RANDOM_SEED=1234 VOLUTRIX_RANDOM_STEPS=100000 build/tests/widgets/gui_tst_advicerandomkeys
// (VOLUTRIX_RANDOM_SEED=random draws a new seed).
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"
#include "widgets/input/altletterkeys.h"

#include "core/encoding/windows1252.h"
#include "core/followup/advicefile.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"

#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr quint32 FixedSeed = 20240613;
constexpr int FixedSteps = 2000;

// Characters of every kind a key, a paste or an input method could bring.
const QList<QString> Pieces = {
    // held by Windows-1252
    QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("7"), QStringLiteral(" "), QStringLiteral(u"é"),
    QStringLiteral(u"€"), QStringLiteral(u"œ"), QStringLiteral(u"’"), QStringLiteral(u"\u00A0"),
    QStringLiteral(u"\u00AD"), QStringLiteral("\t"), QStringLiteral("\x01"), QStringLiteral("\x7F"),
    QStringLiteral(u"\u0081"),
    // line breaks of every kind
    QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral(u"\u2028"),
    QStringLiteral(u"\u2029"),
    // lacking from Windows-1252
    QStringLiteral(u"ł"), QStringLiteral(u"α"), QStringLiteral(u"ā"), QStringLiteral(u"中"),
    QStringLiteral(u"\U0001F600"), QStringLiteral(u"\u200D"), QStringLiteral(u"\uE000"), QStringLiteral(u"\uFFFD"),
    QString(QChar(0xD800)), QString(QChar(0)), QStringLiteral(u"\u0301")};

const QList<int> Keys = {Qt::Key_A,      Qt::Key_E,      Qt::Key_L,           Qt::Key_V,          Qt::Key_X,
                         Qt::Key_Z,      Qt::Key_Y,      Qt::Key_C,           Qt::Key_0,          Qt::Key_Space,
                         Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Backspace,   Qt::Key_Delete,     Qt::Key_Left,
                         Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,        Qt::Key_Home,       Qt::Key_End,
                         Qt::Key_PageUp, Qt::Key_Insert, Qt::Key_Tab,         Qt::Key_Escape,     Qt::Key_unknown,
                         0x141 /* Ł */,  Qt::Key_Eacute, Qt::Key_Direction_L, Qt::Key_Direction_R};

const QList<Qt::KeyboardModifier> Modifiers = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                               Qt::MetaModifier,  Qt::KeypadModifier,  Qt::GroupSwitchModifier};

// The window's own short-cuts (F1 opens the help...) and the buttons of the page ("&Modifier"
// is Alt+M) take their keys before the box sees them; here they are kept from acting, so
// that the box alone is tried and no dialog opens. An Alt+letter then reaches the box, which
// does not type it.
class ShortcutsHeld : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            return IsAltLetter(*static_cast<QKeyEvent *>(event));
        return event->type() == QEvent::Shortcut;
    }
};

} // namespace

class TestAdviceRandomKeys : public GuiFixture
{
    Q_OBJECT

    QRandomGenerator m_random;
    AdviceMemo *m_box = nullptr;
    QStringList m_log;

    int below(int n) { return int(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }

    QString randomText(int maxPieces)
    {
        QString text;
        const int count = below(maxPieces + 1);
        for (int i = 0; i < count; ++i)
            text += Pieces[below(int(Pieces.size()))];
        return text;
    }

    // Some hundred thousand to a million and a half characters, in lines as a long text
    // has them (a single line that long takes the box minutes to wrap).
    QString bigText()
    {
        const qsizetype size = 100000 + below(int(AdviceCapacity * 3 / 2));
        QString text;
        text.reserve(size + 200);
        while (text.size() < size) {
            for (int i = below(80); i > 0; --i)
                text += Pieces[below(int(Pieces.size()))];
            text += QStringLiteral("\r\n");
        }
        return text;
    }

    Qt::KeyboardModifiers randomModifiers()
    {
        Qt::KeyboardModifiers modifiers;
        for (Qt::KeyboardModifier m : Modifiers) {
            if (chance(25))
                modifiers |= m;
        }
        return modifiers;
    }

    static QString shown(const QString &text)
    {
        QString out;
        for (QChar c : text)
            out += c.unicode() >= 0x20 && c.unicode() < 0x7F
                ? QString(c)
                : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return out.left(60);
    }

    void act()
    {
        const int kind = below(100);
        if (kind < 62) {
            const int key = Keys[below(int(Keys.size()))];
            const Qt::KeyboardModifiers modifiers = randomModifiers();
            const QString text = chance(20) ? QString() : randomText(3);
            m_log << QStringLiteral("key 0x%1 modifiers 0x%2 text \"%3\"")
                         .arg(key, 0, 16)
                         .arg(int(modifiers), 0, 16)
                         .arg(shown(text));
            QTest::sendKeyEvent(QTest::Press, m_box, Qt::Key(key), text, modifiers);
            QTest::sendKeyEvent(QTest::Release, m_box, Qt::Key(key), text, modifiers);
        } else if (kind < 72) {
            // Undo and redo, as the keys of the desktop give them.
            static const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_Y, Qt::ControlModifier},
                {Qt::Key_Backspace, Qt::AltModifier}};
            const auto &[key, modifiers] = keys[below(int(keys.size()))];
            m_log
                << QStringLiteral("undo/redo key 0x%1 modifiers 0x%2").arg(int(key), 0, 16).arg(int(modifiers), 0, 16);
            QTest::keyClick(m_box, key, modifiers);
        } else if (kind < 80) {
            const QString text = chance(2) ? bigText() : randomText(12);
            m_log << QStringLiteral("paste of %1 characters \"%2\"").arg(text.size()).arg(shown(text));
            QApplication::clipboard()->setText(text);
            if (chance(50))
                QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(m_box, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (kind < 85) {
            const QString text = randomText(8);
            const QPoint at(below(m_box->viewport()->width()), below(m_box->viewport()->height()));
            m_log << QStringLiteral("drop \"%1\" at %2,%3").arg(shown(text)).arg(at.x()).arg(at.y());
            QMimeData data;
            data.setText(text);
            const Qt::DropAction action = chance(50) ? Qt::CopyAction : Qt::MoveAction;
            QDragEnterEvent enter(at, action, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_box->viewport(), &enter);
            QDropEvent drop(at, action, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_box->viewport(), &drop);
        } else if (kind < 95) {
            const QString preedit = chance(50) ? randomText(3) : QString();
            const QString commit = chance(60) ? randomText(4) : QString();
            // A replacement of up to three characters before the cursor, within its line.
            const int before = std::min(3, m_box->textCursor().positionInBlock());
            const int start = chance(20) ? -below(before + 1) : 0;
            const int length = chance(20) ? below(-start + 1) : 0;
            m_log << QStringLiteral("input method preedit \"%1\" commit \"%2\" replacing %3,%4")
                         .arg(shown(preedit), shown(commit))
                         .arg(start)
                         .arg(length);
            QInputMethodEvent event(preedit, {});
            event.setCommitString(commit, start, length);
            QApplication::sendEvent(m_box, &event);
        } else {
            const QPoint at(below(m_box->viewport()->width()), below(m_box->viewport()->height()));
            const Qt::KeyboardModifiers modifiers = chance(30) ? Qt::ShiftModifier : Qt::NoModifier;
            m_log << QStringLiteral("click at %1,%2 modifiers 0x%3").arg(at.x()).arg(at.y()).arg(int(modifiers), 0, 16);
            QTest::mouseClick(m_box->viewport(), Qt::LeftButton, modifiers, at);
        }
        if (m_log.size() > 12)
            m_log.removeFirst();
    }

    // Where the text changed since the last check: position and number of characters added.
    QList<QPair<int, int>> m_changes;

    static bool keepable(QChar c)
    {
        return c == QChar::ParagraphSeparator || (!c.isNull() && c != u'\r' && c != u'\n' && HeldByWindows1252(c));
    }

    // The box holds only what it can save and read back whole: its characters (those
    // that changed, or all of them), and its size.
    bool holdsWhatItCanKeep(bool everyCharacter, QString *why)
    {
        const QTextDocument *document = m_box->document();
        QList<QPair<int, int>> ranges = m_changes;
        m_changes.clear();
        if (everyCharacter)
            ranges = {{0, document->characterCount() - 1}};
        for (const auto &[from, count] : std::as_const(ranges)) {
            const int end = std::min(from + count, document->characterCount() - 1);
            for (int i = from; i < end; ++i) {
                const QChar c = document->characterAt(i);
                if (!keepable(c)) {
                    *why = QStringLiteral("character U+%1 at %2").arg(c.unicode(), 4, 16, QLatin1Char('0')).arg(i);
                    return false;
                }
            }
        }
        // Each character once, each paragraph break once more for its CR LF.
        const qsizetype size = everyCharacter ? m_box->adviceText().size()
                                              : (document->characterCount() - 1) + (document->blockCount() - 1);
        if (size > AdviceCapacity) {
            *why = QStringLiteral("%1 characters once saved").arg(size);
            return false;
        }
        return true;
    }

private slots:
    void cleanup() { stopWindow(); }

    void randomActions()
    {
        quint32 seed = FixedSeed;
        const QByteArray seedText = qgetenv("VOLUTRIX_RANDOM_SEED");
        if (seedText == "random")
            seed = QRandomGenerator::system()->generate();
        else if (!seedText.isEmpty())
            seed = seedText.toUInt();
        const int steps = qEnvironmentVariableIsSet("VOLUTRIX_RANDOM_STEPS")
            ? qEnvironmentVariableIntValue("VOLUTRIX_RANDOM_STEPS")
            : FixedSteps;
        qInfo("seed %u, %d actions (VOLUTRIX_RANDOM_SEED=%u VOLUTRIX_RANDOM_STEPS=%d to run them again)", seed, steps,
              seed, steps);
        m_random.seed(seed);

        TfrmVolutrix *w = startWindow();
        const FollowUpPageDriver page(w);
        w->ui()->ConseilsSevrage1->trigger();
        m_box = page.advice();
        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        QVERIFY(!m_box->isReadOnly());

        connect(m_box->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
            m_changes.append({position, added});
        });
        ShortcutsHeld shortcuts;
        qApp->installEventFilter(&shortcuts);
        // A dialog or menu that opens all the same is closed, and fails the run.
        QString opened;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&opened] {
            for (QWidget *widget : {QApplication::activeModalWidget(), QApplication::activePopupWidget()}) {
                if (widget) {
                    opened = QString::fromLatin1(widget->metaObject()->className());
                    widget->close();
                }
            }
        });
        watch.start(200);

        for (int step = 1; step <= steps; ++step) {
            // A key the box leaves can reach the window: Ctrl+PageUp turns the page, Esc
            // on the first page asks whether to quit. Such a question is answered "&Non",
            // and the user comes back to the advice.
            dialogScript().answers = {DialogButton::Non};
            m_box->setFocus(Qt::OtherFocusReason);
            act();
            // The message that follows a paste or a drop that left something out comes
            // once the paste is over; its "OK" is given in this step.
            dialogScript().answers = {DialogButton::OK};
            QCoreApplication::processEvents();
            if (w->ui()->PageControl1->currentIndex() != 3)
                w->ui()->ConseilsSevrage1->trigger();
            QVERIFY(!m_box->isReadOnly());
            QString why;
            if (!holdsWhatItCanKeep(step % 100 == 0 || step == steps, &why) || !opened.isEmpty()) {
                qApp->removeEventFilter(&shortcuts);
                qWarning("seed %u, action %d: %s%s\nlast actions:\n  %s", seed, step, qPrintable(why),
                         qPrintable(opened.isEmpty() ? QString() : QStringLiteral("a %1 opened").arg(opened)),
                         qPrintable(m_log.join(QStringLiteral("\n  "))));
                QFAIL("the box took what it cannot keep");
            }
        }
        qApp->removeEventFilter(&shortcuts);
        watch.stop();

        // "&Enregistrer" writes exactly the box's text ...
        const QString text = m_box->adviceText();
        takeShown();
        page.click(page.ui().btnEnregistrer);
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(m_box->adviceText(), text);
        const QByteArray saved = readFile(QStringLiteral("Conseils.vlx"));
        QVERIFY(saved == EncodeWindows1252(text));
        // ... and the next start reads it back whole.
        w = startWindow(saved);
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY(FollowUpPageDriver(w).advice()->adviceText() == text);
        qInfo("the text saved at the end: %lld characters", qlonglong(text.size()));
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestAdviceRandomKeys)
#include "tst_advicerandomkeys.moc"
