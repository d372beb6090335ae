// Game objects and levels: the synchronisation switch and the level's owned
// objects.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>


namespace
{
class xCTestGo : public xCGameObject
{
public:
    explicit xCTestGo(char const* name = "", bool* destroyed = nullptr) : m_pDestroyed(destroyed)
    {
        SetGoName(xCTStr<char>(name));
    }
    ~xCTestGo() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }
    bool* m_pDestroyed;
};

} // namespace

TEST(xGameObjectTest, SetSyncEnabledSwitchesSynchronisationAndDropsTheParent)
{
    xStartReflectionForTests();
    xCTestGo oParent, oObject;
    EXPECT_FALSE(oObject.IsSyncEnabled());
    oObject.SetSyncEnabled(true);
    EXPECT_TRUE(oObject.IsSyncEnabled());
    EXPECT_TRUE(oObject.IsSyncAllowed());
    oObject.SetSyncParent(oParent);
    // Unchanged: nothing happens.
    oObject.SetSyncEnabled(true);
    EXPECT_EQ(oObject.GetSyncParent(), &oParent);

    oObject.SetSyncEnabled(false);
    EXPECT_FALSE(oObject.IsSyncEnabled());
    EXPECT_FALSE(oObject.IsSyncAllowed());
    EXPECT_EQ(oObject.GetSyncParent(), nullptr);
    EXPECT_EQ(oParent.GetSyncChildren().GetCount(), 0u);
}

TEST(xGameObjectTest, LevelOwnsItsObjectsInOrderAndFindsThemByName)
{
    xStartReflectionForTests();
    bool bKeptDestroyed = false, bOwnedDestroyed = false;
    xCTestGo* const pKept = new xCTestGo("door", &bKeptDestroyed);
    {
        xCGameLevel oLevel;
        xCTestGo* const pOwned = new xCTestGo("lamp", &bOwnedDestroyed);
        oLevel.AddGameObject(*pKept);
        oLevel.AddGameObject(*pOwned);
        ASSERT_EQ(oLevel.GetGameObjects().GetCount(), 2u);
        EXPECT_EQ(oLevel.GetGameObjects()[0], pKept);
        EXPECT_EQ(pOwned->GetLevel(), &oLevel);
        EXPECT_EQ(oLevel.FindGameObjectByName("lamp"_xs), pOwned);
        EXPECT_EQ(oLevel.FindGameObjectByName("Lamp"_xs), nullptr);
        EXPECT_EQ(oLevel.FindGameObjectByName(""_xs), nullptr);

        oLevel.RemoveGameObject(*pKept);
        EXPECT_EQ(pKept->GetLevel(), nullptr);
        ASSERT_EQ(oLevel.GetGameObjects().GetCount(), 1u);
    }
    EXPECT_TRUE(bOwnedDestroyed);
    EXPECT_FALSE(bKeptDestroyed);
    delete pKept;
}

TEST(xGameObjectTest, ClassIdentities)
{
    xStartReflectionForTests();
    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        char const* m_szLabel;
    } const aClasses[] = {{xCTRegisterClass<xIGameAtom>::MetaClass(), 0xB174u, nullptr},
                          {xCTRegisterClass<xIGameComposite>::MetaClass(), 0xB173u, nullptr},
                          {xCTRegisterClass<xIGameObject>::MetaClass(), 0x1791u, "Game object"},
                          {xCTRegisterClass<xCGameObject>::MetaClass(), 0x1792u, "Game object"},
                          {xCTRegisterClass<xCGameLevel>::MetaClass(), 0x1690u, "Game level"}};
    for (auto const& oRow : aClasses)
    {
        ASSERT_NE(oRow.m_pClass, nullptr) << std::hex << oRow.m_u32Id;
        EXPECT_EQ(oRow.m_pClass->GetId(), oRow.m_u32Id);
        if (oRow.m_szLabel)
        {
            EXPECT_EQ(oRow.m_pClass->GetLabel(), xCTStr<char>(oRow.m_szLabel)) << std::hex << oRow.m_u32Id;
        }
    }
    // Only the level can be created through reflection.
    EXPECT_EQ(xCTRegisterClass<xCGameObject>::MetaClass()->CreateObject(), nullptr);
    void* const pLevel = xCTRegisterClass<xCGameLevel>::MetaClass()->CreateObject();
    ASSERT_NE(pLevel, nullptr);
    xCTRegisterClass<xCGameLevel>::MetaClass()->DestroyObject(pLevel);
}
