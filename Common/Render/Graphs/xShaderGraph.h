// Where shader graph files are found: a file identifier (a name without
// folder or extension) resolved to a shader block, a graph or a node file of
// the resource tree, and the chain of graph files open at once, which keeps a
// file that uses itself from being opened without end.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCPixelShaderFxGraph;

class xCShaderGraph
{
public:
    // The first existing of the local and common blocks, graphs and nodes;
    // else the local node file, unchecked. Empty for an empty identifier and,
    // logged, for one that is not a plain name.
    static xCTString<char> GetResolvedFilePath(xCTStr<char> const& id);
    // A plain name: not empty, no separator, drive colon or control
    // character, and neither "." nor "..".
    static bool IsSafeFileId(xCTStr<char> const& id);
    // True when the path names a graph file (".px.xt" or ".sb.xt").
    static bool IsGraphFilePath(xCTStr<char> const& path);

    // A new pixel-shader graph loaded from the file's object "ShaderGraph";
    // null when it does not load. Callers that load graph files from inside
    // others hold the file open (xCShaderGraphFileScope).
    static xCPixelShaderFxGraph* LoadGraphFile(xCTStr<char> const& path);

    // True while a graph file is open only for its plugs: the nodes loaded
    // with it need not bring their own plugs in step with their files.
    static bool IsReadingPlugsOnly();

    // At most this many graph files open inside one another.
    static constexpr unsigned c_uMaxOpenDepth = 32;
};

// Holds a graph file open in the chain of this thread for its lifetime.
// Refused, logged, when the file is open already or the chain is full.
class xCShaderGraphFileScope
{
public:
    // plugsOnly: the file is read for its inputs and outputs alone.
    explicit xCShaderGraphFileScope(xCTStr<char> const& path, bool plugsOnly = false);
    ~xCShaderGraphFileScope();
    xCShaderGraphFileScope(xCShaderGraphFileScope const&) = delete;
    xCShaderGraphFileScope& operator=(xCShaderGraphFileScope const&) = delete;

    bool IsEntered() const { return m_bEntered; }

private:
    bool m_bEntered = false;
    bool m_bPlugsOnly = false;
};
