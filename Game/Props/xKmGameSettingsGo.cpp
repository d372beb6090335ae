// The game-settings object: defaults, stored form by minor version,
// registration with the scene, the effect players and the getters.
#include "Game/Props/xKmGameSettingsGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

xREGISTER_CLASS(xCKmGameSettingsGo);
xREGISTER_CLASS(xCTGoPtr<xCFxGo>);

// Describes the class for the editor and for look-ups by id. Each Category call heads the
// attributes added after it, so moving a line can move its field into another group; the four
// textures stand before the first category. The ids matter only to this description: Serialize
// stores the fields by position.
void xCKmGameSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor given here is the one Serialize writes by, so the two must move together when a
    // stored field is added.
    oClass.Label("KM game settings"_xs).Icon(xIcons::KmGame).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 0x02255876, m_rrFadeTexture);
    xMETA_ATTRIBUTE(oClass, 0x078338FD, m_rrSaveTexture);
    xMETA_ATTRIBUTE(oClass, 0x0A8F4CA2, m_rrBackTexture);
    xMETA_ATTRIBUTE(oClass, 0x078338FE, m_rrMashTexture);
    oClass.Category("Foot steps"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02255877, m_pDefaultFootStepFx);
    xMETA_ATTRIBUTE(oClass, 0x02255878, m_apGroundFootStepFx);
    oClass.Category("Foot scuffs"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0723396C, m_pDefaultFootScuffFx);
    xMETA_ATTRIBUTE(oClass, 0x0723374C, m_apGroundFootScuffFx);
    oClass.Category("Surface continuous Fx"_xs);
    // Old data gave this field the scuffs' id, which hid it from look-ups by
    // id: it has one of its own.
    xMETA_ATTRIBUTE(oClass, c_u32ContinuousFxId, m_apGroundFootContinuousFx);
    oClass.Category("Dark zone hero threat sound"_xs);
    {
        auto& r = xMETA_ATTRIBUTE(oClass, 0x0225587B, m_sHeroThreatZoneDangerParamName);
        r.SetLabel("Zone danger param name"_xs);
        r.SetHelp("Name of the sound event parameter for the danger factor of the dark zone"_xs);
    }
    oClass.Category("Pad vibration"_xs);
    {
        auto& r = xMETA_ATTRIBUTE(oClass, 0x02255808, m_fPadVibrationSanityRatioLimit);
        // The lower bound stays above zero because GetPadVibrationMagnitude divides by this limit.
        r.Clamp(0.01f, 1.0f);
        r.SetUnit(xCUnit::Ratio);
        r.SetLabel("Sanity ratio limit"_xs);
    }
    {
        auto& r = xMETA_ATTRIBUTE(oClass, 0x02255809, m_fPadVibrationMagnitudeMax);
        r.Clamp(0.0f, 1.0f);
        r.SetUnit(xCUnit::Ratio);
        r.SetLabel("Magnitude max"_xs);
    }
    oClass.Category("Sanity ambient sound"_xs);
    {
        auto& r = xMETA_ATTRIBUTE(oClass, 0x0225587C, m_sSanityZoneDangerParamName);
        r.SetLabel("Dark zone danger param name"_xs);
        r.SetHelp("Name of the sound event parameter for the danger factor of the worst dark zone the hero is in"_xs);
    }
    {
        auto& r = xMETA_ATTRIBUTE(oClass, 0x02255879, m_sSanityFlowSoundEventParamName);
        r.SetLabel("Sanity flow param name"_xs);
        // The help is joined at run time because its second part is the constant
        // c_sKmSanityFlowHelp.
        xCTString<char> sHelp("Name of the sound event parameter for the hero sanity flow of the dark zone.\n"_xs);
        sHelp.AddStr(c_sKmSanityFlowHelp);
        r.SetHelp(sHelp);
    }
    {
        auto& r = xMETA_ATTRIBUTE(oClass, 0x0225587A, m_sSanityAmountSoundEventParamName);
        r.SetLabel("Sanity amount param name"_xs);
        r.SetHelp("Name of the sound event parameter for the hero sanity amount of the dark zone\nBelongs to range "
                  "[0..1], 0 for death, 1 for full sanity"_xs);
    }
    xMETA_ATTRIBUTE(oClass, 0x070734F3, m_bInvertSanityParam).SetLabel("Invert sanity amount param"_xs);
    // The same mend: old data shared this id with the danger parameter's name.
    xMETA_ATTRIBUTE(oClass, c_u32SanityAmbientId, m_oSanityAmbientSoundEvent).SetLabel("Sanity ambient"_xs);
    oClass.Category("Sanity evolution"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02255830, m_fSanityRatioIncreaseSpeed).SetLabel("Increase speed"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02255831, m_fSanityRatioDecreaseSpeed).SetLabel("Decrease speed"_xs);
    oClass.Category("Texts"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0225587D, m_fUiInfoSlidesStayRadius).SetLabel("Stay radius"_xs);
    xMETA_ATTRIBUTE(oClass, 0x082D50F8, m_fUiCollectibleNotifTime).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x08BA3207, m_bUseBlackBgUnderFont);
    xMETA_ATTRIBUTE(oClass, 0x08D49FB0, m_fUiMessagesHeightRatio).SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 0x08D49FB1, m_fJournalNotifHeightRatio).SetUnit(xCUnit::Ratio);
    oClass.Category("Outline"_xs);
    xMETA_ATTRIBUTE(oClass, 0x077EFDE3, m_oOutlineMinMax);
    xMETA_ATTRIBUTE(oClass, 0x077EFDE6, m_fOutlineFadeTime).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x092B1530, m_bOutlineUsesSanityInShadows);
    xMETA_ATTRIBUTE(oClass, 0x07CA56A9, m_fHandLightRevealOverSize).SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 0x086DC883, m_fHandLightPermanentSize);
    xMETA_ATTRIBUTE(oClass, 0x092FB71E, m_oOutlineForSanity).SetLabel("Outline force for sanity"_xs);
    oClass.Category("Cameras"_xs);
    xMETA_ATTRIBUTE(oClass, 0x085FB40F, m_fContextCameraChangeMinDelay).SetUnit(xCUnit::S);
    oClass.Category("Saves"_xs);
    {
        auto& r = xMETA_ATTRIBUTE(oClass, 0x085FB410, m_fAutoSaveDelay);
        r.Clamp(0.0f, 10.0f);
        r.SetUnit(xCUnit::S);
        r.SetLabel("Auto save delay"_xs);
        r.SetHelp("Delay duration between the display of the 'currently saving' UiDesc and the actual file writing on "
                  "disc"_xs);
    }
    xMETA_ATTRIBUTE(oClass, 0x08D03592, m_oSaveFinishedSoundEvent).SetLabel("Save finished"_xs);
    oClass.Category("Hints"_xs);
    xMETA_ATTRIBUTE(oClass, 0x08D03593, m_oHintLevelSoundEvent).SetLabel("Level display"_xs);
}

// Sets what a new object holds, and also what remains in the fields an older file does not store,
// since Serialize skips those. Changing a default here or in the class therefore changes how such
// files load.
xCKmGameSettingsGo::xCKmGameSettingsGo()
    : m_rrFadeTexture("Graph"_xs, "Generic_Textures/TXT_Black.png"_xs), m_pMainJournal(*this, xSGoPtrContext::eDefault),
      m_pDefaultFootStepFx(*this, xSGoPtrContext::eDefault), m_pDefaultFootScuffFx(*this, xSGoPtrContext::eDefault),
      m_pPauseMix(*this, xSGoPtrContext::eDefault), m_sHeroThreatZoneDangerParamName("Danger"_xs),
      m_sSanityZoneDangerParamName("Danger"_xs), m_sSanityFlowSoundEventParamName("SanityFlow"_xs),
      m_sSanityAmountSoundEventParamName("SanityAmount"_xs), m_oOutlineMinMax(0.0f, 1.0f)
{
    // Array elements are default-constructed, so this loop gives them the owner that the single
    // pointers take in the initialiser list.
    for (unsigned i = 0; i < c_uGroundCount; ++i)
    {
        m_apGroundFootStepFx[i]._SetOwner(this);
        m_apGroundFootScuffFx[i]._SetOwner(this);
        m_apGroundFootContinuousFx[i]._SetOwner(this);
    }
    // These pointers have different template types and are reached through their common base
    // xIGoPtr. m_pPauseMix is left out because it gets a target name of its own below.
    for (xIGoPtr* const pPtr : {static_cast<xIGoPtr*>(&m_pMainJournal), static_cast<xIGoPtr*>(&m_pDefaultFootStepFx),
                                static_cast<xIGoPtr*>(&m_pDefaultFootScuffFx)})
        pPtr->ClearTargetName();
    for (unsigned i = 0; i < c_uGroundCount; ++i)
    {
        m_apGroundFootStepFx[i].ClearTargetName();
        m_apGroundFootScuffFx[i].ClearTargetName();
        m_apGroundFootContinuousFx[i].ClearTargetName();
    }
    // The one pointer with a default target: OnGameRegister tries to resolve it even when the
    // level data never named a mix.
    m_pPauseMix.SetTargetName("GCSD:MIX_PAUSE"_xs);
    // The end points map 0 to 0 and 1 to 1, so the default ramp rises with sanity.
    m_oOutlineForSanity.SetOrInsertAt(0.0f, 0.0f);
    m_oOutlineForSanity.SetOrInsertAt(1.0f, 1.0f);
}

xCKmGameSettingsGo::~xCKmGameSettingsGo() = default;

namespace
{
// Stores a fixed array as its length followed by its elements, and answers false at the first
// failure. On loading, the stored length drives the loop and count only limits what is kept. With
// 17 slots, a stored length of 12 fills slots 0 to 11 and leaves the rest as they were; a length
// of 20 fills all 17 and discards three.
bool _xSerializePtrArray(xISerializer& serializer, xCTGoPtr<xCFxGo>* pointers, unsigned count)
{
    serializer.AddDebug("typeof(_xCArray)");
    if (serializer.IsSaving())
    {
        unsigned uCount = count;
        if (!serializer.Serialize(uCount, "Array.Length"))
            return false;
        for (unsigned i = 0; i < count; ++i)
        {
            // The longest name for 17 slots, "<array>[16]", takes 11 characters and the final
            // zero, well within the buffer.
            char szName[32];
            std::snprintf(szName, sizeof(szName), "%s[%d]", "<array>", int(i));
            if (!pointers[i].Serialize(serializer, szName))
                return false;
            serializer.AddDebug("\n");
        }
        return true;
    }
    unsigned uStored = 0;
    if (!serializer.Serialize(uStored, ""))
        return false;
    for (unsigned i = 0; i < uStored; ++i)
    {
        // Stored pointers past the fixed count are read and dropped.
        xCTGoPtr<xCFxGo> oScratch;
        // A surplus element must still be read, because the next field starts right after the last
        // stored one.
        xCTGoPtr<xCFxGo>& rPtr = i < count ? pointers[i] : oScratch;
        if (!rPtr.Serialize(serializer, ""))
            return false;
        serializer.AddDebug("\n");
    }
    return true;
}
} // namespace

// Reads and writes through one list of steps, so both directions share the same order, and that
// order is the file format. Swapping two steps, or changing the minor of one, makes existing files
// load wrongly.
bool xCKmGameSettingsGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer) || !m_rrFadeTexture.Serialize(serializer, ""))
        return false;
    bool const bSaving = serializer.IsSaving();
    // The stored minor is asked for only when loading; a save is written in the current form.
    unsigned const u = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    bool bOk = true;
    // Runs a step when saving, or when the loaded file is recent enough to hold it. After one
    // failure bOk stays false and the later steps do nothing. A file of minor 20 stops after
    // m_bUseBlackBgUnderFont, so m_fAutoSaveDelay keeps its default of 2 seconds.
    auto const field = [&](unsigned minor, auto&& serialize) {
        if (bOk && (bSaving || u >= minor))
            bOk = serialize();
    };
    // These helpers only wrap a member in a callable; nothing is read or written until field
    // decides to call it. That is why a skipped step leaves both the stream and the member
    // untouched.
    auto const f = [&](float& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const b = [&](bool& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const s = [&](xCTString<char>& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const o = [&](xISerializable& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const p = [&](xIGoPtr& value) { return [&serializer, &value]() { return value.Serialize(serializer, ""); }; };
    auto const a = [&](xCTGoPtr<xCFxGo>* values) {
        return [&serializer, values]() { return _xSerializePtrArray(serializer, values, c_uGroundCount); };
    };
    auto const t = [&](xCTResourceRef<xCTexture>& value) {
        return [&serializer, &value]() { return value.Serialize(serializer, ""); };
    };

    field(1, p(m_pDefaultFootStepFx));
    field(1, a(m_apGroundFootStepFx));
    field(2, s(m_sHeroThreatZoneDangerParamName));
    field(2, s(m_sSanityFlowSoundEventParamName));
    field(2, s(m_sSanityAmountSoundEventParamName));
    field(3, o(m_oSanityAmbientSoundEvent));
    field(4, s(m_sSanityZoneDangerParamName));
    field(4, f(m_fUiInfoSlidesStayRadius));
    field(5, b(m_bInvertSanityParam));
    field(6, p(m_pDefaultFootScuffFx));
    field(6, a(m_apGroundFootScuffFx));
    field(7, [&]() { return m_oOutlineMinMax.Serialize(serializer, ""); });
    field(7, f(m_fOutlineFadeTime));
    field(8, t(m_rrSaveTexture));
    // Files of minor 9 to 11 hold one more float at this place, which no member takes any longer.
    // It has to be consumed on loading, or the mash texture of minors 10 and 11 would be read four
    // bytes early. It is not written when saving, as the current minor is above 11.
    if (bOk && !bSaving && u >= 9 && u <= 11)
    {
        float fDropped = 0.0f;
        bOk = serializer.Serialize(fDropped, "");
    }
    field(10, t(m_rrMashTexture));
    field(11, p(m_pMainJournal));
    field(12, f(m_fPadVibrationSanityRatioLimit));
    field(12, f(m_fPadVibrationMagnitudeMax));
    field(13, f(m_fHandLightRevealOverSize));
    field(14, a(m_apGroundFootContinuousFx));
    field(15, f(m_fUiCollectibleNotifTime));
    field(16, f(m_fSanityRatioIncreaseSpeed));
    field(16, f(m_fSanityRatioDecreaseSpeed));
    field(17, f(m_fContextCameraChangeMinDelay));
    field(18, p(m_pPauseMix));
    field(19, f(m_fHandLightPermanentSize));
    field(20, b(m_bUseBlackBgUnderFont));
    field(21, f(m_fAutoSaveDelay));
    field(22, o(m_oSaveFinishedSoundEvent));
    field(23, f(m_fUiMessagesHeightRatio));
    field(23, f(m_fJournalNotifHeightRatio));
    field(24, o(m_oHintLevelSoundEvent));
    field(25, b(m_bOutlineUsesSanityInShadows));
    field(26, [&]() { return m_oOutlineForSanity.Serialize(serializer, ""); });
    // The last step carries the current minor, 27. A further field belongs after it with 28,
    // because anything inserted earlier would shift what stored files hold.
    field(27, t(m_rrBackTexture));
    return bOk;
}

// Brings the object to life after loading: sound events first, then the scene's registration, then
// the object pointers. Pointers are resolved even when another settings object already serves the
// scene or the scene is of another type.
void xCKmGameSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    m_oSanityAmbientSoundEvent.Initialize();
    m_oSaveFinishedSoundEvent.Initialize();
    m_oHintLevelSoundEvent.Initialize();
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    // Only the first settings object of the scene requests textures and registers; a later one
    // keeps empty handles. The requests come before RegisterGameSettings, so the handles are
    // already set when the scene receives the object.
    if (pScene && !pScene->GetGameSettings())
    {
        // An empty reference leaves its handle empty, which GetFadeTexture reports as null.
        auto const load = [](xCTResourceRef<xCTexture> const& reference, xCTResourcePtr<xCTexture>& handle) {
            if (!reference.IsEmpty())
                handle = xCTexture::Request(reference, xCTexture::RqUiStretch);
        };
        load(m_rrFadeTexture, m_pFadeTexture);
        load(m_rrSaveTexture, m_pSaveTexture);
        load(m_rrBackTexture, m_pBackTexture);
        load(m_rrMashTexture, m_pMashTexture);
        pScene->RegisterGameSettings(*this);
    }
    m_pDefaultFootStepFx._TryToResolve();
    for (xCTGoPtr<xCFxGo>& rPtr : m_apGroundFootStepFx)
        rPtr._TryToResolve();
    m_pDefaultFootScuffFx._TryToResolve();
    for (xCTGoPtr<xCFxGo>& rPtr : m_apGroundFootScuffFx)
        rPtr._TryToResolve();
    for (xCTGoPtr<xCFxGo>& rPtr : m_apGroundFootContinuousFx)
        rPtr._TryToResolve();
    m_pMainJournal._TryToResolve();
    m_pPauseMix._TryToResolve();
    // The camera context keeps its own copy of the delay, so a later change of the member does not
    // reach it by itself.
    if (pScene && pScene->GetCameraContext())
        pScene->GetCameraContext()->m_fSwitchDelay = m_fContextCameraChangeMinDelay;
}

// Undoes OnGameRegister and calls the base class last, the reverse of registration, where it came
// first.
void xCKmGameSettingsGo::OnGameUnregister()
{
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    // The comparison keeps a settings object that never served the scene from removing the one
    // that does.
    if (pScene && pScene->GetGameSettings() == this)
        pScene->UnregisterGameSettings(*this);
    // Assigning an empty handle gives up this object's hold on the texture; from here on
    // GetFadeTexture answers null.
    m_pFadeTexture = xCTResourcePtr<xCTexture>();
    m_pSaveTexture = xCTResourcePtr<xCTexture>();
    m_pBackTexture = xCTResourcePtr<xCTexture>();
    m_pMashTexture = xCTResourcePtr<xCTexture>();
    for (xCTGoPtr<xCFxGo>& rPtr : m_apGroundFootContinuousFx)
        rPtr.Unresolve();
    for (xCTGoPtr<xCFxGo>& rPtr : m_apGroundFootScuffFx)
        rPtr.Unresolve();
    m_pDefaultFootScuffFx.Unresolve();
    for (xCTGoPtr<xCFxGo>& rPtr : m_apGroundFootStepFx)
        rPtr.Unresolve();
    m_pDefaultFootStepFx.Unresolve();
    m_oSanityAmbientSoundEvent.Terminate();
    m_oSaveFinishedSoundEvent.Terminate();
    m_oHintLevelSoundEvent.Terminate();
    m_pMainJournal.Unresolve();
    m_pPauseMix.Unresolve();
    xIImmaterialGo::OnGameUnregister();
}

// Adds a warning for each checked parameter name that is empty. It runs for kind 0 only, so other
// kinds of check do not repeat the same entries.
void xCKmGameSettingsGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xIImmaterialGo::GameCheck(kind, report);
    if (kind != xSGameCheck::EType(0))
        return;
    auto const check = [&](xCTString<char> const& name, xCTStr<char> const& text) {
        if (name.IsEmpty())
            report.AddEntry(xSGameReportLevel::eWarning, text, 0u, static_cast<xIGameAtom const*>(this));
    };
    check(m_sHeroThreatZoneDangerParamName, "Hero threat sound event zone danger param name not set"_xs);
    check(m_sSanityFlowSoundEventParamName, "Hero threat sound event sanity flow param name not set"_xs);
    check(m_sSanityAmountSoundEventParamName, "Hero threat sound event sanity amount param name not set"_xs);
}

// With the default limit and maximum of 0.5, a ratio of 0.25 gives 0.5 * (1 - 0.25 / 0.5) = 0.25.
// At 0.5 or more the outer max holds the result at 0, where the line would otherwise go negative.
float xCKmGameSettingsGo::GetPadVibrationMagnitude(float sanityRatio) const
{
    if (!std::isfinite(sanityRatio))
        return 0.0f;
    // The editor keeps the limit at 0.01 or more; level data need not.
    float const fLimit = std::isfinite(m_fPadVibrationSanityRatioLimit) ? std::max(0.01f, m_fPadVibrationSanityRatioLimit) : 0.01f;
    return m_fPadVibrationMagnitudeMax * std::max(0.0f, 1.0f - sanityRatio / fLimit);
}

// Any ratio that is not finite counts as 0, so positive infinity reads the ramp's start and not
// its end. The result is checked again because the ramp's points are data and may lie outside 0 to
// 1.
float xCKmGameSettingsGo::GetOutlineValueForSanity(float sanityRatio) const
{
    float const fRatio = std::isfinite(sanityRatio) ? std::clamp(sanityRatio, 0.0f, 1.0f) : 0.0f;
    float const fValue = m_oOutlineForSanity.EvalAt(fRatio);
    return std::isfinite(fValue) ? std::clamp(fValue, 0.0f, 1.0f) : 0.0f;
}

// Null until the pointer resolves at registration, and again after OnGameUnregister.
xIKmSceneJournal* xCKmGameSettingsGo::GetMainJournal() const
{
    return m_pMainJournal.GetResolved();
}

// Stops the resolved effects of an array that must have c_uGroundCount entries, sparing keep; a
// null keep stops them all. Comparison is by object and not by slot, so an effect shared by
// several grounds is not cut when one of them is about to play it.
void xCKmGameSettingsGo::_StopOthers(xCTGoPtr<xCFxGo> const* effects, xCFxGo const* keep) const
{
    for (unsigned i = 0; i < c_uGroundCount; ++i)
        if (xCFxGo* const pFx = effects[i].GetResolved(); pFx && pFx != keep)
            pFx->Stop();
}

// Chooses the effect first, so that the stopping steps know which one to spare, then plays it. For
// a step on ground 3, the other step effects and the default step stop and slot 3 plays; for
// ground 20 the default step plays.
void xCKmGameSettingsGo::PlayFootStep(unsigned ground, bool scuff, xCVec3 const& position, xCQuaternion const& rotation) const
{
    bool const bKnown = ground < c_uGroundCount;
    xCTGoPtr<xCFxGo> const* const aEffects = scuff ? m_apGroundFootScuffFx : m_apGroundFootStepFx;
    xCTGoPtr<xCFxGo> const& rDefault = scuff ? m_pDefaultFootScuffFx : m_pDefaultFootStepFx;
    // A known ground with an empty slot gives null and does not fall back to the default: the
    // others still stop and nothing plays.
    xCFxGo* const pFx = bKnown ? aEffects[ground].GetResolved() : rDefault.GetResolved();
    // An unknown ground silences the scuff effects even when a step is asked for.
    if (!bKnown)
        _StopOthers(m_apGroundFootScuffFx, pFx);
    _StopOthers(aEffects, pFx);
    // The default lives outside the arrays, so it needs its own stop. The second test spares it
    // when it is the effect about to play.
    if (xCFxGo* const pDefault = rDefault.GetResolved(); pDefault && pDefault != pFx)
        pDefault->Stop();
    if (pFx)
        pFx->Play(position, rotation, nullptr);
}

void xCKmGameSettingsGo::PlayContinuousSurfaceFx(unsigned ground, xCVec3 const& position, xCQuaternion const& rotation) const
{
    // Leaving before _StopOthers means an unknown ground lets the current looping effect run on.
    if (ground >= c_uGroundCount)
        return;
    xCFxGo* const pFx = m_apGroundFootContinuousFx[ground].GetResolved();
    // This also runs for a known ground with no effect, which is how a loop ends when such a
    // ground is reached.
    _StopOthers(m_apGroundFootContinuousFx, pFx);
    if (pFx)
        pFx->Play(position, rotation, nullptr);
}
