// The immediate-mode renderer: debug and editor drawing of lines, boxes,
// spheres, circles, arcs, cones, frustums, arrows, icons, meshes and text for
// the view being drawn. A back end implements the primitives; the base builds
// every other shape on them. Every operation is virtual, so a recorder sees
// what each caller asked for.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Math/Drawing/xMetaIconType.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Volumes/xOArc3.h"

class xCColor;
class xCCone;
class xCCylinder;
class xCFont;
class xCImDrawOpt;
class xCLine3d;
class xCMeshBuffer;
class xCOBox3;
class xCTexture;
class xIMetaItem;
class xSTriangleMesh;

// Eight corners: the near rectangle's then the far one's, each up-right,
// up-left, down-left, down-right.
struct xSImDrawFrustumPoints
{
    // Each corner is where three of the frustum's planes meet.
    void ComputeFromFrustum(xCFrustum const& frustum);

    xCVec3 m_av3Points[8];
};

// A view volume to draw: a pose (rows right, up, at, position), the near and
// far distances along at, the aspect ratio, the vertical field of view and the
// roll, in radians.
struct xSImDrawFrustum
{
    static constexpr float c_fAspect = 1.7777777f;

    xSImDrawFrustum(xCVec3 const& position, xCVec3 const& direction, float fov, float roll, float nearDist = 1.0f,
                    float farDist = 10.0f);

    // At along the direction (+Y when it is nearly null), right and up about
    // it, both turned about at by the roll.
    void ComputeTransformRotation(xCVec3 const& direction);
    void ComputePoints(xSImDrawFrustumPoints& out) const;

    xCMatrix4 m_m4Pose;
    float m_fNear = 1.0f;
    float m_fFar = 10.0f;
    float m_fAspect = c_fAspect;
    float m_fFov = 0.0f;
    float m_fRoll = 0.0f;
};

// The base of shape records handed to the back end.
struct xSImDrawShape
{
    explicit xSImDrawShape(xCImDrawOpt const& opt) : m_pOpt(&opt) {}

    xCImDrawOpt const* m_pOpt;
};

// An arc or a pie; the flag and the value are the back end's.
struct xSImDrawArc : xSImDrawShape
{
    xSImDrawArc(xCOArc3 const& arc, xCImDrawOpt const& opt, bool flag, float value)
        : xSImDrawShape(opt), m_oArc(arc), m_fValue(value), m_bFlag(flag)
    {
    }

    xCOArc3 m_oArc;
    float m_fValue;
    bool m_bFlag;
};

class xCImRenderer
{
public:
    static constexpr float fDefaultArrowSize = 1.0f;
    static constexpr float fDefaultArrowStrokeSize = 0.3f;
    static constexpr float fDefaultAABoxCornerSize = 0.25f;

    // A vertex of the quad and triangle primitives.
    struct xCImVx
    {
        xCVec3 m_v3Pos;
        xCVec2 m_v2Uv;
    };

    xCImRenderer() = default;
    virtual ~xCImRenderer() = default;

    // World to clip space, for renderers that draw geometry of their own;
    // the others have no use for it.
    virtual void SetViewProjection(xCMatrix4 const&) {}

    // Primitives.
    // A sphere of the radius at m's translation, oriented by m.
    virtual void DrawSphere(xCMatrix4 const& m, float radius, xCImDrawOpt const& opt) const = 0;
    virtual void DrawTriangleMesh(xSTriangleMesh const& mesh, xCMatrix4 const& m, xCImDrawOpt const& opt) const = 0;
    virtual void DrawMeshBuffer(xCTResourcePtr<xCMeshBuffer> const& buffer, xCMatrix4 const& m,
                                xCImDrawOpt const& opt) const = 0;
    // The points centre + radius (cos t axisA + sin t axisB).
    virtual void DrawCircle(xCVec3 const& centre, float radius, xCVec3 const& axisA, xCVec3 const& axisB,
                            xCImDrawOpt const& opt) const = 0;
    virtual void DrawArc(xSImDrawArc const& arc) const = 0;
    virtual void DrawPie(xSImDrawArc const& arc) const = 0;
    virtual void DrawCylinder(xCCylinder const& cylinder, xCMatrix4 const& m, xCImDrawOpt const& opt) const = 0;
    virtual void DrawQuad(xCImVx const& a, xCImVx const& b, xCImVx const& c, xCImVx const& d,
                          xCImDrawOpt const& opt) const = 0;
    virtual void DrawTriangle(xCImVx const& a, xCImVx const& b, xCImVx const& c, xCImDrawOpt const& opt) const = 0;
    virtual void DrawPolygon(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const = 0;
    virtual void DrawIcon(xCTStr<char> const& iconFile, xCVec3 const& position, float size,
                          xCColor const& color) const = 0;
    // One segment of the width, in the colour.
    virtual void DrawLine(xCVec3 const& a, xCVec3 const& b, float width, xCColor const& color,
                          xCImDrawOpt const& opt) const = 0;
    virtual void DrawLine(xCVec3 const& a, xCVec3 const& b, xCImDrawOpt const& opt) const = 0;
    virtual void DrawPoints(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const = 0;
    // The box's edges placed by a matrix.
    virtual void DrawOBox(xCVec3 const& min, xCVec3 const& max, xCMatrix4 const& m, xCImDrawOpt const& opt) const = 0;
    virtual void DrawAABox(xCVec3 const& min, xCVec3 const& max, xCImDrawOpt const& opt) const = 0;
    // Only the corners, each mark of the given size.
    virtual void DrawAABoxCorners(xCVec3 const& min, xCVec3 const& max, float size, xCImDrawOpt const& opt) const = 0;
    virtual void DrawFacing3dText(xCTStr<char> const& text, xCFont const& font, xCVec3 const& position, float size,
                                  xCColor const& color) const = 0;
    virtual void DrawFacing3dText(xCTStr<char> const& text, xCTResourcePtr<xCFont> const& font,
                                  xCVec3 const& position, float size, xCColor const& color) const = 0;
    virtual void Draw3dTextInBox(xCTStr<char> const& text, xCVec3 const& min, xCVec3 const& max,
                                 xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, bool flag,
                                 xCTResourcePtr<xCFont> const& font, float value, bool flag2,
                                 xCImDrawOpt const& opt) const = 0;
    virtual void Draw3dTextInBox(xCTStr<char> const& text, xCVec3 const& min, xCVec3 const& max,
                                 xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, bool flag,
                                 xCFont const& font, float value, bool flag2, xCImDrawOpt const& opt) const = 0;

    // Shapes built on the primitives.
    // The item's icon file in white, when it has one; the kind is the back end's.
    virtual void DrawIcon(xIMetaItem const& item, xCVec3 const& position, float size,
                          xEMetaIconType::Type kind) const;
    // A textured quad facing the camera; size 0 keeps it the same size on
    // screen (none nearer than 0.1 to the eye).
    virtual void DrawIcon(xCTResourcePtr<xCTexture> const& texture, xCVec3 const& position, float size,
                          xCColor const& color) const;
    // A shaft and a pyramid head whose size on screen stays the same.
    virtual void DrawArrow(xCVec3 const& from, xCVec3 const& to, float headSize, xCImDrawOpt const& opt) const;
    virtual void DrawMeshBuffer(xCTResourcePtr<xCMeshBuffer> const& buffer, xCImDrawOpt const& opt) const;
    virtual void DrawTriangleMesh(xSTriangleMesh const& mesh, xCImDrawOpt const& opt) const;
    // A circle around the normal.
    virtual void DrawCircle(xCVec3 const& centre, float radius, xCVec3 const& normal, xCImDrawOpt const& opt) const;
    // An open poly-line through the points, in the options' width and colour.
    virtual void DrawLine3d(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const;
    // Arrows along m's rows from its translation: red, green, blue.
    virtual void DrawMatrix(xCMatrix4 const& m, float length, float headSize, xCImDrawOpt const& opt) const;
    virtual void DrawLightStar(xCVec3 const& centre, xCColor const& color, float radius, float length,
                               xCImDrawOpt const& opt) const;
    // Points 0-1, 2-3, ... as separate segments; an odd last point is left out.
    virtual void DrawSegments(xCTBuffer<xCVec3 const> const& points, float width, xCColor const& color,
                              xCImDrawOpt const& opt) const;
    // The box forms draw nothing for a box whose minimum exceeds its maximum.
    virtual void DrawOBox(xCBox3 const& box, xCMatrix4 const& m, xCImDrawOpt const& opt) const;
    virtual void DrawOBox(xCOBox3 const& box, xCImDrawOpt const& opt) const;
    virtual void DrawAABox(xCBox3 const& box, xCImDrawOpt const& opt) const;
    virtual void DrawAABoxCorners(xCBox3 const& box, float size, xCImDrawOpt const& opt) const;
    virtual void DrawSphere(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const;
    // Three circles around the axes.
    virtual void DrawSphereCircle(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const;
    // A 4:3 pyramid from the eye to a rectangle through the target.
    virtual void DrawFrustum(xCVec3 const& eye, xCVec3 const& target, float fovDegrees, xCImDrawOpt const& opt) const;
    virtual void DrawFrustum(xSImDrawFrustum const& frustum, xCImDrawOpt const& opt) const;
    virtual void DrawFrustum(xSImDrawFrustumPoints const& points, xCImDrawOpt const& opt) const;
    virtual void DrawCone(xCCone const& cone, xCImDrawOpt const& opt) const;
    // A quad in the plane z = 0, blended, without depth.
    virtual void Draw2dPicture(xCVec2 const& min, xCVec2 const& max, xCTResourcePtr<xCTexture> const& texture,
                               xCImDrawOpt const& opt) const;
    // uvs[0] to [3] go to (min.x, max.y), (max.x, max.y), (max.x, min.y),
    // (min.x, min.y); without uvs as the form above.
    virtual void Draw2dPicture(xCVec2 const& min, xCVec2 const& max, xCTResourcePtr<xCTexture> const& texture,
                               xCVec2 const* uvs, xCImDrawOpt const& opt) const;
    virtual void Draw2dLineRect(xCVec2 const& min, xCVec2 const& max, float width, xCImDrawOpt const& opt) const;
    // The width given takes the place of the options' line width.
    virtual void Draw2dLine(xCVec2 const& a, xCVec2 const& b, float width, xCImDrawOpt const& opt) const;
    virtual void Draw2dArrow(xCVec2 const& from, xCVec2 const& to, float headSize, xCImDrawOpt const& opt) const;

    virtual void DrawCircleXZ(xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const;
    // Around m's origin, between the heights bottom and top.
    virtual void DrawCylinder(float radius, float top, float bottom, xCMatrix4 const& m, xCImDrawOpt const& opt) const;
    // Texture coordinates (0, 0), (1, 0), (1, 1), (0, 1).
    virtual void DrawQuad(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xCVec3 const& d,
                          xCImDrawOpt const& opt) const;
    // Corners centre + u + v, centre + u - v, centre - u - v, centre - u + v.
    virtual void DrawQuad(xCVec3 const& centre, xCVec3 const& u, xCVec3 const& v, xCImDrawOpt const& opt) const;
    virtual void DrawTriangle(xCVec3 const& a, xCVec3 const& b, xCVec3 const& c, xCImDrawOpt const& opt) const;
    virtual void DrawLine3d(xCLine3d const& line, xCImDrawOpt const& opt) const;
    // The edges of the unit icosahedron, in wireframe only.
    virtual void DrawIcosahedron(xCImDrawOpt const& opt) const;
    virtual void Draw2dQuad(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c, xCVec2 const& d,
                            xCImDrawOpt const& opt) const;
    virtual void Draw2dCircle(xCVec2 const& centre, float radius, xCImDrawOpt const& opt) const;
    virtual void Draw2dFlatArrow(xCVec2 const& from, xCVec2 const& to, xCColor const& color, float width,
                                 float headWidth, float headLength) const;
    // The outline of a flat arrow in the plane of the normal.
    virtual void DrawFlatArrow(xCVec3 const& from, xCVec3 const& to, xCVec3 const& normal, xCColor const& color,
                               float width, float headWidth, float headLength) const;
    // A thin triangle pointing along the direction.
    virtual void DrawFlatStroke(xCVec3 const& centre, xCVec3 const& direction, xCVec3 const& normal,
                                xCColor const& color, float width, float length) const;
    // The outline of a horizontal pie of the angle around the direction.
    virtual void DrawFlatYCone(xCVec3 const& centre, xCVec3 const& direction, xCColor const& color, float radius,
                               float angle) const;
    // A bar along the direction, filled to value / maximum.
    virtual void DrawLineGauge(float value, float maximum, float length, xCVec3 const& centre,
                               xCVec3 const& direction, xCColor const& restColor, xCColor const& fillColor) const;

    // Hands a sphere to the immediate-mode module, which animates it.
    static void AddAnimatedSphere(xCVec3 const& from, xCVec3 const& to, float startRadius, float endRadius,
                                  float duration, xCColor const& color);

    // Filled by the owner for the view being drawn; arrows and icons size
    // themselves by the eye.
    xCVec3 m_v3EyePos;
    xCVec3 m_v3CamUp;
    xCVec3 m_v3CamForward;
    xCFrustum m_oFrustum;
};
