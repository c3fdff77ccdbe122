#pragma once
// The texts of Qt's print dialogs that Qt's own French translation leaves in English
// ("Printer Properties", "Advanced", "Double Sided Printing"...), in French. Installed after
// Qt's French translation, it answers only for those texts; every other text is left to
// the translators installed before it.

#include <QTranslator>

class PrintDialogFrench : public QTranslator
{
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
