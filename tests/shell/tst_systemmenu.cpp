// The system menu of the drawn title bar: the Windows menu of a window of fixed size
// without a maximise box, in French, opened from the icon, a right click on the caption and
// Alt+Space; "&Fermer" asks the quit question as every close does.
#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include "widgets/frame/captionstrip.h"

#include "tests/support/fixture.h"

#include <QMenu>

namespace {
struct Item
{
    QString text;
    bool enabled;
};
} // namespace

class TestSystemMenu : public GuiFixture
{
    Q_OBJECT

    CaptionStrip *strip() const { return find<CaptionStrip>(QStringLiteral("RxGradientCaption1")); }

    // Opens the menu as the user does; returns it and where it should open on the screen.
    QMenu *open(const QString &how, QPoint *expectedAt = nullptr)
    {
        CaptionStrip *caption = strip();
        const QPoint underTheIcon = caption->mapToGlobal(QPoint(0, caption->height()));
        const QPoint onTheCaption(200, 9);
        if (how == "icon") {
            QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(9, 9));
        } else if (how == "right-click") {
            QTest::mouseClick(caption, Qt::RightButton, {}, onTheCaption);
        } else if (how == "alt-space") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
        }
        if (expectedAt)
            *expectedAt = how == "right-click" ? caption->mapToGlobal(onTheCaption) : underTheIcon;
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            return nullptr;
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

private slots:
    void cleanup() { stopWindow(); }

    void opens_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("icon") << QStringLiteral("icon");
        QTest::newRow("right-click") << QStringLiteral("right-click");
        QTest::newRow("alt-space") << QStringLiteral("alt-space");
    }

    void opens()
    {
        QFETCH(QString, how);
        startWindow();
        QPoint expectedAt;
        QMenu *menu = open(how, &expectedAt);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("SystemMenu"));
        QList<Item> items;
        for (QAction *action : menu->actions())
            items.append({action->isSeparator() ? QStringLiteral("-") : action->text(), action->isEnabled()});
            // Windows moves any window by the keyboard; the offscreen platform has no window
            // manager to do it (tst_systemmenudesktop tries X11 with and without one).
#ifdef Q_OS_WIN
        const bool moveOffered = true;
#else
        const bool moveOffered = false;
#endif
        const QList<Item> expected = {
            {QStringLiteral("&Restaurer"), false},    {QStringLiteral("&Déplacer"), moveOffered},
            {QStringLiteral("&Taille"), false},       {QStringLiteral("&Réduire"), true},
            {QStringLiteral("Agran&dir"), false},     {QStringLiteral("-"), true},
            {QStringLiteral("&Fermer\tAlt+F4"), true}};
        QCOMPARE(items.size(), expected.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i].text, expected[i].text);
            QCOMPARE(items[i].enabled, expected[i].enabled);
        }
        QCOMPARE(menu->defaultAction(), menu->actions().last());
        QCOMPARE(menu->pos(), expectedAt);
        screenshot(menu, QStringLiteral("system-menu-") + how);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(window()->isVisible());
        QVERIFY(takeShown().isEmpty());
    }

    void fermerAsksTheQuitQuestion_data()
    {
        QTest::addColumn<DialogButton>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("oui") << DialogButton::Oui << true;
        QTest::newRow("non") << DialogButton::Non << false;
    }

    void fermerAsksTheQuitQuestion()
    {
        QFETCH(DialogButton, answer);
        QFETCH(bool, closes);
        startWindow();
        takeShown();
        QMenu *menu = open(QStringLiteral("icon"));
        QVERIFY(menu);
        dialogScript().answers = {answer};
        QTest::keyClick(menu, Qt::Key_F);
        QTRY_COMPARE(window()->isVisible(), !closes);
        const QList<ShownDialog> shown = takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Confirmation"));
        QCOMPARE(shown[0].text, QStringLiteral("Voulez-vous vraiment quitter le programme ?"));
    }

    void reduireMinimises()
    {
        startWindow();
        QMenu *menu = open(QStringLiteral("right-click"));
        QVERIFY(menu);
        // The greyed "&Restaurer" bears the same letter and leaves it to "&Réduire".
        QTest::keyClick(menu, Qt::Key_R);
        QTRY_VERIFY(window()->isMinimized());
        QVERIFY(takeShown().isEmpty());
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestSystemMenu)
#include "tst_systemmenu.moc"
