// The collision mesh resource: its stored form, its default content and its
// installation through the physics module.
#include "Common/Physics/World/xCollisionMesh.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Physics/World/xPhysicModule.h"
#include "Common/Render/Resources/xTexture.h"

// Loads, saves and installs a list of collision shapes. Serialize or LoadDefault fills the list,
// Install passes it to the physics module and keeps the handle that comes back, and Uninstall
// returns that handle. The list and the handle are separate state: clearing the shapes leaves the
// installed handle as it is.
xREGISTER_CLASS(xCCollisionMesh);

xCTLibrary<xCCollisionMesh> g_oCollisionMeshLibrary;

namespace
{
char const* const c_szTag = "xCollisionMesh";

bool _SerializeSphere(xISerializer& serializer, xCSphere& sphere)
{
    // The squared radius is read as stored.
    return sphere.m_v3Center.Serialize(serializer, nullptr) && serializer.Serialize(sphere.m_fRadius, nullptr) &&
           serializer.Serialize(sphere.m_fSquareRadius, nullptr);
}

bool _SerializeCylinder(xISerializer& serializer, xCCylinder& cylinder)
{
    return cylinder.m_v3Center.Serialize(serializer, nullptr) && serializer.Serialize(cylinder.m_fRadius, nullptr) &&
           serializer.Serialize(cylinder.m_fTop, nullptr) && serializer.Serialize(cylinder.m_fBottom, nullptr);
}

// The shape's geometry, by its kind.
bool _SerializeGeometry(xISerializer& serializer, xI3dShape& shape)
{
    // The kind alone picks the static_cast, so GetKind must match the object's real type. The
    // cases must also agree with _AddShape: an unknown kind is created there as a box and read
    // here as a box.
    switch (shape.GetKind())
    {
    case xCCylinder3dShape::c_uKind:
        return _SerializeCylinder(serializer, static_cast<xCCylinder3dShape&>(shape).m_oCylinder);
    case xCSphere3dShape::c_uKind:
        return _SerializeSphere(serializer, static_cast<xCSphere3dShape&>(shape).m_oSphere);
    case xCMesh3dShape::c_uKind:
        return static_cast<xCMesh3dShape&>(shape).m_oMesh.Serialize(serializer);
    default:
        return static_cast<xCBox3dShape&>(shape).m_b3Box.Serialize(serializer, nullptr);
    }
}

// A new shape at the list's head for the kind read; any unknown kind is a box.
xI3dShape& _AddShape(xC3dShapeList& shapes, xUInt32 kind)
{
    switch (kind)
    {
    case xCCylinder3dShape::c_uKind:
        return shapes.AddCylinder();
    case xCSphere3dShape::c_uKind:
        return shapes.AddSphere();
    case xCMesh3dShape::c_uKind:
        return shapes.AddEmptyMesh();
    default:
        return shapes.AddBox();
    }
}
} // namespace

void xCCollisionMesh::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Collision mesh"_xs).Icon(xIcons::ColMesh);
}

xCCollisionMesh::~xCCollisionMesh()
{
    // In a destructor a virtual call stops at this class, so this class's own Uninstall runs.
    if (m_pInstalled)
        Uninstall();
}

xCTResourcePtr<xCCollisionMesh> xCCollisionMesh::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCCollisionMesh> hMesh;
    g_oCollisionMeshLibrary._RequestResource(reference, request, hMesh.GrabBaseHandle(), nullptr);
    return hMesh;
}

xCTResourcePtr<xCTexture> xCCollisionMesh::TakeCollisionMeshScreenShot(xCResourceRef const&, xCUInt2 const&)
{
    return xCTResourcePtr<xCTexture>();
}

bool xCCollisionMesh::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer))
        return false;
    // When saving this is the count written; when loading the stored count replaces it.
    unsigned uCount = m_oShapes.GetCount();
    if (!serializer.Serialize(uCount, nullptr))
        return false;
    if (serializer.IsSaving())
    {
        for (xI3dShape* pShape = m_oShapes.GetFirst(); pShape; pShape = pShape->GetNext())
        {
            unsigned uKind = pShape->GetKind();
            if (!serializer.Serialize(uKind, nullptr) || !pShape->m_m4Matrix.Serialize(serializer, nullptr) ||
                !_SerializeGeometry(serializer, *pShape))
                return false;
        }
        return true;
    }
    // Shapes are added to whatever the list already holds, so it has to be empty beforehand if
    // only the stored ones are wanted. A failed read returns at once and leaves the shapes added
    // so far in the list.
    for (unsigned i = 0; i < uCount; ++i)
    {
        unsigned uKind = 0;
        if (!serializer.Serialize(uKind, nullptr))
            return false;
        xI3dShape& rShape = _AddShape(m_oShapes, uKind);
        if (!rShape.m_m4Matrix.Serialize(serializer, nullptr) || !_SerializeGeometry(serializer, rShape))
            return false;
    }
    return true;
}

void xCCollisionMesh::EstimateMemorySize(unsigned int& ram, unsigned int& vram) const
{
    xIResource::EstimateMemorySize(ram, vram);
    // Only triangle meshes are counted, and only towards ram: 1000 vertices and 1500 triangles add
    // 48000 + 18000 = 66000 bytes.
    for (xI3dShape const& rShape : m_oShapes)
        if (rShape.GetKind() == xCMesh3dShape::c_uKind)
        {
            xSTriangleMesh const& rMesh = static_cast<xCMesh3dShape const&>(rShape).m_oMesh;
            ram += rMesh.GetNbVertices() * 48u + rMesh.GetNbTriangles() * 12u;
        }
}

xCTString<char> xCCollisionMesh::DumpInfo() const
{
    xCTString<char> sInfo;
    xStringBlindFormat(sInfo, "{0} Shapes", m_oShapes.GetCount());
    return sInfo;
}

bool xCCollisionMesh::Install()
{
    xIPhysicModule* const pModule = xIPhysicModule::GetInstance();
    if (!pModule)
    {
        xLog(xSLogLevel::Error, c_szTag, "no physics module installs collision mesh %s", GetStreamId().Sz());
        return false;
    }
    // Installing twice would lose the first library shapes.
    if (m_pInstalled)
        Uninstall();
    // The merge changes m_oShapes itself, so GetShapes shows the single box from then on. Two
    // unrotated unit boxes centred at x = 0 and x = 4 become one box from -0.5 to 4.5. An empty
    // list is left out because its bounds would be the inverted box.
    if (GetRequest().HasFlags(c_uRequestSingleBox) && m_oShapes.GetCount() > 0)
    {
        xCBox3 oBounds;
        // The bounds come from the shapes, so they must be taken before the list is cleared.
        ComputeBounding(oBounds);
        m_oShapes.Clear();
        m_oShapes.AddBox(oBounds);
    }
    void* pInstalled = nullptr;
    bool const bInstalled = pModule->InstallShapeList(m_oShapes, pInstalled);
    // Stored whatever the result, so a handle the module set in spite of a failure is still given
    // back by Uninstall or the destructor.
    m_pInstalled = pInstalled;
    return bInstalled;
}

bool xCCollisionMesh::Uninstall()
{
    void* const pInstalled = m_pInstalled;
    // Cleared before the module is called, so GetInstalledShape gives null afterwards whatever the
    // module answers.
    m_pInstalled = nullptr;
    xIPhysicModule* const pModule = xIPhysicModule::GetInstance();
    return pModule && pModule->UninstallShapeList(pInstalled);
}

// Hands this object to the importer together with its own reference and class. The result is true
// whatever the import does.
bool xCCollisionMesh::LoadFromEntry()
{
    xCResourceImportParams oParams;
    oParams.m_oReference = ComputeResourceRef();
    if (xIMetaClass const* const pClass = GetMetaClass())
        xIResourceImporter::_TryImport(oParams, *pClass, *this);
    return true;
}

void xCCollisionMesh::LoadDefault()
{
    xIResource::LoadDefault();
    // Earlier shapes have to go first, or the default box would only join them.
    m_oShapes.Clear();
    m_oShapes.AddBox(xCBox3(xCVec3(-0.5f), xCVec3(0.5f)));
}

void xCCollisionMesh::Unload()
{
    xIResource::Unload();
    // Only the source shapes go here; m_pInstalled stays set until Uninstall.
    m_oShapes.Clear();
}

void xCCollisionMesh::ComputeBounding(xCBox3& box) const
{
    // Starting inverted lets the first shape set the bounds alone, where a zero box would always
    // pull the origin in. An empty list leaves the box inverted.
    box = xCBox3::Inverted;
    m_oShapes.ExtendBounding(box);
}
