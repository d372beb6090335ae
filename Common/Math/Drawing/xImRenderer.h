// The immediate-mode renderer's drawing calls: debug and editor drawing of
// volumes, lines and meshes for the frame being drawn. A back end implements
// them; tests record them.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Math/Volumes/xBox3.h"

class xCColor;
class xCCone;
class xCCylinder;
class xCImDrawOpt;
class xCMatrix4;
class xCVec3;
class xSTriangleMesh;

class xCImRenderer
{
public:
    virtual ~xCImRenderer() = default;

    // The edges of an axis-aligned box.
    virtual void DrawAABox(xCBox3 const& box, xCImDrawOpt const& opt) const = 0;
    void DrawAABox(xCVec3 const& min, xCVec3 const& max, xCImDrawOpt const& opt) const
    {
        DrawAABox(xCBox3(min, max), opt);
    }
    // Only the corners, each mark of the given size.
    virtual void DrawAABoxCorners(xCVec3 const& min, xCVec3 const& max, float size, xCImDrawOpt const& opt) const = 0;
    // A circle around the normal.
    virtual void DrawCircle(xCVec3 const& centre, float radius, xCVec3 const& normal, xCImDrawOpt const& opt) const = 0;
    virtual void DrawCone(xCCone const& cone, xCImDrawOpt const& opt) const = 0;
    // A cylinder of the radius from bottom to top along m's Y axis.
    virtual void DrawCylinder(float radius, float top, float bottom, xCMatrix4 const& m,
                              xCImDrawOpt const& opt) const = 0;
    virtual void DrawCylinder(xCCylinder const& cylinder, xCMatrix4 const& m, xCImDrawOpt const& opt) const = 0;
    // One segment of the width, in the colour.
    virtual void DrawLine(xCVec3 const& a, xCVec3 const& b, float width, xCColor const& color,
                          xCImDrawOpt const& opt) const = 0;
    // An open poly-line through the points.
    virtual void DrawLine3d(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const = 0;
    // An axis-aligned box placed by a matrix.
    virtual void DrawOBox(xCBox3 const& box, xCMatrix4 const& m, xCImDrawOpt const& opt) const = 0;
    // A sphere of the radius at m's translation, oriented by m.
    virtual void DrawSphere(xCMatrix4 const& m, float radius, xCImDrawOpt const& opt) const = 0;
    virtual void DrawTriangleMesh(xSTriangleMesh const& mesh, xCMatrix4 const& m, xCImDrawOpt const& opt) const = 0;
};
