// The geometry resource: the loadable model a graphic object shows, its
// meshes in drawing order, an optional skeleton, named locators and the
// bounding box of the whole.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Scene/xLocator.h"

class xCImDrawOpt;
class xCImRenderer;
class xCMatrix4;
class xCMetaClass;
class xCSkeleton;
class xSTriangleMesh;

class xCGeometry : public xIResource
{
    xMETA_CLASS(xCGeometry, xIResource, 0x000016B8u);

public:
    // The class id of the skeleton resource (animation's).
    static constexpr xUInt32 c_u32SkeletonClassId = 0x00001617u;

    static void StaticConstructor(xCMetaClass& meta);

    xCGeometry();
    ~xCGeometry() override;

    static xCTResourcePtr<xCGeometry> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // The first locator of that name, or null.
    xCLocator const* FindLocatorByName(xCTStr<char> const& name, bool ignoreCase) const;
    bool ContainsBuffer(xCMeshBuffer const& buffer) const;
    // Orders the first names-count meshes by their names (parallel to the
    // meshes), ascending and ignoring case.
    void SortMeshesByName(xCTVector<xCTString<char>> const& names);
    // Appends the mesh and recomputes the box.
    void _AddMesh(xCTResourcePtr<xCMesh> const& mesh);
    void RecomputeBBox();
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer const& renderer, xCImDrawOpt const& options) const;

    bool Serialize(xISerializer& serializer) override;
    void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const override;
    xCTString<char> DumpInfo() const override;
    void GetDependantResources(xCTVector<xCResourceRef>& references) override;
    bool Install() override;
    bool Uninstall() override;
    bool LoadFromEntry() override;
    void LoadDefault() override;
    void Unload() override;
    bool UsesCooking() const override { return true; }

    xCBox3 const& GetBBox() const { return m_oBBox; }
    bool HasSkeleton() const { return !m_pSkeleton.IsNull(); }
    xCTResourcePtr<xCSkeleton> const& GetSkeleton() const { return m_pSkeleton; }
    // Skinned geometries built in code take their skeleton here.
    void SetSkeleton(xCTResourcePtr<xCSkeleton> const& skeleton);
    // The largest distance from a bone to a vertex it moves, over the meshes
    // (0 without meshes, skeleton or bones).
    float GetMaxDistanceBoneToVx() const;
    float GetMeshMaxDistanceBoneToVx(unsigned mesh) const
    {
        return mesh < m_vfBoneDistances.GetCount() ? m_vfBoneDistances[mesh] : 0.0f;
    }
    // Each mesh's distance again, from the skeleton's bind pose.
    void RecomputeBoneDistances();
    // The skeleton's layer measures a mesh against its bind pose; it installs this at start-up.
    using xTBoneDistanceFn = float (*)(xIResource const& skeleton, xSTriangleMesh const& mesh);
    using xTBoneCountFn = unsigned (*)(xIResource const& skeleton);
    static void _SetSkeletonFunctions(xTBoneCountFn count, xTBoneDistanceFn distance);
    xCTVector<xCTResourcePtr<xCMesh>> const& GetMeshes() const { return m_vpMeshes; }
    unsigned GetMeshCount() const { return m_vpMeshes.GetCount(); }
    xCTVector<xCLocator> const& GetLocators() const { return m_voLocators; }
    xCTVector<xCLocator>& GrabLocators() { return m_voLocators; }

private:
    void _ReleaseContent();
    bool _HasBones() const;
    xIResource* _GetSkeletonBase() const;

    xCBox3 m_oBBox;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTVector<xCTResourcePtr<xCMesh>> m_vpMeshes;
    xCTVector<xCLocator> m_voLocators;
    // One per mesh.
    xCTVector<float> m_vfBoneDistances;
};

extern xCTLibrary<xCGeometry> g_oGeometryLibrary;
