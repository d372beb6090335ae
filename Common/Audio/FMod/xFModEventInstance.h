// Handles on playable events drawn from an event reference: the event, a
// finished call told when the event ends (or is stolen), start, stop, 3-D
// updates and parameter access; parameter helpers and the cue placeholder.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xVec3.h"

#include <fmod_event.hpp>

struct xSFModXdMode
{
    enum EType
    {
        eFollowEvent = 0,
        e2d = 1,
        e3d = 2
    };
};

class xCFModEventParameter
{
public:
    xCFModEventParameter() = default;
    explicit xCFModEventParameter(FMOD::EventParameter* parameter) : m_pParameter(parameter) {}

    char const* GetFModName() const;
    int GetFModRange(float& minimum, float& maximum) const;
    float GetFModRangeMedian() const;
    void SetFModValue(float value) const;

    FMOD::EventParameter* m_pParameter = nullptr;
};

// Copied as plain data: a copy holds the same event but FMOD still reports
// to the handle that took it.
class xCFModEventInstance
{
public:
    // The handle, and true when the event was stolen.
    using xTFinishedCall = xCTCall2<xCFModEventInstance&, bool>;

    xCFModEventInstance() = default;
    xCFModEventInstance(xCFModEventInstance const&) = default;
    xCFModEventInstance& operator=(xCFModEventInstance const&) = default;
    // An event still reporting to this handle is detached (callback and user
    // data cleared), so that no callback reaches a handle that is gone.
    ~xCFModEventInstance();

    bool HasEvent() const { return m_pEvent != nullptr; }
    FMOD::Event* GetFModDescFromInstance() const { return m_pEvent; }

    void Stop(bool immediate) const;
    bool TryStop(bool immediate) const;
    void SetVolume(float volume) const;
    bool TrySetVolume(float volume) const;
    // The FMOD result; 0 when the event has no such parameter.
    int ApplyParameter(xCTStr<char> const& name, float value) const;
    bool TryApplyParameter(xCTStr<char> const& name, float value) const;
    FMOD::EventParameter* FindParameter(xCTStr<char> const& name) const;
    // Fills the slot of each name found; true only when all were found.
    bool FindParameters(xCTBuffer<xCTStr<char> const> const& names, xCTBuffer<xCFModEventParameter> const& parameters) const;
    void GetAllParameters(xCTVector<xCFModEventParameter>& parameters) const;
    void _Start() const;

    // Takes the event: a previous one is detached and plays on.
    void _Attach(FMOD::Event& event);
    // Clears the callback, releases the event, forgets it and calls the finished call.
    void _Finished();
    void _Stolen();

    FMOD::Event* m_pEvent = nullptr;
    xTFinishedCall m_oFinishedCall;

private:
    void _Detach();
    void _End(bool stolen);
};

class xCFModEvent2dInstance : public xCFModEventInstance
{
public:
    void Start() const { _Start(); }
};

class xCFModEvent3dInstance : public xCFModEventInstance
{
public:
    void Start() const { _Start(); }
    void Start(xCVec3 const& position) const;
    void Start(xCVec3 const& position, xCVec3 const& velocity) const;
    void _Start3d(xCVec3 const& position, xCVec3 const* velocity) const;
    void Update3d(xCVec3 const& position) const;
    void Update3d(xCVec3 const& position, xCVec3 const& velocity) const;
    bool TryUpdate3d(xCVec3 const& position) const;
    bool TryUpdate3d(xCVec3 const& position, xCVec3 const& velocity) const;
};

class xCFModEventXdInstance : public xCFModEventInstance
{
public:
    void Start() const { _Start(); }
    void Start(xCVec3 const& position) const { _StartXd(position, nullptr); }
    void Start(xCVec3 const& position, xCVec3 const& velocity) const { _StartXd(position, &velocity); }
    void _StartXd(xCVec3 const& position, xCVec3 const* velocity) const;
    void Update3d(xCVec3 const& position) const;
    void Update3d(xCVec3 const& position, xCVec3 const& velocity) const;
    bool TryUpdate3d(xCVec3 const& position) const;
    bool TryUpdate3d(xCVec3 const& position, xCVec3 const& velocity) const;

    bool m_b2d = false;
};

// One parameter of a playing event, bound once and set often.
class xCFModCodeDrivenEventParameterInstance
{
public:
    xCFModCodeDrivenEventParameterInstance() = default;
    // Copies the parameter; the range starts again at [0, 0].
    xCFModCodeDrivenEventParameterInstance(xCFModCodeDrivenEventParameterInstance const& other)
        : m_pParameter(other.m_pParameter)
    {
    }
    xCFModCodeDrivenEventParameterInstance& operator=(xCFModCodeDrivenEventParameterInstance const& other)
    {
        m_pParameter = other.m_pParameter;
        m_oRange = xCFloatInterval();
        return *this;
    }

    bool Initialize(xCFModEventInstance const& instance, xCTStr<char> const& name);
    void Terminate() { m_pParameter = nullptr; }
    void TryTerminate() { m_pParameter = nullptr; }
    void ApplyValue(float value) const;
    bool TryApplyValue(float value) const;

    FMOD::EventParameter* m_pParameter = nullptr;
    xCFloatInterval m_oRange;
};

// An empty placeholder of the event family.
class xCFModCue : public xISerializable
{
    xMETA_CLASS(xCFModCue, xISerializable, 0x22CE);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base, then a version written as 0.
    bool Serialize(xISerializer& serializer) override;
    void Initialize() {}
    void Terminate() {}
};

// The callback every handle installs on its event.
struct _xSFmodEventCallback
{
    static FMOD_RESULT Func(FMOD_EVENT* event, FMOD_EVENT_CALLBACKTYPE type, void* param1, void* param2,
                            void* userdata);
};
