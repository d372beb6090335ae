// The engine's editable triangle mesh: full-precision vertices, indexed
// triangles, optional bone names and named vertex layers, plus the formats
// its stream is written in next. Building, processing, ray casts and skinning
// operations are members too; each group has its own unit.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Meshes/xVertexLayer.h"

class xCBox2;
class xCLine3d;
class xCBox3;
class xCMatrix4;
class xISerializer;
class xCMetaClass;

struct xSTriangleMeshTriangleSerializationFormat
{
    enum EType : xUInt8
    {
        ePlain = 0,
        eSmallestInteger = 1,
        eMinimumBits = 2,
    };
    // The label of a value; null past the last.
    static char const* GetName(unsigned value);
};

struct xSTriangleMeshVertexSerializationFormat
{
    // The packed formats take their vertex count from triangle formats 1 and 2.
    enum EType : xUInt8
    {
        ePlain = 0,
        eP3F16_N3F16_T2F16_C4U8 = 1,
        eP3F16_NA16B15_T2F16_C4U8 = 2,
    };
    static char const* GetName(unsigned value);
};

// Three vertex indices, counter-clockwise for front faces.
struct xSTriangle
{
    xMETA_CLASS(xSTriangle, xCNullClass, 0x0066E2ED);

public:
    xSTriangle() = default;
    constexpr xSTriangle(xUInt32 a, xUInt32 b, xUInt32 c) : m_uA(a), m_uB(b), m_uC(c) {}
    explicit xSTriangle(unsigned const* indices) : m_uA(indices[0]), m_uB(indices[1]), m_uC(indices[2]) {}

    void Set(xUInt32 a, xUInt32 b, xUInt32 c)
    {
        m_uA = a;
        m_uB = b;
        m_uC = c;
    }
    void Set(unsigned const* indices) { Set(indices[0], indices[1], indices[2]); }
    xUInt32 operator[](unsigned i) const { return i == 0 ? m_uA : (i == 1 ? m_uB : m_uC); }
    xUInt32& operator[](unsigned i) { return i == 0 ? m_uA : (i == 1 ? m_uB : m_uC); }
    bool operator==(xSTriangle const& other) const
    {
        return m_uA == other.m_uA && m_uB == other.m_uB && m_uC == other.m_uC;
    }

    // The three indices, unnamed. The name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

    xUInt32 m_uA;
    xUInt32 m_uB;
    xUInt32 m_uC;
};

struct xSVertex
{
    xMETA_CLASS(xSVertex, xCNullClass, 0x0066E2CA);

public:
    // All twelve floats equal.
    bool operator==(xSVertex const& other) const
    {
        return m_v3Position == other.m_v3Position && m_v3Normal == other.m_v3Normal &&
               m_v2TexCoord == other.m_v2TexCoord && m_oColor == other.m_oColor;
    }

    // Position, normal, texture coordinate, colour: twelve floats, unnamed.
    bool Serialize(xISerializer& serializer, char const* name);

    xCVec3 m_v3Position;
    xCVec3 m_v3Normal;
    xCVec2 m_v2TexCoord;
    xCColor m_oColor;
};

static_assert(sizeof(xSVertex) == 48, "a vertex is twelve floats");

class xSTriangleMesh
{
    xMETA_CLASS(xSTriangleMesh, xCNullClass, 0x001DA1E3);

public:
    enum EExtrudeType
    {
        eExtrudeTranslate = 0,
        eExtrudeRadial = 1,
        eExtrudeAlongPath = 2,
    };

    static void StaticConstructor(xCMetaClass& meta);

    xSTriangleMesh() = default;
    xSTriangleMesh(xSTriangleMesh const&) = delete;
    xSTriangleMesh& operator=(xSTriangleMesh const&) = delete;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const { return c_u32MetaClassId; }
    virtual ~xSTriangleMesh();

    // --- Lists -------------------------------------------------------------
    // Releases triangles, vertices and layers; bone names and formats stay.
    void ClearContent();
    unsigned GetNbVertices() const { return m_voVertices.GetCount(); }
    unsigned GetNbTriangles() const { return m_voTriangles.GetCount(); }

    // Zeroed vertices, every layer extended; the first new vertex.
    xSVertex* AddVertices(unsigned count);
    // Exactly count vertices (storage trimmed), layers following.
    xSVertex* SetVertexCount(unsigned count);
    xSTriangle* SetTriangleCount(unsigned count);
    // Three zeroed vertices and the triangle made of them.
    xSVertex* AddTriangleAndVertices();
    // Copies, one triangle per whole group of three; layers are not extended
    // (for meshes without layers). Null and nothing done for an empty buffer.
    xSVertex* AddTrianglesAndVertices(xCTBuffer<xSVertex const> const& vertices);

    void CopyVertexByIndex(unsigned to, unsigned from);
    // Layers paired by their position in the two lists.
    void CopyVertexByIndex(unsigned to, xSTriangleMesh const& other, unsigned from);
    bool CompateVertexByIndex(unsigned a, unsigned b) const;

    // Vertices, triangles and bone names; the layers are cloned unless
    // skipLayers, in which case this mesh keeps its own. Formats stay.
    void CopyFrom(xSTriangleMesh const& other, bool skipLayers);
    // Takes the other's lists; the other is left empty. Formats stay.
    void TransferFrom(xSTriangleMesh& other);

    // --- Layers ------------------------------------------------------------
    template <class T>
    T* AddVertexLayerT(xCTStr<char> const& name)
    {
        T* const pLayer = new T();
        pLayer->SetName(name);
        pLayer->SetVerticesCount(GetNbVertices());
        m_vpVertexLayers.AddCopy(pLayer);
        return pLayer;
    }
    // The mesh takes ownership.
    void _AddVertexLayer(xIVertexLayer& layer) { m_vpVertexLayers.AddCopy(&layer); }
    xIVertexLayer* FindVeryexLayer(xCTStr<char> const& name);
    xIVertexLayer const* FindVeryexLayer(xCTStr<char> const& name) const;
    // The layer found under the name, or a new one of class T.
    template <class T>
    T* FindOrAddVertexLayerT(xCTStr<char> const& name)
    {
        if (xIVertexLayer* const pFound = FindVeryexLayer(name))
            return static_cast<T*>(pFound);
        return AddVertexLayerT<T>(name);
    }
    void DeleteVertexLayer(xIVertexLayer& layer);
    void DeleteVertexLayer(xCTStr<char> const& name);
    void DeleteAllVertexLayers();
    unsigned GetNbVertexLayers() const { return m_vpVertexLayers.GetCount(); }
    xIVertexLayer* GetVertexLayer(unsigned i) const { return m_vpVertexLayers[i]; }

    void SetAllVerticesColor(xCColor const& color);
    void SetAllVerticesTexCoord(xCVec2 const& texCoord);
    // Empty (+FLT_MAX / -FLT_MAX) extended by every position.
    void ComputeVerticesBoundingBox(xCBox3& box) const;

    // --- Stream ------------------------------------------------------------
    // Writes version 3 in the mesh's formats; reads versions 0 to 3. A read
    // that fails or meets damaged data logs it, empties the mesh (bone names
    // and formats stay) and returns false.
    bool Serialize(xISerializer& serializer);
    void SetTrianglesSerializationFormat(xSTriangleMeshTriangleSerializationFormat::EType format)
    {
        m_eTrianglesFormat = format;
    }
    void SetVertexSerializationFormat(xSTriangleMeshVertexSerializationFormat::EType format)
    {
        m_eVertexFormat = format;
    }
    xSTriangleMeshTriangleSerializationFormat::EType GetTrianglesSerializationFormat() const
    {
        return m_eTrianglesFormat;
    }
    xSTriangleMeshVertexSerializationFormat::EType GetVertexSerializationFormat() const { return m_eVertexFormat; }

    // --- Building ----------------------------------------------------------
    xSVertex* AddQuads(unsigned count);
    xSVertex* AddBackfaceQuads(unsigned count);
    // count >= 2.
    xSVertex* AddFan(unsigned count);
    xSVertex* AddStrip(unsigned count, bool doubleSided);
    xSVertex* SetAsStrip(unsigned count, bool doubleSided);
    void _FillStripTriangles(xSTriangle* triangles, unsigned start, unsigned count, bool doubleSided) const;
    xSVertex* Add2dQuadXY(xCVec2 const& centre, xCVec2 const& halfSize, xFloat angle);
    xSVertex* Add2dQuadXY(xCVec2 const& centre, xCVec2 const& halfSize, xCBox2 const& textureRect, xFloat angle);
    void AddIcosahedron(xCVec3 const& centre, xFloat radius, xCColor const& color);
    void BuildIcosahedron(xCVec3 const& centre, xFloat radius, xCColor const& color);
    // stacks >= 1.
    void AddSphere(xCVec3 const& centre, xFloat radius, unsigned slices, unsigned stacks);
    void BuildSphere(xCVec3 const& centre, xFloat radius, unsigned slices, unsigned stacks);
    void AddBox(xCVec3 const& min, xCVec3 const& max, xCColor const& color, bool ownCaps);
    void BuildBox(xCVec3 const& min, xCVec3 const& max, xCColor const& color, bool ownCaps);
    void AddCenteredBox(xCVec3 const& size, xCColor const& color, bool ownCaps);
    void BuildCenteredBox(xCVec3 const& size, xCColor const& color, bool ownCaps);
    void AddTube(xFloat radius, xFloat halfHeight, unsigned sides, xCColor const& color);
    void AddMesh(xSTriangleMesh const& other, bool skipLayers);
    void AddMesh(xSTriangleMesh const& other, xCMatrix4 const& m, bool skipLayers);
    void FastAddMesh(xSTriangleMesh const& other, xCMatrix4 const& m);

    // --- Processing --------------------------------------------------------
    unsigned WeldCoincident();
    unsigned RemoveEmptyFaces(xFloat minArea);
    // For meshes without layers: the layers are not compacted.
    unsigned RemoveUnusedVertices();
    xFloat GetTriangleArea(unsigned i) const;
    xCVec3 GetRandomPointOnTriangle(unsigned i) const;
    void GenerateNormals();
    void ComputeTangentBinormals();
    void ApplyVertexColorLighting(xCColor const& ambient, xCColor const& light, xCVec3 const& direction);
    void SplitVertices();
    bool ComputeIsMeshFullySplitted() const;
    void SplitEdge(unsigned a, unsigned b, unsigned v);
    void SplitEdge(unsigned a, unsigned b, xCVec3 const& position);
    unsigned SplitEdgesAtPoint(xCVec3 const& p);
    // Replaces the vertices and triangles by the profile swept along the path
    // (the points of two poly-lines); a closed profile repeats its first point last.
    void CreateExtrusion(xCTBuffer<xCVec3 const> const& profile, xCTBuffer<xCVec3 const> const& path,
                         EExtrudeType type, xCVec3 const& centre);
    void CreateExtrusion(xCLine3d const& profile, xCLine3d const& path, EExtrudeType type, xCVec3 const& centre);

    // --- Ray casts ---------------------------------------------------------
    bool RayCast(xCVec3 const& from, xCVec3 const& to, xCVec3* hit) const;
    bool RayCastFrontFaceCulling(xCVec3 const& from, xCVec3 const& to, xCVec3* hit) const;
    bool RayCastClosest(xCVec3 const& from, xCVec3 const& to, xCVec3* hit) const;
    bool RayCastY(xCVec2 const& xz, xCVec3* hit, xCColor* color) const;

    // --- Skinning ----------------------------------------------------------
    unsigned RemoveUnusedBones(bool unused);
    bool SplitMaxBones(unsigned maxBones, xCTVector<xSTriangleMesh*>& out) const;
    void SoftSkin(xCTBuffer<xCVec3 const> const& bonePositions, xFloat exponent, int influences);
    void CheckSkinningIndices() const;

    // --- Data --------------------------------------------------------------
    xCTVector<xSVertex> const& GetVertices() const { return m_voVertices; }
    xCTVector<xSVertex>& GrabVertices() { return m_voVertices; }
    xCTVector<xSTriangle> const& GetTriangles() const { return m_voTriangles; }
    // The caller may change them: a strip SetAsStrip kept is written again next time.
    xCTVector<xSTriangle>& GrabTriangles()
    {
        m_bStripKept = false;
        return m_voTriangles;
    }
    xCTVector<xCTString<char>> const& GetBoneNames() const { return m_vsBoneNames; }
    xCTVector<xCTString<char>>& GrabBoneNames() { return m_vsBoneNames; }

private:
    bool _Load(xISerializer& serializer);
    bool _Save(xISerializer& serializer);
    bool _CheckLoaded() const;
    void _ExtendLayers(unsigned count);

    xCTVector<xSVertex> m_voVertices;
    xCTVector<xSTriangle> m_voTriangles;
    xCTVector<xCTString<char>> m_vsBoneNames;
    xCTVector<xIVertexLayer*> m_vpVertexLayers;
    xSTriangleMeshTriangleSerializationFormat::EType m_eTrianglesFormat = xSTriangleMeshTriangleSerializationFormat::ePlain;
    xSTriangleMeshVertexSerializationFormat::EType m_eVertexFormat = xSTriangleMeshVertexSerializationFormat::ePlain;
    // The triangles are the strip SetAsStrip last wrote, of m_uStripQuads
    // quads, one- or double-sided: a strip set again with the same shape
    // keeps them. Every other change of the triangles clears it.
    bool m_bStripKept = false;
    bool m_bStripDoubleSided = false;
    unsigned m_uStripQuads = 0;
};

// The position of p along the segment a-b (strictly between 0 and 1 for a
// point between the ends), or -1.
xFloat PointOnSegment(xCVec3 const& p, xCVec3 const& a, xCVec3 const& b);
// -1 degenerate triangle, 0 no hit, 1 hit (parameter in *r), 2 ray in the plane.
int intersect_RayTriangle(xCVec3 p0, xCVec3 p1, xCVec3 a, xCVec3 b, xCVec3 c, xFloat* r);
