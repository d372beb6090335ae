// The post-effect bloc.
#include "Game/Story/xKmCineBlocModifyPostFx.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Game/App/xKmIcons.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Story/xKmStoryBloc.h"

// Changes a scene's outline settings for the span of a cinematic bloc and reverts them when it
// ends. Entering finds the scene, turns the tri-state setting into a step of +1, -1 or 0, and
// keeps both; Exiting sends the opposite step to that same scene. What was applied is stored apart
// from the serialized settings, so editing a setting during the span does not alter what is
// undone.
xREGISTER_CLASS(xCKmCineBlocModifyPostFx);

void xCKmCineBlocModifyPostFx::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("KM modify postFx"_xs).Icon(xIcons::KmPostFx).Version(1, c_uCurrentMinor);
}

xCKmCineBlocModifyPostFx::xCKmCineBlocModifyPostFx(xCKmCineBlocModifyPostFx const& other)
    : xICineBloc(), m_fDuration(other.m_fDuration), m_oOutlineOverride(other.m_oOutlineOverride),
      m_bForceOutlineToUseAllSceneLights(other.m_bForceOutlineToUseAllSceneLights)
{
    m_uLine = other.m_uLine;
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
}

bool xCKmCineBlocModifyPostFx::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !serializer.Serialize(m_fDuration, nullptr) ||
        !m_oOutlineOverride.Serialize(serializer, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Data of minor 0 ends with the override, so the flag keeps its value and the load still
    // succeeds.
    return !(bSaving || uMinor >= 1) || serializer.Serialize(m_bForceOutlineToUseAllSceneLights, nullptr);
}

float xCKmCineBlocModifyPostFx::GetDuration() const { return xKmSaneDuration(m_fDuration); }

void xCKmCineBlocModifyPostFx::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    m_pChangedScene = xKmGetCineScene(*this);
    m_iOverrideApplied = 0;
    m_bAllLightsApplied = false;
    if (!m_pChangedScene)
        return;
    if (m_oOutlineOverride.GetValue() == xCTriBool::True)
        m_iOverrideApplied = 1;
    else if (m_oOutlineOverride.GetValue() == xCTriBool::False)
        m_iOverrideApplied = -1;
    // A step of 0 makes no call at all, which leaves the choice to the other blocs on the scene.
    if (m_iOverrideApplied != 0)
        m_pChangedScene->OutlineOverride(m_iOverrideApplied > 0);
    if (m_bForceOutlineToUseAllSceneLights)
    {
        m_pChangedScene->SetForceOutlineToUseAllSceneLights(true);
        m_bAllLightsApplied = true;
    }
}

void xCKmCineBlocModifyPostFx::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    xCKmGameScene* const pScene = m_pChangedScene;
    // Forgetting the scene first makes a repeated exit return at the test below.
    m_pChangedScene = nullptr;
    if (!pScene)
        return;
    // The comparison is the mirror of the one at entry: a step of 1 sent true and now sends false,
    // a step of -1 sent false and now sends true. The two calls cancel out on the scene's counter.
    if (m_iOverrideApplied != 0)
        pScene->OutlineOverride(m_iOverrideApplied < 0);
    if (m_bAllLightsApplied)
        pScene->SetForceOutlineToUseAllSceneLights(false);
    m_iOverrideApplied = 0;
    m_bAllLightsApplied = false;
}
