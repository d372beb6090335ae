// The typographic rules of one language (quotes, the character wanted before
// "!", "?", ":", ";" and the ellipsis, dots and spaces), the engine's table of
// one policy per language, and the correction of a translated text by them.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCLocalPolicy
{
public:
    // A character rule with this value is not applied; 0 means no character.
    static constexpr unsigned int c_uUndefined = 0xFFFFFFFFu;

    // The policy of a language 0 to 28; any other is a fatal stop.
    static xCLocalPolicy const& GetLanguagePolicy(unsigned int language);
    static xCLocalPolicy& GrabLanguagePolicy(unsigned int language);
    // Fills the table with every language's default rules.
    static void ApplyDefaultPolicies();

    void SetPrimaryQuotes(unsigned int open, unsigned int close);
    void SetInnerQuotesSpace(unsigned int space) { m_uInnerQuotesSpace = space; }
    void SetInnerParenthesisSpace(unsigned int space) { m_uInnerParenthesisSpace = space; }
    void SetExclamationPrefix(unsigned int prefix) { m_uExclamationPrefix = prefix; }
    void SetQuestionPrefix(unsigned int prefix) { m_uQuestionPrefix = prefix; }
    void SetColonPrefix(unsigned int prefix) { m_uColonPrefix = prefix; }
    void SetSemicolonPrefix(unsigned int prefix) { m_uSemicolonPrefix = prefix; }
    void SetEllipsisPrefix(unsigned int prefix) { m_uEllipsisPrefix = prefix; }
    void UndefinePrimaryQuotes() { SetPrimaryQuotes(c_uUndefined, c_uUndefined); }
    void UndefineInnerQuotesSpace() { m_uInnerQuotesSpace = c_uUndefined; }
    void UndefineInnerParenthesisSpace() { m_uInnerParenthesisSpace = c_uUndefined; }
    void UndefineExclamationPrefix() { m_uExclamationPrefix = c_uUndefined; }
    void UndefineQuestionPrefix() { m_uQuestionPrefix = c_uUndefined; }
    void UndefineColonPrefix() { m_uColonPrefix = c_uUndefined; }
    void UndefineSemicolonPrefix() { m_uSemicolonPrefix = c_uUndefined; }
    void UndefineEllipsisPrefix() { m_uEllipsisPrefix = c_uUndefined; }
    void SetReplaceTwoDotsWithEllipsis(bool replace) { m_bReplaceTwoDotsWithEllipsis = replace; }
    void SetReplaceThreeDotsWithEllipsis(bool replace) { m_bReplaceThreeDotsWithEllipsis = replace; }
    void SetRemoveEndingSpaces(bool remove) { m_bRemoveEndingSpaces = remove; }
    void SetRemoveDuplicateSpaces(bool remove) { m_bRemoveDuplicateSpaces = remove; }

    unsigned int GetPrimaryOpeningQuote() const { return m_uPrimaryOpeningQuote; }
    unsigned int GetPrimaryClosingQuote() const { return m_uPrimaryClosingQuote; }
    unsigned int GetInnerQuotesSpace() const { return m_uInnerQuotesSpace; }
    unsigned int GetInnerParenthesisSpace() const { return m_uInnerParenthesisSpace; }
    unsigned int GetExclamationPrefix() const { return m_uExclamationPrefix; }
    unsigned int GetQuestionPrefix() const { return m_uQuestionPrefix; }
    unsigned int GetColonPrefix() const { return m_uColonPrefix; }
    unsigned int GetSemicolonPrefix() const { return m_uSemicolonPrefix; }
    unsigned int GetEllipsisPrefix() const { return m_uEllipsisPrefix; }
    bool GetReplaceTwoDotsWithEllipsis() const { return m_bReplaceTwoDotsWithEllipsis; }
    bool GetReplaceThreeDotsWithEllipsis() const { return m_bReplaceThreeDotsWithEllipsis; }
    bool GetRemoveEndingSpaces() const { return m_bRemoveEndingSpaces; }
    bool GetRemoveDuplicateSpaces() const { return m_bRemoveDuplicateSpaces; }

    // In order: the prefixes of "!", "?", ":", ";", two dots and three dots
    // to an ellipsis, the ellipsis prefix, ending spaces, duplicate spaces.
    // Quotation marks are not touched.
    void FixText(xCTString<wchar_t>& text) const;

private:
    unsigned int m_uPrimaryOpeningQuote = c_uUndefined;
    unsigned int m_uPrimaryClosingQuote = c_uUndefined;
    unsigned int m_uInnerQuotesSpace = c_uUndefined;
    unsigned int m_uInnerParenthesisSpace = c_uUndefined;
    unsigned int m_uExclamationPrefix = c_uUndefined;
    unsigned int m_uQuestionPrefix = c_uUndefined;
    unsigned int m_uColonPrefix = c_uUndefined;
    unsigned int m_uSemicolonPrefix = c_uUndefined;
    unsigned int m_uEllipsisPrefix = c_uUndefined;
    bool m_bReplaceTwoDotsWithEllipsis = false;
    bool m_bReplaceThreeDotsWithEllipsis = false;
    bool m_bRemoveEndingSpaces = false;
    bool m_bRemoveDuplicateSpaces = false;
};

// Quotation marks (but for U+2018, U+2019 and the apostrophe) alternate
// opening and closing and become open and close; with a defined inner space
// the character just inside each mark is fixed by _xFixSpace.
void _xFixTextQuotation(xCTString<wchar_t>& text, unsigned int open, unsigned int close, unsigned int innerSpace);
// With a space: a space at the index becomes it, and a non-space that keep
// does not accept gets it inserted before (1). Without (0): a space at the
// index is removed (-1). Otherwise nothing (0). The result is how the indices
// after the index moved.
int _xFixSpace(xCTString<wchar_t>& text, wchar_t space, unsigned int index, bool (*keep)(wchar_t));
