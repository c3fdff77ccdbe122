#pragma once
// What the window asks of each of its pages. The window holds its pages in one table and
// runs through it for everything it does to all of them: the keyboard order from page to
// page, their set-up, their naming for a screen reader, what waits for the first paint,
// and the buttons that Enter and Esc press.

#include <QWidget>

class QPushButton;

class Page : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The first and the last control of the page in the keyboard order: the window links
    // the last of each page to the first of the next, as through one form.
    virtual QWidget *firstControl() const = 0;
    virtual QWidget *lastControl() const = 0;

    // Wires the controls to their handlers and shows the starting state. The window runs
    // it once: as it is built, before its creation handler, or, for a page whose controls
    // are costly to build, right after its first paint (setsUpAfterFirstPaint).
    virtual void setUp() = 0;
    virtual bool setsUpAfterFirstPaint() const { return false; }
    // What else of the page the first paint does not need (fonts of boxes not on view at
    // start): run right after it, or as soon as the page asks (startUpNeeded).
    virtual void finishAfterFirstPaint() { }

    // Names the page's controls for a screen reader after the labels beside them.
    virtual void nameControlsForScreenReader() = 0;

    // The buttons pressed by Enter with no push button focused (default) and by Esc
    // (cancel) while the page is on view; none for most pages.
    virtual QPushButton *defaultButton() const { return nullptr; }
    virtual QPushButton *cancelButton() const { return nullptr; }

signals:
    // The page needs what the window leaves for after its first paint now, before it is
    // painted (a print asked for by keys typed ahead).
    void startUpNeeded();
};
