// Resolving shader graph file identifiers, and the chain of open graph files.
#include "Common/Render/Graphs/xShaderGraph.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"

#include <string>
#include <vector>

namespace
{
// Maps a file identifier to a path by trying a fixed list of folders, loads graph files, and
// tracks which of them are open. The chain and the plugs-only count are per thread and change only
// in the file scope's constructor and destructor. LoadGraphFile does not enter the chain itself,
// so a caller loading from inside another graph must hold a scope and test IsEntered first.
char const* const c_szTag = "xShaderGraph";

// The graph files open on this thread, outermost first, and how many of
// them are read for their plugs alone.
thread_local std::vector<std::string> t_asOpenFiles;
// A count rather than a flag, so a nested plugs-only scope that ends does not clear the state of
// the outer one.
thread_local unsigned t_uPlugsOnlyCount = 0;

xCTString<char> Candidate(xCTStr<char> const& root, char const* folder, xCTStr<char> const& id, char const* extension,
                          bool simplify)
{
    xCTString<char> sPath;
    sPath.Print("%s%s%s%s", root.Sz(), folder, id.Sz(), extension);
    if (simplify)
        xFilePath::SimplifyPath(sPath, false);
    return sPath;
}
} // namespace

bool xCShaderGraph::IsSafeFileId(xCTStr<char> const& id)
{
    if (id.IsEmpty() || id == "." || id == "..")
        return false;
    for (unsigned i = 0; i < id.GetLength(); ++i)
    {
        char const c = id.GetAt(i);
        // The cast matters where char is signed: bytes from 128 up would be negative there and be
        // refused as control characters.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32)
            return false;
    }
    return true;
}

bool xCShaderGraph::IsGraphFilePath(xCTStr<char> const& path)
{
    return path.EndsWith(".px.xt"_xs) || path.EndsWith(".sb.xt"_xs);
}

xCTString<char> xCShaderGraph::GetResolvedFilePath(xCTStr<char> const& id)
{
    if (id.IsEmpty())
        return xCTString<char>();
    if (!IsSafeFileId(id))
    {
        xLog(xSLogLevel::Error, c_szTag, "GetResolvedFilePath: \"%s\" is not a file identifier; it names no file", id.Sz());
        return xCTString<char>();
    }
    xCTStr<char> const oRoot = g_oArchiveManager.GetRootDirectory();
    struct xSPlace
    {
        char const* m_szFolder;
        char const* m_szExtension;
        bool m_bSimplify;
    };
    // The order is the priority. For "blur", a local blur.sb.xt wins over a common one, and a
    // common blur.px.xt wins over a local one.
    static xSPlace const c_aPlaces[] = {
        {"ShaderBlocks/", ".sb.xt", false},
        {"../CommonResources/ShaderBlocks/", ".sb.xt", true},
        {"../CommonResources/ShaderBlocks/", ".px.xt", true},
        {"ShaderBlocks/", ".px.xt", false},
        {"../CommonResources/ShaderNodes/", ".shnode", true},
    };
    for (xSPlace const& rPlace : c_aPlaces)
    {
        xCTString<char> sPath = Candidate(oRoot, rPlace.m_szFolder, id, rPlace.m_szExtension, rPlace.m_bSimplify);
        if (xFile::GetFileExists(sPath.Sz()))
            return sPath;
    }
    return Candidate(oRoot, "ShaderNodes/", id, ".shnode", false);
}

bool xCShaderGraph::IsReadingPlugsOnly() { return t_uPlugsOnlyCount != 0; }

xCShaderGraphFileScope::xCShaderGraphFileScope(xCTStr<char> const& path, bool plugsOnly)
{
    std::string const sPath(path.Sz(), path.GetLength());
    // Compares the exact text, so callers must spell the same file's path the same way each time.
    for (std::string const& sOpen : t_asOpenFiles)
        if (sOpen == sPath)
        {
            xLog(xSLogLevel::Error, c_szTag, "\"%s\" uses itself; it is not opened again", path.Sz());
            return;
        }
    // With 32 files open the next one is refused, and the log gives its depth as 33.
    if (t_asOpenFiles.size() >= xCShaderGraph::c_uMaxOpenDepth)
    {
        xLog(xSLogLevel::Error, c_szTag, "\"%s\" is nested %u graph files deep; it is not opened", path.Sz(),
             unsigned(t_asOpenFiles.size()) + 1);
        return;
    }
    t_asOpenFiles.push_back(sPath);
    m_bEntered = true;
    m_bPlugsOnly = plugsOnly;
    t_uPlugsOnlyCount += plugsOnly ? 1 : 0;
}

xCShaderGraphFileScope::~xCShaderGraphFileScope()
{
    // A refused scope pushed nothing, so popping here would remove another scope's entry.
    if (!m_bEntered)
        return;
    // Removes the last entry, not a named one, so scopes must end in the reverse order of their
    // creation.
    t_asOpenFiles.pop_back();
    t_uPlugsOnlyCount -= m_bPlugsOnly ? 1 : 0;
}

xCPixelShaderFxGraph* xCShaderGraph::LoadGraphFile(xCTStr<char> const& path)
{
    xCPixelShaderFxGraph* const pGraph = new xCPixelShaderFxGraph();
    xCTextLoader oLoader;
    // On success the caller owns the graph; a failed open or read deletes it, so no half-loaded
    // graph gets out.
    if (oLoader.Open(path) && oLoader.ProcessObjectAndPointers(*pGraph, "ShaderGraph"))
        return pGraph;
    delete pGraph;
    return nullptr;
}
