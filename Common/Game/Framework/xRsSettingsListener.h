// The interface through which runtime settings report to the group that
// holds them.
#pragma once

class xIRsSettings;

class xIRsSettingsListener
{
public:
    virtual void DeleteSetting(xIRsSettings& settings) = 0;
    virtual void CloneSetting(xIRsSettings& settings) = 0;
    virtual void SettingValueModified(xIRsSettings& settings) = 0;

protected:
    ~xIRsSettingsListener() = default;
};
