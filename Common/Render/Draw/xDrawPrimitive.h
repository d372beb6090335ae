// The records of one draw: the draw primitive a 3-D object hands to the
// pipeline (what to draw, with which material, where, lit from which
// lights), and the extended copy a pass keeps, with the shader variant
// selected for it and the lights chosen for it.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Draw/xLightsParams.h"

class xCBox3;
class xCMaterial;
class xCMaterialOverride;
class xCMatrix4;
class xCMeshBuffer;
class xCMeshToSkeletonMapping;
class xCParticleTank;
class xCRenderContext;
class xCRenderLightConfig;
class xCShaderVariant;
class xCSkeleton;

class xCDrawPrimitive
{
public:
    // Every field null or false.
    xCDrawPrimitive() = default;

    // The mesh part to draw; null for particles.
    xCMeshBuffer* m_pMeshBuffer = nullptr;
    // The particle tank of a particle draw; null for meshes.
    xCParticleTank* m_pParticleTank = nullptr;
    // May be null.
    xCMaterialOverride* m_pMaterialOverride = nullptr;
    xCMaterial* m_pMaterial = nullptr;
    xCMatrix4 const* m_pWorldMatrix = nullptr;
    xCBox3 const* m_pWorldBounds = nullptr;
    // The lights of the layer that draws it.
    xCRenderLightConfig const* m_pLightConfig = nullptr;
    // Null when not skinned.
    xCTBuffer<xCMatrix4 const> const* m_pBoneMatrices = nullptr;
    xCMeshToSkeletonMapping const* m_pSkinMapping = nullptr;
    xCSkeleton const* m_pSkeleton = nullptr;
    bool m_bUnlit = false;
    bool m_bReceivesShadows = false;
    bool m_bCastsShadows = false;
};

class xCDrawPrimitiveEx : public xCDrawPrimitive
{
public:
    xCDrawPrimitiveEx() = default;
    explicit xCDrawPrimitiveEx(xCDrawPrimitive const& primitive) : xCDrawPrimitive(primitive) {}

    // Materials by address, then the light parameters: -1, 0 or 1. Draws of
    // one material and one light selection sort next to each other.
    static int CompareForBatchSort(xCDrawPrimitiveEx const& a, xCDrawPrimitiveEx const& b);

    // Builds the draw's variant key for the context (lights, shadows, fog,
    // skinning, particles) and stores the material shader's variant of it;
    // null for a material without shader.
    xCShaderVariant* SelectVariant(xCRenderContext const& context);
    void ClearVariant() { m_pVariant = nullptr; }

    // Chosen by the pass's variant selection; null until then.
    xCShaderVariant* m_pVariant = nullptr;
    xCLightsParams m_oLightsParams;
};

// A collector of primitive references around one primitive; inserting into it
// keeps nothing.
class xCDrawPrimitiveInserter
{
public:
    explicit xCDrawPrimitiveInserter(xCDrawPrimitive const& primitive) : m_rPrimitive(primitive) {}

    void Insert(xCDrawPrimitive&, void*) {}
    xCDrawPrimitive const& GetPrimitive() const { return m_rPrimitive; }
    xCTVector<xCDrawPrimitive*> const& GetPrimitives() const { return m_apPrimitives; }

private:
    xCTVector<xCDrawPrimitive*> m_apPrimitives;
    xCDrawPrimitive const& m_rPrimitive;
};
