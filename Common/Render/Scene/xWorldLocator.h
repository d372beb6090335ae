// A world locator: a point placed on a graph node, through a geometry's
// locator when it has one, a bone of an animated object when it names one,
// and an offset. Not reflected.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Math/Values/xMatrix4.h"

class xCGraphic3dObject;
class xCImRenderer;
class xCLocator;
class xI3dGraphNode;
class xIBonePoseSource;

class xCWorldLocator
{
public:
    xCWorldLocator() = default;

    // The object's node and its geometry's locator of that name (ignoring
    // case); on an animated object also the bone the locator names, or the
    // bone of that name without a locator. False when neither is found.
    bool Init(xCGraphic3dObject const& object, xCTStr<char> const& name);
    // The node alone: no locator, no bone. True.
    bool InitEmpty(xI3dGraphNode& node);
    // The node and a locator found in its object's geometry (null for none);
    // true when there is a locator.
    bool _InitWithLocator(xI3dGraphNode& node, xCLocator const* locator);
    void Destroy();
    void SetOffset(xCMatrix4 const& offset) { m_m4Offset = offset; }

    // The offset, under the locator's matrix when there is one, under the
    // bone's matrix of the pose in use when there is a bone.
    void ComputeLocalMatrix(xCMatrix4& out) const;
    // The local matrix under the node's world matrix, brought up to date first.
    void ComputeWorldMatrix(xCMatrix4& out) const;

    xI3dGraphNode* GetNode() const { return m_pNode; }
    xCLocator const* GetLocator() const { return m_pLocator; }
    int GetBoneIndex() const { return m_iBoneIndex; }
    xCMatrix4 const& GetOffset() const { return m_m4Offset; }
    xIBonePoseSource const* GetAnimatedObject() const { return m_pAnimated; }
    // Axes at the world position: arrows along at, right and up, then unit lines.
    void DebugDraw(xCImRenderer const& renderer) const;

private:
    xI3dGraphNode* m_pNode = nullptr;
    xIBonePoseSource const* m_pAnimated = nullptr;
    xCLocator const* m_pLocator = nullptr;
    int m_iBoneIndex = -1;
    xCMatrix4 m_m4Offset;
};
