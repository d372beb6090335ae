// The caret and selection of an editable text, in byte offsets. The
// selection runs from the caret to caret + extent; an extent of 0 is no
// selection. Offsets outside the text are clamped where the text is read.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xInt2.h"

class xCUITextSelection
{
public:
    xCUITextSelection() = default;

    // The owner keeps the text alive while the selection edits it.
    void SetText(xCTString<char>* text) { m_pText = text; }
    xCTString<char>* GetText() const { return m_pText; }

    void SetSelectionStartEnd(xInt32 start, xInt32 end)
    {
        m_i32Caret = start;
        m_i32Extent = end - start;
    }
    void SetSelectionPosExtent(xInt32 pos, xInt32 extent)
    {
        m_i32Caret = pos;
        m_i32Extent = extent;
    }
    xInt32 GetSelectionPos() const { return m_i32Caret; }
    xInt32 GetSelectionExtent() const { return m_i32Extent; }
    xInt32 GetSelectionFirst() const { return m_i32Extent <= 0 ? m_i32Caret + m_i32Extent : m_i32Caret; }
    xInt32 GetSelectionLast() const { return m_i32Extent > 0 ? m_i32Caret + m_i32Extent : m_i32Caret; }
    xInt32 GetSelectionSize() const { return m_i32Extent < 0 ? -m_i32Extent : m_i32Extent; }

    // The selected characters; empty without a selection.
    xCTString<char> GetSelection() const;
    // Line n (after the n-th line feed); line 0 when there are fewer lines.
    xCTString<char> GetLine(xInt32 n) const;
    void SelectAll();

    // Typing: the selection (or nothing, at the caret) becomes the text.
    void ReplaceSelection(xCTStr<char> const& text);
    // A zero character types nothing but still removes the selection.
    void ReplaceSelection(char ch);
    bool Delete() { return _Delete(false); }
    bool BackDelete() { return _Delete(true); }
    // False when nothing changed.
    bool _Delete(bool back);

    void MoveCaretBegin(bool extend);
    void MoveCaretEnd(bool extend);
    void MoveCaretLeft(bool extend);
    void MoveCaretRight(bool extend);

    // x counts the characters before offset, a line feed twice; y the line feeds.
    xCInt2 ComputeXYFromOffset(xInt32 offset) const;

private:
    xInt32 _GetLength() const { return m_pText ? xInt32(m_pText->GetLength()) : 0; }
    xInt32 _Clamp(xInt32 offset) const;

    xInt32 m_i32Caret = 0;
    xInt32 m_i32Extent = 0;
    xCTString<char>* m_pText = nullptr;
};
