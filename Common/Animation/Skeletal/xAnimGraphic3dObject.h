// The animated 3-D object: the drawable of a skinned geometry. It owns the
// blend node that plays its animations and takes its skeleton from the first
// geometry it is given; it draws as its base until poses are evaluated.
#pragma once

#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Pipeline/xGraphic3dObject.h"

class xCAnimGraphic3dObject : public xCGraphic3dObject
{
    xMETA_CLASS(xCAnimGraphic3dObject, xCGraphic3dObject, 0x00001600u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAnimGraphic3dObject() = default;

    // The base's; the first geometry with a skeleton gives the object and
    // its blend node that skeleton, which later geometries keep.
    void SetGeometry(xCTResourcePtr<xCGeometry> const& geometry) override;
    // The base's; without a geometry left, the skeleton goes too.
    void RemoveGeometry() override;

    // Starts the animation at once from time 0 at speed 1.
    void SetAnimation(xCTResourcePtr<xCAnimation> const& animation, bool loop, xSRootMotion::EType rootMotion);
    // The same play, faded in over the blend time.
    void BlendAnimation(xCTResourcePtr<xCAnimation> const& animation, float blendTime, bool loop,
                        xSRootMotion::EType rootMotion);

    xCAnimBlendNode& GrabBlendNode() { return m_oBlendNode; }
    xCAnimBlendNode const& GetBlendNode() const { return m_oBlendNode; }
    xCTResourcePtr<xCSkeleton> const& GetSkeleton() const { return m_pSkeleton; }

private:
    xCAnimBlendNode m_oBlendNode;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
};
