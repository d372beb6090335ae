// The projectile component: lets a game object fire small spheres of the
// sphere physics that fly, collide and fall asleep after a fixed lifetime,
// each drawn with a geometry and a blob shadow kept below it. The component
// owns the emitter, registers it with its game's sphere-physics engine while
// registered itself, and hands the projectiles' collisions to its user.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Physics/xGraphicDynamicSphere.h"
#include "Common/Physics/xObjectEmitter.h"

class xCBasic3dGraphNode;
class xCCollisionInfo;
class xCPhysicEngine;

// A graphic sphere with a blob shadow node that the emitter makes.
class xCEmitedProjectile : public xCGraphicDynamicSphere
{
    xMETA_CLASS(xCEmitedProjectile, xCGraphicDynamicSphere, 0x006412D7u);

public:
    static constexpr float c_fShadowHeight = -0.9f;
    static constexpr float c_fShadowScale = 0.2f;

    xCEmitedProjectile() = default;
    // A copy has no shadow of its own.
    xCEmitedProjectile(xCEmitedProjectile const& other) : xCGraphicDynamicSphere(other) {}

    // As the graphic sphere; the shadow stays below at a fixed height and the
    // main node turns to the speed (kept when the speed is zero).
    void SetPosition(xCVec3 const& position) override;
    // As the graphic sphere, the shadow likewise.
    void SetEnabled(bool enabled) override;

    xCBasic3dGraphNode* GetShadowNode() const { return m_pShadowNode; }
    void SetShadowNode(xCBasic3dGraphNode* node) { m_pShadowNode = node; }

private:
    xCBasic3dGraphNode* m_pShadowNode = nullptr;
};

class xCProjectileEmitter : public xCObjectEmitter
{
    xMETA_CLASS(xCProjectileEmitter, xCObjectEmitter, 0x006412DBu);

public:
    xCProjectileEmitter() = default;
    // Leaves its engine first, so its own DestroySphere frees the shadows.
    ~xCProjectileEmitter() override;

    xCPooledSphere* CreateSphere() override;
    // The object emitter's node, then the shadow node under the same parent.
    void ConstructSphere(xCPooledSphere& sphere) override;
    // The shadow node with its drawable, then the object emitter's part.
    void DestroySphere(xCPooledSphere& sphere) override;

    // The emitters' shared random generator, seeded with 1 at load.
    static xCRandom m_oGenerator;

    // The blob shadow's geometry.
    static xCResourceRef GetShadowGeometryRef();
};

class xCGoCptProjectile : public xCGoComponent
{
    xMETA_CLASS(xCGoCptProjectile, xCGoComponent, 0x00667CAAu);

public:
    using xTCollisionCall = xCTCall1<xCCollisionInfo const&>;

    static void StaticConstructor(xCMetaClass& meta);
    static constexpr float c_fLifeTime = 5.0f;
    static constexpr float c_fRadius = 0.1f;

    xCGoCptProjectile();
    // The copy has the geometry reference only: no projectile, no callback.
    xCGoCptProjectile(xCGoCptProjectile const& other);
    // The emitter leaves its engine with it.
    ~xCGoCptProjectile() override = default;

    // The component, then the geometry reference.
    bool Serialize(xISerializer& serializer) override;
    // Sets the emitter up and registers it with the game's sphere-physics
    // engine; without one the component stays inert.
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // The projectiles age; those whose lifetime is over fall asleep.
    void GameUpdate(xSTime const& time) override;
    bool IsGameUpdatable() const override { return true; }

    // A sleeping projectile woken, else a new one; null while the emitter has
    // no engine.
    xCPooledSphere* Emit(xCVec3 const& position, xCVec3 const& speed);
    // Back to the pool at once.
    void Asleep(xCPooledSphere& projectile);

    xCResourceRef const& UIGetGeometryRef() const { return m_oGeometryRef; }
    // While registered the emitter is registered again with the new geometry;
    // otherwise the reference is only stored.
    void UISetGeometryRef(xCResourceRef const& reference);
    void SetCollisionCallback(xTCollisionCall const& call) { m_oCollisionCall = call; }

    xCProjectileEmitter& GrabEmitter() { return m_oEmitter; }
    xCProjectileEmitter const& GetEmitter() const { return m_oEmitter; }

    void _OnProjectileCollisionCb(xCCollisionInfo const& info);

private:
    xCPhysicEngine* _GetEngine() const;

    xCProjectileEmitter m_oEmitter;
    xTCollisionCall m_oCollisionCall;
    xCResourceRef m_oGeometryRef;
};
