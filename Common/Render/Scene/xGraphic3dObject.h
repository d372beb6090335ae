// The graphic 3-D object: shows a geometry. Its bounds are the geometry's;
// when a view collects what it draws, the object inserts one draw primitive
// per mesh for its base material-override set, and one more per mesh for
// each further set that other parts push while they need an extra pass
// over the object (a highlight, for instance).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/x3dObject.h"

class xCDrawPrimitive;
class xCMaterialOverride;
class xCMatrix4;
class xCMeshToSkeletonMapping;
class xCMetaClass;
class xCSkeleton;
class xI3dGraphNode;
class xIDrawPrimitiveHandler;

// One material override per mesh index 0 to 7; meshes from 8 on have none.
class xCMaterialOverrideSet
{
public:
    static constexpr unsigned c_uCount = 8;

    // The override of the mesh index, null past 7.
    xCMaterialOverride* Get(unsigned meshIndex) const { return meshIndex < c_uCount ? m_apOverrides[meshIndex] : nullptr; }
    // Every entry the override.
    void SetAll(xCMaterialOverride* override);

    bool operator==(xCMaterialOverrideSet const& other) const;

    xCMaterialOverride* m_apOverrides[c_uCount] = {nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr};
};

class xCGraphic3dObject : public xI3dObject
{
    xMETA_CLASS(xCGraphic3dObject, xI3dObject, 0x000016ABu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGraphic3dObject() = default;
    // The geometry's bounds.
    explicit xCGraphic3dObject(xCTResourcePtr<xCGeometry> const& geometry);
    // The geometry and the override sets; attached nowhere.
    xCGraphic3dObject(xCGraphic3dObject const& other);

    // Replaces the geometry and takes its bounds.
    virtual void SetGeometry(xCTResourcePtr<xCGeometry> const& geometry);
    // Releases the geometry: the bounds become invalid and the object non-renderable.
    virtual void RemoveGeometry();
    // The geometry's box, or the inverted box without a geometry.
    virtual void RecomputeGfxObjectBBox();
    // One primitive per mesh and override set, into the handler.
    virtual void InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node) const;

    // The insertion; an animated object gives its pose (the bone matrices,
    // the skeleton and one mapping per mesh), others nulls.
    void _InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node,
                           xCTBuffer<xCMatrix4 const> const* boneMatrices, xCSkeleton const* skeleton,
                           xCTBuffer<xCMeshToSkeletonMapping const* const> const* mappings) const;
    // Called with each mesh's primitive before its override sets complete it.
    virtual void _BuildPrimitive(xCDrawPrimitive& primitive, unsigned meshIndex) const;

    xCTResourcePtr<xCGeometry> const& GetGeometry() const { return m_pGeometry; }
    xCMaterialOverrideSet const& GetOverrides() const { return m_oOverrides; }
    xCMaterialOverrideSet& GrabOverrides() { return m_oOverrides; }

    // The further sets, oldest first: each adds one primitive per mesh.
    void PushOverrideSet(xCMaterialOverrideSet const& set) { m_voOverrideStack.AddCopy(set); }
    // Removes the newest set equal to this one; false when none is.
    bool RemoveOverrideSet(xCMaterialOverrideSet const& set);
    xCTVector<xCMaterialOverrideSet> const& GetOverrideStack() const { return m_voOverrideStack; }

private:
    void _InsertForSet(xIDrawPrimitiveHandler& handler, xI3dGraphNode const& node, xCDrawPrimitive& primitive,
                       xCMesh const& mesh, unsigned meshIndex, xCMaterialOverrideSet const& set) const;

    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCMaterialOverrideSet m_oOverrides;
    xCTVector<xCMaterialOverrideSet> m_voOverrideStack;
};
