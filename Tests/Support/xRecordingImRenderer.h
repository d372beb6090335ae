// An immediate-mode renderer that records its drawing calls, for the tests
// of debug drawing: the call's name, its points then its numbers in argument
// order, its matrix, its colour (the options' unless the call takes one), its
// options, text and object. m_aCalls holds what the callers asked for (the
// outermost calls); m_aPrimitives every primitive that reached the back end,
// the ones the base built for a shape included.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <string>
#include <vector>

namespace xRenderTest
{
// Turns each drawing call into an xSDrawCall and sorts it by who made it. The overrides build the
// record with _Call, _TextCall or _VertexCall, then pass it to _Primitive, where the path ends, or
// to _Built, which also runs the base implementation. What the base draws comes back through these
// same virtual methods while m_uDepth is above zero, and that counter decides whether a call
// counts as the caller's own. The records copy points, numbers, options and text, but keep objects
// by address only.
struct xSDrawCall
{
    // Usually the method's name, with a suffix where overloads must be told apart, such as
    // DrawQuadVx. Overloads that record the same layout may share a name.
    std::string m_sName;
    // Three floats per point, then the numbers: a call with two points has its first number at
    // index 6.
    std::vector<float> m_afValues;
    xCMatrix4 m_m4Matrix;
    xCColor m_oColor;
    // For comparing addresses only, since the object may be gone after the call. For an argument
    // that is a resource pointer, this is the address of that pointer, not of the resource.
    void const* m_pObject = nullptr;
    xCImDrawOpt m_oOpt;
    std::string m_sText;

    // The i-th point among the values.
    xCVec3 GetPoint(unsigned i) const
    {
        // Point 1 is read from values 3 to 5. The index must stay below the number of points, as
        // the numbers behind them would be read as coordinates. It does not suit the Vx records,
        // which hold five floats per vertex.
        return xCVec3(m_afValues[3 * i], m_afValues[3 * i + 1], m_afValues[3 * i + 2]);
    }
};

class xCRecordingImRenderer : public xCImRenderer
{
public:
    // Both lists are mutable because the drawing methods are const.
    mutable std::vector<xSDrawCall> m_aCalls;
    mutable std::vector<xSDrawCall> m_aPrimitives;

    // The primitives of one name.
    std::vector<xSDrawCall> GetPrimitives(std::string const& name) const
    {
        // Looks through m_aPrimitives only, so a shape the base builds is not found under its own
        // name unless a primitive shares it. The order of drawing is kept.
        std::vector<xSDrawCall> aFound;
        for (xSDrawCall const& rCall : m_aPrimitives)
            if (rCall.m_sName == name)
                aFound.push_back(rCall);
        return aFound;
    }
    void Clear() const
    {
        // Empties the two lists; the view-projection and its flag stay as they were.
        m_aCalls.clear();
        m_aPrimitives.clear();
    }

    // The last view-projection given, and whether one was.
    void SetViewProjection(xCMatrix4 const& viewProjection) override
    {
        // Each call replaces the matrix, and the flag stays set from the first call on.
        m_m4ViewProjection = viewProjection;
        m_bHasViewProjection = true;
    }
    xCMatrix4 m_m4ViewProjection = xCMatrix4::Identity;
    bool m_bHasViewProjection = false;

    // Primitives -----------------------------------------------------------
    void DrawSphere(xCMatrix4 const& m, float radius, xCImDrawOpt const& opt) const override
    {
        // The position is part of the matrix, so the radius is value 0 and there are no points.
        _Primitive(_Call("DrawSphere", {}, {radius}, m, opt));
    }
    void DrawTriangleMesh(xSTriangleMesh const& mesh, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        // The mesh is known by its address alone; its vertices are not copied.
        _Primitive(_Call("DrawTriangleMesh", {}, {}, m, opt, &mesh));
    }
    void DrawMeshBuffer(xCTResourcePtr<xCMeshBuffer> const& buffer, xCMatrix4 const& m,
                        xCImDrawOpt const& opt) const override
    {
        // This is the address of the resource pointer passed in, so a test compares it with the
        // address of its own pointer variable.
        _Primitive(_Call("DrawMeshBuffer", {}, {}, m, opt, &buffer));
    }
    // The axes follow the centre among the points.
    void DrawCircle(xCVec3 const& centre, float radius, xCVec3 const& axisA, xCVec3 const& axisB,
                    xCImDrawOpt const& opt) const override
    {
        // Named apart from the overload that takes a normal. The centre is point 0, the axes are
        // points 1 and 2, and the radius is value 9.
        _Primitive(_Call("DrawCircleAxes", {centre, axisA, axisB}, {radius}, xCMatrix4::Identity, opt));
    }
    void DrawArc(xSImDrawArc const& arc) const override
    {
        // Only the value and the flag are copied, as values 0 and 1; the rest is reachable through
        // the object address while the call lasts. The options pointer must not be null.
        _Primitive(_Call("DrawArc", {}, {arc.m_fValue, arc.m_bFlag ? 1.0f : 0.0f}, xCMatrix4::Identity, *arc.m_pOpt,
                         &arc));
    }
    void DrawPie(xSImDrawArc const& arc) const override
    {
        // Has the same layout as DrawArc, so only the name tells them apart.
        _Primitive(_Call("DrawPie", {}, {arc.m_fValue, arc.m_bFlag ? 1.0f : 0.0f}, xCMatrix4::Identity, *arc.m_pOpt,
                         &arc));
    }
    void DrawCylinder(xCCylinder const& c, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        // The suffix separates this from the overload with loose numbers. Here the centre comes
        // first, so radius, top and bottom are values 3 to 5.
        _Primitive(_Call("DrawCylinderOf", {c.m_v3Center}, {c.m_fRadius, c.m_fTop, c.m_fBottom}, m, opt));
    }
    // Each vertex gives its position then its texture coordinate.
    void DrawQuad(xCImVx const& a, xCImVx const& b, xCImVx const& c, xCImVx const& d,
                  xCImDrawOpt const& opt) const override
    {
        // Four vertices of five floats make 20 values; the third vertex starts at value 10.
        _Primitive(_VertexCall("DrawQuadVx", {a, b, c, d}, opt));
    }
    void DrawTriangle(xCImVx const& a, xCImVx const& b, xCImVx const& c, xCImDrawOpt const& opt) const override
    {
        // Makes 15 values. The second vertex has its position at 5 to 7 and its texture coordinate
        // at 8 and 9.
        _Primitive(_VertexCall("DrawTriangleVx", {a, b, c}, opt));
    }
    void DrawPolygon(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const override
    {
        // No numbers follow the points, so the point count is the number of values divided by
        // three.
        _Primitive(_Call("DrawPolygon", _Points(points), {}, xCMatrix4::Identity, opt));
    }
    void DrawIcon(xCTStr<char> const& iconFile, xCVec3 const& position, float size,
                  xCColor const& color) const override
    {
        // The colour reaches the record through options made from it, and the file name is kept as
        // the text.
        xSDrawCall oCall = _Call("DrawIconFile", {position}, {size}, xCMatrix4::Identity, xCImDrawOpt(color));
        oCall.m_sText = iconFile.Sz();
        _Primitive(oCall);
    }
    // The colour argument follows the width among the numbers.
    void DrawLine(xCVec3 const& a, xCVec3 const& b, float width, xCColor const& color,
                  xCImDrawOpt const& opt) const override
    {
        // The width is value 6 and the colour argument is values 7 to 10, while m_oColor still
        // holds the colour of the options. The two can differ.
        _Primitive(_Call("DrawLine", {a, b}, {width, color.m_fR, color.m_fG, color.m_fB, color.m_fA},
                         xCMatrix4::Identity, opt));
    }
    void DrawLine(xCVec3 const& a, xCVec3 const& b, xCImDrawOpt const& opt) const override
    {
        // Takes no width or colour of its own, so the record has just six values.
        _Primitive(_Call("DrawLineOpt", {a, b}, {}, xCMatrix4::Identity, opt));
    }
    void DrawPoints(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const override
    {
        // Laid out like DrawPolygon, with nothing behind the points.
        _Primitive(_Call("DrawPoints", _Points(points), {}, xCMatrix4::Identity, opt));
    }
    void DrawOBox(xCVec3 const& min, xCVec3 const& max, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        // The corners are stored as given, with the matrix beside them and not applied.
        _Primitive(_Call("DrawOBox", {min, max}, {}, m, opt));
    }
    void DrawAABox(xCVec3 const& min, xCVec3 const& max, xCImDrawOpt const& opt) const override
    {
        // Gives the same record as the overload for a box object, so a test can expect one form
        // for both.
        _Primitive(_Call("DrawAABox", {min, max}, {}, xCMatrix4::Identity, opt));
    }
    void DrawAABoxCorners(xCVec3 const& min, xCVec3 const& max, float size, xCImDrawOpt const& opt) const override
    {
        // The size is value 6, behind the two corners.
        _Primitive(_Call("DrawAABoxCorners", {min, max}, {size}, xCMatrix4::Identity, opt));
    }
    void DrawFacing3dText(xCTStr<char> const& text, xCFont const& font, xCVec3 const& position, float size,
                          xCColor const& color) const override
    {
        // The object is the font itself in this overload.
        _Primitive(_TextCall("DrawFacing3dText", text, {position}, {size}, xCImDrawOpt(color), &font));
    }
    void DrawFacing3dText(xCTStr<char> const& text, xCTResourcePtr<xCFont> const& font, xCVec3 const& position,
                          float size, xCColor const& color) const override
    {
        // Here the object is the address of the resource pointer that holds the font, although the
        // name and values match the other overload.
        _Primitive(_TextCall("DrawFacing3dText", text, {position}, {size}, xCImDrawOpt(color), &font));
    }
    void Draw3dTextInBox(xCTStr<char> const& text, xCVec3 const& min, xCVec3 const& max, xEGfxAlign::Type horizontal,
                         xEGfxAlign::Type vertical, bool flag, xCTResourcePtr<xCFont> const& font, float value,
                         bool flag2, xCImDrawOpt const& opt) const override
    {
        // Alignments are stored as the float of their enum value and flags as 1 or 0. Behind the
        // corners come horizontal at 6, vertical at 7, the first flag at 8, the value at 9 and the
        // second flag at 10.
        _Primitive(_TextCall("Draw3dTextInBox", text, {min, max},
                             {float(horizontal), float(vertical), flag ? 1.0f : 0.0f, value, flag2 ? 1.0f : 0.0f},
                             opt, &font));
    }
    void Draw3dTextInBox(xCTStr<char> const& text, xCVec3 const& min, xCVec3 const& max, xEGfxAlign::Type horizontal,
                         xEGfxAlign::Type vertical, bool flag, xCFont const& font, float value, bool flag2,
                         xCImDrawOpt const& opt) const override
    {
        // Uses the same value order as the overload above, with the font's own address as the
        // object.
        _Primitive(_TextCall("Draw3dTextInBox", text, {min, max},
                             {float(horizontal), float(vertical), flag ? 1.0f : 0.0f, value, flag2 ? 1.0f : 0.0f},
                             opt, &font));
    }

    // Shapes the base builds -------------------------------------------------
    void DrawIcon(xIMetaItem const& item, xCVec3 const& position, float size,
                  xEMetaIconType::Type kind) const override
    {
        // The base is called by its qualified name in this and the following shapes; a plain call
        // would be dispatched back to the same override without end. The call has no colour, so
        // default options are recorded, and the icon kind is value 4.
        _Built(_Call("DrawIconItem", {position}, {size, float(kind)}, xCMatrix4::Identity, xCImDrawOpt(), &item),
               [&] { xCImRenderer::DrawIcon(item, position, size, kind); });
    }
    void DrawIcon(xCTResourcePtr<xCTexture> const& texture, xCVec3 const& position, float size,
                  xCColor const& color) const override
    {
        // The tint is recorded as the options' colour, and the texture by the address of its
        // resource pointer.
        _Built(_Call("DrawIconTexture", {position}, {size}, xCMatrix4::Identity, xCImDrawOpt(color), &texture),
               [&] { xCImRenderer::DrawIcon(texture, position, size, color); });
    }
    void DrawArrow(xCVec3 const& from, xCVec3 const& to, float headSize, xCImDrawOpt const& opt) const override
    {
        // The head size is value 6.
        _Built(_Call("DrawArrow", {from, to}, {headSize}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawArrow(from, to, headSize, opt); });
    }
    void DrawMeshBuffer(xCTResourcePtr<xCMeshBuffer> const& buffer, xCImDrawOpt const& opt) const override
    {
        // Shares its name with the overload that takes a matrix and records the identity in place
        // of one.
        _Built(_Call("DrawMeshBuffer", {}, {}, xCMatrix4::Identity, opt, &buffer),
               [&] { xCImRenderer::DrawMeshBuffer(buffer, opt); });
    }
    void DrawTriangleMesh(xSTriangleMesh const& mesh, xCImDrawOpt const& opt) const override
    {
        // As with mesh buffers, the form without a matrix records the identity under the same
        // name.
        _Built(_Call("DrawTriangleMesh", {}, {}, xCMatrix4::Identity, opt, &mesh),
               [&] { xCImRenderer::DrawTriangleMesh(mesh, opt); });
    }
    void DrawCircle(xCVec3 const& centre, float radius, xCVec3 const& normal, xCImDrawOpt const& opt) const override
    {
        // The normal is stored as point 1 although it is a direction; the radius is value 6.
        _Built(_Call("DrawCircle", {centre, normal}, {radius}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawCircle(centre, radius, normal, opt); });
    }
    void DrawLine3d(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const override
    {
        // Has as many points as the caller gave and no numbers behind them.
        _Built(_Call("DrawLine3d", _Points(points), {}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawLine3d(points, opt); });
    }
    void DrawMatrix(xCMatrix4 const& m, float length, float headSize, xCImDrawOpt const& opt) const override
    {
        // The drawn matrix is the record's matrix, so length and head size are values 0 and 1.
        _Built(_Call("DrawMatrix", {}, {length, headSize}, m, opt),
               [&] { xCImRenderer::DrawMatrix(m, length, headSize, opt); });
    }
    void DrawLightStar(xCVec3 const& centre, xCColor const& color, float radius, float length,
                       xCImDrawOpt const& opt) const override
    {
        // The record's options combine the caller's with the colour argument, while the base
        // receives the two separately. Radius and length are values 3 and 4.
        _Built(_Call("DrawLightStar", {centre}, {radius, length}, xCMatrix4::Identity, xCImDrawOpt(opt, color)),
               [&] { xCImRenderer::DrawLightStar(centre, color, radius, length, opt); });
    }
    void DrawSegments(xCTBuffer<xCVec3 const> const& points, float width, xCColor const& color,
                      xCImDrawOpt const& opt) const override
    {
        // The width comes after a varying number of points: with four points it is value 12.
        _Built(_Call("DrawSegments", _Points(points), {width}, xCMatrix4::Identity, xCImDrawOpt(opt, color)),
               [&] { xCImRenderer::DrawSegments(points, width, color, opt); });
    }
    void DrawOBox(xCBox3 const& box, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        // Matches the record of the overload that takes two corners.
        _Built(_Call("DrawOBox", {box.m_v3Min, box.m_v3Max}, {}, m, opt),
               [&] { xCImRenderer::DrawOBox(box, m, opt); });
    }
    void DrawOBox(xCOBox3 const& box, xCImDrawOpt const& opt) const override
    {
        // The matrix comes from the box itself, which gives the same layout as the other DrawOBox
        // forms.
        _Built(_Call("DrawOBox", {box.m_b3Box.m_v3Min, box.m_b3Box.m_v3Max}, {}, box.m_m4Transform, opt),
               [&] { xCImRenderer::DrawOBox(box, opt); });
    }
    void DrawAABox(xCBox3 const& box, xCImDrawOpt const& opt) const override
    {
        _Built(_Call("DrawAABox", {box.m_v3Min, box.m_v3Max}, {}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawAABox(box, opt); });
    }
    void DrawAABoxCorners(xCBox3 const& box, float size, xCImDrawOpt const& opt) const override
    {
        // Like the form with two corners, this has the size at value 6.
        _Built(_Call("DrawAABoxCorners", {box.m_v3Min, box.m_v3Max}, {size}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawAABoxCorners(box, size, opt); });
    }
    void DrawSphere(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const override
    {
        // The centre is moved into a matrix so that the record looks like the one of the matrix
        // overload. Tests read the position from m_m4Matrix, not from GetPoint.
        xCMatrix4 m4At;
        m4At.SetTranslation(centre);
        _Built(_Call("DrawSphere", {}, {radius}, m4At, opt), [&] { xCImRenderer::DrawSphere(centre, radius, opt); });
    }
    void DrawSphereCircle(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const override
    {
        // Unlike DrawSphere, this keeps the centre as point 0, which puts the radius at value 3.
        _Built(_Call("DrawSphereCircle", {centre}, {radius}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawSphereCircle(centre, radius, opt); });
    }
    void DrawFrustum(xCVec3 const& eye, xCVec3 const& target, float fovDegrees, xCImDrawOpt const& opt) const override
    {
        // The angle is value 6, behind the eye and the target.
        _Built(_Call("DrawFrustum", {eye, target}, {fovDegrees}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawFrustum(eye, target, fovDegrees, opt); });
    }
    // The pose, then near, far, aspect, field of view and roll.
    void DrawFrustum(xSImDrawFrustum const& f, xCImDrawOpt const& opt) const override
    {
        // No points are stored because the pose is the matrix, so near is value 0 and roll is
        // value 4.
        _Built(_Call("DrawFrustumPose", {}, {f.m_fNear, f.m_fFar, f.m_fAspect, f.m_fFov, f.m_fRoll}, f.m_m4Pose, opt),
               [&] { xCImRenderer::DrawFrustum(f, opt); });
    }
    void DrawFrustum(xSImDrawFrustumPoints const& points, xCImDrawOpt const& opt) const override
    {
        // Reads exactly eight points, which makes 24 values.
        _Built(_Call("DrawFrustumPoints", std::vector<xCVec3>(points.m_av3Points, points.m_av3Points + 8), {},
                     xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawFrustum(points, opt); });
    }
    void DrawCone(xCCone const& c, xCImDrawOpt const& opt) const override
    {
        // Apex and direction are points 0 and 1, height is value 6 and the half angle value 7.
        _Built(_Call("DrawCone", {c.m_v3Apex, c.m_v3At}, {c.m_fHeight, c.m_fHalfAngle}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawCone(c, opt); });
    }
    void Draw2dPicture(xCVec2 const& min, xCVec2 const& max, xCTResourcePtr<xCTexture> const& texture,
                       xCImDrawOpt const& opt) const override
    {
        // 2-D points are widened to three floats so that GetPoint works for them too; the x of the
        // second corner is therefore value 3, not 2.
        _Built(_Call("Draw2dPicture", {xCVec3(min), xCVec3(max)}, {}, xCMatrix4::Identity, opt, &texture),
               [&] { xCImRenderer::Draw2dPicture(min, max, texture, opt); });
    }
    void Draw2dPicture(xCVec2 const& min, xCVec2 const& max, xCTResourcePtr<xCTexture> const& texture,
                       xCVec2 const* uvs, xCImDrawOpt const& opt) const override
    {
        // The texture coordinates go to the base but not into this record, which looks the same as
        // that of the overload without them.
        _Built(_Call("Draw2dPicture", {xCVec3(min), xCVec3(max)}, {}, xCMatrix4::Identity, opt, &texture),
               [&] { xCImRenderer::Draw2dPicture(min, max, texture, uvs, opt); });
    }
    void Draw2dLineRect(xCVec2 const& min, xCVec2 const& max, float width, xCImDrawOpt const& opt) const override
    {
        _Built(_Call("Draw2dLineRect", {xCVec3(min), xCVec3(max)}, {width}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::Draw2dLineRect(min, max, width, opt); });
    }
    void Draw2dLine(xCVec2 const& a, xCVec2 const& b, float width, xCImDrawOpt const& opt) const override
    {
        _Built(_Call("Draw2dLine", {xCVec3(a), xCVec3(b)}, {width}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::Draw2dLine(a, b, width, opt); });
    }
    void Draw2dArrow(xCVec2 const& from, xCVec2 const& to, float headSize, xCImDrawOpt const& opt) const override
    {
        _Built(_Call("Draw2dArrow", {xCVec3(from), xCVec3(to)}, {headSize}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::Draw2dArrow(from, to, headSize, opt); });
    }
    void DrawCircleXZ(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const override
    {
        // There is no normal to store, so the radius directly follows the centre as value 3.
        _Built(_Call("DrawCircleXZ", {centre}, {radius}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawCircleXZ(centre, radius, opt); });
    }
    void DrawCylinder(float radius, float top, float bottom, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        // The matrix places the cylinder, so radius, top and bottom are values 0 to 2, not 3 to 5
        // as in DrawCylinderOf.
        _Built(_Call("DrawCylinder", {}, {radius, top, bottom}, m, opt),
               [&] { xCImRenderer::DrawCylinder(radius, top, bottom, m, opt); });
    }
    void DrawQuad(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xCVec3 const& d,
                  xCImDrawOpt const& opt) const override
    {
        // Stores positions only, 12 values in all, so GetPoint works here but not for DrawQuadVx.
        _Built(_Call("DrawQuad", {a, b, c, d}, {}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawQuad(a, b, c, d, opt); });
    }
    void DrawQuad(xCVec3 const& centre, xCVec3 const& u, xCVec3 const& v, xCImDrawOpt const& opt) const override
    {
        // The second and third points are the vectors u and v, not corners; the separate name
        // keeps a test from reading them as such.
        _Built(_Call("DrawQuadCentred", {centre, u, v}, {}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawQuad(centre, u, v, opt); });
    }
    void DrawTriangle(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xCImDrawOpt const& opt) const override
    {
        _Built(_Call("DrawTriangle", {a, b, c}, {}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawTriangle(a, b, c, opt); });
    }
    void DrawLine3d(xCLine3d const& line, xCImDrawOpt const& opt) const override
    {
        // Takes the points out of the line object, so the record equals that of the overload given
        // the points directly.
        _Built(_Call("DrawLine3d", _Points(line.GetPoints()), {}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawLine3d(line, opt); });
    }
    void DrawIcosahedron(xCImDrawOpt const& opt) const override
    {
        // Has no points or numbers, so two such calls differ only in their options.
        _Built(_Call("DrawIcosahedron", {}, {}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::DrawIcosahedron(opt); });
    }
    void Draw2dQuad(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c, xCVec2 const& d,
                    xCImDrawOpt const& opt) const override
    {
        _Built(_Call("Draw2dQuad", {xCVec3(a), xCVec3(b), xCVec3(c), xCVec3(d)}, {}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::Draw2dQuad(a, b, c, d, opt); });
    }
    void Draw2dCircle(xCVec2 const& centre, float radius, xCImDrawOpt const& opt) const override
    {
        _Built(_Call("Draw2dCircle", {xCVec3(centre)}, {radius}, xCMatrix4::Identity, opt),
               [&] { xCImRenderer::Draw2dCircle(centre, radius, opt); });
    }
    void Draw2dFlatArrow(xCVec2 const& from, xCVec2 const& to, xCColor const& color, float width, float headWidth,
                         float headLength) const override
    {
        // The colour argument becomes the record's options. Width, head width and head length are
        // values 6 to 8.
        _Built(_Call("Draw2dFlatArrow", {xCVec3(from), xCVec3(to)}, {width, headWidth, headLength},
                     xCMatrix4::Identity, xCImDrawOpt(color)),
               [&] { xCImRenderer::Draw2dFlatArrow(from, to, color, width, headWidth, headLength); });
    }
    void DrawFlatArrow(xCVec3 const& from, xCVec3 const& to, xCVec3 const& normal, xCColor const& color, float width,
                       float headWidth, float headLength) const override
    {
        // The normal adds a third point, so the widths and the length start at value 9 here, not
        // at 6 as in the 2-D form.
        _Built(_Call("DrawFlatArrow", {from, to, normal}, {width, headWidth, headLength}, xCMatrix4::Identity,
                     xCImDrawOpt(color)),
               [&] { xCImRenderer::DrawFlatArrow(from, to, normal, color, width, headWidth, headLength); });
    }
    void DrawFlatStroke(xCVec3 const& centre, xCVec3 const& direction, xCVec3 const& normal, xCColor const& color,
                        float width, float length) const override
    {
        // The direction and the normal are stored as points too, which puts the width at value 9
        // and the length at 10.
        _Built(_Call("DrawFlatStroke", {centre, direction, normal}, {width, length}, xCMatrix4::Identity,
                     xCImDrawOpt(color)),
               [&] { xCImRenderer::DrawFlatStroke(centre, direction, normal, color, width, length); });
    }
    void DrawFlatYCone(xCVec3 const& centre, xCVec3 const& direction, xCColor const& color, float radius,
                       float angle) const override
    {
        // Only two points are stored, so the radius is value 6 and the angle value 7.
        _Built(_Call("DrawFlatYCone", {centre, direction}, {radius, angle}, xCMatrix4::Identity, xCImDrawOpt(color)),
               [&] { xCImRenderer::DrawFlatYCone(centre, direction, color, radius, angle); });
    }
    // The colour is the fill colour.
    void DrawLineGauge(float value, float maximum, float length, xCVec3 const& centre, xCVec3 const& direction,
                       xCColor const& restColor, xCColor const& fillColor) const override
    {
        // The rest colour goes to the base but not into the record. The value, its maximum and the
        // length are values 6 to 8.
        _Built(_Call("DrawLineGauge", {centre, direction}, {value, maximum, length}, xCMatrix4::Identity,
                     xCImDrawOpt(fillColor)),
               [&] { xCImRenderer::DrawLineGauge(value, maximum, length, centre, direction, restColor, fillColor); });
    }

private:
    static std::vector<xCVec3> _Points(xCTBuffer<xCVec3 const> const& points)
    {
        // Copied so that the record outlives the caller's buffer.
        return std::vector<xCVec3>(points.begin(), points.end());
    }
    static xSDrawCall _Call(char const* name, std::vector<xCVec3> const& points, std::vector<float> const& numbers,
                            xCMatrix4 const& m, xCImDrawOpt const& opt, void const* object = nullptr)
    {
        // The initializers follow the order of the fields in xSDrawCall; moving a field there
        // means changing this line as well.
        xSDrawCall oCall{name, {}, m, opt.m_oColor, object, opt, {}};
        for (xCVec3 const& p : points)
            oCall.m_afValues.insert(oCall.m_afValues.end(), {p.m_fX, p.m_fY, p.m_fZ});
        // The numbers come last so that points can be indexed from zero however many numbers there
        // are.
        oCall.m_afValues.insert(oCall.m_afValues.end(), numbers.begin(), numbers.end());
        return oCall;
    }
    static xSDrawCall _TextCall(char const* name, xCTStr<char> const& text, std::vector<xCVec3> const& points,
                                std::vector<float> const& numbers, xCImDrawOpt const& opt, void const* font)
    {
        // Text calls take no matrix, so the identity is recorded; the font becomes the object.
        xSDrawCall oCall = _Call(name, points, numbers, xCMatrix4::Identity, opt, font);
        oCall.m_sText = text.Sz();
        return oCall;
    }
    static xSDrawCall _VertexCall(char const* name, std::vector<xCImVx> const& vertices, xCImDrawOpt const& opt)
    {
        xSDrawCall oCall = _Call(name, {}, {}, xCMatrix4::Identity, opt);
        // Vertices are appended here because _Call lays out plain points of three floats.
        for (xCImVx const& v : vertices)
            oCall.m_afValues.insert(oCall.m_afValues.end(),
                                    {v.m_v3Pos.m_fX, v.m_v3Pos.m_fY, v.m_v3Pos.m_fZ, v.m_v2Uv.m_fX, v.m_v2Uv.m_fY});
        return oCall;
    }
    void _Primitive(xSDrawCall const& call) const
    {
        // At depth zero no shape is being built, so the call came from a caller and belongs in
        // both lists.
        if (m_uDepth == 0)
            m_aCalls.push_back(call);
        m_aPrimitives.push_back(call);
    }
    // Records the shape when a caller asked for it, then lets the base build it.
    template <class F>
    void _Built(xSDrawCall const& call, F const& build) const
    {
        // Entered before the base runs, so callers' calls keep their order. A shape that the base
        // draws while building another leaves no entry of its own, only its primitives.
        if (m_uDepth == 0)
            m_aCalls.push_back(call);
        // A counter and not a flag, because one shape may be built out of another: the depth then
        // goes from 1 to 2 and back to 1, and the outer shape still counts as being built.
        ++m_uDepth;
        build();
        --m_uDepth;
    }

    // How many shapes are being built at the moment; mutable because the const drawing methods
    // change it.
    mutable unsigned m_uDepth = 0;
};
} // namespace xRenderTest
