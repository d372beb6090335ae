// The hero's animatic types, the state holders' reweighting, the probability
// object with its hero attachment, and the records kept for a reload.
#include "Game/Hero/xKmHeroAnimProba.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Game/Props/xKmGameCategory.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmSceneMembers.h"

// Gives the hero's animatics groups the weights of their alternates. A placed object holds the
// coefficients of one animatic type: on registration it takes the scene's hero, attaches its set
// to that hero's animation logic and listens for a change of hero, so the set follows whoever is
// current. Sc_Apply hands the object itself to the hero, whose logic then works from its
// coefficients. The state holders multiply coefficients by attack and run factors and write the
// products into the group. Recording an object for a reload stores two strings in the slots of its
// type.
xREGISTER_CLASS(xCKmHeroAnimProbaGo);

namespace
{
// Indexed by the enum's value, so the order must match EType: entry 11 is the text for
// eMatchScratchFail.
char const* const c_aszAnimaticNames[xSKmHeroAnimatic::c_uCount] = {
    "Idle",
    "Walk",
    "TurnL",
    "TurnR",
    "BackWalk",
    "IdleWithHandLight",
    "WalkWithHandLight",
    "TurnLWithHandLight",
    "TurnRWithHandLight",
    "BackWalkWithHandLight",
    "MatchScratchSuccess",
    "MatchScratchFail",
    "MatchEnd",
    "MatchBurnEnd",
    "GameOver",
    "LaunchingMatch",
};
// Parallel to the names. The ids run on from 127829997 to 127830011 for values 0 to 14, but the
// last breaks the run, so an id can't be computed from its index.
xUInt32 const c_au32AnimaticValueIds[xSKmHeroAnimatic::c_uCount] = {
    127829997, 127829998, 127829999, 127830000, 127830001, 127830002, 127830003, 127830004,
    127830005, 127830006, 127830007, 127830008, 127830009, 127830010, 127830011, 132996981,
};

// Exists only for its initialiser, which registers the enum while the program's statics are set
// up; nothing reads the bool.
[[maybe_unused]] bool const s_bAnimaticEnum =
    xCTRegisterEnumClass<xSKmHeroAnimatic::EType, xSKmHeroAnimatic::c_u32EnumClassId>::_RegisterOnce(
        "xSKmHeroAnimatic::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM hero animatic type"_xs);
            // The loop index is the enum value itself, and one text serves as both name and label.
            for (unsigned i = 0; i < xSKmHeroAnimatic::c_uCount; ++i)
                meta.AddEnumValue(c_au32AnimaticValueIds[i], int(i), xCTStr<char>(c_aszAnimaticNames[i]),
                                  xCTStr<char>(c_aszAnimaticNames[i]));
        });

char const* const c_szTag = "xKmHeroAnimProba";
} // namespace

xCTStr<char> xSKmHeroAnimatic::GetLabel(unsigned index)
{
    // The index is unsigned, so a negative value cast to it becomes huge and also gives the empty
    // text.
    return index < c_uCount ? xCTStr<char>(c_aszAnimaticNames[index]) : xCTStr<char>();
}

xUInt32 xSKmHeroAnimatic::GetValueId(unsigned index) { return index < c_uCount ? c_au32AnimaticValueIds[index] : 0; }

// ---------------------------------------------------------------------------
// State holders.

float _xKmFactor(xCAnimaticsGroupProbabilities const& set, unsigned i)
{
    // 1 is neutral in the products below: a set holding only 0.5 halves alternate 0 and leaves
    // alternate 1 at its plain coefficient.
    return i < set.m_vfValues.GetCount() ? set.m_vfValues[i] : 1.0f;
}

namespace
{
unsigned _xCommonCount(xCTBuffer<float const> const& coeffs, xCAnimaticsGroup const& group)
{
    // The smaller count bounds the loops: 5 coefficients on a group of 3 alternates write 3
    // weights, and 2 coefficients leave the third alternate as it was.
    unsigned const uAlternates = group.m_vfCurrentProbabilities.GetCount();
    return coeffs.GetCount() < uAlternates ? coeffs.GetCount() : uAlternates;
}
} // namespace

void xCKmHeroIdleStateProbas::Attach(xCAnimaticsGroup& group)
{
    // The holder's own pointer and its sets must name the same group, because UpdateGroup tests
    // only the pointer.
    _Attach(group);
    m_oNoAttack.Attach(group);
    m_oAttack.Attach(group);
}

void xCKmHeroIdleStateProbas::Detach()
{
    m_oNoAttack.Detach();
    m_oAttack.Detach();
    _Detach();
}

void xCKmHeroIdleStateProbas::UpdateGroup(xCTBuffer<float const> const& coeffs, bool attack) const
{
    // Before Attach and after Detach there is no group, and the update does nothing.
    if (!m_pGroup)
        return;
    xCAnimaticsGroupProbabilities const& rState = Get(attack);
    unsigned const uCount = _xCommonCount(coeffs, *m_pGroup);
    // With coefficients 0.6 and 0.4 and a state set holding only 0.5, the weights become 0.3 and
    // 0.4. They are not brought back to a sum of 1 here.
    for (unsigned i = 0; i < uCount; ++i)
        m_pGroup->SetCurrentProbability(i, coeffs[i] * _xKmFactor(rState, i));
}

void xCKmHeroWalkStateProbas::Attach(xCAnimaticsGroup& group)
{
    _Attach(group);
    m_oNoAttack.Attach(group);
    m_oAttack.Attach(group);
    m_oNoRun.Attach(group);
    m_oRun.Attach(group);
}

void xCKmHeroWalkStateProbas::Detach()
{
    m_oNoAttack.Detach();
    m_oAttack.Detach();
    m_oNoRun.Detach();
    m_oRun.Detach();
    _Detach();
}

void xCKmHeroWalkStateProbas::UpdateGroup(xCTBuffer<float const> const& coeffs, bool run, bool attack) const
{
    if (!m_pGroup)
        return;
    // Attack and run are picked independently, giving four combinations from four sets. A
    // coefficient of 0.8 with attack factor 0.5 and run factor 1.5 ends as 0.6.
    xCAnimaticsGroupProbabilities const& rAttack = attack ? m_oAttack : m_oNoAttack;
    xCAnimaticsGroupProbabilities const& rRun = run ? m_oRun : m_oNoRun;
    unsigned const uCount = _xCommonCount(coeffs, *m_pGroup);
    for (unsigned i = 0; i < uCount; ++i)
        m_pGroup->SetCurrentProbability(i, coeffs[i] * _xKmFactor(rAttack, i) * _xKmFactor(rRun, i));
}

// ---------------------------------------------------------------------------
// The probability object.

void xCKmHeroAnimProbaGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM hero anim proba"_xs).Version(1, 1).Icon("Editor/Icon/icon_km_hero_anim_proba.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, c_u32ProbasId, m_oProbas);
    xMETA_METHOD(oClass, c_u32ApplyId, Sc_Apply);
}

xCKmHeroAnimProbaGo::~xCKmHeroAnimProbaGo()
{
    // Covers destruction without a prior OnGameUnregister: the group and the scene would otherwise
    // keep references to a dead object.
    _DetachFromHero();
    if (m_bListening)
        if (xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene()))
            pScene->RemoveHeroChangeListener(xCKmGameScene::xTHeroChangeCall(this, &xCKmHeroAnimProbaGo::_HeroChanged));
}

bool xCKmHeroAnimProbaGo::Serialize(xISerializer& serializer)
{
    // The order of these reads is the stream's layout. A failure here returns before the animatic
    // is touched.
    if (!xIImmaterialGo::Serialize(serializer) || !serializer.Serialize(m_oProbas, ""))
        return false;
    // The value passes through an int so that it can be checked before it becomes an EType.
    int iAnimatic = int(m_eAnimatic);
    if (serializer.IsSaving())
        return _xSaveEnumValue(serializer, iAnimatic, "", 0, int(xSKmHeroAnimatic::c_uCount));
    if (!_xLoadEnumValue(serializer, iAnimatic, "", 0, int(xSKmHeroAnimatic::c_uCount)))
    {
        // The value read is kept by the reader either way: never keep one out of range.
        xLog(xSLogLevel::Error, c_szTag, "hero anim proba '%s': animatic type %d is out of range",
             GetGoName().Sz() ? GetGoName().Sz() : "", iAnimatic);
        m_eAnimatic = xSKmHeroAnimatic::eIdle;
        return false;
    }
    m_eAnimatic = xSKmHeroAnimatic::EType(iAnimatic);
    return true;
}

void xCKmHeroAnimProbaGo::BuildShortName(xCTString<char>& name) const
{
    name = "Hero probabilities for "_xs;
    name.AddStr(xSKmHeroAnimatic::GetLabel(unsigned(m_eAnimatic)));
}

void xCKmHeroAnimProbaGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    if (!pScene)
        return;
    // The hero may be in the scene already or come later: the first case is handled here, the
    // second by _HeroChanged.
    if (pScene->GetHero())
    {
        m_pHero = pScene->GetHero();
        _AttachToHero();
    }
    // Removal builds an equal call from the same object and method, so the two must stay in step.
    pScene->AddHeroChangeListener(xCKmGameScene::xTHeroChangeCall(this, &xCKmHeroAnimProbaGo::_HeroChanged));
    m_bListening = true;
}

void xCKmHeroAnimProbaGo::OnGameUnregister()
{
    if (m_bListening)
    {
        if (xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene()))
            pScene->RemoveHeroChangeListener(xCKmGameScene::xTHeroChangeCall(this, &xCKmHeroAnimProbaGo::_HeroChanged));
        m_bListening = false;
    }
    _DetachFromHero();
    // From here on Sc_Apply has no hero and does nothing.
    m_pHero = nullptr;
    xIImmaterialGo::OnGameUnregister();
}

void xCKmHeroAnimProbaGo::Sc_Apply()
{
    if (m_pHero)
        m_pHero->SetAnimaticGroupProbabilities(*this);
}

void xCKmHeroAnimProbaGo::_HeroChanged(xIKmSceneHero* former, xIKmSceneHero* hero)
{
    // The old hero's group must be let go before the new one is taken, since _AttachToHero returns
    // early while the set still has a group.
    if (former && former == m_pHero)
        _DetachFromHero();
    m_pHero = hero;
    if (m_pHero)
        _AttachToHero();
}

void xCKmHeroAnimProbaGo::_AttachToHero()
{
    // The set's group pointer doubles as the mark for being attached, so a repeated call changes
    // nothing.
    if (!m_pHero || m_oProbas.m_pGroup)
        return;
    xCKmHeroAnimLogic* const pLogic = m_pHero->GrabHeroAnimLogic();
    if (pLogic)
        pLogic->AttachAnimaticGroupProbabilities(unsigned(m_eAnimatic), m_oProbas);
}

void xCKmHeroAnimProbaGo::_DetachFromHero() { m_oProbas.Detach(); }

// ---------------------------------------------------------------------------
// The scene's hero face: applying without records, for heroes that keep none.

void xIKmSceneHero::SetAnimaticGroupProbabilities(xCKmHeroAnimProbaGo const& object)
{
    if (xCKmHeroAnimLogic* const pLogic = GrabHeroAnimLogic())
        pLogic->SetAnimProbaScriptCoeffs(object);
}

// The arrays are taken by reference with their length, so one of another size does not compile.
bool xKmRecordAnimProbaForReload(xCKmHeroAnimProbaGo const& object, xCGameStreamer const& streamer,
                                 xCTString<char> (&levelIds)[xSKmHeroAnimatic::c_uCount],
                                 xCTString<char> (&objectNames)[xSKmHeroAnimatic::c_uCount])
{
    unsigned const uType = unsigned(object.GetAnimatic());
    xCTStr<char> const sLabel = xSKmHeroAnimatic::GetLabel(uType);
    // The name is half of the record; without it the object could not be looked up again.
    if (object.GetGoName().IsEmpty())
    {
        xLog(xSLogLevel::Warn, c_szTag, "Anim proba GO has empty name, can't restore probabilities of '%s' on reload",
             sLabel.Sz() ? sLabel.Sz() : "");
        return false;
    }
    xCTString<char> sShortName;
    // The order of the tests matters: the type is checked before it indexes the arrays, and the
    // level before it is dereferenced.
    if (uType < xSKmHeroAnimatic::c_uCount && object.GetLevel() &&
        streamer.TryGetShortNameFromLevel(*object.GetLevel(), sShortName) && !sShortName.IsEmpty())
    {
        // Both strings are written together, so a slot's pair describes one object; a later object
        // of the same type replaces it.
        levelIds[uType] = sShortName;
        objectNames[uType] = object.GetGoName();
        return true;
    }
    xLog(xSLogLevel::Warn, c_szTag,
         "Can't find level short name for Anim proba GO '%s', can't restore probabilities of '%s' on reload",
         object.GetGoName().Sz(), sLabel.Sz() ? sLabel.Sz() : "");
    return false;
}
