// The window for a screen reader and for the keyboard alone: every control bears a name
// taken from the label the user sees, and Tab reaches every control of a page, in the
// order of the work on that page, then the page tabs, then the first control again.
#include "ui_frmVolutrix.h"

#include "widgets/scales/rxslider.h"
#include "widgets/scales/updown.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fagerstrompagedriver.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/motivationpagedriver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString pageTabs = QStringLiteral("qt_tabwidget_tabbar");

QStringList pageOneInputs()
{
    return {"edNicotinePC", "edGoudronsPC", "edNbreCigarPP", "edPrixCigarPP", "edNbrCigarPJ"};
}

// The figures in the order of the keyboard: cigarettes, nicotine, tar, cost, each from
// the day to 60 years.
QStringList pageOneFigures()
{
    QStringList names;
    for (const char *series : {"NbreCigar", "Nicotine", "Goudrons", "PrixCigar"}) {
        for (const char *period : {"PJ", "PS", "PM", "PA", "P20", "P60"})
            names << QStringLiteral("ed%1%2").arg(QLatin1String(series), QLatin1String(period));
    }
    names[0] = QStringLiteral("ed2NbreCigarPJ");
    return names;
}

QStringList answerBoxes()
{
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("ComboBox%1").arg(i);
    return names;
}

QStringList statements()
{
    QStringList names;
    for (int i = 2; i <= 15; ++i)
        names << QStringLiteral("cbTMQ%1").arg(i);
    return names;
}

QStringList sliders()
{
    return {"RxSlider1", "RxSlider2", "RxSlider3", "RxSlider4"};
}

// A control of the window: what takes the focus by Tab or a click, or shows a value to
// read or change. Parts of a control (the text part of a drop-down box) are not counted.
bool isControl(const QWidget *w)
{
    if (w->focusProxy() || qobject_cast<const QComboBox *>(w->parentWidget()))
        return false;
    return (w->focusPolicy() & Qt::TabFocus) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const UpDown *>(w);
}

QString accessibleText(QWidget *w, QAccessible::Text text)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(text) : QString();
}

// The texts of the labels that a screen reader reads for the control.
QStringList labelledBy(QWidget *w)
{
    QStringList labels;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    for (const auto &relation : iface->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    return labels;
}

} // namespace

class TestAccessibility : public GuiFixture
{
    Q_OBJECT

    QWidget *control(const QString &name) const { return find<QWidget>(name); }

    void showPage(int page)
    {
        const auto *ui = window()->ui();
        QAction *items[] = {ui->Votreconsommation1, ui->TestdeFagerstrm1, ui->TestdeMotivation1, ui->ConseilsSevrage1};
        items[page]->trigger();
        QCOMPARE(ui->PageControl1->currentIndex(), page);
    }

    // Brings the page to a state in which the buttons named enabled are enabled, as a
    // user of the keyboard would.
    void prepare(const QString &state)
    {
        const ConsumptionPageDriver consumption(window());
        const FagerstromPageDriver fagerstrom(window());
        const MotivationPageDriver motivation(window());
        const FollowUpPageDriver followUp(window());
        if (state == "edited") {
            QTest::keyClicks(consumption.ui().edNicotinePC, QStringLiteral("1"));
        } else if (state == "computed") {
            const QStringList figures = {"0,8", "10", "20", "5,5", "20"};
            for (int i = 0; i < figures.size(); ++i) {
                auto *input = find<QLineEdit>(pageOneInputs()[i]);
                input->selectAll();
                QTest::keyClicks(input, figures[i]);
            }
            QTest::keyClick(consumption.ui().edNbrCigarPJ, Qt::Key_Return);
            QVERIFY(consumption.ui().btnEffacer->isEnabled());
        } else if (state == "answered") {
            QTest::keyClick(fagerstrom.ui().ComboBox1, Qt::Key_Down);
            QVERIFY(fagerstrom.resetButton()->isEnabled());
        } else if (state == "chosen") {
            motivation.ui().rbTM2->setFocus(Qt::TabFocusReason);
            QTest::keyClick(motivation.ui().rbTM2, Qt::Key_Space);
            QVERIFY(motivation.ui().rbTM2->isChecked());
        } else if (state == "moved") {
            QTest::keyClick(followUp.ui().RxSlider1, Qt::Key_Right);
            QVERIFY(followUp.ui().btnInitaliserEchelles->isEnabled());
        } else if (state == "editing") {
            dialogScript().answers = {DialogButton::OK};
            QTest::keyClick(followUp.ui().btnModifier, Qt::Key_Space);
            QVERIFY(followUp.ui().btnEnregistrer->isEnabled());
        }
    }

private slots:
    void cleanup() { stopWindow(); }

    // With a screen reader running as the window is built, the scale sliders and their
    // spin controls reach it as what they are. First of the tests, so that its window is
    // the first one this program builds (a screen reader keeps the first interface it
    // was given for a widget).
    void aScreenReaderRunningFromTheStartSeesSlidersAndSpinControls()
    {
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        startWindow();
        showPage(3);
        for (int row = 1; row <= 4; ++row) {
            QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(control(u"RxSlider%1"_s.arg(row)));
            QCOMPARE(slider->role(), QAccessible::Slider);
            QVERIFY(slider->valueInterface());
            QAccessibleInterface *spin = QAccessible::queryAccessibleInterface(control(u"UpDown%1"_s.arg(row)));
            QCOMPARE(spin->role(), QAccessible::SpinBox);
            QVERIFY(spin->valueInterface());
        }
    }

    void aSpinControlIsASpinControlWithItsPosition()
    {
        const FollowUpPageDriver page(startWindow());
        showPage(3);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(page.ui().UpDown1);
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
        QCOMPARE(value->currentValue().toInt(), 0);
        page.ui().RxSlider1->setValue(40);
        QCOMPARE(value->currentValue().toInt(), 40);
        QCOMPARE(iface->text(QAccessible::Value), u"40"_s);
        // Its actions click the arrows: the scale takes the position from before the
        // click, as for a click of the mouse.
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        actions->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(page.ui().UpDown1->position(), 41);
        QCOMPARE(page.ui().RxSlider1->value(), 40);
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(page.ui().UpDown1->position(), 39);
        QCOMPARE(page.ui().RxSlider1->value(), 40);
        // A position asked for is reached click by click, and held within the ends.
        value->setCurrentValue(100);
        QCOMPARE(page.ui().UpDown1->position(), 100);
        QCOMPARE(page.ui().RxSlider1->value(), 99);
        value->setCurrentValue(150);
        QCOMPARE(page.ui().UpDown1->position(), 100);
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("votre-consommation")
            << 0
            << (pageOneInputs() + pageOneFigures()
                + QStringList {"btnCalculer", "btnEffacer", "btnImprimer", "btnQuitter"});
        QTest::newRow("fagerstrom") << 1
                                    << (answerBoxes()
                                        + QStringList {"btnInitialiserTest1", "edTotalTF", "edInterpretation"});
        QTest::newRow("motivation") << 2
                                    << (statements()
                                        + QStringList {"rbTM1", "rbTM2", "rbTM3", "btnInitialiserTest2", "edTotalTM",
                                                       "edInterpretationTM"});
        QTest::newRow("echelles-et-conseils")
            << 3
            << (sliders()
                + QStringList {"UpDown1", "UpDown2", "UpDown3", "UpDown4", "btnAfficherValeurs",
                               "btnInitaliserEchelles", "Memo2", "btnModifier", "btnEnregistrer", "btnImprimer2"});
    }

    void everyControlHasAName()
    {
        QFETCH(int, page);
        QFETCH(QStringList, controls);
        TfrmVolutrix *w = startWindow();
        showPage(page);

        QStringList found;
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (c->window() != w || !c->isVisible() || !isControl(c) || c->objectName() == pageTabs)
                continue;
            found << c->objectName();
            const QString name = accessibleText(c, QAccessible::Name);
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(c->objectName()));
            // Not the title of the group box around it, all that Qt finds by itself.
            if (const auto *group = qobject_cast<const QGroupBox *>(c->parentWidget()))
                QVERIFY2(name != group->title(), qPrintable(c->objectName()));
            // A drop-down box is read out as its answer, and by the label that it is the
            // buddy of.
            if (qobject_cast<QComboBox *>(c))
                QVERIFY2(!labelledBy(c).isEmpty(), qPrintable(c->objectName()));
        }
        std::sort(found.begin(), found.end());
        std::sort(controls.begin(), controls.end());
        QCOMPARE(found, controls);
        // The page tabs read out the page on view.
        QCOMPARE(accessibleText(control(pageTabs), QAccessible::Name), w->ui()->PageControl1->tabText(page));
    }

    void namesAreTheLabels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("nicotine-per-cigarette") << "edNicotinePC" << u"Teneur en Nicotine par cigarette (mg)"_s << "";
        QTest::newRow("pack-price") << "edPrixCigarPP" << u"Prix du paquet de cigarettes ( en € )"_s << "";
        QTest::newRow("cigarettes-per-day") << "edNbrCigarPJ" << u"Nombre de cigarrettes fumées par jour"_s << "";
        QTest::newRow("nicotine-per-day") << "edNicotinePJ" << u"La Nicotine par jour (mg)"_s << "";
        QTest::newRow("tar-per-year") << "edGoudronsPA" << u"Les Goudrons par année (mg)"_s << "";
        QTest::newRow("cigarettes-per-day-figure") << "ed2NbreCigarPJ" << u"La consommation par jour (cig)"_s << "";
        QTest::newRow("cost-in-60-years") << "edPrixCigarP60" << u"Le coût en 60 ans (€)"_s << "";
        QTest::newRow("fagerstrom-total") << "edTotalTF" << u"TOTAL"_s << u"Test de Fagerström"_s;
        QTest::newRow("motivation-reading") << "edInterpretationTM" << u"INTERPRETATION"_s << u"Test de Motivation"_s;
        QTest::newRow("statement") << "cbTMQ12" << u"J'ai l'habitude de réussir ce que j'entrepends"_s << "";
        QTest::newRow("referral") << "rbTM3" << u"Sur avis de la famille"_s
                                  << u"Je viens à la consultation spontanément"_s;
        QTest::newRow("calculer") << "btnCalculer" << u"Calculer"_s
                                  << u"Affiche les estimations de la consommation de tabac."_s;
        QTest::newRow("reset-fagerstrom")
            << "btnInitialiserTest1" << u"Initialiser le Test"_s << u"Initialisation du Test de Fagerström"_s;
        QTest::newRow("reset-motivation")
            << "btnInitialiserTest2" << u"Initialiser le Test"_s << u"Initialisation du Test de Motivation."_s;
        QTest::newRow("first-scale") << "RxSlider1" << u"Besoin du geste"_s << "";
        QTest::newRow("fourth-scale") << "RxSlider4" << u"Fumer est un réflexe"_s << "";
        QTest::newRow("fourth-spin") << "UpDown4" << u"Fumer est un réflexe"_s
                                     << u"Cliquer sur < ou > pour faire avancer l'indicateur dans l'échelle."_s;
        QTest::newRow("advice") << "Memo2" << u"Conseils"_s << "";
        QTest::newRow("save-advice") << "btnEnregistrer" << u"Enregistrer"_s << u"Enregistrer les nouveau conseils."_s;
    }

    void namesAreTheLabels()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        startWindow();
        QCOMPARE(accessibleText(this->control(control), QAccessible::Name), name);
        QCOMPARE(accessibleText(this->control(control), QAccessible::Description), description);
    }

    void labelsAreBuddies_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::newRow("input") << "edNicotinePC" << u"Teneur en Nicotine par cigarette (mg) :"_s;
        QTest::newRow("figure") << "edPrixCigarP20" << u"En 20 ans :"_s;
        QTest::newRow("answer-box") << "ComboBox3" << u"3 - Inhalez-vous la fumée de cigarette ?"_s;
        QTest::newRow("total") << "edTotalTM" << u"TOTAL :"_s;
        QTest::newRow("scale") << "RxSlider2" << u"Fumer est un plaisir :"_s;
    }

    void labelsAreBuddies()
    {
        QFETCH(QString, control);
        QFETCH(QString, label);
        startWindow();
        // Beside the group box that holds it, the control is labelled by its own label.
        const QStringList labels = labelledBy(this->control(control));
        QVERIFY2(labels.contains(label), qPrintable(labels.join(u'|')));
    }

    void aScaleIsASliderWithItsValue()
    {
        const FollowUpPageDriver page(startWindow());
        showPage(3);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(page.ui().RxSlider1);
        QCOMPARE(iface->role(), QAccessible::Slider);
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
        QCOMPARE(value->currentValue().toInt(), 0);
        QTest::keyClick(page.ui().RxSlider1, Qt::Key_Right);
        QCOMPARE(value->currentValue().toInt(), 10);
        QCOMPARE(iface->text(QAccessible::Value), u"10"_s);
        // Moved from a screen reader, the scale behaves as when the program moves it:
        // its spin control follows and the buttons wake up.
        value->setCurrentValue(40);
        QCOMPARE(page.ui().RxSlider1->value(), 40);
        QCOMPARE(page.ui().UpDown1->position(), 40);
        QVERIFY(page.ui().btnAfficherValeurs->isEnabled());
    }

    // A scale's value label is read with its row: while empty (at start, after
    // "&Initialiser échelles") by the row's name alone, not by the group's caption; after
    // "&Afficher valeurs", the row and the value, as the user reads the line.
    void valueLabelsAreNamedByTheirRow()
    {
        const FollowUpPageDriver page(startWindow());
        showPage(3);
        const auto names = [&page] {
            QStringList read;
            for (QLabel *label : page.valueLabels()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
                read << (iface ? iface->text(QAccessible::Name) : QString());
            }
            return read;
        };
        const QStringList rows = {u"Besoin du geste"_s, u"Fumer est un plaisir"_s, u"Fumer vous aide"_s,
                                  u"Fumer est un réflexe"_s};
        QCOMPARE(names(), rows);
        page.drag(0, 25);
        QTest::keyClick(page.ui().RxSlider3, Qt::Key_Right);
        page.click(page.ui().btnAfficherValeurs);
        QCOMPARE(names(),
                 QStringList({u"Besoin du geste : 2,5"_s, u"Fumer est un plaisir : 0"_s, u"Fumer vous aide : 1"_s,
                              u"Fumer est un réflexe : 0"_s}));
        // Moved again, a scale keeps the value shown, and its name with it.
        page.drag(0, 70);
        QCOMPARE(names().first(), u"Besoin du geste : 2,5"_s);
        page.click(page.ui().btnInitaliserEchelles);
        QCOMPARE(names(), rows);
    }

    void tabReachesEveryControlInOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("order");
        const QStringList page1 = pageOneInputs() + pageOneFigures();
        QTest::newRow("page1-start") << 0 << "start" << (page1 + QStringList {"btnQuitter"});
        QTest::newRow("page1-edited") << 0 << "edited" << (page1 + QStringList {"btnCalculer", "btnQuitter"});
        QTest::newRow("page1-computed") << 0 << "computed"
                                        << (page1 + QStringList {"btnEffacer", "btnImprimer", "btnQuitter"});
        QTest::newRow("page2-start") << 1 << "start" << answerBoxes();
        QTest::newRow("page2-answered") << 1 << "answered" << (answerBoxes() + QStringList {"btnInitialiserTest1"});
        // Tab enters the referral choices once: at the choice made, or at the first.
        QTest::newRow("page3-start") << 2 << "start" << (statements() + QStringList {"rbTM1"});
        QTest::newRow("page3-chosen") << 2 << "chosen" << (statements() + QStringList {"rbTM2", "btnInitialiserTest2"});
        QTest::newRow("page4-start") << 3 << "start"
                                     << (sliders() + QStringList {"Memo2", "btnModifier", "btnImprimer2"});
        QTest::newRow("page4-moved") << 3 << "moved"
                                     << (sliders()
                                         + QStringList {"btnAfficherValeurs", "btnInitaliserEchelles", "Memo2",
                                                        "btnModifier", "btnImprimer2"});
        QTest::newRow("page4-editing") << 3 << "editing"
                                       << (sliders()
                                           + QStringList {"Memo2", "btnModifier", "btnEnregistrer", "btnImprimer2"});
    }

    void tabReachesEveryControlInOrder()
    {
        QFETCH(int, page);
        QFETCH(QString, state);
        QFETCH(QStringList, order);
        startWindow();
        showPage(page);
        // A page reached from the menu opens with the focus on its first control.
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
        prepare(state);
        control(order.first())->setFocus(Qt::TabFocusReason);

        // Forward: the page's controls, the page tabs, and round to the first again.
        const QStringList cycle = order + QStringList {pageTabs, order.first()};
        QStringList forward = {QApplication::focusWidget()->objectName()};
        while (forward.size() < cycle.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(forward, cycle);

        // Backward, the same way round.
        QStringList backward = {QApplication::focusWidget()->objectName()};
        while (backward.size() < cycle.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << QApplication::focusWidget()->objectName();
        }
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, cycle);
        QCOMPARE(window()->ui()->PageControl1->currentIndex(), page);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
