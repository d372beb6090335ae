// Meta items: clean names, made-up labels, dynamic ids, text forms, user data.
#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Basis/Reflection/xMetaMember.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class xCTestItem : public xIMetaMember
{
public:
    xCTestItem() : xIMetaMember(true, false, 42) {}
    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eAttribute; }
};

// Counts how many of its kind are alive.
class xCCountedUserData : public xIMetaItemUserData
{
public:
    explicit xCCountedUserData(xUInt32 id) : xIMetaItemUserData(id) { ++ms_iAlive; }
    ~xCCountedUserData() override { --ms_iAlive; }
    void Clear() override { ++ms_iCleared; }
    static inline int ms_iAlive = 0;
    static inline int ms_iCleared = 0;
};

std::string Format(xIMetaItem const& item, char const* format)
{
    xCTString<char> sText;
    xStringBlindFormat(sText, format, item);
    return sText.Sz();
}
} // namespace

TEST(xMetaItemTest, CleanNameDropsUnderscoresAndUiScPrefixesOnce)
{
    struct xSCase
    {
        char const* m_szName;
        char const* m_szClean;
    };
    xSCase const aCases[] = {{"UiSc_Foo", "Foo"},  {"Sc_Open", "Open"}, {"__Scale", "ale"}, {"Ui", ""},
                             {"UIScale", "ale"},   {"uiX", "uiX"},      {"_Ui_UI_x", "UI_x"}, {"", ""},
                             {"UiUIScSC_Go", "Go"}};
    for (xSCase const& rCase : aCases)
        EXPECT_EQ(std::string(xIMetaItem::GetCleanName(xCTStr<char>(rCase.m_szName)).Sz()), rCase.m_szClean) << rCase.m_szName;
}

TEST(xMetaItemTest, DummyLabelSplitsWordsDigitsAndUnderscores)
{
    struct xSCase
    {
        char const* m_szName;
        char const* m_szLabel;
    };
    xSCase const aCases[] = {{"Update3d", "Update 3d"}, {"InformativeDuration", "Informative duration"},
                             {"MaxHP", "Max h p"},      {"Level12", "Level 1 2"},
                             {"x", "X"},                {"a_b", "A b"},
                             {"", ""}};
    for (xSCase const& rCase : aCases)
    {
        xCTString<char> sLabel("keep:"_xs);
        xIMetaItem::BuildDummyLabel(xCTStr<char>(rCase.m_szName), sLabel);
        EXPECT_EQ(std::string(sLabel.Sz()), std::string("keep:") + rCase.m_szLabel) << rCase.m_szName;
    }
}

TEST(xMetaItemTest, DynamicIdsCountDown)
{
    xUInt32 const uFirst = xIMetaItem::GetNewDynamicId();
    EXPECT_EQ(xIMetaItem::GetNewDynamicId(), uFirst - 1);
    EXPECT_GT(uFirst, 0xF0000000u);
}

TEST(xMetaItemTest, TextFormFollowsTheCode)
{
    xCTestItem oItem;
    oItem.SetName("Speed"_xs);
    EXPECT_EQ(Format(oItem, "{0}"), "Speed(42)");
    oItem.SetLabel("Top speed"_xs);
    EXPECT_EQ(Format(oItem, "{0}"), "Top speed(42)");
    EXPECT_EQ(Format(oItem, "{0:n}"), "Speed");

    xCTString<char> sAddress;
    sAddress.AddHexadecimal(static_cast<void const*>(&oItem));
    EXPECT_EQ(Format(oItem, "{0:n:i:x}"), std::string("Speed:42:") + sAddress.Sz());

    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}", static_cast<xIMetaItem const&>(oItem));
    EXPECT_EQ(std::wstring(sWide.Sz()), L"Top speed(42)");
}

TEST(xMetaItemTest, MemberStartsWithTheDefaultCategoryAndClearEmptiesIt)
{
    xCTestItem oItem;
    EXPECT_TRUE(oItem.GetCategory().IsEmpty());
    EXPECT_EQ(oItem.GetItemFlags(), xUInt32(xSMetaItemFlag::eFirst));
    oItem.SetCategory("Cooking"_xs);
    oItem.SetName("m_fSpeed"_xs);
    oItem.Clear();
    EXPECT_TRUE(oItem.GetCategory().IsEmpty());
    EXPECT_TRUE(oItem.GetName().IsEmpty());
}

TEST(xMetaItemTest, UserDataIsFoundRemovedAndDestroyedWithTheItem)
{
    {
        xCTestItem oItem;
        oItem.AddUserData(*new xCCountedUserData(5));
        oItem.AddUserData(*new xCCountedUserData(6));
        oItem.AddUserData(*new xCTMetaItemUserData<int>(7, 70));
        EXPECT_EQ(xCCountedUserData::ms_iAlive, 2);
        ASSERT_NE(oItem.FindUserData(7), nullptr);
        EXPECT_EQ(static_cast<xCTMetaItemUserData<int>*>(oItem.FindUserData(7))->Get(), 70);
        EXPECT_EQ(oItem.GetIconData(), nullptr);

        oItem.RemoveUserDataValue(99);
        EXPECT_EQ(oItem.GetUserData().GetCount(), 3u);
        oItem.RemoveUserDataValue(5);
        EXPECT_EQ(oItem.GetUserData().GetCount(), 2u);
        EXPECT_EQ(oItem.FindUserData(5), nullptr);
        EXPECT_EQ(xCCountedUserData::ms_iAlive, 1);

        oItem.Clear();
        EXPECT_EQ(xCCountedUserData::ms_iCleared, 1);
        EXPECT_TRUE(oItem.GetUserData().IsEmpty());
        EXPECT_EQ(xCCountedUserData::ms_iAlive, 0);
        oItem.AddUserData(*new xCCountedUserData(8));
    }
    EXPECT_EQ(xCCountedUserData::ms_iAlive, 0);
}
