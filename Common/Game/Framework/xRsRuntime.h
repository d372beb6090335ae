// The runtime of runtime settings: the live instance that reads them.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIRsSettings;

class xIRsRuntime
{
    xMETA_ABSTRACT_CLASS(xIRsRuntime, xCNullClass, 0x04BEC1F0);

public:
    // The meta class registered for the object's dynamic type, and its id.
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual ~xIRsRuntime() = default;
    // The settings were bound or changed; the base does nothing.
    virtual void OnSettingsChanged() {}

    // Stores the settings and calls OnSettingsChanged.
    void SetSettings(xIRsSettings const& settings);
    xIRsSettings const* GetSettings() const { return m_pSettings; }

protected:
    xIRsSettings const* m_pSettings = nullptr;
};
