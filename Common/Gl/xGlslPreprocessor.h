// The GLSL source preprocessor: turns one shader source into the text the GL
// compiler receives. It expands '#include "name"' in place, keeps a table of
// defined names to evaluate #if/#elif/#else/#endif/#ifdef/#ifndef itself,
// drops what they exclude, and strips "//" comments, blank lines and
// indentation. Definition lines pass through: GL expands the macros, so the
// length of their expansion is measured here and a source whose expansion
// would flood the compiler is refused. A macro with parameters is measured
// where its arguments follow it on the same line.
//
// How to call it (one object per compiled stage):
//   bool LoadShaderText(xCTStr<char> const& path, xCTString<char>& text); // your loader
//   xCSourcePreprocessor oPre;
//   oPre.SetIncludeLoader(xCSourcePreprocessor::xCIncludeLoader(&LoadShaderText));
//   xCTString<char> aFolders[] = {"", "Common/"};
//   char const* aszDefines[] = {"-DX_GLSL=1", "-DQUALITY=2", nullptr};
//   xCTString<char> sOut;
//   if (!oPre.OpenShaderFile("water.px", sOut, xCTBuffer<xCTString<char>>(aFolders, 2), aszDefines, true))
//       ... compile failed; oPre.GetErrors() holds "Error : {0} at {1}" lines
// The loader answers false when the path does not exist or cannot be read;
// names are tried as each folder followed by the name, in order.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class xCSourcePreprocessor
{
public:
    // Loads the whole file at the path into the text; false when it is absent
    // or unreadable.
    using xCIncludeLoader = xCTCall2<xCTStr<char> const&, xCTString<char>&, bool>;

    // One open conditional block.
    class xCIfDefInfo
    {
    public:
        // Pushed by an else-if: it continues the block of the entry below it.
        bool m_bElif = false;
        // Lines under this entry are kept, as far as this entry decides.
        bool m_bActive = true;
    };

    // Lines longer than this (before their newline) fail the file.
    static constexpr unsigned c_uMaxLineLength = 8194;
    // Files open at once: the top file and its nested includes.
    static constexpr unsigned c_uMaxIncludeDepth = 32;
    // Open conditional entries at once (an else-if adds one to its block).
    static constexpr unsigned c_uMaxIfDepth = 1024;
    // Macros expanding macros, from the name in the code down.
    static constexpr unsigned c_uMaxMacroDepth = 64;
    // The text the compiler would see once GL has expanded the macros.
    static constexpr unsigned c_uMaxExpandedLength = 4u << 20;
    // Measuring steps, for all the file's lines together.
    static constexpr unsigned c_uMaxExpansionSteps = 1u << 20;
    // Lines a call left open keeps together, at most, before it is measured.
    static constexpr unsigned c_uMaxOpenCallLength = 64u << 10;

    xCSourcePreprocessor() = default;

    // The loader files are read through; without one, device files are read.
    void SetIncludeLoader(xCIncludeLoader const& loader) { m_oLoader = loader; }
    // Reads a device file (the default loader).
    static bool LoadDeviceFile(xCTStr<char> const& path, xCTString<char>& text);

    // Appends the expanded text of the file to out. Definition arguments that
    // begin with "-D" are recorded ("-DNAME=VALUE" or "-DNAME"); others are
    // ignored. False when a file is missing, unreadable, has an over-long line
    // or a byte-order mark before "#", when conditionals nest too deep or stay
    // open at the end, when the expanded text would be too long, or when any
    // error was logged.
    bool OpenShaderFile(xCTStr<char> const& file, xCTString<char>& out, xCTBuffer<xCTString<char> const> const& folders,
                        char const* const* defines, bool handleConditions);
    // The folder is the path's directory part, the file its name part.
    bool OpenShaderFile(xCTStr<char> const& path, xCTString<char>& out, char const* const* defines,
                        bool handleConditions);

    // One line per error: "Error : <message> at <text>".
    xCTString<char> const& GetErrors() const { return m_sErrors; }
    // The value of the first entry of that name; false when none.
    bool FindDefine(xCTStr<char> const& name, xCTString<char>& value) const;

    // The pieces, public for their tests.
    bool ParseShaderFile(xCTStr<char> const& name, xCTString<char>& out);
    void ScanCmdLineDefine(xCTStr<char> const& text);
    void ScanCodeDefine(xCTStr<char> const& text);
    bool TestIfCondition(xCTStr<char> const& text);
    xCTString<char> DecodeValue(xCTStr<char> const& text);
    static void TrimComment(xCTStr<char> const& text, xCTStr<char>& out);
    static xCTStr<char> SkipWhite(xCTStr<char> const& text);
    void LogErrorAtCurrentLine(xCTStr<char> const& message, xCTStr<char> const& text);
    bool IsCurrentCodeActive() const;

private:
    struct xSDefine
    {
        xCTString<char> m_sName;
        xCTString<char> m_sValue;
    };
    // A macro as GL will expand it; an object-like one's expanded length is
    // remembered until any definition changes.
    struct xSMacro
    {
        std::string m_sValue;
        std::vector<std::string> m_vsParameters;
        bool m_bFunction = false;
        std::uint64_t m_u64Length = 0;
        unsigned m_uGeneration = 0;
        bool m_bExpanding = false;
    };

    // False when the line ends the file: a failed include.
    bool _ProcessLine(xCTStr<char> const& line, xCTString<char>& out);
    bool _Include(xCTStr<char> const& directive, xCTString<char>& out);
    int _FindDefine(xCTStr<char> const& name) const;
    void _Else(xCTStr<char> const& directive);
    void _End(xCTStr<char> const& directive);
    bool _Load(xCTStr<char> const& path, xCTString<char>& text) const;
    bool _PushIf(bool elif, bool active, xCTStr<char> const& directive);
    void _FlipTop();
    void _PopIf();
    void _DefineMacro(xCTStr<char> const& text);
    void _UndefineMacro(xCTStr<char> const& name);
    // Adds the line's length, its macros expanded, to the output's; false
    // (logged) when that grows past the limit or macros nest too deep.
    bool _Emit(xCTStr<char> const& line, bool expand, xCTString<char>& out);
    // Inside a macro with parameters, the expanded lengths of its arguments.
    struct xSArgument
    {
        std::string_view m_sName;
        std::uint64_t m_u64Length;
    };
    bool _ExpandedLength(std::string_view text, unsigned depth, std::vector<xSArgument> const* arguments,
                         std::uint64_t& length);
    // The macro with parameters that the name becomes when it is the last
    // name of what it expands to (through names without parameters); null
    // when none.
    xSMacro* _TailFunction(std::string_view name, unsigned depth);
    // Adds the expanded length of a macro without parameters (remembered
    // until a definition changes).
    bool _ObjectLength(xSMacro& macro, std::string_view name, unsigned depth, std::uint64_t& length);

    char const* const* m_pDefines = nullptr;
    xCTVector<xCTString<char>> m_vIncludeFolders;
    xCTVector<xCIfDefInfo> m_vIfDefStack;
    // Entries of the stack that are not active: code is kept when none is.
    unsigned m_uInactiveIfs = 0;
    // Where the outermost open conditional began.
    xCTString<char> m_sFirstIfFile;
    unsigned m_uFirstIfLine = 0;
    unsigned m_uCurrentLine = 0;
    // Looked up by the names' views, without a copy.
    struct xSNameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, xSMacro, xSNameHash, std::equal_to<>> m_oMacros;
    unsigned m_uMacroGeneration = 1;
    std::uint64_t m_u64ExpandedLength = 0;
    // Names visited while measuring: arguments that keep their length but
    // are expanded again and again cost time without growing the text.
    std::uint64_t m_u64ExpansionSteps = 0;
    // A call left open at a line's end takes the next lines until it closes:
    // the lines so far, already counted at their own length.
    std::string m_sOpenCall;
    // Set by the measure: a call at the top is open at the text's end.
    bool m_bCallOpenAtEnd = false;
    xCTVector<xSDefine> m_oDefines;
    xCTString<char> m_sErrors;
    bool m_bHandleConditions = true;
    xCIncludeLoader m_oLoader;
    // The paths of the files being read, outermost first.
    xCTVector<xCTString<char>> m_vOpenFiles;
};
