// The reflected identities of the placed logic classes: class ids,
// versions, labels, categories, and the labelled members that level data,
// editors and game calls reach by member id.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/LevelLogic/xBasicSequenceGo.h"
#include "Common/Game/LevelLogic/xBasicSignalGo.h"
#include "Common/Game/LevelLogic/xConditionGo.h"
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/LevelLogic/xMultiToggleGo.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventGameCall.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventReceiverGo.h"
#include "Common/Game/LevelLogic/xToggleGo.h"
#include "Tests/Game/LevelLogic/xLevelLogicTestSupport.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// Compares from the table towards the classes: a wrong or missing entry fails, while a member that
// the table does not list passes unnoticed. A new field or method therefore needs its own entry
// here to be covered.
TEST(xLevelLogicClassesTest, IdentitiesVersionsLabelsAndMembers)
{
    // Comes before the table, because the rows already ask for the meta classes while the array is
    // being built.
    xStartReflectionForTests();
    using xTField = std::pair<xUInt32, char const*>;
    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        // The minor number is the one part of the version that is compared.
        xUInt16 m_uMinor;
        char const* m_szLabel;
        // False skips the category check for the row. It does not claim that the class has some
        // other category.
        bool m_bCode;
        // An initializer_list does not own its elements. The braces in aClasses initialise this
        // member directly, so the array behind it lives as long as the table; a list assigned
        // later from a temporary would be left dangling.
        std::initializer_list<xTField> m_aoFields;
        std::initializer_list<xUInt32> m_au32Methods;
    } const aClasses[] = {
        {xCTRegisterClass<xCDetectorGo>::MetaClass(), 0x201Cu, 2, "Detector", true,
         {{0x201Du, "Initially active"}, {0x0646ACB9u, "Auto deactivate on enter"}, {0x2023u, "Extent"},
          {0x201Fu, "Detected target"}, {0x2020u, "Target enters"}, {0x2021u, "Target is in"},
          {0x2022u, "Target leaves"}},
         {0x0646B0A1u, 0x0646B0A3u, 0x0646B0A4u, 0x0646B0A5u}},
        {xCTRegisterClass<xCGoStateDetectorGo>::MetaClass(), 0x06E65D74u, 0, "Detector state", false,
         {{0x06E65D80u, nullptr}}, {}},
        {xCTRegisterClass<xCBasicSignalGo>::MetaClass(), 0x1FA4u, 2, "Basic signal", true,
         {{0x1FA5u, nullptr}, {0x1FA6u, "Trigger on start"}, {0x08CC65B6u, "Trigger on first update"},
          {0x0703156Du, "Trigger on every update"}, {0x1FA7u, nullptr}},
         {0x1FABu, 0x1FA8u, 0x1FA9u, 0x1FAAu}},
        // Labelled as the detector's state, as level data knows it.
        {xCTRegisterClass<xCGoStateBasicSignalGo>::MetaClass(), 0x08CC6660u, 0, "Detector state", false,
         {{0x08CC665Au, nullptr}}, {}},
        {xCTRegisterClass<xCBasicSequenceElement>::MetaClass(), 0x1B19B1A7u, 0, "Sequence Element", false,
         {{0x027C532Fu, nullptr}, {0x027C62D0u, nullptr}}, {}},
        {xCTRegisterClass<xCBasicSequenceGo>::MetaClass(), 0x1B19B1A6u, 0, "Basic sequence", true, {},
         {0x028BA451u, 0x028BA452u, 0x028BA453u, 0x028BA454u, 0x028BA455u, 0x028BA456u, 0x028BA457u}},
        {xCTRegisterClass<xCToggleGo>::MetaClass(), 0x17DEu, 1, "Toggle", true,
         {{0x17E1u, "Value on start"}, {0x17E5u, "Signal when toggle"}, {0x17DFu, "Signal if true"},
          {0x17E0u, "Signal if false"}},
         {0x17E2u, 0x07F58B46u, 0x07F58B44u, 0x17E3u, 0x17E4u, 0x086199A9u}},
        {xCTRegisterClass<xCToggleGoState>::MetaClass(), 0x077183E8u, 0, "Toggle state", false,
         {{0x077183F6u, nullptr}}, {}},
        {xCTRegisterClass<xCMultiToggleGo>::MetaClass(), 0x08338F5Du, 0, "Multi Toggle", true,
         {{0x08339276u, "Value on start"}, {0x083392EFu, "Max value"}, {0x08339279u, "Signal when toggle"},
          {0x08338FD5u, "Signal if 0"}, {0x08338FD6u, "Signal if 1"}, {0x08338FD7u, "Signal if 2"},
          {0x08338FD8u, "Signal if 3"}},
         {0x08339002u, 0x08339003u, 0x083396D4u, 0x083396D5u, 0x089F7952u, 0x083392FCu, 0x08339618u, 0x0833961Bu,
          0x0833961Cu, 0x0833961Du, 0x08339656u, 0x0833961Eu, 0x0833961Fu, 0x08339620u, 0x08339621u, 0x08339008u,
          0x0833900Au, 0x0833900Bu}},
        {xCTRegisterClass<xCMultiToggleGoState>::MetaClass(), 0x08338FA0u, 0, "MultiToggle state", false,
         {{0x08338F9Eu, nullptr}}, {}},
        {xCTRegisterClass<xCConditionGo>::MetaClass(), 0x2030u, 1, "Condition", true,
         {{0x2031u, "Signal if true"}, {0x2034u, "Signal if false"}, {0x2032u, "Probe"}}, {0x2033u}},
        {xCTRegisterClass<xCSpatiatializedEventReceiverGo>::MetaClass(), 0x0C0F03E5u, 0,
         "Basic spatialized event receiver", true, {{0x0E41DC8Du, nullptr}, {0x0E41DC8Eu, nullptr}, {0x0E41DC8Fu, nullptr}},
         {}},
        {xCTRegisterClass<xCSpatiatializedEventGameCall>::MetaClass(), 0x0C0F022Cu, 0, "Spatialized Event", false,
         {{0x0C0F0267u, nullptr}, {0x0C0F0268u, nullptr}, {0x0C0F0269u, nullptr}}, {}},
    };
    for (auto const& rRow : aClasses)
    {
        // A null has to end the test here, since the next lines use the pointer. The messages
        // print ids in hex, the form in which the table lists them.
        ASSERT_NE(rRow.m_pClass, nullptr) << std::hex << rRow.m_u32Id;
        // The id tells the classes apart, not the label: two rows share "Detector state" under the
        // ids 0x06E65D74 and 0x08CC6660.
        EXPECT_EQ(rRow.m_pClass->GetId(), rRow.m_u32Id);
        EXPECT_EQ(rRow.m_pClass->GetVersion().GetMinor(), rRow.m_uMinor) << std::hex << rRow.m_u32Id;
        EXPECT_STREQ(rRow.m_pClass->GetLabel().Sz(), rRow.m_szLabel) << std::hex << rRow.m_u32Id;
        if (rRow.m_bCode)
        {
            EXPECT_TRUE(xCGameObjectMetaClassCategory::GetOf(*rRow.m_pClass) == xGameObjectMetaClassCategory::Code())
                << std::hex << rRow.m_u32Id;
        }
        // The member lookups below go through xCMetaClass, so the interface pointer of the row is
        // cast first. A failed dynamic_cast gives null, and the assertion then stops the test
        // before the loops.
        xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(rRow.m_pClass);
        ASSERT_NE(pClass, nullptr);
        // Fields are found by id, so their order within a row has no meaning. An empty list, as
        // for the fields of "Basic sequence", checks nothing.
        for (xTField const& rField : rRow.m_aoFields)
        {
            xIMetaField const* const pField = pClass->FindField(rField.first, false);
            ASSERT_NE(pField, nullptr) << std::hex << rRow.m_u32Id << " field " << rField.first;
            // A null label means that presence is enough. In the "Basic signal" row, 0x1FA5 just
            // has to exist, while 0x1FA6 must also be labelled "Trigger on start".
            if (rField.second)
            {
                EXPECT_STREQ(pField->GetLabel().Sz(), rField.second) << std::hex << rField.first;
            }
        }
        // Methods are checked for existence; their labels and signatures are not compared. EXPECT
        // lets the loop go on after a failure, so one run reports each missing method.
        for (xUInt32 u32Method : rRow.m_au32Methods)
            EXPECT_NE(pClass->FindMember(u32Method, false), nullptr) << std::hex << rRow.m_u32Id << " method " << u32Method;
    }
}

// The checks compare the loaded object with fixed values rather than with the source, so a source
// changed by saving could not hide a loss.
TEST(xLevelLogicClassesTest, StatesRoundTripTheirValue)
{
    xStartReflectionForTests();
    xCGoStateDetectorGo oDetector;
    oDetector.m_bActive = true;
    xCheckRoundTrips<xCGoStateDetectorGo>(oDetector, [](xCGoStateDetectorGo const& r) { EXPECT_TRUE(r.m_bActive); });
    xCGoStateBasicSignalGo oSignal;
    // True is the telling value here. A default-constructed state of this class is inactive, so a
    // false that came back could also mean that nothing was loaded.
    oSignal.m_bActive = true;
    xCheckRoundTrips<xCGoStateBasicSignalGo>(oSignal, [](xCGoStateBasicSignalGo const& r) { EXPECT_TRUE(r.m_bActive); });
    xCToggleGoState oToggle;
    oToggle.m_bCurrentValue = true;
    xCheckRoundTrips<xCToggleGoState>(oToggle, [](xCToggleGoState const& r) { EXPECT_TRUE(r.m_bCurrentValue); });
    xCMultiToggleGoState oMulti;
    // Two cannot pass for a boolean: a value squeezed through one on the way would come back as 1.
    oMulti.m_uCurrentValue = 2;
    xCheckRoundTrips<xCMultiToggleGoState>(oMulti, [](xCMultiToggleGoState const& r) { EXPECT_EQ(r.m_uCurrentValue, 2u); });
}
