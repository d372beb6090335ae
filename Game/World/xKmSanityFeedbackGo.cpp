/*
 * Turns the scene's sanity ratio into three signals, for entering a range, staying in it and
 * leaving it. Registration prepares the signals, joins the scheduler's step and sets the active
 * flag; each step then compares the ratio with the range and with the result of the step before.
 * Being inactive silences the signals but does not stop that tracking. The waits between the
 * staying calls come from one generator shared by these objects.
 */
#include "Game/World/xKmSanityFeedbackGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"

xREGISTER_CLASS(xCKmSanityFeedbackGo);

namespace
{
using xTFeedbackStep =
    xCTGameAtomStep<xCKmSanityFeedbackGo, &xCKmSanityFeedbackGo::GameUpdateSignal, xGameAtomSteps::KmSanityFeedbackGo>;
constexpr xUInt16 c_uMinor = 1;
// Because the generator is shared, a draw by one object changes the waits the others get next; the
// waits repeat after ResetRandom only if the draws come in the same order.
xCRandom g_oKmSanityFeedbackRandom(1);
} // namespace

void xCKmSanityFeedbackGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Sanity feedback"_xs).Icon(xIcons::KmSanity).Version(1, c_uMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 117670332, m_bInitiallyActive);
    xMETA_ATTRIBUTE(oClass, 117647089, m_oSanityRange).SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 117647106, m_oWaitBetweenWithinCalls).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 117647098, m_oEntering);
    xMETA_ATTRIBUTE(oClass, 117647101, m_oWithin);
    xMETA_ATTRIBUTE(oClass, 117647103, m_oExiting);
    xMETA_METHOD(oClass, 117668165, Sc_IsWithin);
    xMETA_METHOD(oClass, 117670532, Sc_IsActive);
    xMETA_METHOD(oClass, 117670533, Sc_Activate);
    xMETA_METHOD(oClass, 117670534, Sc_Deactivate);
}

xCKmSanityFeedbackGo::xCKmSanityFeedbackGo()
    : m_oEntering(static_cast<xIGoPtrOwner&>(*this)), m_oWithin(static_cast<xIGoPtrOwner&>(*this)),
      m_oExiting(static_cast<xIGoPtrOwner&>(*this))
{
}

xCKmSanityFeedbackGo::~xCKmSanityFeedbackGo()
{
    // Covers an object destroyed while still registered, which would leave the scheduler calling a
    // dead object. OnGameUnregister clears the flag, so the step is not left twice.
    if (m_bInStep && GetScene())
        xTFeedbackStep::Leave(GetScene()->GrabScheduler(), *this);
}

xCRandom& xCKmSanityFeedbackGo::GrabRandom() { return g_oKmSanityFeedbackRandom; }

void xCKmSanityFeedbackGo::ResetRandom() { g_oKmSanityFeedbackRandom.SetSeed(1); }

bool xCKmSanityFeedbackGo::Serialize(xISerializer& serializer)
{
    bool const bLoading = !serializer.IsSaving();
    xUInt32 const uMinor =
        bLoading ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() : xUInt32(c_uMinor);
    if (!xIImmaterialGo::Serialize(serializer) || !m_oSanityRange.Serialize(serializer, ""))
        return false;
    // The order of this list is the stored order and must not change. The wait interval follows
    // the signals, and the active flag comes last because minor 0 data lacks it.
    for (xCGameCallSignal* const pSignal : {&m_oEntering, &m_oWithin, &m_oExiting})
    {
        if (!pSignal->Serialize(serializer, ""))
            return false;
        if (bLoading)
            pSignal->PostLoad();
    }
    if (!m_oWaitBetweenWithinCalls.Serialize(serializer, ""))
        return false;
    return uMinor < 1 || serializer.Serialize(m_bInitiallyActive, "");
}

void xCKmSanityFeedbackGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
    {
        for (xCGameCallSignal* const pSignal : {&m_oEntering, &m_oWithin, &m_oExiting})
            pSignal->OnGameRegister(*pScene);
        // The step is joined at registration, not at start.
        if (!m_bInStep)
            m_bInStep = xTFeedbackStep::Join(pScene->GrabScheduler(), *this);
    }
    // Set again at each registration, so a script's earlier switch does not carry over.
    m_bActive = m_bInitiallyActive;
}

void xCKmSanityFeedbackGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    for (xCGameCallSignal* const pSignal : {&m_oEntering, &m_oWithin, &m_oExiting})
        pSignal->OnPostGameRegister();
}

void xCKmSanityFeedbackGo::OnGameUnregister()
{
    // The step is left first, so no update can fire a signal that is already unregistered.
    if (m_bInStep && GetScene())
        xTFeedbackStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
    // Signals are registered only when there was a scene, so each one is checked before it is
    // undone.
    for (xCGameCallSignal* const pSignal : {&m_oEntering, &m_oWithin, &m_oExiting})
        if (pSignal->IsGameRegistered())
            pSignal->OnGameUnregister();
    xIImmaterialGo::OnGameUnregister();
}

float xCKmSanityFeedbackGo::_DrawWait() const
{
    return g_oKmSanityFeedbackRandom.GetFloat(m_oWaitBetweenWithinCalls.m_tMin, m_oWaitBetweenWithinCalls.m_tMax);
}

void xCKmSanityFeedbackGo::_Fire(xCGameCallSignal& signal) { signal.Call(xCGameCallSignalInfo(*this)); }

void xCKmSanityFeedbackGo::GameUpdateSignal(xSTime const& time)
{
    auto const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    if (!pScene)
        return;
    float const fNow = time.m_fTotal;
    float const fRatio = pScene->GetSanityRatio();
    // Both ends belong to the range: with 0.2 to 0.5, a ratio of exactly 0.5 is inside. A minimum
    // above the maximum matches nothing.
    bool const bInside = m_oSanityRange.m_tMin <= fRatio && fRatio <= m_oSanityRange.m_tMax;
    if (m_bActive && bInside)
    {
        // An object activated while the ratio is already inside fires no entering call, because
        // m_bWithin was kept up to date while it was off. Its next time may already have passed,
        // and then the within signal fires in this same step.
        if (!m_bWithin)
        {
            _Fire(m_oEntering);
            // With the default wait of 1 to 3, entering at 10 puts the first within call between
            // 11 and 13.
            m_fNextWithinTime = fNow + _DrawWait();
        }
        if (m_fNextWithinTime <= fNow)
        {
            // The wait is counted from now and not from the time that was due, so a long step
            // gives one call and no burst to catch up.
            m_fNextWithinTime = fNow + _DrawWait();
            _Fire(m_oWithin);
        }
    }
    else if (m_bActive && m_bWithin)
        _Fire(m_oExiting);
    // Stored after the signals, so Sc_IsWithin still answers false during the entering call and
    // true during the exiting one. It is stored while inactive too, so leaving the range while
    // switched off gives no late exiting call.
    m_bWithin = bInside;
}
