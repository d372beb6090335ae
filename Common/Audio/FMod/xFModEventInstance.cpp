// Event handles, their callback, parameter helpers and the cue.
#include "Common/Audio/FMod/xFModEventInstance.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Ties an FMOD event to the handle that took it, so that the handle learns when the event ends.
// _Attach stores the handle as the event's user data and installs a shared static callback; on a
// finished or stolen event that callback finds the handle again, and _End releases the event and
// makes the finished call. Start, stop, volume, position and parameter calls go straight to FMOD
// and do nothing on an empty handle. Handles can be copied, so the user data, not m_pEvent alone,
// decides which one the event reports to.
xREGISTER_CLASS(xCFModCue);

namespace
{
constexpr char const* c_szTag = "xFModEventInstance";

} // namespace

char const* xCFModEventParameter::GetFModName() const
{
    char* szName = nullptr;
    if (!m_pParameter || m_pParameter->getInfo(nullptr, &szName) != FMOD_OK)
        return nullptr;
    // The string is FMOD's own; callers must not free it or keep it beyond the parameter's life.
    return szName;
}

int xCFModEventParameter::GetFModRange(float& minimum, float& maximum) const
{
    return m_pParameter ? m_pParameter->getRange(&minimum, &maximum) : FMOD_ERR_INVALID_HANDLE;
}

float xCFModEventParameter::GetFModRangeMedian() const
{
    // Zeroed because GetFModRange leaves both untouched without a parameter, which makes the
    // result 0. It is the midpoint: a range of 20 to 100 gives 60.
    float fMin = 0.0f, fMax = 0.0f;
    GetFModRange(fMin, fMax);
    return (fMin + fMax) * 0.5f;
}

void xCFModEventParameter::SetFModValue(float value) const
{
    if (m_pParameter)
        m_pParameter->setValue(value);
}

xCFModEventInstance::~xCFModEventInstance() { _Detach(); }

void xCFModEventInstance::_Detach()
{
    // A copy holds the same event, but the user data names the handle that attached it. When a
    // copy dies the test fails and the callback stays in place for that handle.
    if (!m_pEvent || xFMod::GetEventUserData(*m_pEvent) != this)
        return;
    m_pEvent->setCallback(nullptr, nullptr);
    m_pEvent->setUserData(nullptr);
}

void xCFModEventInstance::_Attach(FMOD::Event& event)
{
    // Without this the previous event, which plays on, could still report its end through the
    // shared callback.
    if (m_pEvent)
        m_pEvent->setCallback(nullptr, nullptr);
    m_pEvent = &event;
    event.setUserData(this);
    event.setCallback(&_xSFmodEventCallback::Func, nullptr);
}

void xCFModEventInstance::_End(bool stolen)
{
    FMOD::Event* const pEvent = m_pEvent;
    if (!pEvent)
        return;
    // Cleared before the release, so nothing FMOD reports while releasing can enter this handle a
    // second time. The first release argument, false, keeps the event's data loaded.
    pEvent->setCallback(nullptr, nullptr);
    pEvent->setUserData(nullptr);
    pEvent->release(false, true);
    // Emptied before the call: the receiver sees HasEvent() as false, and an event it attaches to
    // this handle is not overwritten afterwards.
    m_pEvent = nullptr;
    m_oFinishedCall(*this, stolen);
}

void xCFModEventInstance::_Finished() { _End(false); }

void xCFModEventInstance::_Stolen() { _End(true); }

void xCFModEventInstance::Stop(bool immediate) const { TryStop(immediate); }

bool xCFModEventInstance::TryStop(bool immediate) const
{
    if (!m_pEvent)
        return false;
    xFMod::StopEvent(*m_pEvent, immediate);
    return true;
}

void xCFModEventInstance::SetVolume(float volume) const { TrySetVolume(volume); }

bool xCFModEventInstance::TrySetVolume(float volume) const
{
    if (!m_pEvent)
        return false;
    m_pEvent->setVolume(volume);
    return true;
}

FMOD::EventParameter* xCFModEventInstance::FindParameter(xCTStr<char> const& name) const
{
    FMOD::EventParameter* pParameter = nullptr;
    if (!m_pEvent || m_pEvent->getParameter(name.Sz(), &pParameter) != FMOD_OK)
        return nullptr;
    return pParameter;
}

int xCFModEventInstance::ApplyParameter(xCTStr<char> const& name, float value) const
{
    FMOD::EventParameter* const pParameter = FindParameter(name);
    // The 0 equals FMOD_OK, so a missing parameter or an empty handle looks like success here;
    // TryApplyParameter tells them apart.
    return pParameter ? pParameter->setValue(value) : 0;
}

bool xCFModEventInstance::TryApplyParameter(xCTStr<char> const& name, float value) const
{
    FMOD::EventParameter* const pParameter = FindParameter(name);
    return pParameter && pParameter->setValue(value) == FMOD_OK;
}

bool xCFModEventInstance::FindParameters(xCTBuffer<xCTStr<char> const> const& names,
                                         xCTBuffer<xCFModEventParameter> const& parameters) const
{
    bool bAll = true;
    for (unsigned i = 0; i < names.GetCount(); ++i)
    {
        FMOD::EventParameter* const pParameter = FindParameter(names[i]);
        // A parameter found without a slot to hold it also makes the result false: three known
        // names with two slots fill both and return false. Slots of names not found keep what they
        // held.
        if (pParameter && i < parameters.GetCount())
            parameters[i].m_pParameter = pParameter;
        else
            bAll = false;
    }
    return bAll;
}

void xCFModEventInstance::GetAllParameters(xCTVector<xCFModEventParameter>& parameters) const
{
    int iCount = 0;
    if (!m_pEvent || m_pEvent->getNumParameters(&iCount) != FMOD_OK)
        return;
    for (int i = 0; i < iCount; ++i)
    {
        FMOD::EventParameter* pParameter = nullptr;
        // Appends to what the vector already holds. An index that fails is skipped, so positions
        // in the vector need not match FMOD's indices.
        if (m_pEvent->getParameterByIndex(i, &pParameter) == FMOD_OK)
            parameters.AddCopy(xCFModEventParameter(pParameter));
    }
}

void xCFModEventInstance::_Start() const
{
    if (m_pEvent)
        xFMod::StartEvent(*m_pEvent);
}

void xCFModEvent3dInstance::Start(xCVec3 const& position) const { _Start3d(position, nullptr); }

void xCFModEvent3dInstance::Start(xCVec3 const& position, xCVec3 const& velocity) const { _Start3d(position, &velocity); }

void xCFModEvent3dInstance::_Start3d(xCVec3 const& position, xCVec3 const* velocity) const
{
    if (!m_pEvent)
        return;
    // The position is set before the start, so the event does not begin at a stale place.
    if (velocity)
        xFMod::SetEvent3dAttributes(*m_pEvent, position, *velocity);
    else
        xFMod::SetEvent3dAttributes(*m_pEvent, position);
    _Start();
}

void xCFModEvent3dInstance::Update3d(xCVec3 const& position) const
{
    TryUpdate3d(position);
}

void xCFModEvent3dInstance::Update3d(xCVec3 const& position, xCVec3 const& velocity) const
{
    TryUpdate3d(position, velocity);
}

bool xCFModEvent3dInstance::TryUpdate3d(xCVec3 const& position) const
{
    if (!m_pEvent)
        return false;
    xFMod::SetEvent3dAttributes(*m_pEvent, position);
    return true;
}

bool xCFModEvent3dInstance::TryUpdate3d(xCVec3 const& position, xCVec3 const& velocity) const
{
    if (!m_pEvent)
        return false;
    xFMod::SetEvent3dAttributes(*m_pEvent, position, velocity);
    return true;
}

void xCFModEventXdInstance::_StartXd(xCVec3 const& position, xCVec3 const* velocity) const
{
    if (!m_pEvent)
        return;
    if (!m_b2d)
    {
        if (velocity)
            xFMod::SetEvent3dAttributes(*m_pEvent, position, *velocity);
        else
            xFMod::SetEvent3dAttributes(*m_pEvent, position);
    }
    _Start();
}

void xCFModEventXdInstance::Update3d(xCVec3 const& position) const
{
    TryUpdate3d(position);
}

void xCFModEventXdInstance::Update3d(xCVec3 const& position, xCVec3 const& velocity) const
{
    TryUpdate3d(position, velocity);
}

bool xCFModEventXdInstance::TryUpdate3d(xCVec3 const& position) const
{
    if (!m_pEvent)
        return false;
    // For a 2-D event the position is ignored, yet the result is still true: it says that there is
    // an event, not that it was moved.
    if (!m_b2d)
        xFMod::SetEvent3dAttributes(*m_pEvent, position);
    return true;
}

bool xCFModEventXdInstance::TryUpdate3d(xCVec3 const& position, xCVec3 const& velocity) const
{
    if (!m_pEvent)
        return false;
    if (!m_b2d)
        xFMod::SetEvent3dAttributes(*m_pEvent, position, velocity);
    return true;
}

bool xCFModCodeDrivenEventParameterInstance::Initialize(xCFModEventInstance const& instance, xCTStr<char> const& name)
{
    // Cleared first, so a failed Initialize leaves no binding to an earlier event's parameter.
    // m_oRange is not reset and keeps its earlier values then.
    m_pParameter = nullptr;
    if (!instance.HasEvent())
        return false;
    m_pParameter = instance.FindParameter(name);
    if (!m_pParameter)
        return false;
    m_pParameter->getRange(&m_oRange.m_tMin, &m_oRange.m_tMax);
    return true;
}

void xCFModCodeDrivenEventParameterInstance::ApplyValue(float value) const
{
    if (m_pParameter)
        m_pParameter->setValue(value);
}

bool xCFModCodeDrivenEventParameterInstance::TryApplyValue(float value) const
{
    if (!m_pParameter)
        return false;
    // The value goes to FMOD as given, without a check against m_oRange. True means that a
    // parameter is bound; FMOD's own result is not reported.
    m_pParameter->setValue(value);
    return true;
}

void xCFModCue::StaticConstructor(xCMetaClass&) {}

bool xCFModCue::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    unsigned uVersion = 0;
    if (!serializer.Serialize(uVersion, "Version"))
        return false;
    // Zero is the sole version known, so any other stored value fails the load.
    if (uVersion != 0)
    {
        xLog(xSLogLevel::Error, c_szTag, "FMod cue: version %u is newer than this code reads", uVersion);
        return false;
    }
    return true;
}

FMOD_RESULT _xSFmodEventCallback::Func(FMOD_EVENT* event, FMOD_EVENT_CALLBACKTYPE type, void*, void*, void*)
{
    // FMOD passes its C handle, which stands for the same object as the C++ class.
    auto* const pEvent = reinterpret_cast<FMOD::Event*>(event);
    if (!pEvent || (type != FMOD_EVENT_CALLBACKTYPE_STOLEN && type != FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED))
        return FMOD_OK;
    auto* const pInstance = static_cast<xCFModEventInstance*>(xFMod::GetEventUserData(*pEvent));
    // A stolen event ends its handle as a finished one does, with the flag set.
    if (pInstance && pInstance->m_pEvent == pEvent)
    {
        if (type == FMOD_EVENT_CALLBACKTYPE_STOLEN)
            pInstance->_Stolen();
        else
            pInstance->_Finished();
    }
    else if (type == FMOD_EVENT_CALLBACKTYPE_STOLEN)
        pEvent->release(false, true);
    return FMOD_OK;
}
