// The About dialog: the texts of AboutBox1 at the top, the owner, the organisation and the
// two memory lines read afresh at each opening, the layout, the keys, the failure paths.
#include "ui_FAbout.h"
#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include "widgets/about/aboutbox.h"
#include "widgets/about/fabout.h"
#include "widgets/frame/label3d.h"
#include "widgets/frame/lineshape.h"

#include "core/numbers/numbertexts.h"
#include "core/product/copyright.h"
#include "core/product/errors.h"

#include "tests/platform/registration.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <optional>

// The owner and organisation columns of ownerAndOrganisation_data hold this type, and QTest stores
// and fetches column values through Qt's meta-type system. The macro must stand outside any
// namespace, so it comes before the anonymous one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
constexpr quint64 KiB = 1024;
// Kept in 64 bits, since the larger rows of memoryLines_data go past 32: 16 * GiB is 17 179 869
// 184 bytes.
constexpr quint64 GiB = KiB * KiB * KiB;

// Sources that answer what the test decides.
AboutSources fixedSources(std::optional<QString> owner, std::optional<QString> organisation, MemoryStatus memory)
{
    // Each lambda captures its value by copy, so the sources outlive this call and give the same
    // answer however often the dialog asks.
    return AboutSources {[owner] { return owner; }, [organisation] { return organisation; },
                         [memory] { return memory; }};
}

AboutSources usualSources()
{
    // 523764 * 0.37 is 193792.68, so 193793 is the first whole count of Ko that reaches 37 %. The
    // percentage comes out as 37 whether it is truncated or rounded.
    return fixedSources(QStringLiteral("Marie Curie"), QStringLiteral("Cabinet de tabacologie"),
                        MemoryStatus {523764 * KiB, 193793 * KiB}); // 37 % free
}

// A component whose dialog cannot be built.
class UnbuildableAboutBox : public TAboutBox
{
public:
    using TAboutBox::TAboutBox;

protected:
    // Replaces the step that builds the dialog, so that creationFailureOnlyBeeps can make Execute
    // fail before there is anything to show.
    std::unique_ptr<TFAbout> CreateDialog() override
    {
        throw VolutrixError(QStringLiteral("Ressources insuffisantes"));
    }
};

// What the dialog showed while it was open.
struct Seen
{
    // Stays false when the modal window that came up was not a TFAbout.
    bool opened = false;
    QString caption;
    // Keyed by object name. Only labels and push buttons get an entry; reading another name from a
    // const Seen gives an empty text, not a failure.
    QMap<QString, QString> texts;
    QMap<QString, Qt::TextFormat> formats;
    QMap<QString, QRect> geometry;
    QSize clientSize;
    QString focus;
    // Meant for comparison only, as nothing here keeps the widget alive.
    QWidget *parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint centre;
    QImage picture;
    // Turns null by itself when the dialog is deleted, which is how
    // eachOpeningReadsAfreshAndBeepsOnce sees that no dialog is left behind.
    QPointer<QDialog> dialog;
};

// Object names looked up with findChild, so a control renamed in the form must be renamed here
// too, or it drops out of Seen.
const QStringList controlNames = {"Image1", "Label3D1", "Label3D2",   "Label3D3",   "lblUserName", "lblCompanyName",
                                  "Line1",  "Line2",    "lblPhysMem", "lblPhysRes", "Button1"};
} // namespace

class TestAbout : public GuiFixture
{
    Q_OBJECT

    TAboutBox *aboutBox() const { return find<TAboutBox>(QStringLiteral("AboutBox1")); }

    // Opens the dialog from the menu, records what it shows, then presses "OK".
    Seen openAbout(const QString &screenshotName = QString())
    {
        Seen seen;
        // Registered before the menu action is triggered, because trigger() comes back only once
        // the dialog has closed. The handler therefore runs while the locals it captures by
        // reference still exist.
        whenDialogOpens([&](QWidget *modal) {
            auto *dialog = qobject_cast<TFAbout *>(modal);
            // Some other modal window is closed rather than left waiting, or trigger() would not
            // return and the test would hang.
            if (!dialog) {
                modal->close();
                return;
            }
            seen.opened = true;
            seen.dialog = dialog;
            seen.caption = dialog->windowTitle();
            seen.clientSize = dialog->size();
            // This asks the dialog which of its children has the focus, which does not depend on
            // the window system having made the dialog the active window.
            seen.focus = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            seen.parent = dialog->parentWidget();
            seen.modality = dialog->windowModality();
            seen.centre = dialog->geometry().center();
            for (const QString &name : controlNames) {
                auto *control = dialog->findChild<QWidget *>(name);
                if (!control)
                    continue;
                seen.geometry[name] = control->geometry();
                // Controls that are neither QLabel nor QPushButton are recorded by their geometry
                // alone.
                if (auto *label = qobject_cast<QLabel *>(control)) {
                    seen.texts[name] = label->text();
                    seen.formats[name] = label->textFormat();
                }
                if (auto *button = qobject_cast<QPushButton *>(control))
                    seen.texts[name] = button->text();
            }
            // Painted straight from the widget, so its pixel coordinates are those of the dialog,
            // and nothing lying over it on the screen gets into the picture.
            seen.picture = dialog->grab().toImage();
            if (!screenshotName.isEmpty())
                screenshot(dialog, screenshotName);
            // Comes last, since the click ends the dialog and everything to be recorded must have
            // been read by then.
            QTest::mouseClick(dialog->ui()->Button1, Qt::LeftButton);
        });
        window()->ui()->Aproposde1->trigger();
        return seen;
    }

private slots:
    // The window comes first, because aboutBox() looks the component up in it. The beeps and shown
    // messages are cleared last, so that a test counts only what it causes itself.
    void init()
    {
        startWindow();
        // A decimal comma and a plain blank between thousands, so that the expected texts do not
        // depend on the locale of the machine.
        SetSeparators({QLatin1Char(','), QLatin1Char(' ')});
        aboutBox()->SetSources(usualSources());
        dialogScript().beeps = 0;
        takeShown();
    }
    void cleanup()
    {
        stopWindow();
        // The separators are not part of the window and would otherwise carry over from one test
        // to the next.
        SetSeparators(SystemSeparators());
    }

    void showsTheTextsOfTheBoxAndOfTheSystem()
    {
        QCOMPARE(aboutBox()->parent(), window());
        const Seen seen = openAbout(QStringLiteral("about"));
        QVERIFY(seen.opened);
        QCOMPARE(seen.caption, QStringLiteral("A propos de..."));
        QCOMPARE(seen.texts["Label3D1"], QStringLiteral("Volutrix"));
        QCOMPARE(seen.texts["Label3D2"], QStringLiteral("Version 1.0"));
        QCOMPARE(seen.texts["Label3D3"], QString::fromUtf16(MakerCopyright));
        QCOMPARE(seen.texts["lblUserName"], QStringLiteral("Marie Curie"));
        QCOMPARE(seen.texts["lblCompanyName"], QStringLiteral("Cabinet de tabacologie"));
        QCOMPARE(seen.texts["lblPhysMem"], QStringLiteral("Mémoire physique totale : 523 764 Ko"));
        // The six blanks belong to the text: 18 characters and 6 blanks put the colon at the same
        // character position as in the memory line, which has 23 characters and 1 blank.
        QCOMPARE(seen.texts["lblPhysRes"], QStringLiteral("Ressources système      : 37% libre."));
        QCOMPARE(seen.texts["Button1"], QStringLiteral("OK"));
        // The beep goes with a normal opening too, not only with a failure.
        QCOMPARE(dialogScript().beeps, 1);
        QVERIFY(takeShown().isEmpty());
    }

    void ownerAndOrganisation_data()
    {
        QTest::addColumn<std::optional<QString>>("owner");
        QTest::addColumn<std::optional<QString>>("organisation");
        QTest::addColumn<QString>("ownerShown");
        QTest::addColumn<QString>("organisationShown");
        const std::optional<QString> none;
        const std::optional<QString> curie(QStringLiteral("Marie Curie"));
        const std::optional<QString> cabinet(QStringLiteral("Cabinet de tabacologie"));
        QTest::newRow("both-registered") << curie << cabinet << *curie << *cabinet;
        QTest::newRow("no-owner") << none << cabinet << QStringLiteral("<Aucun>") << *cabinet;
        QTest::newRow("no-organisation") << curie << none << *curie << QStringLiteral("<Aucune>");
        QTest::newRow("neither") << none << none << QStringLiteral("<Aucun>") << QStringLiteral("<Aucune>");
        // A value recorded as empty is not the same as no value: the optional holds an empty text,
        // which is shown as it is, and "<Aucune>" stands only for an optional without a value.
        QTest::newRow("empty-organisation") << curie << std::optional<QString>(QString()) << *curie << QString();
    }

    void ownerAndOrganisation()
    {
        QFETCH(std::optional<QString>, owner);
        QFETCH(std::optional<QString>, organisation);
        QFETCH(QString, ownerShown);
        QFETCH(QString, organisationShown);
        aboutBox()->SetSources(fixedSources(owner, organisation, MemoryStatus {GiB, GiB / 2}));
        const Seen seen = openAbout();
        QCOMPARE(seen.texts["lblUserName"], ownerShown);
        QCOMPARE(seen.texts["lblCompanyName"], organisationShown);
    }

    void registrationIsShownAsWritten()
    {
        // What the system records is a name, not markup: angle brackets stay as they are.
        const QString owner = QStringLiteral("<b>Dr</b> Curie <img src=\"portrait.png\">");
        const QString organisation = QStringLiteral("<a href=\"https://exemple.fr\">Cabinet</a> &amp; fils");
        aboutBox()->SetSources(fixedSources(owner, organisation, MemoryStatus {GiB, GiB / 2}));
        const Seen seen = openAbout();
        QCOMPARE(seen.texts["lblUserName"], owner);
        // The format is checked apart from the text because text() returns the same string either
        // way. Under QLabel's default, AutoText, a text with such tags would be taken for rich
        // text and its tags would not be seen.
        QCOMPARE(seen.formats["lblUserName"], Qt::PlainText);
        QCOMPARE(seen.texts["lblCompanyName"], organisation);
        QCOMPARE(seen.formats["lblCompanyName"], Qt::PlainText);
    }

    void ownerOfTheTestAccount()
    {
        // The real sources: the owner the system records for the account running the tests,
        // or its default, and the organisation the system records (set here for the test).
        aboutBox()->SetSources(SystemAboutSources());

        // Declared outside the block, so that what was recorded while the organisation was set can
        // still be compared after the block ends.
        Seen seen;
        {
            const ScopedRegisteredOrganisation organisation(QStringLiteral("Association des tabacologues"));
            // QSKIP returns from the test function, so without the right to change the
            // organisation none of the checks below are made.
            if (!organisation.applied())
                QSKIP("this user may not change the registered organisation");
            seen = openAbout();
        }
        // The expected owner is read from the same record, with the same default, so the test
        // holds on whatever account runs it.
        QCOMPARE(seen.texts["lblUserName"], ReadRegisteredOwner().value_or(QStringLiteral("<Aucun>")));
        QCOMPARE(seen.texts["lblCompanyName"], QStringLiteral("Association des tabacologues"));
        // The amount of memory varies by machine, so only its form is checked: one to three digits
        // without a leading zero, then groups of three after a blank. "523 764" matches; "0" and
        // "523764" do not.
        QVERIFY(QRegularExpression(QStringLiteral("^Mémoire physique totale : [1-9][0-9]{0,2}( [0-9]{3})* Ko$"))
                    .match(seen.texts["lblPhysMem"])
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^Ressources système      : [0-9]{1,3}% libre\\.$"))
                    .match(seen.texts["lblPhysRes"])
                    .hasMatch());

        {
            // With std::nullopt the system is to have no organisation at all, which must bring up
            // the default text instead of an empty label.
            const ScopedRegisteredOrganisation organisation(std::nullopt);
            seen = openAbout();
        }
        QCOMPARE(seen.texts["lblCompanyName"], QStringLiteral("<Aucune>"));
    }

    void memoryLines_data()
    {
        QTest::addColumn<QChar>("group");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        QTest::addColumn<QString>("memoryLine");
        QTest::addColumn<QString>("resourcesLine");
        // The x expected for both lines: 80 is their place in the form, and -1 allows them to have
        // moved left.
        QTest::addColumn<int>("column");
        const QChar blank = QLatin1Char(' ');
        const QChar nbsp(0x00A0);
        QTest::newRow("blank-512-MiB") << blank << 523764 * KiB << 193793 * KiB
                                       << QStringLiteral("Mémoire physique totale : 523 764 Ko")
                                       << QStringLiteral("Ressources système      : 37% libre.") << 80;
        // The same amounts as the row before, with a no-break space between the thousands: the
        // line must use the separator that is set, not a blank of its own.
        QTest::newRow("nbsp-512-MiB") << nbsp << 523764 * KiB << 193793 * KiB
                                      << QStringLiteral("Mémoire physique totale : 523\u00A0764 Ko")
                                      << QStringLiteral("Ressources système      : 37% libre.") << 80;
        // 4 * 1024 * 1024 gives 4 194 304 Ko, and 1 GiB of the 4 is 25 %.
        QTest::newRow("blank-4-GiB") << blank << 4 * GiB << GiB
                                     << QStringLiteral("Mémoire physique totale : 4 194 304 Ko")
                                     << QStringLiteral("Ressources système      : 25% libre.") << 80;
        // 16 GiB is 2 to the power 34 bytes, which a 32-bit count would reduce to 0. The right
        // total shows that the amount stays in 64 bits all the way to the label.
        QTest::newRow("blank-16-GiB-beyond-32-bits")
            << blank << 16 * GiB << 4 * GiB << QStringLiteral("Mémoire physique totale : 16 777 216 Ko")
            << QStringLiteral("Ressources système      : 25% libre.") << -1;
        // Everything free gives the longest percentage, three digits, together with an eight-digit
        // total.
        QTest::newRow("nbsp-16-GiB-beyond-32-bits")
            << nbsp << 16 * GiB << 16 * GiB << QStringLiteral("Mémoire physique totale : 16\u00A0777\u00A0216 Ko")
            << QStringLiteral("Ressources système      : 100% libre.") << -1;
        QTest::newRow("blank-1-TiB") << blank << 1024 * GiB << 512 * GiB
                                     << QStringLiteral("Mémoire physique totale : 1 073 741 824 Ko")
                                     << QStringLiteral("Ressources système      : 50% libre.") << -1;
        QTest::newRow("nothing-free") << blank << 2 * GiB << quint64(0)
                                      << QStringLiteral("Mémoire physique totale : 2 097 152 Ko")
                                      << QStringLiteral("Ressources système      : 0% libre.") << 80;
        // A total of zero must not be divided by. The line then has no number at all, which leaves
        // two blanks before "Ko", and the percentage is 0.
        QTest::newRow("unknown-memory") << blank << quint64(0) << quint64(0)
                                        << QStringLiteral("Mémoire physique totale :  Ko")
                                        << QStringLiteral("Ressources système      : 0% libre.") << 80;
    }

    void memoryLines()
    {
        QFETCH(QChar, group);
        QFETCH(quint64, total);
        QFETCH(quint64, available);
        QFETCH(QString, memoryLine);
        QFETCH(QString, resourcesLine);
        QFETCH(int, column); // -1: moved left so as not to be cut
        // Set before the dialog opens, because the memory line is put together with these
        // separators during the opening.
        SetSeparators({QLatin1Char(','), group});
        aboutBox()->SetSources(
            fixedSources(QStringLiteral("Marie Curie"), std::nullopt, MemoryStatus {total, available}));
        // Only the rows whose lines may move are photographed, each under its own name, for
        // example "about-blank-1-TiB".
        const Seen seen =
            openAbout(column < 0 ? QStringLiteral("about-%1").arg(QLatin1String(QTest::currentDataTag())) : QString());
        QCOMPARE(seen.texts["lblPhysMem"], memoryLine);
        QCOMPARE(seen.texts["lblPhysRes"], resourcesLine);
        // Sized to their text, starting at the same column, and inside the dialog.
        const QFontMetrics metrics(window()->font());
        const QRect memory = seen.geometry["lblPhysMem"];
        const QRect resources = seen.geometry["lblPhysRes"];
        // Measured with the window's font, so the check holds whichever font the machine supplies.
        QVERIFY(memory.width() >= metrics.horizontalAdvance(memoryLine));
        QVERIFY(resources.width() >= metrics.horizontalAdvance(resourcesLine));
        // QRect::right() is x + width - 1. In a dialog 279 wide the last pixel allowed is
        // therefore 277, which leaves at least one free column at the edge.
        QVERIFY(memory.right() < seen.clientSize.width() - 1);
        // The two lines move together: when one is too wide, the other takes the same x.
        QCOMPARE(memory.x(), resources.x());
        QCOMPARE(memory.y(), 165);
        QCOMPARE(resources.y(), 185);
        // A line that the window's font makes too wide for its column moves left, as far
        // as it must (the font gives every other row room enough).
        const bool fitsItsColumn = 80 + qMax(memory.width(), resources.width()) <= seen.clientSize.width() - 3;
        // In a dialog 279 wide the limit is 276, so from x = 80 a line of 196 pixels still fits
        // and one of 197 does not. A row marked -1 must also stay at 80 if this font leaves it
        // room; otherwise it may go left as far as 20, the left edge of Image1.
        if (column >= 0 || fitsItsColumn)
            QCOMPARE(memory.x(), 80);
        else
            QVERIFY(memory.x() < 80 && memory.x() >= 20);
    }

    void layout()
    {
        const Seen seen = openAbout();
        QCOMPARE(seen.clientSize, QSize(279, 253));
        QCOMPARE(seen.geometry["Image1"], QRect(20, 20, 32, 32));
        QCOMPARE(seen.geometry["Label3D1"], QRect(70, 25, 196, 16));
        QCOMPARE(seen.geometry["Label3D2"], QRect(70, 45, 196, 13));
        QCOMPARE(seen.geometry["Label3D3"], QRect(70, 65, 198, 13));
        // For the four system texts only the corner is fixed here, since the width follows the
        // text and the font.
        QCOMPARE(seen.geometry["lblUserName"].topLeft(), QPoint(80, 110));
        QCOMPARE(seen.geometry["lblCompanyName"].topLeft(), QPoint(80, 125));
        QCOMPARE(seen.geometry["lblPhysMem"].topLeft(), QPoint(80, 165));
        QCOMPARE(seen.geometry["lblPhysRes"].topLeft(), QPoint(80, 185));
        // Line1 and Line2 lie one pixel apart, which makes the dark and light pair that
        // etchedSeparator checks.
        QCOMPARE(seen.geometry["Line1"].topLeft(), QPoint(70, 150));
        QCOMPARE(seen.geometry["Line1"].width(), 196);
        QCOMPARE(seen.geometry["Line2"].topLeft(), QPoint(70, 151));
        QCOMPARE(seen.geometry["Line2"].width(), 196);
        QCOMPARE(seen.geometry["Button1"], QRect(192, 215, 74, 26));
        QCOMPARE(seen.focus, QStringLiteral("Button1"));
        // Owned by the application, not by the main window; modal for the whole program.
        QCOMPARE(seen.parent, nullptr);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        // The distance allowed is 2 pixels in all, x and y added together, since halving sizes to
        // find a centre rounds.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            QVERIFY((seen.centre - screen->availableGeometry().center()).manhattanLength() <= 2);
    }

    void textsFitTheirLabels()
    {
        // The product, version and copyright of the main window fit their fixed labels, and
        // the usual owner, organisation and memory texts fit the dialog: nothing is cut.
        QStringList cut;
        // Filled inside the handler while the labels exist, and compared after the dialog has
        // gone.
        QList<int> pixelSizes;
        bool productBold = false;
        whenDialogOpens([&](QWidget *modal) {
            auto *dialog = qobject_cast<TFAbout *>(modal);
            // Goes through all the labels of the dialog, including those that controlNames does
            // not list.
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->text().isEmpty())
                    continue;
                const QFontMetrics metrics = label->fontMetrics();
                // A 3-D label draws its shadow one pixel right and down of the text.
                const int shadow = qobject_cast<Label3D *>(label) ? 1 : 0;
                // A label fails if its text, with the shadow, is wider than the label, if the font
                // is more than 3 pixels taller, or if it reaches past the dialog. A label 13 high
                // thus accepts a font height of 16 but not 17.
                if (metrics.horizontalAdvance(label->text()) + shadow > label->width()
                    || metrics.height() > label->height() + 3 || label->geometry().right() >= dialog->width())
                    cut << QStringLiteral("%1 (%2 px for %3 px of text)")
                               .arg(label->objectName())
                               .arg(label->width())
                               .arg(metrics.horizontalAdvance(label->text()));
            }
            pixelSizes = {dialog->ui()->Label3D1->font().pixelSize(), dialog->ui()->Label3D2->font().pixelSize(),
                          dialog->ui()->Label3D3->font().pixelSize(), dialog->ui()->lblPhysMem->font().pixelSize()};
            productBold = dialog->ui()->Label3D1->font().bold();
            dialog->ui()->Button1->click();
        });
        window()->ui()->Aproposde1->trigger();
        // Checked here and not in the handler, because a failing QVERIFY only returns from the
        // function it stands in. Inside the lambda it would skip the click on "OK" and leave the
        // dialog open.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        // The parentheses keep the commas of the list from being taken as separate arguments of
        // the macro.
        QCOMPARE(pixelSizes, (QList<int> {13, 11, 11, 11}));
        QVERIFY(productBold);
    }

    void etchedSeparator()
    {
        const Seen seen = openAbout();
        const QImage &picture = seen.picture;
        // The background colour, expected just above, below and beside the separator.
        const QColor face = window()->palette().color(QPalette::Window);
        // 70 and 265 are the first and last pixels of the lines: they start at 70 and are 196
        // wide, and 70 + 196 - 1 is 265.
        for (int x : {70, 100, 168, 265}) {
            // The lines are drawn 4 pixels below their tops: Line1 at 150 gives the black row at
            // 154, Line2 at 151 the white one at 155.
            QCOMPARE(picture.pixelColor(x, 154), QColor(Qt::black));
            QCOMPARE(picture.pixelColor(x, 155), QColor(Qt::white));
            QCOMPARE(picture.pixelColor(x, 153), face);
            QCOMPARE(picture.pixelColor(x, 156), face);
        }
        // One pixel before the start and one past the end, so a line that is too long shows up.
        QCOMPARE(picture.pixelColor(69, 154), face);
        QCOMPARE(picture.pixelColor(266, 154), face);
    }

    void longTextsKeepTheirFirst100Characters_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QString>("kept");
        const QString letters150 = QString(150, QLatin1Char('x'));
        // A run of one letter cannot show which end of a text was kept; changing digits can.
        QString digits;
        for (int i = 0; i < 15; ++i)
            digits += QStringLiteral("%1123456789").arg(i % 10);
        QTest::newRow("product-150") << "ProductName"
                                     << "Label3D1" << letters150 << letters150.left(100);
        QTest::newRow("version-150") << "Version"
                                     << "Label3D2" << digits << digits.left(100);
        QTest::newRow("copyright-150") << "Copyright"
                                       << "Label3D3" << digits << digits.left(100);
        // With the next two rows this tests the limit from both sides: 101 characters lose one,
        // while 100 and 99 stay whole.
        QTest::newRow("product-101") << "ProductName"
                                     << "Label3D1" << digits.left(101) << digits.left(100);
        QTest::newRow("product-exactly-100") << "ProductName"
                                             << "Label3D1" << digits.left(100) << digits.left(100);
        QTest::newRow("product-99") << "ProductName"
                                    << "Label3D1" << digits.left(99) << digits.left(99);
        QTest::newRow("version-empty") << "Version"
                                       << "Label3D2" << QString() << QString();
        // Each of these characters takes two UTF-16 units, so 150 of them make a QString of size
        // 300. The limit counts characters and not units: 100 characters are left(200), and a cut
        // at 100 units would keep only 50.
        const QString smokes = QString(150, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("\U0001F6AC"));
        QTest::newRow("copyright-150-wide-characters") << "Copyright"
                                                       << "Label3D3" << smokes << smokes.left(200);
    }

    void longTextsKeepTheirFirst100Characters()
    {
        QFETCH(QString, property);
        QFETCH(QString, label);
        QFETCH(QString, assigned);
        QFETCH(QString, kept);
        TAboutBox *box = aboutBox();
        if (property == "ProductName")
            box->SetProductName(assigned);
        else if (property == "Version")
            box->SetVersion(assigned);
        else
            box->SetCopyright(assigned);
        const QString stored = property == "ProductName" ? box->ProductName()
            : property == "Version"                      ? box->Version()
                                                         : box->Copyright();
        // The text is already cut when it is assigned, before any dialog opens; the label is then
        // compared with the same text.
        QCOMPARE(stored, kept);
        const Seen seen = openAbout();
        QCOMPARE(seen.texts[label], kept);
    }

    void initialValuesOfAFreshComponent()
    {
        TAboutBox box;
        QCOMPARE(box.ProductName(), QString());
        QCOMPARE(box.Version(), QString());
        QCOMPARE(box.Copyright(), QString::fromUtf16(MakerCopyright));
    }

    void eachOpeningReadsAfreshAndBeepsOnce()
    {
        int readings = 0;
        AboutSources sources = usualSources();
        // The counter is captured by reference, so it goes on counting however the sources are
        // stored. Each reading reports one GiB more than the last, and the amount shown tells
        // which reading it came from.
        sources.memory = [&readings] {
            ++readings;
            return MemoryStatus {quint64(readings) * GiB, quint64(readings) * GiB / 4};
        };
        aboutBox()->SetSources(sources);

        const Seen first = openAbout();
        QCOMPARE(dialogScript().beeps, 1);
        QCOMPARE(first.texts["lblPhysMem"], QStringLiteral("Mémoire physique totale : 1 048 576 Ko"));
        QVERIFY(first.dialog.isNull()); // destroyed when Execute returned

        const Seen second = openAbout();
        QCOMPARE(dialogScript().beeps, 2);
        QCOMPARE(second.texts["lblPhysMem"], QStringLiteral("Mémoire physique totale : 2 097 152 Ko"));
        // One reading for each opening, though two lines are filled from it: the total and the
        // percentage thus describe the same moment.
        QCOMPARE(readings, 2);
        QVERIFY(second.dialog.isNull());
    }

    void keys_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("enter") << QStringLiteral("enter");
        QTest::newRow("space") << QStringLiteral("space");
        QTest::newRow("close-box") << QStringLiteral("close-box");
        QTest::newRow("click-ok") << QStringLiteral("click-ok");
    }

    void keys()
    {
        // Esc does nothing (the dialog has no cancel button); "OK" by mouse or keyboard and
        // the close box end it.
        QFETCH(QString, how);
        bool stayedAfterEscape = false;
        bool closed = false;
        whenDialogOpens([&](QWidget *modal) {
            auto *dialog = qobject_cast<TFAbout *>(modal);
            // Esc is sent both to the dialog and to the button, because in use the key goes first
            // to the control that has the focus.
            QTest::keyClick(dialog, Qt::Key_Escape);
            QTest::keyClick(dialog->ui()->Button1, Qt::Key_Escape);
            // Gives a close that was only queued the chance to happen before the dialog is found
            // still open.
            QCoreApplication::processEvents();
            stayedAfterEscape = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            if (how == "enter")
                QTest::keyClick(dialog->ui()->Button1, Qt::Key_Return);
            else if (how == "space")
                QTest::keyClick(dialog->ui()->Button1, Qt::Key_Space);
            else if (how == "close-box")
                dialog->close();
            else
                QTest::mouseClick(dialog->ui()->Button1, Qt::LeftButton);
            // Read inside the handler, while the dialog object still exists; once trigger() has
            // returned it must not be touched.
            closed = !dialog->isVisible();
        });
        window()->ui()->Aproposde1->trigger();
        QVERIFY(stayedAfterEscape);
        QVERIFY(closed);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void creationFailureOnlyBeeps()
    {
        UnbuildableAboutBox box;
        box.SetProductName(QStringLiteral("Volutrix"));
        // Should a dialog open all the same, this closes it so that the test can say so.
        bool opened = false;
        // No dialog is expected, so a timer does the watching. It also fires in the event loop of
        // a modal dialog, which would otherwise keep Execute from returning.
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        watch.start();
        box.Execute();
        // Three intervals of the timer, to catch a dialog that appears only after Execute has
        // returned.
        QTest::qWait(60);
        watch.stop();
        QVERIFY(!opened);
        QCOMPARE(dialogScript().beeps, 1);
        QVERIFY(takeShown().isEmpty()); // no message, no error box
        // Looks for a TFAbout among all top-level widgets, visible or not, so one that was built
        // but never shown is found too.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TFAbout *>(top));
    }

    void errorWhileFillingLeavesThePlaceholders()
    {
        // A source that fails: the error box, then the dialog all the same, with the texts
        // written before the failure and the placeholders of the steps skipped.
        AboutSources sources = usualSources();
        // The return type is written out because a lambda that only throws would be deduced as
        // returning void, which does not convert to the optional expected here.
        sources.organisation = []() -> std::optional<QString> {
            throw VolutrixError(QStringLiteral("Type de données incorrect pour 'ORGANIZATION'"));
        };
        aboutBox()->SetSources(sources);
        const Seen seen = openAbout(QStringLiteral("about-error-while-filling"));
        QVERIFY(seen.opened);
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Type de données incorrect pour 'ORGANIZATION'")});
        QCOMPARE(dialogScript().beeps, 1);
        QCOMPARE(seen.texts["Label3D1"], QStringLiteral("Volutrix"));
        QCOMPARE(seen.texts["Label3D2"], QStringLiteral("Version 1.0"));
        QCOMPARE(seen.texts["lblUserName"], QStringLiteral("Marie Curie"));
        // A label whose step was skipped still shows its own object name, the text it has in the
        // form.
        QCOMPARE(seen.texts["lblCompanyName"], QStringLiteral("lblCompanyName"));
        // The memory source works, but its step comes after the organisation, so the failure skips
        // it as well.
        QCOMPARE(seen.texts["lblPhysMem"], QStringLiteral("lblPhysMem"));
        QCOMPARE(seen.texts["lblPhysRes"], QStringLiteral("lblPhysRes"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the output of moc has to be included after
// it; it holds the table through which QTest finds the private slots.
VOLUTRIX_GUI_TEST_MAIN(TestAbout)
#include "tst_about.moc"
