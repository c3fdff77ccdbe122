#pragma once
// How the advice box is shown and what its buttons allow, step by step.
//
//   viewing (start): read-only, grey, "&Modifier" and "&Imprimer" enabled
//      │ "&Modifier" answered OK                 ^
//      v                                         │ "&Enregistrer"
//   editing: editable, white, "&Enregistrer" enabled too; "&Modifier" again clears again
//
// Scroll bars: vertical at start. After a save, a vertical bar for more than 17 lines,
// none otherwise. A print wraps the lines for its time, then gives both bars for more
// than 17 wrapped lines and leaves the box unwrapped.

#include <QtGlobal>

class AdviceState
{
public:
    enum class Mode { Viewing, Editing };
    enum class ScrollBars { None, Vertical, Both };

    // The box shows up to this many lines; with more it needs a scroll bar.
    static constexpr int VisibleLines = 17;
    // Background of the box (0xAARRGGBB) while it is read-only, and while it is being edited.
    static constexpr quint32 ViewingBackground = 0xFFE8E8E8;
    static constexpr quint32 EditingBackground = 0xFFFFFFFF;

    Mode mode() const { return m_mode; }
    bool readOnly() const { return m_mode == Mode::Viewing; }
    quint32 background() const { return readOnly() ? ViewingBackground : EditingBackground; }
    bool modifierEnabled() const { return true; }
    bool enregistrerEnabled() const { return m_mode == Mode::Editing; }
    bool imprimerEnabled() const { return true; }
    ScrollBars scrollBars() const { return m_scrollBars; }
    bool wordWrap() const { return m_wordWrap; }

    // Start-up, once the text is loaded: the box keeps the vertical bar of its layout,
    // which a long text needs anyway.
    void startLoaded(int lineCount);

    // "&Modifier" answered OK: the box becomes editable (its text is then cleared).
    void beginEditing();

    // "&Enregistrer", before the text is written: back to viewing.
    void endEditing();
    // "&Enregistrer", once the text is written: the scroll bars its line count needs.
    void saved(int lineCount);

    // "&Imprimer": wrapped lines for the time of the print, then the scroll bars for
    // the wrapped line count, then no wrapping.
    void wrapForPrinting();
    void printed(int wrappedLineCount);
    void unwrapAfterPrinting();

private:
    Mode m_mode = Mode::Viewing;
    ScrollBars m_scrollBars = ScrollBars::Vertical;
    bool m_wordWrap = true;
};
