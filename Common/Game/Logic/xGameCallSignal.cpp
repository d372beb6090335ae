// The game signal: stored form, call list and registration with a scene.
#include "Common/Game/Logic/xGameCallSignal.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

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
    if (serializer.IsSaving() || serializer.GetFileVersion().GetMinor() > c_u16LastFormatWithoutVersion)
    {
        if (!serializer.Serialize(u32Version, ""))
            return false;
    }
    else
        u32Version = 0;
    if (u32Version == 0)
        return true;
    bool bUnused = false;
    return serializer.Serialize(bUnused, "");
}

void xCGameCallSignal::AddedCall(xISerializableCall0& call, bool)
{
    if (!m_bRegistered)
        return;
    if (xIGameCall* const pCall = dynamic_cast<xIGameCall*>(&call))
        pCall->OnGameRegister();
}

void xCGameCallSignal::RemovingCall(xISerializableCall0& call)
{
    if (!m_bRegistered)
        return;
    if (xIGameCall* const pCall = dynamic_cast<xIGameCall*>(&call))
        pCall->OnGameUnregister();
}

void xCGameCallSignal::OnGameRegister(xCGameScene& scene)
{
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
    // The scene's call schedule, which holds the pending occurrences, is not
    // built yet: there is nothing to drop before each call unregisters.
    for (xIGameCall& rCall : m_oGameCalls)
        rCall.OnGameUnregister();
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
    if (call.GetList() == &m_oGameCalls)
        m_oGameCalls.Remove(call);
}
