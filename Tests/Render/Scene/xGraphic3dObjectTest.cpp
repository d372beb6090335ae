// Graphic objects: bounds from the geometry, one primitive per mesh and
// override set (base set, then each pushed set once), the eight override
// slots, and the unlit and shadow flags from the node and the material.
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Render/Scene/xSceneGraphTestSupport.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Keeps a copy of every primitive it is given.
class xCRecordingHandler : public xIDrawPrimitiveHandler
{
public:
    // The copy is shallow: its pointers still lead to the node, object, mesh and override, which
    // must be alive when a test looks through them.
    bool _InsertPrimitive(xCDrawPrimitive const& primitive) override
    {
        m_aPrimitives.push_back(primitive);
        return true;
    }
    // Hands out the address of its own member, so a test can recognise this very config in a
    // primitive.
    xCRenderLightConfig const* GetLightConfig() const override { return &m_oConfig; }
    xCMaterial* GetErrorMaterial() const override { return nullptr; }

    xCRenderLightConfig m_oConfig;
    std::vector<xCDrawPrimitive> m_aPrimitives;
};

class xGraphic3dObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
    // Runs before the fixture's members are destroyed, so the graph and its objects still exist
    // during the flush.
    void TearDown() override { xTestFlushGeometryLibraries(); }

    // A geometry of count unit boxes, side by side along x.
    static xCTResourcePtr<xCGeometry> NewGeometry(unsigned count)
    {
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
        for (unsigned u = 0; u < count; ++u)
        {
            // Box u spans u to u + 1 along x, so two boxes together reach from 0 to 2 and share
            // the face at x = 1.
            float const f = float(u);
            pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(f, 0.0f, 0.0f), xCVec3(f + 1.0f, 1.0f, 1.0f)));
        }
        // Has to follow the last added mesh, since the object takes its local bounds from the
        // geometry.
        pGeometry->RecomputeBBox();
        return pGeometry;
    }

    // Returns a plain pointer that holds no reference, so the geometry must outlive its use. The
    // index is not checked.
    static xCMaterial* MeshMaterial(xCGeometry const& geometry, unsigned index)
    {
        return geometry.GetMeshes()[index]->GetMaterial().Get();
    }

    // A graph whose root carries a node with the object.
    xCGraphic3dObject& AddObject(xCTResourcePtr<xCGeometry> const& geometry)
    {
        m_pNode = new xCBasic3dGraphNode();
        m_oGraph.GrabRootNode().AttachChild(*m_pNode);
        auto* const pObject = new xCGraphic3dObject(geometry);
        m_pNode->AttachObject(*pObject);
        m_oGraph.ForceUpdateAllNodes();
        return *pObject;
    }

    xCSceneGraph m_oGraph;
    // Null until AddObject has run.
    xCBasic3dGraphNode* m_pNode = nullptr;
    xCRecordingHandler m_oHandler;
};
} // namespace

TEST_F(xGraphic3dObjectTest, TheGeometryGivesTheBoundsAndRemovingItMakesTheObjectNonRenderable)
{
    // The test keeps no pointer to this geometry, so the object's own hold on it has to be enough.
    xCGraphic3dObject& rObject = AddObject(NewGeometry(2));
    EXPECT_EQ(rObject.GetClassId(), 0x16ABu);
    EXPECT_EQ(rObject.GetLocalBounds(), xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(2.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(rObject.IsRenderable());
    EXPECT_EQ(xFindObjectList(m_oGraph, rObject), "renderable 2");

    rObject.RemoveGeometry();
    EXPECT_FALSE(rObject.HasValidBounds());
    EXPECT_FALSE(rObject.IsRenderable());
    // No graph update runs in between: removing the geometry moves the object to another list at
    // once.
    EXPECT_EQ(xFindObjectList(m_oGraph, rObject), "hidden");
    // Calls the object directly instead of going through the render cache, which would not offer a
    // hidden object. So the object itself must cope with having no geometry.
    rObject.InsertToPipeline(m_oHandler, *m_pNode);
    EXPECT_TRUE(m_oHandler.m_aPrimitives.empty()) << "no geometry, nothing to insert";

    // Differs from the case above: a geometry is set, but its mesh list is empty.
    rObject.SetGeometry(NewGeometry(0));
    rObject.InsertToPipeline(m_oHandler, *m_pNode);
    EXPECT_TRUE(m_oHandler.m_aPrimitives.empty()) << "a geometry without mesh inserts nothing";
    rObject.SetGeometry(NewGeometry(1));
    // Setting a geometry with a mesh brings the object back to the list it started in.
    EXPECT_EQ(xFindObjectList(m_oGraph, rObject), "renderable 2");
}

TEST_F(xGraphic3dObjectTest, EachMeshGivesAPrimitiveOfItsBufferMaterialAndPlace)
{
    xCTResourcePtr<xCGeometry> pGeometry = NewGeometry(2);
    xCGraphic3dObject& rObject = AddObject(pGeometry);
    m_pNode->SetTranslation(xCVec3(5.0f, 0.0f, 0.0f));
    // AddObject updated the graph before the node was moved, so a second update is needed for the
    // world matrix and bounds to follow.
    m_oGraph.ForceUpdateAllNodes();
    m_oGraph.GetRenderCache().InsertRenderableObjectsToPipeline(m_oHandler);
    // The loop below indexes two entries, one for each mesh, so a wrong count has to stop the
    // test.
    ASSERT_EQ(m_oHandler.m_aPrimitives.size(), 2u);
    for (unsigned u = 0; u < 2; ++u)
    {
        xCDrawPrimitive const& rPrimitive = m_oHandler.m_aPrimitives[u];
        EXPECT_EQ(rPrimitive.m_pMeshBuffer, pGeometry->GetMeshes()[u]->GetMeshBuffer().Get()) << u;
        EXPECT_EQ(rPrimitive.m_pMaterial, MeshMaterial(*pGeometry, u)) << u;
        EXPECT_EQ(rPrimitive.m_pMaterialOverride, nullptr) << u;
        // The addresses are compared, not the values: a primitive refers to the node's matrix and
        // the object's bounds and holds no copy of them.
        EXPECT_EQ(rPrimitive.m_pWorldMatrix, &m_pNode->GetWorldMatrix()) << u;
        EXPECT_EQ(rPrimitive.m_pWorldBounds, &rObject.GetWorldBounds()) << u;
        EXPECT_EQ(rPrimitive.m_pLightConfig, &m_oHandler.m_oConfig) << u;
        EXPECT_EQ(rPrimitive.m_pBoneMatrices, nullptr) << u;
    }
    // The first box starts at x = 0 locally, and the node's shift of 5 moves that to 5.
    EXPECT_EQ(rObject.GetWorldBounds().m_v3Min, xCVec3(5.0f, 0.0f, 0.0f));

    // A hidden node's object is not inserted.
    m_oHandler.m_aPrimitives.clear();
    // Takes effect without another graph update.
    m_pNode->SetVisible(false);
    m_oGraph.GetRenderCache().InsertRenderableObjectsToPipeline(m_oHandler);
    EXPECT_TRUE(m_oHandler.m_aPrimitives.empty());
}

TEST_F(xGraphic3dObjectTest, OverridesReachTheFirstEightMeshesOnly)
{
    // Ten meshes against eight slots, so meshes 8 and 9 have no slot of their own.
    xCTResourcePtr<xCGeometry> pGeometry = NewGeometry(10);
    xCGraphic3dObject& rObject = AddObject(pGeometry);
    xCMaterialOverride oOverride;
    oOverride.m_pMaterial = xTestNewMaterial();
    // Its material stays unset, so a mesh using it must keep its own.
    xCMaterialOverride oParamsOnly;
    rObject.GrabOverrides().SetAll(&oOverride);
    // Has to come after SetAll, which would otherwise overwrite slot 3. The slots hold plain
    // addresses, so both overrides must live until the insertion is done.
    rObject.GrabOverrides().m_apOverrides[3] = &oParamsOnly;
    rObject.InsertToPipeline(m_oHandler, *m_pNode);
    ASSERT_EQ(m_oHandler.m_aPrimitives.size(), 10u);
    for (unsigned u = 0; u < 10; ++u)
    {
        xCDrawPrimitive const& rPrimitive = m_oHandler.m_aPrimitives[u];
        // Mesh 2 takes the override's material. Mesh 3 keeps its own because its override has
        // none, and meshes 8 and 9 keep theirs because no slot covers them.
        bool const bOverridden = u < 8 && u != 3;
        EXPECT_EQ(rPrimitive.m_pMaterial, bOverridden ? oOverride.m_pMaterial.Get() : MeshMaterial(*pGeometry, u)) << u;
        xCMaterialOverride const* const pExpected = u == 3 ? &oParamsOnly : u < 8 ? &oOverride : nullptr;
        EXPECT_EQ(rPrimitive.m_pMaterialOverride, pExpected) << "an override without material still goes along, " << u;
    }
}

TEST_F(xGraphic3dObjectTest, EveryPushedSetAddsOnePrimitivePerMeshInPushOrder)
{
    // No base override is set, so the base pass of each mesh carries a null override.
    xCGraphic3dObject& rObject = AddObject(NewGeometry(2));
    xCMaterialOverride oHighlight;
    xCMaterialOverride oGhost;
    xCMaterialOverrideSet oHighlightSet;
    oHighlightSet.SetAll(&oHighlight);
    xCMaterialOverrideSet oGhostSet;
    oGhostSet.SetAll(&oGhost);
    rObject.PushOverrideSet(oHighlightSet);
    rObject.PushOverrideSet(oGhostSet);
    rObject.InsertToPipeline(m_oHandler, *m_pNode);
    std::vector<xCMaterialOverride const*> apOverrides;
    for (xCDrawPrimitive const& rPrimitive : m_oHandler.m_aPrimitives)
        apOverrides.push_back(rPrimitive.m_pMaterialOverride);
    using xTList = std::vector<xCMaterialOverride const*>;
    // Two meshes times three sets give six primitives. They are grouped by mesh: all sets for mesh
    // 0 come first, then all sets for mesh 1.
    EXPECT_EQ(apOverrides, (xTList{nullptr, &oHighlight, &oGhost, nullptr, &oHighlight, &oGhost}));

    // Removing the highlight set leaves the other.
    EXPECT_TRUE(rObject.RemoveOverrideSet(oHighlightSet));
    // The set is already gone, so a second removal reports false and changes nothing.
    EXPECT_FALSE(rObject.RemoveOverrideSet(oHighlightSet));
    m_oHandler.m_aPrimitives.clear();
    rObject.InsertToPipeline(m_oHandler, *m_pNode);
    // Two meshes times the base and one pushed set. Entry 1 is therefore mesh 0 drawn with the
    // remaining set.
    ASSERT_EQ(m_oHandler.m_aPrimitives.size(), 4u);
    EXPECT_EQ(m_oHandler.m_aPrimitives[1].m_pMaterialOverride, &oGhost);
}

TEST_F(xGraphic3dObjectTest, ShadowAndLightingFlagsComeFromTheNodeAndTheMaterial)
{
    using xETri = xCTriBool::EType;
    using xEAlpha = xCMaterial::AlphaMode::Type;
    // Both results need the node's flag. After that, an explicit material state decides: True
    // casts even with Blend, and False stops casting even with Opaque. For receiving, Default
    // counts as yes whatever the alpha mode, as the Additive row shows.
    struct xSCase
    {
        bool m_bNodeCasts;
        bool m_bNodeReceives;
        xETri m_eCasts;
        xETri m_eReceives;
        xEAlpha m_eAlpha;
        bool m_bCasts;
        bool m_bReceives;
    } const aCases[] = {
        // A default state casts only for opaque materials.
        {true, true, xCTriBool::Default, xCTriBool::Default, xCMaterial::AlphaMode::Additive, false, true},
        {true, true, xCTriBool::Default, xCTriBool::Default, xCMaterial::AlphaMode::Opaque, true, true},
        {true, true, xCTriBool::True, xCTriBool::False, xCMaterial::AlphaMode::Blend, true, false},
        {true, true, xCTriBool::False, xCTriBool::True, xCMaterial::AlphaMode::Opaque, false, true},
        // The node's flags come first.
        {false, false, xCTriBool::True, xCTriBool::True, xCMaterial::AlphaMode::Opaque, false, false},
    };
    xCTResourcePtr<xCGeometry> pGeometry = NewGeometry(1);
    xCGraphic3dObject& rObject = AddObject(pGeometry);
    // This is the mesh's own material, not a copy, so the changes in the loop reach the object
    // without setting the geometry again.
    xCMaterial& rMaterial = *MeshMaterial(*pGeometry, 0);
    for (xSCase const& rCase : aCases)
    {
        // The setters run between Lock and Unlock, and the lock is released before the object is
        // inserted.
        rMaterial.Lock();
        rMaterial.SetCastsShadows(xCTriBool(rCase.m_eCasts));
        rMaterial.SetReceivesShadow(xCTriBool(rCase.m_eReceives));
        rMaterial.SetAlphaMode(rCase.m_eAlpha);
        rMaterial.Unlock();
        m_pNode->SetFlag(xI3dGraphNode::eFlagCastsShadow, rCase.m_bNodeCasts);
        m_pNode->SetFlag(xI3dGraphNode::eFlagReceivesShadow, rCase.m_bNodeReceives);
        // The handler only ever appends, so without this the second case would find two primitives
        // and stop at the size check.
        m_oHandler.m_aPrimitives.clear();
        rObject.InsertToPipeline(m_oHandler, *m_pNode);
        ASSERT_EQ(m_oHandler.m_aPrimitives.size(), 1u);
        // The pointer difference prints the index of the failing case.
        EXPECT_EQ(m_oHandler.m_aPrimitives[0].m_bCastsShadows, rCase.m_bCasts) << &rCase - aCases;
        EXPECT_EQ(m_oHandler.m_aPrimitives[0].m_bReceivesShadows, rCase.m_bReceives) << &rCase - aCases;
        // Neither source is set yet, which gives the unlit check below its negative case.
        EXPECT_FALSE(m_oHandler.m_aPrimitives[0].m_bUnlit);
    }

    // Unlit from either the node or the material.
    for (int iSource = 0; iSource < 2; ++iSource)
    {
        // Each pass turns one source on and the other off, so a true result shows that either is
        // enough alone. Pass 0 tests the node, pass 1 the material.
        m_pNode->SetFlag(xI3dGraphNode::eFlagSelfIlluminated, iSource == 0);
        rMaterial.m_bSelfIlluminated = iSource == 1;
        m_oHandler.m_aPrimitives.clear();
        rObject.InsertToPipeline(m_oHandler, *m_pNode);
        EXPECT_TRUE(m_oHandler.m_aPrimitives[0].m_bUnlit) << iSource;
    }
}
