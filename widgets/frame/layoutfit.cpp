#include "widgets/frame/layoutfit.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/layoutface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// What a caption needs beyond its control: the width of its text over the width the
// control gives it (above 1: it is cut), 0 for a widget without a caption.
double captionOverflow(const QWidget &widget, const QFont &font)
{
    const QFontMetrics metrics(font);
    const auto ratio = [&](const QString &text, int room) {
        return room > 0 ? double(metrics.horizontalAdvance(text)) / room : std::numeric_limits<double>::infinity();
    };
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        // A status bar lays out its own.
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText
            || qobject_cast<const QStatusBar *>(label->parentWidget()))
            return 0;
        QString text = label->text();
        text.remove(u'&');
        return ratio(text, label->contentsRect().width() - 2 * std::max(0, label->indent()));
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        if (button->text().isEmpty())
            return 0;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.fontMetrics = metrics;
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox *>(button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        QString text = button->text();
        text.remove(u'&');
        return ratio(text, button->style()->subElementRect(contents, &option, button).width());
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(&widget)) {
        if (group->title().isEmpty())
            return 0;
        // The title is drawn over the frame, between two gaps of the frame's line.
        QString title = group->title();
        title.remove(u'&');
        return ratio(title, group->width() - 16);
    }
    return 0;
}

// The font of `widget` if the application's font were `pixels` high and its letters
// `percent` as wide: the widget's own size, weight and slant kept where it sets them.
QFont fontOf(const QWidget &widget, const QFont &applicationFont, int pixels, int percent)
{
    QFont own = widget.font();
    if (own.pixelSize() == applicationFont.pixelSize())
        own.setPixelSize(pixels);
    return percent < 100 ? NarrowerFont(own, percent) : own;
}

// The widgets of the window that show a caption, and what each caption needs of its room.
struct Caption
{
    const QWidget *widget;
    double overflow;
};

// The overflow of each caption of `widgets` (hidden ones left aside) in the font they
// would have.
QList<Caption> captionOverflows(const QList<const QWidget *> &widgets, const QFont &applicationFont, int pixels,
                                int percent)
{
    QList<Caption> captions;
    for (const QWidget *widget : widgets) {
        if (widget->isHidden())
            continue;
        if (const double overflow = captionOverflow(*widget, fontOf(*widget, applicationFont, pixels, percent));
            overflow > 0)
            captions.append({widget, overflow});
    }
    return captions;
}

double worstOf(const QList<Caption> &captions)
{
    double worst = 0;
    for (const Caption &caption : captions)
        worst = std::max(worst, caption.overflow);
    return worst;
}

// Whether the menu bar's items fit its height (a menu that does not is moved into the
// bar's "»" button).
bool menusFit(const QWidget &window, const QFont &font)
{
    const auto *bar = window.findChild<const QMenuBar *>();
    if (!bar)
        return true;
    QMenuBar probe;
    probe.setFont(font);
    for (QAction *menu : bar->actions())
        probe.addAction(menu->text());
    return probe.sizeHint().height() <= bar->maximumHeight();
}

} // namespace

QFont LayoutFont(int pixels)
{
    QFont font(LayoutFontFamily());
    font.setPixelSize(pixels);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

QFont FontFittingLayout(const QFont &font, const QWidget &window)
{
    // Lines no higher than the layout's, and a menu bar that holds every menu.
    QFont fitted = font;
    constexpr int smallestPixels = 8;
    while (fitted.pixelSize() > smallestPixels
           && (QFontMetrics(fitted).height() > LayoutLinePixels || !menusFit(window, fitted)))
        fitted.setPixelSize(fitted.pixelSize() - 1);

    // Then narrower letters, as much narrower as the widest caption needs, and a step more
    // while rounding still leaves one cut.
    const int pixels = fitted.pixelSize();
    const QList<const QWidget *> widgets = window.findChildren<const QWidget *>();
    const QList<Caption> captions = captionOverflows(widgets, font, pixels, 100);
    const double overflow = worstOf(captions);
    if (overflow <= 1)
        return fitted;
    // Narrower letters make no caption wider: the steps below measure again only the
    // captions that do not fit as they are, with those within 2 % of their room (text
    // widths are rounded to whole pixels, kerning included).
    QList<const QWidget *> tight;
    for (const Caption &caption : captions) {
        if (caption.overflow > 0.98)
            tight.append(caption.widget);
    }
    constexpr int narrowest = 60;
    int percent = std::max(narrowest, int(std::floor(100 / overflow)));
    while (percent > narrowest && worstOf(captionOverflows(tight, font, pixels, percent)) > 1)
        --percent;
    return NarrowerFont(fitted, percent);
}

void FitApplicationFontToLayout(const QWidget &window)
{
    QApplication::setFont(FontFittingLayout(QApplication::font(), window));
    // Before the event loop runs, Qt only keeps the new font for the widgets made from then
    // on: the windows made already would keep the font they were made with, and a label
    // condensed to fit in that font would be cut once it is drawn in the fitted one. Qt tells
    // the windows as it does once the loop runs.
    QEvent change(QEvent::ApplicationFontChange);
    for (QWidget *top : QApplication::topLevelWidgets())
        QCoreApplication::sendEvent(top, &change);
}

void CondenseToFit(QLabel *label)
{
    constexpr int narrowest = 90; // per cent of the face's own width
    const int room = label->contentsRect().width();
    const auto widthAt = [label](int percent) {
        return QFontMetrics(NarrowerFont(label->font(), percent)).horizontalAdvance(label->text());
    };
    const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
    if (width <= room)
        return;
    // The widest letters with which the text fits, to the whole per cent, or the narrowest
    // allowed. The text narrows as its letters do, so its width at the face's own letters
    // tells where to look: each width tried loads the face at one more stretch (some 2.8
    // million instructions: fontconfig's rendering settings, the face at that size, its
    // shaping tables). With Liberation Sans two labels take 96 and 95 %, found with three
    // stretches loaded, where a search one per cent at a time from 99 loads five.
    int percent = std::clamp(int(std::floor(100.0 * room / width)), narrowest, 99);
    if (widthAt(percent) <= room) {
        while (percent < 99 && widthAt(percent + 1) <= room)
            ++percent;
    } else {
        while (percent > narrowest && widthAt(--percent) > room)
            continue;
    }
    label->setFont(NarrowerFont(label->font(), percent));
}
