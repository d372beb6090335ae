// The text selection's editing and caret moves.
#include "Common/UI/Editor/xUITextSelection.h"

// Edits a text through a pointer while keeping a caret and a signed extent beside it. The
// selection's reads and edits pass the stored offsets through this clamp, because the text can
// become shorter while caret and extent keep their old values: in a text of 5 bytes an offset of 7
// becomes 5 and -2 becomes 0. Without a text the length is 0, so every offset becomes 0. After an
// edit the extent is 0 and the caret stands where the change ended.
xInt32 xCUITextSelection::_Clamp(xInt32 offset) const
{
    xInt32 const iLength = _GetLength();
    return offset < 0 ? 0 : offset > iLength ? iLength : offset;
}

xCTString<char> xCUITextSelection::GetSelection() const
{
    if (!m_pText || m_i32Extent == 0)
        return xCTString<char>();
    // Both ends are clamped before they are subtracted, so a stale selection gives only the part
    // still in the text: caret 3 with extent 10 in 5 bytes returns 2 bytes.
    xInt32 const iFirst = _Clamp(GetSelectionFirst());
    xInt32 const iLast = _Clamp(GetSelectionLast());
    return m_pText->SubStr(unsigned(iFirst), unsigned(iLast - iFirst));
}

xCTString<char> xCUITextSelection::GetLine(xInt32 n) const
{
    if (!m_pText)
        return xCTString<char>();
    xCTStr<char> const& rText = *m_pText;
    unsigned const uLength = rText.GetLength();
    unsigned uStart = 0;
    for (xInt32 i = 0; i < n; ++i)
    {
        unsigned uFeed = uStart;
        while (uFeed < uLength && rText[uFeed] != '\n')
            ++uFeed;
        if (uFeed >= uLength)
        {
            uStart = 0;
            break;
        }
        uStart = uFeed + 1;
    }
    unsigned uEnd = uStart;
    while (uEnd < uLength && rText[uEnd] != '\n')
        ++uEnd;
    return m_pText->SubStr(uStart, uEnd - uStart);
}

void xCUITextSelection::SelectAll()
{
    xInt32 const iLength = _GetLength();
    m_i32Caret = iLength;
    // The negative extent leaves the caret at the end, so a plain move right stays there and a
    // plain move left goes to 0.
    m_i32Extent = -iLength;
}

void xCUITextSelection::ReplaceSelection(xCTStr<char> const& text)
{
    if (!m_pText)
        return;
    xInt32 const iLength = _GetLength();
    xInt32 const iTyped = xInt32(text.GetLength());
    // This also covers an empty text without a selection, where both sizes are 0.
    if (GetSelectionSize() == iLength)
    {
        m_pText->Assign(text);
        m_i32Caret = iTyped;
        m_i32Extent = 0;
        return;
    }
    xInt32 const iFirst = _Clamp(GetSelectionFirst());
    xInt32 const iLast = iFirst > _Clamp(GetSelectionLast()) ? iFirst : _Clamp(GetSelectionLast());
    // In "hello" with caret 1 and extent 3, typing "X" joins "h", "X" and "o", and the caret lands
    // on 2.
    xCTString<char> sResult = m_pText->SubStr(0, unsigned(iFirst));
    sResult.AddStr(text);
    sResult.AddStr(m_pText->SubStr(unsigned(iLast), unsigned(iLength - iLast)));
    *m_pText = sResult;
    m_i32Caret = iFirst + iTyped;
    m_i32Extent = 0;
}

void xCUITextSelection::ReplaceSelection(char ch)
{
    char const aText[2] = {ch, 0};
    ReplaceSelection(ch ? xCTStr<char>(aText, 1u) : xCTStr<char>());
}

bool xCUITextSelection::_Delete(bool back)
{
    xInt32 const iLength = _GetLength();
    if (iLength == 0)
        return false;
    if (m_i32Extent == 0)
    {
        xInt32 const iCaret = _Clamp(m_i32Caret);
        if (back)
        {
            if (iCaret == 0)
                return false;
            m_pText->RemoveRange(unsigned(iCaret - 1), 1);
            m_i32Caret = iCaret - 1;
            return true;
        }
        if (iCaret >= iLength)
            return false;
        m_pText->RemoveRange(unsigned(iCaret), 1);
        m_i32Caret = iCaret;
        return true;
    }
    if (m_i32Extent == iLength)
    {
        *m_pText = xCTString<char>();
        m_i32Caret = 0;
        m_i32Extent = 0;
        return true;
    }
    xInt32 const iFirst = _Clamp(GetSelectionFirst());
    xInt32 const iLast = _Clamp(GetSelectionLast());
    if (iLast > iFirst)
        m_pText->RemoveRange(unsigned(iFirst), unsigned(iLast - iFirst));
    m_i32Caret = iFirst;
    m_i32Extent = 0;
    return true;
}

void xCUITextSelection::MoveCaretBegin(bool extend)
{
    if (extend)
    {
        // Only the far end moves: from caret 5 the extent becomes -5, which selects 0 to 5 while
        // the caret stays.
        m_i32Extent = -m_i32Caret;
        return;
    }
    m_i32Caret = 0;
    m_i32Extent = 0;
}

void xCUITextSelection::MoveCaretEnd(bool extend)
{
    xInt32 const iLength = _GetLength();
    if (extend)
    {
        m_i32Extent = iLength - m_i32Caret;
        return;
    }
    m_i32Caret = iLength;
    m_i32Extent = 0;
}

void xCUITextSelection::MoveCaretLeft(bool extend)
{
    if (extend)
    {
        if (m_i32Extent < 0 || m_i32Caret > 0)
        {
            // Caret and extent change by opposite amounts, so their sum, the fixed end, stays put:
            // caret 3 with extent 0 becomes caret 2 with extent 1.
            --m_i32Caret;
            ++m_i32Extent;
        }
        return;
    }
    if (m_i32Extent != 0)
    {
        // A plain move left collapses the selection to its first offset; with a positive extent
        // the caret is already there.
        if (m_i32Extent < 0)
            m_i32Caret = GetSelectionFirst();
        m_i32Extent = 0;
        return;
    }
    if (m_i32Caret > 0)
        --m_i32Caret;
}

void xCUITextSelection::MoveCaretRight(bool extend)
{
    xInt32 const iLength = _GetLength();
    if (extend)
    {
        if (m_i32Extent > 0 || m_i32Caret < iLength)
        {
            ++m_i32Caret;
            --m_i32Extent;
        }
        return;
    }
    if (m_i32Extent != 0)
    {
        if (m_i32Extent > 0)
            m_i32Caret = GetSelectionLast();
        m_i32Extent = 0;
        return;
    }
    if (m_i32Caret < iLength)
        ++m_i32Caret;
}

xCInt2 xCUITextSelection::ComputeXYFromOffset(xInt32 offset) const
{
    if (offset < 0 || !m_pText)
        return xCInt2(0, 0);
    xInt32 const iCount = _Clamp(offset);
    xInt32 iX = 0;
    xInt32 iY = 0;
    for (xInt32 i = 0; i < iCount; ++i)
    {
        bool const bFeed = (*m_pText)[unsigned(i)] == '\n';
        iX += bFeed ? 2 : 1;
        iY += bFeed ? 1 : 0;
    }
    return xCInt2(iX, iY);
}
