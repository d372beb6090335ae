// The audio screen: the master volume slider and, on Steam, the audio output
// list, rebuilt whenever the sound library's driver list changes.
#pragma once

#include "Game/Menus/xKmWindowDescGs.h"

class xC2dMultiChoiceClass;
class xC2dSliderClass;

class xCKmAudioGs : public xIKmWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmAudioGs, xIKmWindowDescGs, xKmClassId("xCKmAudioGs"));

public:
    // The value of the output entries that name no driver.
    static constexpr xUInt32 c_u32NoOutput = 0xFFFFFFFFu;

    xCKmAudioGs();

    // By edition: "XOne", "Ps4", the touch editions, else the plain layout.
    static xCTStr<char> GetLayoutPath();

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;

    // The output list from the drivers: the default output (0), then each
    // driver (index + 1); with no driver, one entry that stores nothing.
    void _BuildOutputList();
    void _DriversListChanged();
    void _OutputChanged(xC2dMultiChoiceClass& list);
    void _VolumeChanged(xC2dSliderClass& slider);

    xC2dMultiChoiceClass* GetOutputList() const { return m_pOutput; }
    bool IsSubscribed() const { return m_bSubscribed; }

private:
    xC2dMultiChoiceClass* m_pOutput = nullptr;
    xCTString<char> m_sDefaultOutput;
    xCTString<char> m_sNoOutputAtStartup;
    xCTString<char> m_sNoOutput;
    bool m_bSubscribed = false;
};

xKM_KIND_ONLY_CLASS(xCKmAudioGs);
