// A position-rotation object that game logic moves: a current position and
// rotation beside the initial ones, set back to them at registration, start,
// stop and unregistration.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"

class xCDynPosRotGo : public xCPosRotGo
{
    xMETA_ABSTRACT_CLASS(xCDynPosRotGo, xCPosRotGo, 0x07282683u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCDynPosRotGo() = default;

    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;

    // The initial and the current transform.
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_v3CurPos; }
    void SetPos(xCVec3 const& pos) override { m_v3CurPos = pos; }
    xCQuaternion GetRot() const override { return m_qCurRot; }
    void SetRot(xCQuaternion const& rot) override { m_qCurRot = rot; }

    // Euler angles in radians, through SetRot.
    void SetCurRotAsEuler(xCVec3 const& angles);

private:
    void _ResetCurrentTransform();

    xCVec3 m_v3CurPos = xCVec3::Null;
    xCQuaternion m_qCurRot = xCQuaternion::Identity;
};
