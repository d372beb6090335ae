// The engine-module base: configuration hand-over and dynamic modules.
#include "Common/Kernel/Application/xEngineModule.h"

#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Strings/xString.h"

// Links a module to the engine's configuration signal and loads module libraries; after
// PreInitialize, each notification of that signal reaches _ConfigFileModified, which passes the
// file on.
void xIEngineModule::PreInitialize(xCConfigFile const& file, xCConfigSignal& signal)
{
    m_pConfigFile = &file;
    signal.Add(xCConfigSignal::xCCall(this, &xIEngineModule::_ConfigFileModified));
}

void xIEngineModule::_ConfigFileModified(xCConfigFile const& file)
{
    m_oConfigCallbacks.Notify(file);
    ConfigFileModified();
}

bool xIEngineModule::LoadDefaultDynamicModule(xCTStr<char> const& name)
{
    xCTString<char> sPath;
    xPlatform::GetExecutableDirectory(sPath);
    // Nothing is put between folder and name: "physics" gives the folder text followed by
    // "physics.so".
    sPath.AddStr(name);
    sPath.AddStr(".so"_xs);
    return xPlatform::LoadDynamicModule(sPath.Sz());
}
