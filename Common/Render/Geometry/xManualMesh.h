// The manual mesh: one procedurally built dynamic mesh under its own scene
// node (hidden until shown), for markers and guides laid on the horizontal
// plane: rings, arcs, squares, quads, arrows, lines, Bezier bands and
// ribbons. Builders lock the buffer, fill it, mark it changed and unlock it;
// bounding boxes follow only while the node is visible.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Shading/xMaterial.h"

class xCArcMeshWithBorderSettings;
class xCBox3;
class xCFlatCircleMeshSettings;
class xCMaterialOverride;
class xCWidthColorMeshSettings;
class xI3dGraphNode;
class xI3dObject;
class xSTriangleMesh;
struct xSVertex;

// Unlocks the buffer; when the unlock would recompute the box, it is taken
// here instead, the same box in one inline pass over the positions.
void xUnlockMeshBufferWithBox(xCMeshBuffer& buffer);

class xCManualMesh
{
    xMETA_CLASS(xCManualMesh, xCNullClass, 0x0C61C713u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCManualMesh() = default;
    xCManualMesh(xCManualMesh const&) = delete;
    xCManualMesh& operator=(xCManualMesh const&) = delete;
    virtual ~xCManualMesh();
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    // A hidden node under the parent carrying the drawable of a new dynamic
    // mesh; a second call destroys the first build.
    void Init(xI3dGraphNode& parent, xCTResourceRef<xCMaterial> const& material, xCTStr<char> const& name,
              xCMaterialOverride const* override);
    void Show();
    void Hide();
    void GeometryChange();
    // Harmless when nothing is held.
    void Destroy();
    // Only a material that is loaded.
    void ChangeMaterial(xCTResourceRef<xCMaterial> const& material);
    void ChangeColor(xCColor const& color);

    // Rings and arcs; angle 0 points along +Z, angles grow towards +X.
    void BuildFlatCircleMesh(xCVec3 const& centre, float radius, float width, unsigned divisions, float angleOffset,
                             float uPeriod, bool clampU, float vOffset, xCColor const& inner, xCColor const& outer);
    void BuildFlatCircleMesh(xCVec3 const& centre, float radius, xCFlatCircleMeshSettings const& settings);
    void BuildFlatCircleRadiusMinMaxMesh(xCVec3 const& centre, float minRadius, float maxRadius, unsigned divisions,
                                         float angleOffset, float uPeriod, bool clampU, float vOffset,
                                         xCColor const& inner, xCColor const& outer);
    void BuildFlatArcMesh(xCVec3 const& centre, float radius, float start, float end, float width, unsigned divisions,
                          float direction, float uLength, float capLength, float capU, xCColor const& color);
    void BuildFlatArcRadiusMinMaxMesh(xCVec3 const& centre, float minRadius, float maxRadius, float start, float end,
                                      unsigned divisions, float direction, float uLength, float capLength, float capU,
                                      xCColor const& color);
    void BuildArcMeshWithBorder(xCVec3 const& centre, float borderInnerRadius, float radius, float start, float end,
                                float arcWidth, float arcVRatio, float borderWidth, float borderURatio,
                                unsigned divisions, xCColor const& color);
    void BuildArcMeshWithBorder(xCVec3 const& centre, float borderInnerRadius, float radius, float start, float end,
                                xCArcMeshWithBorderSettings const& settings);

    // Bands between points.
    void BuildFlatQuadSquareMesh(xCVec3 const& centre, xCVec3 const& direction, float size, xCColor const& color);
    void BuildFlatQuadSquareMesh(xCVec3 const& centre, xCVec3 const& direction, xCWidthColorMeshSettings const& settings);
    void BuildFlatQuadLineMesh(xCVec3 const& start, xCVec3 const& end, float width, xCColor const& color, float uStart,
                               float uEnd);
    void BuildFlatQuadLineMesh(xCVec3 const& start, xCVec3 const& end, xCWidthColorMeshSettings const& settings,
                               float uStart, float uEnd);
    void BuildQuadLineMesh(xCVec3 const& start, xCVec3 const& end, float width, float vStart, float vEnd);
    void BuildFlatArrowMesh(xCVec3 const& start, xCVec3 const& end, float width, xCColor const& color);
    void BuildFlatArrowMesh(xCVec3 const& start, xCVec3 const& end, xCWidthColorMeshSettings const& settings);
    void BuildFlatSimpleArrowMesh(xCVec3 const& start, xCVec3 const& end, float width);
    void BuildFlatFadingLineMesh(xCVec3 const& start, xCVec3 const& end, float width, float fadeLength,
                                 xCColor const& color, float vStart, float vEnd);
    void BuildFlatZoneLineMesh(xCVec3 const& start, xCVec3 const& end, float width, float rampLength, float zoneStart,
                               float zoneEnd, xCColor const& color, float outsideAlpha, float vStart, float vEnd);
    void BuildFlatSplineMesh(xCVec3 start, xCVec3 end, float width, float lift, float handle, float endParameter,
                             float uLength, float step, xCColor const& color);
    void BuildFlatLineRubanMesh(xCTVector<xCVec3> const& points, float width, float uLength, xCColor const& color,
                                bool uAlongV);

    xI3dGraphNode* GetGraphNode() const { return m_pGraphNode; }
    xI3dObject* Get3dObject() const { return m_p3dObject; }
    xCTResourcePtr<xCMeshBuffer> const& GetMeshBuffer() const { return m_pMeshBuffer; }
    xCTResourcePtr<xCGeometry> const& GetGeometry() const { return m_pGeometry; }
    xCTResourcePtr<xCMesh> const& GetMesh() const { return m_pMesh; }

private:
    // The buffer locked and its mesh cleared; null before Init.
    xSTriangleMesh* _BeginBuild();
    // box: the positions' box when the builder grew it as it went.
    void _EndBuild(xCBox3 const* box = nullptr);
    // A strip of the quads, every normal up; null before Init.
    xSVertex* _BeginStrip(unsigned quads);
    // A strip of pairs placed along the start-to-end direction at the distances.
    void _BuildBand(xCVec3 const& start, xCVec3 const& end, float width, float const* distances, float const* vs,
                    unsigned pairs, xCColor const* color, float const* alphas);

    xI3dGraphNode* m_pGraphNode = nullptr;
    xI3dObject* m_p3dObject = nullptr;
    xCTResourcePtr<xCMeshBuffer> m_pMeshBuffer;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCMesh> m_pMesh;
    // The last ring's sines and cosines, four of each per block of four
    // angles: a ring built again with the same division count and angle
    // offset reads them rather than making the same calls again.
    xCTVector<float> m_vfRingSinCos;
    unsigned m_uRingQuads = 0;
    xUInt32 m_uRingOffsetBits = 0;
};
