// The GL ES render module's shading-language-free side: an engine module that
// initialises late, once the EGL context exists, with the "Render" settings
// it reads for queries and GPU timing.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIGlRenderModule : public xIEngineModule
{
    xMETA_ABSTRACT_CLASS(xIGlRenderModule, xCNullClass, 0x019EBC50);

public:
    static constexpr xUInt32 c_uDefaultQueryMaxWait = 10000;

    xIGlRenderModule() = default;
    ~xIGlRenderModule() override = default;

    // "Render" QueryMaxWaitMicroSec and EnableGpuTiming; absent keys keep the current values.
    void ConfigFileModified() override;
    void InitializeModule() override;
    xCTStr<char> GetName() const override;
    // The module needs the EGL context: the engine initialises it in its graphics start-up.
    bool _HackLoadAfter() override { return true; }
    virtual xIMetaClass* GetMetaClass() const = 0;
    virtual xUInt32 GetClassId() const = 0;

    xUInt32 GetQueryMaxWait() const { return m_u32QueryMaxWait; }
    bool IsGpuTimingEnabled() const { return m_bGpuTiming; }
    bool IsBinaryCacheEnabled() const { return m_bBinaryCacheEnabled; }

protected:
    xUInt32 m_u32QueryMaxWait = c_uDefaultQueryMaxWait;
    bool m_bGpuTiming = false;
    bool m_bBinaryCacheEnabled = false;
};
