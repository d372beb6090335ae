// The animated 3-D object: its skeleton from the geometry and its plays.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCAnimGraphic3dObject);

void xCAnimGraphic3dObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Anim 3d object"_xs); }

void xCAnimGraphic3dObject::SetGeometry(xCTResourcePtr<xCGeometry> const& geometry)
{
    xCGraphic3dObject::SetGeometry(geometry);
    if (m_pSkeleton.IsNull() && !geometry.IsNull())
    {
        m_pSkeleton = geometry->GetSkeleton();
        m_oBlendNode.SetSkeleton(m_pSkeleton);
    }
}

void xCAnimGraphic3dObject::RemoveGeometry()
{
    xCGraphic3dObject::RemoveGeometry();
    if (GetGeometry().IsNull())
    {
        m_pSkeleton.Release();
        m_oBlendNode.SetSkeleton(m_pSkeleton);
    }
}

void xCAnimGraphic3dObject::SetAnimation(xCTResourcePtr<xCAnimation> const& animation, bool loop,
                                         xSRootMotion::EType rootMotion)
{
    BlendAnimation(animation, 0.0f, loop, rootMotion);
}

void xCAnimGraphic3dObject::BlendAnimation(xCTResourcePtr<xCAnimation> const& animation, float blendTime, bool loop,
                                           xSRootMotion::EType rootMotion)
{
    m_oBlendNode.BlendAnimation(xCAnimationPlay(animation, loop, rootMotion, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify),
                                blendTime);
}
