// What a method reference and a property reader share: the named target
// object and its resolution, which finds or forgets the member they name.
#pragma once

#include "Common/Game/Objects/xGoPtr.h"

class xCGameObject;

class xCGoMemberTarget
{
public:
    xCGoMemberTarget(xCGoMemberTarget const&) = delete;
    xCGoMemberTarget& operator=(xCGoMemberTarget const&) = delete;
    virtual ~xCGoMemberTarget() = default;

    // Resolves the target, then finds the member.
    void Resolve();
    // Releases the target and forgets the member.
    void Unresolve();
    // Terminates the target reference and forgets the resolved member.
    void _TerminateTarget();
    // Finds the member again when the target changed with the scene.
    void SceneChanged();

    xCTGoPtr<xCGameObject>& GrabTarget() { return m_oTarget; }
    xCTGoPtr<xCGameObject> const& GetTarget() const { return m_oTarget; }
    bool IsResolved() const { return m_bResolved; }

protected:
    // The owner answers the target's look-ups.
    explicit xCGoMemberTarget(xIGoPtrOwner& targetOwner) : m_oTarget(targetOwner, xSGoPtrContext::eDefault) {}

    // The member of the resolved target.
    virtual void _FindMember() = 0;
    virtual void _ForgetMember() = 0;

    xCTGoPtr<xCGameObject> m_oTarget;
    bool m_bResolved = false;
};
