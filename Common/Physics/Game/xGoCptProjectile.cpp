// The projectile component, its emitter and the projectiles' shadows.
#include "Common/Physics/Game/xGoCptProjectile.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Physics/xCollisionInfo.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"

// Fires pooled spheres that carry a shadow node each. The component copies its settings into its
// emitter when it registers, then puts the emitter into the physics engine; Emit, Asleep and
// GameUpdate are passed straight on to it. The emitter makes the projectiles and pairs every one
// with its shadow when it is constructed and destroyed. Collisions come back through a callback
// bound to the component, which forwards them to the user's callback if one is set.
xREGISTER_CLASS(xCEmitedProjectile);
xREGISTER_CLASS(xCProjectileEmitter);
xREGISTER_CLASS(xCGoCptProjectile);

// Projectiles.

void xCEmitedProjectile::SetPosition(xCVec3 const& position)
{
    xCGraphicDynamicSphere::SetPosition(position);
    if (m_pShadowNode)
    {
        // Only x and z follow the sphere: at (3, 5, 2) the shadow lies at (3, -0.9, 2), however
        // high the projectile flies.
        m_pShadowNode->SetTranslation(xCVec3(position.m_fX, c_fShadowHeight, position.m_fZ));
        m_pShadowNode->SetScale(xCVec3(c_fShadowScale, c_fShadowScale, c_fShadowScale));
    }
    if (GetNode() && !(m_v3Speed == xCVec3(0.0f, 0.0f, 0.0f)))
        GetNode()->SetRotation(xCQuaternion::FromAtAndUp(m_v3Speed, xCVec3::UnitY));
}

void xCEmitedProjectile::SetEnabled(bool enabled)
{
    xCGraphicDynamicSphere::SetEnabled(enabled);
    if (m_pShadowNode)
        m_pShadowNode->SetVisible(enabled);
}

// The emitter.

xCProjectileEmitter::~xCProjectileEmitter()
{
    // This has to happen here: once this destructor has ended, virtual calls reach the base
    // class's DestroySphere, which knows nothing of shadow nodes.
    if (xCPhysicEngine* const pEngine = GetEngine())
        pEngine->UnregisterObject(*this);
}

xCRandom xCProjectileEmitter::m_oGenerator(1);

xCResourceRef xCProjectileEmitter::GetShadowGeometryRef()
{
    return xCResourceRef("legacy"_xs, "blob_shadow.dae"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
}

// The casts in ConstructSphere and DestroySphere rely on this being the type made here.
xCPooledSphere* xCProjectileEmitter::CreateSphere() { return new xCEmitedProjectile(); }

void xCProjectileEmitter::ConstructSphere(xCPooledSphere& sphere)
{
    xCObjectEmitter::ConstructSphere(sphere);
    xCBasic3dGraphNode* const pShadow = xCBasic3dGraphNode::CreateTransfomed3dNode(GetShadowGeometryRef());
    // Without a parent the shadow stays unattached, but the projectile still gets the pointer, so
    // DestroySphere can free it.
    if (GetParentNode())
        GetParentNode()->AttachChild(*pShadow);
    static_cast<xCEmitedProjectile&>(sphere).SetShadowNode(pShadow);
}

void xCProjectileEmitter::DestroySphere(xCPooledSphere& sphere)
{
    xCEmitedProjectile& rProjectile = static_cast<xCEmitedProjectile&>(sphere);
    if (xCBasic3dGraphNode* const pShadow = rProjectile.GetShadowNode())
    {
        // Cleared before the node goes, so a later SetPosition or SetEnabled finds no shadow
        // instead of a dangling pointer.
        rProjectile.SetShadowNode(nullptr);
        xCBasic3dGraphNode::DestroyTransfomed3dNode(*pShadow);
    }
    xCObjectEmitter::DestroySphere(sphere);
}

// The component.

void xCGoCptProjectile::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Projectile component"_xs);
    // Bound to the accessors rather than the field, so that an edit runs UISetGeometryRef and
    // reaches a registered emitter.
    xMETA_PROPERTY(oClass, 13019467u, UIGetGeometryRef, UISetGeometryRef).SetLabel("Geometry"_xs);
}

xCGoCptProjectile::xCGoCptProjectile() : m_oGeometryRef(xCTRegisterClass<xCGeometry>::MetaClass()) {}

xCGoCptProjectile::xCGoCptProjectile(xCGoCptProjectile const& other)
    : xCGoComponent(other), m_oGeometryRef(other.m_oGeometryRef)
{
}

bool xCGoCptProjectile::Serialize(xISerializer& serializer)
{
    return xCGoComponent::Serialize(serializer) && m_oGeometryRef.Serialize(serializer, nullptr);
}

xCPhysicEngine* xCGoCptProjectile::_GetEngine() const { return GetGame() ? GetGame()->_GetPhysicEngine() : nullptr; }

// The emitter is fully set up before RegisterObject, and the engine test keeps an emitter that
// already has an engine from being registered twice.
void xCGoCptProjectile::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_oEmitter.m_fLifeTime = c_fLifeTime;
    m_oEmitter.m_fRadius = c_fRadius;
    m_oEmitter.m_oSurface.SetBounce(0.0f);
    m_oEmitter.SetParentNode(GetScene() ? &GetScene()->GrabSceneGraph().GrabRootNode() : nullptr);
    m_oEmitter.m_oCollisionCall = xIPhysicalObject::xTCollisionCall(this, &xCGoCptProjectile::_OnProjectileCollisionCb);
    m_oEmitter.SetGeometryRef(m_oGeometryRef);
    if (xCPhysicEngine* const pEngine = _GetEngine(); pEngine && !m_oEmitter.GetEngine())
        pEngine->RegisterObject(m_oEmitter);
}

void xCGoCptProjectile::OnGameUnregister()
{
    // Asks the emitter for its engine rather than the game, so it leaves the one it really joined;
    // with none there is nothing to undo.
    if (xCPhysicEngine* const pEngine = m_oEmitter.GetEngine())
        pEngine->UnregisterObject(m_oEmitter);
    xCGoComponent::OnGameUnregister();
}

void xCGoCptProjectile::GameUpdate(xSTime const& time) { m_oEmitter.Update(time); }

xCPooledSphere* xCGoCptProjectile::Emit(xCVec3 const& position, xCVec3 const& speed)
{
    // The emitter logs an error without an engine; a game without sphere
    // physics has none, which is no error.
    return m_oEmitter.GetEngine() ? m_oEmitter.Emit(position, speed) : nullptr;
}

void xCGoCptProjectile::Asleep(xCPooledSphere& projectile) { m_oEmitter.Asleep(projectile); }

void xCGoCptProjectile::UISetGeometryRef(xCResourceRef const& reference)
{
    // Read before OnGameUnregister, since the second test must know the state at entry.
    // Registering again is what copies the new reference into the emitter.
    bool const bRegistered = IsRegistered();
    if (bRegistered)
        OnGameUnregister();
    // Takes over the archive and path but sets the geometry class itself, whatever class the given
    // reference names.
    m_oGeometryRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(),
                                   *xCTRegisterClass<xCGeometry>::MetaClass(), reference.IsEmpty());
    if (bRegistered)
        OnGameRegister();
}

// The emitter is bound to this method and not to the user's callback, so SetCollisionCallback
// works at any time without touching the emitter.
void xCGoCptProjectile::_OnProjectileCollisionCb(xCCollisionInfo const& info)
{
    if (!m_oCollisionCall.IsEmpty())
        m_oCollisionCall(info);
}
