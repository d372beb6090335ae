// The base of engine modules (render, input, physics, audio): every module is
// a global object that joins the global module list when it is constructed, so
// the engine finds them all without a central table.
#pragma once

#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Containers/xGlobalListNode.h"
#include "Common/Kernel/Strings/xStr.h"

class xCConfigFile;

class xIEngineModule : public xCTGlobalListNode<xIEngineModule, 0u>
{
public:
    using xCConfigSignal = xCTCallSignal1<xCConfigFile const&>;

    // Joins the front of the global list: a walk from its first node meets the
    // newest module first.
    xIEngineModule() = default;
    virtual ~xIEngineModule() = default;
    xIEngineModule(xIEngineModule const&) = delete;
    xIEngineModule& operator=(xIEngineModule const&) = delete;

    virtual void ConfigFileModified() {}
    virtual void InitializeModule() {}
    virtual void LoadModuleResources() {}
    virtual void FreeModuleResources() {}
    virtual void TerminateModule() {}
    virtual xCTStr<char> GetName() const = 0;
    // True for a module that must initialise after the render windows exist.
    virtual bool _HackLoadAfter() { return false; }

    // Keeps the configuration file and subscribes this module to the engine's
    // signal of configuration changes.
    void PreInitialize(xCConfigFile const& file, xCConfigSignal& signal);
    // Tells the module's own callbacks, in order, then ConfigFileModified.
    void _ConfigFileModified(xCConfigFile const& file);

    xCConfigFile const* GetConfigFile() const { return m_pConfigFile; }

    // Loads the named library ("<name>.so") from the executable's folder.
    static bool LoadDefaultDynamicModule(xCTStr<char> const& name);

protected:
    // Derived modules add the member functions that must see every new configuration.
    xCConfigSignal m_oConfigCallbacks;
    xCConfigFile const* m_pConfigFile = nullptr;
};
