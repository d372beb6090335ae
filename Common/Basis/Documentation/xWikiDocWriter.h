// The DokuWiki back end of the documentation writer; texts are not escaped.
#pragma once

#include "Common/Basis/Documentation/xDocWriter.h"

// Implements the writer interface for DokuWiki, where lists and tables are recognised line by
// line. The calls that open or close a document or list, or close a table, therefore write
// nothing, and the content calls carry all the mark-up.
class xCWikiDocWriter : public xIDocWriter
{
public:
    explicit xCWikiDocWriter(xCTString<char>& out) : xIDocWriter(out) {}

    void BeginDoc() override {}
    void H1(xCTStr<char> const& title) override;
    void H2(xCTStr<char> const& title) override;
    void H3(xCTStr<char> const& title) override;
    xCTString<char> GetBold(xCTStr<char> const& text) override;
    xCTString<char> GetItalic(xCTStr<char> const& text) override;
    void ListBegin() override {}
    void ListEntry(xCTStr<char> const& text) override;
    void ListEnd() override {}
    void Line(xCTStr<char> const& text) override;
    void TitleLink(xCTStr<char> const& anchor, xCTStr<char> const& title) override;
    void ArrayBegin(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                    xCTStr<char> const& c4, xCTStr<char> const& c5) override;
    void ArrayLine(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                   xCTStr<char> const& c4, xCTStr<char> const& c5) override;
    void ArrayEnd() override {}
    void AbsoluteImage(xCTStr<char> const& path) override;
    void EndDoc() override {}

private:
    void _Heading(char const* marks, xCTStr<char> const& title);
    // Expects five non-null cell pointers. The separator must start with one character that can be
    // dropped at the start of the row, as the space in " | " is.
    void _Row(char const* separator, xCTStr<char> const* const* cells, char const* end);
};
