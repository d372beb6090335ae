// The animated geometry component: a geometry component whose drawable is
// animated, which loads the animation its owner names and answers where a
// bone of the pose in use stands (the hero's body, doors placing the hero).
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Kernel/Strings/xStr.h"

class xCAnimGraphic3dObject;
class xCMatrix4;

class xCGoCptGeometryAnim : public xCGoCptGeometry
{
    xMETA_CLASS(xCGoCptGeometryAnim, xCGoCptGeometry, 0x004EB918u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptGeometryAnim() = default;
    xCGoCptGeometryAnim(xCGoCptGeometryAnim const& other) = default;
    ~xCGoCptGeometryAnim() override = default;

    // The geometry component's form, the animation, then the flag from minor 1.
    bool Serialize(xISerializer& serializer) override;
    // Data saved as "xCGoCptGeometryAnm" loads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The geometry's registration, then the animation unless its reference is empty.
    void OnGameRegister() override;
    // The animation released, then the geometry's unregistration.
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;

    // The drawable as the animated kind; null before the geometry loads or for a rigid one.
    xCAnimGraphic3dObject const* GetAnim3dObject() const { return GetAnimObject(); }
    xCAnimGraphic3dObject* GrabAnim3dObject() { return GetAnimObject(); }
    // The bone's matrix in the pose in use; false (out untouched) for a
    // missing bone, before the geometry loads or without a skeleton.
    bool ComputeBoneMatrixLocal(xCTStr<char> const& bone, xCMatrix4& out) const;
    // The same, then the node's world transform; false without the node.
    bool ComputeBoneMatrixInWorld(xCTStr<char> const& bone, xCMatrix4& out) const;

    xCTResourcePtr<xCAnimation> const& GetAnimation() const { return m_pAnim; }

    xCTResourceRef<xCAnimation> m_rrAnim;
    bool m_bFlag = false;

private:
    xCTResourcePtr<xCAnimation> m_pAnim;
    xUInt32 m_u32State = 0;
};
