// The reflected 2-D alignment enumeration: its name, values, ids and labels.
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Values/xEnumMetaClass.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

// Looks the enumeration up by its class id and compares each value's id, name and label with a
// table. Reflection is started first, because the lookup goes through the lister of registered
// classes.
TEST(xGfxAlignTest, ReflectedEnumerationHasTheNamesAndLabels)
{
    xStartReflectionForTests();
    auto* const pEnum =
        dynamic_cast<xCEnumMetaClass*>(xCMetaClassLister::GrabInstance().FindMetaClass(xEGfxAlign::c_u32MetaClassId));
    // Null means an unknown id or a meta class of another kind; stopping here protects the calls
    // below.
    ASSERT_NE(pEnum, nullptr);
    EXPECT_STREQ(pEnum->GetName().Sz(), "xEGfxAlign");
    struct xSCase
    {
        int m_iValue;
        xUInt32 m_u32Id;
        char const* m_szName;
        char const* m_szLabel;
    };
    xSCase const aCases[] = {{0, 0x07140052, "xEGfxAlign::Left", "Left/Top"},
                             {1, 0x07140053, "xEGfxAlign::Center", "Center"},
                             {2, 0x07140056, "xEGfxAlign::Right", "Right/Bottom"}};
    // Together with the three lookups below, the exact count rules out an additional value.
    ASSERT_EQ(pEnum->GetEnumValuesCount(), 3u);
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        xCMetaEnumValue const* const pValue = pEnum->FindEnumValue(oCase.m_iValue);
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->GetId(), oCase.m_u32Id);
        EXPECT_STREQ(pValue->GetName().Sz(), oCase.m_szName);
        EXPECT_STREQ(pValue->GetLabel().Sz(), oCase.m_szLabel);
    }
}
