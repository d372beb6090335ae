// The solid: a placed object that shows one geometry, pushed to its current
// position and rotation at every update.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Objects/xPosRotGo.h"

class xCPosRotSolidGO : public xCPosRotGo
{
    xMETA_CLASS(xCPosRotSolidGO, xCPosRotGo, 0x00ADD85Du);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The geometry, owned as the component "Main Mesh".
    xCPosRotSolidGO();

    // The placement, then the geometry as an embedded object.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameUpdate(xSTime const& time) override;
    // The geometry moves at once.
    void SetInitialPos(xCVec3 const& pos) override;
    // The geometry turns at the next update.
    void SetInitialRot(xCQuaternion const& rot) override;

    xCGoCptGeometry& GrabGeometry() { return *m_pGeometry; }
    xCGoCptGeometry const& GetGeometry() const { return *m_pGeometry; }
    xCVec3 GetPos() const override { return m_v3Pos; }
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetPos(xCVec3 const& pos) override { m_v3Pos = pos; }
    void SetRot(xCQuaternion const& rot) override { m_qRot = rot; }

private:
    xCGoCptGeometry* m_pGeometry;
    xCVec3 m_v3Pos = xCVec3::Null;
    xCQuaternion m_qRot = xCQuaternion::Identity;
};
