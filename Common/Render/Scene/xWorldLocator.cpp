// The world locator's matrices.
#include "Common/Render/Scene/xWorldLocator.h"

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xBonePoseSource.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Scene/xLocator.h"

// Places a point in the world by chaining matrices: node, bone, locator, then offset. One of the
// init methods first chooses the node, locator and bone; ComputeLocalMatrix combines whatever was
// found, and ComputeWorldMatrix puts the result under the node. The node, locator and animated
// object are held as plain pointers, so they must outlive their use here or be dropped with
// Destroy.
bool xCWorldLocator::Init(xCGraphic3dObject const& object, xCTStr<char> const& name)
{
    m_pNode = object.GetNode();
    xCGeometry const* const pGeometry = object.GetGeometry().Get();
    m_pLocator = pGeometry ? pGeometry->FindLocatorByName(name, true) : nullptr;
    m_iBoneIndex = -1;
    // The animated object is of a layer above: reached through the interface it implements.
    m_pAnimated = dynamic_cast<xIBonePoseSource const*>(&object);
    // A locator that names bone "Head" looks up "Head"; a locator with no bone name keeps index
    // -1; with no locator the requested name is itself tried as a bone.
    if (m_pAnimated && (!m_pLocator || !m_pLocator->m_sBoneName.IsEmpty()))
        m_iBoneIndex = m_pAnimated->FindPoseBoneId(m_pLocator ? xCTStr<char>(m_pLocator->m_sBoneName) : name);
    return m_pLocator || m_iBoneIndex >= 0;
}

bool xCWorldLocator::InitEmpty(xI3dGraphNode& node)
{
    _InitWithLocator(node, nullptr);
    return true;
}

bool xCWorldLocator::_InitWithLocator(xI3dGraphNode& node, xCLocator const* locator)
{
    m_pNode = &node;
    m_pAnimated = nullptr;
    m_pLocator = locator;
    m_iBoneIndex = -1;
    return locator != nullptr;
}

void xCWorldLocator::Destroy()
{
    m_pNode = nullptr;
    m_pAnimated = nullptr;
    m_pLocator = nullptr;
    m_iBoneIndex = -1;
    // The init methods leave the offset as it was; only here does it return to identity.
    m_m4Offset = xCMatrix4::Identity;
}

void xCWorldLocator::ComputeLocalMatrix(xCMatrix4& out) const
{
    xCMatrix4 m4Bone;
    // When the pose gives no matrix for the bone, the locator and offset are still used below,
    // without the bone.
    if (m_pAnimated && m_iBoneIndex >= 0 && m_pAnimated->GetPoseBoneMatrix(m_iBoneIndex, m4Bone))
    {
        if (m_pLocator)
            m4Bone.Mul(m4Bone, m_pLocator->m_m4Matrix);
        out.Mul(m4Bone, m_m4Offset);
        return;
    }
    if (m_pLocator)
        out.Mul(m_pLocator->m_m4Matrix, m_m4Offset);
    else
        out = m_m4Offset;
}

void xCWorldLocator::ComputeWorldMatrix(xCMatrix4& out) const
{
    xCMatrix4 m4Local;
    ComputeLocalMatrix(m4Local);
    if (!m_pNode)
    {
        out = m4Local;
        return;
    }
    // The update must come before GetWorldMatrix, or a node moved since its last update would give
    // an old position.
    m_pNode->ForceUpdateWorldTransformRec();
    out.Mul(m_pNode->GetWorldMatrix(), m4Local);
}

void xCWorldLocator::DebugDraw(xCImRenderer const& renderer) const
{
    xCMatrix4 m4World;
    ComputeWorldMatrix(m4World);
    xCVec3 const v3Origin = m4World.GetTranslation();
    xCVec3 const av3Axes[3] = {m4World.GetAt(), m4World.GetRight(), m4World.GetUp()};
    xCColor const aoDark[3] = {xCColor(0.0f, 0.0f, 0.5f, 1.0f), xCColor(0.5f, 0.0f, 0.0f, 1.0f),
                               xCColor(0.0f, 0.5f, 0.0f, 1.0f)};
    xCColor const aoLight[3] = {xCColor(0.5f, 0.5f, 1.0f, 1.0f), xCColor(1.0f, 0.5f, 0.5f, 1.0f),
                                xCColor(0.5f, 1.0f, 0.5f, 1.0f)};
    for (unsigned i = 0; i < 3; ++i)
        renderer.DrawArrow(v3Origin, v3Origin + av3Axes[i], 0.2f, xCImDrawOpt(aoDark[i]));
    // A squared length of 3e-6 is a length of about 0.0017; shorter axes are skipped because they
    // cannot be normalized reliably.
    for (unsigned i = 0; i < 3; ++i)
        if (av3Axes[i].GetSquareNorm() > 3e-6f)
            renderer.DrawLine(v3Origin, v3Origin + av3Axes[i].GetNormalized(), 2.0f, aoLight[i],
                              xCImDrawOpt::DefaultValues);
}
