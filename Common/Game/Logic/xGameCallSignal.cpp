// The game signal: stored form, call list and registration with a scene.
#include "Common/Game/Logic/xGameCallSignal.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Turns one event into occurrences in the scene's call schedule. OnGameRegister stores the scene
// and sets the registered flag, and both hold until OnGameUnregister has gone through the calls;
// firing needs both. AddedCall and RemovingCall bring a single call in line with that state when
// the set of calls changes in between. Assignment clones the calls alone: owner, scene and
// registration stay those of the receiving signal.
xREGISTER_CLASS(xCGameCallSignal);

namespace
{
// Formats up to 1.7 wrote no version words for a signal.
constexpr xUInt16 c_u16LastFormatWithoutVersion = 7;
constexpr xUInt32 c_u32GameSignalVersion = 1;
} // namespace

void xCGameCallSignal::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game signal"_xs).Version(1, 0).Icon("Editor/Icon/icon_signal_32.png"_xs);
}

xCGameCallSignal::~xCGameCallSignal() { Clear(); }

bool xCGameCallSignal::Serialize(xISerializer& serializer, char const* name)
{
    if (!xCSerializableCallSignal0::Serialize(serializer, name))
        return false;
    xUInt32 u32Version = c_u32GameSignalVersion;
    // Data of minor version 7 holds no word, so none is read and the version becomes 0; from minor
    // 8 on the word is read. Saving writes it whatever the file version is.
    if (serializer.IsSaving() || serializer.GetFileVersion().GetMinor() > c_u16LastFormatWithoutVersion)
    {
        if (!serializer.Serialize(u32Version, ""))
            return false;
    }
    else
        u32Version = 0;
    // Version 0 has no bool behind it; reading one would consume data that belongs to what
    // follows.
    if (u32Version == 0)
        return true;
    bool bUnused = false;
    return serializer.Serialize(bUnused, "");
}

void xCGameCallSignal::AddedCall(xISerializableCall0& call, bool)
{
    // Nothing to do before registration: OnGameRegister goes through the whole game list later.
    if (!m_bRegistered)
        return;
    if (xIGameCall* const pCall = dynamic_cast<xIGameCall*>(&call))
        pCall->OnGameRegister();
}

void xCGameCallSignal::RemovingCall(xISerializableCall0& call)
{
    if (!m_bRegistered)
        return;
    xIGameCall* const pCall = dynamic_cast<xIGameCall*>(&call);
    if (!pCall)
        return;
    // Pending occurrences hold the call: they go before it does.
    if (m_pScene)
        m_pScene->GetCallScheduleStep().RemoveAnyCallOccurence(*pCall);
    pCall->OnGameUnregister();
}

xCGameCallSignal& xCGameCallSignal::operator=(xCGameCallSignal const& other)
{
    // Without this test Clear would destroy the very calls that are to be copied.
    if (&other == this)
        return *this;
    Clear();
    for (xISerializableCall0* pCall : other.GetCalls())
    {
        xISerializable* pCopy = nullptr;
        // A call that cannot be cloned is left out, so the copy may hold fewer calls than the
        // other signal.
        if (pCall && xISerializable::CloneObject(*pCall, pCopy) && pCopy)
            AddCall(*static_cast<xISerializableCall0*>(pCopy), false);
    }
    return *this;
}

void xCGameCallSignal::Call(xCGameCallSignalInfo const& info)
{
    if (!m_bRegistered || !m_pScene)
    {
        xLog(xSLogLevel::Debug, "xGameCallSignal", "a signal that is not registered fires nothing");
        return;
    }
    // Read once, so the calls of one firing share a base time: at time 10, delays of 0 and 2.5
    // fall due at 10 and 12.5.
    float const fNow = m_pScene->GetGameTime().m_fTotal;
    xCGameCallScheduleStep& rSchedule = m_pScene->GetCallScheduleStep();
    for (xIGameCall* pCall = m_oGameCalls.GetLast(); pCall; pCall = pCall->xCTNodeListNode<xIGameCall, 0u>::GetPrev())
        if (pCall->m_bEnable)
            rSchedule.AddCallOccurrence(*pCall, info, fNow + pCall->m_fDelay);
}

void xCGameCallSignal::Call(xCGameCallSignalInfo const& info, xCVec3 const& position)
{
    // A copy takes the new position, as the caller's information must stay unchanged.
    xCGameCallSignalInfo oAt(info);
    oAt.SetPosition(position);
    Call(oAt);
}

void xCGameCallSignal::Call(xCGameObject const& sender, xCVec3 const& position)
{
    Call(xCGameCallSignalInfo(sender, position));
}

void xCGameCallSignal::OnGameRegister(xCGameScene& scene)
{
    // Scene and flag are set before the loop, so a call that asks its signal while it registers
    // finds both in place.
    m_pScene = &scene;
    m_bRegistered = true;
    for (xIGameCall& rCall : m_oGameCalls)
        rCall.OnGameRegister();
}

void xCGameCallSignal::OnPostGameRegister()
{
    for (xIGameCall& rCall : m_oGameCalls)
        rCall.OnPostGameRegister();
}

void xCGameCallSignal::OnGameUnregister()
{
    for (xIGameCall& rCall : m_oGameCalls)
    {
        if (m_pScene)
            m_pScene->GetCallScheduleStep().RemoveAnyCallOccurence(rCall);
        rCall.OnGameUnregister();
    }
    // Cleared after the loop, which still needs the scene to drop the pending occurrences.
    m_bRegistered = false;
    m_pScene = nullptr;
}

void xCGameCallSignal::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    for (xIGameCall& rCall : m_oGameCalls)
        rCall.GameCheck(kind, report, source);
}

void xCGameCallSignal::_UnlinkGameCall(xIGameCall& call)
{
    // A call that is in another list, or in none, is left alone.
    if (call.GetList() == &m_oGameCalls)
        m_oGameCalls.Remove(call);
}

xIGameAtom const* xCGameCallSignal::TryGetGoPtrOwnerAsGameAtom() const { return dynamic_cast<xIGameAtom const*>(m_pOwner); }

float xCGameCallSignal::GetMaxCallDelay() const
{
    // Starting at 0 keeps negative delays out of the result: enabled calls at -1 and 1.5 and a
    // disabled one at 4 give 1.5.
    float fMax = 0.0f;
    for (xIGameCall const& rCall : m_oGameCalls)
        if (rCall.m_bEnable && rCall.m_fDelay > fMax)
            fMax = rCall.m_fDelay;
    return fMax;
}

void xCGameCallSignal::BuildShortName(xCTString<char>& name) const
{
    // Disabled calls are counted too.
    unsigned const uCount = m_oGameCalls.GetCount();
    if (uCount == 0)
        name = "empty"_xs;
    else if (uCount == 1)
        name = "1 call"_xs;
    else
    {
        name = xCTStr<char>();
        xStringBlindFormat(name, "{0} calls", uCount);
    }
}
