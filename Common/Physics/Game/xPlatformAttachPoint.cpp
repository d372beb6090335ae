// Attach points, attachables and the platforming context.
#include "Common/Physics/Game/xPlatformAttachPoint.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Containers/xTester.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Physics/World/xRigidObject.h"

// Lets objects ride on moving platforms. A scene context lists the attachables; an attach point's
// CheckAttach takes on the free ones that rest on its collider, Move passes its velocity to them,
// and CheckPlatformDetach lets go of one that no longer rests there. Each link is kept on both
// sides, as m_pAttachPoint in the attachable and an entry in the point's m_vpAttached, so it has
// to be made and broken through Attach and Detach.
xREGISTER_CLASS(xCPlatformingSceneContext);

// The collider that the contact callback looks for, set only during CanAttachTo. Since it is
// shared, two such queries must not overlap.
xIPhysicObject* pSurfaceCollider = nullptr;

namespace
{
// Above this, the contact normal holds the attachable up rather than aside.
constexpr float c_fStandingNormalY = 0.4f;

void _xCanAttachContactCallback(xIPhysicObject& other, xCVec3 const&, xCVec3 const& normal, void* userData)
{
    // Only ever writes true, so one fitting contact is enough and later ones cannot undo it. A
    // normal with Y of 0.5 counts; exactly 0.4 does not.
    if (&other == pSurfaceCollider && normal.m_fY > c_fStandingNormalY)
        *static_cast<bool*>(userData) = true;
}

void _xRemoveFirst(xCTVector<xIPlatformAttachable*>& list, xIPlatformAttachable& attachable)
{
    // An attachable that is not in the list is ignored.
    unsigned const uIndex = list.Find(&attachable);
    if (uIndex != xCt::uMax)
        list.Remove(uIndex);
}
} // namespace

bool xIPlatformAttachable::CanAttachTo(xCPlatformAttachPoint& point)
{
    // Without a physics object placed in a world there are no contacts to ask for, so the answer
    // is no.
    if (!m_pPhysicObject || !m_pPhysicObject->GetWorld())
        return false;
    pSurfaceCollider = point.m_pPhysicObject;
    bool bFound = false;
    m_pPhysicObject->GetWorld()->GetContacts(xCPhysicFilter::All, *m_pPhysicObject, &_xCanAttachContactCallback,
                                             &bFound);
    pSurfaceCollider = nullptr;
    return bFound;
}

void xIPlatformAttachable::CheckPlatformDetach()
{
    if (m_pAttachPoint && !CanAttachTo(*m_pAttachPoint))
        Detach();
}

void xIPlatformAttachable::Detach()
{
    // The point does the work, because both sides of the link have to be cleared. Without a point
    // this does nothing.
    if (xCPlatformAttachPoint* const pPoint = m_pAttachPoint)
        pPoint->Detach(*this);
}

void xCPlatformAttachPoint::Attach(xIPlatformAttachable& attachable)
{
    // Expects an attachable without a point, as CheckAttach ensures; the list is not searched for
    // an existing entry.
    attachable.m_pAttachPoint = this;
    m_vpAttached.AddCopy(&attachable);
}

void xCPlatformAttachPoint::Detach(xIPlatformAttachable& attachable)
{
    attachable.m_pAttachPoint = nullptr;
    _xRemoveFirst(m_vpAttached, attachable);
}

void xCPlatformAttachPoint::CheckAttach()
{
    if (!m_pPlatformingContext)
        return;
    // An attachable held by any point is skipped, so a platform cannot take it from another.
    for (xIPlatformAttachable* const pAttachable : m_pPlatformingContext->m_vpAttachables)
        if (!pAttachable->m_pAttachPoint && pAttachable->CanAttachTo(*this))
            Attach(*pAttachable);
}

void xCPlatformAttachPoint::Move(xCVec3 velocity)
{
    // MoveWithPlatform must not attach to or detach from this point, as the loop is walking its
    // list.
    for (xIPlatformAttachable* const pAttachable : m_vpAttached)
        pAttachable->MoveWithPlatform(velocity);
}

xIMetaClass* xCPlatformingSceneContext::GetMetaClass() const
{
    return xCTRegisterClass<xCPlatformingSceneContext>::ms_pMetaClass;
}

xUInt32 xCPlatformingSceneContext::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCPlatformingSceneContext::RegisterAttachable(xIPlatformAttachable& attachable)
{
    m_vpAttachables.AddCopyIfNotFound(&attachable);
}

void xCPlatformingSceneContext::UnregisterAttachable(xIPlatformAttachable& attachable)
{
    // Only ends the offers made by CheckAttach; an existing attachment stays until Detach.
    _xRemoveFirst(m_vpAttachables, attachable);
}

xCPlatformingSceneContext* xCPlatformingSceneContext::Find(xIGameScene const& scene)
{
    // The tester admits only contexts of this type, which is what makes the downcast valid.
    return static_cast<xCPlatformingSceneContext*>(
        scene.FindSceneContext(_xCTKindOfTypeTester<xCPlatformingSceneContext, xIGameSceneContext>()));
}
