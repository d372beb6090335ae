// The material edition list and its entries: identities, unbound and bound
// entries, a reference set twice, and a saved list that stores references
// only and binds its entries again when loaded.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGameObjectEdition.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Graphics/xMaterialEditionListGo.h"
#include "Common/Render/Materials/xMaterialEditionListEntry.h"
#include "Tests/Support/xMaterialDefTestFolder.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// Checks entries that pair a material reference with a definition bound to the loaded material,
// and the list that holds such entries. SetMaterialRef() drives the binding: it sets the entry's
// material handle and the definition's displayed handle together, both null for an empty
// reference. A saved list carries the references alone, so a loaded copy has to bind again and
// ends at the same material as the original. The two assertions here refuse, at compile time, any
// change that makes either type copyable.
static_assert(!std::is_copy_constructible_v<xCMaterialEditionListEntry>);
static_assert(!std::is_copy_constructible_v<xCMaterialEditionListGo>);

namespace
{
class xMaterialEditionListGoTest : public xCMaterialDefTestFolder
{
protected:
    // Builds a new reference on each call, so setting it twice tests equal references and not one
    // shared object. Its two parts read back as "mats/wall.mat.xt".
    xCTResourceRef<xCMaterial> Wall() const { return xCTResourceRef<xCMaterial>("mats"_xs, "wall.mat.xt"_xs); }
};
} // namespace

TEST_F(xMaterialEditionListGoTest, IdentitiesCategoryAndNoUpdates)
{
    xIMetaClass const* const pList = xCTRegisterClass<xCMaterialEditionListGo>::MetaClass();
    xIMetaClass const* const pEntry = xCTRegisterClass<xCMaterialEditionListEntry>::MetaClass();
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pList->GetId(), 0x04DFD312u);
    EXPECT_EQ(pEntry->GetId(), 0x04DFD3EEu);
    EXPECT_STREQ(pList->GetLabel().Sz(), "Material edition list");
    EXPECT_STREQ(pEntry->GetLabel().Sz(), "Material entry");
    EXPECT_TRUE(xIGameObject::GetMetaClassCategory(*pList) == xGameObjectMetaClassCategory::Render());
    EXPECT_EQ(xIGameObject::GetMetaClassEdition(*pList).GetMarker(), xCGameObjectEdition::Internal().GetMarker());
    xCMaterialEditionListGo oList;
    EXPECT_FALSE(oList.IsGameUpdatable());

    EXPECT_TRUE(oList.Ui_AddMaterial());
    ASSERT_EQ(oList.m_vpMaterials.GetCount(), 1u);
    // Starts with text in it: an entry without a material has to clear the string, and one that
    // left it alone would still read "x".
    xCTString<char> sName = "x"_xs;
    oList.m_vpMaterials[0]->BuildShortName(sName);
    EXPECT_TRUE(sName.IsEmpty());
    // With no material bound, the entry's own definition stands in, so the caller still gets an
    // object.
    EXPECT_EQ(oList.m_vpMaterials[0]->GetMaterial(), &oList.m_vpMaterials[0]->GrabDefinition());
}

TEST_F(xMaterialEditionListGoTest, AReferenceSetTwiceHoldsTheMaterialAsOnce)
{
    xCMaterialEditionListEntry oEntry;
    oEntry.SetMaterialRef(xCTResourceRef<xCMaterial>());
    EXPECT_TRUE(oEntry.GetMaterialHandle().IsNull());
    EXPECT_TRUE(oEntry.GrabDefinition().GetDisplayedMaterialHandle().IsNull());

    oEntry.SetMaterialRef(Wall());
    ASSERT_FALSE(oEntry.GetMaterialHandle().IsNull());
    xCMaterial* const pMaterial = oEntry.GetMaterialHandle().Get();
    EXPECT_EQ(oEntry.GrabDefinition().GetDisplayedMaterialHandle().Get(), pMaterial);
    // Taken after the first binding. Setting the same reference again must give back whatever it
    // takes, or the count would grow with each repeat and the material would never be released.
    xUInt32 const uOnce = pMaterial->GetRefCount();
    oEntry.SetMaterialRef(Wall());
    EXPECT_EQ(oEntry.GetMaterialHandle().Get(), pMaterial);
    EXPECT_EQ(pMaterial->GetRefCount(), uOnce);
    // The definition mirrors the material it is bound to.
    EXPECT_EQ(xRefText(oEntry.GrabDefinition().GetShaderRef()), xRefText(pMaterial->GetShaderRef()));
    xCTString<char> sName;
    oEntry.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "wall.mat.xt");
}

TEST_F(xMaterialEditionListGoTest, ASavedListHoldsReferencesAndRebindsOnLoad)
{
    xCMaterialEditionListGo oList;
    oList.Ui_AddMaterial();
    oList.Ui_AddMaterial();
    // Entry 0 stays unbound on purpose, so the saved list covers an empty reference beside a set
    // one.
    oList.m_vpMaterials[1]->SetMaterialRef(Wall());
    // The edit goes through the definition but lands in the shared material, which is how the
    // loaded copies get to see it.
    oList.m_vpMaterials[1]->GrabDefinition().Ui_SetSelfIllum(true);

    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oList, sText));
    // The definitions are not stored: they come from the materials.
    EXPECT_EQ(std::string(sText.Sz()).find("xCMaterialDef"), std::string::npos);

    xSTestRoundTrip const oCopies = xTestRoundTrip(oList);
    ASSERT_TRUE(oCopies.m_bText);
    ASSERT_TRUE(oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto* pLoaded = dynamic_cast<xCMaterialEditionListGo*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        ASSERT_EQ(pLoaded->m_vpMaterials.GetCount(), 2u);
        // An empty stored reference loads nothing.
        EXPECT_TRUE(pLoaded->m_vpMaterials[0]->GetMaterialHandle().IsNull());
        EXPECT_TRUE(pLoaded->m_vpMaterials[0]->GrabDefinition().GetDisplayedMaterialHandle().IsNull());
        xCMaterialEditionListEntry& rBound = *pLoaded->m_vpMaterials[1];
        EXPECT_EQ(xRefText(rBound.GetMaterialRef()), "mats/wall.mat.xt");
        // The library's one material, edited through every definition bound to it.
        EXPECT_EQ(rBound.GetMaterialHandle().Get(), oList.m_vpMaterials[1]->GetMaterialHandle().Get());
        EXPECT_EQ(rBound.GrabDefinition().GetDisplayedMaterialHandle().Get(), rBound.GetMaterialHandle().Get());
        // The flag was never stored with the list, so it can reach this copy only through the
        // material both lists share.
        EXPECT_TRUE(rBound.GrabDefinition().GetSelfIllum());
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}
