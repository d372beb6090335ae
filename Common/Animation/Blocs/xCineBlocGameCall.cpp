// The game-signal bloc.
#include "Common/Animation/Blocs/xCineBlocGameCall.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Scene/xGameScene.h"

// Entering fires the signal with information built from the cinematic's context. Before that,
// LoadData registers the signal with the context's scene and OnPostGameRegister passes on the
// second registration step; UnloadData undoes the registration. m_bSignalRegistered links these
// steps so that registering and unregistering stay paired, also when the bloc is destroyed while
// still loaded.
xREGISTER_CLASS(xCCineBlocGameCall);

void xCCineBlocGameCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Game signal"_xs).Icon("Editor/Icon/icon_signal_32.png"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x071EE2DEu, m_oGameSignal).SetLabel("Signal"_xs);
}

xCCineBlocGameCall::xCCineBlocGameCall() : m_oGameSignal(*this) {}

xCCineBlocGameCall::~xCCineBlocGameCall()
{
    if (m_bSignalRegistered)
        m_oGameSignal.OnGameUnregister();
}

bool xCCineBlocGameCall::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !m_oGameSignal.Serialize(serializer, "m_oGameSignal"))
        return false;
    // PostLoad belongs to reading alone; a save leaves the signal as it is.
    if (!serializer.IsSaving())
        m_oGameSignal.PostLoad();
    return true;
}

void xCCineBlocGameCall::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    const_cast<xCGameCallSignal&>(m_oGameSignal).GameCheck(type, report, atom);
}

void xCCineBlocGameCall::LoadData()
{
    xIInstantCineBloc::LoadData();
    xCGameScene* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
    // A second LoadData without an unload stops here, so the signal is not registered twice.
    // Without a scene the flag stays false and the later registration steps skip the signal.
    if (!pScene || m_bSignalRegistered)
        return;
    m_oGameSignal.OnGameRegister(*pScene);
    m_bSignalRegistered = true;
}

void xCCineBlocGameCall::OnPostGameRegister()
{
    if (m_bSignalRegistered)
        m_oGameSignal.OnPostGameRegister();
}

void xCCineBlocGameCall::UnloadData()
{
    if (m_bSignalRegistered)
        m_oGameSignal.OnGameUnregister();
    m_bSignalRegistered = false;
    xIInstantCineBloc::UnloadData();
}

void xCCineBlocGameCall::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    xCGameScene* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
    // Without a cinematic the position falls back to the null vector, and game and scene are null;
    // the signal is still called.
    xCVec3 const v3Position = m_pCinematic ? m_pCinematic->m_oContext.m_m4Transform.GetTranslation() : xCVec3::Null;
    xCGameCallSignalInfo const oInfo(pScene ? pScene->GetGame() : nullptr, pScene, v3Position);
    m_oGameSignal.Call(oInfo);
}
