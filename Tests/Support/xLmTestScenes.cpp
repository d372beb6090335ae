// Light-map test scenes.
#include "Tests/Support/xLmTestScenes.h"

#include "Common/Math/Meshes/xIcosahedron.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmMesh.h"
#include "Tests/Support/xLmMeshFixtures.h"

namespace
{
// The four corners of one face of the unit box, counter-clockwise seen from
// outside, and its normal.
void UnitBoxFace(int axis, int sign, xCVec3 (&corners)[4], xCVec3& normal)
{
    // The in-plane axes follow axis in cyclic order, so U cross V points along +axis: axis 1 gives
    // U = 2 (z) and V = 0 (x).
    int const iU = (axis + 1) % 3;
    int const iV = (axis + 2) % 3;
    xFloat const afU[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    xFloat const afV[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (int k = 0; k < 4; ++k)
    {
        xCVec3 v3;
        v3[axis] = 0.5f * xFloat(sign);
        // Mirroring U on the negative side keeps the winding counter-clockwise from outside. For
        // axis 2 and sign -1 the first three corners are (0.5, -0.5), (-0.5, -0.5), (-0.5, 0.5) in
        // x and y, which turn towards -z.
        v3[iU] = afU[k] * xFloat(sign);
        v3[iV] = afV[k];
        corners[k] = v3;
    }
    normal = xCVec3();
    normal[axis] = xFloat(sign);
}
} // namespace

void xLmTestBuildUnitBox(xCLmMesh& mesh, xFloat lumelSize)
{
    mesh.SetLumelSize(lumelSize);
    for (int iAxis = 0; iAxis < 3; ++iAxis)
        for (int iSign = -1; iSign <= 1; iSign += 2)
        {
            xCVec3 av3Corners[4];
            xCVec3 v3Normal;
            UnitBoxFace(iAxis, iSign, av3Corners, v3Normal);
            // Corner indices count over the whole mesh, so in an empty mesh the faces start at 0,
            // 4, 8 and so on up to 20.
            unsigned const uBase = mesh.GetCorners().GetCount();
            xLmTest::AddCorners(mesh, {av3Corners[0], av3Corners[1], av3Corners[2], av3Corners[3]}, v3Normal);
            mesh.AddTriangle(uBase, uBase + 1, uBase + 2, nullptr);
            mesh.AddTriangle(uBase, uBase + 2, uBase + 3, nullptr);
        }
    mesh.Build();
}

xCMatrix4 xLmTestBoxWorld(xCVec3 const& centre, xCVec3 const& scale)
{
    xCMatrix4 m;
    // The translation is not scaled: the floor's top corners land at y = 0.5 * 0.2 - 0.1 = 0.
    m.m_aafM[0][0] = scale.m_fX;
    m.m_aafM[1][1] = scale.m_fY;
    m.m_aafM[2][2] = scale.m_fZ;
    m.SetTranslation(centre);
    return m;
}

// The 0.2 thickness lies outside the room: the floor's top is at y = 0, the ceiling's underside at
// 3.1 - 0.1 = 3, and the walls' inner faces 4 from the centre. Order matters, since
// xCLmTestRoomBake makes its instances from the first entries.
xSLmTestBox const g_aoLmDemoRoomBoxes[6] = {
    {"Floor", xCVec3(0.0f, -0.1f, 0.0f), xCVec3(8.4f, 0.2f, 8.4f)},
    {"Ceiling", xCVec3(0.0f, 3.1f, 0.0f), xCVec3(8.4f, 0.2f, 8.4f)},
    {"WallBack", xCVec3(0.0f, 1.5f, -4.1f), xCVec3(8.4f, 3.0f, 0.2f)},
    {"WallFront", xCVec3(0.0f, 1.5f, 4.1f), xCVec3(8.4f, 3.0f, 0.2f)},
    {"WallLeft", xCVec3(-4.1f, 1.5f, 0.0f), xCVec3(0.2f, 3.0f, 8.4f)},
    {"WallRight", xCVec3(4.1f, 1.5f, 0.0f), xCVec3(0.2f, 3.0f, 8.4f)},
};

void xLmTestAddBox(xCVec3 const& centre, xCVec3 const& scale, xCTVector<xCLmTriangleObject>& out)
{
    for (int iAxis = 0; iAxis < 3; ++iAxis)
        for (int iSign = -1; iSign <= 1; iSign += 2)
        {
            xCVec3 av3Corners[4];
            xCVec3 v3Normal;
            UnitBoxFace(iAxis, iSign, av3Corners, v3Normal);
            // Normals stay as they are, because scaling along the axes does not tilt an
            // axis-aligned normal. Scales must be positive: a single negative factor would reverse
            // the winding.
            for (xCVec3& v3 : av3Corners)
                v3 = xCVec3(v3.m_fX * scale.m_fX, v3.m_fY * scale.m_fY, v3.m_fZ * scale.m_fZ) + centre;
            xCLmTriangleObject& oFirst = out.Add();
            oFirst.Set(av3Corners[0], av3Corners[1], av3Corners[2], v3Normal, v3Normal, v3Normal);
            xCLmTriangleObject& oSecond = out.Add();
            oSecond.Set(av3Corners[0], av3Corners[2], av3Corners[3], v3Normal, v3Normal, v3Normal);
        }
}

void xLmTestAddDemoRoom(xCTVector<xCLmTriangleObject>& out)
{
    for (xSLmTestBox const& oBox : g_aoLmDemoRoomBoxes)
        xLmTestAddBox(oBox.m_v3Centre, oBox.m_v3Scale, out);
}

void xLmTestAddIcosphere(unsigned levels, xCVec3 const& centre, xFloat radius, xCTVector<xCLmTriangleObject>& out)
{
    xCTVector<xCVec3> vVertices;
    xCTVector<xSTriangle> vTriangles;
    xIcosahedron::BuildSubdividedIcosphere(levels, vVertices, vTriangles);
    for (xSTriangle const& oTriangle : vTriangles)
    {
        xCVec3 const& a = vVertices[oTriangle.m_uA];
        xCVec3 const& b = vVertices[oTriangle.m_uB];
        xCVec3 const& c = vVertices[oTriangle.m_uC];
        // The unit-sphere vertices serve as their own normals, so only the positions take radius
        // and centre.
        out.Add().Set(centre + a * radius, centre + b * radius, centre + c * radius, a, b, c);
    }
}

void xLmTestAddClutteredRoom(unsigned icosphereLevels, xCTVector<xCLmTriangleObject>& out)
{
    // Appends to what out already holds: 72 room triangles, 20 × 4^levels for the sphere and 36
    // for the boxes, so level 2 adds 428.
    xLmTestAddDemoRoom(out);
    xLmTestAddIcosphere(icosphereLevels, xCVec3(0.0f, 1.2f, 0.0f), 1.0f, out);
    xLmTestAddBox(xCVec3(2.5f, 0.5f, 2.5f), xCVec3(1.0f, 1.0f, 1.0f), out);
    xLmTestAddBox(xCVec3(-2.8f, 0.3f, 1.9f), xCVec3(0.6f, 0.6f, 1.8f), out);
    xLmTestAddBox(xCVec3(-2.0f, 2.2f, -2.6f), xCVec3(1.4f, 0.3f, 0.7f), out);
}

xCLmTestRoomBake::xCLmTestRoomBake(xFloat lumelSize, unsigned threads, xInt32 seed, bool shadows, unsigned instances)
{
    xLmTestBuildUnitBox(m_oMesh, lumelSize);
    xCLmLumelMap& oMap = *m_oMesh.GetSubMeshes()[0]->m_pLumelMap;
    xCTVector<xCLmTriangleObject> vTriangles;
    for (xSLmTestBox const& oBox : g_aoLmDemoRoomBoxes)
    {
        xCMatrix4 const mWorld = xLmTestBoxWorld(oBox.m_v3Centre, oBox.m_v3Scale);
        // The count grows with each added instance, so instances = 2 takes the floor and ceiling,
        // and values above 6 still give six. The triangles of the remaining boxes are appended all
        // the same, so those boxes still cast.
        if (m_oManager.GetInstances().GetCount() < instances)
            m_oManager.AddInstance(oMap, mWorld);
        xLmAppendWorldTriangles(m_oMesh, mWorld, vTriangles);
    }
    m_pCaster = std::make_unique<xCLmOctreeRayCaster>(vTriangles);
    // The manager gets a raw pointer while m_pCaster keeps ownership, so the caster must outlast
    // any bake that uses it.
    m_oManager.SetRayCaster(m_pCaster.get());
    m_oManager.SetThreadCount(threads);
    m_oManager.SetRandomSeed(seed);
    xCLmOmniLight& oLamp = m_oManager.GetOmniLights().Add();
    oLamp.m_cColor = xColors::White;
    oLamp.m_fConstantTerm = 0.2f;
    oLamp.m_fCosineFactor = 0.8f;
    oLamp.m_bCastShadows = shadows;
    oLamp.m_v3Position = c_v3LmDemoLampPosition;
    oLamp.m_fNearRadius = 1.0f;
    // The far radius covers the whole interior: the farthest inner corners, such as (4, 0, 4), are
    // about 6.2 from the lamp.
    oLamp.m_fFarRadius = 8.0f;
}
