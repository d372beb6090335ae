// The placed particle emitter: a game object around one particle component
// that emits from the object's place, started and stopped by level logic.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Game/xGoCptParticle.h"
#include "Common/Game/Objects/xGameObject.h"

class xCBasicParticleGo : public xCGameObject
{
    xMETA_CLASS(xCBasicParticleGo, xCGameObject, 0x0200CE0C);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicParticleGo();
    ~xCBasicParticleGo() override;

    // The object, the component, then from minor 1 the position and rotation.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;

    xCVec3 GetInitialPos() const override { return m_v3Pos; }
    void SetInitialPos(xCVec3 const& pos) override { SetPos(pos); }
    xCQuaternion GetInitialRot() const override { return m_qRot; }
    void SetInitialRot(xCQuaternion const& rot) override { SetRot(rot); }
    xCVec3 GetPos() const override { return m_v3Pos; }
    void SetPos(xCVec3 const& pos) override;
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetRot(xCQuaternion const& rot) override;
    void SetVisible(bool visible) override;
    // The component's world box while registered, else an empty box.
    void GetWorldOBox(xCOBox3& box) const override;
    // The object's drawing, then the class icon at its place.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    bool GetActiveEmission() const { return m_bActiveEmission; }
    // True plays the component, false stops it.
    void SetActiveEmission(bool active);
    void Sc_Emit() { m_oParticle.Play(); }
    void Sc_StopEmit() { m_oParticle.Stop(); }

    xCGoCptParticle& GrabParticle() { return m_oParticle; }
    xCGoCptParticle const& GetParticle() const { return m_oParticle; }

private:
    xCGoCptParticle m_oParticle;
    xCVec3 m_v3Pos{0.0f, 0.0f, 0.0f};
    xCQuaternion m_qRot = xCQuaternion::Identity;
    bool m_bActiveEmission = false;
};
