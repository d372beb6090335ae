// User profiles: their stored form across versions, the profile list and the
// manager's current profile.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Saves/xLocalGameInfoManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
xCUserProfile MakeProfile(char const* text, xUInt32 value)
{
    xCUserProfile oProfile;
    oProfile.m_sText1 = xCTStr<char>(text);
    oProfile.m_sText5 = "five"_xs;
    oProfile.m_uValue1 = value;
    oProfile.m_uValue2 = value + 1;
    return oProfile;
}

// A copy of the object in the text form, then the binary form.
template <class T>
void ExpectRoundTrips(T& object, void (*check)(T const&))
{
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(object, sText));
    xISerializable* pFromText = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(sText, pFromText));
    ASSERT_NE(dynamic_cast<T*>(pFromText), nullptr);
    check(*static_cast<T*>(pFromText));
    pFromText->GetMetaClass()->DestroyObject(pFromText);

    xISerializable* pFromBinary = nullptr;
    ASSERT_TRUE(xISerializable::CloneObject(object, pFromBinary));
    ASSERT_NE(dynamic_cast<T*>(pFromBinary), nullptr);
    check(*static_cast<T*>(pFromBinary));
    pFromBinary->GetMetaClass()->DestroyObject(pFromBinary);
}
} // namespace

TEST(xUserProfileTest, ProfileAndListKeepEveryFieldInBothForms)
{
    xStartReflectionForTests();
    EXPECT_EQ(xCTRegisterClass<xCUserProfile>::MetaClass()->GetId(), 0x1696u);
    EXPECT_EQ(xCTRegisterClass<xCLocalGameInfo>::MetaClass()->GetId(), 0x1699u);
    xCUserProfile oDefault;
    EXPECT_EQ(oDefault.m_uValue1, 100u);
    EXPECT_EQ(oDefault.m_uValue2, 50u);

    xCUserProfile oProfile = MakeProfile("one", 7);
    oProfile.m_sText2 = "two"_xs;
    oProfile.m_sText3 = "three"_xs;
    oProfile.m_sText4 = "four"_xs;
    ExpectRoundTrips<xCUserProfile>(oProfile, [](xCUserProfile const& read) {
        EXPECT_EQ(read.m_sText1, "one"_xs);
        EXPECT_EQ(read.m_sText2, "two"_xs);
        EXPECT_EQ(read.m_sText3, "three"_xs);
        EXPECT_EQ(read.m_sText4, "four"_xs);
        EXPECT_EQ(read.m_sText5, "five"_xs);
        EXPECT_EQ(read.m_uValue1, 7u);
        EXPECT_EQ(read.m_uValue2, 8u);
    });

    // The manager is stored as a plain profile list.
    xCLocalGameInfoManager& oManager = g_oCLocalGameInfoManager;
    oManager.CreateDefaultProfile();
    *oManager.GetCurrentProfile() = MakeProfile("a", 1);
    oManager.CreateDefaultProfile();
    *oManager.GetCurrentProfile() = MakeProfile("b", 2);
    static unsigned s_uCount;
    s_uCount = oManager.GetProfilesCount();
    ExpectRoundTrips<xCLocalGameInfo>(oManager, [](xCLocalGameInfo const& read) {
        EXPECT_EQ(read.GetClassId(), 0x1699u);
        ASSERT_EQ(read.GetProfilesCount(), s_uCount);
        EXPECT_EQ(read.GetProfiles()[s_uCount - 2].m_sText1, "a"_xs);
        EXPECT_EQ(read.GetProfiles()[s_uCount - 1].m_uValue2, 3u);
    });
}

TEST(xUserProfileTest, OlderProfilesReadTheirFieldsAndKeepTheLaterDefaults)
{
    xStartReflectionForTests();
    xCUserProfile oProfile = MakeProfile("one", 7);
    oProfile.m_sText4 = "four"_xs;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oProfile, sText));
    std::string sData(sText.Sz());
    // The class table records the version as written; make it 1.2 and drop
    // the two numbers that version does not store.
    std::string const sVersion = "1.4";
    std::size_t const uAt = sData.find(sVersion);
    ASSERT_NE(uAt, std::string::npos) << sData;
    sData.replace(uAt, sVersion.size(), "1.2");
    for (char const* szValue : {"=7\n", "=8\n"})
    {
        std::size_t const uValue = sData.rfind(szValue);
        ASSERT_NE(uValue, std::string::npos) << sData;
        std::size_t const uLineStart = sData.rfind('\n', uValue) + 1;
        sData.erase(uLineStart, uValue + 3 - uLineStart);
    }
    xISerializable* pRead = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sData.c_str()), pRead)) << sData;
    xCUserProfile const& oRead = *static_cast<xCUserProfile*>(pRead);
    EXPECT_EQ(oRead.m_sText1, "one"_xs);
    EXPECT_EQ(oRead.m_sText4, "four"_xs);
    EXPECT_EQ(oRead.m_sText5, "five"_xs);
    EXPECT_EQ(oRead.m_uValue1, 100u);
    EXPECT_EQ(oRead.m_uValue2, 50u);
    pRead->GetMetaClass()->DestroyObject(pRead);
}

TEST(xUserProfileTest, DefaultProfilesAppendAndTheLastIsCurrent)
{
    xCLocalGameInfoManager& oManager = g_oCLocalGameInfoManager;
    EXPECT_EQ(xCLocalGameInfoManager::GetInstance(), &oManager);
    unsigned const uBefore = oManager.GetProfilesCount();
    oManager.CreateDefaultProfile();
    oManager.GetCurrentProfile()->m_sText1 = "first"_xs;
    oManager.CreateDefaultProfile();
    ASSERT_EQ(oManager.GetProfilesCount(), uBefore + 2);
    xCUserProfile const* const pCurrent = oManager.GetCurrentProfile();
    ASSERT_EQ(pCurrent, &oManager.GetProfiles()[uBefore + 1]);
    EXPECT_TRUE(pCurrent->m_sText1.IsEmpty());
    EXPECT_EQ(pCurrent->m_uValue1, 100u);
    EXPECT_EQ(oManager.GetProfiles()[uBefore].m_sText1, "first"_xs);
}
