// Synchronisable fields: which fields get infos and with which mode, the
// copy down a sync tree, the source of a field's value, and saving the modes.
#include "Common/Basis/Serialization/xSynchronizable.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

// A value class declared never to be synchronised.
class xCTestSyncOpaque
{
    xMETA_CLASS(xCTestSyncOpaque, xCNullClass, 0x0E120400);

public:
    // A mode set on the class reaches the fields that hold it: m_oOpaque below declares nothing
    // itself, yet xGetMetaFieldSyncMode gives Disabled for it.
    static void StaticConstructor(xCMetaClass& meta) { xSetSyncMode(meta, xSSyncMode::Disabled); }
    int m_iData = 0;
};

class xCTestSyncLamp : public xISynchronizable
{
    xMETA_CLASS(xCTestSyncLamp, xISynchronizable, 0x0E120401);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 0x0E120411, m_fPower);
        xMETA_ATTRIBUTE(oClass, 0x0E120412, m_iCount);
        // The field's own declaration outranks the object's default mode: under a default of Sync,
        // m_iCount gets Sync and this field Desync.
        xSetSyncMode(xMETA_ATTRIBUTE(oClass, 0x0E120413, m_fOwnColour), xSSyncMode::Desync);
        xMETA_ATTRIBUTE(oClass, 0x0E120414, m_oOpaque);
        xMETA_ATTRIBUTE(oClass, 0x0E120415, m_aiSlots);
        // A read-only field is not eligible, and neither is the array above: GetSyncFieldMode
        // reports Disabled for both although they declare nothing.
        xMETA_ATTRIBUTE(oClass, 0x0E120416, m_fFixed).SetReadOnly(true);
        // SecondRefreshChangesNothing alters this field's declaration in the meta class all lamps
        // share and does not put it back, so the other tests leave m_fLate alone.
        xMETA_ATTRIBUTE(oClass, 0x0E120417, m_fLate);
    }

    float m_fPower = 0.0f;
    int m_iCount = 0;
    float m_fOwnColour = 0.0f;
    xCTestSyncOpaque m_oOpaque;
    int m_aiSlots[2] = {};
    float m_fFixed = 0.0f;
    float m_fLate = 0.0f;
};

xREGISTER_CLASS(xCTestSyncOpaque);
xREGISTER_CLASS(xCTestSyncLamp);

namespace
{
// These repeat the ids given to xMETA_ATTRIBUTE above; Field looks fields up by them, so an id has
// to change in both places.
enum : xUInt32
{
    c_u32Power = 0x0E120411,
    c_u32Count = 0x0E120412,
    c_u32OwnColour = 0x0E120413,
    c_u32Opaque = 0x0E120414,
    c_u32Slots = 0x0E120415,
    c_u32Fixed = 0x0E120416,
    c_u32Late = 0x0E120417,
};

class xSynchronizableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    // The id must be one that xCTestSyncLamp registers, since the result of FindField is
    // dereferenced at once.
    static xIMetaField const& Field(xUInt32 id) { return *xCTRegisterClass<xCTestSyncLamp>::MetaClass()->FindField(id, false); }
};

// A new object has sync off and no infos, so the tree tests call this before they link objects or
// set field modes.
void Allow(std::initializer_list<xCTestSyncLamp*> lamps)
{
    for (xCTestSyncLamp* pLamp : lamps)
        pLamp->SetSyncAllowed(true);
}
} // namespace

TEST_F(xSynchronizableTest, InfosFollowEligibilityAndDeclaredModes)
{
    EXPECT_EQ(xSSyncMode::Disabled, xGetMetaFieldSyncMode(Field(c_u32Opaque)));
    // Count is the answer for "nothing declared"; the mode the field ends up with is settled in
    // each object when sync is allowed.
    EXPECT_EQ(xSSyncMode::Count, xGetMetaFieldSyncMode(Field(c_u32Power)));
    EXPECT_EQ(xSSyncMode::Count, xGetMetaClassSyncMode(*xCTRegisterClass<xCTestSyncLamp>::MetaClass()));
    EXPECT_STREQ("Desync", xSSyncMode::GetLabel(xSSyncMode::Desync).Sz());
    xIMetaClass const* const pModes = xCTRegisterEnumClass<xSSyncMode::EType, 218558843>::MetaClass();
    ASSERT_NE(nullptr, pModes);
    EXPECT_STREQ("Synchronization mode", pModes->GetLabel().Sz());
    xCMetaClass const* const pInfoClass = xCTRegisterClass<xSSyncFieldInfo>::MetaClass();
    EXPECT_STREQ("Synchronization field info", pInfoClass->GetLabel().Sz());
    EXPECT_STREQ("Mode", pInfoClass->FindField(218558845, false)->GetLabel().Sz());

    xCTestSyncLamp oLamp;
    // With sync off there are no infos, so even the Disabled class and the array answer Count
    // here, not Disabled.
    for (xUInt32 u32Id : {c_u32Power, c_u32Opaque, c_u32Slots})
        EXPECT_EQ(xSSyncMode::Count, oLamp.GetSyncFieldMode(u32Id));
    oLamp.SetSyncAllowed(true);
    struct SCase { xUInt32 m_u32Id; unsigned m_uMode; };
    SCase const aCases[] = {
        {c_u32Power, xSSyncMode::Sync},        {c_u32Count, xSSyncMode::Sync},
        {c_u32OwnColour, xSSyncMode::Desync},  {c_u32Opaque, xSSyncMode::Disabled},
        {c_u32Slots, xSSyncMode::Disabled},    {c_u32Fixed, xSSyncMode::Disabled},
    };
    for (SCase const& oCase : aCases)
        EXPECT_EQ(oCase.m_uMode, oLamp.GetSyncFieldMode(Field(oCase.m_u32Id))) << std::hex << oCase.m_u32Id;
    EXPECT_EQ(c_u32Power, oLamp.GetSyncFieldInfos()[0].GetFieldId());
    EXPECT_STREQ("Power", oLamp.GetSyncFieldInfos()[0].Ui_GetFieldLabel().Sz());

    // A default of Desync applies to fields that declare nothing.
    xCTestSyncLamp oOther;
    // The default is set first because SetSyncAllowed builds the infos from it.
    oOther.SetDefaultSyncMode(xSSyncMode::Desync);
    oOther.SetSyncAllowed(true);
    EXPECT_EQ(xSSyncMode::Desync, oOther.GetSyncFieldMode(c_u32Power));
    oOther.SetSyncAllowed(false);
    EXPECT_TRUE(oOther.GetSyncFieldInfos().IsEmpty());
    EXPECT_EQ(xSSyncMode::Count, oOther.GetSyncFieldMode(c_u32Power));
}

TEST_F(xSynchronizableTest, SecondRefreshChangesNothing)
{
    xCTestSyncLamp oLamp;
    oLamp.SetSyncAllowed(true);
    EXPECT_EQ(xSSyncMode::Sync, oLamp.GetSyncFieldMode(c_u32Late));
    // The declaration sits in shared meta data, hence the const_cast. oLamp already has an info
    // for this field and the refresh keeps existing modes, so Sync survives the new Disabled.
    xSetSyncMode(const_cast<xIMetaField&>(Field(c_u32Late)), xSSyncMode::Disabled);
    oLamp.RefreshSyncFieldModes();
    EXPECT_EQ(xSSyncMode::Sync, oLamp.GetSyncFieldMode(c_u32Late));
    // After a new allow, the declaration counts.
    oLamp.SetSyncAllowed(false);
    oLamp.SetSyncAllowed(true);
    EXPECT_EQ(xSSyncMode::Disabled, oLamp.GetSyncFieldMode(c_u32Late));
}

TEST_F(xSynchronizableTest, SourceFollowsSyncInfosUpTheParents)
{
    xCTestSyncLamp oGrand, oParent, oChild;
    Allow({&oGrand, &oParent, &oChild});
    oParent.SetSyncParent(oGrand);
    oChild.SetSyncParent(oParent);
    // The search climbs while the mode is Sync. Power: the child is Sync and the parent Desync, so
    // it stops at the parent. Count is Sync throughout and ends at oGrand, which has no parent.
    // The Desync colour and the Disabled slots stay with the child.
    oParent.SetSyncFieldMode(Field(c_u32Power), xSSyncMode::Desync);
    EXPECT_EQ(&oParent, oChild.GetSyncFieldSource(c_u32Power));
    EXPECT_EQ(&oGrand, oChild.GetSyncFieldSource(c_u32Count));
    EXPECT_EQ(&oChild, oChild.GetSyncFieldSource(c_u32OwnColour));
    EXPECT_EQ(&oChild, oChild.GetSyncFieldSource(c_u32Slots));
    EXPECT_TRUE(oChild.HasSyncAncestor(oGrand));
    EXPECT_FALSE(oGrand.HasSyncAncestor(oChild));

    // A link is held at both ends, and clearing it from one end must update the other: here the
    // child lets go and the parent's list empties; below, oGrand lets go and oParent loses its
    // parent pointer.
    oChild.ClearSyncParent();
    EXPECT_EQ(nullptr, oChild.GetSyncParent());
    EXPECT_TRUE(oParent.GetSyncChildren().IsEmpty());
    oGrand.ClearAllSyncChildren();
    EXPECT_EQ(nullptr, oParent.GetSyncParent());
    EXPECT_FALSE(oChild.HasSyncAncestor(oGrand));
}

TEST_F(xSynchronizableTest, SetSyncParentCopiesDownToSyncChildrenOnly)
{
    xCTestSyncLamp oParent, oObject, oSyncChild, oDesyncChild, oGrandChild;
    Allow({&oParent, &oObject, &oSyncChild, &oDesyncChild, &oGrandChild});
    oSyncChild.SetSyncParent(oObject);
    oDesyncChild.SetSyncParent(oObject);
    oGrandChild.SetSyncParent(oDesyncChild);
    oDesyncChild.SetSyncFieldMode(Field(c_u32Power), xSSyncMode::Desync);
    // A plain member write reaches no other object; oGrandChild gets the 9 only when the copy down
    // started by SetSyncParent below passes through this child.
    oDesyncChild.m_fPower = 9.0f;

    oParent.m_fPower = 5.0f;
    oParent.m_iCount = 3;
    oParent.m_fOwnColour = 0.5f;
    oParent.m_fFixed = 8.0f;
    // oObject takes power 5 and count 3 but neither the Desync colour nor the read-only field.
    // oSyncChild then takes 5, while oDesyncChild keeps its 9 and takes only the count.
    oObject.SetSyncParent(oParent);
    EXPECT_EQ(5.0f, oObject.m_fPower);
    EXPECT_EQ(3, oObject.m_iCount);
    EXPECT_EQ(0.0f, oObject.m_fOwnColour);
    EXPECT_EQ(0.0f, oObject.m_fFixed);
    EXPECT_EQ(5.0f, oSyncChild.m_fPower);
    EXPECT_EQ(9.0f, oDesyncChild.m_fPower);
    EXPECT_EQ(3, oDesyncChild.m_iCount);
    // The grandchild follows its own parent, which kept its own power.
    EXPECT_EQ(9.0f, oGrandChild.m_fPower);

    // One field pushed down: the Desync child and its subtree are left alone.
    oObject.m_fPower = 6.0f;
    oObject.SyncFieldApplyToChildrenRec(Field(c_u32Power));
    EXPECT_EQ(6.0f, oSyncChild.m_fPower);
    EXPECT_EQ(9.0f, oDesyncChild.m_fPower);

    oObject.ClearAllSyncChildren();
    oDesyncChild.ClearAllSyncChildren();
    oObject.ClearSyncParent();
}

TEST_F(xSynchronizableTest, ModesAreSavedAndReconciledOnLoading)
{
    xCTestSyncLamp oLamp;
    oLamp.SetDefaultSyncMode(xSSyncMode::Desync);
    oLamp.SetSyncAllowed(true);
    // A mode unlike the default shows that modes are stored per field and not worked out again
    // from the default.
    oLamp.SetSyncFieldMode(Field(c_u32Count), xSSyncMode::Sync);
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oLamp, oStream));
    xCTestSyncLamp oLoaded;
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oLoaded, oStream));
    EXPECT_TRUE(oLoaded.IsSyncAllowed());
    EXPECT_EQ(unsigned(xSSyncMode::Desync), oLoaded.GetDefaultSyncMode());
    EXPECT_EQ(xSSyncMode::Desync, oLoaded.GetSyncFieldMode(c_u32Power));
    EXPECT_EQ(xSSyncMode::Sync, oLoaded.GetSyncFieldMode(c_u32Count));
    EXPECT_EQ(oLamp.GetSyncFieldInfos().GetCount(), oLoaded.GetSyncFieldInfos().GetCount());

    // Unknown members are dropped; eligible fields missing from the data are added.
    xCTestRecordSerializer oData(false);
    ASSERT_TRUE(oData.PushLoadInfo());
    // The records must stand in the order Serialize reads them: class version, allowed flag,
    // default mode, number of infos, then an id and a mode for each info.
    oData.AddLoadedClassInfo(836570, "xISynchronizable", xSClassInfo(1, 1));
    oData.AddBool(true);
    oData.AddUInt(xSSyncMode::Sync);
    oData.AddUInt(2);
    oData.AddUInt(0x0E1204FF);
    oData.AddUInt(xSSyncMode::Desync);
    oData.AddUInt(c_u32Count);
    oData.AddUInt(xSSyncMode::Desync);
    xCTestSyncLamp oFromData;
    ASSERT_TRUE(oFromData.Serialize(oData));
    EXPECT_TRUE(oData.IsAtEnd());
    EXPECT_EQ(xSSyncMode::Desync, oFromData.GetSyncFieldMode(c_u32Count));
    EXPECT_EQ(xSSyncMode::Sync, oFromData.GetSyncFieldMode(c_u32Power));
    // Infos from the data come first and the added ones follow, so m_iCount leads here although
    // m_fPower is registered before it.
    EXPECT_EQ(c_u32Count, oFromData.GetSyncFieldInfos()[0].GetFieldId());

    // Version 1.0 data holds nothing; the infos come from the refresh.
    xCTestRecordSerializer oOld(false);
    ASSERT_TRUE(oOld.PushLoadInfo());
    oOld.AddLoadedClassInfo(836570, "xISynchronizable", xSClassInfo(1, 0));
    xCTestSyncLamp oOldLamp;
    oOldLamp.SetSyncAllowed(true);
    oOldLamp.SetSyncAllowed(false);
    ASSERT_TRUE(oOldLamp.Serialize(oOld));
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_FALSE(oOldLamp.IsSyncAllowed());

    // A failed read fails the load.
    xCTestRecordSerializer oCut(false);
    ASSERT_TRUE(oCut.PushLoadInfo());
    oCut.AddLoadedClassInfo(836570, "xISynchronizable", xSClassInfo(1, 1));
    oCut.AddBool(true);
    oCut.AddUInt(1);
    // Three infos are announced but no record follows, so the read of the first one fails.
    oCut.AddUInt(3);
    EXPECT_FALSE(xCTestSyncLamp().Serialize(oCut));
}
