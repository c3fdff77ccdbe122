/*
 * Moves the advice box between viewing and editing and picks its scroll bars from line counts;
 * neither choice touches the other.
 */
#include "core/followup/advicestate.h"

void AdviceState::startLoaded(int lineCount)
{
    if (lineCount > VisibleLines)
        m_scrollBars = ScrollBars::Vertical;
}

void AdviceState::beginEditing()
{
    m_mode = Mode::Editing;
}

void AdviceState::endEditing()
{
    m_mode = Mode::Viewing;
}

void AdviceState::saved(int lineCount)
{
    m_scrollBars = lineCount > VisibleLines ? ScrollBars::Vertical : ScrollBars::None;
}

void AdviceState::wrapForPrinting()
{
    m_wordWrap = true;
}

void AdviceState::printed(int wrappedLineCount)
{
    // At 17 wrapped lines or fewer the bars stay as they were.
    if (wrappedLineCount > VisibleLines)
        m_scrollBars = ScrollBars::Both;
}

void AdviceState::unwrapAfterPrinting()
{
    m_wordWrap = false;
}
