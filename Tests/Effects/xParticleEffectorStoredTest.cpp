// The stored forms of every effector setting: a changed setting comes back
// equal through a copy, and every cut and every bad byte loads without harm.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorAlphaRamp.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorApplyParentColor.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorApplyParentSpeed.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorColorConstant.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorColorRamp.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCamSettings.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeWithLife.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSizeConstant.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSizeRamp.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSubImageIndex.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorCollisionPlane.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorConstraintZone.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorDamping.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForceField.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForcePosition.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForceSpeedNorm.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorGravityPoint.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorMoveToOrigin.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorRandomForce.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorForceOrient.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorOrientWithSpeed.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorRandomOrient.h"
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorSelfRotate.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks how effector settings are stored and read back. Whole objects go through a binary memory
// stream, for equal copies, cut forms and altered bytes; single values go through
// xCTestRecordSerializer, whose token lists let a test drop or add values to rebuild an older
// form. Each test starts reflection first, since creating, cloning and looking up classes go
// through their meta classes. Objects made by a meta class or by a clone belong to the test and go
// back through DestroyObject.
std::string SaveBinary(xISerializable& object)
{
    xCMemoryBinaryStream oStream;
    EXPECT_TRUE(xISerializable::SaveContentToBinaryStream(object, oStream));
    // The count is passed along with the pointer because the stored form is binary: a zero byte
    // would end a plain C string early.
    return std::string(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount());
}

// Feeds the bytes to a fresh object and throws it away. The result of the load is not looked at,
// since a damaged form may be refused or accepted; what counts is that loading and then destroying
// the object both complete. The class must derive from xISerializable, as the cast is unchecked.
void LoadInto(xIMetaClass& metaClass, std::string const& bytes)
{
    auto* const pObject = static_cast<xISerializable*>(metaClass.CreateObject());
    // A failed ASSERT in a helper leaves just the helper; the calling test carries on with its
    // next bytes.
    ASSERT_NE(pObject, nullptr);
    xCMemoryBinaryStream oStream;
    // The cut to length 0 comes through here too and is loaded as a stream that was not written
    // to.
    if (!bytes.empty())
        oStream.Write(bytes.data(), unsigned(bytes.size()));
    // Writing moved the position past the bytes, so without this step the load would start at
    // their end.
    oStream.SeekToBeginning();
    xISerializable::LoadContentFromBinaryStream(*pObject, oStream);
    metaClass.DestroyObject(pObject);
}

template <class T>
xIMetaClass* Meta()
{
    return xCTRegisterClass<T>::MetaClass();
}

// The kinds the broad test below walks through. The list is kept by hand, so a new setting class
// is covered there once it is added here. It is built at each call, which lets the test start
// reflection before the meta classes are asked for.
std::vector<xIMetaClass*> EffectorSettingClasses()
{
    return {Meta<xC3dParticleEffectorFadeWithLifeSettings>(),     Meta<xC3dParticleEffectorFadeNearCamSettings>(),
            Meta<xC3dParticleEffectorApplyParentColorSettings>(), Meta<xC3dParticleEffectorApplyParentSpeedSettings>(),
            Meta<xC3dParticleEffectorColorRampSettings>(),        Meta<xC3dParticleEffectorSizeRampSettings>(),
            Meta<xC3dParticleEffectorAlphaRampSettings>(),        Meta<xC3dParticleEffectorSubImageIndexSettings>(),
            Meta<xC3dParticleEffectorSizeConstantSettings>(),     Meta<xC3dParticleEffectorColorConstantSettings>(),
            Meta<xC3dParticleEffectorMoveToOriginSettings>(),     Meta<xC3dParticleEffectorForceSpeedNormSettings>(),
            Meta<xC3dParticleEffectorDampingSettings>(),          Meta<xC3dParticleEffectorRandomForceSettings>(),
            Meta<xC3dParticleEffectorGravityPointSettings>(),     Meta<xC3dParticleEffectorForcePositionSettings>(),
            Meta<xC3dParticleEffectorCollisionPlaneSettings>(),   Meta<xC3dParticleEffectorConstraintZoneSettings>(),
            Meta<xC3dParticleEffectorForceFieldSettings>(),       Meta<xC3dParticleEffectorOrientWithSpeedSettings>(),
            Meta<xC3dParticleEffectorForceOrientSettings>(),      Meta<xC3dParticleEffectorRandomOrientSettings>(),
            Meta<xC3dParticleEffectorSelfRotateSettings>()};
}
} // namespace

// Takes each kind through three stages: its runtime accepts the settings, a copy stores the same
// bytes, and damaged forms load without a crash. For a form of n bytes that means n cuts, of
// length 0 to n - 1, and n single-byte changes.
TEST(xParticleEffectorStoredTest, EverySettingMakesItsRuntimeAndLoadsDamagedFormsWithoutHarm)
{
    xStartReflectionForTests();
    // Lives until the end of the test, so the capture spans the damaged loads of every kind.
    xCLogCapture oQuiet;
    for (xIMetaClass* pClass : EffectorSettingClasses())
    {
        ASSERT_NE(pClass, nullptr);
        auto* const pSettings = static_cast<xI3dParticleEffectorSetting*>(pClass->CreateObject());
        ASSERT_NE(pSettings, nullptr);
        // Every setting names a registered, concrete runtime.
        xIMetaClass* const pRuntimeClass = pSettings->GetRuntimeClass();
        ASSERT_NE(pRuntimeClass, nullptr) << pClass->GetName().Sz();
        auto* const pRuntime = static_cast<xI3dParticleEffector*>(pRuntimeClass->CreateObject());
        ASSERT_NE(pRuntime, nullptr) << pClass->GetName().Sz();
        // The inactive flag is followed along two ways: through SetSettings into the runtime's
        // IsActive, and through the stored form into the copy.
        pSettings->m_bActive = false;
        pRuntime->SetSettings(*pSettings);
        EXPECT_FALSE(pRuntime->IsActive()) << pClass->GetName().Sz();
        // The runtime goes before the settings it was given, which are destroyed at the end of the
        // loop body, so it does not outlive them.
        pRuntimeClass->DestroyObject(pRuntime);

        std::string const sBytes = SaveBinary(*pSettings);
        ASSERT_FALSE(sBytes.empty());
        xISerializable* pCopy = nullptr;
        ASSERT_TRUE(xISerializable::CloneObject(*pSettings, pCopy)) << pClass->GetName().Sz();
        EXPECT_FALSE(static_cast<xI3dParticleEffectorSetting*>(pCopy)->m_bActive);
        // Comparing stored bytes covers every stored field without naming one. A field that is
        // left out of the stored form does not show up here.
        EXPECT_EQ(SaveBinary(*pCopy), sBytes) << pClass->GetName().Sz();
        pCopy->GetMetaClass()->DestroyObject(pCopy);
        for (size_t uLength = 0; uLength < sBytes.size(); ++uLength)
            LoadInto(*pClass, sBytes.substr(0, uLength));
        for (size_t i = 0; i < sBytes.size(); ++i)
        {
            std::string sBad = sBytes;
            // XOR with 0x41 flips two bits, so the byte is sure to differ whatever it held: 0x00
            // becomes 0x41 and 0x41 becomes 0x00. Starting from a fresh copy keeps the damage to
            // one byte at a time.
            sBad[i] = char(sBad[i] ^ 0x41);
            LoadInto(*pClass, sBad);
        }
        pClass->DestroyObject(pSettings);
    }
}

// Equal bytes alone would not reveal a field missing from the stored form, as it would be missing
// from both sides. This test therefore also reads chosen fields out of the copy.
TEST(xParticleEffectorStoredTest, KindFieldsComeBackThroughACopy)
{
    xStartReflectionForTests();
    xC3dParticleEffectorGravityPointSettings oGravity;
    oGravity.m_fForce = 3.0f;
    oGravity.m_v3PointPosition = xCVec3(1.0f, 2.0f, 3.0f);
    xC3dParticleEffectorSizeRampSettings oSize;
    oSize.m_fAspectRatio = 4.0f;
    // The key sits at 0.5 and is read back at 0.5, the same place on the ramp, so an exact
    // comparison with 9 is possible.
    oSize.m_oSizeOverTime.SetOrInsertAt(0.5f, 9.0f);
    xC3dParticleEffectorDampingSettings oDamping;
    oDamping.m_bApplyY = false;
    xC3dParticleEffectorForceFieldSettings oField;
    oField.m_bLocal = true;
    oField.m_v3Force = xCVec3(0.0f, 0.0f, -9.8f);
    xC3dParticleEffectorRandomOrientSettings oRandom;
    oRandom.m_bOnStartOnly = false;
    // The casts give the braced list one element type, without which the loop could not deduce it.
    // The settings themselves live on the stack; just the copies are destroyed through their meta
    // class.
    for (xISerializable* pObject : {static_cast<xISerializable*>(&oGravity), static_cast<xISerializable*>(&oSize),
                                    static_cast<xISerializable*>(&oDamping), static_cast<xISerializable*>(&oField),
                                    static_cast<xISerializable*>(&oRandom)})
    {
        xISerializable* pCopy = nullptr;
        ASSERT_TRUE(xISerializable::CloneObject(*pObject, pCopy));
        EXPECT_EQ(SaveBinary(*pCopy), SaveBinary(*pObject)) << pObject->GetMetaClass()->GetName().Sz();
        // The loop sees plain xISerializable pointers, so dynamic_cast picks the checks that fit:
        // for a copy of another kind it gives null and the block is skipped.
        if (auto* pGravity = dynamic_cast<xC3dParticleEffectorGravityPointSettings*>(pCopy))
        {
            EXPECT_EQ(pGravity->m_fForce, 3.0f);
            EXPECT_EQ(pGravity->m_v3PointPosition.m_fZ, 3.0f);
        }
        if (auto* pSize = dynamic_cast<xC3dParticleEffectorSizeRampSettings*>(pCopy))
        {
            EXPECT_EQ(pSize->GetSizeAtLife(0.5f), 9.0f);
        }
        if (auto* pDamping = dynamic_cast<xC3dParticleEffectorDampingSettings*>(pCopy))
        {
            EXPECT_FALSE(pDamping->m_bApplyY);
        }
        if (auto* pField = dynamic_cast<xC3dParticleEffectorForceFieldSettings*>(pCopy))
        {
            EXPECT_TRUE(pField->m_bLocal);
        }
        // Not stored: a loaded random orientation treats newly born particles only.
        if (auto* pOrient = dynamic_cast<xC3dParticleEffectorRandomOrientSettings*>(pCopy))
        {
            EXPECT_TRUE(pOrient->m_bOnStartOnly);
        }
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
}

namespace
{
// Runs the object's own Serialize in saving mode and returns the values in the order they were
// written. The tests below rely on that order when they count from the end.
std::vector<xCTestRecordSerializer::xSToken> Tokens(xISerializable& object)
{
    xCTestRecordSerializer oSaver(true);
    EXPECT_TRUE(object.Serialize(oSaver));
    return oSaver.GetValues();
}

// Loads the saved form of a setting as its minor-0 file holds it: without
// its last dropped tokens, with the extra ones in their place.
template <class xTSettings>
void LoadAsMinor0(xTSettings& saved, size_t dropped, xTSettings& read,
                  std::vector<xCTestRecordSerializer::xSToken> const& extra = {})
{
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = Tokens(saved);
    // The form is cut from its end, which works because the later fields are written last. Asking
    // for more tokens than there are stops here.
    ASSERT_GE(vTokens.size(), dropped);
    xCTestRecordSerializer oLoader(false);
    // The minor has to be in place before Serialize runs, since the reader decides by it which
    // fields to expect.
    ASSERT_TRUE(xTestLoadAsMinor(oLoader, read, xTSettings::c_u32MetaClassId, 0));
    // Written as a sum so that nothing is subtracted from an unsigned size. With 5 tokens and 2
    // dropped, indices 0 to 2 are copied.
    for (size_t i = 0; i + dropped < vTokens.size(); ++i)
        oLoader.Add(vTokens[i]);
    for (auto const& rToken : extra)
        oLoader.Add(rToken);
    EXPECT_TRUE(read.Serialize(oLoader)) << read.GetMetaClass()->GetName().Sz();
    // Leftover tokens would mean that the reader and the old layout disagree, even when the read
    // itself reported success.
    EXPECT_TRUE(oLoader.IsAtEnd()) << read.GetMetaClass()->GetName().Sz();
}
} // namespace

// In each block the later field is saved with a value other than its default, so a default found
// after loading cannot have come from the tokens. The number passed is how many tokens the dropped
// fields take, for example 3 for the three axis flags of the damping.
TEST(xParticleEffectorStoredTest, MinorZeroFormsKeepTheDefaultsOfTheLaterFields)
{
    xStartReflectionForTests();
    {
        // An old size ramp has no aspect ratio: 1.
        xC3dParticleEffectorSizeRampSettings oSaved, oRead;
        oSaved.m_fAspectRatio = 4.0f;
        LoadAsMinor0(oSaved, 1, oRead);
        EXPECT_EQ(oRead.m_fAspectRatio, 1.0f);
    }
    {
        xC3dParticleEffectorApplyParentSpeedSettings oSaved, oRead;
        oSaved.m_bAdd = true;
        oSaved.m_fFactor = 0.5f;
        LoadAsMinor0(oSaved, 2, oRead);
        EXPECT_FALSE(oRead.m_bAdd);
        EXPECT_EQ(oRead.m_fFactor, 1.0f);
    }
    {
        // An old damping damped every axis.
        xC3dParticleEffectorDampingSettings oSaved, oRead;
        oSaved.m_fForce = 3.0f;
        oSaved.m_bApplyX = oSaved.m_bApplyY = oSaved.m_bApplyZ = false;
        LoadAsMinor0(oSaved, 3, oRead);
        // The force comes before the dropped flags, so finding 3 shows that the kept tokens still
        // land in their own field.
        EXPECT_EQ(oRead.m_fForce, 3.0f);
        EXPECT_TRUE(oRead.m_bApplyX && oRead.m_bApplyY && oRead.m_bApplyZ);
    }
    {
        xC3dParticleEffectorRandomForceSettings oSaved, oRead;
        oSaved.m_fRotationSpeed = 2.0f;
        LoadAsMinor0(oSaved, 2, oRead);
        EXPECT_EQ(oRead.m_fRotationSpeed, 0.0f);
    }
    {
        xC3dParticleEffectorForcePositionSettings oSaved, oRead;
        oSaved.m_bHealWhileUpdated = false;
        LoadAsMinor0(oSaved, 1, oRead);
        EXPECT_TRUE(oRead.m_bHealWhileUpdated);
    }
    {
        xC3dParticleEffectorForceOrientSettings oSaved, oRead;
        oSaved.m_bLocalOnInit = true;
        LoadAsMinor0(oSaved, 1, oRead);
        EXPECT_FALSE(oRead.m_bLocalOnInit);
    }
    {
        // An old force field holds a ramp after the force: read and dropped.
        xCFloatRamp oRamp;
        oRamp.SetOrInsertAt(0.0f, 3.0f);
        xC3dParticleEffectorForceFieldSettings oSaved, oRead;
        oSaved.m_v3Force = xCVec3(0.0f, 0.0f, -2.0f);
        oSaved.m_bLocal = true;
        xCTestRecordSerializer oRampSaver(true);
        ASSERT_TRUE(oRamp.Serialize(oRampSaver, ""));
        // The dropped token is the local flag, and the ramp's own tokens take its place after the
        // force. The end check in LoadAsMinor0 then proves that the reader consumed the whole
        // ramp.
        LoadAsMinor0(oSaved, 1, oRead, oRampSaver.GetValues());
        EXPECT_FALSE(oRead.m_bLocal);
        EXPECT_EQ(oRead.m_v3Force.m_fZ, -2.0f);
    }
}

TEST(xParticleEffectorStoredTest, GravityPointStoresTheForceBeforeThePoint)
{
    xStartReflectionForTests();
    xC3dParticleEffectorGravityPointSettings oSaved;
    // 7 differs from the point's 1, 2 and 3, so the tail must read 7, 1, 2, 3; with the point
    // stored first, the value at size - 4 would be 1.
    oSaved.m_fForce = 7.0f;
    oSaved.m_v3PointPosition = xCVec3(1.0f, 2.0f, 3.0f);
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = Tokens(oSaved);
    // Guards the subtraction below: with fewer than four tokens the unsigned size would wrap round
    // to a huge index.
    ASSERT_GE(vTokens.size(), 4u);
    // The four last values: the force, then the point's three components.
    size_t const uForce = vTokens.size() - 4;
    EXPECT_EQ(vTokens[uForce].m_eKind, xCTestRecordSerializer::eFloat);
    EXPECT_EQ(vTokens[uForce].m_dValue, 7.0);
    EXPECT_EQ(vTokens[uForce + 1].m_dValue, 1.0);
}
