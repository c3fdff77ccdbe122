#pragma once
// TAboutBox: the About component of the main window (AboutBox1). It holds the three texts
// the dialog shows at the top, and Execute builds a fresh About dialog (TFAbout), fills
// it, shows it modally and destroys it.

#include "core/product/aboutfacts.h"

#include <QObject>
#include <QString>

#include <memory>

class TFAbout;

class TAboutBox : public QObject
{
    Q_OBJECT
public:
    // The longest text each property keeps, in characters.
    static constexpr int MaxTextLength = 100;

    explicit TAboutBox(QObject *parent = nullptr);
    ~TAboutBox() override;

    QString ProductName() const { return m_productName; }
    void SetProductName(const QString &text);
    QString Version() const { return m_version; }
    void SetVersion(const QString &text);
    QString Copyright() const { return m_copyright; }
    void SetCopyright(const QString &text);

    // Where the dialog reads the owner, the organisation and the memory figures.
    const AboutSources &Sources() const { return m_sources; }
    void SetSources(AboutSources sources) { m_sources = std::move(sources); }

    // Shows the About dialog and returns when it has closed. A dialog that cannot be
    // created gives the default sound and nothing else.
    virtual void Execute();

protected:
    // Builds the dialog; its FormCreate runs here.
    virtual std::unique_ptr<TFAbout> CreateDialog();

private:
    QString m_productName;
    QString m_version;
    QString m_copyright;
    AboutSources m_sources;
};

// The first MaxTextLength characters of a text (a character outside the basic plane,
// two UTF-16 units, counts as one and is never cut in half).
QString FirstCharacters(const QString &text, int count = TAboutBox::MaxTextLength);
