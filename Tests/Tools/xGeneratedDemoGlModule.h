// A GLSL render module on the test context, over the generated data: Start
// mounts the data, makes the module and loads its resources; Stop frees them,
// empties the libraries the draws filled and shuts the archives down. What a
// fixture made on top of it goes before Stop.
#pragma once

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Tools/xGeneratedDemoData.h"

#include <memory>

class xCGeneratedDemoGlModule
{
public:
    // False when the generator failed or its archives do not scan.
    bool Start()
    {
        if (!xMountGeneratedDemoData())
            return false;
        m_bStarted = true;
        g_pCurrentGlStates = &m_oStates;
        m_pModule = std::make_unique<xCGlslRenderModule>();
        m_pModule->InitializeModule();
        m_pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_pModule->LoadModuleResources();
        return true;
    }
    bool IsStarted() const { return m_bStarted; }
    xCGlslRenderModule& Get() { return *m_pModule; }
    // extraClear runs between the flushes, for the libraries a fixture used beside these.
    template <class F>
    void Stop(F const& extraClear)
    {
        if (!m_bStarted)
            return;
        m_pModule->FreeModuleResources();
        g_oLibraryManager.FlushPendingResources(true);
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.Clear();
        g_oFontLibrary.Clear();
        extraClear();
        xTestClearRenderLibraries();
        g_oLibraryManager.FlushPendingResources(true);
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        g_pCurrentGlStates = _GetFallbackGlStates();
        m_bStarted = false;
    }
    void Stop()
    {
        Stop([] {});
    }

private:
    xCGlStates m_oStates;
    std::unique_ptr<xCGlslRenderModule> m_pModule;
    bool m_bStarted = false;
};
