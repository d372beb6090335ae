// A matrix object that game logic moves: a current matrix and rotation
// beside the initial ones, set back to them at registration, start and stop
// (not at unregistration).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xMatrixGo.h"

class xCDynMatrixGo : public xCMatrixGo
{
    xMETA_ABSTRACT_CLASS(xCDynMatrixGo, xCMatrixGo, 0x0053BFF6u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCDynMatrixGo() = default;

    void OnGameRegister() override;
    void GameStart() override;
    void GameStop() override;

    void SetInitialPos(xCVec3 const& pos) override;
    // The whole current matrix becomes a copy of the initial one.
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_m4Current.GetTranslation(); }
    void SetPos(xCVec3 const& pos) override { m_m4Current.SetTranslation(pos); }
    xCQuaternion GetRot() const override { return m_qCurRot; }
    void SetRot(xCQuaternion const& rot) override;

    xCMatrix4 const& GetCurrentMatrix() const { return m_m4Current; }

private:
    void _ResetCurrentTransform();

    xCMatrix4 m_m4Current = xCMatrix4::Identity;
    xCQuaternion m_qCurRot = xCQuaternion::Identity;
};
