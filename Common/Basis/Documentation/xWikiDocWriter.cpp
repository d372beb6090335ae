// DokuWiki mark-up of the documentation writer.
#include "Common/Basis/Documentation/xWikiDocWriter.h"

namespace
{
// Writes DokuWiki mark-up: the block calls append to the string behind GrabOut, while bold and
// italic return marked text for the caller to place in a later call. Headings share one helper and
// table rows another, so the public methods mostly choose the marks. Empty text is returned
// unmarked, since a bare pair of marks would show up as stray characters.
xCTString<char> _xWrap(char const* marks, xCTStr<char> const& text)
{
    if (text.IsEmpty())
        return xCTString<char>(text);
    xCTString<char> sWrapped(marks);
    sWrapped.AddStr(text);
    sWrapped.AddStr(marks);
    return sWrapped;
}
} // namespace

// In DokuWiki more equal signs mean a higher level, so H1 passes five and H3 three. H2 with
// "Files" gives "==== Files ====" and a line feed.
void xCWikiDocWriter::_Heading(char const* marks, xCTStr<char> const& title)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr(marks);
    sOut.AddChar(' ');
    sOut.AddStr(title);
    sOut.AddChar(' ');
    sOut.AddStr(marks);
    sOut.AddChar('\n');
}

void xCWikiDocWriter::H1(xCTStr<char> const& title)
{
    _Heading("=====", title);
}

void xCWikiDocWriter::H2(xCTStr<char> const& title)
{
    _Heading("====", title);
}

void xCWikiDocWriter::H3(xCTStr<char> const& title)
{
    _Heading("===", title);
}

xCTString<char> xCWikiDocWriter::GetBold(xCTStr<char> const& text)
{
    return _xWrap("**", text);
}

xCTString<char> xCWikiDocWriter::GetItalic(xCTStr<char> const& text)
{
    return _xWrap("//", text);
}

void xCWikiDocWriter::ListEntry(xCTStr<char> const& text)
{
    xCTString<char>& sOut = GrabOut();
    // DokuWiki takes a line as a list item only when it is indented by at least two spaces.
    sOut.AddStr("  * ");
    sOut.AddStr(text);
    sOut.AddChar('\n');
}

void xCWikiDocWriter::Line(xCTStr<char> const& text)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr(text);
    sOut.AddChar('\n');
}

void xCWikiDocWriter::TitleLink(xCTStr<char> const& anchor, xCTStr<char> const& title)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr("[[#");
    sOut.AddStr(anchor);
    sOut.AddChar('|');
    sOut.AddStr(title);
    sOut.AddStr("]]\n");
}

// Cells after the second are written only when not empty.
void xCWikiDocWriter::_Row(char const* separator, xCTStr<char> const* const* cells, char const* end)
{
    xCTString<char>& sOut = GrabOut();
    // Skips the separator's leading space, because a DokuWiki table row must begin with its mark
    // in the first column.
    sOut.AddStr(separator + 1);
    sOut.AddStr(*cells[0]);
    for (unsigned i = 1; i < 5; ++i)
    {
        // The separator is left out with the cell, so later cells move left: "a", "b", an empty
        // third and "d" give "| a | b | d |". An empty second cell is still written.
        if (i >= 2 && cells[i]->IsEmpty())
            continue;
        sOut.AddStr(separator);
        sOut.AddStr(*cells[i]);
    }
    sOut.AddStr(end);
}

void xCWikiDocWriter::ArrayBegin(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                                 xCTStr<char> const& c4, xCTStr<char> const& c5)
{
    xCTStr<char> const* const apCells[5] = {&c1, &c2, &c3, &c4, &c5};
    // The caret marks header cells in DokuWiki; ArrayLine uses the bar for ordinary ones.
    _Row(" ^ ", apCells, " ^\n");
}

void xCWikiDocWriter::ArrayLine(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                                xCTStr<char> const& c4, xCTStr<char> const& c5)
{
    xCTStr<char> const* const apCells[5] = {&c1, &c2, &c3, &c4, &c5};
    _Row(" | ", apCells, " |\n");
}

// Adds no line feed, so whatever is written next continues on the same line.
void xCWikiDocWriter::AbsoluteImage(xCTStr<char> const& path)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr("{{");
    sOut.AddStr(path);
    sOut.AddStr("}}");
}
