// The GL render module base: its name and its settings.
#include "Common/Render/Gl/xGlRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Streams/xConfigFile.h"

// Reads the query wait and the GPU timing switch from the "Render" section of the module's config
// file.
xREGISTER_CLASS(xIGlRenderModule);

void xIGlRenderModule::ConfigFileModified()
{
    // Without a config file the current values stand, at first 10000 for the wait and false for
    // timing.
    if (!m_pConfigFile)
        return;
    m_pConfigFile->ReadUInt("Render", "QueryMaxWaitMicroSec", m_u32QueryMaxWait);
    m_pConfigFile->ReadBool("Render", "EnableGpuTiming", m_bGpuTiming);
}

void xIGlRenderModule::InitializeModule()
{
    if (m_pConfigFile)
        m_pConfigFile->ReadUInt("Render", "QueryMaxWaitMicroSec", m_u32QueryMaxWait);
}

xCTStr<char> xIGlRenderModule::GetName() const
{
    return "GL render module"_xs;
}
