// A game object placed by an initial matrix (its translation row is the
// initial position), with the initial rotation kept beside it. The current
// transform is the initial one.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Math/Values/xMatrix4.h"

class xCMatrixGo : public xCGameObject
{
    xMETA_ABSTRACT_CLASS(xCMatrixGo, xCGameObject, 0x0053BFF5u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMatrixGo() = default;

    // After the game object: the initial matrix, then the initial rotation.
    bool Serialize(xISerializer& serializer) override;

    xCVec3 GetInitialPos() const override { return m_m4Initial.GetTranslation(); }
    void SetInitialPos(xCVec3 const& pos) override { m_m4Initial.SetTranslation(pos); }
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }
    // Also the matrix's orientation; its translation is kept.
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_m4Initial.GetTranslation(); }
    xCQuaternion GetRot() const override { return m_qInitialRot; }

    xCMatrix4 const& GetInitialMatrix() const { return m_m4Initial; }

protected:
    xCMatrix4 m_m4Initial = xCMatrix4::Identity;
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;
};
