// The Bullet static collision objects: sizes, the compound's boxes and registration.
#include "Common/Physics/Bullet/xBulletStaticObjects.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Bullet/xBulletTransform.h"

#include <new>

// Registers the static collision classes and defines the parts of them that need more than a line.
// Whatever alters an embedded Bullet shape here ends with m_oBinding.ShapeChanged(), so the
// binding hears of it after the shape has reached its new state.
xREGISTER_CLASS(xCBulletStaticBox);
xREGISTER_CLASS(xCBulletStaticSphere);
xREGISTER_CLASS(xCBulletStaticCylinder);
xREGISTER_CLASS(xCBulletStaticConvex);
xREGISTER_CLASS(xCBulletStaticTriangleMesh);
xREGISTER_CLASS(xCBulletStaticShapeList);

namespace
{
// What the meta classes build the mesh objects from.
xSTriangleMesh const& _xEmptyMesh()
{
    // Built on the first call, so it exists even for an object constructed during static
    // initialisation.
    static xSTriangleMesh const s_oEmpty;
    return s_oEmpty;
}
} // namespace

void xCBulletStaticBox::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Bullet static box"_xs);
}

xCVec3 xCBulletStaticBox::GetHalfExtent() const
{
    return xVecFromBt(m_oShape.getHalfExtentsWithoutMargin());
}

void xCBulletStaticBox::SetHalfExtent(btVector3 const& halfExtent)
{
    // The new box is built at the same address, so the shape reference given to the binding still
    // leads to it.
    m_oShape.~btBoxShape();
    ::new (static_cast<void*>(&m_oShape)) btBoxShape(halfExtent);
    m_oBinding.ShapeChanged();
}

xCBulletStaticConvex::xCBulletStaticConvex() : xCBulletStaticConvex(_xEmptyMesh(), false) {}

xCBulletStaticTriangleMesh::xCBulletStaticTriangleMesh() : xCBulletStaticTriangleMesh(_xEmptyMesh(), false) {}

void xCBulletStaticShapeList::AddBox(xCOBox3 const& box)
{
    xCVec3 const v3Half = (box.m_b3Box.m_v3Max - box.m_b3Box.m_v3Min) * 0.5f;
    // A local box from (0, 0, 0) to (2, 4, 6) has half extent and centre (1, 2, 3); under a plain
    // translation of (10, 0, 0) the child's origin is (11, 2, 3).
    xCVec3 const v3Centre = (box.m_b3Box.m_v3Min + box.m_b3Box.m_v3Max) * 0.5f;
    btTransform oChild = xBtTransform(box.m_m4Transform);
    oChild.setOrigin(xBtVec(box.m_m4Transform.TransformPoint(v3Centre)));
    m_oShape.addChildShape(oChild, new btBoxShape(xBtVec(v3Half)));
    m_oBinding.ShapeChanged();
}

void xCBulletStaticShapeList::RemoveAllShapes()
{
    // Bullet moves the last child into a removed slot, so going down from the end never shifts a
    // child still to be visited. The compound does not delete its children, so the pointer is
    // fetched before the slot goes.
    for (int i = m_oShape.getNumChildShapes(); i-- > 0;)
    {
        btCollisionShape* const pChild = m_oShape.getChildShape(i);
        m_oShape.removeChildShapeByIndex(i);
        delete pChild;
    }
    m_oBinding.ShapeChanged();
}
