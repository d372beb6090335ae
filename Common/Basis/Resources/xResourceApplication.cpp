// The resource application and the start-up function that sets the resource root up.
#include "Common/Basis/Resources/xResourceApplication.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Strings/xString.h"

// +501: the resource root, which holds the settings file, is known before the
// file is named (+500).
static xCGlobalFunction s_oResourceApplicationSetupRscDir(&_xResourceApplicationSetupRscDir,
                                                          xSGlobalFunctionPriority::eAdditionalDynamicModules + 501,
                                                          "ResourceApplicationSetupRscDir");

xCResourceApplication::xCResourceApplication(xCTStr<char> const& name, xCTStr<char> const& resourceFolder)
    : xIApplication(name), m_sResourceFolder(resourceFolder)
{
}

// _xResourceApplicationSetupRscDir relies on this answer for its cast, so no application outside
// this class's hierarchy may answer true to the same number.
bool xCResourceApplication::IsKind(unsigned int kind) const
{
    return kind == c_uKind || xIApplication::IsKind(kind);
}

// Reached from xIResource::LoadResource when the platform reports low memory, possibly before a
// library manager exists.
void xCResourceApplication::OnLowMemory()
{
    if (xCLibraryManager* const pLibraries = xCLibraryManager::GetInstance())
        pLibraries->ForceFlushDynamicAndFileResources();
}

xCTStr<char> xCResourceApplication::GetRscDir() const
{
    static xCTString<char> s_sOverride;
    static bool s_bRead = false;
    // The option is remembered once found, in statics shared by all instances. With "-ord=Data2"
    // the constructor's folder is no longer used. Without the option, the next call searches the
    // command line again.
    if (!s_bRead)
    {
        if (char const* const szValue = GetCommandLine().FindValue(xCTStr<char>("-ord=")))
        {
            s_sOverride = szValue;
            s_bRead = true;
        }
    }
    return s_bRead ? xCTStr<char>(s_sOverride) : m_sResourceFolder;
}

void xCResourceApplication::_SetupRscDir()
{
    // Cooked and temporary paths are built from the resource root, so this has to run before the
    // first resource is loaded.
    xCTString<char> sRoot;
    xCArchiveManager::ComputeResourceRootDirectory(GetRscDir(), sRoot);
    g_oArchiveManager.Init(sRoot);
}

void _xResourceApplicationSetupRscDir(bool start)
{
    // The call made with false has nothing to undo. Programs whose application is of another kind
    // are left without a root.
    if (!start)
        return;
    xIApplication* const pApplication = xIApplication::GetInstance();
    if (pApplication && pApplication->IsKind(xCResourceApplication::c_uKind))
        static_cast<xCResourceApplication*>(pApplication)->_SetupRscDir();
}
