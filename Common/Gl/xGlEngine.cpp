// The GL ES engine.
#include "Common/Gl/xGlEngine.h"

#include "Common/Engine/xGame.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Application/xDevice.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xCrc.h"
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlImRenderer.h"
#include "Common/Gl/xGlRenderWindow.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlTexture.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Module/x2dDrawer.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/UI/xUICheckBox.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUiDrawer.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Platform/Android/xAndroidHooks.h"

#include <EGL/egl.h>

#include <cstdio>
#include <ctime>

// Drives the GL ES back end from start-up to shut-down. Registration creates the render module and
// gives the Android layer plain functions for GPU context loss and return; these find the modules
// and the engine through their singletons, so they carry no engine pointer. Graphics
// initialisation makes the main window current before the late modules start, then attaches the
// game's pipeline to that window's view. Each step runs the engine's own work first and then draws
// and swaps the windows. A requested screenshot is read back between drawing and swapping and goes
// through a PNG writer that builds the whole file in memory.
xREGISTER_CLASS(xGlEngine);

namespace
{
constexpr char const* c_szTag = "xGlEngine";

// Gives null both when there is no engine and when the running engine is of another type, so
// callers test the result.
xGlEngine* GetGlEngine()
{
    return dynamic_cast<xGlEngine*>(xIEngine::GetInstance());
}

void On2dContextLost()
{
    if (xI2dRenderModule* const pModule = xCTSingleton<xI2dRenderModule>::GetInstance())
        pModule->HardwareContextLost();
}

void On2dContextRestored()
{
    xI2dRenderModule* const pModule = xCTSingleton<xI2dRenderModule>::GetInstance();
    if (!pModule)
        return;
    pModule->HardwareContextRestored();
    // The program check needs the GL module's own getters; another 2-D module has been restored by
    // now and simply gets no log line.
    xCGl2dRenderModule const* const pGl = dynamic_cast<xCGl2dRenderModule const*>(pModule);
    if (!pGl)
        return;
    bool const bLoaded = pGl->GetTextureColorShader().IsLoaded() && pGl->GetSplitAlphaShader().IsLoaded();
    xLog(bLoaded ? xSLogLevel::Info : xSLogLevel::Error, c_szTag, "2-D programs after the context restore: %s",
         bLoaded ? "both loaded" : "not loaded");
}

void On3dContextLost()
{
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
    {
        // The loss is handled before the flag goes up, and On3dContextRestored lowers the flag
        // before it calls the restore. Neither handler therefore runs with the flag raised by this
        // pair.
        pModule->HardwareContextLost();
        pModule->SetHardwareContextLost(true);
    }
}

void On3dContextRestored()
{
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
    {
        pModule->SetHardwareContextLost(false);
        pModule->HardwareContextRestored();
    }
    // Runs after the module's restore, so a framebuffer name that the main view's record holds by
    // then is deleted and zeroed.
    if (xGlEngine* const pEngine = GetGlEngine())
        pEngine->_ReleaseMainViewFramebuffer();
}

// PNG pieces: big-endian numbers and chunks with their CRC.
void PutU32(xCTVector<xUInt8>& out, xUInt32 value)
{
    // Shifts of 24, 16, 8 and 0 put the highest byte first: 0x00000102 is stored as 00 00 01 02.
    for (int iShift = 24; iShift >= 0; iShift -= 8)
        out.AddCopy(xUInt8(value >> iShift));
}

void PutChunk(xCTVector<xUInt8>& out, char const* type, xCTVector<xUInt8> const& data)
{
    // The length counts the data alone, without the type or the CRC, so the empty IEND chunk
    // stores 0.
    PutU32(out, data.GetCount());
    // Marks the first byte after the length, because a PNG CRC covers the type and the data but
    // not the length.
    unsigned const uStart = out.GetCount();
    for (int i = 0; i < 4; ++i)
        out.AddCopy(xUInt8(type[i]));
    for (xUInt8 u8 : data)
        out.AddCopy(u8);
    // The CRC is computed in full before PutU32 appends anything, so the pointer into the vector
    // is still valid and the CRC does not include itself.
    PutU32(out, xCrc32(out.GetData() + uStart, out.GetCount() - uStart, 0));
}
} // namespace

bool _xGlGameWindowHasFocus()
{
    return xAndroid::HasFocus() && !xAndroid::GetContextJustRestored();
}

int xGlLogIfError(int)
{
    return 0;
}

int _xGlLogIfError2(int)
{
    return 0;
}

bool xGlWritePngRgb(xCTStr<char> const& path, xCUInt2 const& size, xCTVector<xUInt8> const& pixels)
{
    xUInt32 const u32Row = size.m_uX * 3;
    // A 2 x 2 image needs 12 bytes. A longer buffer is accepted and its tail ignored; a shorter
    // one is refused before any file is opened.
    if (size.m_uX == 0 || size.m_uY == 0 || pixels.GetCount() < u32Row * size.m_uY)
        return false;
    // The rows with their filter byte 0, in stored (uncompressed) deflate
    // blocks of at most 65535 bytes.
    xCTVector<xUInt8> vRaw;
    // Each row grows by one byte: 100 x 50 pixels give (300 + 1) * 50 = 15050 raw bytes.
    for (xUInt32 y = 0; y < size.m_uY; ++y)
    {
        vRaw.AddCopy(0);
        for (xUInt32 i = 0; i < u32Row; ++i)
            vRaw.AddCopy(pixels[y * u32Row + i]);
    }
    xCTVector<xUInt8> vZlib;
    // The two-byte zlib header: deflate with a 32 KB window, then a check value that makes 0x7801
    // a multiple of 31, as readers demand.
    vZlib.AddCopy(0x78);
    vZlib.AddCopy(0x01);
    // The two running sums of Adler-32, which start at 1 and 0. They take in the raw bytes only,
    // not the block headers written between them.
    xUInt32 u32A = 1, u32B = 0;
    for (xUInt32 u32At = 0; u32At < vRaw.GetCount() || u32At == 0;)
    {
        // A stored block's length field has 16 bits. 150000 raw bytes become blocks of 65535,
        // 65535 and 18930, and only the third is marked as last.
        xUInt32 const u32Length = std::min<xUInt32>(65535, vRaw.GetCount() - u32At);
        bool const bLast = u32At + u32Length == vRaw.GetCount();
        // Bit 0 is the last-block flag and the two type bits above it are 0 for "stored". The
        // length of a stored block starts on a byte boundary, so a whole byte can serve as the
        // header.
        vZlib.AddCopy(bLast ? 1 : 0);
        // The length goes low byte first, followed by its complement as a check: 18930 is 0x49F2,
        // written as F2 49 0D B6.
        vZlib.AddCopy(xUInt8(u32Length & 0xFF));
        vZlib.AddCopy(xUInt8(u32Length >> 8));
        vZlib.AddCopy(xUInt8(~u32Length & 0xFF));
        vZlib.AddCopy(xUInt8((~u32Length >> 8) & 0xFF));
        for (xUInt32 i = 0; i < u32Length; ++i)
        {
            xUInt8 const u8 = vRaw[u32At + i];
            vZlib.AddCopy(u8);
            // Reducing at each byte keeps both sums below 65536, so they fit side by side in the
            // 32-bit checksum.
            u32A = (u32A + u8) % 65521;
            u32B = (u32B + u32A) % 65521;
        }
        u32At += u32Length;
        if (bLast)
            break;
    }
    // The checksum is big-endian, unlike the block lengths above.
    PutU32(vZlib, (u32B << 16) | u32A);

    xCTVector<xUInt8> vHeader;
    PutU32(vHeader, size.m_uX);
    PutU32(vHeader, size.m_uY);
    // 8 bits, RGB, deflate, no filter choice, no interlace.
    static constexpr xUInt8 c_au8Format[5] = {8, 2, 0, 0, 0};
    for (xUInt8 const u8 : c_au8Format)
        vHeader.AddCopy(u8);
    xCTVector<xUInt8> vFile;
    static constexpr xUInt8 c_au8Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (xUInt8 const u8 : c_au8Signature)
        vFile.AddCopy(u8);
    // The order is fixed by the format: the header chunk comes first and the empty end chunk last.
    PutChunk(vFile, "IHDR", vHeader);
    PutChunk(vFile, "IDAT", vZlib);
    PutChunk(vFile, "IEND", xCTVector<xUInt8>());

    std::FILE* const pFile = std::fopen(path.Sz(), "wb");
    if (!pFile)
        return false;
    bool const bWritten = std::fwrite(vFile.GetData(), 1, vFile.GetCount(), pFile) == vFile.GetCount();
    // fclose stands first in the expression so that the file is closed even after a short write.
    // Its result counts too, since buffered bytes may fail only when they are flushed.
    return std::fclose(pFile) == 0 && bWritten;
}

xGlEngine::~xGlEngine()
{
    // The loop walks its own copy of the window list, so removing a window cannot disturb the
    // iteration.
    for (xIRenderWindow* pWindow : xCTVector<xIRenderWindow*>(GetRenderWindows()))
        RemoveRenderWindow(*pWindow);
    UnregisterPlatformSpecificModules();
}

xIRenderWindow* xGlEngine::AddRenderWindow(xCUIWindowMgr& windowMgr, xCUInt2 const& size, bool fullScreen,
                                           xCTStr<char> const& screen, bool, bool)
{
    // The window is handed over as a raw pointer and lives until _RemoveRenderWindow deletes it.
    xCGlRenderWindow* const pWindow = new xCGlRenderWindow();
    pWindow->Create(windowMgr, size, fullScreen, screen, false, false);
    _AddRenderWindowToList(pWindow);
    if (xCUIWindow* const pDesktop = pWindow->GetDesktop())
        pDesktop->SetFlags(xCUIWindow::c_u8FlagEngineDesktop, true);
    return pWindow;
}

void xGlEngine::_RemoveRenderWindow(xIRenderWindow* window)
{
    // The window is closed while its desktop is still attached; only then is the desktop cleared
    // and the window deleted. The pointer must not be null.
    if (xCGlRenderWindow* const pWindow = dynamic_cast<xCGlRenderWindow*>(window))
        pWindow->Close();
    window->_ClearDesktop();
    delete window;
}

void xGlEngine::UpdateDbgCheckboxes()
{
    for (unsigned i = 0; i < m_vpDebugCheckBoxes.GetCount(); ++i)
        m_vpDebugCheckBoxes[i]->SetChecked(*m_vpbDebugFlags[i]);
}

void xGlEngine::AddDebugCheckBox(xCUICheckBox& checkBox, bool& flag)
{
    // Both lists grow together, so one index names a box and its flag. Only addresses are kept:
    // the box and the flag must outlive their entries, which stay until OnShutDownMain.
    m_vpDebugCheckBoxes.AddCopy(&checkBox);
    m_vpbDebugFlags.AddCopy(&flag);
}

void xGlEngine::OnDebugCheckBoxPressed(unsigned index)
{
    if (index >= m_vpbDebugFlags.GetCount())
        return;
    *m_vpbDebugFlags[index] = !*m_vpbDebugFlags[index];
}

void xGlEngine::RegisterPlatformSpecificModules()
{
    // A repeated call keeps the existing module and just sets the same hooks again.
    if (!m_pRenderModule)
        m_pRenderModule = new xCGlslRenderModule();
    xAndroid::xSPlatformHooks& rHooks = xAndroid::GetPlatformHooks();
    rHooks.m_pf2dContextLost = &On2dContextLost;
    rHooks.m_pf3dContextLost = &On3dContextLost;
    rHooks.m_pfGlStateReset = &xIGlRenderModule::InitStatesForNewContext;
    rHooks.m_pf2dContextRestored = &On2dContextRestored;
    rHooks.m_pf3dContextRestored = &On3dContextRestored;
}

void xGlEngine::UnregisterPlatformSpecificModules()
{
    // The hooks are cleared before the module is deleted, so the platform layer cannot call them
    // with a deleted module behind them. A second call, such as the destructor's after an explicit
    // one, finds null and leaves the hooks alone.
    if (m_pRenderModule)
    {
        xAndroid::xSPlatformHooks& rHooks = xAndroid::GetPlatformHooks();
        rHooks.m_pf2dContextLost = nullptr;
        rHooks.m_pf3dContextLost = nullptr;
        rHooks.m_pfGlStateReset = nullptr;
        rHooks.m_pf2dContextRestored = nullptr;
        rHooks.m_pf3dContextRestored = nullptr;
    }
    delete m_pRenderModule;
    m_pRenderModule = nullptr;
}

void xGlEngine::OnInitializeMain()
{
    GrabConfigSignal().Add(xCConfigSignal::xCCall(this, &xGlEngine::_OnGlConfigFileModified));
    xPlatform::SetHasFocusFunction(&_xGlGameWindowHasFocus);
}

void xGlEngine::OnShutDownMain()
{
    m_hMainView = xCTResourcePtr<xCGfxView>();
    m_vpDebugCheckBoxes.Clear();
    m_vpbDebugFlags.Clear();
    // The callback is named by the same object and method as in OnInitializeMain; the two must
    // stay in step.
    GrabConfigSignal().Remove(xCConfigSignal::xCCall(this, &xGlEngine::_OnGlConfigFileModified));
    xPlatform::SetHasFocusFunction(nullptr);
}

void xGlEngine::OnInitializeGraphics()
{
    xIRenderWindow* const pWindow = AddRenderWindow(*GetWindowMgr(), m_oStartPosition, m_bStartFullScreen,
                                                    m_sStartScreen, m_bStartOnScreenDevice, false);
    pWindow->SetTitle(GetEngineName());
    _SetMainRenderWindow(pWindow);
    // The window's state cache is the one the modules initialise.
    pWindow->SetCurrent();
    for (xIEngineModule* pModule : GetModules())
        if (pModule->_HackLoadAfter())
            pModule->InitializeModule();
    // Called directly so that the swap interval is set now instead of at the next change of the
    // config file.
    _OnGlConfigFileModified(GrabEngineConfigFile());

    xCTResourcePtr<xCGfxView> const& hView = static_cast<xCGlRenderWindow*>(pWindow)->GetGfxViewHandle();
    if (xIGame* const pGame = GetCurrentGame())
    {
        pGame->SetupRenderPipeline(hView, xSGameRenderPipelineMode::eDefault);
        if (xCRenderPipeline* const pPipeline = hView ? hView->GetRenderPipeline() : nullptr)
            pPipeline->_ComputeLayersOrdering();
    }
    // Stored before _ReleaseMainViewFramebuffer, which reads this handle.
    m_hMainView = hView;
    if (xCGfxView* const pView = m_hMainView.Get())
        pView->SetMainWindowView(true);
    _ReleaseMainViewFramebuffer();
    if (xCArchiveManager* const pArchives = xCArchiveManager::GetInstance())
        pArchives->FindArchive("shaders"_xs, true);
}

void xGlEngine::OnShutDownGraphics() {}

void xGlEngine::_ReleaseMainViewFramebuffer()
{
    xCGfxView* const pView = m_hMainView.Get();
    xSGlView* const pRecord = pView ? static_cast<xSGlView*>(pView->_GetRendererData()) : nullptr;
    // Without a view, a record or a framebuffer there is nothing to delete. Zeroing the name below
    // makes a repeated call end here.
    if (!pRecord || pRecord->m_u32Framebuffer == 0)
        return;
    GLuint const uFramebuffer = pRecord->m_u32Framebuffer;
    xGl::DeleteFramebuffers(1, &uFramebuffer);
    pRecord->m_u32Framebuffer = 0;
}

void xGlEngine::_OnGlConfigFileModified(xCConfigFile const&)
{
    // Recorded even when no display exists yet. An interval of 1 makes a swap wait for the screen
    // refresh, 0 does not wait.
    m_iSwapInterval = xCRenderSettings::Get().m_bVSync ? 1 : 0;
    EGLDisplay const oDisplay = xAndroid::GetDisplay();
    if (oDisplay != EGL_NO_DISPLAY)
        xAndroid::GetEglCalls().m_pfSwapInterval(oDisplay, m_iSwapInterval);
}

bool xGlEngine::MainStepImplementation(xSTime const& time)
{
    xIGame const* const pGame = GetCurrentGame();
    if (m_bQuit || !pGame || !pGame->IsStarted())
        return false;
    g_uImrCount = 0;
    g_uImrCullCount = 0;
    xIRenderWindow* pMain = GetMainRenderWindow();
    if (pMain)
        pMain->SetCurrent();
    bool const bResult = xIEngine::MainStepImplementation(time);
    // The frame's work may have removed the main window.
    pMain = GetMainRenderWindow();
    for (xIRenderWindow* pWindow : GetRenderWindows())
    {
        pWindow->SetCurrent();
        // Tested for each window in turn; one that is not ready skips drawing and swapping, yet
        // the main window is still made current again below.
        if (xAndroid::IsReadyToRender())
        {
            // The size is passed on before each draw, so a changed surface is known before Draw
            // asks for the pixel size.
            if (xCGlRenderWindow* const pGlWindow = dynamic_cast<xCGlRenderWindow*>(pWindow))
                pGlWindow->OnResize(
                    xCUInt2(xUInt(xAndroid::GetWindowWidth()), xUInt(xAndroid::GetWindowHeight())));
            // The back buffer holds nothing known before the frame's first clear.
            xCGlClearedFramebuffer::Forget();
            Draw(*pWindow);
            pWindow->Flush();
            // Must come before the swap, because EGL does not by default keep the back buffer's
            // contents after it.
            if (pWindow == pMain && IsScreenShotRequested())
                _ServeScreenShot();
            pWindow->SwapBuffer();
            xCGlClearedFramebuffer::Forget();
        }
        if (pMain)
            pMain->SetCurrent();
    }
    return bResult;
}

void xGlEngine::Draw(xIRenderWindow& window)
{
    xCGfxView* const pView = window.GetGfxView();
    xIGlRenderModule* const pModule = dynamic_cast<xIGlRenderModule*>(xIRenderModule::GetInstance());
    if (&window == GetMainRenderWindow() && pView)
    {
        if (pModule)
        {
            pModule->SetWindowSize(window.GetPixelSize());
            pModule->SetRenderTarget(nullptr);
        }
        if (xCRenderPipeline* const pPipeline = pView->GetRenderPipeline())
            for (unsigned i = 0; i < GetGames().GetCount(); ++i)
                pPipeline->Render(*pView);
    }
    xCUIWindow* const pWindow = window.GetDesktop();
    xCUIDesktop* const pDesktop = pWindow ? pWindow->GetDesktop() : nullptr;
    xCUIWindowMgr const* const pMgr = pDesktop ? pDesktop->GetMgr() : nullptr;
    // The UI is drawn only if the window's root is itself the desktop and that desktop has an
    // active manager.
    if (!pMgr || !pMgr->IsActive() || pDesktop != pWindow)
        return;
    xCUInt2 const u2Size = pView ? pView->GetSize() : window.GetPixelSize();
    if (xCGl2dRenderModule* const p2dModule = dynamic_cast<xCGl2dRenderModule*>(xCTSingleton<xI2dRenderModule>::GetInstance()))
        p2dModule->SetViewSize(u2Size);
    xCUiDrawer oDrawer;
    oDrawer.RenderDesktopToView(*pDesktop, xCTResourcePtr<xCGfxView>(pView), &window);
}

void xGlEngine::_ServeScreenShot()
{
    // Cleared before anything can fail, so a failed capture is logged once and not tried again in
    // each frame.
    _ClearScreenShotRequest();
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    xCTVector<xUInt8> vPixels;
    xCUInt2 u2Size;
    if (!pModule || !pModule->TakeScreenShotToMemory(vPixels, u2Size))
    {
        xLogText(xSLogLevel::Error, c_szTag, "Screenshot: the frame could not be read");
        return;
    }
    xCTString<char> sFolder = xAndroid::GetExternalDataPath();
    if (sFolder.IsEmpty())
        sFolder = xAndroid::GetInternalDataPath();
    char acName[96];
    // The counter separates shots taken within one second: at time 5000 the first two are
    // ScreenShot_5000-1.png and ScreenShot_5000-2.png.
    std::snprintf(acName, sizeof(acName), "ScreenShot_%lld-%u.png", static_cast<long long>(std::time(nullptr)),
                  ++m_uScreenShots);
    xCTString<char> sPath(sFolder);
    // Adds the slash only where it is missing. The emptiness test guards the index, and an empty
    // folder leaves a bare file name.
    if (!sPath.IsEmpty() && sPath[sPath.GetLength() - 1] != '/')
        sPath.AddStr("/"_xs);
    sPath.AddStr(xCTStr<char>(acName));
    if (!xGlWritePngRgb(sPath, u2Size, vPixels))
    {
        xLog(xSLogLevel::Error, c_szTag, "Screenshot: cannot write \"%s\"", sPath.Sz());
        return;
    }
    // Set only on success, so after a failure the getter still gives the previous file.
    m_sLastScreenShot = sPath;
    xLog(xSLogLevel::Info, c_szTag, "Screenshot written to \"%s\"", sPath.Sz());
}
