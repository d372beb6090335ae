// The shape list: shapes from the basic allocator, linked at the front.
#include "Common/Math/Volumes/x3dShapeList.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <new>

// Builds each shape in a block from the basic allocator, links it at the front of the list and
// returns it by reference. All the Add methods funnel into this template, so allocation is done in
// one place and must stay matched with the release in Clear. A returned reference is valid until
// Clear or the list's destructor runs.
template <class TShape, class... TArgs>
TShape& xC3dShapeList::_Add(TArgs const&... args)
{
    void* const pBlock = xCBasicAllocator::Allocate(sizeof(TShape), alignof(TShape));
    TShape* const pShape = ::new (pBlock) TShape(args...);
    m_oShapes.AddFirst(*pShape);
    return *pShape;
}

xCBox3dShape& xC3dShapeList::AddBox()
{
    return _Add<xCBox3dShape>();
}

xCBox3dShape& xC3dShapeList::AddBox(xCBox3 const& box)
{
    return _Add<xCBox3dShape>(box);
}

xCBox3dShape& xC3dShapeList::AddBox(xCMatrix4 const& matrix, xCBox3 const& box)
{
    return _Add<xCBox3dShape>(matrix, box);
}

xCSphere3dShape& xC3dShapeList::AddSphere()
{
    return _Add<xCSphere3dShape>();
}

xCCylinder3dShape& xC3dShapeList::AddCylinder()
{
    return _Add<xCCylinder3dShape>();
}

xCMesh3dShape& xC3dShapeList::AddMesh(xCMatrix4 const& matrix, xSTriangleMesh const& mesh)
{
    return _Add<xCMesh3dShape>(matrix, mesh);
}

xCMesh3dShape& xC3dShapeList::AddEmptyMesh()
{
    return _Add<xCMesh3dShape>();
}

void xC3dShapeList::Clear()
{
    while (xI3dShape* const pShape = m_oShapes.GetFirst())
    {
        // The links live inside the shape, so it has to leave the list before it is destroyed.
        m_oShapes.Remove(*pShape);
        // Placement new calls for an explicit destructor call; being virtual, it also destroys the
        // members of the derived shape, such as a mesh.
        pShape->~xI3dShape();
        xCBasicAllocator::Deallocate(pShape);
    }
}

void xC3dShapeList::ExtendBounding(xCBox3& box) const
{
    for (xI3dShape const& oShape : m_oShapes)
        oShape.ExtendBounding(box);
}
