// The camera root bloc.
#include "Common/Animation/CameraBlocs/xCamRootCineBloc.h"

#include "Common/Animation/CameraBlocs/xCineBlocCameraAccess.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"

// Puts one modifier under the scene context's root modifier while the time line is in the bloc.
// LoadData finds the parent, Entering starts the modifier with the bloc's transition settings,
// Exiting begins its fade-out and UnloadData takes it out if it is still listed. The modifier is a
// member of the bloc and can stay listed after Exiting until the fade ends.
xREGISTER_CLASS(xCCamRootCineBloc);

void xCCamRootCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Camera Root"_xs).Version(1, 0);
}

// The copy gets a fresh modifier and no parent, so it needs its own LoadData before it has an
// effect.
xCCamRootCineBloc::xCCamRootCineBloc(xCCamRootCineBloc const& other)
    : xIDurationCineBloc(other.m_fDuration), m_eTransition(other.m_eTransition),
      m_fTransitionTime(other.m_fTransitionTime)
{
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
}

bool xCCamRootCineBloc::Serialize(xISerializer& serializer)
{
    return xIDurationCineBloc::Serialize(serializer) && serializer.Serialize(m_eTransition, "m_eTransition") &&
           serializer.Serialize(m_fTransitionTime, "m_fTransitionTime");
}

void xCCamRootCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    xCCameraSceneContext* const pContext = xFindCineCameraSceneContext(m_pCinematic);
    m_pParentModifier = pContext ? &pContext->GrabRootModifier() : nullptr;
}

void xCCamRootCineBloc::UnloadData()
{
    // Unloading can come in the middle of a fade-out, and the parent must not go on listing a
    // member of an unloaded bloc. The test is needed because the parent may have dropped it
    // already.
    if (m_pParentModifier && m_pParentModifier->HasModifier(m_oRootModifier))
        m_pParentModifier->RemoveModifier(m_oRootModifier);
    xIDurationCineBloc::UnloadData();
}

void xCCamRootCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    if (!m_pParentModifier)
        return;
    // A re-entry before the fade-out ended would list the modifier twice.
    if (m_pParentModifier->HasModifier(m_oRootModifier))
        m_pParentModifier->RemoveModifier(m_oRootModifier);
    // Mode and duration are set before Start so that the new transition can run with them.
    m_oRootModifier.m_eTransitionMode = xECameraTransitionMode::EType(xUInt32(m_eTransition));
    m_oRootModifier.m_fTransitionDuration = m_fTransitionTime;
    m_oRootModifier.Start(*m_pParentModifier, false);
}

void xCCamRootCineBloc::Exiting(xSTime const& time)
{
    if (m_pParentModifier)
        m_oRootModifier.StopAndRemove(false);
    xIDurationCineBloc::Exiting(time);
}
