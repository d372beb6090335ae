// The collision mesh: a resource holding the physics shape of a piece of
// level geometry as a list of transformed boxes, spheres, cylinders and
// triangle meshes. Installing it has the physics module build the library
// shapes once; every placement of the mesh shares them.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Math/Volumes/x3dShapeList.h"

class xCBox3;
class xCTexture;
class xCUInt2;

class xCCollisionMesh : public xIResource
{
    xMETA_CLASS(xCCollisionMesh, xIResource, 0x0030986B);

public:
    // Installs the shapes as one box of their whole bounds.
    static constexpr xUInt32 c_uRequestSingleBox = 0x20;

    static void StaticConstructor(xCMetaClass& meta);

    xCCollisionMesh() = default;
    // An installed mesh gives its library shapes back.
    ~xCCollisionMesh() override;

    static xCTResourcePtr<xCCollisionMesh> Request(xCResourceRef const& reference, xCRscRequest const& request);
    static xCTResourcePtr<xCTexture> TakeCollisionMeshScreenShot(xCResourceRef const& reference, xCUInt2 const& size);

    // After the resource's fields: the count, then per shape its kind, its
    // transform and its geometry; a kind other than cylinder, sphere or mesh
    // is a box. Saving walks the list from its head and loading adds at the
    // head, so a saved list reads back in reverse order.
    bool Serialize(xISerializer& serializer) override;
    // Triangle meshes add 48 bytes a vertex and 12 a triangle.
    void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const override;
    xCTString<char> DumpInfo() const override;
    bool Install() override;
    bool Uninstall() override;
    bool LoadFromEntry() override;
    // One unit box centred on the origin.
    void LoadDefault() override;
    void Unload() override;
    bool UsesCooking() const override { return true; }

    void Clear() { m_oShapes.Clear(); }
    // The empty box grown by every shape in its transform.
    void ComputeBounding(xCBox3& box) const;

    xC3dShapeList const& GetShapes() const { return m_oShapes; }
    xC3dShapeList& GrabShapes() { return m_oShapes; }
    // The module's handle while installed, null otherwise.
    void* GetInstalledShape() const { return m_pInstalled; }

private:
    xC3dShapeList m_oShapes;
    void* m_pInstalled = nullptr;
};

extern xCTLibrary<xCCollisionMesh> g_oCollisionMeshLibrary;
