// Event categories (the mixer's buses under "master"): a named handle on one
// FMOD category, the serialised set of changes a category object or a mix
// applies to it, and reverb presets applied as the global reverb.
#pragma once

#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"

#include <fmod_event.hpp>

class xCFModEventCategorySetup
{
    xMETA_CLASS(xCFModEventCategorySetup, xCNullClass, 0x22F7);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventCategorySetup() = default;
    // The volume clamped to [0, 1]; every other value the default.
    explicit xCFModEventCategorySetup(float volume);

    // A version written as 0, the seven flags, the pitch, the volume.
    bool Serialize(xISerializer& serializer, char const* name);

    bool m_bStopAllEvents = false;
    bool m_bApplyMute = false;
    bool m_bApplyPause = false;
    bool m_bApplyPitch = false;
    bool m_bApplyVolume = true;
    bool m_bMute = true;
    bool m_bPause = true;
    float m_fPitch = 1.0f;
    float m_fVolume = 1.0f;
};

class xCFModEventCategory
{
    xMETA_CLASS(xCFModEventCategory, xCNullClass, 0x2300);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventCategory() = default;
    explicit xCFModEventCategory(xCTStr<char> const& name) : m_sName(name) {}
    // Leaves the project signals when still subscribed.
    ~xCFModEventCategory();
    xCFModEventCategory(xCFModEventCategory const&) = delete;
    xCFModEventCategory& operator=(xCFModEventCategory const&) = delete;

    // A version written as 0, then the name.
    bool Serialize(xISerializer& serializer, char const* name);

    // Resolves the name; false (unsubscribed) when it cannot.
    bool Initialize();
    void Terminate();
    void SetName(xCTStr<char> const& name);
    xCTString<char> const& GetName() const { return m_sName; }
    bool HasValidName() const;
    FMOD::EventCategory* _FindFModCategory() const;
    FMOD::EventCategory* GetFModCategory() const { return m_pCategory; }
    bool IsInitialized() const { return m_bInitialized; }

    void ApplySetup(xCFModEventCategorySetup const& setup) const;
    void CollectSetup(bool& muted, bool& paused, float& volume, float& pitch) const;
    void SetVolume(float volume) const;
    float GetVolume() const;
    void SetPitch(float tones) const;
    void SetPitch(float pitch, unsigned units) const;
    float GetPitch() const;
    void SetMuted(bool muted) const;
    bool GetMuted() const;
    void SetPaused(bool paused) const;
    bool GetPause() const;
    void StopAllEvents() const;
    void _LogCategoryNotAvailable() const {}

    void _ProjectLoaded(xCFModEventProject& project);
    void _ProjectUnloading(xCFModEventProject& project);

    xCTString<char> m_sName;

private:
    void _Subscribe(bool on);
    FMOD::EventCategory* m_pCategory = nullptr;
    bool m_bInitialized = false;
    bool m_bSubscribed = false;
};

class xCFModEventReverbPreset : public xISerializable
{
    xMETA_CLASS(xCFModEventReverbPreset, xISerializable, 0x1F5E);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uStandardCount = 24;
    static constexpr unsigned c_uOffIndex = 23;

    // The base, then the name.
    bool Serialize(xISerializer& serializer) override;
    void ApplyToGlobal() const;

    // The standard presets: 0 to 22 the environments, 23 off.
    static FMOD_REVERB_PROPERTIES const& GetStandardPreset(unsigned index);
    // "<preset> 00 Generic" to "<preset> 22 Under water"; empty for others.
    static xCTStr<char> GetStandardPresetName(unsigned index);

    xCTString<char> m_sName;
};

// "<preset> ", the mark of a standard preset's name.
extern xCTStr<char> const c_sFModStandardReverbPrefix;
