// The basic hero's AI move call.
#include "Common/Physics/Game/xBasicHeroAiMoveCall.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Physics/Game/xBasicHeroGo.h"

// Sends a hero to the place and heading that another object has when the call runs. Call resolves
// the two references and hands the destination's pose to the hero's AiMove, which just stores it;
// the walking happens in the hero's own frame updates afterwards. GameCheck reports unusable
// references before the game starts, because Call itself gives up silently.
xREGISTER_CLASS(xCBasicHeroAiMoveCall);

void xCBasicHeroAiMoveCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("BasicHero Ai Move"_xs).Icon(xIcons::Character);
    xMETA_ATTRIBUTE(oClass, 0x0E41D5CE, m_pHero);
    xMETA_ATTRIBUTE(oClass, 0x0E41D5CD, m_pDestination);
}

xCBasicHeroAiMoveCall::xCBasicHeroAiMoveCall()
    : m_pHero(*this, xSGoPtrContext::eDefault), m_pDestination(*this, xSGoPtrContext::eDefault)
{
}

bool xCBasicHeroAiMoveCall::Serialize(xISerializer& serializer)
{
    // The order of the three parts is the stored layout, and the first failure skips the rest.
    return xIGameCall::Serialize(serializer) && m_pHero.Serialize(serializer, "") &&
           m_pDestination.Serialize(serializer, "");
}

void xCBasicHeroAiMoveCall::Call()
{
    xCBasicHeroGo* const pHero = m_pHero.Get();
    if (!pHero)
        return;
    xCGameObject* const pDestination = m_pDestination._TryToResolve();
    if (!pDestination)
        return;
    // The pose is copied at this moment, so a destination that moves later does not redirect the
    // hero.
    pHero->AiMove(pDestination->GetPos(), pDestination->GetRot());
}

void xCBasicHeroAiMoveCall::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    xStringBlindFormat(name, "Ai Move {0} to {1}", m_pHero.GetTargetName(), m_pDestination.GetTargetName());
}

void xCBasicHeroAiMoveCall::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind != xSGameCheck::ePreStart)
        return;
    xCGameCallSignal const* const pSignal = GetOwningSignal();
    // The report names the given source first, then the owner of the signal holding this call, and
    // null when there is no signal either.
    xIGameAtom const* const pSource = source ? source : (pSignal ? pSignal->TryGetGoPtrOwnerAsGameAtom() : nullptr);
    xWarnIfGoPtrEmptyOrNotFound(report, m_pHero, "Ai Move Call hero ptr"_xs, 0, pSource);
    // A call without destination never moves the hero: an empty one warns too.
    xWarnIfGoPtrEmptyOrNotFound(report, m_pDestination, "Ai Move Call dest ptr"_xs, 0, pSource);
}
