// The path a layout level's bytes take into a screen: loaded into a
// description window on the given desktop, built, one frame of window
// updates and drawing into a recorder, then destroyed. Shared by the fuzz
// target and the tests that replay its seeds.
#pragma once

#include "Common/Game/Levels/xGameStream.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/Support/xRecording2dModule.h"

#include <cstdint>
#include <cstdio>
#include <string>

// True when the level held a layout object; a damaged one gives false and a
// window with no layout. textPath is where the text form is written to be read.
inline bool xRun2dLayoutLevel(xCUIWindowMgr& mgr, xCUIDesktop& desktop, xCRecording2dModule& recorder,
                              xIRenderWindow* renderWindow, std::uint8_t const* data, std::size_t size, bool text,
                              std::string const& textPath)
{
    xCGameStream oStream;
    if (text)
    {
        std::FILE* const pFile = std::fopen(textPath.c_str(), "wb");
        if (!pFile)
            return false;
        if (size != 0)
            std::fwrite(data, 1, size, pFile);
        std::fclose(pFile);
        oStream.SetTextPath(xCTStr<char>(textPath.c_str()));
    }
    else if (size != 0)
        oStream.GrabBinaryData().Write(data, unsigned(size));
    auto* const pWindow = new xC2dWindowDescWindow();
    desktop.AddChild(*pWindow);
    pWindow->SetSize(desktop.GetSize(), true);
    bool const bLoaded = pWindow->LoadAndBuildFromLevel(oStream, ""_xs) && pWindow->GetRootDesc() != nullptr;
    xSTime oTime;
    oTime.Increment(1.0f / 60.0f);
    mgr.CallWindowUpdates(oTime);
    xCUiDrawer oDrawer(&recorder);
    oDrawer.RenderDesktopToView(desktop, xCTResourcePtr<xCGfxView>(), renderWindow);
    pWindow->DestroyAndDelete();
    // The delayed deletions of the frame.
    oTime.Increment(1.0f / 60.0f);
    mgr.CallWindowUpdates(oTime);
    if (text)
        std::remove(textPath.c_str());
    return bLoaded;
}
