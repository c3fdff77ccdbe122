#pragma once
// TFAbout: the About dialog (FAbout.ui). Its FormCreate, run while it is built,
// plays the default sound and writes the registered owner and organisation and the two
// memory lines, read afresh from its sources; TAboutBox::Execute writes the three texts
// at the top. "OK" or the close box closes it; Esc does nothing, as it has no cancel
// button.

#include "core/product/aboutfacts.h"

#include <QDialog>

#include <memory>

namespace Ui {
class FAbout;
}

class TFAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFAbout(AboutSources sources, QWidget *parent = nullptr);
    ~TFAbout() override;

    Ui::FAbout *ui() const { return m_ui.get(); }

    void FormCreate();
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::FAbout> m_ui;
    AboutSources m_sources;
};
