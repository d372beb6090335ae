// A game object placed by an initial position and rotation only: its
// current transform is its initial one and moving it in play does nothing.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"

class xCPosRotGo : public xCGameObject
{
    xMETA_ABSTRACT_CLASS(xCPosRotGo, xCGameObject, 0x0053BFEEu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPosRotGo() = default;

    // After the game object: the initial position, then the initial rotation.
    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;

    xCVec3 GetInitialPos() const override { return m_v3InitialPos; }
    void SetInitialPos(xCVec3 const& pos) override { m_v3InitialPos = pos; }
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }
    void SetInitialRot(xCQuaternion const& rot) override { m_qInitialRot = rot; }
    xCVec3 GetPos() const override { return m_v3InitialPos; }
    xCQuaternion GetRot() const override { return m_qInitialRot; }

    // A point of the object's frame in world coordinates.
    xCVec3 TransformInitialPosition(xCVec3 const& local) const;

protected:
    xCVec3 m_v3InitialPos = xCVec3::Null;
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;
};
