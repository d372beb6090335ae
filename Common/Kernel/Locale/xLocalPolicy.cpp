// The typographic policies of the languages and the text corrections they drive.
#include "Common/Kernel/Locale/xLocalPolicy.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Strings/xUnicode.h"

#include <cstring>
#include <utility>

namespace
{
// Corrects the spacing, dots and quotation marks of a text by typographic rules held per language.
// One static table keeps a policy for each language; until ApplyDefaultPolicies has filled it, the
// rules are undefined or off and FixText changes nothing. FixText edits the string in place
// through a chain of passes, each working on the result of the one before. _xFixTextQuotation
// stands apart from that chain: it reads no policy, takes its marks and inner space as arguments,
// and relies on the result of _xFixSpace to keep its index on the current mark.
xCLocalPolicy g_aoPolicies[xSLanguage::eCount];

constexpr wchar_t c_wcEllipsis = 0x2026;

// Characters are classified by their low 16 bits.
bool IsSpace(wchar_t ch)
{
    return xSUnicode::IsSpaceCodepoint(unsigned(ch) & 0xFFFFu);
}

bool IsPunctuation(wchar_t ch)
{
    return xSUnicode::IsPunctuationCodepoint(unsigned(ch) & 0xFFFFu);
}

void SetAt(xCTString<wchar_t>& text, unsigned index, wchar_t ch)
{
    text.UnConstBuffer()[index] = ch;
}

// An index equal to the length appends. The buffer must be the one Resize returns, since growing
// may move the text; the tail is then shifted up one before the gap is written, and the new length
// is set last.
void InsertAt(xCTString<wchar_t>& text, unsigned index, wchar_t ch)
{
    unsigned const uLength = text.GetLength();
    wchar_t* const pBuffer = text.Resize(uLength + 1);
    std::memmove(pBuffer + index + 1, pBuffer + index, (uLength - index) * sizeof(wchar_t));
    pBuffer[index] = ch;
    text._SetLength(uLength + 1);
}

// Scans from the last character to the second; the character before each
// mark is made the prefix (0: its spaces go).
void FixPrefix(xCTString<wchar_t>& text, wchar_t mark, unsigned prefix)
{
    // Tested on the unsigned value, before the cast to wchar_t, so that the "not applied" value is
    // never taken for a character to insert.
    if (prefix == xCLocalPolicy::c_uUndefined)
        return;
    wchar_t const wcPrefix = wchar_t(prefix);
    // Going backwards keeps the unread part in place, because an edit shifts only the mark and
    // what follows it. With prefix U+202F, "Non!" gets it inserted at index 3, the mark moves to 4
    // and the scan goes on at 2. A mark at index 0 is never visited.
    for (unsigned i = text.GetLength(); i-- > 1;)
    {
        if (text[i] != mark)
            continue;
        // For a non-zero prefix, a space here is overwritten, punctuation is left alone so that
        // adjoining marks are not split, and anything else gets the prefix inserted after it.
        wchar_t const wcBefore = text[i - 1];
        if (prefix == 0)
        {
            // The mark moves down one: the scan meets it again and removes the next space too.
            if (IsSpace(wcBefore))
                text.Remove(i - 1);
        }
        else if (IsSpace(wcBefore))
        {
            if (wcBefore != wcPrefix)
                SetAt(text, i - 1, wcPrefix);
        }
        else if (!IsPunctuation(wcBefore))
            InsertAt(text, i, wcPrefix);
    }
}

// The number of dots from the index on.
unsigned DotRunAt(xCTStr<wchar_t> const& text, unsigned index)
{
    unsigned uRun = 0;
    while (index + uRun < text.GetLength() && text[index + uRun] == L'.')
        ++uRun;
    return uRun;
}

// The index of the first run of exactly count dots, or the length.
unsigned FindDotRun(xCTStr<wchar_t> const& text, unsigned count)
{
    for (unsigned i = 0; i < text.GetLength();)
    {
        unsigned const uRun = DotRunAt(text, i);
        if (uRun == count)
            return i;
        // Skips the whole run, so the tail of a longer one is never mistaken for a match: with
        // count 2, "a....b.." gives 6, not 3.
        i += uRun ? uRun : 1;
    }
    return text.GetLength();
}

// Every run of exactly count dots becomes one ellipsis.
void ReplaceDotRuns(xCTString<wchar_t>& text, unsigned count)
{
    unsigned const uLength = text.GetLength();
    unsigned const uFirst = FindDotRun(text, count);
    if (uFirst == uLength)
        return;
    // The result is built apart because the loop still reads from text; the part before the first
    // match is taken over unchanged. With count 3, "No... so.." becomes "No", an ellipsis, then "
    // so.." with its two dots kept.
    xCTString<wchar_t> sOut(xCTStr<wchar_t>(text.Sz(), nullptr, uFirst, false, true));
    for (unsigned i = uFirst; i < uLength;)
    {
        unsigned const uRun = DotRunAt(text, i);
        if (uRun == 0)
            sOut.AddChar(text[i++]);
        else
        {
            if (uRun == count)
                sOut.AddChar(c_wcEllipsis);
            else
                sOut.AddStr(xCTStr<wchar_t>(text.Sz() + i, nullptr, uRun, false, true));
            i += uRun;
        }
    }
    text = std::move(sOut);
}

void RemoveEndingSpaces(xCTString<wchar_t>& text)
{
    // The empty test must come first, as a text of spaces alone shrinks to nothing and then has no
    // last character.
    while (!text.IsEmpty() && IsSpace(text.GetLast()))
        text.Remove(text.GetLength() - 1);
}

// Each run of spaces keeps its first character.
void RemoveDuplicateSpaces(xCTString<wchar_t>& text)
{
    unsigned const uLength = text.GetLength();
    unsigned uOut = 0;
    wchar_t* pBuffer = nullptr;
    for (unsigned i = 0; i < uLength; ++i)
    {
        // Comparing with text[i - 1] stays valid during the compaction: earlier writes went to i -
        // 2 at most, so both characters read here are still the original ones.
        if (i > 0 && IsSpace(text[i]) && IsSpace(text[i - 1]))
        {
            // The buffer is fetched at the first dropped space only; until then uOut equals i and
            // nothing needs copying. In "a  b" the second space is dropped at i = 2, then "b"
            // moves from 3 to 2 and the length becomes 3.
            if (!pBuffer)
                pBuffer = text.UnConstBuffer();
            continue;
        }
        if (pBuffer)
            pBuffer[uOut] = pBuffer[i];
        ++uOut;
    }
    if (pBuffer)
        text._SetLength(uOut);
}

// Writes every field of the policy, so nothing set earlier survives. One value serves all four
// marks and one flag both dot rules, while the two space clean-ups are turned on for every
// language.
void SetDefaults(xSLanguage::EType language, unsigned open, unsigned close, unsigned quotesSpace,
                 unsigned parenthesisSpace, unsigned markPrefix, unsigned ellipsisPrefix, bool dots)
{
    xCLocalPolicy& oPolicy = g_aoPolicies[language];
    oPolicy.SetPrimaryQuotes(open, close);
    oPolicy.SetInnerQuotesSpace(quotesSpace);
    oPolicy.SetInnerParenthesisSpace(parenthesisSpace);
    oPolicy.SetExclamationPrefix(markPrefix);
    oPolicy.SetQuestionPrefix(markPrefix);
    oPolicy.SetColonPrefix(markPrefix);
    oPolicy.SetSemicolonPrefix(markPrefix);
    oPolicy.SetEllipsisPrefix(ellipsisPrefix);
    oPolicy.SetReplaceTwoDotsWithEllipsis(dots);
    oPolicy.SetReplaceThreeDotsWithEllipsis(dots);
    oPolicy.SetRemoveEndingSpaces(true);
    oPolicy.SetRemoveDuplicateSpaces(true);
}
} // namespace

xCLocalPolicy const& xCLocalPolicy::GetLanguagePolicy(unsigned int language)
{
    return GrabLanguagePolicy(language);
}

// Returns the table entry itself, so a change made through it affects every later user of that
// language.
xCLocalPolicy& xCLocalPolicy::GrabLanguagePolicy(unsigned int language)
{
    if (language >= xSLanguage::eCount)
        xFATAL_STOP();
    return g_aoPolicies[language];
}

void xCLocalPolicy::ApplyDefaultPolicies()
{
    constexpr unsigned U = c_uUndefined;
    // Gives every language a neutral base first, so those without a line below still lose ending
    // and duplicate spaces. Running this again discards changes made through GrabLanguagePolicy.
    for (unsigned i = 0; i < xSLanguage::eCount; ++i)
        SetDefaults(xSLanguage::EType(i), U, U, U, U, U, U, false);
    SetDefaults(xSLanguage::eEnglish, 0x201C, 0x201D, 0, 0, 0, 0, true);
    SetDefaults(xSLanguage::eFrench, 0x00AB, 0x00BB, 0x202F, 0x202F, 0x202F, 0, true);
    SetDefaults(xSLanguage::eGerman, 0x00BB, 0x00AB, 0, 0, 0, 0x00A0, true);
    SetDefaults(xSLanguage::eSpanish, 0x00AB, 0x00BB, 0x202F, U, 0x202F, 0, true);
    SetDefaults(xSLanguage::eItalian, 0x00AB, 0x00BB, 0x202F, U, 0, 0, true);
    SetDefaults(xSLanguage::ePortuguese, 0x00AB, 0x00BB, 0, U, 0, 0, true);
    SetDefaults(xSLanguage::eDutch, 0x201C, 0x201D, 0, U, U, U, true);
    for (xSLanguage::EType const eNordic : {xSLanguage::eNorwegian, xSLanguage::eSwedish, xSLanguage::eFinnish})
        SetDefaults(eNordic, 0x201D, 0x201D, 0, U, U, U, true);
    SetDefaults(xSLanguage::eBrazilian, 0x201C, 0x201D, U, U, U, U, true);
    SetDefaults(xSLanguage::eSimplifiedChinese, U, U, U, U, U, U, true);
    SetDefaults(xSLanguage::eTraditionalChinese, U, U, U, U, U, U, true);
}

void xCLocalPolicy::SetPrimaryQuotes(unsigned int open, unsigned int close)
{
    m_uPrimaryOpeningQuote = open;
    m_uPrimaryClosingQuote = close;
}

void xCLocalPolicy::FixText(xCTString<wchar_t>& text) const
{
    if (text.IsEmpty())
        return;
    FixPrefix(text, L'!', m_uExclamationPrefix);
    FixPrefix(text, L'?', m_uQuestionPrefix);
    FixPrefix(text, L':', m_uColonPrefix);
    FixPrefix(text, L';', m_uSemicolonPrefix);
    if (m_bReplaceTwoDotsWithEllipsis)
        ReplaceDotRuns(text, 2);
    if (m_bReplaceThreeDotsWithEllipsis)
        ReplaceDotRuns(text, 3);
    // Has to follow the dot replacements so that freshly made ellipses get their prefix too. With
    // the French rules "Oui ..." first becomes "Oui" and a space before the ellipsis, and this
    // pass removes that space.
    FixPrefix(text, c_wcEllipsis, m_uEllipsisPrefix);
    if (m_bRemoveEndingSpaces)
        RemoveEndingSpaces(text);
    if (m_bRemoveDuplicateSpaces)
        RemoveDuplicateSpaces(text);
}

void _xFixTextQuotation(xCTString<wchar_t>& text, unsigned int open, unsigned int close, unsigned int innerSpace)
{
    bool bOpening = true;
    for (unsigned i = 0; i < text.GetLength(); ++i)
    {
        // Single quotes and apostrophes are skipped without flipping bOpening; otherwise a word
        // such as "don't" would swap opening and closing for the rest of the text.
        unsigned const uCh = unsigned(text[i]);
        if (uCh == 0x2018 || uCh == 0x2019 || uCh == '\'' || !xSUnicode::IsQuotationCodepoint(uCh & 0xFFFFu))
            continue;
        unsigned const uWanted = bOpening ? open : close;
        // An undefined or absent quote would write a character that is none.
        if (uWanted != xCLocalPolicy::c_uUndefined && uWanted != 0 && uCh != uWanted)
            SetAt(text, i, wchar_t(uWanted));
        if (innerSpace != xCLocalPolicy::c_uUndefined)
        {
            if (bOpening)
            {
                // The mark stays at i whatever happens after it; the index moves on only to step
                // over an inserted space. A mark at the very end gets none, since i + 1 is then
                // out of range.
                if (_xFixSpace(text, wchar_t(innerSpace), i + 1, nullptr) > 0)
                    ++i;
            }
            else if (i > 0)
            {
                // A space inside the mark is fixed where it is; a missing one goes
                // between the last character and the mark, not before that character.
                unsigned const uAt = IsSpace(text[i - 1]) ? i - 1 : i;
                // Follows the mark as it moves: an insertion pushes it up one, a removal pulls it
                // down one, the -1 working through unsigned wrap-around. Without this, an inserted
                // space would make the loop meet the same mark again and treat it as an opening
                // one.
                i += unsigned(_xFixSpace(text, wchar_t(innerSpace), uAt, nullptr));
            }
        }
        bOpening = !bOpening;
    }
}

int _xFixSpace(xCTString<wchar_t>& text, wchar_t space, unsigned int index, bool (*keep)(wchar_t))
{
    // An index at or past the end changes nothing, so a space is never appended to the text.
    if (index >= text.GetLength())
        return 0;
    wchar_t const wcAt = text[index];
    if (space == 0)
    {
        if (!IsSpace(wcAt))
            return 0;
        text.Remove(index);
        return -1;
    }
    if (IsSpace(wcAt))
    {
        if (wcAt != space)
            SetAt(text, index, space);
        return 0;
    }
    // The keep test matters for insertion alone; removing or replacing an existing space does not
    // ask it. It may be null, and then no character is exempt.
    if (keep && keep(wcAt))
        return 0;
    InsertAt(text, index, space);
    return 1;
}
