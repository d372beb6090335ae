// Small meshes for the light-map mesh tests: quads, cubes on shared corners
// and closed icospheres.
#pragma once

#include "Common/Math/Meshes/xIcosahedron.h"
#include "Common/Render/Lightmap/xLmMesh.h"

#include <initializer_list>

namespace xLmTest
{
// Corners with a +z normal, unless given.
inline void AddCorners(xCLmMesh& mesh, std::initializer_list<xCVec3> positions, xCVec3 const& normal = xCVec3::UnitZ)
{
    for (xCVec3 const& p : positions)
    {
        xCLmCorner oCorner;
        oCorner.m_v3Position = p;
        oCorner.m_v3Normal = normal;
        mesh.AddCorner(oCorner);
    }
}

// A square of side size from origin in the z = origin.z plane, facing +z: two
// triangles on four shared corners, the diagonal from (size, 0) to (0, size).
inline void AddQuad(xCLmMesh& mesh, float size, xCLmMaterial* material, xCVec3 const& origin = xCVec3::Null)
{
    unsigned const c = mesh.GetCorners().GetCount();
    AddCorners(mesh, {origin, origin + xCVec3(size, 0, 0), origin + xCVec3(0, size, 0), origin + xCVec3(size, size, 0)});
    mesh.AddTriangle(c, c + 1, c + 2, material);
    mesh.AddTriangle(c + 1, c + 3, c + 2, material);
}

// A box on eight corners that all its faces share, triangles facing out.
inline void AddCube(xCLmMesh& mesh, xCVec3 const& min, xCVec3 const& size, xCLmMaterial* material)
{
    unsigned const c = mesh.GetCorners().GetCount();
    xCVec3 av3[8];
    for (unsigned i = 0; i < 8; ++i)
    {
        av3[i] = min + xCVec3(i & 4 ? size.m_fX : 0.0f, i & 2 ? size.m_fY : 0.0f, i & 1 ? size.m_fZ : 0.0f);
        xCLmCorner oCorner;
        oCorner.m_v3Position = av3[i];
        oCorner.m_v3Normal = (av3[i] - (min + size * 0.5f)).GetNormalized();
        mesh.AddCorner(oCorner);
    }
    unsigned const aauFaces[6][4] = {{0, 2, 3, 1}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 5, 7, 3}};
    xCVec3 const v3Centre = min + size * 0.5f;
    for (auto const& f : aauFaces)
    {
        xCVec3 const v3Normal = (av3[f[1]] - av3[f[0]]).Cross(av3[f[2]] - av3[f[0]]);
        bool const bOut = v3Normal.Dot(av3[f[0]] - v3Centre) > 0.0f;
        unsigned const b = bOut ? f[1] : f[3];
        unsigned const d = bOut ? f[3] : f[1];
        mesh.AddTriangle(c + f[0], c + b, c + f[2], material);
        mesh.AddTriangle(c + f[0], c + f[2], c + d, material);
    }
}

// The closed unit icosphere, one corner a vertex, normals along the positions.
inline void AddIcosphere(xCLmMesh& mesh, unsigned levels)
{
    xCTVector<xCVec3> vv3Vertices;
    xCTVector<xSTriangle> voTriangles;
    xIcosahedron::BuildSubdividedIcosphere(levels, vv3Vertices, voTriangles);
    unsigned const c = mesh.GetCorners().GetCount();
    for (xCVec3 const& p : vv3Vertices)
    {
        xCLmCorner oCorner;
        oCorner.m_v3Position = p;
        oCorner.m_v3Normal = p;
        mesh.AddCorner(oCorner);
    }
    for (xSTriangle const& t : voTriangles)
        mesh.AddTriangle(c + t.m_uA, c + t.m_uB, c + t.m_uC, nullptr);
}
} // namespace xLmTest
