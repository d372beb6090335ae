// What the README shows a newcomer to run: the scripts it gives "saved as"
// a file, with the command line it says each "runs with".
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace xLauncherReadme
{
struct xSScript
{
    std::string m_sName;
    // The script's lines, without their indentation.
    std::string m_sText;
    // The words of the command after it, split as a shell splits them.
    std::vector<std::string> m_vCommand;
};

inline std::string ReadReadme()
{
    std::ifstream oIn(X_SOURCE_DIR "/README.md", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
}

// The words of a command, double quotes grouping.
inline std::vector<std::string> SplitCommand(std::string const& command)
{
    std::vector<std::string> vWords;
    std::string sWord;
    bool bQuoted = false, bAny = false;
    for (char const c : command)
    {
        if (c == '"')
        {
            bQuoted = !bQuoted;
            bAny = true;
        }
        else if (!bQuoted && (c == ' ' || c == '\n'))
        {
            if (bAny)
                vWords.push_back(sWord);
            sWord.clear();
            bAny = false;
        }
        else
        {
            sWord += c;
            bAny = true;
        }
    }
    if (bAny)
        vWords.push_back(sWord);
    return vWords;
}

// Every "saved as `NAME`:" followed by an indented block, and the command of
// the "runs with `...`" that comes next (empty when none does).
inline std::vector<xSScript> FindScripts(std::string const& readme)
{
    std::vector<xSScript> vScripts;
    // "as `" after "saved" and the spaces or line break between them.
    std::string const sMark = "as `";
    auto const IsSaved = [&readme](std::string::size_type at) {
        std::string::size_type const uWord = readme.find_last_not_of(" \n", at - 1);
        return uWord != std::string::npos && uWord >= 4 && readme.compare(uWord - 4, 5, "saved") == 0;
    };
    auto const Next = [&](std::string::size_type from) {
        std::string::size_type uAt = readme.find(sMark, from);
        while (uAt != std::string::npos && (uAt == 0 || !IsSaved(uAt)))
            uAt = readme.find(sMark, uAt + 1);
        return uAt;
    };
    for (std::string::size_type uAt = Next(0); uAt != std::string::npos; uAt = Next(uAt + 1))
    {
        std::string::size_type const uNameEnd = readme.find('`', uAt + sMark.size());
        std::string::size_type uLine = readme.find('\n', uNameEnd);
        if (uNameEnd == std::string::npos || uLine == std::string::npos)
            continue;
        xSScript oScript;
        oScript.m_sName = readme.substr(uAt + sMark.size(), uNameEnd - uAt - sMark.size());
        // Past the blank line, the lines indented further than the text.
        std::istringstream oIn(readme.substr(uLine + 1));
        std::string sLine;
        std::getline(oIn, sLine);
        while (std::getline(oIn, sLine) && sLine.rfind("      ", 0) == 0)
            oScript.m_sText += sLine.substr(sLine.find_first_not_of(' ')) + "\n";
        std::string::size_type const uRuns = readme.find("runs with `", uLine);
        if (uRuns != std::string::npos && Next(uAt + 1) > uRuns)
        {
            std::string::size_type const uStart = uRuns + 11;
            std::string const sCommand = readme.substr(uStart, readme.find('`', uStart) - uStart);
            oScript.m_vCommand = SplitCommand(sCommand);
        }
        vScripts.push_back(oScript);
    }
    return vScripts;
}

inline xSScript FindScript(std::string const& name)
{
    for (xSScript const& rScript : FindScripts(ReadReadme()))
        if (rScript.m_sName == name)
            return rScript;
    return xSScript();
}
} // namespace xLauncherReadme
