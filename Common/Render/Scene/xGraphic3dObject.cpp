// The graphic object's bounds and its draw primitives.
#include "Common/Render/Scene/xGraphic3dObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"

// Turns a geometry into draw primitives. Setting or removing the geometry refreshes the local
// bounds; at collection time _InsertToPipeline walks the meshes, fills what all passes over a mesh
// share, and hands the primitive to _InsertForSet once for the base override set and once for each
// pushed set. _InsertForSet resolves the material and the shadow flags, then passes the primitive
// to the handler.
xREGISTER_CLASS(xCGraphic3dObject);

void xCMaterialOverrideSet::SetAll(xCMaterialOverride* override)
{
    // Entries are plain pointers that the set does not own; passing null clears all eight.
    for (xCMaterialOverride*& rEntry : m_apOverrides)
        rEntry = override;
}

// Compares pointers, not contents: two separate overrides with the same material make the sets
// differ.
bool xCMaterialOverrideSet::operator==(xCMaterialOverrideSet const& other) const
{
    for (unsigned u = 0; u < c_uCount; ++u)
        if (m_apOverrides[u] != other.m_apOverrides[u])
            return false;
    return true;
}

void xCGraphic3dObject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Graphic 3d object"_xs);
}

xCGraphic3dObject::xCGraphic3dObject(xCTResourcePtr<xCGeometry> const& geometry)
{
    // During construction virtual calls stop at this class, so a derived class's SetGeometry or
    // RecomputeGfxObjectBBox does not run from here.
    SetGeometry(geometry);
}

xCGraphic3dObject::xCGraphic3dObject(xCGraphic3dObject const& other)
    : xI3dObject(other), m_pGeometry(other.m_pGeometry), m_oOverrides(other.m_oOverrides),
      m_voOverrideStack(other.m_voOverrideStack)
{
}

void xCGraphic3dObject::SetGeometry(xCTResourcePtr<xCGeometry> const& geometry)
{
    m_pGeometry = geometry;
    RecomputeGfxObjectBBox();
}

void xCGraphic3dObject::RemoveGeometry()
{
    // The release comes first because the recompute reads m_pGeometry to choose between the
    // geometry's box and the inverted one.
    m_pGeometry.Release();
    RecomputeGfxObjectBBox();
}

void xCGraphic3dObject::RecomputeGfxObjectBBox()
{
    if (xCGeometry const* const pGeometry = m_pGeometry.Get())
        SetLocalBounds(pGeometry->GetBBox());
    else
        SetLocalBounds(xCBox3::Inverted);
}

bool xCGraphic3dObject::RemoveOverrideSet(xCMaterialOverrideSet const& set)
{
    // Counts down without the unsigned index wrapping: three sets are tested at 2, 1, 0, and an
    // empty stack ends at once. With A, B, A pushed, removing A takes index 2 and leaves A, B, so
    // each push needs its own removal.
    for (unsigned u = m_voOverrideStack.GetCount(); u-- > 0;)
    {
        if (m_voOverrideStack[u] == set)
        {
            m_voOverrideStack.Remove(u);
            return true;
        }
    }
    return false;
}

void xCGraphic3dObject::InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node) const
{
    _InsertToPipeline(handler, node, nullptr, nullptr, nullptr);
}

void xCGraphic3dObject::_BuildPrimitive(xCDrawPrimitive&, unsigned) const {}

void xCGraphic3dObject::_InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node,
                                          xCTBuffer<xCMatrix4 const> const* boneMatrices,
                                          xCSkeleton const* skeleton,
                                          xCTBuffer<xCMeshToSkeletonMapping const* const> const* mappings) const
{
    xCGeometry const* const pGeometry = m_pGeometry.Get();
    if (!pGeometry)
        return;
    auto const& rMeshes = pGeometry->GetMeshes();
    // The index advances past null meshes too, which keeps overrides and skin mappings matched to
    // their mesh. Three meshes with two pushed sets give up to 3 × (1 + 2) = 9 insertions.
    for (unsigned i = 0, n = rMeshes.GetCount(); i < n; ++i)
    {
        xCMesh const* const pMesh = rMeshes[i].Get();
        if (!pMesh)
            continue;
        xCDrawPrimitive oPrimitive;
        oPrimitive.m_pMeshBuffer = pMesh->GetMeshBuffer().Get();
        // The primitive stores addresses, not copies, so the node and this object must stay alive
        // as long as the primitive is used.
        oPrimitive.m_pWorldMatrix = &node.GetWorldMatrix();
        oPrimitive.m_pWorldBounds = &GetWorldBounds();
        oPrimitive.m_pLightConfig = handler.GetLightConfig();
        if (boneMatrices)
        {
            oPrimitive.m_pBoneMatrices = boneMatrices;
            // A missing or too short mapping list leaves a null mapping, while the bone matrices
            // and skeleton are still given.
            oPrimitive.m_pSkinMapping = mappings && i < mappings->GetCount() ? (*mappings)[i] : nullptr;
            oPrimitive.m_pSkeleton = skeleton;
        }
        // The hook sees the shared fields already filled; any material, override, unlit or shadow
        // value it writes is overwritten by _InsertForSet.
        _BuildPrimitive(oPrimitive, i);
        // One primitive is refilled for every set, so its contents hold for a given set only until
        // the next call.
        _InsertForSet(handler, node, oPrimitive, *pMesh, i, m_oOverrides);
        // Each further set once, oldest first.
        for (xCMaterialOverrideSet const& rSet : m_voOverrideStack)
            _InsertForSet(handler, node, oPrimitive, *pMesh, i, rSet);
    }
}

void xCGraphic3dObject::_InsertForSet(xIDrawPrimitiveHandler& handler, xI3dGraphNode const& node,
                                      xCDrawPrimitive& primitive, xCMesh const& mesh, unsigned meshIndex,
                                      xCMaterialOverrideSet const& set) const
{
    // An entry without an override, or an override without a material, falls back to the mesh's
    // own material. A pushed set therefore draws a mesh again even where its entry is null, as for
    // mesh index 9.
    xCMaterialOverride* const pOverride = set.Get(meshIndex);
    xCMaterial* pMaterial = pOverride ? pOverride->m_pMaterial.Get() : nullptr;
    if (!pMaterial)
        pMaterial = mesh.GetMaterial().Get();
    // A mesh without material draws with the error material, or not at all.
    if (!pMaterial)
        pMaterial = handler.GetErrorMaterial();
    if (!pMaterial)
        return;
    primitive.m_pMaterialOverride = pOverride;
    primitive.m_pMaterial = pMaterial;
    primitive.m_bUnlit = node.HasFlag(xI3dGraphNode::eFlagSelfIlluminated) || pMaterial->m_bSelfIlluminated;
    // The node's flag is required; the material then decides, and by default only an opaque one
    // casts.
    primitive.m_bCastsShadows =
        node.HasFlag(xI3dGraphNode::eFlagCastsShadow) &&
        pMaterial->GetCastsShadows().GetOrDefault(pMaterial->GetAlphaMode() == xCMaterial::AlphaMode::Opaque);
    primitive.m_bReceivesShadows =
        pMaterial->GetReceivesShadow().ApplyAnd(node.HasFlag(xI3dGraphNode::eFlagReceivesShadow), true);
    handler.InsertPrimitive(primitive);
}
