// The character component: its stored form, its two kinds of physics object,
// the owner's calls and the capsule's ground test.
#include "Common/Physics/Game/xPhysicCharacterGoCpt.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Physics/Game/xPhysicsGame.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Physics/World/xPhysicWorld.h"

#include <cmath>

// Runs the owner's body in one of two forms, m_pCharacter or m_pCapsuleBody, at most one of them
// set. GameStart picks the form from m_bUseBuiltInCharacter and keeps the world that made it in
// m_pWorld, which _DestroyPhysicObject needs to give it back. The owner's calls try the character
// first, then the capsule. The capsule also needs a scheduled step, which adds up m_fAirTime for
// IsOnGround to read. Most settings take effect at GameStart; the jump speed and gravity are read
// again by Jump and SetEnableGravity.
xREGISTER_CLASS(xCPhysicCharacterGoCpt);

namespace
{
char const* const c_szTag = "xPhysicCharacterGoCpt";
// Minor 5 holds the fields of 4 without the filter bits, so loading such data leaves m_oFilter as
// it was.
constexpr xUInt16 c_uCurrentMinor = 5;
// The object starts this far above the owner's initial position.
constexpr float c_fStartHeight = 10.0f;
// IsOnGround of the capsule holds this long after the last ground contact.
constexpr float c_fGroundedTime = 0.1f;
// Below this step time a jump force would be unbounded.
constexpr float c_fMinJumpStep = 1e-6f;

using xTCapsuleStep = xCTGameAtomArrayScheduleStep<xCPhysicCharacterGoCpt,
                                                   &xCPhysicCharacterGoCpt::_GameUpdateCapsuleBody, 40, 23534661u, false>;

// The ground test of one capsule: what a contact is compared with, and the answer.
struct xSCapsuleGround
{
    xCVec3 m_v3Bottom;
    bool m_bFound = false;
};

// userData must be the xSCapsuleGround handed to GetContacts. The flag is only ever raised, so one
// fitting contact is enough in whatever order they come. For a unit normal, 0.3 admits surfaces up
// to about 72 degrees from level.
void _xCapsuleGroundContactCallback(xIPhysicObject&, xCVec3 const& point, xCVec3 const& normal, void* userData)
{
    xSCapsuleGround& rGround = *static_cast<xSCapsuleGround*>(userData);
    // The normal points from the other object towards the capsule: ground faces up.
    if (point.m_fY < rGround.m_v3Bottom.m_fY && normal.m_fY > 0.3f)
        rGround.m_bFound = true;
}
} // namespace

void xCPhysicCharacterGoCpt::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Character component"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Character);
    xMETA_ATTRIBUTE(oClass, 0x019D9A49, m_fWidth).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x019D9A4A, m_fHeight).SetUnit(xCUnit::M);
    // Stored in m/s2, shown in g.
    xMETA_ATTRIBUTE(oClass, 0x019D9A4B, m_fGravity).SetUnit(xCUnit::M_S2, xCUnit::G);
    xMETA_ATTRIBUTE(oClass, 0x019D9A4C, m_fFallSpeed).SetUnit(xCUnit::M_S);
    xMETA_ATTRIBUTE(oClass, 0x019D9A4D, m_fStepHeight).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x0B9312EE, m_fMaxSlope).SetUnit(xCUnit::Rad);
    xMETA_ATTRIBUTE(oClass, 0x019D9A4E, m_fJumpUpSpeed).SetUnit(xCUnit::M_S);
    xMETA_ATTRIBUTE(oClass, 0x019D9A4F, m_fJumpForceForward).SetUnit(xCUnit::M_S);
    xMETA_ATTRIBUTE(oClass, 0x019DBFC9, m_bUseBuiltInCharacter);
}

// Settings are copied by hand, so a new one must be added here too. The object pointers and the
// world keep their null initialisers: if they were shared, two components would destroy the same
// object.
xCPhysicCharacterGoCpt::xCPhysicCharacterGoCpt(xCPhysicCharacterGoCpt const& other)
    : xCGoComponent(other), m_fWidth(other.m_fWidth), m_fHeight(other.m_fHeight), m_fGravity(other.m_fGravity),
      m_fFallSpeed(other.m_fFallSpeed), m_fStepHeight(other.m_fStepHeight), m_fMaxSlope(other.m_fMaxSlope),
      m_fJumpUpSpeed(other.m_fJumpUpSpeed), m_fJumpForceForward(other.m_fJumpForceForward),
      m_bUseBuiltInCharacter(other.m_bUseBuiltInCharacter), m_oFilter(other.m_oFilter),
      m_bGravityEnabled(other.m_bGravityEnabled), m_bCreatePhysicOnStart(other.m_bCreatePhysicOnStart)
{
}

// Covers a component that dies without GameStop; after GameStop the pointers are null and this
// does nothing.
xCPhysicCharacterGoCpt::~xCPhysicCharacterGoCpt()
{
    _DestroyPhysicObject();
}

// The order of the calls is the stored layout. Fields that older data lacks keep the values they
// had: minor 2 data, for instance, leaves the jump speed and the maximum slope untouched.
bool xCPhysicCharacterGoCpt::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    for (float* const pValue : {&m_fWidth, &m_fHeight, &m_fGravity, &m_fFallSpeed, &m_fStepHeight})
        if (!serializer.Serialize(*pValue, nullptr))
            return false;
    // Saving takes the current minor, so each "from version" branch below is written.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Read but never written. The bits lie between the floats and the flag, so they must be
    // consumed here or the later fields would be read from the wrong place.
    if (!serializer.IsSaving() && uMinor >= 1 && uMinor <= 4 && !xSerializeFilterBits(serializer, m_oFilter))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bUseBuiltInCharacter, nullptr))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_fJumpUpSpeed, nullptr))
        return false;
    return uMinor < 4 || serializer.Serialize(m_fMaxSlope, nullptr);
}

bool xCPhysicCharacterGoCpt::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    return info.HandleClassNameChange("xCGoCptCharacter"_xs, "xCPhysicCharacterGoCpt"_xs) ||
           xCGoComponent::OnLoadingChangedClassHierarchy(info);
}

void xCPhysicCharacterGoCpt::GameStart()
{
    xCGoComponent::GameStart();
    // A second start without a stop keeps the present object instead of losing its pointer.
    if (!m_bCreatePhysicOnStart || TryGetPhysicObject())
        return;
    xCGameObject* const pOwner = GetOwner();
    if (!pOwner)
        return;
    // Gravity, slope and jump speed are checked by magnitude, so their sign is free; the other
    // sizes are checked as they stand.
    xIPhysicWorld* const pWorld = xFindScenePhysicWorld(*pOwner, c_szTag);
    if (!pWorld || !xCheckPhysicSizes(*pOwner, c_szTag, {m_fWidth, m_fHeight, m_fStepHeight, m_fFallSpeed}) ||
        !xCheckPhysicSizes(*pOwner, c_szTag, {std::abs(m_fGravity), std::abs(m_fMaxSlope), std::abs(m_fJumpUpSpeed)}))
        return;
    // Must be set before either object pointer, because _DestroyPhysicObject uses it untested
    // whenever one of them is set.
    m_pWorld = pWorld;
    xCMatrix4 oStart = xCMatrix4::Identity;
    oStart.SetOrientation(pOwner->GetInitialRot());
    oStart.SetTranslation(pOwner->GetInitialPos() + xCVec3(0.0f, c_fStartHeight, 0.0f));
    // Zero counts as grounded, so a new capsule reports ground until its step has added up
    // c_fGroundedTime.
    m_fAirTime = 0.0f;
    if (m_bUseBuiltInCharacter)
    {
        xIPhysicCharacter* const pCharacter = pWorld->CreateCharacter(m_oFilter, m_fWidth, m_fHeight, m_fStepHeight);
        pCharacter->SetMaxSlope(m_fMaxSlope);
        pCharacter->SetFallSpeed(m_fFallSpeed);
        pCharacter->SetGravity(m_fGravity);
        pCharacter->SetTransform(oStart);
        pCharacter->SetJumpUpSpeed(m_fJumpUpSpeed);
        xSetPhysicOwner(*pCharacter, *pOwner);
        m_pCharacter = pCharacter;
        return;
    }
    m_pCapsuleBody = pWorld->CreateDynamicCapsule(m_oFilter, 1.0f, m_fWidth, m_fHeight);
    xSetPhysicOwner(*m_pCapsuleBody, *pOwner);
    m_pCapsuleBody->SetTransform(oStart);
    // Without this, contacts could tip the capsule over.
    m_pCapsuleBody->SetRotationConstraint(false, true, false);
    if (GetScene())
        xTCapsuleStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCPhysicCharacterGoCpt::GameStop()
{
    _DestroyPhysicObject();
    xCGoComponent::GameStop();
}

// The capsule leaves the scheduler before its body is destroyed, since the step works on that
// body. Clearing the pointers makes a repeated call harmless.
void xCPhysicCharacterGoCpt::_DestroyPhysicObject()
{
    if (m_pCharacter)
        m_pWorld->DestroyCharacter(*m_pCharacter);
    if (m_pCapsuleBody)
    {
        if (GetScene())
            xTCapsuleStep::Leave(GetScene()->GrabScheduler(), *this);
        m_pWorld->DestroyDynamicCapsule(*m_pCapsuleBody);
    }
    m_pCharacter = nullptr;
    m_pCapsuleBody = nullptr;
    m_pWorld = nullptr;
}

// The capsule's own position is its centre: with a height of 1.8 and feet at y = 2, the body goes
// to y = 2.9. GetPos takes the same half height off again.
void xCPhysicCharacterGoCpt::SetPos(xCVec3 const& feet)
{
    if (m_pCharacter)
        m_pCharacter->SetPosition(feet);
    else if (m_pCapsuleBody)
        m_pCapsuleBody->SetPosition(feet + xCVec3(0.0f, 0.5f * m_pCapsuleBody->GetHeight(), 0.0f));
}

// The capsule's transform is read first so that only its orientation changes and its position
// stays.
void xCPhysicCharacterGoCpt::SetRot(xCQuaternion const& rotation)
{
    if (m_pCharacter)
    {
        m_pCharacter->SetRotation(rotation);
        return;
    }
    if (!m_pCapsuleBody)
        return;
    xCMatrix4 oTransform;
    m_pCapsuleBody->GetTransform(oTransform);
    oTransform.SetOrientation(rotation);
    m_pCapsuleBody->SetTransform(oTransform);
}

xCVec3 xCPhysicCharacterGoCpt::GetPos() const
{
    if (m_pCharacter)
        return m_pCharacter->GetPosition();
    if (m_pCapsuleBody)
        return m_pCapsuleBody->GetPosition() - xCVec3(0.0f, 0.5f * m_pCapsuleBody->GetHeight(), 0.0f);
    return xCVec3(0.0f, 0.0f, 0.0f);
}

bool xCPhysicCharacterGoCpt::IsOnGround() const
{
    if (m_pCharacter)
        return m_pCharacter->IsOnGround();
    return m_fAirTime < c_fGroundedTime;
}

// For the capsule the vertical part of velocity is dropped, so a fall or a jump goes on while it
// is steered.
void xCPhysicCharacterGoCpt::Move(xCVec3 const& velocity, float duration)
{
    if (m_pCharacter)
    {
        m_pCharacter->SetMove(velocity, duration);
        return;
    }
    if (!m_pCapsuleBody)
        return;
    xCVec3 v3Speed = m_pCapsuleBody->GetSpeed();
    v3Speed.m_fX = velocity.m_fX;
    v3Speed.m_fZ = velocity.m_fZ;
    m_pCapsuleBody->SetSpeed(v3Speed);
}

// The capsule's force is mass * speed / step: mass 1, speed 5 and a step of 0.02 s give 250, which
// over that step adds 5 m/s; a scale of 2 doubles both. The capsule branch does not ask
// IsOnGround, so a caller that wants jumps from the ground only must test it first.
void xCPhysicCharacterGoCpt::Jump(float stepTime, float scale)
{
    if (m_pCharacter)
    {
        m_pCharacter->SetJumpUpSpeed(m_fJumpUpSpeed * scale);
        m_pCharacter->Jump();
        return;
    }
    if (!m_pCapsuleBody || stepTime < c_fMinJumpStep)
        return;
    m_pCapsuleBody->ApplyForce(
        xCVec3(0.0f, m_pCapsuleBody->GetMass() * m_fJumpUpSpeed / stepTime * scale, 0.0f));
}

// Enabling hands over m_fGravity as it is now, so a value changed since the start takes effect
// here.
void xCPhysicCharacterGoCpt::SetEnableGravity(bool enabled)
{
    m_bGravityEnabled = enabled;
    if (m_pCharacter)
        m_pCharacter->SetGravity(enabled ? m_fGravity : 0.0f);
}

xIPhysicObject* xCPhysicCharacterGoCpt::TryGetPhysicObject() const
{
    if (m_pCharacter)
        return m_pCharacter;
    return m_pCapsuleBody;
}

void xCPhysicCharacterGoCpt::ActivatePhysicCharacter(bool active)
{
    if (xIPhysicObject* const pObject = TryGetPhysicObject())
        pObject->Activate(active);
}

void xCPhysicCharacterGoCpt::_GameUpdateCapsuleBody(xSTime const& time)
{
    if (!m_pCapsuleBody)
        return;
    xSCapsuleGround oGround;
    // Slightly above the lowest point, to leave room for contacts on the rounded end: at a height
    // of 1.8 it lies 0.81 below the centre, 0.09 above the foot.
    oGround.m_v3Bottom = m_pCapsuleBody->GetPosition() - xCVec3(0.0f, 0.45f * m_pCapsuleBody->GetHeight(), 0.0f);
    // The 0.05 test comes first and keeps the division away from zero. Rising at 5 with 3 sideways
    // gives 0.6, so contacts are not asked for and the floor just left cannot reset the air time.
    xCVec3 const v3Speed = m_pCapsuleBody->GetSpeed();
    // A body rising more steeply than 45 degrees is never on ground.
    bool const bRising =
        v3Speed.m_fY > 0.05f && (std::abs(v3Speed.m_fX) + std::abs(v3Speed.m_fZ)) / v3Speed.m_fY < 1.0f;
    if (!bRising)
        m_pWorld->GetContacts(xCPhysicFilter::All, *m_pCapsuleBody, &_xCapsuleGroundContactCallback, &oGround);
    if (oGround.m_bFound)
    {
        m_fAirTime = 0.0f;
        m_pCapsuleBody->SetFriction(1.0f);
        return;
    }
    // With steps of 0.04 s, IsOnGround still holds at 0.04 and 0.08 and ends at 0.12, which
    // bridges short gaps in contact.
    m_fAirTime += time.m_fDelta;
    // Airborne, it slides along walls.
    m_pCapsuleBody->SetFriction(m_fAirTime != 0.0f ? 0.0f : 1.0f);
}
