// The resolution of a member reference's target.
#include "Common/Game/Logic/xGoMemberTarget.h"

// Keeps the found member in step with the target: it is searched for only on a resolved target and
// forgotten when that target is released, terminated or changed by the scene.
void xCGoMemberTarget::Resolve()
{
    // Set even when the target is not found, so IsResolved tells that resolution was requested,
    // not that it succeeded.
    m_bResolved = true;
    if (m_oTarget._TryToResolve(xSGoPtrResolvingChangeReason::eOther))
        _FindMember();
}

void xCGoMemberTarget::Unresolve()
{
    m_oTarget.Unresolve();
    _ForgetMember();
    m_bResolved = false;
}

void xCGoMemberTarget::_TerminateTarget()
{
    m_oTarget._Terminate();
    _ForgetMember();
    m_bResolved = false;
}

void xCGoMemberTarget::SceneChanged()
{
    if (!m_oTarget.SceneChanged())
        return;
    _ForgetMember();
    if (m_oTarget.GetTarget())
        _FindMember();
}
