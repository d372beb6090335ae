// The footstep bloc.
#include "Game/Story/xKmFootStepCineBloc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Game/App/xKmIcons.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Story/xKmStoryBloc.h"

// Plays one footstep when a cinematic reaches this instant bloc. Entering takes the ground kind
// from the scene's current zone and the foot's position and rotation from the hero, then passes
// them to the scene's PlayFootStep. Two serialized flags choose the foot and whether it scuffs.
xREGISTER_CLASS(xCKmFootStepCineBloc);

void xCKmFootStepCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM foot step"_xs).Icon(xIcons::KmGroundZone).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x0E41DA4Fu, m_bIsLeftFoot);
    xMETA_ATTRIBUTE(oClass, 0x0E41DA50u, m_bIsScuff);
}

bool xCKmFootStepCineBloc::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !serializer.Serialize(m_bIsLeftFoot, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Data of minor 0 ends after the foot flag: loading it succeeds here without a read and
    // m_bIsScuff keeps its value, false by default. Saving writes both flags.
    return !(bSaving || uMinor >= 1) || serializer.Serialize(m_bIsScuff, nullptr);
}

void xCKmFootStepCineBloc::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    xCKmGameScene const* const pScene = xKmGetCineScene(*this);
    xCKmHeroGo const* const pHero = xKmGetCineHero(*this);
    if (!pScene || !pHero)
        return;
    xIKmSceneGroundZone const* const pZone = pScene->GetCurrentGroundZone();
    // Standing in no zone still plays a step, with kind 17.
    unsigned const uGround = pZone ? pZone->GetGroundKind() : c_uNoGround;
    if (m_bIsLeftFoot)
        pScene->PlayFootStep(uGround, m_bIsScuff, pHero->m_v3LeftFootPos, pHero->m_qLeftFootRot);
    else
        pScene->PlayFootStep(uGround, m_bIsScuff, pHero->m_v3RightFootPos, pHero->m_qRightFootRot);
}
