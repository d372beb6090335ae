// The records of loaded event projects: groups, event descriptions and the
// playable instances drawn from them, with their parameters; shared by the
// project reader and the event player.
#pragma once

#include "xFModObjects.h"

#include <memory>
#include <string>
#include <vector>

namespace xFModHost
{
struct xSProjGroup;
struct xSProject;
struct xSProjEvent;

struct xSEventParam
{
    void* m_pHandle = nullptr;
    xSProjEvent* m_pEvent = nullptr;
    std::string m_sName;
    float m_fMin = 0.0f;
    float m_fMax = 1.0f;
    float m_fValue = 0.0f;
};

enum class xEEventState : uint8_t
{
    Ready,
    Playing,
    Stopping, // fading out until m_dStopAt
    Ended,
};

// A description as the project file gives it, or an instance drawn from one
// (m_pTemplate set), which owns the play state.
struct xSProjEvent
{
    void* m_pHandle = nullptr;
    xSProjGroup* m_pParent = nullptr;
    xSProject* m_pProject = nullptr;
    std::string m_sName;
    unsigned m_uId = 0;
    FMOD_GUID m_oGuid{};
    int m_iLengthMs = 0;
    int m_iMode = 16;
    unsigned m_uRolloff = FMOD_3D_INVERSEROLLOFF;
    float m_fMin = 1.0f;
    float m_fMax = 10000.0f;
    std::string m_sCategory;
    std::vector<std::string> m_vBanks;
    std::vector<std::string> m_vSounds;
    // Never resized once handed out: the parameter handles point into it.
    std::vector<xSEventParam> m_vParams;
    bool m_bLoop = false;
    int m_iMaxPlaybacks = 1;
    int m_iFadeOutMs = 0;
    void* m_pUserData = nullptr;

    // Descriptions: the sound their instances play, made at the first start.
    FMOD::Sound* m_pSound = nullptr;
    bool m_bSoundTried = false;

    // Instances.
    xSProjEvent* m_pTemplate = nullptr;
    xEEventState m_eState = xEEventState::Ready;
    FMOD_EVENT_CALLBACK m_pCallback = nullptr;
    void* m_pCallbackData = nullptr;
    float m_fVolume = 1.0f;
    float m_fPitchTones = 0.0f;
    FMOD_VECTOR m_v3Position{};
    FMOD_VECTOR m_v3Velocity{};
    FMOD::Channel* m_pChannel = nullptr;
    bool m_bStopNow = false;
    double m_dStartedAt = 0.0;
    double m_dStopAt = 0.0;
    uint64_t m_u64StartOrder = 0;

    bool IsInstance() const { return m_pTemplate != nullptr; }
    bool IsLive() const { return m_eState == xEEventState::Playing || m_eState == xEEventState::Stopping; }
};

struct xSProjGroup
{
    void* m_pHandle = nullptr;
    xSProjGroup* m_pParent = nullptr;
    std::string m_sName;
    std::vector<std::unique_ptr<xSProjGroup>> m_vGroups;
    std::vector<std::unique_ptr<xSProjEvent>> m_vEvents;
    bool m_bDataLoaded = false;
};

struct xSProject
{
    void* m_pHandle = nullptr;
    xSEventSystem* m_pOwner = nullptr;
    std::string m_sName;
    std::vector<std::unique_ptr<xSProjGroup>> m_vGroups;
    std::vector<std::string> m_vCategories;
    std::vector<std::string> m_vReverbs;
    std::vector<std::pair<std::string, std::string>> m_vBanks; // name, language
    std::vector<std::unique_ptr<xSProjEvent>> m_vInstances;
    unsigned m_uSampleDataRequests = 0;
    unsigned m_uLastSampleDataNames = 0;
};

xSProjEvent* FindEventRecord(FMOD::Event const* handle);
// Hands out the parameter handles of an event record.
void HandOutParams(xSProjEvent& event);
void FreeParams(xSProjEvent& event);
// A new instance of the description; null (logged) past the instance limit.
xSProjEvent* MakeInstance(xSProjEvent& description);
// Stops and frees the project's instances and the sounds of its descriptions.
void FreeInstances(xSProject& project);
void FreeDescriptionSound(xSProjEvent& description);
} // namespace xFModHost
