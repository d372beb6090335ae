// The placed particle holder: a node and a particle holder whose particles
// are saved with the level and shown again where they were.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Objects/xPartHolder3dObject.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

class xCBasicParticleHolderGo : public xCPosRotGo
{
    xMETA_CLASS(xCBasicParticleHolderGo, xCPosRotGo, 0x0200CE0D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicParticleHolderGo();
    ~xCBasicParticleHolderGo() override;

    // The placement, the holder with its particles, the node's rotation,
    // scale and position.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    xCVec3 GetPos() const override { return m_oNode.GetTranslation(); }
    void SetPos(xCVec3 const& pos) override;
    void SetRot(xCQuaternion const& rot) override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void SetVisible(bool visible) override;
    // The holder's world bounds while registered, else an empty box.
    void GetWorldOBox(xCOBox3& box) const override;

    xCBasic3dGraphNode& GrabNode() { return m_oNode; }
    xCPartHolder3dObject& GrabHolder() { return m_oHolder; }

private:
    void _Detach();

    xCBasic3dGraphNode m_oNode;
    xCPartHolder3dObject m_oHolder;
};
