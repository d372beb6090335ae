// The editor's view of the house's tunables: units and categories of the
// fields, and the limits that a value written through the editor is held to.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Game/Journal/xKmFaceTriggerGo.h"
#include "Game/Journal/xKmHintGo.h"
#include "Game/World/xKmDarkZone.h"
#include "Game/World/xKmSanityFeedbackGo.h"
#include "Game/World/xKmSanityVec3.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"
#include "Game/Zones/xKmSaveGo.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Looks the member up by its id in the meta class registered for T. The result is null when T has
// no meta class, when the id finds no member, or when the member is not a field, so the tests
// assert on it before they dereference it.
template <class T>
xIMetaField const* Field(xUInt32 id)
{
    // The static cast is unchecked: T has to be a class whose registered meta class really is an
    // xCMetaClass.
    auto const* const pClass = static_cast<xCMetaClass const*>(xCTRegisterClass<T>::MetaClass());
    return pClass ? dynamic_cast<xIMetaField const*>(pClass->FindMember(id, false)) : nullptr;
}

// A null string becomes "", because building a std::string from a null pointer is undefined. A
// field without a category thus compares equal to the "" in the table.
std::string Text(xCTString<char> const& text)
{
    return text.Sz() ? text.Sz() : "";
}

// Writes value through the field's constraints, as the editor does (into
// element index of an array).
template <class T>
void Write(xIMetaField const& field, T& object, float value, xUInt32 index = 0xFFFFFFFFu)
{
    // The variant is built from the address of the by-value parameter, which stays valid until the
    // function returns and so past the SetValue call.
    xCVariant oValue;
    oValue.Construct(&value, *xTGetMetaClassOf<float>(), false);
    // EXPECT, not ASSERT: a refused write is reported and the caller still goes on to check the
    // object's value.
    EXPECT_TRUE(field.SetValue(&object, oValue, index, 0u));
}
} // namespace

TEST(xKmEditorFieldsTest, RatesAndRatiosCarryTheirUnitsAndCategories)
{
    // Reflection has to be running before the table is built, since its initialisers already call
    // Field.
    xStartReflectionForTests();
    struct
    {
        char const* m_szWhat;
        xIMetaField const* m_pField;
        // Null leaves the unit unchecked, as in the two threat rows; their category is still
        // compared.
        xCUnit const* m_pUnit;
        char const* m_szCategory;
    } const aCases[] = {
        {"dark sanity flow", Field<xCKmDarkZoneSettingsGo>(36002914u), &xCUnit::_S, ""},
        {"match burn speed", Field<xCKmDarkZoneSettingsGo>(36002862u), &xCUnit::Ratio, ""},
        {"match noise magnitude", Field<xCKmDarkZoneSettingsGo>(36002865u), &xCUnit::Ratio, ""},
        {"match noise speed", Field<xCKmDarkZoneSettingsGo>(36002866u), &xCUnit::Ratio, ""},
        {"threat danger", Field<xCKmDarkZoneSettingsGo>(36002915u), nullptr, "Hero threat sound"},
        {"threat sound", Field<xCKmDarkZoneSettingsGo>(36002912u), nullptr, "Hero threat sound"},
        {"sanity ratio limit", Field<xCKmDarkZoneGo>(139677121u), &xCUnit::Ratio, ""},
        {"action half angle", Field<xCKmActionZoneSettingsGo>(5306u), &xCUnit::Rad, ""},
        {"door blend ratio kept", Field<xCKmDoorSettingsGo>(144667325u), &xCUnit::Ratio, "Hero snap"},
        {"save detect extent", Field<xCKmSaveGo>(86425u), &xCUnit::M, ""},
        {"save detect local position", Field<xCKmSaveGo>(86426u), &xCUnit::M, ""},
        {"hint level durations", Field<xCKmHintGo>(5538u), &xCUnit::S, ""},
        {"face half width", Field<xCKmFaceTriggerGo>(38421u), &xCUnit::M, ""},
        {"face half height", Field<xCKmFaceTriggerGo>(38422u), &xCUnit::M, ""},
        {"feedback sanity range", Field<xCKmSanityFeedbackGo>(117647089u), &xCUnit::Ratio, ""},
        {"feedback wait", Field<xCKmSanityFeedbackGo>(117647106u), &xCUnit::S, ""},
        {"sanity vector magnitude", Field<xCKmSanityVec3>(5253u), &xCUnit::Ratio, ""},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        // Ends the whole test at the first missing field, because the lines below dereference the
        // pointer; the rows after it are then not tried.
        ASSERT_NE(c.m_pField, nullptr);
        if (c.m_pUnit)
        {
            // Compares addresses, so the field has to refer to the shared unit object itself and
            // not to an equal copy.
            EXPECT_EQ(c.m_pField->GetUnitConvert().GetComputeUnit(), c.m_pUnit);
        }
        EXPECT_EQ(Text(c.m_pField->GetCategory()), c.m_szCategory);
    }
}

TEST(xKmEditorFieldsTest, EditedValuesStayWithinTheirLimits)
{
    xStartReflectionForTests();
    xIMetaField const* const pLimit = Field<xCKmDarkZoneGo>(139677121u);
    xIMetaField const* const pAngle = Field<xCKmActionZoneSettingsGo>(5306u);
    ASSERT_NE(pLimit, nullptr);
    ASSERT_NE(pAngle, nullptr);
    xIMetaField const* const pSaveAngle = Field<xCKmSaveGo>(126041235u);
    xIMetaField const* const pDurations = Field<xCKmHintGo>(5538u);
    ASSERT_NE(pSaveAngle, nullptr);
    ASSERT_NE(pDurations, nullptr);
    // The four objects live through all the rows; each row overwrites the values that the previous
    // one left, so nothing needs resetting.
    xCKmDarkZoneGo oZone;
    xCKmActionZoneSettingsGo oSettings;
    xCKmSaveGo oSave;
    xCKmHintGo oHint;
    struct
    {
        // One written value goes to four fields, and the other columns give what each field holds
        // afterwards. Written 4.0, the ratio stops at 1.0 and both angles at 3.1415927, while the
        // duration keeps 4.0 because it has no upper limit there.
        float m_fWritten, m_fLimit, m_fAngle, m_fSaveAngle, m_fDuration;
    } const aCases[] = {
        {1.5f, 1.0f, 1.5f, 1.5f, 1.5f},                  // above the limit's ratio of 1
        {-0.5f, 0.0f, 0.01f, 0.0f, 0.0f},                // below every minimum
        {0.005f, 0.005f, 0.01f, 0.005f, 0.005f},         // below the action angle's minimum only
        {4.0f, 1.0f, 3.1415927f, 3.1415927f, 4.0f},      // beyond a half turn
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_fWritten);
        Write(*pLimit, oZone, c.m_fWritten);
        EXPECT_FLOAT_EQ(oZone.GetSanityRatioLimitator(), c.m_fLimit);
        Write(*pAngle, oSettings, c.m_fWritten);
        EXPECT_FLOAT_EQ(oSettings.m_fTargetAngle, c.m_fAngle);
        Write(*pSaveAngle, oSave, c.m_fWritten);
        EXPECT_FLOAT_EQ(oSave.m_fTargetAngle, c.m_fSaveAngle);
        // Each level's duration is held on its own.
        Write(*pDurations, oHint, c.m_fWritten, 1u);
        EXPECT_FLOAT_EQ(oHint.m_afLevelDurations[1], c.m_fDuration);
        // Nothing in this test writes level 0, so it has to keep its starting 120; a write that
        // ignored the index would show here.
        EXPECT_FLOAT_EQ(oHint.m_afLevelDurations[0], 120.0f);
    }
}
