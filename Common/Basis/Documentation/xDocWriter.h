// The documentation writer: headings, blocks, lists, tables, links and images
// appended as mark-up to one text the caller owns. The mark-up back ends
// (HTML, wiki) derive from it.
#pragma once

#include "Common/Kernel/Strings/xString.h"

class xIDocWriter
{
public:
    explicit xIDocWriter(xCTString<char>& out) : m_pOut(&out) {}
    xIDocWriter(xIDocWriter const&) = delete;
    xIDocWriter& operator=(xIDocWriter const&) = delete;
    virtual ~xIDocWriter() {}

    virtual void BeginDoc() = 0;
    virtual void H1(xCTStr<char> const& title) = 0;
    virtual void H2(xCTStr<char> const& title) = 0;
    virtual void H3(xCTStr<char> const& title) = 0;
    virtual void BlockStart(bool) {}
    virtual void BlockEnd() {}
    // The marked-up text, to embed in other calls.
    virtual xCTString<char> GetBold(xCTStr<char> const& text) = 0;
    virtual xCTString<char> GetItalic(xCTStr<char> const& text) = 0;
    virtual void ListBegin() = 0;
    virtual void ListEntry(xCTStr<char> const& text) = 0;
    virtual void ListEnd() = 0;
    virtual void Line(xCTStr<char> const& text) = 0;
    virtual void TitleLink(xCTStr<char> const& anchor, xCTStr<char> const& title) = 0;
    // A table of five columns; the last three may be empty.
    virtual void ArrayBegin(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                            xCTStr<char> const& c4, xCTStr<char> const& c5) = 0;
    virtual void ArrayLine(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                           xCTStr<char> const& c4, xCTStr<char> const& c5) = 0;
    virtual void ArrayEnd() = 0;
    virtual void AbsoluteImage(xCTStr<char> const& path) = 0;
    virtual void EndDoc() = 0;

protected:
    xCTString<char>& GrabOut() { return *m_pOut; }

private:
    xCTString<char>* m_pOut;
};
