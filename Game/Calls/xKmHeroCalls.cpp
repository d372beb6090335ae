// The teleport and hero-lock level calls.
#include "Game/Calls/xKmHeroCalls.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Game/Calls/xKmCallSupport.h"
#include "Game/Hero/xKmHeroGo.h"

// Two level calls resolve a hero through a game-object pointer and act on him: one moves him to a
// marker's position, the other passes on a flag that turns his inputs on or off. The constructors
// tie the pointers to the call and leave their target names empty, to be filled in by loading, by
// editing the attributes or, for the hero, through SetHeroPtrName. Call resolves the pointers
// afresh on each run and returns silently on null, so GameCheck is where a broken link gets
// reported.
xREGISTER_CLASS(xCKmTeleportCall);
xREGISTER_CLASS(xCKmDisableHeroCall);

void xCKmTeleportCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Teleport"_xs).Icon("Editor/Icon/icon_dummy.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41D5D3, m_pHero);
    xMETA_ATTRIBUTE(oClass, 0x0E41D5D4, m_pTeleport);
    xMETA_ATTRIBUTE(oClass, 0x0E41D5D5, m_bTeleportUsesRotation);
}

xCKmTeleportCall::xCKmTeleportCall()
    : m_pHero(*this, xSGoPtrContext::eDefault), m_pTeleport(*this, xSGoPtrContext::eDefault)
{
    m_pHero.ClearTargetName();
    m_pTeleport.ClearTargetName();
}

bool xCKmTeleportCall::Serialize(xISerializer& serializer)
{
    // The && chain stops at the first failure and also fixes the order in the stream, so moving a
    // term would make existing data load into the wrong member.
    return xIGameCall::Serialize(serializer) && m_pHero.Serialize(serializer, "") &&
           m_pTeleport.Serialize(serializer, "") && serializer.Serialize(m_bTeleportUsesRotation, "");
}

void xCKmTeleportCall::Call()
{
    xCKmHeroGo* const pHero = m_pHero.Get();
    if (!pHero)
        return;
    xCGameObject* const pMarker = m_pTeleport.Get();
    if (!pMarker)
        return;
    // Without the flag the marker's rotation is not passed at all; the marker then supplies a
    // position and nothing else.
    if (m_bTeleportUsesRotation)
        pHero->Teleport(pMarker->GetPos(), pMarker->GetRot());
    else
        pHero->Teleport(pMarker->GetPos());
}

void xCKmTeleportCall::BuildShortName(xCTString<char>& name) const
{
    name = "Teleport to "_xs;
    name.AddStr(m_pTeleport.GetTargetName());
}

void xCKmTeleportCall::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind != xSGameCheck::ePreStart)
        return;
    xIGameAtom const* const pSource = xKmGetCallCheckSource(*this, source);
    xWarnIfGoPtrEmptyOrNotFound(report, m_pHero, "Teleport Call hero ptr"_xs, 0, pSource);
    xWarnIfGoPtrNotFound(report, m_pTeleport, "Teleport Call teleport ptr"_xs, 0, pSource);
}

void xCKmTeleportCall::SetHeroPtrName(xCTStr<char> const& name) { m_pHero.SetTargetName(name); }

void xCKmDisableHeroCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Disable hero"_xs).Icon("Editor/Icon/icon_km_hero.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x068A31EA, m_pHero);
    xMETA_ATTRIBUTE(oClass, 0x068A31ED, m_bEnableHero);
}

xCKmDisableHeroCall::xCKmDisableHeroCall() : m_pHero(*this, xSGoPtrContext::eDefault) { m_pHero.ClearTargetName(); }

bool xCKmDisableHeroCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && m_pHero.Serialize(serializer, "") &&
           serializer.Serialize(m_bEnableHero, "");
}

void xCKmDisableHeroCall::Call()
{
    // The flag is passed on as it stands, so the default false turns the inputs off. This class
    // does not turn them on again by itself: a level needs a second call with the flag set to
    // true.
    if (xCKmHeroGo* const pHero = m_pHero.Get())
        pHero->SetInputsEnabledByCall(m_bEnableHero);
}

void xCKmDisableHeroCall::BuildShortName(xCTString<char>& name) const
{
    // The text follows the flag, which lets the two uses of this class be told apart by short
    // name.
    name = m_bEnableHero ? "Hero inputs active"_xs : "Hero inputs inactive"_xs;
}

void xCKmDisableHeroCall::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind != xSGameCheck::ePreStart)
        return;
    xWarnIfGoPtrEmptyOrNotFound(report, m_pHero, "Disable hero call hero ptr"_xs, 0,
                                xKmGetCallCheckSource(*this, source));
}

void xCKmDisableHeroCall::SetHeroPtrName(xCTStr<char> const& name) { m_pHero.SetTargetName(name); }
