#pragma once
// Drives the consumption page as a user does, with the keyboard and the mouse, and reads
// back what the user sees: the texts of the 29 boxes, which inputs are locked and which
// buttons are enabled.

#include "ui_consumptionpage.h"
#include "ui_frmVolutrix.h"

#include "shell/frmvolutrix.h"

#include "pages/consumption/consumptionboxes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

class ConsumptionPageDriver
{
public:
    explicit ConsumptionPageDriver(TfrmVolutrix *window) : m_window(window) { }

    ConsumptionPage *page() const { return m_window->ui()->TabSheet1; }
    Ui::ConsumptionPage &ui() const { return *page()->ui(); }
    Ui::frmVolutrix &windowUi() const { return *m_window->ui(); }
    TBoitesSaisie inputs() const { return ConsumptionInputs(ui()); }
    QLineEdit *input(int index) const { return inputs()[index]; }
    TBoitesProjection outputs() const { return ConsumptionOutputs(ui()); }
    // The hidden box that holds the patient sheet being printed.
    QPlainTextEdit *patientSheet() const { return ui().Memo1; }

    QStringList inputTexts() const
    {
        QStringList texts;
        for (QLineEdit *box : inputs())
            texts << box->text();
        return texts;
    }
    // The 24 figures: nicotine, tar, cigarettes, cost, each from the day to 60 years.
    QStringList outputTexts() const
    {
        QStringList texts;
        for (const TBoitesSerie &series : outputs()) {
            for (QLineEdit *box : series)
                texts << box->text();
        }
        return texts;
    }
    QList<bool> inputsReadOnly() const
    {
        QList<bool> flags;
        for (QLineEdit *box : inputs())
            flags << box->isReadOnly();
        return flags;
    }
    // "&Calculer", "&Effacer", "&Imprimer", "&Quitter".
    QList<bool> buttonsEnabled() const
    {
        return {ui().btnCalculer->isEnabled(), ui().btnEffacer->isEnabled(), ui().btnImprimer->isEnabled(),
                ui().btnQuitter->isEnabled()};
    }

    // Puts the focus in an input by Tab or Shift+Tab from where it is, as a user would.
    void tabTo(QLineEdit *box) const
    {
        for (int step = 0; step < 40 && QApplication::focusWidget() != box; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // Replaces the text of an input from the keyboard: reached by Tab, its whole text is
    // selected, so typing replaces it; an empty text is typed as Backspace.
    void typeInto(int index, const QString &text) const
    {
        QLineEdit *box = input(index);
        tabTo(box);
        if (box->selectedText() != box->text()) {
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        }
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }

    // Types the five inputs that differ from what they show.
    void typeAll(const QStringList &texts) const
    {
        for (int i = 0; i < NombreSaisies; ++i) {
            if (input(i)->text() != texts.at(i))
                typeInto(i, texts.at(i));
        }
    }

    void click(QPushButton *button) const { QTest::mouseClick(button, Qt::LeftButton); }

    static QStringList zeros(int count) { return QStringList(count, QStringLiteral("0")); }

private:
    TfrmVolutrix *m_window;
};

// Runs `choose` on the next popup menu that opens.
inline void whenMenuOpens(std::function<void(QMenu *menu)> choose)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, choose] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            choose(menu);
        }
    });
    timer->start();
}

// The item of the box's context menu whose caption, in French, starts with `caption`.
inline QAction *menuAction(QMenu *menu, const QString &caption)
{
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(caption))
            return action;
    }
    return nullptr;
}
