// A runtime settings group: the ordered, owned list of the settings of one
// effect (emitters, effectors, renderers ...). It reports every change of the
// list or of a value through its change callback, and keeps a runtime pool
// in step with the list (SynchronizeRuntimePool).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xRsSettingsListener.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"

class xCRsRuntimePool;
class xIRsSettings;

class xIRsSettingsGroup : public xISerializable, public xIRsSettingsListener
{
    xMETA_ABSTRACT_CLASS(xIRsSettingsGroup, xISerializable, 0x04BEC305);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIRsSettingsGroup() = default;
    // The group owns its settings: it is not copied.
    xIRsSettingsGroup(xIRsSettingsGroup const&) = delete;
    xIRsSettingsGroup& operator=(xIRsSettingsGroup const&) = delete;
    ~xIRsSettingsGroup() override;

    // The base part, then the list. Loading destroys the former settings
    // and makes the group every new setting's listener; a setting of a class
    // the group does not hold, or a null one, is dropped and fails the load.
    bool Serialize(xISerializer& serializer) override;

    // The class every setting of the group derives from.
    virtual xIMetaClass* GetSettingsBaseClass() const = 0;
    // Removes and destroys the settings, then calls the change callback;
    // nothing for settings the group does not hold.
    void DeleteSetting(xIRsSettings& settings) override;
    // Appends a copy made through reflection and calls the change callback;
    // nothing changes when the copy cannot be made.
    void CloneSetting(xIRsSettings& settings) override;
    void SettingValueModified(xIRsSettings& settings) override;

    // Appends the settings (owned, with the group as their listener), then
    // calls the change callback.
    void AddSetting(xIRsSettings& settings);
    void _SettingsListModified();
    // Destroys every setting, in order; the change callback is not called.
    void Clear();

    // Re-binds the pool's runtimes when each has the runtime class of the
    // settings at its index; otherwise rebuilds the pool from the list.
    void SynchronizeRuntimePool(xCRsRuntimePool& pool) const;

    xCTVector<xIRsSettings*> const& GetSettings() const { return m_vpSettings; }
    // Called with the group after every change of the list or of a value.
    void SetChangeCallback(xCTCall1<xIRsSettingsGroup&> const& callback) { m_oChangeCallback = callback; }

private:
    xCTCall1<xIRsSettingsGroup&> m_oChangeCallback;
    xCTVector<xIRsSettings*> m_vpSettings;
};
