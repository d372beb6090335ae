// HTML mark-up of the documentation writer.
#include "Common/Basis/Documentation/xHtmlDocWriter.h"

namespace
{
// Appends HTML to the caller's text piece by piece, so the order of calls is the order of the
// page, and each Begin or Start call needs its matching end. BeginDoc writes this header with its
// styles and script and leaves the body open until EndDoc. Displayed text passes through
// GetSafeText, while anchors and image paths are written as given. The script lets a click on a
// heading hide or show the node right after it, which ties the output of _Heading to that of
// BlockStart.
char const c_szHtmlHeader[] =
    "<html>\n"
    "  <head>\n"
    "    <style type=\"text/css\">\n"
    "      body { font-family:Arial; }\n"
    "      a:link { color:#88C; }\n"
    "      a:visited { color:#88C; }\n"
    "      a:hover { color:#C88; }\n"
    "      a:active { color:#88C; }\n"
    "      .indent { padding-left:30px;}\n"
    "      .subblock { border-left:1px solid #888;}\n"
    "      h1 { font-size:180%; padding: 4px; border : 1px solid black; background-color : #EEE;margin-bottom:0px; }\n"
    "      h2 { font-size:150%; border-bottom : 1px solid black;margin-bottom:0px; }\n"
    "      h3 { font-size:120%; text-decoration : underline;margin-bottom:0px; }\n"
    "      table { border-width: 1px; border-spacing: 0px; border-style: solid; border-color: gray; "
    "border-collapse: separate; }\n"
    "      table th { border-width: 1px; padding: 2px; border-style: solid; border-color: gray;\t}\n"
    "      table td { border-width: 1px; padding: 2px; border-style: solid; border-color: gray; }\n"
    "    </style>\n"
    "  </head>\n"
    "  <script>function oc(e) {var p = e.target.parentNode; var cn = p.childNodes; for(var i = 0; i < "
    "cn.length;i++){var child = cn[i];if(child == e.target){var c2 = cn[i+1];c2.style.display = "
    "(c2.style.display == 'none') ? 'block' : 'none';break;}}\t} </script>  <body>\n";
} // namespace

// Turns "a<b\nc\n" into "a&lt;b<br/>c": newlines at the end are dropped, inner ones become breaks.
// Text of newlines alone comes out empty.
xCTString<char> xCHtmlDocWriter::GetSafeText(xCTStr<char> const& text) const
{
    xCTString<char> sSafe(text);
    unsigned uLength = sSafe.GetLength();
    while (uLength != 0 && sSafe[uLength - 1] == '\n')
        --uLength;
    sSafe._CutTo(uLength);
    sSafe.Replace(xCTStr<char>("<"), xCTStr<char>("&lt;"));
    sSafe.Replace(xCTStr<char>(">"), xCTStr<char>("&gt;"));
    // Has to follow the bracket replacements, which would otherwise turn these <br/> tags into
    // visible text.
    sSafe.Replace(xCTStr<char>("\n"), xCTStr<char>("<br/>"));
    return sSafe;
}

// Appends without clearing, so anything already in the caller's text stays in front of the page.
void xCHtmlDocWriter::BeginDoc()
{
    GrabOut().AddStr(c_szHtmlHeader);
}

// Writes an anchor named after the title, then the clickable heading. The name is the title
// unchanged, which is what TitleLink has to be given to reach it.
void xCHtmlDocWriter::_Heading(char const* tag, xCTStr<char> const& title)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr("<a name=\"");
    sOut.AddStr(title);
    sOut.AddStr("\"></a><");
    sOut.AddStr(tag);
    sOut.AddStr(" style=\"cursor:pointer;\" onClick=\"oc(event)\" >");
    sOut.AddStr(GetSafeText(title));
    sOut.AddStr("</");
    sOut.AddStr(tag);
    // No newline is added: the script toggles the very next sibling node, and a newline would put
    // a text node between the heading and its block.
    sOut.AddStr(">");
}

void xCHtmlDocWriter::H1(xCTStr<char> const& title)
{
    _Heading("h1", title);
}

void xCHtmlDocWriter::H2(xCTStr<char> const& title)
{
    _Heading("h2", title);
}

void xCHtmlDocWriter::H3(xCTStr<char> const& title)
{
    _Heading("h3", title);
}

// Call it directly after a heading to make the block fold with that heading. The script finds no
// display style at first, so the first click hides the block and the second shows it.
void xCHtmlDocWriter::BlockStart(bool indent)
{
    GrabOut().AddStr(indent ? "<div class=\"subblock indent\">\n" : "<div  class=\"subblock\">>\n");
}

void xCHtmlDocWriter::BlockEnd()
{
    GrabOut().AddStr("</div>\n");
}

xCTString<char> xCHtmlDocWriter::GetBold(xCTStr<char> const& text)
{
    return xCTString<char>(text);
}

xCTString<char> xCHtmlDocWriter::GetItalic(xCTStr<char> const& text)
{
    // Empty text stays empty instead of becoming a bare tag pair, so callers can still test the
    // result with IsEmpty.
    if (text.IsEmpty())
        return xCTString<char>(text);
    xCTString<char> sItalic("<i>");
    sItalic.AddStr(GetSafeText(text));
    sItalic.AddStr("</i>");
    return sItalic;
}

void xCHtmlDocWriter::ListBegin()
{
    GrabOut().AddStr("<ul>\n");
}

void xCHtmlDocWriter::ListEntry(xCTStr<char> const& text)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr("<li>");
    sOut.AddStr(GetSafeText(text));
    sOut.AddStr("</li>\n");
}

void xCHtmlDocWriter::ListEnd()
{
    GrabOut().AddStr("</ul>\n");
}

// GetSafeText strips newlines at the end, so text with or without one gives a single break here.
void xCHtmlDocWriter::Line(xCTStr<char> const& text)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr(GetSafeText(text));
    sOut.AddStr("<br/>\n");
}

// The anchor must equal the title passed to the heading, character for character, as both are
// written unescaped.
void xCHtmlDocWriter::TitleLink(xCTStr<char> const& anchor, xCTStr<char> const& title)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr("<a href=\"#");
    sOut.AddStr(anchor);
    sOut.AddStr("\">");
    sOut.AddStr(GetSafeText(title));
    sOut.AddStr("</a><br/>\n");
}

// Finishes a row whose second cell the caller left open: each filled cell first closes the one
// before it, and the last line closes the final cell and the row.
void xCHtmlDocWriter::_AddOptionalCells(xCTStr<char> const& c3, xCTStr<char> const& c4, xCTStr<char> const& c5)
{
    xCTString<char>& sOut = GrabOut();
    for (xCTStr<char> const* pCell : {&c3, &c4, &c5})
    {
        // An empty cell is left out, not written blank, so later ones move left: with c3 empty, c4
        // lands in the third column. Rows line up with the title row when the same cells are empty
        // in both.
        if (pCell->IsEmpty())
            continue;
        sOut.AddStr("</td><td>");
        sOut.AddStr(GetSafeText(*pCell));
    }
    sOut.AddStr("</td></tr>\n");
}

// Opens the table and writes its title row; ArrayLine rows belong between this and ArrayEnd.
void xCHtmlDocWriter::ArrayBegin(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                                 xCTStr<char> const& c4, xCTStr<char> const& c5)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr("<table><tr bgcolor=\"#DDD\"><td>");
    sOut.AddStr(GetSafeText(c1));
    sOut.AddStr("</td><td>");
    sOut.AddStr(GetSafeText(c2));
    _AddOptionalCells(c3, c4, c5);
}

void xCHtmlDocWriter::ArrayLine(xCTStr<char> const& c1, xCTStr<char> const& c2, xCTStr<char> const& c3,
                                xCTStr<char> const& c4, xCTStr<char> const& c5)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr("<tr><td>");
    sOut.AddStr(GetSafeText(c1));
    sOut.AddStr("</td><td>");
    // The second cell is always written, so an empty one gets a non-breaking space as content. It
    // is added directly because it is mark-up, not text to escape.
    if (c2.IsEmpty())
        sOut.AddStr("&nbsp;");
    else
        sOut.AddStr(GetSafeText(c2));
    _AddOptionalCells(c3, c4, c5);
}

void xCHtmlDocWriter::ArrayEnd()
{
    GrabOut().AddStr("</table>\n");
}

// Directory and path are joined with nothing between them: "img/" and "a.png" give "img/a.png", so
// any separator must be part of one of them.
void xCHtmlDocWriter::AbsoluteImage(xCTStr<char> const& path)
{
    xCTString<char>& sOut = GrabOut();
    sOut.AddStr("<img src=\"");
    sOut.AddStr(m_sImageDir);
    sOut.AddStr(path);
    sOut.AddStr("\" />");
}

// Closes the body and html tags that the header opened, so nothing should be written after it.
void xCHtmlDocWriter::EndDoc()
{
    GrabOut().AddStr("  </body>\n</html>\n");
}
