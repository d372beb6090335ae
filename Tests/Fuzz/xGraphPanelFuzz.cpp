// libFuzzer target: the node-graph panel's outside texts. The first byte
// picks what the rest is: even, a clipboard text pasted into the attached
// graph; odd, a graph file loaded into it. A graph that takes a file saves
// and loads again.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/UI/Values/x2dGraphPanel.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
std::string const& FilePath()
{
    static std::string const s_sPath = "/tmp/xGraphPanelFuzz." + std::to_string(getpid()) + ".xt";
    return s_sPath;
}

bool WriteFile(std::string const& path, char const* data, std::size_t size)
{
    std::FILE* const pFile = std::fopen(path.c_str(), "wb");
    if (!pFile)
        return false;
    bool const bOk = std::fwrite(data, 1, size, pFile) == size;
    return std::fclose(pFile) == 0 && bOk;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size == 0)
        return 0;
    char const* const pRest = reinterpret_cast<char const*>(data + 1);
    xC2dGraph oGraph;
    xC2dGraphPanel* const pPanel = new xC2dGraphPanel();
    pPanel->AttachCurrentGraph(oGraph);
    if (data[0] % 2 == 0)
        pPanel->PasteFromText(xCTStr<char>(std::string(pRest, size - 1).c_str()));
    else if (WriteFile(FilePath(), pRest, size - 1) && pPanel->LoadGraphFromFile(xCTStr<char>(FilePath().c_str())))
    {
        if (!pPanel->SaveGraphToFile(xCTStr<char>(FilePath().c_str())))
            std::abort();
        xC2dGraph oAgain;
        pPanel->DetachCurrentGraph();
        pPanel->AttachCurrentGraph(oAgain);
        if (!pPanel->LoadGraphFromFile(xCTStr<char>(FilePath().c_str())) ||
            oAgain.GetNodes().GetCount() != oGraph.GetNodes().GetCount())
            std::abort();
    }
    std::remove(FilePath().c_str());
    pPanel->DetachCurrentGraph();
    delete pPanel;
    return 0;
}
