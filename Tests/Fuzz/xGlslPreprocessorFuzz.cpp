// libFuzzer target: any bytes as a shader and what it includes. The input is
// cut at zero bytes into a flag byte, the file "main", the files "a.h" and
// "b.h", and definition arguments one per line. The output's lines must be
// what the compiler may receive: not empty, no indentation, no "//" comment;
// every error line has the error form, and a success has none.
#include "Common/Gl/xGlslPreprocessor.h"
#include "Tests/Support/xTestShaderFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{
xCTestShaderFiles g_oShaders;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Each line of the text, without its newline; the text ends with one.
template <class F>
void ForEachLine(std::string_view text, F&& fn)
{
    Check(text.empty() || text.back() == '\n');
    while (!text.empty())
    {
        std::size_t const uEnd = text.find('\n');
        fn(text.substr(0, uEnd));
        text.remove_prefix(uEnd + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view sInput(reinterpret_cast<char const*>(data), size);
    std::vector<std::string> vPieces;
    while (vPieces.size() < 4)
    {
        std::size_t const uEnd = sInput.find('\0');
        vPieces.emplace_back(sInput.substr(0, uEnd));
        if (uEnd == std::string_view::npos)
        {
            sInput = {};
            break;
        }
        sInput.remove_prefix(uEnd + 1);
    }
    vPieces.resize(4);
    bool const bHandleConditions = vPieces[0].empty() || (vPieces[0][0] & 1) == 0;
    g_oShaders.m_oFiles = {{"main", vPieces[1]}, {"a.h", vPieces[2]}, {"lib/b.h", vPieces[3]}};

    std::vector<std::string> vDefines;
    std::string_view sDefines = sInput;
    while (!sDefines.empty() && vDefines.size() < 16)
    {
        std::size_t const uEnd = sDefines.find('\n');
        vDefines.emplace_back(sDefines.substr(0, uEnd));
        sDefines.remove_prefix(uEnd == std::string_view::npos ? sDefines.size() : uEnd + 1);
    }
    std::vector<char const*> vArguments;
    for (std::string const& sDefine : vDefines)
        vArguments.push_back(sDefine.c_str());
    vArguments.push_back(nullptr);

    xCSourcePreprocessor oPre;
    oPre.SetIncludeLoader(g_oShaders.GetLoader());
    xCTString<char> const aFolders[] = {xCTString<char>(), xCTString<char>("lib/")};
    xCTString<char> sOut;
    bool const bOk = oPre.OpenShaderFile("main", sOut, xCTBuffer<xCTString<char> const>(aFolders, 2),
                                         vArguments.data(), bHandleConditions);

    ForEachLine(std::string_view(sOut.Sz(), sOut.GetLength()), [](std::string_view line) {
        Check(!line.empty() && line[0] != ' ' && line[0] != '\t' && line.find("//") == std::string_view::npos);
    });
    std::string_view const sErrors(oPre.GetErrors().Sz(), oPre.GetErrors().GetLength());
    Check(!bOk || sErrors.empty());
    ForEachLine(sErrors, [](std::string_view line) { Check(line.starts_with("Error : ")); });
    return 0;
}
