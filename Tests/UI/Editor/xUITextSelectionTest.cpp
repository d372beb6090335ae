// The text selection: typing over a selection, both deletions, the caret
// moves with and without extending, lines and the caret's text position.
#include "Common/UI/Editor/xUITextSelection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Pairs a string with a selection that edits it in place through a pointer, so the results are
// read from m_sText.
struct xSEditedText
{
    explicit xSEditedText(char const* text, xInt32 caret = 0, xInt32 extent = 0) : m_sText(text)
    {
        // The text is attached before the selection is set, so the position and extent are given
        // to a selection that already has its string.
        m_oSel.SetText(&m_sText);
        m_oSel.SetSelectionPosExtent(caret, extent);
    }
    // Uses the stored length and not the terminating zero, so a stray zero character left in the
    // text would show up in a comparison.
    std::string Text() const { return std::string(m_sText.Sz(), m_sText.GetLength()); }

    // Declared before m_oSel, and so built first and destroyed last: the selection's pointer stays
    // valid for its whole life.
    xCTString<char> m_sText;
    xCUITextSelection m_oSel;
};

// No text is attached here, so these values come from position and extent alone. The position is
// the start, and the extent is end − start, 2 − 5 = −3; first and last are the smaller and larger
// end whichever way the selection runs.
TEST(xUITextSelectionTest, DerivedValuesFollowTheExtentSign)
{
    xCUITextSelection oSel;
    EXPECT_EQ(0, oSel.GetSelectionPos());
    EXPECT_EQ(0, oSel.GetSelectionExtent());
    oSel.SetSelectionStartEnd(5, 2);
    EXPECT_EQ(5, oSel.GetSelectionPos());
    EXPECT_EQ(-3, oSel.GetSelectionExtent());
    EXPECT_EQ(2, oSel.GetSelectionFirst());
    EXPECT_EQ(5, oSel.GetSelectionLast());
    EXPECT_EQ(3, oSel.GetSelectionSize());
    oSel.SetSelectionStartEnd(2, 5);
    EXPECT_EQ(2, oSel.GetSelectionFirst());
    EXPECT_EQ(5, oSel.GetSelectionLast());
    EXPECT_EQ(3, oSel.GetSelectionSize());
}

TEST(xUITextSelectionTest, TypingReplacesTheSelection)
{
    // A selection runs from caret to caret + extent. For caret 4 and extent −3 that is 1 to 4, so
    // "ell" goes, "_" takes its place and the caret lands at 1 + 1 = 2.
    struct xSCase
    {
        char const* m_szText;
        xInt32 m_iCaret, m_iExtent;
        char const* m_szTyped;
        char const* m_szResult;
        xInt32 m_iCaretAfter;
    };
    xSCase const aCases[] = {
        {"hello", 2, 0, "XY", "heXYllo", 4},
        {"hello", 4, -3, "_", "h_o", 2},
        {"hello", 1, 3, "_", "h_o", 2},
        // The whole text selected either way becomes the typed text.
        {"hello", 5, -5, "a", "a", 1},
        {"hello", 0, 5, "ab", "ab", 2},
        {"", 0, 0, "a", "a", 1},
        {"hello", 5, 0, "!", "hello!", 6},
        // A selection reaching past the end stops at the end.
        {"hello", 3, 9, "_", "hel_", 4},
        {"hello", -4, 6, "_", "_llo", 1},
    };
    for (xSCase const& c : aCases)
    {
        xSEditedText o(c.m_szText, c.m_iCaret, c.m_iExtent);
        // Both ends are clamped to the text before the removal. Caret −4 with extent 6 ends at 2
        // and starts at 0, so "he" is replaced; caret 3 with extent 9 would end at 12 and stops at
        // 5.
        o.m_oSel.ReplaceSelection(xCTStr<char>(c.m_szTyped));
        EXPECT_EQ(c.m_szResult, o.Text()) << c.m_szText << " " << c.m_iCaret << "," << c.m_iExtent;
        EXPECT_EQ(c.m_iCaretAfter, o.m_oSel.GetSelectionPos()) << c.m_szText;
        EXPECT_EQ(0, o.m_oSel.GetSelectionExtent());
    }
}

TEST(xUITextSelectionTest, SelectAllThenACharacter)
{
    xSEditedText o("some text");
    o.m_oSel.SelectAll();
    EXPECT_EQ(9, o.m_oSel.GetSelectionPos());
    // Select-all puts the caret at the end with a negative extent, so the selection runs backwards
    // to 0.
    EXPECT_EQ(-9, o.m_oSel.GetSelectionExtent());
    EXPECT_EQ("some text", std::string(o.m_oSel.GetSelection().Sz()));
    o.m_oSel.ReplaceSelection('a');
    EXPECT_EQ("a", o.Text());
    EXPECT_EQ(1, o.m_oSel.GetSelectionPos());
    // A zero character removes the selection and types nothing.
    o.m_oSel.SelectAll();
    o.m_oSel.ReplaceSelection('\0');
    EXPECT_EQ("", o.Text());
    EXPECT_EQ(0, o.m_oSel.GetSelectionPos());
}

TEST(xUITextSelectionTest, DeletionsAnswerWhetherTheTextChanged)
{
    // Without a selection the two deletions differ: at caret 2 of "abc", BackDelete takes "b" and
    // moves to 1, while Delete takes "c" and stays at 2. With a selection, both remove just that
    // and leave the caret at its first end.
    struct xSCase
    {
        char const* m_szText;
        xInt32 m_iCaret, m_iExtent;
        bool m_bBack;
        bool m_bChanged;
        char const* m_szResult;
        xInt32 m_iCaretAfter;
    };
    xSCase const aCases[] = {
        {"", 0, 0, true, false, "", 0},
        {"", 0, 0, false, false, "", 0},
        {"abc", 0, 0, true, false, "abc", 0},
        {"abc", 3, 0, false, false, "abc", 3},
        {"abc", 2, 0, true, true, "ac", 1},
        {"abc", 2, 0, false, true, "ab", 2},
        {"abc", 0, 3, true, true, "", 0},
        {"abc", 3, -3, false, true, "", 0},
        {"abcd", 3, -2, false, true, "ad", 1},
        {"abcd", 1, 2, true, true, "ad", 1},
        // Offsets past the text are clamped, never read beyond it.
        {"abc", 7, 0, true, true, "ab", 2},
        {"abcd", 2, 40, true, true, "ab", 2},
    };
    for (xSCase const& c : aCases)
    {
        xSEditedText o(c.m_szText, c.m_iCaret, c.m_iExtent);
        // The answer is false when there is nothing to take: at the start for BackDelete, at the
        // end for Delete. Caret 7 in "abc" is first pulled back to 3, so "c" is deleted and the
        // caret ends at 2.
        bool const bChanged = c.m_bBack ? o.m_oSel.BackDelete() : o.m_oSel.Delete();
        EXPECT_EQ(c.m_bChanged, bChanged) << c.m_szText << " " << c.m_iCaret << "," << c.m_iExtent;
        EXPECT_EQ(c.m_szResult, o.Text()) << c.m_szText << " " << c.m_iCaret << "," << c.m_iExtent;
        EXPECT_EQ(c.m_iCaretAfter, o.m_oSel.GetSelectionPos()) << c.m_szText;
        if (c.m_bChanged)
        {
            EXPECT_EQ(0, o.m_oSel.GetSelectionExtent());
        }
    }
}

TEST(xUITextSelectionTest, CaretMoves)
{
    enum EMove
    {
        eBegin,
        eEnd,
        eLeft,
        eRight
    };
    // Extending works in two ways. Left and right move the position and adjust the extent, so that
    // their sum, the fixed end, stays the same: 2,0 becomes 1,1. Begin and end leave the position
    // alone and stretch the extent: 3,0 becomes 3,−3.
    struct xSCase
    {
        xInt32 m_iCaret, m_iExtent;
        EMove m_eMove;
        bool m_bExtend;
        xInt32 m_iCaretAfter, m_iExtentAfter;
    };
    // On "hello" (length 5).
    xSCase const aCases[] = {
        {3, 0, eBegin, false, 0, 0},
        {3, 0, eBegin, true, 3, -3},
        {3, 1, eEnd, false, 5, 0},
        {3, 0, eEnd, true, 3, 2},
        {2, 0, eLeft, false, 1, 0},
        {0, 0, eLeft, false, 0, 0},
        // A backward selection leaves the caret at its first end.
        {5, -5, eLeft, false, 0, 0},
        {1, 3, eLeft, false, 1, 0},
        {2, 0, eLeft, true, 1, 1},
        {0, 0, eLeft, true, 0, 0},
        {2, 0, eRight, false, 3, 0},
        {5, 0, eRight, false, 5, 0},
        {1, 3, eRight, false, 4, 0},
        {4, -3, eRight, false, 4, 0},
        {2, 0, eRight, true, 3, -1},
        {5, 0, eRight, true, 5, 0},
    };
    for (xSCase const& c : aCases)
    {
        // Without extending, a move over a selection does not step from the caret but drops to one
        // end: 1,3 goes to 1 on the left and to 4 on the right.
        xSEditedText o("hello", c.m_iCaret, c.m_iExtent);
        switch (c.m_eMove)
        {
        case eBegin: o.m_oSel.MoveCaretBegin(c.m_bExtend); break;
        case eEnd: o.m_oSel.MoveCaretEnd(c.m_bExtend); break;
        case eLeft: o.m_oSel.MoveCaretLeft(c.m_bExtend); break;
        case eRight: o.m_oSel.MoveCaretRight(c.m_bExtend); break;
        }
        EXPECT_EQ(c.m_iCaretAfter, o.m_oSel.GetSelectionPos()) << c.m_iCaret << "," << c.m_iExtent << " " << c.m_eMove;
        EXPECT_EQ(c.m_iExtentAfter, o.m_oSel.GetSelectionExtent()) << c.m_iCaret << "," << c.m_iExtent << " " << c.m_eMove;
        EXPECT_EQ("hello", o.Text());
    }
}

TEST(xUITextSelectionTest, LinesAndTextPositions)
{
    xSEditedText o("first\nsecond\nthird");
    EXPECT_EQ("first", std::string(o.m_oSel.GetLine(0).Sz()));
    EXPECT_EQ("second", std::string(o.m_oSel.GetLine(1).Sz()));
    EXPECT_EQ("third", std::string(o.m_oSel.GetLine(2).Sz()));
    // Past the last line feed the first line answers.
    EXPECT_EQ("first", std::string(o.m_oSel.GetLine(5).Sz()));
    xSEditedText oTwo("one\ntwo");
    // With two lines, the answer "one" shows that the fallback is the first line and not the
    // nearest one.
    EXPECT_EQ("one", std::string(oTwo.m_oSel.GetLine(5).Sz()));
    xSEditedText oFeedLast("one\n");
    // A final line feed opens an empty last line. It exists, so the fallback to "one" does not
    // apply.
    EXPECT_EQ("", std::string(oFeedLast.m_oSel.GetLine(1).Sz()));

    xSEditedText oXY("ab\nc");
    struct xSCase
    {
        xInt32 m_iOffset;
        xCInt2 m_i2XY;
    };
    // Offsets are clamped to 0 and 4, the text's length. In these rows x is the offset plus the
    // line number and does not restart on a new line: offset 3, the start of "c", gives 3 + 1 = 4.
    // A caller must not take x for a column.
    xSCase const aCases[] = {{-1, {0, 0}}, {0, {0, 0}}, {2, {2, 0}}, {3, {4, 1}}, {4, {5, 1}}, {40, {5, 1}}};
    for (xSCase const& c : aCases)
    {
        xCInt2 const i2 = oXY.m_oSel.ComputeXYFromOffset(c.m_iOffset);
        EXPECT_EQ(c.m_i2XY.m_iX, i2.m_iX) << c.m_iOffset;
        EXPECT_EQ(c.m_i2XY.m_iY, i2.m_iY) << c.m_iOffset;
    }
}
} // namespace
