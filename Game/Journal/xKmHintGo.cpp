// Hints: beginning and ending, the levels' timing, the slides and the sound.
#include "Game/Journal/xKmHintGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmIcons.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmUiInfoSlide.h"

#include <algorithm>
#include <cmath>

// Counts time towards the current level, then shows that level's sentence as an info slide with a
// sound and moves on; the last level repeats until the hint ends. _Begin makes this the scene's
// running hint and joins the scheduler step that calls _GameUpdate, and _End undoes both. The
// shown slide is a plain pointer with a callback into the hint, so the two are always let go
// together, except where the slide itself reports that it has finished.
xREGISTER_CLASS(xCKmHintGo);
xREGISTER_CLASS(xCKmHintGoState);

namespace
{
using xTHintStep = xCTGameAtomStep<xCKmHintGo, &xCKmHintGo::_GameUpdate, xGameAtomSteps::KmHintGo>;
}

void xCKmHintGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM hint"_xs).Icon(xIcons::KmHint).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    {
        auto&& rDurations = xMETA_ATTRIBUTE(oClass, 5538, m_afLevelDurations);
        rDurations.SetLabel("Level duration"_xs);
        rDurations.SetUnit(xCUnit::S);
        rDurations.SetMin(0.0f);
    }
    xMETA_ATTRIBUTE(oClass, 5539, m_aLevelSentences).SetLabel("Level sentence"_xs);
    xMETA_METHOD(oClass, 81438, Sc_Begin);
    xMETA_METHOD(oClass, 81439, Sc_End);
}

xCKmHintGo::xCKmHintGo()
{
    // The ordinary object update stays off, because the hint's own step drives it and is joined
    // only while it runs.
    SetGameUpdatable(false);
    for (xCKmLocalSentence& rSentence : m_aLevelSentences)
        rSentence.m_oSentence.Set("Textes"_xs, "GEN~SUB.xls"_xs, xCTStr<char>());
}

xCKmHintGo::~xCKmHintGo()
{
    // The slide can outlive the hint, and its finished call points at this object, so the call is
    // cleared here.
    if (m_pShownSlide)
        m_pShownSlide->SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall());
    // The scene keeps a plain pointer to its running hint and must not keep this one.
    xCKmGameScene* const pScene = _GetKmScene();
    if (pScene && pScene->GetRunningHint() == this)
        pScene->SetRunningHint(nullptr);
}

xCKmGameScene* xCKmHintGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

bool xCKmHintGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    if (!xSTSerialize<float[c_uLevelCount]>::Serialize(serializer, m_afLevelDurations, "") ||
        !xSTSerialize<xCKmLocalSentence[c_uLevelCount]>::Serialize(serializer, m_aLevelSentences, ""))
    {
        xLog(xSLogLevel::Error, "xKmHint", "hint %s: a field could not be %s", GetGoName().Sz(),
             serializer.IsSaving() ? "written" : "read");
        return false;
    }
    // Durations below 0 (or not numbers) count as none.
    if (!serializer.IsSaving())
        for (float& rDuration : m_afLevelDurations)
            if (!(rDuration >= 0.0f))
                rDuration = 0.0f;
    return true;
}

void xCKmHintGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    for (xCKmLocalSentence& rSentence : m_aLevelSentences)
        rSentence.OnGameRegister();
}

void xCKmHintGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    for (xCKmLocalSentence& rSentence : m_aLevelSentences)
        rSentence.OnPostGameRegister();
}

void xCKmHintGo::OnGameUnregister()
{
    // The sentences unregister before the base class, the reverse of the order in OnGameRegister.
    for (xCKmLocalSentence& rSentence : m_aLevelSentences)
        rSentence.OnGameUnregister();
    xIImmaterialGo::OnGameUnregister();
}

void xCKmHintGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xIImmaterialGo::GameCheck(kind, report);
    for (xCKmLocalSentence const& rSentence : m_aLevelSentences)
        rSentence.GameCheck(kind, report, this);
}

void xCKmHintGo::GameStart() { xIImmaterialGo::GameStart(); }

void xCKmHintGo::GameStop()
{
    if (m_bRunning)
        _End();
    // This also runs for a hint that has already ended, as its sound may still be playing.
    m_oSoundInstance.TryStop(true);
    xIImmaterialGo::GameStop();
}

void xCKmHintGo::Sc_Begin()
{
    // Beginning a running hint does nothing, so a repeated script call does not restart its time.
    if (!m_bRunning)
        _Begin();
}

void xCKmHintGo::Sc_End()
{
    if (m_bRunning)
        _End();
}

void xCKmHintGo::_Begin()
{
    xCKmGameScene* const pScene = _GetKmScene();
    // The other hint must end before this one is set, since afterwards GetRunningHint would return
    // this hint and the other would keep running.
    if (pScene)
        if (xCKmHintGo* const pOther = pScene->GetRunningHint(); pOther && pOther != this)
            pOther->_End();
    if (pScene)
        pScene->SetRunningHint(this);
    m_bRunning = true;
    m_iCurrentLevel = 0;
    m_fCurrentLevelElapsed = 0.0f;
    // Without a KM scene the hint counts as running but joins no step, so its time stands still.
    // m_bInStep keeps the hint from joining twice.
    if (pScene && !m_bInStep)
        m_bInStep = xTHintStep::Join(pScene->GrabScheduler(), *this);
}

void xCKmHintGo::_End()
{
    xCKmGameScene* const pScene = _GetKmScene();
    if (m_bInStep && pScene)
        xTHintStep::Leave(pScene->GrabScheduler(), *this);
    m_bInStep = false;
    // Level -1 marks an idle hint, which has no slide or sound left to stop.
    if (m_iCurrentLevel != -1)
    {
        m_iCurrentLevel = -1;
        m_fCurrentLevelElapsed = -1.0f;
        if (xCKmUiInfoSlide* const pSlide = m_pShownSlide)
        {
            // The pointer and the finished call go before Interrupt, so the slide cannot call back
            // into a hint that is in the middle of ending.
            m_pShownSlide = nullptr;
            pSlide->SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall());
            pSlide->Interrupt();
        }
        m_oSoundInstance.TryStop(false);
    }
    // Another hint may be the running one by now, and its entry must stay.
    if (pScene && pScene->GetRunningHint() == this)
        pScene->SetRunningHint(nullptr);
    m_bRunning = false;
}

// Tells whether this frame counts as waiting time. When it does not, the elapsed time is kept
// rather than reset: after 8 counted seconds, a fight of 30 seconds leaves it at 8.
bool xCKmHintGo::_TimeCounts(xCKmGameScene const& scene) const
{
    xIKmSceneHero* const pSceneHero = scene.GetHero();
    if (!pSceneHero)
        return false;
    // For a KM hero both the disabled inputs and the attackers are looked at; another kind of hero
    // is only asked whether it can use inputs.
    if (xCKmHeroGo const* const pHero = dynamic_cast<xCKmHeroGo const*>(pSceneHero))
    {
        if (pHero->HasInputsDisabled() || pHero->m_aAttackers.m_iCount != 0)
            return false;
    }
    else if (!pSceneHero->CanUseInputs())
        return false;
    return scene.GetSanity() != 0.0f;
}

void xCKmHintGo::_GameUpdate(xSTime const& time)
{
    xCKmGameScene* const pScene = _GetKmScene();
    if (!pScene)
        return;
    if (m_iCurrentLevel < 0)
    {
        m_iCurrentLevel = 0;
        m_fCurrentLevelElapsed = 0.0f;
        return;
    }
    if (!_TimeCounts(*pScene))
        return;
    m_fCurrentLevelElapsed += time.m_fDelta;
    unsigned const uLevel = unsigned(std::min(m_iCurrentLevel, int(c_uLevelCount) - 1));
    // Elapsed time starts again at 0 for each level, so durations of 10 and 20 give slides at 10
    // and 30 counted seconds, apart from frame rounding. A duration of 0 shows its level on the
    // first counted update.
    if (m_fCurrentLevelElapsed < m_afLevelDurations[uLevel])
        return;
    // _ShowLevel reads m_iCurrentLevel, so it must run before the level moves on. With three
    // levels the order shown is 0, 1, 2, 2 and so on.
    _ShowLevel(*pScene);
    m_iCurrentLevel = std::min(m_iCurrentLevel + 1, int(c_uLevelCount) - 1);
    m_fCurrentLevelElapsed = 0.0f;
}

void xCKmHintGo::_ShowLevel(xCKmGameScene& scene)
{
    unsigned const uLevel = unsigned(std::clamp(m_iCurrentLevel, 0, int(c_uLevelCount) - 1));
    // The previous slide is detached and interrupted first, so the hint has at most one slide and
    // an old one cannot report back.
    if (xCKmUiInfoSlide* const pOld = m_pShownSlide)
    {
        m_pShownSlide = nullptr;
        pOld->SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall());
        pOld->Interrupt();
    }
    ++m_uShownCount;
    // The pointer stays null if Display hands back no slide; the count above and the sound below
    // do not depend on it.
    xCKmUiInfoSlide* pSlide = nullptr;
    m_aLevelSentences[uLevel].Display(scene, 0.0f, false, false, &pSlide);
    if (pSlide)
    {
        pSlide->SetWatchedLevel(GetLevel());
        pSlide->SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall(this, &xCKmHintGo::_OnSlideFinished));
        m_pShownSlide = pSlide;
    }
    if (xCKmGameSettingsGo const* const pSettings = dynamic_cast<xCKmGameSettingsGo const*>(scene.GetGameSettings()))
        pSettings->m_oHintLevelSoundEvent.TryStart2dInstance(m_oSoundInstance);
}

void xCKmHintGo::_OnSlideFinished(xCKmUiInfoSlide const& slide)
{
    // Only the slide held now clears the pointer, so a call from any other slide cannot drop the
    // current one.
    if (m_pShownSlide == &slide)
        m_pShownSlide = nullptr;
}

xIMetaType const* xCKmHintGo::GetGoStateType() const { return xCTRegisterClass<xCKmHintGoState>::MetaClass(); }

void xCKmHintGo::SaveGoState(xIGoState& state) const
{
    xCKmHintGoState* const pState = dynamic_cast<xCKmHintGoState*>(&state);
    if (!pState)
        return;
    pState->m_bRunning = m_bRunning;
    // An idle hint holds -1 for its level and elapsed time. Both are saved as 0, since the
    // unsigned level field would turn -1 into a huge number.
    pState->m_uCurrentLevel = m_iCurrentLevel < 0 ? 0u : xUInt32(m_iCurrentLevel);
    pState->m_fCurrentLevelElapsed = m_fCurrentLevelElapsed < 0.0f ? 0.0f : m_fCurrentLevelElapsed;
}

void xCKmHintGo::LoadGoState(xIGoState const& state)
{
    xCKmHintGoState const* const pState = dynamic_cast<xCKmHintGoState const*>(&state);
    if (!pState)
        return;
    // A running hint ends first, so its slide, sound and step are gone before _Begin sets it up
    // again.
    if (m_bRunning)
        _End();
    if (pState->m_bRunning)
        _Begin();
}

// Saved state.

void xCKmHintGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM hint state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 81425, m_bRunning);
    xMETA_ATTRIBUTE(oClass, 81426, m_uCurrentLevel);
    xMETA_ATTRIBUTE(oClass, 81427, m_fCurrentLevelElapsed);
}

bool xCKmHintGoState::Serialize(xISerializer& serializer)
{
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_bRunning, "") &&
           serializer.Serialize(m_uCurrentLevel, "") && serializer.Serialize(m_fCurrentLevelElapsed, "");
}
