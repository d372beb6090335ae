// The projected texture decal: registration, stored form, the mesh build
// and its quad replacement.
#include "Common/Game/Graphics/xDecalGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Lights/xLensFlareRuntimeHelper.h"
#include "Common/Game/Lights/xLightLensFlareGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xManualMesh.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <cmath>
#include <vector>

// Projects a rectangle along its local Z axis onto static meshes and draws the triangles it
// catches as one world-space mesh. Registration loads the texture and material and creates the
// drawing; the step after registration, and later moves, go through BuildMeshAndUpdate3dNode. That
// either copies a mesh stored in cooked data or lets _BuildTriangleMesh gather receivers and
// _BuildTriangleMeshFrom pick triangles from them. m_bGameRegistered, m_bStoredMesh and
// m_uBuildCount decide which path runs. The drawn object points at the override held by the decal,
// so the drawing has to be destroyed first.
xREGISTER_CLASS(xCDecalGoState);
xREGISTER_CLASS(xCDecalGo);

namespace
{
// Used both for registration and as the minor that saving assumes, so a new field needs a higher
// number here and its own guarded group in Serialize.
constexpr xUInt16 c_uMinor = 13;

// Rotation and translation only; a receiver's scale is applied separately, because normals need a
// matrix without it.
xCMatrix4 FrameOf(xCQuaternion const& rotation, xCVec3 const& position)
{
    xCMatrix4 m4Frame;
    m4Frame.SetOrientation(rotation);
    m4Frame.SetTranslation(position);
    return m4Frame;
}

// The id is built on the first call, not during static initialisation, and is shared by all later
// calls.
xCGfxId const& DiffuseId()
{
    static xCGfxId const s_oId("u_diffuse");
    return s_oId;
}

// The texture parameter "u_diffuse" of the set, added when absent, bound and marked set.
void BindDiffuse(xCShaderParamSet& params, xCTResourcePtr<xCTexture> const& texture)
{
    // A parameter of this id but of another type also gives null here and takes the path that adds
    // one.
    xCTextureShaderParam* pParam = dynamic_cast<xCTextureShaderParam*>(params._FindParam(DiffuseId()));
    if (!pParam)
        pParam = params.AddParamTexture(DiffuseId());
    if (!pParam)
        return;
    pParam->SetValue(texture);
    pParam->SetModified(true);
}
} // namespace

void xCDecalGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Texture decal state"_xs);
    xMETA_ATTRIBUTE(oClass, 0x077188B9u, m_bVisible);
}

bool xCDecalGoState::Serialize(xISerializer& serializer)
{
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_bVisible, nullptr);
}

void xCDecalGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Texture decal"_xs).Version(1, c_uMinor).Icon("Editor/Icon/decal-16.png"_xs);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    xMETA_METHOD(oClass, 0x07832F68u, Sc_IsVisible).SetHelp("Get whether this decal is currently visible"_xs);
    xMETA_METHOD(oClass, 0x07832F6Bu, Sc_SetVisible, "Visible"_xs).SetHelp("Show/hide this decal"_xs);
    xMETA_METHOD(oClass, 0x07832F6Du, Sc_ToggleVisibility).SetHelp("Invert this decal visibility"_xs);
    xMETA_METHOD(oClass, 0x07832F70u, Sc_Hide).SetHelp("Hide this decal"_xs);
    xMETA_METHOD(oClass, 0x07832F72u, Sc_Show).SetHelp("Show this decal"_xs);
    // The five names above come from the base class; these five are the decal's own and end in
    // SetVisible or IsVisible.
    xMETA_METHOD(oClass, 0x078410E5u, Sc_SetDecalVisible, "Visible"_xs);
    xMETA_METHOD(oClass, 0x078410E6u, Sc_ToggleDecalVisibility);
    xMETA_METHOD(oClass, 0x078410E7u, Sc_ShowDecal);
    xMETA_METHOD(oClass, 0x078410E8u, Sc_HideDecal);
    xMETA_METHOD(oClass, 0x078410E9u, Sc_IsDecalVisible);
}

xCDecalGo::xCDecalGo()
{
    // The default rotation is a quarter turn about X. The world matrix is computed at once because
    // GetWorldOBox reads it without checking for registration.
    m_qInitialRot.SetFromEuler(xCVec3(1.5707963f, 0.0f, 0.0f));
    _UpdateWorldMatrix();
}

xCDecalGo::xCDecalGo(xCDecalGo const&) : xCGameObject()
{
    _xAndroidInterrupt("xCDecalGo::xCDecalGo(const xCDecalGo &)", "Common/Game/xCDecalGo", 57);
}

xCDecalGo::~xCDecalGo()
{
    // Members are destroyed in reverse order of declaration, which would end m_oOverride before
    // m_pDrawn, while the drawn object may still hold its address. Resetting the drawing here
    // avoids that.
    m_pDrawn.reset();
}

// The limit applies to the sum of three unit normals, hence the factor 3. The default tolerance of
// 0.0872665 has a sine of about 0.087 and gives about -2.74, which a flat face meets when tilted
// less than about 24 degrees. A tolerance of half pi gives 0, so every face turned against the
// projection passes.
float xCDecalGo::ComputeFacingThreshold(float angleTolerance) { return -3.0f * (1.0f - std::sin(angleTolerance)); }

xCMatrix4 xCDecalGo::ComputeFrame() const
{
    // Before registration the public initial fields may be written directly, without the setters,
    // so the frame is computed from them afresh.
    return m_bGameRegistered ? m_m4World : FrameOf(m_qInitialRot, m_v3InitialPos);
}

void xCDecalGo::_UpdateWorldMatrix() { m_m4World = FrameOf(GetRot(), GetPos()); }

void xCDecalGo::SetInitialPos(xCVec3 const& position)
{
    m_v3InitialPos = position;
    m_m4World = FrameOf(m_qInitialRot, m_v3InitialPos);
    // The drawn vertices are in world space, so a move needs a new mesh and not just a new matrix.
    if (m_bGameRegistered)
        BuildMeshAndUpdate3dNode();
}

void xCDecalGo::SetInitialRot(xCQuaternion const& rotation)
{
    m_qInitialRot = rotation;
    m_m4World = FrameOf(m_qInitialRot, m_v3InitialPos);
    if (m_bGameRegistered)
        BuildMeshAndUpdate3dNode();
}

bool xCDecalGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving takes the current minor so that every group below is written; loading takes the
    // stored one and leaves the fields of later groups at their present values.
    xUInt16 const uMinor = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // The content group: every serializer sets its content flag, and nothing clears it.
    if (!m_v3InitialPos.Serialize(serializer, nullptr) || !serializer.Serialize(m_fDecalSize, nullptr) ||
        !m_rrTexture.Serialize(serializer, nullptr) || !m_qInitialRot.Serialize(serializer, nullptr) ||
        !serializer.Serialize(m_fDepth, nullptr) || !serializer.Serialize(m_fAngleTolerance, nullptr))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_fOffset, nullptr))
        return false;
    if (uMinor >= 2 && (!xSTSerialize<xCColor>::Serialize(serializer, m_cDecalColor, nullptr) ||
                        !serializer.Serialize(m_bUseVertexColors, nullptr)))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_bWholeScene, nullptr))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_fHeightRatio, nullptr))
        return false;
    if (uMinor >= 5 && !serializer.Serialize(m_sRenderPass, nullptr))
        return false;
    // This comes before the older minor 7 group because _SerializeStoredMesh reads m_bBakeMesh.
    // Data of minors 7 to 11 lacks the flag and uses the value already in the object. The order of
    // the groups is the stored layout and must not change.
    if (uMinor >= 12 && !serializer.Serialize(m_bBakeMesh, nullptr))
        return false;
    if (uMinor >= 7 && !_SerializeStoredMesh(serializer))
        return false;
    if (uMinor >= 6 && (!serializer.Serialize(m_bCastsShadow, nullptr) ||
                        !serializer.Serialize(m_bReceivesShadow, nullptr) || !serializer.Serialize(m_bSelfIllum, nullptr)))
        return false;
    if (uMinor >= 8 && (!m_v2UvSize.Serialize(serializer, nullptr) || !serializer.Serialize(m_bForceQuad, nullptr)))
        return false;
    if (uMinor >= 9 && !m_v2UvCenter.Serialize(serializer, nullptr))
        return false;
    // Minors 8 and 9 do store this flag. It is read to keep the stream in step, and its value is
    // then dropped.
    if (!bSaving && uMinor <= 9)
        m_bForceQuad = false;
    if (uMinor >= 11 && !m_rrMaterial.Serialize(serializer, nullptr))
        return false;
    // The fields were filled without the setters, so their ranges are checked and the world matrix
    // is brought up to date here.
    if (!bSaving)
    {
        _CheckValues();
        m_m4World = FrameOf(m_qInitialRot, m_v3InitialPos);
    }
    return true;
}

void xCDecalGo::_CheckValues()
{
    struct xSValue
    {
        float* m_pValue;
        char const* m_szName;
    } const aValues[] = {{&m_fDecalSize, "size"}, {&m_fDepth, "depth"}, {&m_fHeightRatio, "height ratio"}};
    // The negated comparison also catches NaN, which fails every ordering test; infinity passes it
    // and needs its own check. A depth of -2, 0 or NaN becomes 1.
    for (xSValue const& r : aValues)
        if (!(*r.m_pValue > 0.0f) || std::isinf(*r.m_pValue))
        {
            xLog(xSLogLevel::Error, "xCDecalGo", "a decal's %s of %g is not positive: 1 is used", r.m_szName,
                 double(*r.m_pValue));
            *r.m_pValue = 1.0f;
        }
}

bool xCDecalGo::_SerializeStoredMesh(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Without baking, a single false flag holds the place of the presence flag. On loading it is
    // consumed and ignored, and the decal builds its mesh live.
    if (!serializer.IsCooked() || !m_bBakeMesh)
    {
        bool bNone = false;
        if (!serializer.Serialize(bNone, nullptr))
            return false;
        if (!bSaving)
            m_bStoredMesh = false;
        return true;
    }
    if (!bSaving)
    {
        bool bPresent = false;
        if (!serializer.Serialize(bPresent, nullptr))
            return false;
        // Cleared before the mesh is read, so a read that fails halfway leaves no stored mesh
        // marked as usable.
        m_bStoredMesh = false;
        m_oStoredMesh.ClearContent();
        if (!bPresent)
            return true;
        if (!m_oStoredMesh.Serialize(serializer))
            return false;
        m_oStoredMesh.DeleteAllVertexLayers();
        m_bStoredMesh = true;
        return true;
    }
    xSTriangleMesh oMesh;
    bool bPresent = true;
    // A registered decal saves what it draws now. Otherwise a level decal builds its mesh here and
    // requests geometry that is not loaded, while a whole-scene decal records that no mesh is
    // present and is built at run time.
    if (m_bGameRegistered)
    {
        if (xSTriangleMesh const* const pLive = GetDrawnMesh())
            oMesh.CopyFrom(*pLive, true);
    }
    else if (m_bWholeScene)
        bPresent = false;
    else
        _BuildTriangleMesh(oMesh, true);
    // An empty mesh still counts as present: after loading, the decal takes the empty result and
    // stays hidden instead of searching again.
    if (!serializer.Serialize(bPresent, nullptr))
        return false;
    if (!bPresent)
        return true;
    // The build gives each triangle three vertices of its own, so neighbours repeat the same
    // corners until they are welded.
    oMesh.WeldCoincident();
    oMesh.DeleteAllVertexLayers();
    return oMesh.Serialize(serializer);
}

bool xCDecalGo::_BuildTriangleMesh(xSTriangleMesh& mesh, bool requestGeometry)
{
    mesh.ClearContent();
    xCTBuffer<xCGameObject* const> oCandidates;
    // A whole-scene decal without a scene falls back to its level; with neither, the candidate
    // list stays empty and so does the mesh.
    if (m_bWholeScene && GetScene())
        oCandidates = xCTBuffer<xCGameObject* const>(GetScene()->GetGameObjects().GetData(),
                                                     GetScene()->GetGameObjects().GetCount());
    else if (GetLevel())
        oCandidates = xCTBuffer<xCGameObject* const>(GetLevel()->GetGameObjects().GetData(),
                                                     GetLevel()->GetGameObjects().GetCount());
    xCTVector<xSDecalReceiver> voReceivers;
    // Geometries requested for this build only.
    xCTVector<xCTResourcePtr<xCGeometry>> vpRequested;
    for (xCGameObject* const pObject : oCandidates)
    {
        xCStaticMeshGO const* const pStatic = dynamic_cast<xCStaticMeshGO const*>(pObject);
        if (!pStatic || !pStatic->m_bReceivesDecals)
            continue;
        xCGoCptGeometry const& rCpt = pStatic->GetGeometryCpt();
        if (rCpt.m_rrGeometry.IsEmpty())
            continue;
        xCGeometry const* pGeometry = rCpt.GetGeometry().Get();
        if (!pGeometry && requestGeometry)
        {
            // The handle goes into a vector that outlives the loop because the receivers keep raw
            // pointers into the geometry until the build below ends. The reference is good only
            // until the next AddCopy, which may move the elements.
            xCTResourcePtr<xCGeometry>& rRequested = vpRequested.AddCopy(xCTResourcePtr<xCGeometry>());
            xCRscRequest const oRequest(4);
            _xLoadResourceByType(rCpt.m_rrGeometry, *xTGetMetaClassOf<xCGeometry>(), rRequested.GrabBaseHandle(),
                                 &oRequest, nullptr);
            pGeometry = rRequested.Get();
        }
        if (!pGeometry)
            continue;
        xCMatrix4 const m4Rotation = FrameOf(pStatic->GetRot(), pStatic->GetPos());
        xCMatrix4 m4World = m4Rotation;
        xCVec3 const& v3Scale = pStatic->GetScale();
        // Scaling the first three rows stretches the mesh along its own axes and leaves the
        // translation alone. With a scale of (2, 1, 1), a vertex at local x = 1 lands two units
        // along row 0.
        m4World.SetRow(0, m4Rotation.GetRow(0) * v3Scale.m_fX);
        m4World.SetRow(1, m4Rotation.GetRow(1) * v3Scale.m_fY);
        m4World.SetRow(2, m4Rotation.GetRow(2) * v3Scale.m_fZ);
        for (xCTResourcePtr<xCMesh> const& rMesh : pGeometry->GetMeshes())
        {
            xCMeshBuffer const* const pBuffer = rMesh.IsNull() ? nullptr : rMesh->GetMeshBuffer().Get();
            if (!pBuffer)
                continue;
            // Each mesh of a geometry becomes its own receiver with its own box, so the overlap
            // test can reject them one by one.
            xSDecalReceiver& rReceiver = voReceivers.AddCopy(xSDecalReceiver());
            rReceiver.m_m4World = m4World;
            rReceiver.m_m4Rotation = m4Rotation;
            rReceiver.m_pMesh = &pBuffer->GetTriMesh();
            rReceiver.m_oBox = pBuffer->GetBBox();
        }
    }
    return _BuildTriangleMeshFrom(xCTBuffer<xSDecalReceiver const>(voReceivers.GetData(), voReceivers.GetCount()), mesh);
}

bool xCDecalGo::_BuildTriangleMeshFrom(xCTBuffer<xSDecalReceiver const> const& receivers, xSTriangleMesh& mesh) const
{
    mesh.ClearContent();
    xCMatrix4 const M = ComputeFrame();
    xCVec3 const A = M.GetAt();
    // These are half extents: a size of 1 with default UV size and ratio gives a rectangle 2 units
    // wide and 2 high.
    float const hx = m_fDecalSize * m_v2UvSize.m_fX;
    float const hy = m_fDecalSize * m_fHeightRatio * m_v2UvSize.m_fY;
    // Rejects NaN as well as small extents, and keeps the later divisions by 2 * hx and 2 * hy
    // away from zero. The mesh is already cleared, so a false return leaves it empty.
    if (!(std::fabs(hx) >= 0.01f) || !(std::fabs(hy) >= 0.01f) || !(m_fDepth > 0.0f))
        return false;
    xCOBox3 const oProjection(M, xCBox3(xCVec3(-hx, -hy, 0.0f), xCVec3(hx, hy, m_fDepth)));
    xCMatrix4 Minv;
    Minv.Invert(M);
    // The UV size widens both the rectangle and the UV range, so the texture repeats instead of
    // stretching. With centre 0.5 and size 2, u runs from -0.5 to 1.5 across a rectangle twice as
    // wide.
    float const u0 = m_v2UvCenter.m_fX - m_v2UvSize.m_fX * 0.5f;
    float const u1 = m_v2UvCenter.m_fX + m_v2UvSize.m_fX * 0.5f;
    float const v0 = m_v2UvCenter.m_fY - m_v2UvSize.m_fY * 0.5f;
    float const v1 = m_v2UvCenter.m_fY + m_v2UvSize.m_fY * 0.5f;
    float const T = ComputeFacingThreshold(m_fAngleTolerance);
    // Corners in order around the rectangle; triangles abc and acd together cover it for the 2D
    // overlap test.
    xCVec2 const a(-hx, -hy), b(-hx, hy), c(hx, hy), d(hx, -hy);

    // Each vertex in the projection's frame once: a vertex is shared by
    // about six triangles of a grid.
    std::vector<xCVec3> vLocal;
    for (xSDecalReceiver const& rReceiver : receivers)
    {
        // A cheap box test first, so meshes away from the projection cost no vertex transforms.
        if (!rReceiver.m_pMesh || !xCOBox3(rReceiver.m_m4World, rReceiver.m_oBox).Intersects(oProjection))
            continue;
        xCTVector<xSVertex> const& rVertices = rReceiver.m_pMesh->GetVertices();
        unsigned const uVertices = rVertices.GetCount();
        vLocal.resize(uVertices);
        // The facing test against the projection brought into the mesh's
        // frame: (R n) . A is n . (A through R's rows).
        xCMatrix4 const& R = rReceiver.m_m4Rotation;
        xCVec3 const v3Against(R.GetRow(0).Dot(A), R.GetRow(1).Dot(A), R.GetRow(2).Dot(A));
        for (unsigned i = 0; i < uVertices; ++i)
            vLocal[i] = Minv.TransformPoint(rReceiver.m_m4World.TransformPoint(rVertices[i].m_v3Position));
        for (xSTriangle const& rTriangle : rReceiver.m_pMesh->GetTriangles())
        {
            unsigned const auIndex[3] = {rTriangle.m_uA, rTriangle.m_uB, rTriangle.m_uC};
            // A triangle with an index past the vertex array is skipped before anything is read
            // through it.
            if (auIndex[0] >= uVertices || auIndex[1] >= uVertices || auIndex[2] >= uVertices)
                continue;
            xSVertex const* const apSource[3] = {&rVertices[auIndex[0]], &rVertices[auIndex[1]], &rVertices[auIndex[2]]};
            // Left as a sum because the limit is scaled for three normals. A head-on face sums to
            // -3 and passes the default limit of about -2.74; one tilted by 30 degrees reaches
            // about -2.60 and is dropped.
            xCVec3 const v3Normal = apSource[0]->m_v3Normal + apSource[1]->m_v3Normal + apSource[2]->m_v3Normal;
            // NaN fails every test below: such a triangle is dropped.
            if (!(v3Normal.Dot(v3Against) < T))
                continue;
            xCVec3 const aL[3] = {vLocal[auIndex[0]], vLocal[auIndex[1]], vLocal[auIndex[2]]};
            // One corner within the depth is enough. At depth 1, corners at z 0.5, 2 and 3 pass,
            // while -0.5, 2 and 2 do not.
            bool bInDepth = false;
            for (unsigned i = 0; i < 3; ++i)
                bInDepth = bInDepth || (aL[i].m_fZ >= 0.0f && aL[i].m_fZ <= m_fDepth);
            if (!bInDepth)
                continue;
            xCVec2 const l0(aL[0].m_fX, aL[0].m_fY), l1(aL[1].m_fX, aL[1].m_fY), l2(aL[2].m_fX, aL[2].m_fY);
            if (!xCVec2::ComputeTriangleOverlap(l0, l1, l2, a, b, c) && !xCVec2::ComputeTriangleOverlap(l0, l1, l2, a, c, d))
                continue;
            // Taken before the vertices are added, so it is the index of the first of the three.
            unsigned const uBase = mesh.GetNbVertices();
            xSVertex* const pOut = mesh.AddVertices(3);
            for (unsigned i = 0; i < 3; ++i)
            {
                xSVertex& r = pOut[i];
                // The lift uses the matrix without scale, so a unit normal moves the vertex by
                // exactly m_fOffset in world units whatever the receiver's scale.
                r.m_v3Position = rReceiver.m_m4World.TransformPoint(apSource[i]->m_v3Position) + rReceiver.m_m4Rotation.TransformVector(apSource[i]->m_v3Normal) * m_fOffset;
                r.m_v3Normal = apSource[i]->m_v3Normal;
                // Triangles are kept whole, not clipped to the rectangle, so corners outside it
                // get coordinates outside u0 to u1. With hx = 1 and u from 0 to 1, local x = 3
                // gives (3 + 1) / 2 = 2.
                r.m_v2TexCoord = xCVec2(u0 + (u1 - u0) * (aL[i].m_fX + hx) / (2.0f * hx),
                                        v0 + (v1 - v0) * (aL[i].m_fY + hy) / (2.0f * hy));
                xCColor oColor = m_cDecalColor;
                if (m_bUseVertexColors)
                {
                    xCColor const& s = apSource[i]->m_oColor;
                    oColor = xCColor(oColor.m_fR * s.m_fR, oColor.m_fG * s.m_fG, oColor.m_fB * s.m_fB, oColor.m_fA * s.m_fA);
                }
                r.m_oColor = oColor;
            }
            mesh.GrabTriangles().AddCopy(xSTriangle(uBase, uBase + 1, uBase + 2));
        }
    }
    // A quad has a single colour, so a mesh that carries the receivers' vertex colours stays as
    // triangles.
    if (m_bUseVertexColors || mesh.GetNbTriangles() == 0)
        return true;

    // A flat result becomes one quad of the rectangle's corners on its plane.
    xCVec3 N(0.0f, 0.0f, 0.0f);
    float D = 0.0f;
    xCTVector<xSVertex> const& rOut = mesh.GetVertices();
    for (xSTriangle const& t : mesh.GetTriangles())
    {
        xCVec3 const& p0 = rOut[t.m_uA].m_v3Position;
        xCVec3 const n = (rOut[t.m_uB].m_v3Position - p0).Cross(rOut[t.m_uC].m_v3Position - p0);
        // The cross product's length is twice the triangle's area. Slivers are passed over because
        // their normal would be unreliable; the first larger triangle defines the plane N . p = D.
        if (n.GetSquareNorm() > 3e-6f)
        {
            N = n * (1.0f / std::sqrt(n.GetSquareNorm()));
            D = N.Dot(p0);
            break;
        }
    }
    // Unless a quad is forced, every vertex must lie within half the lift of the plane: 0.025 for
    // the default offset of 0.05. One vertex farther off, or a NaN, keeps the triangles.
    if (!m_bForceQuad)
        for (xSVertex const& r : rOut)
            if (!(std::fabs(N.Dot(r.m_v3Position) - D) <= m_fOffset * 0.5f))
                return true;
    xCVec3 const aLocal[4] = {{-hx, -hy, 0.0f}, {-hx, hy, 0.0f}, {hx, hy, 0.0f}, {hx, -hy, 0.0f}};
    xCVec3 aCorner[4];
    bool bAllHit = true;
    for (unsigned k = 0; k < 4; ++k)
    {
        xCVec3 const C = M.TransformPoint(aLocal[k]);
        // P is the foot of the perpendicular from the corner to the plane. With N = (0, 0, 1), D =
        // 2 and C = (1, 1, 5), it is (1, 1, 2). A hit on the way there shows that the mesh covers
        // this corner.
        xCVec3 const P = C - N * (N.Dot(C) - D);
        xCVec3 v3Hit;
        if (mesh.RayCastClosest(C, P, &v3Hit))
            aCorner[k] = v3Hit;
        else
        {
            aCorner[k] = P;
            bAllHit = false;
        }
    }
    // A missed corner means the surface ends inside the rectangle, and a quad would hang over the
    // edge. A forced quad accepts this and uses P there.
    if (!bAllHit && !m_bForceQuad)
        return true;
    // The corners were copied out beforehand; rOut refers to this mesh and must not be used for
    // the old vertices from here on.
    mesh.ClearContent();
    xSVertex* const pQuad = mesh.AddVertices(4);
    // Same corner order as aLocal, so each position meets its own texture corner.
    xCVec2 const aUv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    for (unsigned k = 0; k < 4; ++k)
    {
        pQuad[k].m_v3Position = aCorner[k];
        pQuad[k].m_v3Normal = A * -1.0f;
        pQuad[k].m_v2TexCoord = aUv[k];
        pQuad[k].m_oColor = m_cDecalColor;
    }
    mesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 2));
    mesh.GrabTriangles().AddCopy(xSTriangle(2, 3, 0));
    return true;
}

void xCDecalGo::OnGameRegister()
{
    _UpdateWorldMatrix();
    m_pTexture.Release();
    if (!m_rrTexture.IsEmpty())
    {
        xCRscRequest const oRequest(xCRscRequest::Default.m_u32Flags | 0x80u);
        _xLoadResourceByType(m_rrTexture, *xTGetMetaClassOf<xCTexture>(), m_pTexture.GrabBaseHandle(), &oRequest,
                             nullptr);
    }
    m_pMaterial.Release();
    if (!m_rrMaterial.IsEmpty())
        _xLoadResourceByType(m_rrMaterial, *xTGetMetaClassOf<xCMaterial>(), m_pMaterial.GrabBaseHandle(),
                             &xCRscRequest::DefaultMaterial, nullptr);
    else
    {
        // With no material reference, one is requested and set up in code; the lock is held while
        // its shader, blending and texture are written.
        m_pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
        if (xCMaterial* const pMaterial = m_pMaterial.Get())
        {
            xCRscLocker oLock(*pMaterial);
            pMaterial->SetShaderName("u_DiffuseVxColor"_xs);
            pMaterial->SetAlphaMode(xCMaterial::AlphaMode::Blend);
            if (!m_pTexture.IsNull())
                BindDiffuse(pMaterial->GrabParams(), m_pTexture);
        }
    }
    // Counts builds within one registration. Zero tells OnPostGameRegister that nothing has been
    // built yet and lets a stored mesh be taken.
    m_uBuildCount = 0;
    xCGameObject::OnGameRegister();
    m_bGameRegistered = true;
    xCGameScene* const pScene = GetScene();
    // Without a scene the decal is registered but has no drawing; the methods that use m_pDrawn
    // test for null.
    if (!pScene)
        return;
    m_pDrawn = std::make_unique<xCManualMesh>();
    m_pDrawn->Init(pScene->GrabSceneGraph().GrabRootNode(), xCTResourceRef<xCMaterial>(), ""_xs, nullptr);
    if (xCMesh* const pMesh = m_pDrawn->GetMesh().Get())
    {
        pMesh->Lock();
        pMesh->SetMaterialResource(m_pMaterial);
        pMesh->Unlock();
    }
    xI3dGraphNode* const pNode = m_pDrawn->GetGraphNode();
    pNode->SetFlag(xI3dGraphNode::eFlagCastsShadow, m_bCastsShadow);
    pNode->SetFlag(xI3dGraphNode::eFlagReceivesShadow, m_bReceivesShadow);
    pNode->SetFlag(xI3dGraphNode::eFlagSelfIlluminated, m_bSelfIllum);
    auto* const pObject = static_cast<xCGraphic3dObject*>(m_pDrawn->Get3dObject());
    m_oOverride.Clear();
    if (!m_sRenderPass.IsEmpty())
        if (xCRenderPipeline* const pPipeline = xCLensFlareRuntimeHelper::GetMainPipeline())
            if (xCRenderPass* const pPass = pPipeline->FindRenderPassByName(m_sRenderPass))
            {
                // The object keeps the address of this member, not a copy, so the override must
                // outlive the drawing. A pass name that is not found leaves the pass unforced.
                m_oOverride.m_pForcedPass = pPass;
                pObject->GrabOverrides().m_apOverrides[0] = &m_oOverride;
            }
    if (!m_pMaterial.IsNull() && !m_pTexture.IsNull())
    {
        pObject->GrabOverrides().m_apOverrides[0] = &m_oOverride;
        // Binding through the override gives this decal its own texture and leaves the material,
        // which others may share, unchanged.
        BindDiffuse(m_oOverride.m_oPxParams, m_pTexture);
    }
}

void xCDecalGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    // A whole-scene decal builds here even after an earlier build, since more objects may have
    // joined the scene by now. A level decal builds only if no move has done so already.
    if (m_bWholeScene || m_uBuildCount == 0)
        BuildMeshAndUpdate3dNode();
}

void xCDecalGo::BuildMeshAndUpdate3dNode()
{
    // After its first use a stored mesh stands for the rest of the registration, so later moves do
    // not rebuild the drawing.
    if (m_bStoredMesh && m_uBuildCount != 0)
        return;
    if (!m_pDrawn)
        return;
    xCMeshBuffer* const pBuffer = m_pDrawn->GetMeshBuffer().Get();
    if (!pBuffer)
        return;
    pBuffer->Lock();
    xSTriangleMesh& rMesh = pBuffer->GrabTriMesh();
    // The live build does not request geometry: receivers whose geometry is not loaded at this
    // moment are left out.
    if (m_bStoredMesh)
        rMesh.CopyFrom(m_oStoredMesh, true);
    else
        _BuildTriangleMesh(rMesh, false);
    bool const bShown = rMesh.GetNbTriangles() != 0;
    pBuffer->InvalidateAllLockFlags();
    xUnlockMeshBufferWithBox(*pBuffer);
    if (bShown)
    {
        // Having triangles is not enough to show the node; a decal hidden by SetVisible stays
        // hidden through a rebuild.
        m_pDrawn->GetGraphNode()->SetVisible(IsVisible());
        m_pDrawn->GeometryChange();
    }
    else
        m_pDrawn->Hide();
    // Empty results count too, but the early returns above do not, so a build that could not start
    // may still be tried later.
    ++m_uBuildCount;
}

void xCDecalGo::OnGameUnregister()
{
    // The drawing goes first because its object may point at the override cleared next.
    m_pDrawn.reset();
    m_oOverride.Clear();
    // The stored mesh serves one registration; registering again without a new load builds from
    // the receivers.
    m_bStoredMesh = false;
    m_bGameRegistered = false;
    xCGameObject::OnGameUnregister();
}

xSTriangleMesh const* xCDecalGo::GetDrawnMesh() const
{
    // The result points into the drawing's buffer and is valid only while that drawing exists.
    if (!m_pDrawn || m_pDrawn->GetMeshBuffer().IsNull())
        return nullptr;
    return &m_pDrawn->GetMeshBuffer()->GetTriMesh();
}

bool xCDecalGo::IsNodeVisible() const { return m_pDrawn && m_pDrawn->GetGraphNode() && m_pDrawn->GetGraphNode()->IsVisible(); }

void xCDecalGo::GetWorldOBox(xCOBox3& box) const
{
    // A fixed box 0.3 units on a side, starting at the decal's plane, regardless of decal size or
    // depth.
    box = xCOBox3(m_m4World, xCBox3(xCVec3(-0.15f, -0.15f, 0.0f), xCVec3(0.15f, 0.15f, 0.3f)));
}

void xCDecalGo::SetVisible(bool visible)
{
    xCGameObject::SetVisible(visible);
    if (!m_pDrawn || !m_pDrawn->GetGraphNode())
        return;
    xSTriangleMesh const* const pMesh = GetDrawnMesh();
    // The base keeps the requested state, but a node without triangles stays hidden; a later build
    // that finds some applies the request.
    m_pDrawn->GetGraphNode()->SetVisible(visible && pMesh && pMesh->GetNbTriangles() != 0);
}

void xCDecalGo::GameCheck(xSGameCheck::EType type, xCGameReport& report) const
{
    xCGameObject::GameCheck(type, report);
    if (type != xSGameCheck::ePreStart || m_rrTexture.IsEmpty())
        return;
    xCTResourcePtr<xCTexture> pTexture;
    _xLoadResourceByType(m_rrTexture, *xTGetMetaClassOf<xCTexture>(), pTexture.GrabBaseHandle(), &xCRscRequest::Default,
                         nullptr);
    // A handle can be valid and still hold default content, so both cases are reported as not
    // found.
    if (pTexture.IsNull() || pTexture->IsDefaultContent())
    {
        xCTString<char> sText;
        xStringBlindFormat(sText, "Texture {0} not found", m_rrTexture.GetPath());
        report.AddEntry(xSGameReportLevel::eWarning, sText, 0, static_cast<xIGameAtom const*>(this));
    }
}

void xCDecalGo::BuildShortName(xCTString<char>& name) const
{
    if (m_rrTexture.IsEmpty())
    {
        xCGameObject::BuildShortName(name);
        return;
    }
    name = m_rrTexture.GetFileName();
}

xIMetaType const* xCDecalGo::GetGoStateType() const { return xCTRegisterClass<xCDecalGoState>::MetaClass(); }

void xCDecalGo::SaveGoState(xIGoState& state) const
{
    // A state of another type is ignored, here and in LoadGoState.
    if (auto* const pState = dynamic_cast<xCDecalGoState*>(&state))
        pState->m_bVisible = IsVisible();
}

void xCDecalGo::LoadGoState(xIGoState const& state)
{
    if (auto const* const pState = dynamic_cast<xCDecalGoState const*>(&state))
        SetVisible(pState->m_bVisible);
}

void xCDecalGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCMatrix4 const M = ComputeFrame();
    float const hx = m_fDecalSize * m_v2UvSize.m_fX;
    float const hy = m_fDecalSize * m_fHeightRatio * m_v2UvSize.m_fY;
    xCImDrawOpt const& rOpt = info.m_oDrawOpt;
    xCVec3 const aCorner[4] = {M.TransformPoint(xCVec3(-hx, -hy, 0.0f)), M.TransformPoint(xCVec3(-hx, hy, 0.0f)),
                               M.TransformPoint(xCVec3(hx, hy, 0.0f)), M.TransformPoint(xCVec3(hx, -hy, 0.0f))};
    // The two diagonals mark the projecting rectangle; the arrows below show its direction at a
    // fixed length and then the depth it reaches.
    renderer.DrawLine(aCorner[0], aCorner[2], rOpt);
    renderer.DrawLine(aCorner[1], aCorner[3], rOpt);
    xCVec3 const v3At = M.GetAt();
    renderer.DrawArrow(m_v3InitialPos, m_v3InitialPos + v3At * 0.3f, 0.3f, rOpt);
    renderer.DrawArrow(m_v3InitialPos, m_v3InitialPos + v3At * m_fDepth, 0.3f, rOpt);
    // The projection box, triangle count and mesh are drawn only for a selected decal.
    if (!info.m_bSelected)
        return;
    renderer.DrawOBox(xCVec3(-hx, -hy, 0.0f), xCVec3(hx, hy, m_fDepth), M, rOpt);
    xSTriangleMesh const* const pMesh = GetDrawnMesh();
    if (!pMesh || m_pTexture.IsNull())
        return;
    xCTString<char> sText;
    xStringBlindFormat(sText, "{0} tris", pMesh->GetNbTriangles());
    if (xIRenderModule const* const pModule = xIRenderModule::GetInstance())
        renderer.DrawFacing3dText(sText, pModule->GetDefaultFont(), m_v3InitialPos + v3At * 0.25f, 0.0f, info.m_oColor);
    renderer.DrawTriangleMesh(*pMesh, rOpt);
}
