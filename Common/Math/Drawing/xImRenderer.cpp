// The shapes the immediate-mode renderer builds on its primitives.
#include "Common/Math/Drawing/xImRenderer.h"

#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderModule.h"
#include "Common/Math/Meshes/xIcosahedron.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <algorithm>
#include <cmath>

namespace
{
// Breaks compound debug shapes down into lines, quads, circles and spheres and hands them to the
// renderer's basic drawing calls. Many overloads just fill in defaults or compute points, then
// forward to a fuller form. Degenerate input such as a null normal, a null direction or an
// inverted box gets a fallback axis or draws nothing. Icons and arrow heads are sized and placed
// from the renderer's eye position and camera axes, so those must match the current view before
// drawing. The frustum code relies on one fixed order of eight corners, shared by the functions
// that compute them and the path that joins them.
constexpr float c_fTinyLength = 0.000003f;
// Compared with squared lengths, so it corresponds to a length of 0.000001.
constexpr float c_fTinySquareNorm = 1e-12f;
constexpr float c_fNearestToEye = 0.1f;
// The arrow head and the icons keep their size on screen at this fraction of their distance to the eye.
constexpr float c_fScreenSizeFactor = 0.02f;

xCVec3 _xAt2d(xCVec2 const& v)
{
    return xCVec3(v.m_fX, v.m_fY, 0.0f);
}

bool _xIsValidBox(xCVec3 const& min, xCVec3 const& max)
{
    // Equal bounds pass, so a flat box or a single point still counts as valid.
    return min.m_fX <= max.m_fX && min.m_fY <= max.m_fY && min.m_fZ <= max.m_fZ;
}

// The normalised side of n × v, or +X when it is degenerate.
xCVec3 _xSide(xCVec3 const& n, xCVec3 const& v)
{
    // The product is also null when the two vectors are parallel, not just when one of them is
    // null.
    return n.Cross(v).GetNormalizedOr(c_fTinySquareNorm, xCVec3::UnitX);
}

// The at axis of a view along d: d itself, or +Y when it is nearly null.
// Nearly vertical views (a tiny horizontal part) get other side axes.
bool _xIsNearlyVertical(xCVec3 const& d)
{
    // The sum is a squared length: 0.001 means a horizontal part of about 0.03. It is not relative
    // to the length of d, so scaling d can change the answer.
    return d.m_fX * d.m_fX + d.m_fZ * d.m_fZ < 0.001f;
}

xCVec3 _xViewDirection(xCVec3 const& d)
{
    // A long vertical vector is returned as it is; +Y replaces d just when its vertical part is
    // tiny as well.
    return _xIsNearlyVertical(d) && std::fabs(d.m_fY) < 0.01f ? xCVec3::UnitY : d;
}
} // namespace

// Shapes ------------------------------------------------------------------

void xCImRenderer::DrawIcon(xIMetaItem const& item, xCVec3 const& position, float size, xEMetaIconType::Type) const
{
    if (item.HasIcon())
        DrawIcon(item.GetIcon(), position, size, xColors::White);
}

void xCImRenderer::DrawIcon(xCTResourcePtr<xCTexture> const& texture, xCVec3 const& position, float size,
                            xCColor const& color) const
{
    float fHalf = size * 0.5f;
    // Size 0 asks for a constant size on screen: at distance 50 the half size is 1, so the icon is
    // 2 units wide.
    if (size == 0.0f)
    {
        float const fDistance = (position - m_v3EyePos).GetNorm();
        // Only the automatic size has this limit; an icon with an explicit size is drawn at any
        // distance.
        if (fDistance < c_fNearestToEye)
            return;
        fHalf = c_fScreenSizeFactor * fDistance;
    }
    // Building the quad on the camera's own axes turns it to face the view. Both axes must be unit
    // length and perpendicular for the icon to get its full width.
    xCVec3 const v3Right = m_v3CamUp.Cross(m_v3CamForward) * fHalf;
    xCVec3 const v3Up = m_v3CamUp * fHalf;

    xCImDrawOpt oOpt(color);
    oOpt.SetTexture(texture);
    oOpt.m_bAlphaTest = true;
    // Outlines are the default of the options, so a textured quad has to switch them off.
    oOpt.m_bWireframe = false;
    DrawQuad(xCImVx{position - v3Right + v3Up, xCVec2(0.0f, 0.0f)}, xCImVx{position + v3Right + v3Up, xCVec2(1.0f, 0.0f)},
             xCImVx{position + v3Right - v3Up, xCVec2(1.0f, 1.0f)}, xCImVx{position - v3Right - v3Up, xCVec2(0.0f, 1.0f)},
             oOpt);
}

void xCImRenderer::DrawArrow(xCVec3 const& from, xCVec3 const& to, float headSize, xCImDrawOpt const& opt) const
{
    // The distance is taken to the tip, so the head's size follows the tip and not the start of
    // the shaft.
    float const fEyeDistance = (to - m_v3EyePos).GetNorm();
    xCVec3 const v3Dir = to - from;
    float const fLength = v3Dir.GetNorm();
    // This has to come before the division by fLength, and it also drops the null arrows that
    // DrawMatrix passes for null rows.
    if (fEyeDistance < c_fNearestToEye || fLength <= c_fTinyLength)
        return;
    xCVec3 const u = v3Dir / fLength;
    // With the tip 100 units away and a head size of 1, the head is 2 units long.
    float const s = c_fScreenSizeFactor * fEyeDistance * headSize;

    xCVec3 v3Side = u.Cross(xCVec3::UnitAll);
    // The product is null when u is parallel to UnitAll. The replacement is perpendicular to u for
    // any u, since the terms of their dot product cancel in pairs.
    if (v3Side == xCVec3::Null)
        v3Side = xCVec3(u.m_fY * 0.33f + u.m_fZ * 0.75f, -u.m_fZ - u.m_fX * 0.33f, u.m_fY - u.m_fX * 0.75f);
    v3Side = v3Side.GetSquareNorm() <= c_fTinyLength ? xCVec3::UnitX : v3Side.GetNormalized() * s;
    xCVec3 v3Side2 = v3Dir.Cross(v3Side);
    // A head size of zero makes v3Side null and so this product too; the shaft is then drawn
    // alone.
    if (v3Side2.GetNorm() <= c_fTinyLength)
    {
        xCVec3 const av3Shaft[2] = {from, to};
        DrawLine3d(xCTBuffer<xCVec3 const>(av3Shaft, 2), opt);
        return;
    }
    v3Side2 = v3Side2.GetNormalized() * s;

    // B is the centre of the head's base, s behind the tip. The barbs reach s to each side of it,
    // so the base is as wide as twice the head's length.
    xCVec3 const B = to - u * s;
    // One continuous path: the shaft, out and back along the four barbs, then the four edges and
    // two diagonals of the base. Some lines are retraced because a single strip cannot cover them
    // all otherwise.
    xCVec3 const av3Points[22] = {from,          to,           B - v3Side,    to,           B + v3Side,   to,
                                  B - v3Side2,   to,           B + v3Side2,   to,           B - v3Side,   B - v3Side2,
                                  B - v3Side,    B + v3Side2,  B + v3Side,    B - v3Side2,  B + v3Side,   B + v3Side2,
                                  B - v3Side,    B + v3Side,   B - v3Side2,   B + v3Side2};
    DrawLine3d(xCTBuffer<xCVec3 const>(av3Points, 22), opt);
}

void xCImRenderer::DrawMeshBuffer(xCTResourcePtr<xCMeshBuffer> const& buffer, xCImDrawOpt const& opt) const
{
    DrawMeshBuffer(buffer, xCMatrix4::Identity, opt);
}

void xCImRenderer::DrawTriangleMesh(xSTriangleMesh const& mesh, xCImDrawOpt const& opt) const
{
    DrawTriangleMesh(mesh, xCMatrix4::Identity, opt);
}

void xCImRenderer::DrawCircle(xCVec3 const& centre, float radius, xCVec3 const& normal, xCImDrawOpt const& opt) const
{
    // Unit axes, so that the circle has the radius asked for whatever the normal.
    xCVec3 v3AxisA = normal.Cross(xCVec3::UnitAll);
    // A normal parallel to UnitAll gives no first axis, so UnitX is crossed with it instead. A
    // null normal ends up with +X here and +Z below, which is a circle in the XZ plane.
    if (v3AxisA.GetSquareNorm() <= c_fTinySquareNorm)
        v3AxisA = _xSide(normal, xCVec3::UnitX);
    else
        v3AxisA.SelfNormalize();
    xCVec3 const v3AxisB = v3AxisA.Cross(normal).GetNormalizedOr(c_fTinySquareNorm, xCVec3::UnitZ);
    DrawCircle(centre, radius, v3AxisA, v3AxisB, opt);
}

void xCImRenderer::DrawLine3d(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const
{
    // Starting at 1 makes an empty or single-point buffer draw nothing; four points give three
    // lines.
    for (unsigned i = 1; i < points.GetCount(); ++i)
        DrawLine(points[i - 1], points[i], opt.m_fLineWidth, opt.m_oColor, opt);
}

void xCImRenderer::DrawMatrix(xCMatrix4 const& m, float length, float headSize, xCImDrawOpt const& opt) const
{
    xCColor const aColors[3] = {xColors::Red, xColors::Green, xColors::Blue};
    // Rows 0, 1 and 2 are drawn red, green and blue. Normalising them removes the matrix's scale,
    // so the arrows show directions and have the length asked for.
    xCVec3 const v3Origin = m.GetTranslation();
    for (xUInt i = 0; i < 3; ++i)
    {
        // A null row gives a null arrow, which is not drawn.
        xCVec3 const v3Axis = m.GetRow(i).GetNormalizedOr(c_fTinySquareNorm, xCVec3::Null);
        DrawArrow(v3Origin, v3Origin + v3Axis * length, headSize, xCImDrawOpt(opt, aColors[i]));
    }
}

void xCImRenderer::DrawLightStar(xCVec3 const& centre, xCColor const& color, float radius, float length,
                                 xCImDrawOpt const& opt) const
{
    // Six axis directions and twelve diagonals. The diagonals are not normalised, so with length 1
    // they reach about 1.41 from the centre.
    static constexpr xCVec3 c_av3Rays[18] = {
        {1, 0, 0},   {-1, 0, 0}, {0, 1, 0},  {0, -1, 0},  {0, 0, 1},  {0, 0, -1}, {1, 1, 0},  {1, -1, 0},  {-1, 1, 0},
        {-1, -1, 0}, {0, 1, 1},  {0, -1, 1}, {0, 1, -1},  {0, -1, -1}, {1, 0, 1},  {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
    xCImDrawOpt const oOpt(opt, color);
    DrawSphere(centre, radius, oOpt);
    for (xCVec3 const& v3Ray : c_av3Rays)
        DrawLine(centre, centre + v3Ray * length, 1.0f, color, oOpt);
}

void xCImRenderer::DrawSegments(xCTBuffer<xCVec3 const> const& points, float width, xCColor const& color,
                                xCImDrawOpt const& opt) const
{
    // Points are taken in pairs and an odd last one is ignored. Testing i + 1, rather than
    // subtracting from the unsigned count, keeps an empty buffer from wrapping round.
    for (unsigned i = 0; i + 1 < points.GetCount(); i += 2)
        DrawLine(points[i], points[i + 1], width, color, opt);
}

void xCImRenderer::DrawOBox(xCBox3 const& box, xCMatrix4 const& m, xCImDrawOpt const& opt) const
{
    // A box with any minimum above its maximum, such as one that was never extended, draws
    // nothing.
    if (_xIsValidBox(box.m_v3Min, box.m_v3Max))
        DrawOBox(box.m_v3Min, box.m_v3Max, m, opt);
}

void xCImRenderer::DrawOBox(xCOBox3 const& box, xCImDrawOpt const& opt) const
{
    // Going through the xCBox3 overload keeps its validity check.
    DrawOBox(box.m_b3Box, box.m_m4Transform, opt);
}

void xCImRenderer::DrawAABox(xCBox3 const& box, xCImDrawOpt const& opt) const
{
    if (_xIsValidBox(box.m_v3Min, box.m_v3Max))
        DrawAABox(box.m_v3Min, box.m_v3Max, opt);
}

void xCImRenderer::DrawAABoxCorners(xCBox3 const& box, float size, xCImDrawOpt const& opt) const
{
    if (_xIsValidBox(box.m_v3Min, box.m_v3Max))
        DrawAABoxCorners(box.m_v3Min, box.m_v3Max, size, opt);
}

void xCImRenderer::DrawSphere(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const
{
    xCMatrix4 m4At;
    m4At.SetTranslation(centre);
    DrawSphere(m4At, radius, opt);
}

void xCImRenderer::DrawSphereCircle(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const
{
    // Three great circles, one in each plane perpendicular to an axis, stand in for the sphere's
    // outline.
    DrawCircle(centre, radius, xCVec3::UnitX, opt);
    DrawCircle(centre, radius, xCVec3::UnitY, opt);
    DrawCircle(centre, radius, xCVec3::UnitZ, opt);
}

void xCImRenderer::DrawFrustum(xCVec3 const& eye, xCVec3 const& target, float fovDegrees, xCImDrawOpt const& opt) const
{
    xCVec3 const d = _xViewDirection(target - eye);
    // The cross product with +Y would shrink towards null for a vertical view, so +X serves as the
    // side axis there.
    xCVec3 const R = _xIsNearlyVertical(d) ? xCVec3::UnitX : xCVec3::UnitY.Cross(d).GetNormalized();
    xCVec3 const U = d.Cross(R).GetNormalized();
    // d is not normalised, so its length is the distance to the target. The angle is in degrees
    // here: 90 degrees at distance 10 gives a half height of 10 and a half width of about 13.3.
    float const t = d.GetNorm() * std::tan(fovDegrees * 0.5f * 0.017453292f);
    xCVec3 const v3Half = R * (1.3333334f * t);
    xCVec3 const v3Up = U * t;
    // The corners go round the rectangle in order, which lets the second loop join neighbours and
    // close it from 3 back to 0.
    xCVec3 const av3Corners[4] = {target + v3Half + v3Up, target - v3Half + v3Up, target - v3Half - v3Up,
                                  target + v3Half - v3Up};
    for (xCVec3 const& v3Corner : av3Corners)
        DrawLine(eye, v3Corner, opt);
    for (unsigned i = 0; i < 4; ++i)
        DrawLine(av3Corners[i], av3Corners[(i + 1) % 4], opt);
}

void xCImRenderer::DrawFrustum(xSImDrawFrustum const& frustum, xCImDrawOpt const& opt) const
{
    xSImDrawFrustumPoints oPoints;
    frustum.ComputePoints(oPoints);
    DrawFrustum(oPoints, opt);
}

void xCImRenderer::DrawFrustum(xSImDrawFrustumPoints const& points, xCImDrawOpt const& opt) const
{
    // The 15 lines cover the frustum's 12 edges, retracing 4-5, 1-2 and 6-7. This needs corners 0
    // to 3 in order round one end and corner i + 4 opposite corner i at the other.
    static constexpr unsigned c_auPath[16] = {0, 1, 2, 3, 0, 4, 7, 6, 5, 4, 5, 1, 2, 6, 7, 3};
    xCVec3 av3Line[16];
    for (unsigned i = 0; i < 16; ++i)
        av3Line[i] = points.m_av3Points[c_auPath[i]];
    DrawLine3d(xCTBuffer<xCVec3 const>(av3Line, 16), opt);
}

void xCImRenderer::DrawCone(xCCone const& cone, xCImDrawOpt const& opt) const
{
    xCVec3 const& v3Axis = cone.m_v3At;
    // The axis must be unit length: both the base centre and the second radius s2 scale with it.
    xCVec3 const Q = cone.m_v3Apex + v3Axis * cone.m_fHeight;
    // Height 2 with a half angle of 45 degrees gives a base radius of 2.
    float const r = cone.m_fHeight * std::tan(cone.m_fHalfAngle);
    // A reference parallel to the axis would give no side vector, so +X replaces +Y for a vertical
    // cone.
    xCVec3 const v3Reference = v3Axis.IsCollinear(xCVec3::UnitY) ? xCVec3::UnitX : xCVec3::UnitY;
    xCVec3 const s = _xSide(v3Axis, v3Reference) * r;
    xCVec3 const s2 = v3Axis.Cross(s);
    // The path runs down one side, across the base through its centre and back to the apex, then
    // does the same in the perpendicular plane.
    xCVec3 const av3Points[9] = {cone.m_v3Apex, Q + s, Q, Q - s, cone.m_v3Apex, Q + s2, Q, Q - s2, cone.m_v3Apex};
    DrawLine3d(xCTBuffer<xCVec3 const>(av3Points, 9), opt);
    DrawCircle(Q, r, v3Axis, opt);
}

// 2-D shapes --------------------------------------------------------------

void xCImRenderer::Draw2dPicture(xCVec2 const& min, xCVec2 const& max, xCTResourcePtr<xCTexture> const& texture,
                                 xCImDrawOpt const& opt) const
{
    Draw2dPicture(min, max, texture, nullptr, opt);
}

void xCImRenderer::Draw2dPicture(xCVec2 const& min, xCVec2 const& max, xCTResourcePtr<xCTexture> const& texture,
                                 xCVec2 const* uvs, xCImDrawOpt const& opt) const
{
    // Starting from default options and copying chosen fields means that the texture, line width
    // and depth settings in opt have no effect here.
    xCImDrawOpt oOpt;
    oOpt.SetTexture(texture);
    oOpt.m_iCullMode = opt.m_iCullMode;
    oOpt.m_bAlphaTest = opt.m_bAlphaTest;
    oOpt.m_bAdditive = opt.m_bAdditive;
    oOpt.m_oColor = opt.m_oColor;
    oOpt.m_m4Transform = opt.m_m4Transform;
    oOpt.m_bWireframe = false;
    // With blending on and depth off, the picture covers what is already drawn and leaves the
    // depth buffer alone. An additive request copied above still wins over this blend.
    oOpt.m_bBlend = true;
    oOpt.m_bDepthTest = false;
    oOpt.m_bDepthWrite = false;

    // Entry 0 belongs to (min x, max y), 1 to max, 2 to (max x, min y) and 3 to min. Coordinates
    // passed by a caller need four entries in the same order.
    xCVec2 const av2Default[4] = {xCVec2(0.0f, 1.0f), xCVec2(1.0f, 1.0f), xCVec2(1.0f, 0.0f), xCVec2(0.0f, 0.0f)};
    xCVec2 const* const pUvs = uvs ? uvs : av2Default;
    DrawQuad(xCImVx{xCVec3(min.m_fX, min.m_fY, 0.0f), pUvs[3]}, xCImVx{xCVec3(max.m_fX, min.m_fY, 0.0f), pUvs[2]},
             xCImVx{xCVec3(max.m_fX, max.m_fY, 0.0f), pUvs[1]}, xCImVx{xCVec3(min.m_fX, max.m_fY, 0.0f), pUvs[0]},
             oOpt);
}

void xCImRenderer::Draw2dLineRect(xCVec2 const& min, xCVec2 const& max, float width, xCImDrawOpt const& opt) const
{
    xCVec2 const av2Corners[4] = {min, xCVec2(max.m_fX, min.m_fY), max, xCVec2(min.m_fX, max.m_fY)};
    for (unsigned i = 0; i < 4; ++i)
        Draw2dLine(av2Corners[i], av2Corners[(i + 1) % 4], width, opt);
}

void xCImRenderer::Draw2dLine(xCVec2 const& a, xCVec2 const& b, float width, xCImDrawOpt const& opt) const
{
    DrawLine(_xAt2d(a), _xAt2d(b), width, opt.m_oColor, opt);
}

void xCImRenderer::Draw2dArrow(xCVec2 const& from, xCVec2 const& to, float headSize, xCImDrawOpt const& opt) const
{
    // The head is still scaled by the distance from the renderer's eye to the tip, which lies at z
    // = 0.
    DrawArrow(_xAt2d(from), _xAt2d(to), headSize, opt);
}

void xCImRenderer::DrawCircleXZ(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const
{
    DrawCircle(centre, radius, xCVec3::UnitX, xCVec3::UnitZ, opt);
}

void xCImRenderer::DrawCylinder(float radius, float top, float bottom, xCMatrix4 const& m,
                                xCImDrawOpt const& opt) const
{
    // The cylinder is built around the origin, so m alone places and turns it.
    DrawCylinder(xCCylinder(xCVec3::Null, radius, top, bottom), m, opt);
}

void xCImRenderer::DrawQuad(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xCVec3 const& d,
                            xCImDrawOpt const& opt) const
{
    DrawQuad(xCImVx{a, xCVec2(0.0f, 0.0f)}, xCImVx{b, xCVec2(1.0f, 0.0f)}, xCImVx{c, xCVec2(1.0f, 1.0f)},
             xCImVx{d, xCVec2(0.0f, 1.0f)}, opt);
}

void xCImRenderer::DrawQuad(xCVec3 const& centre, xCVec3 const& u, xCVec3 const& v, xCImDrawOpt const& opt) const
{
    // u and v are half extents: the quad spans twice each. The signs change one at a time so that
    // the corners go round the rim instead of crossing.
    DrawQuad(centre + u + v, centre + u - v, centre - u - v, centre - u + v, opt);
}

void xCImRenderer::DrawTriangle(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xCImDrawOpt const& opt) const
{
    xCVec2 const v2Zero(0.0f, 0.0f);
    DrawTriangle(xCImVx{a, v2Zero}, xCImVx{b, v2Zero}, xCImVx{c, v2Zero}, opt);
}

void xCImRenderer::DrawLine3d(xCLine3d const& line, xCImDrawOpt const& opt) const
{
    DrawLine3d(line.GetPoints(), opt);
}

void xCImRenderer::DrawIcosahedron(xCImDrawOpt const& opt) const
{
    if (!opt.m_bWireframe)
        return;
    xCTBuffer<xCVec3 const> const oVertices = xIcosahedron::GetVertices();
    // Each edge once: from its lower index to its higher one.
    xCVec3 av3Segments[60];
    unsigned uCount = 0;
    for (xSTriangle const& oTriangle : xIcosahedron::GetTriangles())
        for (unsigned i = 0; i < 3 && uCount < 60; ++i)
        {
            xUInt32 const uFrom = oTriangle[i], uTo = oTriangle[(i + 1) % 3];
            // Neighbouring triangles with the same winding run through their shared edge in
            // opposite directions, so this keeps one of the two. The 20 triangles give 60 directed
            // edges, hence 30 lines and the 60 points the array holds.
            if (uFrom >= uTo)
                continue;
            av3Segments[uCount++] = oVertices[uFrom];
            av3Segments[uCount++] = oVertices[uTo];
        }
    DrawSegments(xCTBuffer<xCVec3 const>(av3Segments, uCount), opt.m_fLineWidth, opt.m_oColor, opt);
}

void xCImRenderer::Draw2dQuad(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c, xCVec2 const& d,
                              xCImDrawOpt const& opt) const
{
    DrawQuad(_xAt2d(a), _xAt2d(b), _xAt2d(c), _xAt2d(d), opt);
}

void xCImRenderer::Draw2dCircle(xCVec2 const& centre, float radius, xCImDrawOpt const& opt) const
{
    DrawCircle(_xAt2d(centre), radius, xCVec3::UnitX, xCVec3::UnitY, opt);
}

void xCImRenderer::Draw2dFlatArrow(xCVec2 const& from, xCVec2 const& to, xCColor const& color, float width,
                                   float headWidth, float headLength) const
{
    DrawFlatArrow(_xAt2d(from), _xAt2d(to), xCVec3::UnitZ, color, width, headWidth, headLength);
}

// Flat markers ------------------------------------------------------------

void xCImRenderer::DrawFlatArrow(xCVec3 const& from, xCVec3 const& to, xCVec3 const& normal, xCColor const& color,
                                 float width, float headWidth, float headLength) const
{
    xCVec3 const v3Dir = to - from;
    // The squared length is tested, so arrows shorter than about 0.0017 count as null; they point
    // along +Z with length 0.
    bool const bNull = v3Dir.GetSquareNorm() <= c_fTinyLength;
    xCVec3 const u = bNull ? xCVec3::UnitZ : v3Dir.GetNormalized();
    float const fLength = bNull ? 0.0f : v3Dir.GetNorm();
    xCVec3 const v3Side = _xSide(normal, u);
    // H is where the shaft meets the head: an arrow of length 5 with a head of 1 has it 4 units
    // from the start.
    xCVec3 const H = from + u * (fLength - headLength);
    xCVec3 const w = v3Side * (width * 0.5f), hw = v3Side * (headWidth * 0.5f);
    // Seven lines trace the outline, up one side, round the tip and down the other; the last point
    // repeats the first to close it.
    xCVec3 const av3Points[8] = {from + w, H + w, H + hw, to, H - hw, H - w, from - w, from + w};
    DrawLine3d(xCTBuffer<xCVec3 const>(av3Points, 8), xCImDrawOpt(color));
}

void xCImRenderer::DrawFlatStroke(xCVec3 const& centre, xCVec3 const& direction, xCVec3 const& normal,
                                  xCColor const& color, float width, float length) const
{
    // The direction is used unnormalised, so it must be unit length for the stroke to have the
    // given length; the width does not depend on that.
    xCVec3 const L = direction * (length * 0.5f);
    xCVec3 const W = _xSide(normal, direction) * (width * 0.5f);
    // The stroke is a triangle that tapers from two tail corners to a tip at centre + L.
    xCVec3 const av3Points[4] = {centre - L + W, centre + L, centre - L - W, centre - L + W};
    DrawLine3d(xCTBuffer<xCVec3 const>(av3Points, 4), xCImDrawOpt(color));
}

void xCImRenderer::DrawFlatYCone(xCVec3 const& centre, xCVec3 const& direction, xCColor const& color, float radius,
                                 float angle) const
{
    // The heading is measured from +Z towards +X and expects a unit, horizontal direction. The
    // clamp keeps a component that rounding pushed past 1 from giving an invalid arc cosine.
    float fHeading = xACos(std::clamp(direction.m_fZ, -1.0f, 1.0f));
    // The arc cosine cannot tell left from right: for (-1, 0, 0) it gives pi / 2, and the sign of
    // x turns that into -pi / 2.
    if (direction.m_fX < 0.0f)
        fHeading = -fHeading;
    xCImDrawOpt const oOpt(color);
    auto const RimPoint = [&](unsigned i) {
        // The arc is centred on the heading: i = 0 is half the angle before it, 8 the heading
        // itself and 16 half the angle after it. The angle is in radians.
        float const fTheta = fHeading - angle * 0.5f + angle * (float(i) / 16.0f);
        return centre + xCVec3(std::sin(fTheta), 0.0f, std::cos(fTheta)) * radius;
    };
    DrawLine(centre, RimPoint(0), 0.1f, color, oOpt);
    for (unsigned i = 0; i < 16; ++i)
        DrawLine(RimPoint(i), RimPoint(i + 1), 0.1f, color, oOpt);
    DrawLine(RimPoint(16), centre, 0.1f, color, oOpt);
}

void xCImRenderer::DrawLineGauge(float value, float maximum, float length, xCVec3 const& centre,
                                 xCVec3 const& direction, xCColor const& restColor, xCColor const& fillColor) const
{
    xCVec3 const v3Start = centre - direction * (length * 0.5f);
    xCVec3 const v3End = centre + direction * (length * 0.5f);
    // An empty gauge rather than a division by zero.
    float const fFill = maximum != 0.0f ? value / maximum : 0.0f;
    // A value of 3 out of 12 on a gauge of length 2 ends the fill 0.5 from the start. The
    // direction must be unit length for the bar to have that length.
    xCVec3 const v3Fill = v3Start + direction * (fFill * length);
    DrawLine(v3Start, v3Fill, 0.1f, fillColor, xCImDrawOpt(fillColor));
    DrawLine(v3Fill, v3End, 0.1f, restColor, xCImDrawOpt(restColor));
}

void xCImRenderer::AddAnimatedSphere(xCVec3 const& from, xCVec3 const& to, float startRadius, float endRadius,
                                     float duration, xCColor const& color)
{
    // Without a module instance the request is dropped.
    if (xCImRenderModule* const pModule = xCImRenderModule::GetInstance())
        pModule->AddAnimatedSphere(from, to, startRadius, endRadius, duration, color);
}

// Frustums ----------------------------------------------------------------

xSImDrawFrustum::xSImDrawFrustum(xCVec3 const& position, xCVec3 const& direction, float fov, float roll,
                                 float nearDist, float farDist)
    : m_fNear(nearDist), m_fFar(farDist), m_fFov(fov), m_fRoll(roll)
{
    // The rotation step writes rows 0 to 2 and leaves this translation in place. It also reads
    // m_fRoll, which the initialiser list has already set.
    m_m4Pose.SetTranslation(position);
    ComputeTransformRotation(direction);
}

void xSImDrawFrustum::ComputeTransformRotation(xCVec3 const& direction)
{
    xCVec3 const v3At = _xViewDirection(direction).GetNormalized();
    // For a nearly vertical direction +Y is almost parallel to the view, so the side axis comes
    // from +X instead.
    xCVec3 v3Right = (_xIsNearlyVertical(direction) ? v3At.Cross(xCVec3::UnitX) : xCVec3::UnitY.Cross(v3At))
                         .GetNormalized();
    xCVec3 v3Up = v3At.Cross(v3Right).GetNormalized();
    if (m_fRoll != 0.0f)
    {
        float const c = std::cos(m_fRoll), s = std::sin(m_fRoll);
        // Right and up turn together within the plane across the view: a roll of pi / 2 makes the
        // new right the old up and the new up the old right reversed. The temporary is needed
        // because the next line still reads the unrolled right.
        xCVec3 const v3Rolled = v3Right * c + v3Up * s;
        v3Up = v3Up * c - v3Right * s;
        v3Right = v3Rolled;
    }
    m_m4Pose.SetRow(0, v3Right);
    m_m4Pose.SetRow(1, v3Up);
    m_m4Pose.SetRow(2, v3At);
}

void xSImDrawFrustum::ComputePoints(xSImDrawFrustumPoints& out) const
{
    xCVec3 const R = m_m4Pose.GetRow(0), U = m_m4Pose.GetRow(1), A = m_m4Pose.GetRow(2), P = m_m4Pose.GetRow(3);
    float const afDistances[2] = {m_fNear, m_fFar};
    for (unsigned i = 0; i < 2; ++i)
    {
        float const d = afDistances[i];
        // h is half the height at distance d. This angle is in radians, unlike the degrees of the
        // eye and target overload of DrawFrustum: pi / 2 at distance 10 gives 10.
        float const h = d * std::tan(m_fFov * 0.5f);
        xCVec3 const M = P + A * d, hU = U * h, wR = R * (h * m_fAspect);
        // Corners 0 to 3 are at the near distance and 4 to 7 at the far one.
        xCVec3* const pOut = out.m_av3Points + 4 * i;
        // Both ends go round in the same order, so corner i + 4 lies beyond corner i, as the path
        // in DrawFrustum expects.
        pOut[0] = M + hU + wR;
        pOut[1] = M + hU - wR;
        pOut[2] = M - hU - wR;
        pOut[3] = M - hU + wR;
    }
}

void xSImDrawFrustumPoints::ComputeFromFrustum(xCFrustum const& frustum)
{
    // Each corner is the point where three planes meet. Planes 4 and 5 hold four corners each, and
    // corners joined by an edge share two planes, which keeps the order usable by the same drawing
    // path.
    static constexpr unsigned c_aauPlanes[8][3] = {{1, 2, 4}, {0, 2, 4}, {0, 3, 4}, {1, 3, 4},
                                                   {1, 2, 5}, {0, 2, 5}, {0, 3, 5}, {1, 3, 5}};
    for (unsigned i = 0; i < 8; ++i)
    {
        unsigned const* const pPlanes = c_aauPlanes[i];
        frustum.GetPlane(pPlanes[0])
            .ComputeIntersectionWithPlanes(frustum.GetPlane(pPlanes[1]), frustum.GetPlane(pPlanes[2]), m_av3Points[i]);
    }
}
