// Node files: the plug header, the body, and a node's plugs and code read
// from a node file or a graph file.
#include "Common/Render/Graphs/xShaderNodeFile.h"

#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xShaderGraph.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace
{
// Lines end at a line feed; a carriage return cuts its line.
template <class TVisit>
void ForEachLine(xCTStr<char> const& text, TVisit&& visit)
{
    // Text "a\r\nb" gives the visits "a" and "b"; a line feed at the very end adds no empty last
    // line, and empty text gives no visit. A visitor returning false ends the walk.
    char const* p = text.Sz();
    char const* const pEnd = p + text.GetLength();
    while (p < pEnd)
    {
        char const* pLineEnd = static_cast<char const*>(std::memchr(p, '\n', size_t(pEnd - p)));
        if (!pLineEnd)
            pLineEnd = pEnd;
        // The search stays within the line, so in "a\rb\nc" only "b" is lost and "c" is still
        // visited.
        char const* const pCut = static_cast<char const*>(std::memchr(p, '\r', size_t(pLineEnd - p)));
        if (!visit(std::string(p, pCut ? pCut : pLineEnd)))
            return;
        p = pLineEnd + 1;
    }
}

// Looks at the first two characters only: a line with blanks before its "//" counts as code, which
// ends the plug header and stays in the body.
bool IsComment(std::string const& line) { return line.size() >= 2 && line[0] == '/' && line[1] == '/'; }

// The first three words after "//"; false with fewer.
bool ThreeWords(std::string const& line, std::string (&words)[3])
{
    // Starts right after the slashes, so "//IN float x" reads like "// IN float x". Words after
    // the third are ignored.
    size_t uAt = 2;
    for (std::string& sWord : words)
    {
        uAt = line.find_first_not_of(" \t\v\f", uAt);
        if (uAt == std::string::npos)
            return false;
        size_t const uEnd = line.find_first_of(" \t\v\f", uAt);
        sWord = line.substr(uAt, uEnd == std::string::npos ? std::string::npos : uEnd - uAt);
        uAt = uEnd == std::string::npos ? line.size() : uEnd;
    }
    return true;
}

// Gives the plug classes' constructors one common signature, so that the table below can hold them
// as function pointers.
template <class TPlug>
xI2dGraphPlug* New()
{
    return new TPlug();
}

// The plug class of each type word.
struct xSPlugType
{
    char const* m_szType;
    xI2dGraphPlug* (*m_pfNew)();
};
xSPlugType const c_aPlugTypes[] = {
    {"texture", &New<xCShaderGraphPlugTexture>}, {"cubeMapTexture", &New<xCShaderGraphPlugCubeMapTexture>},
    {"float", &New<xC2dGraphPlugFloat>},         {"float2", &New<xC2dGraphPlugFloat2>},
    {"float3", &New<xC2dGraphPlugFloat3>},       {"float4", &New<xC2dGraphPlugColor>},
    {"bool", &New<xC2dGraphPlugBool>},           {"matrix4", &New<xC2dGraphPlugMatrix4>},
};

// Matches the type word without regard to case and returns a new heap object, or null for an
// unknown word.
xI2dGraphPlug* NewPlug(std::string const& type)
{
    for (xSPlugType const& rType : c_aPlugTypes)
        if (!strcasecmp(type.c_str(), rType.m_szType))
            return rType.m_pfNew();
    return nullptr;
}

// The braces are part of the search, so plug "uv" changes "{uv}" but neither "{uv2}" nor a bare
// "uv".
void MakeNamesBare(xCTString<char>& text, xCTVector<xI2dGraphPlug*> const& plugs)
{
    for (xI2dGraphPlug const* pPlug : plugs)
    {
        xCTString<char> sBraced;
        sBraced.Print("{%s}", pPlug->m_sName.Sz());
        text.Replace(sBraced, pPlug->m_sName);
    }
}

} // namespace

// The header ends at the first line that is not a comment or has fewer than three words, an empty
// line included. A first line "// Blur" therefore hides all plugs below it, while "// Blurs the
// picture" is merely skipped.
void xShaderNodeFile::ReadPlugs(xCTStr<char> const& text, xI2dGraphNode& node)
{
    ForEachLine(text, [&](std::string const& line) {
        std::string asWords[3];
        if (!IsComment(line) || !ThreeWords(line, asWords))
            return false;
        bool const bIn = !strcasecmp(asWords[0].c_str(), "IN");
        bool const bOut = !strcasecmp(asWords[0].c_str(), "OUT");
        // The plug is created only once the direction is known, so a skipped line leaves no object
        // behind.
        xI2dGraphPlug* const pPlug = bIn || bOut ? NewPlug(asWords[1]) : nullptr;
        if (!pPlug)
            return true;
        xCTStr<char> const oName(asWords[2]);
        if (bIn)
            node._AddInPlug(*pPlug, oName);
        else
            node._AddPlugOut(*pPlug, oName);
        return true;
    });
}

// Comment and empty lines are dropped throughout the text, not just in the header. With a plug
// "a", the line "x = {a};" becomes a tab, "x = a;" and a line feed.
xCTString<char> xShaderNodeFile::BuildBody(xCTStr<char> const& text, xI2dGraphNode const& node)
{
    xCTString<char> sBody;
    ForEachLine(text, [&](std::string const& line) {
        if (!line.empty() && !IsComment(line))
        {
            sBody.AddChar('\t');
            sBody.AddStr(xCTStr<char>(line));
            sBody.AddChar('\n');
        }
        return true;
    });
    MakeNamesBare(sBody, node.m_vpInPlugs);
    MakeNamesBare(sBody, node.m_vpOutPlugs);
    return sBody;
}

bool xShaderNodeFile::ReadFile(xCTStr<char> const& path, std::string& text)
{
    text.clear();
    if (path.IsEmpty())
        return false;
    // Opened as binary so that the bytes read match the file size; carriage returns thus arrive
    // here and are cut by the line walk.
    FILE* pFile = nullptr;
    if (!xFile::OpenFile(pFile, path.Sz(), xCFileOpen::BinaryReadExisting))
        return false;
    unsigned uSize = 0;
    bool bRead = xFile::GetFileSize(pFile, uSize);
    if (bRead)
    {
        text.resize(uSize);
        bRead = xFile::ReadFile(pFile, text.data(), uSize);
    }
    xFile::CloseFile(pFile);
    // A failed read may have left the text resized or partly filled, so callers get it empty.
    if (!bRead)
        text.clear();
    return bRead;
}

bool xI2dGraphNode::LoadPlugsFromFile(xCTStr<char> const& path)
{
    // The old plugs go before anything is opened, so a failed load leaves the node without plugs.
    RemoveAllPlugs();
    if (xCShaderGraph::IsGraphFilePath(path))
    {
        // The scope lasts until this branch returns, covering both the load and the handover of
        // plugs; a scope that is not entered makes the load fail.
        xCShaderGraphFileScope const oScope(path, true);
        xCPixelShaderFxGraph* const pGraph = oScope.IsEntered() ? xCShaderGraph::LoadGraphFile(path) : nullptr;
        if (!pGraph)
            return false;
        for (xCTVector<xI2dGraphPlug*>* pList : {&pGraph->m_vpInPlugs, &pGraph->m_vpOutPlugs})
        {
            xCTVector<xI2dGraphPlug*>& rOwn = pList == &pGraph->m_vpInPlugs ? m_vpInPlugs : m_vpOutPlugs;
            for (xI2dGraphPlug* pPlug : *pList)
            {
                // The plug objects themselves move over, so each must point back to its new node.
                pPlug->m_pNode = this;
                rOwn.AddCopy(pPlug);
            }
            // Emptied before the graph is deleted, so that it no longer lists plugs that this node
            // now holds.
            pList->Clear();
        }
        delete pGraph;
        return true;
    }
    std::string sText;
    if (!xShaderNodeFile::ReadFile(path, sText))
        return false;
    xShaderNodeFile::ReadPlugs(xCTStr<char>(sText), *this);
    return true;
}

// Reads the file anew and replaces names by the node's current plugs, so these must be loaded
// first. An unreadable file adds nothing to the output.
void xI2dGraphNode::GenerateFromFile(xCTStr<char> const& path, xC2dGraphOutput& output) const
{
    std::string sText;
    if (xShaderNodeFile::ReadFile(path, sText))
        output.m_sText.AddStr(xShaderNodeFile::BuildBody(xCTStr<char>(sText), *this));
}
