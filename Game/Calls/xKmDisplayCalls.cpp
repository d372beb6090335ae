// The text and picture level calls.
#include "Game/Calls/xKmDisplayCalls.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Calls/xKmCallSupport.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmUiInfoSlide.h"
#include "Game/Zones/xKmActionZoneGo.h"

#include <cfloat>

// Two level calls that show a sentence or a picture as a slide of the scene and stay linked to it
// when they have to act on it later. Call() asks the scene for the slide with a duration, where
// FLT_MAX stands for no end, then adds a stay sphere and callbacks as its settings ask. The text
// call uses the link to let an action zone interrupt the slide, the picture call to give the hero
// back the inputs it took. The callbacks point into the call object, so both calls take them off
// the listed slides when unregistered or destroyed.
xREGISTER_CLASS(xCKmDisplayTextCall);
xREGISTER_CLASS(xCKmDisplayPictureCall);

namespace
{
using xTCallSlides = xCTNodeList<xCKmUiInfoSlide, 1u>;

// The stay sphere of the settings' radius around the hero, when both exist.
void SetStaySphere(xCKmGameScene const& scene, xCKmUiInfoSlide& slide)
{
    // The cast gives null for missing settings and for settings of another class; in both cases no
    // sphere is set. The centre passed is the hero's position at the time of the call.
    xCKmGameSettingsGo const* const pSettings = dynamic_cast<xCKmGameSettingsGo const*>(scene.GetGameSettings());
    if (pSettings && scene.GetHero())
        slide.SetStaySphere(scene.GetHero()->GetScenePosition(), pSettings->m_fUiInfoSlidesStayRadius);
}

xUInt32 LoadedMinor(xISerializer const& serializer, xUInt32 classId, xUInt16 current)
{
    // Saving uses the current minor; loading uses the one stored for this class, which decides the
    // fields to be read.
    return serializer.IsSaving() ? current : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}
} // namespace

// ---------------------------------------------------------------------------
// Text.

void xCKmDisplayTextCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Display text"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/16-file-page.png"_xs);
    auto& rUseRadius = xMETA_ATTRIBUTE(oClass, 0x068E53AE, m_bUseDisplayRadius);
    rUseRadius.SetHelp("If false, hero distance to call position does not interrupt"_xs);
    auto& rRadius = xMETA_ATTRIBUTE(oClass, 0x068E53AD, m_fDisplayRadius);
    rRadius.SetUnit(xCUnit::M);
    rRadius.SetMin(0.0f);
    rRadius.SetHelp("If disabled, hero distance to call position does not interrupt"_xs);
    xMETA_ATTRIBUTE(oClass, 0x068E53B2, m_bUseDuration);
    xMETA_ATTRIBUTE(oClass, 0x068E53AF, m_fDuration).SetUnit(xCUnit::S);
}

xCKmDisplayTextCall::xCKmDisplayTextCall() : m_oLegacyProbe(*this) {}

// A slide may outlive the call, and its callbacks would then reach a destroyed object. After a
// normal unregister the list is already empty and this does nothing.
xCKmDisplayTextCall::~xCKmDisplayTextCall() { _UnlinkSlides(); }

bool xCKmDisplayTextCall::Serialize(xISerializer& serializer)
{
    if (!xIGameCall::Serialize(serializer) || !serializer.Serialize(m_sLegacyTextId, ""))
        return false;
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uCurrentMinor);
    bool const bLoading = !serializer.IsSaving();
    // Minors 0 to 3 hold a colour at this place, and 1 to 3 a probe after it. Both must be read to
    // keep the position right for the fields that follow; the colour is then thrown away.
    if (bLoading && uMinor <= 3)
    {
        xCColor oDropped;
        if (!xSTSerialize<xCColor>::Serialize(serializer, oDropped, ""))
            return false;
        if (uMinor >= 1 && !serializer.Serialize(static_cast<xISerializable&>(m_oLegacyProbe), ""))
            return false;
    }
    // From here the gates follow the stored order. Data of minor 2 ends after the duration, and
    // the later fields keep the values they were constructed with.
    if (uMinor >= 2 && !serializer.Serialize(m_fDuration, ""))
        return false;
    if (uMinor >= 3 && !m_oSentence.Serialize(serializer, ""))
        return false;
    if (uMinor >= 4 && !xSTSerialize<xSKmTextSetting::EType>::Serialize(serializer, m_eTextSetting, ""))
        return false;
    if (uMinor >= 6 && (!serializer.Serialize(m_bUseDisplayRadius, "") || !serializer.Serialize(m_fDisplayRadius, "")))
        return false;
    if (uMinor >= 7 && !serializer.Serialize(m_bUseDuration, ""))
        return false;
    // Older levels meant the reading time by "no end, 3 s".
    if (bLoading && uMinor <= 7 && !m_bUseDuration && m_fDuration == 3.0f)
    {
        // Only that exact pair is changed, into a used duration of 0. An unused duration of 5 s,
        // for example, stays without end.
        m_bUseDuration = true;
        m_fDuration = 0.0f;
    }
    return true;
}

void xCKmDisplayTextCall::Call()
{
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    // A call outside a scene, or with a sentence that has no valid index, shows nothing.
    if (!pScene || m_oSentence.GetIndex() == xCLocalSentence::c_uInvalidIndex)
        return;
    xCKmTextSetting const& rSetting = xCKmTextSetting::Get(m_eTextSetting);
    xCTResourcePtr<xCFont> hFont;
    hFont.Set(rSetting.GetFont());
    xCKmUiInfoSlide* const pSlide = pScene->DisplayBottomText(m_oSentence.GetSentence(), rSetting.m_cColor, hFont,
                                                              m_bUseDuration ? m_fDuration : FLT_MAX, false);
    if (!pSlide)
        return;
    if (m_bUseDisplayRadius)
        SetStaySphere(*pScene, *pSlide);

    xCGameCallSignal const* const pSignal = GetOwningSignal();
    // The zone is found through the signal that owns this call. A call owned by anything else
    // leaves its slide without callbacks, and it is not listed.
    xCKmActionZoneGo const* const pZone =
        pSignal ? dynamic_cast<xCKmActionZoneGo const*>(pSignal->TryGetGoPtrOwnerAsGameAtom()) : nullptr;
    if (!pZone)
        return;
    // One zone is kept for all slides of the call, the one found last.
    m_pActionZone = pZone;
    // The list is what _UnlinkSlides walks, so every slide that gets the callbacks below has to be
    // in it.
    m_oSlides.AddLast(*pSlide);
    pSlide->SetWatchedLevel(pZone->GetLevel());
    pSlide->SetInterruptTest(
        xCKmUiInfoSlide::xTInterruptTest(this, &xCKmDisplayTextCall::ActionZoneInfoSlideInterrupts));
    pSlide->SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall(this, &xCKmDisplayTextCall::SlideFinished));
}

bool xCKmDisplayTextCall::ActionZoneInfoSlideInterrupts(xCKmUiInfoSlide const& slide)
{
    // Without a zone, as after unregistering, nothing interrupts the slide from here.
    return m_pActionZone && m_pActionZone->InfoSlideInterrupts(slide);
}

void xCKmDisplayTextCall::SlideFinished(xCKmUiInfoSlide const& slide)
{
    xCKmUiInfoSlide& rSlide = const_cast<xCKmUiInfoSlide&>(slide);
    // The slide is removed only if its node really belongs to this call's list; it may already
    // have been taken out. The const_cast is needed because removal changes the node inside the
    // slide.
    if (static_cast<xCTNodeListNode<xCKmUiInfoSlide, 1u>&>(rSlide).GetList() == &m_oSlides)
        m_oSlides.Remove(rSlide);
}

void xCKmDisplayTextCall::OnGameRegister()
{
    // The probe matters only for reading old data past it, so a test it brought along is dropped
    // here.
    if (m_oLegacyProbe.GetTest())
        m_oLegacyProbe.Clear();
    if (!m_sLegacyTextId.IsEmpty())
    {
        // With a legacy text id present, the sentence is pointed at the fixed legacy archive and
        // path. The sentence's own id wins if it has one; otherwise the legacy id is used.
        xCTString<char> const sId(m_oSentence.GetId().IsEmpty() ? m_sLegacyTextId : m_oSentence.GetId());
        m_oSentence.Set(xCTStr<char>(c_szLegacyTextArchive), xCTStr<char>(c_szLegacyTextPath), sId);
    }
    // Registered after the possible change above, so that it registers with its final reference.
    m_oSentence.OnGameRegister(xCRscRequest::Default);
    m_pActionZone = nullptr;
}

void xCKmDisplayTextCall::OnGameUnregister()
{
    // Unlinked first, so that no slide can ask for the zone or report its end once they are let
    // go.
    _UnlinkSlides();
    m_pActionZone = nullptr;
    m_oSentence.OnGameUnregister();
}

void xCKmDisplayTextCall::_UnlinkSlides()
{
    // Takes the first slide until none is left; the removal is what ends the loop. The slides are
    // not ended here, they only lose their link to this call.
    while (xCKmUiInfoSlide* const pSlide = m_oSlides.GetFirst())
    {
        pSlide->SetInterruptTest(xCKmUiInfoSlide::xTInterruptTest());
        pSlide->SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall());
        m_oSlides.Remove(*pSlide);
    }
}

// ---------------------------------------------------------------------------
// Picture.

void xCKmDisplayPictureCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Display picture"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/texture-16.png"_xs);
    auto& rUseRadius = xMETA_ATTRIBUTE(oClass, 0x0647C105, m_bUseDisplayRadius);
    rUseRadius.SetHelp("If false, hero distance to call position does not interrupt"_xs);
    auto& rRadius = xMETA_ATTRIBUTE(oClass, 0x0647C106, m_fDisplayRadius);
    rRadius.SetUnit(xCUnit::M);
    rRadius.SetMin(0.0f);
    rRadius.SetHelp("If disabled, hero distance to call position does not interrupt"_xs);
    auto& rUseTime = xMETA_ATTRIBUTE(oClass, 0x0647C103, m_bUseDisplayTime);
    rUseTime.SetLabel("Use duration"_xs);
    rUseTime.SetHelp("If false, display time is infinite (picture is displayed until input interrupts)"_xs);
    auto& rTime = xMETA_ATTRIBUTE(oClass, 0x0647C104, m_fDisplayTime);
    rTime.SetLabel("Duration"_xs);
    rTime.SetUnit(xCUnit::S);
    rTime.SetHelp("If disabled, display time is infinite (picture is displayed until input interrupts)"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0647C102, m_bInputInterrupts);
    xMETA_ATTRIBUTE(oClass, 0x0647C101, m_bDisableHeroInputs);
    xMETA_ATTRIBUTE(oClass, 0x0647C100, m_rrPicture);
}

// Only the callbacks are taken off here; inputs still held are given back in OnGameUnregister.
xCKmDisplayPictureCall::~xCKmDisplayPictureCall() { _DetachSlides(); }

bool xCKmDisplayPictureCall::Serialize(xISerializer& serializer)
{
    if (!xIGameCall::Serialize(serializer) || !m_rrPicture.Serialize(serializer, "") ||
        !serializer.Serialize(m_fDisplayTime, ""))
        return false;
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uCurrentMinor);
    // Each part passes as true when the stored minor is too low for it, and the order of the parts
    // is the stored order. Data of minor 2 gives the two input flags, while the radius pair and
    // m_bUseDisplayTime keep their constructed values.
    return (uMinor < 1 || serializer.Serialize(m_bInputInterrupts, "")) &&
           (uMinor < 2 || serializer.Serialize(m_bDisableHeroInputs, "")) &&
           (uMinor < 3 || (serializer.Serialize(m_bUseDisplayRadius, "") && serializer.Serialize(m_fDisplayRadius, ""))) &&
           (uMinor < 4 || serializer.Serialize(m_bUseDisplayTime, ""));
}

void xCKmDisplayPictureCall::Call()
{
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    if (!pScene || m_rrPicture.IsEmpty())
        return;
    // The member holds the texture until the call is unregistered or a later Call() replaces it.
    m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUiStretch);
    xCKmUiInfoSlide* const pSlide =
        pScene->DisplayPicture(m_hPicture, m_bUseDisplayTime ? m_fDisplayTime : FLT_MAX, m_bInputInterrupts);
    xCKmHeroGo* const pHero = dynamic_cast<xCKmHeroGo*>(pScene->GetHero());
    // Without a hero the picture still shows, but with neither a stay sphere nor an input lock.
    if (!pSlide || !pHero)
        return;
    if (m_bUseDisplayRadius)
        SetStaySphere(*pScene, *pSlide);
    // What follows serves only the input lock, so a call that leaves the inputs alone keeps no
    // link to its slide.
    if (!m_bDisableHeroInputs)
        return;
    // The way to give the inputs back is attached before they are taken.
    pSlide->SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall(this, &xCKmDisplayPictureCall::_Finished));
    m_oSlides.AddLast(*pSlide);
    pHero->SetInputsEnabledByCall(false);
    // Ties the slide to the hero it locked, so that _Finished can find the right lock by its
    // slide.
    m_vLocks.AddCopy(xSLock{pSlide, pHero});
}

void xCKmDisplayPictureCall::BuildShortName(xCTString<char>& name) const { name = m_rrPicture.GetPath(); }

void xCKmDisplayPictureCall::_Release(xSLock const& lock) const
{
    // The hero may have gone with his level: only the scene's current one is touched.
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    xIKmSceneHero* const pCurrent = pScene ? pScene->GetHero() : nullptr;
    xCKmHeroGo* const pHero = dynamic_cast<xCKmHeroGo*>(pCurrent);
    // The stored hero pointer is only compared, never followed, as it may belong to a hero who is
    // gone. A new hero in the scene does not match and is left as he is.
    if (pHero && pHero == lock.m_pHero && pHero->IsStarted())
        pHero->SetInputsEnabledByCall(true);
}

void xCKmDisplayPictureCall::_Finished(xCKmUiInfoSlide const& slide)
{
    xCKmUiInfoSlide& rSlide = const_cast<xCKmUiInfoSlide&>(slide);
    if (static_cast<xCTNodeListNode<xCKmUiInfoSlide, 1u>&>(rSlide).GetList() == &m_oSlides)
        m_oSlides.Remove(rSlide);
    // Several slides of this call may be up at once, each with its own lock. The matching one is
    // released before its removal, since the reference points into the array, and the return keeps
    // the loop off the shifted elements.
    for (unsigned i = 0; i < m_vLocks.GetCount(); ++i)
        if (m_vLocks[i].m_pSlide == &slide)
        {
            _Release(m_vLocks[i]);
            m_vLocks.Remove(i);
            return;
        }
}

void xCKmDisplayPictureCall::_DetachSlides()
{
    while (xCKmUiInfoSlide* const pSlide = m_oSlides.GetFirst())
    {
        // The finished call is the only one to take off, as the picture call sets no interrupt
        // test.
        pSlide->SetFinishedCall(xCKmUiInfoSlide::xTFinishedCall());
        m_oSlides.Remove(*pSlide);
    }
}

void xCKmDisplayPictureCall::OnGameUnregister()
{
    // Detached first, so that a slide ending later cannot release a lock a second time. The locks
    // still held are then released here, or the hero would stay without inputs when the call goes
    // while its picture is up.
    _DetachSlides();
    for (xSLock const& rLock : m_vLocks)
        _Release(rLock);
    m_vLocks.Clear();
    m_hPicture.Release();
}
