// Event references: what level data holds in place of FMOD events, a
// project's resource reference and the event's full name with optional
// pitch and distance overrides. Initialising one loads the project and
// fetches an information-only description from which playable instances are
// taken. The data-driven kind stores a volume and parameter values applied to
// each instance; the code-driven kind checks the parameters its code expects.
// The simple event, unreflected, is a menu's one playing event.
#pragma once

#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xVec3.h"

#include <fmod_event.hpp>

class xCDebugDrawInfo;
class xCGameReport;
class xCImRenderer;
class xCRscEvent;

// Draws the pitches of instances with a pitch override; seeded with 1 at load.
extern xCRandom g_oFModDataDrivenEventRandom;

class xCFModEvent : public xISerializable
{
    xMETA_CLASS(xCFModEvent, xISerializable, 0x226A);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uVersion = 3;

    xCFModEvent();
    xCFModEvent(xCFModEvent const& other);
    // Leaves the project's notifications when still initialised; does not terminate.
    ~xCFModEvent() override;
    // Terminate, Copy, Initialize when initialised; Copy alone otherwise.
    xCFModEvent& operator=(xCFModEvent const& other);

    // Version, reference, name; from 1 the legacy flag; from 2 the overrides
    // and intervals; from 3 a vector, read and dropped.
    bool Serialize(xISerializer& serializer) override;

    virtual void Initialize();
    virtual void Terminate();
    virtual void ApplyParameters(xCFModEventInstance& instance) const;
    // Flags, intervals, reference and name; not the description.
    virtual void Copy(xCFModEvent const& other);

    void ProjectLoaded(xCRscEvent& event);
    void ProjectUnloaded(xCRscEvent& event);
    void SetProjectRefAndEventName(xCResourceRef const& reference, xCTStr<char> const& name);
    void _SetOverridePitch(bool on, xCFloatInterval const& interval);
    void _SetOverrideRadius(bool on, xCFloatInterval const& interval);

    bool IsFMod2d() const;
    bool IsFMod3d() const { return !IsFMod2d(); }
    float GetFMod3dRadiusMin() const;
    float GetFMod3dRadiusMax() const;
    float GetRadiusMin() const;
    float GetRadiusMax() const;
    unsigned GetFModRolloffMode() const;
    float GetInformativeDuration() const;
    int GetFModParametersCount() const;
    FMOD::EventParameter* GetFModParameter(int index) const;
    FMOD::EventParameter* FindFModParameter(xCTStr<char> const& name) const;
    void DebugDraw(xCVec3 const& position, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const;
    // True for an empty reference or a found event.
    bool GameCheck() const;

    bool Get2dInstance(xCFModEvent2dInstance& instance) const;
    bool Get3dInstance(xCFModEvent3dInstance& instance) const;
    bool GetXdInstance(xCFModEventXdInstance& instance, xSFModXdMode::EType mode) const;
    bool TryStart2dInstance(xCFModEvent2dInstance& instance) const;
    bool TryStart3dInstance(xCFModEvent3dInstance& instance, xCVec3 const& position) const;
    bool TryStartXdInstance(xCFModEventXdInstance& instance, xCVec3 const& position) const;
    // A fresh playable event with the overrides applied; null on failure.
    FMOD::Event* _GetInstance() const;

    bool IsInitialized() const { return m_bInitialized; }
    FMOD::Event* GetDesc() const { return m_pDesc; }
    xCTResourcePtr<xCFModEventProject> const& GetProject() const { return m_hProject; }
    xCTResourceRef<xCFModEventProject> const& GetProjectRef() const { return m_rrProject; }
    xCTString<char> const& GetEventName() const { return m_sEventName; }

    bool m_bLegacy = false;
    bool m_bOverridePitch = false;
    bool m_bOverrideRadius = false;
    xCFloatInterval m_oPitchInterval{-1.0f, 1.0f};
    xCFloatInterval m_oRadiusInterval;

protected:
    bool _Attach(xCFModEventInstance& instance, xCFModEventXdInstance* xd, xSFModXdMode::EType mode) const;
    void _DropProject();

    FMOD::Event* m_pDesc = nullptr;
    bool m_bInitialized = false;
    xCTResourceRef<xCFModEventProject> m_rrProject;
    xCTResourcePtr<xCFModEventProject> m_hProject;
    xCTString<char> m_sEventName;
};

class xCFModDataDrivenEventParameter
{
    xMETA_CLASS(xCFModDataDrivenEventParameter, xCNullClass, 0x22A6);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModDataDrivenEventParameter() = default;
    // The parameter's name and the middle of its range.
    explicit xCFModDataDrivenEventParameter(FMOD::EventParameter& parameter);
    virtual ~xCFModDataDrivenEventParameter() = default;

    // A version written as 0, the name, the value.
    bool Serialize(xISerializer& serializer, char const* name);
    int Apply(xCFModEventInstance const& instance) const;
    bool TryApply(xCFModEventInstance const& instance) const;

    FMOD::EventParameter* m_pParameter = nullptr;
    xCTString<char> m_sName;
    float m_fValue = 0.0f;
};

class xCFModDataDrivenEvent : public xCFModEvent
{
    xMETA_CLASS(xCFModDataDrivenEvent, xCFModEvent, 0x229C);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModDataDrivenEvent() = default;
    xCFModDataDrivenEvent(xCFModDataDrivenEvent const&) = delete;
    xCFModDataDrivenEvent& operator=(xCFModDataDrivenEvent const& other)
    {
        xCFModEvent::operator=(other);
        return *this;
    }

    // The event's form, the volume, the older blocks by minor version, the parameters.
    bool Serialize(xISerializer& serializer) override;
    void Initialize() override;
    void Terminate() override;
    // The volume, then each stored parameter found on the instance's event.
    void ApplyParameters(xCFModEventInstance& instance) const override;
    void Copy(xCFModEvent const& other) override;

    void DiscardObsoleteParameters();
    void ScanMissingParameters();
    void FetchFModParameters();

    float m_fVolume = 1.0f;
    xCTVector<xCFModDataDrivenEventParameter> m_vParameters;
};

// A parameter game code expects: its name and range.
class xCFModCodeDrivenEventParameter
{
    xMETA_CLASS(xCFModCodeDrivenEventParameter, xCNullClass, 0x2298);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModCodeDrivenEventParameter() = default;
    xCFModCodeDrivenEventParameter(xCTStr<char> const& name, xCFloatInterval const& range)
        : m_sName(name), m_oRange(range)
    {
    }

    // A version written as 0, then the name (the range is not stored).
    bool Serialize(xISerializer& serializer, char const* name);

    xCTString<char> m_sName;
    xCFloatInterval m_oRange;
};

class xCFModCodeDrivenEvent : public xCFModEvent
{
    xMETA_CLASS(xCFModCodeDrivenEvent, xCFModEvent, 0x2299);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Pre-start checks only: the event is initialised, assigned, and has each
    // expected parameter with its range.
    void CheckParameters(xCTBuffer<xCFModCodeDrivenEventParameter const> const& expected, xSGameCheck::EType kind,
                         xCGameReport& report) const;
};

// A menu's event: a project and name, and the one FMOD event it plays.
class xCFModSimpleEvent
{
public:
    using xTFinishedCall = xCTCall2<xCFModSimpleEvent&, bool>;

    xCFModSimpleEvent() = default;
    // Member-wise: the copy names the same project and event and holds the
    // same FMOD event, whose callback still tells the original.
    xCFModSimpleEvent(xCFModSimpleEvent const&) = default;
    xCFModSimpleEvent& operator=(xCFModSimpleEvent const&) = delete;
    // Detaches an event it still holds, so that its callback cannot reach it.
    ~xCFModSimpleEvent();

    void Load(xCResourceRef const& reference, xCTStr<char> const& name);
    bool TryStart();
    void TryStop(bool immediate);
    void Unload();
    void _Finished();
    void _Stolen();

    // Whether an FMOD event is held (playing, or not yet reported ended).
    bool HasEvent() const { return m_pEvent != nullptr; }
    FMOD::Event* GetEvent() const { return m_pEvent; }
    xCTString<char> const& GetEventName() const { return m_sEventName; }

    xTFinishedCall m_oFinishedCall;

private:
    static FMOD_RESULT _Callback(FMOD_EVENT* event, FMOD_EVENT_CALLBACKTYPE type, void* param1, void* param2,
                                 void* userdata);
    void _End(bool stolen);
    void _Detach(FMOD::Event& event);

    xCTResourceRef<xCFModEventProject> m_rrProject;
    xCTResourcePtr<xCFModEventProject> m_hProject;
    xCTString<char> m_sEventName;
    FMOD::Event* m_pEvent = nullptr;
};
