// The engine light of older levels: one omni, one spot and one directional
// light component at once, at the object's position, the spot and the
// directional turned by its rotation. A new one shows only its omni light.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Objects/xGameObject.h"

class xCLightGo : public xCGameObject
{
    xMETA_CLASS(xCLightGo, xCGameObject, 0x0053B4FCu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLightGo();
    ~xCLightGo() override;

    // The position, the omni; the spot (minor 1), the rotation (minor 2),
    // the directional (minor 3).
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    // A cube of half size 0.25 at the initial position.
    void GetWorldOBox(xCOBox3& box) const override;
    xCVec3 GetInitialPos() const override { return m_v3InitialPos; }
    void SetInitialPos(xCVec3 const& pos) override;
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }
    void SetInitialRot(xCQuaternion const& rot) override;

    xCGoCptOmniLight& GrabOmni() { return m_oOmni; }
    xCGoCptSpotLight& GrabSpot() { return m_oSpot; }
    xCGoCptDirectionnalLight& GrabDirectional() { return m_oDirectional; }

private:
    void _PlaceLights();
    void _TurnLights();

    xCVec3 m_v3InitialPos = xCVec3::Null;
    xCGoCptOmniLight m_oOmni;
    xCGoCptSpotLight m_oSpot;
    xCGoCptDirectionnalLight m_oDirectional;
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;
};
