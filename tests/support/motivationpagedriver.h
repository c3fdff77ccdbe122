#pragma once
// Drives the motivation test page as a user does: clicks a referral button or a statement
// on its caption, and reads back what is chosen, the total and the interpretation.

#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include "shell/frmvolutrix.h"

#include "pages/motivation/motivationpage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

class MotivationPageDriver
{
public:
    explicit MotivationPageDriver(TfrmVolutrix *window) : m_window(window) { }

    MotivationPage *page() const { return m_window->ui()->TabSheet3; }
    Ui::MotivationPage &ui() const { return *page()->ui(); }

    // "Par décision personnelle", "Sur avis médical", "Sur avis de la famille".
    QList<QRadioButton *> referrals() const
    {
        const auto buttons = page()->referralButtons();
        return QList<QRadioButton *>(buttons.begin(), buttons.end());
    }
    // The fourteen statements, top to bottom (cbTMQ2 to cbTMQ15).
    QList<QCheckBox *> statements() const
    {
        const auto boxes = page()->statementBoxes();
        return QList<QCheckBox *>(boxes.begin(), boxes.end());
    }
    QLineEdit *total() const { return ui().edTotalTM; }
    QLineEdit *interpretation() const { return ui().edInterpretationTM; }
    // "&Initialiser le Test".
    QPushButton *clearButton() const { return ui().btnInitialiserTest2; }

    // Clicks a referral button or a statement, named rbTM1 or cbTMQ2, with the mouse, on
    // its caption.
    void click(const QString &name) const
    {
        auto *button = page()->findChild<QAbstractButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    }

    // The names of the referral buttons and statements chosen, in the page's order.
    QStringList chosen() const
    {
        QList<QAbstractButton *> choices;
        for (QRadioButton *referral : referrals())
            choices << referral;
        for (QCheckBox *statement : statements())
            choices << statement;
        QStringList names;
        for (const QAbstractButton *choice : choices) {
            if (choice->isChecked())
                names << choice->objectName();
        }
        return names;
    }

private:
    TfrmVolutrix *m_window;
};
