// A world locator: a point placed on a graph node, through a geometry's
// locator when it has one, and an offset. Not reflected.
#pragma once

#include "Common/Math/Values/xMatrix4.h"

class xCLocator;
class xI3dGraphNode;

class xCWorldLocator
{
public:
    xCWorldLocator() = default;

    // The node alone: no locator, no bone. True.
    bool InitEmpty(xI3dGraphNode& node);
    // The node and a locator found in its object's geometry (null for none);
    // true when there is a locator.
    bool _InitWithLocator(xI3dGraphNode& node, xCLocator const* locator);
    void Destroy();
    void SetOffset(xCMatrix4 const& offset) { m_m4Offset = offset; }

    // The offset, under the locator's matrix when there is one.
    void ComputeLocalMatrix(xCMatrix4& out) const;
    // The local matrix under the node's world matrix, brought up to date first.
    void ComputeWorldMatrix(xCMatrix4& out) const;

    xI3dGraphNode* GetNode() const { return m_pNode; }
    xCLocator const* GetLocator() const { return m_pLocator; }
    int GetBoneIndex() const { return m_iBoneIndex; }
    xCMatrix4 const& GetOffset() const { return m_m4Offset; }

private:
    xI3dGraphNode* m_pNode = nullptr;
    xCLocator const* m_pLocator = nullptr;
    int m_iBoneIndex = -1;
    xCMatrix4 m_m4Offset;
};
