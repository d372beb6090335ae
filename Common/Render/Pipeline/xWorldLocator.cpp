// The world locator's matrices.
#include "Common/Render/Pipeline/xWorldLocator.h"

#include "Common/Render/Pipeline/x3dGraphNode.h"
#include "Common/Render/Pipeline/xLocator.h"

// Holds raw pointers to a node and an optional locator, plus an offset, and composes them into
// matrices only when asked. Destroy deletes neither object; it drops both pointers and resets the
// offset.
bool xCWorldLocator::InitEmpty(xI3dGraphNode& node)
{
    _InitWithLocator(node, nullptr);
    return true;
}

// The offset is not touched, so one set earlier still applies after the locator is initialised
// again.
bool xCWorldLocator::_InitWithLocator(xI3dGraphNode& node, xCLocator const* locator)
{
    m_pNode = &node;
    m_pLocator = locator;
    m_iBoneIndex = -1;
    return locator != nullptr;
}

void xCWorldLocator::Destroy()
{
    m_pNode = nullptr;
    m_pLocator = nullptr;
    m_iBoneIndex = -1;
    m_m4Offset = xCMatrix4::Identity;
}

void xCWorldLocator::ComputeLocalMatrix(xCMatrix4& out) const
{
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
    m_pNode->ForceUpdateWorldTransformRec();
    out.Mul(m_pNode->GetWorldMatrix(), m4Local);
}
