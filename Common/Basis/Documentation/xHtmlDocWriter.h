// The HTML back end of the documentation writer: one page whose headings
// show or hide the block that follows them when clicked.
#pragma once

#include "Common/Basis/Documentation/xDocWriter.h"

class xCHtmlDocWriter : public xIDocWriter
{
public:
    explicit xCHtmlDocWriter(xCTString<char>& out) : xIDocWriter(out) {}

    void BeginDoc() override;
    void H1(xCTStr<char> const& title) override;
    void H2(xCTStr<char> const& title) override;
    void H3(xCTStr<char> const& title) override;
    void BlockStart(bool indent) override;
    void BlockEnd() override;
    xCTString<char> GetBold(xCTStr<char> const& text) override;
    xCTString<char> GetItalic(xCTStr<char> const& text) override;
    void ListBegin() override;
    void ListEntry(xCTStr<char> const& text) override;
    void ListEnd() override;
    void Line(xCTStr<char> const& text) override;
    void TitleLink(xCTStr<char> const& anchor, xCTStr<char> const& title) override;
    void ArrayBegin(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                    xCTStr<char> const& c4, xCTStr<char> const& c5) override;
    void ArrayLine(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                   xCTStr<char> const& c4, xCTStr<char> const& c5) override;
    void ArrayEnd() override;
    void AbsoluteImage(xCTStr<char> const& path) override;
    void EndDoc() override;

    // Prefixed to every image path.
    void SetAbsoluteImageDir(xCTStr<char> const& dir) { m_sImageDir = dir; }
    // The text without trailing line feeds, with "<", ">" and line feeds escaped.
    xCTString<char> GetSafeText(xCTStr<char> const& text) const;

private:
    void _Heading(char const* tag, xCTStr<char> const& title);
    void _AddOptionalCells(xCTStr<char> const& c3, xCTStr<char> const& c4, xCTStr<char> const& c5);

    xCTString<char> m_sImageDir;
};
