// The manual mesh: its node, drawable and dynamic mesh, and the flat-mesh
// builders of rings, arcs, squares, quads, arrows, lines, splines and ribbons.
#include "Common/Render/Geometry/xManualMesh.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Math/Curves/xSpline.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xSoftSimdSinCos.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Geometry/xManualMeshSettings.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

// Draws flat shapes from code: each build rewrites one dynamic mesh buffer that hangs under a
// parent graph node. Init links buffer, mesh, geometry, drawable and node, and Destroy takes them
// apart. A builder opens with _BeginStrip or _BeginBuild, which leave the buffer locked, writes
// its vertices, and closes with _EndBuild, which unlocks the buffer with a bounding box and
// refreshes the bounds. Before Init there is no buffer, so builders return without drawing. While
// the node is hidden the geometry and drawable bounds are left alone, and Show brings them up to
// date.
xREGISTER_CLASS(xCManualMesh);

namespace
{
constexpr float c_fPi = 3.14159265358979f;
constexpr float c_fTwoPi = 2.0f * c_fPi;
// Mesh-buffer request of a dynamic, CPU-kept buffer.
constexpr unsigned c_uDynamicBufferRequest = 5;
xCVec3 const c_v3Up(0.0f, 1.0f, 0.0f);

// The horizontal direction from start to end, +Z when they nearly meet, and its length.
xCVec3 _FlatDirection(xCVec3 const& start, xCVec3 const& end, float* length)
{
    // Height is dropped before measuring, so only the ground distance counts: (0,0,0) to (3,5,4)
    // has square 25, length 5 and direction (0.6, 0, 0.8).
    xCVec3 vD = end - start;
    vD.m_fY = 0.0f;
    float const fSquare = vD.Dot(vD);
    // The limit is on the squared length, so points closer than about 0.0017 on the ground count
    // as meeting. This also keeps the division below away from zero, and a vertical line takes
    // this path too.
    if (fSquare <= 3e-6f)
    {
        if (length)
            *length = 0.0f;
        return xCVec3(0.0f, 0.0f, 1.0f);
    }
    float const fLength = std::sqrt(fSquare);
    if (length)
        *length = fLength;
    return vD * (1.0f / fLength);
}

// Turns a horizontal direction a quarter turn, keeping its length: +Z gives +X and +X gives -Z.
// Builders scale it by half the width to reach the two edges of a band.
xCVec3 _Side(xCVec3 const& forward) { return xCVec3(forward.m_fZ, 0.0f, -forward.m_fX); }

// Angle 0 points along +Z and a quarter turn along +X, the same convention as _Heading. The height
// is the centre's.
xCVec3 _OnCircle(xCVec3 const& centre, float radius, float angle)
{
    return centre + xCVec3(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
}

// A four-lane vector of the compiler's extension. Arithmetic and comparisons work lane by lane,
// and a comparison gives a mask that ?: uses to pick each lane separately.
typedef float xTF4 __attribute__((vector_size(16)));

// The inner and outer points of the angle of the sine and cosine.
inline void _OnCirclesAt(xCVec3 const& centre, float inner, float outer, float sine, float cosine, xCVec3& onInner,
                         xCVec3& onOuter)
{
    onInner = centre + xCVec3(inner * sine, 0.0f, inner * cosine);
    onOuter = centre + xCVec3(outer * sine, 0.0f, outer * cosine);
}

// The inner and outer points of one angle, its sine and cosine taken once.
void _OnCircles(xCVec3 const& centre, float inner, float outer, float angle, xCVec3& onInner, xCVec3& onOuter)
{
    _OnCirclesAt(centre, inner, outer, std::sin(angle), std::cos(angle), onInner, onOuter);
}

// Writes every field: a strip's storage is reused from the last build.
void _Set(xSVertex& vertex, xCVec3 const& position, float u, float v, xCColor const* color)
{
    vertex.m_v3Position = position;
    vertex.m_v3Normal = c_v3Up;
    vertex.m_v2TexCoord = xCVec2(u, v);
    // A null colour stores the default colour rather than leaving the one from the previous build
    // in the reused storage.
    vertex.m_oColor = color ? *color : xCColor();
}

// A strip vertex stored as three groups of four floats: position and the
// normal's x, the normal's y and z with the texture coordinate, the colour.
// The field-by-field form cost twelve scalar stores a vertex. The normal is
// up, written as literals: a global would be reloaded after every store.
inline void _Put(xSVertex* vertex, xTF4 const& first, float u, float v, xTF4 const& color)
{
    // Together with the fourth lane of the first group this makes the normal (0, 1, 0), so callers
    // must pass that lane as zero. The three copies cover 48 bytes and rely on the vertex holding
    // position, normal, texture coordinate and colour in that order without gaps.
    xTF4 const f4Second{1.0f, 0.0f, u, v};
    char* const pBytes = reinterpret_cast<char*>(vertex);
    __builtin_memcpy(pBytes, &first, sizeof(first));
    __builtin_memcpy(pBytes + 16, &f4Second, sizeof(f4Second));
    __builtin_memcpy(pBytes + 32, &color, sizeof(color));
}

// xSPositionsBox over positions held as the first three lanes of a group.
struct xSPositionsBox4
{
    void Add(xTF4 const& p)
    {
        // The new value stands on the left of the comparison on purpose: a NaN compares false, so
        // that lane keeps its old bound.
        m_f4Min = p < m_f4Min ? p : m_f4Min;
        m_f4Max = p > m_f4Max ? p : m_f4Max;
    }
    xCBox3 Get() const
    {
        // The fourth lane is left out, so whatever Add gathered there has no effect.
        return xCBox3(xCVec3(m_f4Min[0], m_f4Min[1], m_f4Min[2]), xCVec3(m_f4Max[0], m_f4Max[1], m_f4Max[2]));
    }

    xTF4 m_f4Min{xCBox3::Inverted.m_v3Min.m_fX, xCBox3::Inverted.m_v3Min.m_fY, xCBox3::Inverted.m_v3Min.m_fZ, 0.0f};
    xTF4 m_f4Max{xCBox3::Inverted.m_v3Max.m_fX, xCBox3::Inverted.m_v3Max.m_fY, xCBox3::Inverted.m_v3Max.m_fZ, 0.0f};
};

// The box xCBox3::Extend grows from the inverted box over positions added
// in order (NaN coordinates skipped), kept inline.
struct xSPositionsBox
{
    void Add(xCVec3 const& p)
    {
        m_vMin.m_fX = p.m_fX < m_vMin.m_fX ? p.m_fX : m_vMin.m_fX;
        m_vMin.m_fY = p.m_fY < m_vMin.m_fY ? p.m_fY : m_vMin.m_fY;
        m_vMin.m_fZ = p.m_fZ < m_vMin.m_fZ ? p.m_fZ : m_vMin.m_fZ;
        m_vMax.m_fX = p.m_fX > m_vMax.m_fX ? p.m_fX : m_vMax.m_fX;
        m_vMax.m_fY = p.m_fY > m_vMax.m_fY ? p.m_fY : m_vMax.m_fY;
        m_vMax.m_fZ = p.m_fZ > m_vMax.m_fZ ? p.m_fZ : m_vMax.m_fZ;
    }
    xCBox3 Get() const { return xCBox3(m_vMin, m_vMax); }

    // Starting inverted lets the first point set both bounds without a special case. With no
    // points the inverted box itself is returned.
    xCVec3 m_vMin = xCBox3::Inverted.m_v3Min;
    xCVec3 m_vMax = xCBox3::Inverted.m_v3Max;
};

// The slower way to a box, used by builds that don't gather one while writing their vertices.
xCBox3 _PositionsBox(xCTVector<xSVertex> const& vertices)
{
    xSPositionsBox oBox;
    for (xSVertex const& rVertex : vertices)
        oBox.Add(rVertex.m_v3Position);
    return oBox.Get();
}

// Square roots of four lanes, in one instruction where the target has one.
xTF4 _Sqrt4(xTF4 v)
{
#if defined(__SSE2__)
    __m128 o;
    __builtin_memcpy(&o, &v, sizeof(o));
    o = _mm_sqrt_ps(o);
    __builtin_memcpy(&v, &o, sizeof(o));
#elif defined(__aarch64__)
    float32x4_t o;
    __builtin_memcpy(&o, &v, sizeof(o));
    o = vsqrtq_f32(o);
    __builtin_memcpy(&v, &o, sizeof(o));
#else
    for (unsigned k = 0; k < 4; ++k)
        v[k] = std::sqrt(v[k]);
#endif
    return v;
}

// A ribbon's segments are taken in blocks: their flat directions (as
// _FlatDirection gives them) and their lengths, four at a time, with the
// same operations in the same order as one at a time.
constexpr unsigned c_uRibbonBlock = 64;
// The block size must stay a multiple of four. _RibbonSegments stores whole groups of four, so 61
// segments already fill entries up to 63, the last one.
struct xSRibbonSegments
{
    float m_afDirX[c_uRibbonBlock], m_afDirZ[c_uRibbonBlock], m_afLength[c_uRibbonBlock];
};

// Segments [from, from + count) of the points, count at most c_uRibbonBlock.
void _RibbonSegments(xCVec3 const* points, unsigned from, unsigned count, xSRibbonSegments& out)
{
    // A count of zero skips the loop, which also keeps the unsigned subtraction below from
    // wrapping. With 5 segments the second group has uLast 0 and holds segment 4 in each of its
    // lanes.
    for (unsigned s = 0; s < count; s += 4)
    {
        // Past the last segment a group repeats it. The lanes are built in
        // registers: lane stores read back as a vector would wait on memory.
        unsigned const uLast = count - 1 - s;
        xCVec3 aD[4];
        for (unsigned k = 0; k < 4; ++k)
        {
            unsigned const uAt = from + s + std::min(k, uLast);
            aD[k] = points[uAt + 1] - points[uAt];
        }
        xTF4 const f4X{aD[0].m_fX, aD[1].m_fX, aD[2].m_fX, aD[3].m_fX};
        xTF4 const f4Y{aD[0].m_fY, aD[1].m_fY, aD[2].m_fY, aD[3].m_fY};
        xTF4 const f4Z{aD[0].m_fZ, aD[1].m_fZ, aD[2].m_fZ, aD[3].m_fZ};
        // The product of zeros stands for the height that _FlatDirection clears before its dot
        // product, so the sum is formed in the same steps.
        xTF4 const f4Square = f4X * f4X + 0.0f * 0.0f + f4Z * f4Z;
        // Unlike the direction, the length includes the height. It feeds the texture run, so a
        // climbing ribbon uses up texture by its true length and not by its ground distance.
        xTF4 const f4Length = _Sqrt4(f4X * f4X + f4Y * f4Y + f4Z * f4Z);
        // Near-zero lanes compute what they like: they are replaced.
        xTF4 const f4Inverse = 1.0f / _Sqrt4(f4Square);
        // Lanes whose points nearly meet get +Z below, the same limit and the same fallback as
        // _FlatDirection. The infinity their inverse may hold is never selected.
        auto const f4Meet = f4Square <= 3e-6f;
        xTF4 const f4DirX = f4Meet ? xTF4{} : f4X * f4Inverse;
        xTF4 const f4DirZ = f4Meet ? xTF4{1.0f, 1.0f, 1.0f, 1.0f} : f4Z * f4Inverse;
        __builtin_memcpy(out.m_afDirX + s, &f4DirX, sizeof(f4DirX));
        __builtin_memcpy(out.m_afDirZ + s, &f4DirZ, sizeof(f4DirZ));
        __builtin_memcpy(out.m_afLength + s, &f4Length, sizeof(f4Length));
    }
}

// Unlocks the buffer; a box the builder grew itself stands for the pass over the positions.
void _UnlockWithBox(xCMeshBuffer& buffer, xCBox3 const* box)
{
    // With a fixed box, or when positions have not changed, the buffer keeps the box it has and
    // only needs unlocking.
    if (buffer.IsBoxFixed() || !(buffer.GetChangeFlags() & xCMeshBuffer::eStreamPositions))
    {
        buffer.Unlock();
        return;
    }
    buffer.SetBBox(box ? *box : _PositionsBox(buffer.GetTriMesh().GetVertices()));
    // The box is marked fixed just for the unlock and freed again afterwards. If the mark stayed
    // on, the next build would leave through the early return above and keep this build's box.
    buffer.SetBoxFixed(true);
    buffer.Unlock();
    buffer.SetBoxFixed(false);
}

// A heading about y of a horizontal direction, +Z being 0.
float _Heading(xCVec3 const& direction)
{
    // With almost no z the sign of x decides between a quarter turn right and left, and a zero
    // vector counts as right. Otherwise (1, 0, 1) gives pi / 4 and -Z gives pi.
    if (std::fabs(direction.m_fZ) < 1e-6f)
        return direction.m_fX >= 0.0f ? c_fPi * 0.5f : -c_fPi * 0.5f;
    return std::atan2(direction.m_fX, direction.m_fZ);
}

float _WrapAngle(float angle)
{
    // The result lies from -pi up to but not including pi, so 3 pi / 2 becomes -pi / 2 and pi
    // itself becomes -pi. The difference of two headings needs at most one step.
    while (angle >= c_fPi)
        angle -= c_fTwoPi;
    while (angle < -c_fPi)
        angle += c_fTwoPi;
    return angle;
}
} // namespace

void xCManualMesh::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Vh Manual Mesh"_xs); }

xCManualMesh::~xCManualMesh() { Destroy(); }

xIMetaClass* xCManualMesh::GetMetaClass() const
{
    // The lookup uses the dynamic type of the object, so an instance of a derived class is looked
    // up under its own type.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xCManualMesh::GetClassId() const { return c_u32MetaClassId; }

void xCManualMesh::Init(xI3dGraphNode& parent, xCTResourceRef<xCMaterial> const& material, xCTStr<char> const&,
                        xCMaterialOverride const* override)
{
    // Calling Init again replaces the earlier objects instead of adding a second set under the
    // parent.
    Destroy();
    m_pMeshBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(c_uDynamicBufferRequest));
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    m_pGraphNode = pNode;
    parent.AttachChild(*pNode);
    // The node starts hidden, so nothing is drawn until Show is called, and a shape can be built
    // first.
    pNode->SetVisible(false);
    m_pMesh = xCMesh::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    m_pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    m_pMesh->Lock();
    m_pMesh->SetMeshBuffer(m_pMeshBuffer);
    m_pMesh->Unlock();
    // Needs m_pMesh to exist already, since ChangeMaterial returns without a mesh. An empty or
    // unloaded material leaves the mesh with what it had.
    ChangeMaterial(material);
    m_pGeometry->_AddMesh(m_pMesh);
    xCGraphic3dObject* const pObject = new xCGraphic3dObject();
    m_p3dObject = pObject;
    pNode->AttachObject(*pObject);
    pObject->SetGeometry(m_pGeometry);
    // The slot takes the caller's pointer and not a copy, so the override must stay alive until
    // Destroy clears the slots or the drawable is given another one.
    if (override)
        pObject->GrabOverrides().m_apOverrides[0] = const_cast<xCMaterialOverride*>(override);
}

void xCManualMesh::Show()
{
    if (!m_pGraphNode || m_pGraphNode->IsVisible())
        return;
    // Visibility is switched on first because GeometryChange does nothing for a hidden node.
    // Builds made while hidden skipped their bounds, and this call catches up.
    m_pGraphNode->SetVisible(true);
    GeometryChange();
}

void xCManualMesh::Hide()
{
    if (m_pGraphNode)
        m_pGraphNode->SetVisible(false);
}

void xCManualMesh::GeometryChange()
{
    if (!m_pGraphNode || !m_pGraphNode->IsVisible())
        return;
    // The geometry's box is renewed before the drawable's, so the drawable doesn't work from the
    // box of the previous shape. The cast holds because Init is where m_p3dObject is created, as
    // an xCGraphic3dObject.
    m_pGeometry->RecomputeBBox();
    static_cast<xCGraphic3dObject*>(m_p3dObject)->RecomputeGfxObjectBBox();
}

void xCManualMesh::Destroy()
{
    // Takes things apart from the drawable up: overrides are cleared and the drawable detached
    // before it is deleted, then the node leaves its parent before it is deleted in turn. Resource
    // handles are released last, once the objects using them are gone. The null checks matter
    // because Init calls this on a fresh object and the destructor may follow an explicit Destroy.
    if (m_p3dObject)
    {
        static_cast<xCGraphic3dObject*>(m_p3dObject)->GrabOverrides().SetAll(nullptr);
        if (m_pGraphNode)
            m_pGraphNode->DetachObject(*m_p3dObject);
        delete m_p3dObject;
        m_p3dObject = nullptr;
    }
    if (m_pGraphNode)
    {
        m_pGraphNode->DetachFromParent();
        delete m_pGraphNode;
        m_pGraphNode = nullptr;
    }
    m_pMeshBuffer.Release();
    m_pGeometry.Release();
    m_pMesh.Release();
}

void xCManualMesh::ChangeMaterial(xCTResourceRef<xCMaterial> const& material)
{
    if (m_pMesh.IsNull() || material.IsEmpty())
        return;
    // The material is looked up before the mesh is touched. If it isn't found, or only default
    // content stands in for it, the current material stays.
    xIResource const* const pLoaded = g_oMaterialLibrary.FindResource(material, xCRscRequest::DefaultMaterial);
    if (!pLoaded || pLoaded->IsDefaultContent())
        return;
    m_pMesh->Lock();
    m_pMesh->SetMaterialResource(xCMaterial::Request(material, xCRscRequest::DefaultMaterial));
    m_pMesh->Unlock();
}

void xCManualMesh::ChangeColor(xCColor const& color)
{
    if (m_pMeshBuffer.IsNull())
        return;
    m_pMeshBuffer->Lock();
    // Overwrites colour and alpha of each vertex, so a ring's two colours or a line's faded ends
    // become one flat colour. The next build writes its own colours again.
    for (xSVertex& rVertex : m_pMeshBuffer->GrabTriMesh().GrabVertices())
        rVertex.m_oColor = color;
    m_pMeshBuffer->InvalidateAllLockFlags();
    m_pMeshBuffer->Unlock();
}

// Empties the mesh and returns it with the buffer still locked, so a non-null result must be
// followed by _EndBuild. Null means Init has not run and nothing was locked. Calling the pair with
// nothing in between leaves an empty mesh.
xSTriangleMesh* xCManualMesh::_BeginBuild()
{
    if (m_pMeshBuffer.IsNull())
        return nullptr;
    m_pMeshBuffer->Lock();
    xSTriangleMesh& rMesh = m_pMeshBuffer->GrabTriMesh();
    rMesh.ClearContent();
    return &rMesh;
}

void xUnlockMeshBufferWithBox(xCMeshBuffer& buffer)
{
    // No box is handed over, so it is measured from the vertices, unless the box is fixed or the
    // positions did not change.
    _UnlockWithBox(buffer, nullptr);
}

void xCManualMesh::_EndBuild(xCBox3 const* box)
{
    // The order matters: _UnlockWithBox consults the change flags to decide whether the box needs
    // setting, and GeometryChange must follow so that the bounds above the buffer are taken from
    // the finished build.
    m_pMeshBuffer->InvalidateAllLockFlags();
    _UnlockWithBox(*m_pMeshBuffer, box);
    GeometryChange();
}

// Returns the first vertex of a strip of quads + 1 pairs, so 3 quads give 8 vertices, with pair i
// at 2i and 2i + 1. The buffer stays locked until _EndBuild. The old contents are not cleared, so
// the caller has to write each vertex in full.
xSVertex* xCManualMesh::_BeginStrip(unsigned quads)
{
    if (m_pMeshBuffer.IsNull())
        return nullptr;
    m_pMeshBuffer->Lock();
    xSTriangleMesh& rMesh = m_pMeshBuffer->GrabTriMesh();
    // The storage of the last build is kept: every vertex and triangle is rewritten.
    if (rMesh.GetNbVertexLayers() != 0)
        rMesh.DeleteAllVertexLayers();
    return rMesh.SetAsStrip(quads, false);
}

void xCManualMesh::BuildFlatCircleMesh(xCVec3 const& centre, float radius, float width, unsigned divisions,
                                       float angleOffset, float uPeriod, bool clampU, float vOffset,
                                       xCColor const& inner, xCColor const& outer)
{
    // No division would step by 2 pi / 0.
    unsigned const uQuads = std::max(divisions, 1u);
    xSVertex* const pVertices = _BeginStrip(uQuads);
    if (!pVertices)
        return;
    float const fStep = c_fTwoPi / float(uQuads);
    // The width is centred on the radius: radius 10 and width 2 give edges at 9 and 11.
    float const fInner = radius - width * 0.5f;
    float const fOuter = radius + width * 0.5f;
    xCColor const oInner = inner, oOuter = outer;
    // A period of zero or nearly so means no texture run, and u stays 0 around the ring.
    float const fUPeriod = uPeriod > 1e-6f ? uPeriod : 0.0f;
    xSPositionsBox oBox;
    // The angles depend on the division count and the offset only.
    xUInt32 uOffsetBits;
    // The offset is compared by its bits, so a NaN offset still matches itself, while 0 and -0
    // count as different.
    __builtin_memcpy(&uOffsetBits, &angleOffset, sizeof(uOffsetBits));
    // The ring has one pair more than it has quads, because the last pair closes it at the
    // starting point with its own u. 3 quads need one block and 4 quads need two. Each block
    // stores eight floats, four sines and then four cosines.
    unsigned const uBlocks = uQuads / 4 + 1;
    bool const bCached = m_uRingQuads == uQuads && m_uRingOffsetBits == uOffsetBits &&
                         m_vfRingSinCos.GetCount() == 8 * uBlocks;
    if (!bCached)
    {
        // Zero marks the table as unusable while it is being refilled. It can't match a request,
        // since uQuads is at least 1; the real key is stored after the loop.
        m_uRingQuads = 0;
        m_vfRingSinCos.SetLength(8 * uBlocks, true);
    }
    float* const pfSinCos = m_vfRingSinCos.GetData();
    // Four angles at a time, each lane through the scalar steps; the last
    // block repeats the last angle.
    for (unsigned uBlock = 0; uBlock <= uQuads; uBlock += 4)
    {
        xTF4 f4Swept{};
        for (unsigned k = 0; k < 4; ++k)
            f4Swept[k] = float(std::min(uBlock + k, uQuads)) * fStep;
        xTF4 f4Sin, f4Cos;
        // Blocks start every four pairs but take eight floats, hence the factor 2: pair 4 starts
        // at float 8.
        float* const pfBlock = pfSinCos + 2 * uBlock;
        if (!bCached)
        {
            xSoftSimd::xC4Float oAngles, oSin, oCos;
            xTF4 const f4Angles = f4Swept + angleOffset;
            __builtin_memcpy(oAngles.m_aLane, &f4Angles, sizeof(f4Angles));
            xSimdSinCos4(oAngles, oSin, oCos);
            __builtin_memcpy(pfBlock, oSin.m_aLane, sizeof(f4Sin));
            __builtin_memcpy(pfBlock + 4, oCos.m_aLane, sizeof(f4Cos));
        }
        // Read back from the table in both cases, so a cached build and a fresh one place their
        // vertices from the same numbers.
        __builtin_memcpy(&f4Sin, pfBlock, sizeof(f4Sin));
        __builtin_memcpy(&f4Cos, pfBlock + 4, sizeof(f4Cos));
        xTF4 f4U = xTF4{};
        if (fUPeriod > 0.0f)
        {
            // The offset is not part of the sweep, so u is 1 at the first pair and falls from
            // there. With 4 quads and a period of a quarter turn u runs 1, 0, -1, -2, -3, or 1, 0,
            // 0, 0, 0 when clamped.
            xTF4 const f4T = f4Swept / fUPeriod;
            f4U = 1.0f - f4T;
            if (clampU)
                f4U = f4T > 1.0f ? xTF4{} : f4U;
        }
        xTF4 const f4InnerX = centre.m_fX + fInner * f4Sin, f4InnerZ = centre.m_fZ + fInner * f4Cos;
        xTF4 const f4OuterX = centre.m_fX + fOuter * f4Sin, f4OuterZ = centre.m_fZ + fOuter * f4Cos;
        // Adding zero turns a height of -0 into +0, just as the vector addition in _OnCirclesAt
        // would.
        float const fY = centre.m_fY + 0.0f;
        // Keeps the repeated lanes of the last block out of the vertex storage: 6 quads have 7
        // pairs, so the block starting at 4 writes min(8, 7) - 4 = 3.
        unsigned const uLanes = std::min(uBlock + 4, uQuads + 1) - uBlock;
        for (unsigned k = 0; k < uLanes; ++k)
        {
            xCVec3 const vInner(f4InnerX[k], fY, f4InnerZ[k]), vOuter(f4OuterX[k], fY, f4OuterZ[k]);
            _Set(pVertices[2 * (uBlock + k)], vInner, f4U[k], vOffset + 1.0f, &oInner);
            _Set(pVertices[2 * (uBlock + k) + 1], vOuter, f4U[k], vOffset, &oOuter);
            oBox.Add(vInner);
            oBox.Add(vOuter);
        }
    }
    m_uRingQuads = uQuads;
    m_uRingOffsetBits = uOffsetBits;
    xCBox3 const oRingBox = oBox.Get();
    _EndBuild(&oRingBox);
}

void xCManualMesh::BuildFlatCircleMesh(xCVec3 const& centre, float radius, xCFlatCircleMeshSettings const& settings)
{
    // Three cycles give a period of a third of a turn, so u falls by 3 over the whole ring. No
    // cycles give period 0 and a constant u.
    float const fPeriod = settings.m_uMatCycleCount > 0 ? c_fTwoPi / float(settings.m_uMatCycleCount) : 0.0f;
    BuildFlatCircleMesh(centre, radius, settings.m_fWidth, settings.m_uCircleDivCount, 0.0f, fPeriod, false, 0.0f,
                        settings.m_ColorInt, settings.m_ColorExt);
}

void xCManualMesh::BuildFlatCircleRadiusMinMaxMesh(xCVec3 const& centre, float minRadius, float maxRadius,
                                                   unsigned divisions, float angleOffset, float uPeriod, bool clampU,
                                                   float vOffset, xCColor const& inner, xCColor const& outer)
{
    // Radii 4 and 6 become radius 5 and width 2, which the ring splits back into edges at 4 and 6.
    BuildFlatCircleMesh(centre, minRadius + (maxRadius - minRadius) * 0.5f, maxRadius - minRadius, divisions,
                        angleOffset, uPeriod, clampU, vOffset, inner, outer);
}

void xCManualMesh::BuildFlatArcMesh(xCVec3 const& centre, float radius, float start, float end, float width,
                                    unsigned divisions, float direction, float uLength, float capLength, float capU,
                                    xCColor const& color)
{
    float fArc = end - start;
    // An end before the start is taken to lie in the next turn: from 3 pi / 2 to pi / 2 the
    // difference -pi becomes pi. Only one turn is added, so the angles must not be further apart
    // than that.
    if (fArc < 0.0f)
        fArc += c_fTwoPi;
    float fSign = direction < 0.0f ? -1.0f : 1.0f;
    if (direction == 0.0f && fArc >= c_fPi)
    {
        fArc = c_fTwoPi - fArc;
        fSign = -1.0f;
    }
    // The cap is given as a length along the arc and turned into an angle: 1 on radius 10 is 0.1
    // radians.
    float const fCap = capLength > 0.0f && radius != 0.0f ? capLength / radius : 0.0f;
    float const fMiddle = fArc - 2.0f * fCap;
    float const fDivisions = float(std::max(divisions, 1u));
    bool const bCaps = capLength > 0.0f;
    // Three quads is the case where the caps use up the whole arc: both inner pairs land on its
    // middle, and the quad between them has no area. With room left there are two cap quads plus
    // at least one in the middle: 36 divisions over a middle of half a turn give 18 + 3 = 21.
    unsigned uQuads = 3;
    if (!bCaps)
        uQuads = unsigned(fDivisions * fArc / c_fTwoPi) + 1;
    else if (fMiddle > 0.0f)
        uQuads = unsigned(fDivisions * fMiddle / c_fTwoPi) + 3;
    xSVertex* const pVertices = _BeginStrip(uQuads);
    if (!pVertices)
        return;
    // A negative sign mirrors the angles and also swaps the two edges, which keeps the triangles
    // facing the same way. fFirstV swaps along with them, so v stays 1 on the smaller radius and 0
    // on the larger for a positive width.
    float const fHalf = width * 0.5f * fSign;
    float const fFirstV = fSign > 0.0f ? 1.0f : 0.0f;
    for (unsigned i = 0; i <= uQuads; ++i)
    {
        float fOffset = 0.0f;
        float fU = 0.0f;
        if (!bCaps)
        {
            fOffset = float(i) * (fArc / float(uQuads));
            // Here uLength is an angle, as fOffset is: u grows by one for each uLength swept.
            // Without it the texture is stretched once over the arc.
            if (uLength > 1e-6f)
                fU = std::fabs(fOffset / uLength);
            else if (fArc > 1e-6f)
                fU = std::min(1.0f, std::fabs(fOffset / fArc));
        }
        else if (i == 0)
        {
        }
        else if (i == 1)
        {
            fOffset = fMiddle > 0.0f ? fCap : fArc * 0.5f;
            // A cap cut short shows only the matching part of its texture. An arc of 0.1 with caps
            // of 0.2 and capU 0.25 gives 0.05 / 0.2 * 0.25 = 0.0625 here and 0.9375 at the other
            // cap.
            fU = fMiddle > 0.0f ? capU : (fArc * 0.5f) / fCap * capU;
        }
        else if (i == uQuads - 1)
        {
            fOffset = fMiddle > 0.0f ? fArc - fCap : fArc * 0.5f;
            fU = fMiddle > 0.0f ? 1.0f - capU : 1.0f - (fArc * 0.5f) / fCap * capU;
        }
        else if (i == uQuads)
        {
            fOffset = fArc;
            fU = 1.0f;
        }
        else
        {
            // Runs from 0 at pair 1 to 1 at pair uQuads - 1, so the middle joins the caps without
            // a jump in angle or u. With 5 quads, pairs 2 and 3 get 1/3 and 2/3.
            float const fK = float(i - 1) / float(uQuads - 2);
            fOffset = fCap + fMiddle * fK;
            fU = capU + (1.0f - 2.0f * capU) * fK;
        }
        xCVec3 vInner, vOuter;
        _OnCircles(centre, radius - fHalf, radius + fHalf, fSign * (start + fOffset), vInner, vOuter);
        _Set(pVertices[2 * i], vInner, fU, fFirstV, &color);
        _Set(pVertices[2 * i + 1], vOuter, fU, 1.0f - fFirstV, &color);
    }
    _EndBuild();
}

void xCManualMesh::BuildFlatArcRadiusMinMaxMesh(xCVec3 const& centre, float minRadius, float maxRadius, float start,
                                                float end, unsigned divisions, float direction, float uLength,
                                                float capLength, float capU, xCColor const& color)
{
    BuildFlatArcMesh(centre, (minRadius + maxRadius) * 0.5f, start, end, maxRadius - minRadius, divisions, direction,
                     uLength, capLength, capU, color);
}

void xCManualMesh::BuildArcMeshWithBorder(xCVec3 const& centre, float borderInnerRadius, float radius, float start,
                                          float end, float arcWidth, float arcVRatio, float borderWidth,
                                          float borderURatio, unsigned divisions, xCColor const& color)
{
    float fArc = end - start;
    if (fArc < 0.0f)
        fArc += c_fTwoPi;
    // Borders wider than the radius or than the sweep leave no inner sweep.
    float const fSine = radius != 0.0f ? std::clamp((borderWidth * 0.5f) / radius, -1.0f, 1.0f) : 1.0f;
    // Half the angle a border takes up at this radius. Radius 10 and border width 2 give a sine of
    // 0.1, and the chord between start - fBorder and start + fBorder is then 2, the border's
    // width.
    float const fBorder = std::asin(fSine);
    // The curved part gives up fBorder at each end, and the borders reach the same angle beyond
    // start and end, so each border is centred on its end of the arc.
    float const fInner = std::max(fArc - 2.0f * fBorder, 0.0f);
    unsigned const uQuads = unsigned(float(std::max(divisions, 1u)) * fInner / c_fTwoPi) + 1;
    xSTriangleMesh* const pMesh = _BeginBuild();
    if (!pMesh)
        return;
    pMesh->SetAsStrip(uQuads, false);
    // Comes after SetAsStrip so the eight border vertices follow the strip's, and before the data
    // pointer is taken because growing the storage may move it.
    pMesh->AddVertices(8);
    xSVertex* const pVertices = pMesh->GrabVertices().GetData();
    float const fIn = radius - arcWidth * 0.5f;
    float const fOut = radius + arcWidth * 0.5f;
    for (unsigned i = 0; i <= uQuads; ++i)
    {
        float const fT = float(i) / float(uQuads);
        float const fU = borderURatio + (1.0f - 2.0f * borderURatio) * fT;
        xCVec3 vInner, vOuter;
        _OnCircles(centre, fIn, fOut, start + fBorder + fInner * fT, vInner, vOuter);
        _Set(pVertices[2 * i], vInner, fU, 1.0f - arcVRatio, &color);
        _Set(pVertices[2 * i + 1], vOuter, fU, 1.0f, &color);
    }
    // First index after the strip's 2 * (uQuads + 1) vertices: with 3 quads the start border uses
    // 8 to 11 and the end border 12 to 15.
    unsigned const uQ = 2 * uQuads + 2;
    xCVec3 const vS0(std::sin(start), 0.0f, std::cos(start));
    xCVec3 const vQ0 = _OnCircle(centre, fOut, start - fBorder);
    // Moves inwards parallel to the start direction and not towards the centre from vQ0, so the
    // border keeps its width instead of narrowing. It stops fOut - borderInnerRadius further in.
    xCVec3 const vQ2 = vQ0 - vS0 * (fOut - borderInnerRadius);
    _Set(pVertices[uQ], vQ0, 0.0f, 1.0f, &color);
    _Set(pVertices[uQ + 1], vQ0 - vS0 * arcWidth, 0.0f, 1.0f - arcVRatio, &color);
    _Set(pVertices[uQ + 2], vQ2, 0.0f, 0.0f, &color);
    // The offset points towards growing angles, into the arc. The end border uses the opposite
    // direction, so both borders lie on the inner side of their outer edge.
    _Set(pVertices[uQ + 3], vQ2 + xCVec3(vS0.m_fZ, 0.0f, -vS0.m_fX) * borderWidth, borderURatio, 0.0f, &color);
    unsigned const uR = uQ + 4;
    xCVec3 const vS1(std::sin(end), 0.0f, std::cos(end));
    xCVec3 const vR0 = _OnCircle(centre, fOut, end + fBorder);
    xCVec3 const vR2 = vR0 - vS1 * (fOut - borderInnerRadius);
    _Set(pVertices[uR], vR0, 1.0f, 1.0f, &color);
    _Set(pVertices[uR + 1], vR0 - vS1 * arcWidth, 1.0f, 1.0f - arcVRatio, &color);
    _Set(pVertices[uR + 2], vR2, 1.0f, 0.0f, &color);
    _Set(pVertices[uR + 3], vR2 + xCVec3(-vS1.m_fZ, 0.0f, vS1.m_fX) * borderWidth, 1.0f - borderURatio, 0.0f, &color);
    unsigned const uLast = 2 * uQuads;
    // Vertices 0 and 1 are the strip's first pair and uLast and uLast + 1 its last, so the borders
    // share corners with the arc. The second row mirrors the first with the order of corners
    // reversed, which keeps both borders facing the same way.
    xSTriangle const aBorders[8] = {
        {0, uQ, 1},           {0, uQ + 1, uQ},          {0, uQ + 3, uQ + 1},          {uQ + 1, uQ + 3, uQ + 2},
        {uLast, uLast + 1, uR}, {uLast, uR, uR + 1}, {uLast, uR + 1, uR + 3}, {uR + 1, uR + 2, uR + 3},
    };
    for (xSTriangle const& rTriangle : aBorders)
        pMesh->GrabTriangles().AddCopy(rTriangle);
    _EndBuild();
}

void xCManualMesh::BuildArcMeshWithBorder(xCVec3 const& centre, float borderInnerRadius, float radius, float start,
                                          float end, xCArcMeshWithBorderSettings const& settings)
{
    BuildArcMeshWithBorder(centre, borderInnerRadius, radius, start, end, settings.m_fArcWidth, settings.m_fArcVLength,
                           settings.m_fBorderWidth, settings.m_fBorderULength, settings.m_uCircleDivCount,
                           settings.m_Color);
}

void xCManualMesh::BuildFlatQuadSquareMesh(xCVec3 const& centre, xCVec3 const& direction, float size,
                                           xCColor const& color)
{
    xSVertex* const pVertices = _BeginStrip(1);
    if (!pVertices)
        return;
    // Only the horizontal part of the direction counts, and a zero or vertical one gives +Z. With
    // size 2 and +Z the corners lie 1 from the centre along x and z, and v grows from back to
    // front.
    xCVec3 const vF = _FlatDirection(xCVec3::Null, direction, nullptr) * (size * 0.5f);
    xCVec3 const vP = _Side(_FlatDirection(xCVec3::Null, direction, nullptr)) * (size * 0.5f);
    _Set(pVertices[0], centre - vF + vP, 0.0f, 0.0f, &color);
    _Set(pVertices[1], centre - vF - vP, 1.0f, 0.0f, &color);
    _Set(pVertices[2], centre + vF + vP, 0.0f, 1.0f, &color);
    _Set(pVertices[3], centre + vF - vP, 1.0f, 1.0f, &color);
    _EndBuild();
}

void xCManualMesh::BuildFlatQuadSquareMesh(xCVec3 const& centre, xCVec3 const& direction,
                                           xCWidthColorMeshSettings const& settings)
{
    BuildFlatQuadSquareMesh(centre, direction, settings.m_fWidth, settings.m_Color);
}

void xCManualMesh::BuildFlatQuadLineMesh(xCVec3 const& start, xCVec3 const& end, float width, xCColor const& color,
                                         float uStart, float uEnd)
{
    xSVertex* const pVertices = _BeginStrip(1);
    if (!pVertices)
        return;
    // The edges are offset horizontally, but each end keeps its own height, so a line between
    // different heights slopes. Here u runs along the line and v across it.
    xCVec3 const vP = _Side(_FlatDirection(start, end, nullptr)) * (width * 0.5f);
    _Set(pVertices[0], start + vP, uStart, 0.0f, &color);
    _Set(pVertices[1], start - vP, uStart, 1.0f, &color);
    _Set(pVertices[2], end + vP, uEnd, 0.0f, &color);
    _Set(pVertices[3], end - vP, uEnd, 1.0f, &color);
    _EndBuild();
}

void xCManualMesh::BuildFlatQuadLineMesh(xCVec3 const& start, xCVec3 const& end,
                                         xCWidthColorMeshSettings const& settings, float uStart, float uEnd)
{
    BuildFlatQuadLineMesh(start, end, settings.m_fWidth, settings.m_Color, uStart, uEnd);
}

void xCManualMesh::BuildQuadLineMesh(xCVec3 const& start, xCVec3 const& end, float width, float vStart, float vEnd)
{
    xSVertex* const pVertices = _BeginStrip(1);
    if (!pVertices)
        return;
    xCVec3 vF = end - start;
    float const fSquare = vF.Dot(vF);
    vF = fSquare <= 3e-6f ? xCVec3(0.0f, 0.0f, 1.0f) : vF * (1.0f / std::sqrt(fSquare));
    xCVec3 const vP = _Side(vF) * (width * 0.5f);
    // Here v runs along the line and u across it, the other way round from BuildFlatQuadLineMesh,
    // and the vertices take the default colour.
    _Set(pVertices[0], start + vP, 0.0f, vStart, nullptr);
    _Set(pVertices[1], start - vP, 1.0f, vStart, nullptr);
    _Set(pVertices[2], end + vP, 0.0f, vEnd, nullptr);
    _Set(pVertices[3], end - vP, 1.0f, vEnd, nullptr);
    _EndBuild();
}

void xCManualMesh::_BuildBand(xCVec3 const& start, xCVec3 const& end, float width, float const* distances,
                              float const* vs, unsigned pairs, xCColor const* color, float const* alphas)
{
    // Needs at least two pairs, since pairs - 1 is the number of quads and zero pairs would wrap
    // around.
    xSVertex* const pVertices = _BeginStrip(pairs - 1);
    if (!pVertices)
        return;
    xCVec3 const vF = _FlatDirection(start, end, nullptr);
    xCVec3 const vP = _Side(vF) * (width * 0.5f);
    for (unsigned i = 0; i < pairs; ++i)
    {
        xCColor cColor = color ? *color : xCColor();
        // The given alpha replaces the colour's own and is not multiplied with it. Callers that
        // want both must multiply beforehand, as BuildFlatZoneLineMesh does.
        if (color && alphas)
            cColor.m_fA = alphas[i];
        // Distances run along the flat direction, so the band stays level at the start's height
        // whatever the end's is. They may be negative or go beyond the end, which the arrows use
        // for their end pieces.
        xCVec3 const vAt = start + vF * distances[i];
        _Set(pVertices[2 * i], vAt + vP, 0.0f, vs[i], color ? &cColor : nullptr);
        _Set(pVertices[2 * i + 1], vAt - vP, 1.0f, vs[i], color ? &cColor : nullptr);
    }
    _EndBuild();
}

void xCManualMesh::BuildFlatArrowMesh(xCVec3 const& start, xCVec3 const& end, float width, xCColor const& color)
{
    float fLength = 0.0f;
    _FlatDirection(start, end, &fLength);
    float const fHalf = width * 0.5f;
    if (fLength < width)
    {
        float const afDistances[2] = {-fHalf, fHalf}, afVs[2] = {0.0f, 0.25f};
        _BuildBand(start, end, width, afDistances, afVs, 2, &color, nullptr);
        return;
    }
    // The end pieces are width long and centred on the two points. Length 10 and width 2 give
    // distances -1, 1, 9 and 11, with the three quads showing v from 0.25 to 0.5, 0.75 and 1. The
    // first quarter of the texture belongs to the short form above, a single square around the
    // start.
    float const afDistances[4] = {-fHalf, fHalf, fLength - fHalf, fLength + fHalf};
    float const afVs[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    _BuildBand(start, end, width, afDistances, afVs, 4, &color, nullptr);
}

void xCManualMesh::BuildFlatArrowMesh(xCVec3 const& start, xCVec3 const& end, xCWidthColorMeshSettings const& settings)
{
    BuildFlatArrowMesh(start, end, settings.m_fWidth, settings.m_Color);
}

void xCManualMesh::BuildFlatSimpleArrowMesh(xCVec3 const& start, xCVec3 const& end, float width)
{
    float fLength = 0.0f;
    _FlatDirection(start, end, &fLength);
    float const fHalf = width * 0.5f;
    if (fLength < width)
    {
        float const afDistances[2] = {-fHalf, fHalf}, afVs[2] = {0.5f, 1.0f};
        _BuildBand(start, end, width, afDistances, afVs, 2, nullptr, nullptr);
        return;
    }
    // One long body from behind the start shows the first half of the texture, and the head around
    // the end the second half. When the points are closer than the width, only the head half is
    // drawn, around the start.
    float const afDistances[3] = {-fHalf, fLength - fHalf, fLength + fHalf}, afVs[3] = {0.0f, 0.5f, 1.0f};
    _BuildBand(start, end, width, afDistances, afVs, 3, nullptr, nullptr);
}

void xCManualMesh::BuildFlatFadingLineMesh(xCVec3 const& start, xCVec3 const& end, float width, float fadeLength,
                                           xCColor const& color, float vStart, float vEnd)
{
    float fLength = 0.0f;
    _FlatDirection(start, end, &fLength);
    if (fLength < 2.0f * fadeLength)
    {
        float const afDistances[3] = {0.0f, fLength * 0.5f, fLength};
        float const afVs[3] = {vStart, vStart + (vEnd - vStart) * 0.5f, vEnd};
        // With no room for two full fades the line peaks in its middle at a lower alpha: length 6
        // and fade 4 give 3 / 4 = 0.75. The division is sound because a length of zero or more is
        // below twice the fade only if the fade is positive.
        float const afAlphas[3] = {0.0f, (fLength * 0.5f) / fadeLength, 0.0f};
        _BuildBand(start, end, width, afDistances, afVs, 3, &color, afAlphas);
        return;
    }
    float const afDistances[4] = {0.0f, fadeLength, fLength - fadeLength, fLength};
    float afVs[4];
    for (unsigned i = 0; i < 4; ++i)
        afVs[i] = vStart + (vEnd - vStart) * (fLength > 0.0f ? afDistances[i] / fLength : 0.0f);
    // These values stand in for the colour's own alpha, so the middle part is fully opaque
    // whatever alpha the caller passes.
    float const afAlphas[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    _BuildBand(start, end, width, afDistances, afVs, 4, &color, afAlphas);
}

void xCManualMesh::BuildFlatZoneLineMesh(xCVec3 const& start, xCVec3 const& end, float width, float rampLength,
                                         float zoneStart, float zoneEnd, xCColor const& color, float outsideAlpha,
                                         float vStart, float vEnd)
{
    float fLength = 0.0f;
    _FlatDirection(start, end, &fLength);
    // Distances are used as they come, so the zone with its ramps must lie in order within the
    // line. Length 20, zone 8 to 12 and ramp 2 give 0, 6, 8, 12, 14, 20, and v 0, 0.3, 0.4, 0.6,
    // 0.7, 1 for a v range of 0 to 1. Alpha is full at 8 and 12 and blends to the outside value
    // over the ramps.
    float const afDistances[6] = {0.0f, zoneStart - rampLength, zoneStart, zoneEnd, zoneEnd + rampLength, fLength};
    float afVs[6];
    float afAlphas[6];
    for (unsigned i = 0; i < 6; ++i)
    {
        afVs[i] = vStart + (vEnd - vStart) * (fLength > 0.0f ? afDistances[i] / fLength : 0.0f);
        afAlphas[i] = (i == 2 || i == 3) ? color.m_fA : color.m_fA * outsideAlpha;
    }
    // Sets the ends exactly, free of rounding, and lets the last pair reach vEnd even when the
    // length is zero.
    afVs[0] = vStart;
    afVs[5] = vEnd;
    _BuildBand(start, end, width, afDistances, afVs, 6, &color, afAlphas);
}

void xCManualMesh::BuildFlatSplineMesh(xCVec3 start, xCVec3 end, float width, float lift, float handle,
                                       float endParameter, float uLength, float step, xCColor const& color)
{
    // A step of nothing would never reach the start.
    if (!(step > 0.0f))
    {
        // The negated test above sends a NaN step here too. The previous shape is replaced by an
        // empty mesh and does not stay on screen.
        if (_BeginBuild())
            _EndBuild();
        return;
    }
    // The curve is walked backwards from endParameter: 1 with step 0.25 gives 4 quads and pairs at
    // 1, 0.75, 0.5, 0.25 and 0. A negative endParameter gives no quads.
    unsigned const uQuads = unsigned(std::max(endParameter / step, 0.0f));
    xSVertex* const pVertices = _BeginStrip(uQuads);
    if (!pVertices)
        return;
    xCVec3 const vLift(0.0f, lift, 0.0f);
    // Each inner point moves from its end towards the other by half of handle: with handle 1 both
    // meet halfway, raised by lift.
    xCVec3 const vHandle = (end - start) * (handle * 0.5f);
    xCVec3 const vP1 = start + vHandle + vLift;
    xCVec3 const vP2 = end - vHandle + vLift;
    xCVec3 const vP = _Side(_FlatDirection(start, end, nullptr)) * (width * 0.5f);
    float fT = std::clamp(endParameter, 0.0f, 1.0f);
    float fRun = 0.0f;
    float fU = 0.0f;
    for (unsigned i = 0; i <= uQuads; ++i)
    {
        xCVec3 const vQ = xSpline::GetSplinePos(start, vP1, vP2, end, fT);
        _Set(pVertices[2 * i], vQ - vP, fU, 1.0f, &color);
        _Set(pVertices[2 * i + 1], vQ + vP, fU, 0.0f, &color);
        // The step is cut to what is left, so the parameter stops at 0 and never goes below it.
        fT -= std::min(fT, step);
        // Adds the straight distance to the next point, so fU is ready for the next pair. The
        // first pair written, at endParameter, therefore has u 0, and u grows towards the start.
        fRun += (xSpline::GetSplinePos(start, vP1, vP2, end, fT) - vQ).GetNorm();
        fU = uLength != 0.0f ? fRun / uLength : 0.0f;
    }
    _EndBuild();
}

void xCManualMesh::BuildFlatLineRubanMesh(xCTVector<xCVec3> const& points, float width, float uLength,
                                          xCColor const& color, bool uAlongV)
{
    unsigned const uCount = points.GetCount();
    // A ribbon needs a segment.
    if (uCount < 2)
    {
        // Leaves an empty mesh in place of the previous ribbon.
        if (_BeginBuild())
            _EndBuild();
        return;
    }
    xSVertex* const pVertices = _BeginStrip(uCount - 1);
    if (!pVertices)
        return;
    float const fHalf = width * 0.5f;
    float fRun = 0.0f;
    xCVec3 const* const pPoints = points.GetData();
    xSRibbonSegments oSegments;
    xSPositionsBox4 oBox;
    xTF4 const f4Color{color.m_fR, color.m_fG, color.m_fB, color.m_fA};
    xCVec3 vIn;
    for (unsigned uBlock = 0; uBlock < uCount; uBlock += c_uRibbonBlock)
    {
        // With 65 points the second block holds just the last point and no segments. That works
        // because the last point uses only the direction carried over in vIn.
        unsigned const uEnd = std::min(uBlock + c_uRibbonBlock, uCount);
        // The segments leaving this block's points: one fewer in the last block.
        _RibbonSegments(pPoints, uBlock, std::min(uEnd, uCount - 1) - uBlock, oSegments);
        // The incoming direction of a point is the outgoing one of the point before.
        if (uBlock == 0)
            vIn = xCVec3(oSegments.m_afDirX[0], 0.0f, oSegments.m_afDirZ[0]);
        for (unsigned i = uBlock; i < uEnd; ++i)
        {
            unsigned const j = i - uBlock;
            xCVec3 const& rPoint = pPoints[i];
            // The scalar steps lane by lane: x, y, z and a spare lane.
            xTF4 const f4In{vIn.m_fX, vIn.m_fY, vIn.m_fZ, 0.0f};
            xTF4 const f4Point{rPoint.m_fX, rPoint.m_fY, rPoint.m_fZ, 0.0f};
            xTF4 const f4P = xTF4{vIn.m_fZ, 0.0f, -vIn.m_fX, 0.0f} * fHalf;
            xTF4 f4First = f4Point + f4P;
            xTF4 f4Second = f4Point - f4P;
            // The first and last points keep this value and skip the mitre, so the ribbon ends
            // square to its first and last segment.
            xCVec3 vOut = vIn;
            if (i > 0 && i + 1 < uCount)
            {
                vOut = xCVec3(oSegments.m_afDirX[j], 0.0f, oSegments.m_afDirZ[j]);
                // tan(turn / 2) = sin / (1 + cos); near a U-turn through the headings.
                float const fCos = vIn.m_fX * vOut.m_fX + vIn.m_fZ * vOut.m_fZ;
                // Positive when the path turns from +Z towards +X, the side f4First lies on. A
                // right angle that way gives cosine 0, sine 1 and a tangent of 1.
                float const fSin = vIn.m_fZ * vOut.m_fX - vIn.m_fX * vOut.m_fZ;
                float fTan = 0.0f;
                bool bMitre = true;
                // The quotient is used up to a turn of roughly 172 degrees. Beyond that both sine
                // and divisor shrink towards zero and the result would lose its precision.
                if (1.0f + fCos > 1e-2f)
                {
                    fTan = fSin / (1.0f + fCos);
                }
                else
                {
                    float const fHalfTurn = _WrapAngle(_Heading(vOut) - _Heading(vIn)) * 0.5f;
                    bMitre = fHalfTurn < 1.5707973f;
                    fTan = bMitre ? std::tan(fHalfTurn) : 0.0f;
                }
                if (bMitre)
                {
                    float const fK = fTan * width;
                    // The two edges move in opposite directions along the incoming segment: for a
                    // positive turn the edge on the inside is drawn back and the other pushed
                    // forward. A straight run has a tangent of 0 and moves neither.
                    f4First = f4First - f4In * fK;
                    f4Second = f4Second + f4In * fK;
                }
            }
            float const fValue = uLength != 0.0f ? fRun / uLength : 0.0f;
            // The spare lane becomes the normal's x, whatever the width made of it.
            f4First[3] = 0.0f;
            f4Second[3] = 0.0f;
            // Despite its name, the flag puts the running length into v and the 1 and 0 of the two
            // edges into u. Without it the two are exchanged.
            if (uAlongV)
            {
                _Put(pVertices + 2 * i, f4First, 1.0f, fValue, f4Color);
                _Put(pVertices + 2 * i + 1, f4Second, 0.0f, fValue, f4Color);
            }
            else
            {
                _Put(pVertices + 2 * i, f4First, fValue, 1.0f, f4Color);
                _Put(pVertices + 2 * i + 1, f4Second, fValue, 0.0f, f4Color);
            }
            oBox.Add(f4First);
            oBox.Add(f4Second);
            // The last point has no segment leaving it, so there is no length to read. The run is
            // added after the vertices are written, which gives the first pair 0.
            if (i + 1 < uCount)
                fRun += oSegments.m_afLength[j];
            // Carries the direction into the next point, and across the block boundary as well,
            // since oSegments is overwritten there.
            vIn = vOut;
        }
    }
    xCBox3 const oRibbonBox = oBox.Get();
    _EndBuild(&oRibbonBox);
}
