// The owned list of shapes that describes a compound collider. New shapes go
// to the front; the list allocates them and frees them in Clear.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Math/Volumes/x3dShape.h"

class xC3dShapeList
{
public:
    xC3dShapeList() = default;
    ~xC3dShapeList() { Clear(); }
    xC3dShapeList(xC3dShapeList const&) = delete;
    xC3dShapeList& operator=(xC3dShapeList const&) = delete;

    unsigned GetCount() const { return m_oShapes.GetCount(); }
    xI3dShape* GetFirst() const { return m_oShapes.GetFirst(); }
    xI3dShape* GetLast() const { return m_oShapes.GetLast(); }

    // Each returns the new shape for the caller to fill in.
    xCBox3dShape& AddBox();
    xCBox3dShape& AddBox(xCBox3 const& box);
    xCBox3dShape& AddBox(xCMatrix4 const& matrix, xCBox3 const& box);
    xCSphere3dShape& AddSphere();
    xCCylinder3dShape& AddCylinder();
    // The mesh is copied.
    xCMesh3dShape& AddMesh(xCMatrix4 const& matrix, xSTriangleMesh const& mesh);
    xCMesh3dShape& AddEmptyMesh();

    // Destroys and frees every shape.
    void Clear();
    // Grows box by every shape's bounds, front to back.
    void ExtendBounding(xCBox3& box) const;

    xCTNodeList<xI3dShape, 0>::const_iterator begin() const { return m_oShapes.begin(); }
    xCTNodeList<xI3dShape, 0>::const_iterator end() const { return m_oShapes.end(); }

private:
    template <class TShape, class... TArgs>
    TShape& _Add(TArgs const&... args);

    xCTNodeList<xI3dShape, 0> m_oShapes;
};
