// Runtime settings: the edited, saved description that names the runtime
// class its live instances are made of.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"

class xIRsRuntime;
class xIRsSettingsListener;

class xIRsSettings : public xISerializable
{
    xMETA_CLASS(xIRsSettings, xISerializable, 0x04BEBF2C);

public:
    // The class of the runtime these settings need.
    virtual xIMetaClass* GetRuntimeClass() const = 0;

    // A new runtime of GetRuntimeClass, owned by the caller, bound to these
    // settings (OnSettingsChanged called). Null, logged, when that class is
    // missing, abstract or no runtime class.
    xIRsRuntime* CreateRuntimeInstance() const;
    // Tells the listener, when there is one, that a value changed.
    void NotifyValueModified();

    xIRsSettingsListener* GetListener() const { return m_pListener; }
    void SetListener(xIRsSettingsListener* listener) { m_pListener = listener; }

private:
    xIRsSettingsListener* m_pListener = nullptr;
};
