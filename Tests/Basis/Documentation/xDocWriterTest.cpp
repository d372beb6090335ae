// The HTML and wiki documentation writers: mark-up of each operation and a
// small class page in both forms.
#include "Common/Basis/Documentation/xHtmlDocWriter.h"
#include "Common/Basis/Documentation/xWikiDocWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Drives the HTML and wiki writers through the shared xIDocWriter interface and compares the text
// they append to the string given at construction. One sequence of calls, _WriteClassPage, goes
// through both writers, so the two class page tests show how the same page differs by format. The
// HTML page test relies on the header length that the header test fixes at 1149 characters.
std::string _Str(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

// The page an editor would write for one reflected class.
void _WriteClassPage(xIDocWriter& writer)
{
    writer.BeginDoc();
    writer.H1("xCDoor");
    writer.BlockStart(true);
    writer.Line("A door <that> opens.\n\n");
    writer.TitleLink("xCProp", "Super class");
    writer.H2("Fields");
    // Five cells are passed but the last two are empty, and both writers drop such trailing cells
    // from the header row.
    writer.ArrayBegin("Name", "Type", "Unit", "", "");
    writer.ArrayLine("Angle", writer.GetBold("float"), "deg", "", "");
    // After the first cell all the others are empty. Both writers then close the row with a single
    // blank cell instead of dropping them all.
    writer.ArrayLine(writer.GetItalic("Locked"), "", "", "", "");
    writer.ArrayEnd();
    writer.ListBegin();
    writer.ListEntry("Open");
    writer.ListEnd();
    writer.AbsoluteImage("door.png");
    writer.BlockEnd();
    writer.EndDoc();
}
} // namespace

TEST(xDocWriter, HtmlHeaderIsTheFixedNineteenLines)
{
    xCTString<char> sOut;
    xCHtmlDocWriter oWriter(sOut);
    oWriter.BeginDoc();
    std::string const sText = _Str(sOut);
    // HtmlClassPage uses this length as the offset at which the page body starts, so a change to
    // the header has to be made in both tests.
    EXPECT_EQ(1149u, sText.size());
    EXPECT_EQ(19, std::count(sText.begin(), sText.end(), '\n'));
    EXPECT_EQ(0u, sText.find("<html>\n  <head>\n    <style type=\"text/css\">\n"));
    EXPECT_NE(std::string::npos, sText.find("border-color: gray;\t}\n"));
    // The searched text is 21 characters long, so finding it at size minus 21 shows that the
    // header ends with it.
    EXPECT_EQ(sText.size() - 21, sText.find("\t} </script>  <body>\n"));
}

TEST(xDocWriter, HtmlSafeText)
{
    xCTString<char> sOut;
    xCHtmlDocWriter oWriter(sOut);
    struct SCase { char const* m_szIn; char const* m_szOut; };
    // Line breaks inside the text become tags while those at its end are dropped: "one\ntwo\n\n"
    // keeps only the inner one, and "\n\n" leaves nothing.
    SCase const aCases[] = {
        {"", ""},
        {"a<b>c", "a&lt;b&gt;c"},
        {"one\ntwo\n\n", "one<br/>two"},
        {"\n\n", ""},
        {"x\n\ny", "x<br/><br/>y"},
    };
    for (SCase const& oCase : aCases)
        EXPECT_EQ(oCase.m_szOut, _Str(oWriter.GetSafeText(oCase.m_szIn))) << oCase.m_szIn;

    // Line drops the two trailing breaks and adds one of its own. The exact match also shows that
    // the GetSafeText calls above wrote nothing to the output.
    oWriter.Line("end\n\n");
    EXPECT_EQ("end<br/>\n", _Str(sOut));
}

TEST(xDocWriter, HtmlHeadingEscapesTheTitleButNotTheAnchor)
{
    xCTString<char> sOut;
    xCHtmlDocWriter oWriter(sOut);
    oWriter.H2("a<b");
    EXPECT_EQ("<a name=\"a<b\"></a><h2 style=\"cursor:pointer;\" onClick=\"oc(event)\" >a&lt;b</h2>", _Str(sOut));
}

TEST(xDocWriter, HtmlClassPage)
{
    xCTString<char> sOut;
    xCHtmlDocWriter oWriter(sOut);
    // The directory is put before the image name, so door.png becomes /img/door.png in the page.
    oWriter.SetAbsoluteImageDir("/img/");
    _WriteClassPage(oWriter);
    std::string const sText = _Str(sOut);
    // An assertion rather than an expectation, because the comparison below cuts the text at this
    // offset.
    ASSERT_EQ(1149u + 0u, sText.find("<a name=\"xCDoor\">"));
    EXPECT_EQ("<a name=\"xCDoor\"></a><h1 style=\"cursor:pointer;\" onClick=\"oc(event)\" >xCDoor</h1>"
              "<div class=\"subblock indent\">\n"
              "A door &lt;that&gt; opens.<br/>\n"
              "<a href=\"#xCProp\">Super class</a><br/>\n"
              "<a name=\"Fields\"></a><h2 style=\"cursor:pointer;\" onClick=\"oc(event)\" >Fields</h2>"
              "<table><tr bgcolor=\"#DDD\"><td>Name</td><td>Type</td><td>Unit</td></tr>\n"
              "<tr><td>Angle</td><td>float</td><td>deg</td></tr>\n"
              "<tr><td>&lt;i&gt;Locked&lt;/i&gt;</td><td>&nbsp;</td></tr>\n"
              "</table>\n"
              "<ul>\n<li>Open</li>\n</ul>\n"
              "<img src=\"/img/door.png\" />"
              "</div>\n"
              "  </body>\n</html>\n",
              sText.substr(1149));
}

TEST(xDocWriter, HtmlSmallForms)
{
    xCTString<char> sOut;
    xCHtmlDocWriter oWriter(sOut);
    // Empty text gets no tags at all, so no empty italic element is written.
    EXPECT_EQ("", _Str(oWriter.GetItalic("")));
    EXPECT_EQ("<i>a&lt;</i>", _Str(oWriter.GetItalic("a<")));
    // The HTML writer returns bold text unchanged, with neither tags nor escapes. That is why the
    // type cell of the class page reads plain float.
    EXPECT_EQ("a<", _Str(oWriter.GetBold("a<")));
    oWriter.BlockStart(false);
    oWriter.H3("x");
    EXPECT_EQ("<div  class=\"subblock\">>\n"
              "<a name=\"x\"></a><h3 style=\"cursor:pointer;\" onClick=\"oc(event)\" >x</h3>",
              _Str(sOut));
}

TEST(xDocWriter, WikiClassPage)
{
    // Starts with text in the string to show that the writer appends and does not clear it.
    xCTString<char> sOut("kept\n");
    xCWikiDocWriter oWriter(sOut);
    _WriteClassPage(oWriter);
    // The wiki form has no header, footer or block marks, so BeginDoc, BlockStart, BlockEnd and
    // EndDoc leave no trace. Text is not escaped, and Line keeps the two breaks it was given and
    // adds a third.
    EXPECT_EQ("kept\n"
              "===== xCDoor =====\n"
              "A door <that> opens.\n\n\n"
              "[[#xCProp|Super class]]\n"
              "==== Fields ====\n"
              "^ Name ^ Type ^ Unit ^\n"
              "| Angle | **float** | deg |\n"
              "| //Locked// |  |\n"
              "  * Open\n"
              "{{door.png}}",
              _Str(sOut));
    // Headings lose one equals sign on each side per level: five for H1, four for H2 and three
    // here.
    oWriter.H3("t");
    EXPECT_EQ("", _Str(oWriter.GetBold("")));
    EXPECT_TRUE(sOut.EndsWith(xCTStr<char>("=== t ===\n")));
}
