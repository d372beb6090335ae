// Damaged stored forms of the visual-effect classes load to a defined
// result: every cut and every bad byte of a full description and of both
// level objects, and a sub-effect list whose count is absurd.
#include "Tests/Effects/xVfxTestFixture.h"

#include "Common/Animation/Blocs/xStickTimeBloc.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Effects/Game/xVFxGo.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <string>

namespace
{
using namespace xVfxTest;

// Serializes three filled-in objects to binary, then feeds back every shorter prefix and every
// single-byte change of those bytes, each into a new object made by its metaclass. A description
// is also synchronised into a runtime, started, stepped and detached, so values read from damaged
// bytes get used and not just parsed. Loads of damaged bytes are not checked for success or
// failure; reaching the end is the pass. The last test skips the binary form and hands the list a
// forged count through a record serializer.
std::string SaveBinary(xISerializable& object)
{
    xCMemoryBinaryStream oStream;
    EXPECT_TRUE(xISerializable::SaveContentToBinaryStream(object, oStream));
    return std::string(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount());
}

// Loads the bytes into a new object of the class, plays a copy of what was
// read when it is a description, then destroys it.
void LoadInto(xIMetaClass& metaClass, std::string const& bytes, xI3dGraphNode& node, xSTime const& time)
{
    auto* const pObject = static_cast<xISerializable*>(metaClass.CreateObject());
    ASSERT_NE(pObject, nullptr);
    xCMemoryBinaryStream oStream;
    // The cut of length 0 arrives here as an empty string and is loaded from a stream that was
    // never written to.
    if (!bytes.empty())
        oStream.Write(bytes.data(), unsigned(bytes.size()));
    oStream.SeekToBeginning();
    // The result is dropped on purpose of the test's terms: a damaged form may load or fail, and
    // the object goes on with whatever members were set.
    xISerializable::LoadContentFromBinaryStream(*pObject, oStream);
    if (auto* const pSettings = dynamic_cast<xCScheduledVfxSettings*>(pObject))
    {
        // Local to this block, so the runtime is gone before the settings it was synchronised from
        // are destroyed below.
        xCScheduledVfx oVfx;
        oVfx.Attach(node);
        pSettings->SynchronizeRuntime(oVfx);
        oVfx.Start(time);
        xSTime oStep;
        // With an undamaged description this step of 0.5 s reaches the event at 0.1 and the second
        // control bloc at 0.25.
        oStep.m_fDelta = 0.5f;
        oVfx._UpdateCallback(oStep);
        oVfx.Detach();
    }
    metaClass.DestroyObject(pObject);
}

using xVfxDamagedFormsTest = xCVfxFixture;

TEST_F(xVfxDamagedFormsTest, EveryCutAndEveryBadByteLoadsWithoutHarm)
{
    xCLogCapture oQuiet;
    xCScheduledVfxSettings oSettings;
    AddParticle(oSettings.m_oSetting, "P");
    AddSound(oSettings.m_oSetting, "S", false);
    AddRecording(oSettings.m_oSetting, "R");
    AddControl(oSettings.m_oCine, "P", 0.0f, 0.5f);
    AddControl(oSettings.m_oCine, "R", 0.25f, 0.5f);
    AddEvent(oSettings.m_oCine, "E", 0.1f);
    auto* const pStick = new xCStickTimeBloc();
    pStick->m_sUnstickEventName = "Go"_xs;
    oSettings.m_oCine.AddBloc(*pStick);
    oSettings.m_oCine.SetDuration(1.0f);
    oSettings.m_bLoop = true;
    xCVFxGo oInstance;
    oInstance.m_pSettings.SetTargetName("Look"_xs);
    oInstance.m_bPlayOnStart = true;
    xCVFxSettingsGo oObject;
    AddRecording(oObject.m_oVfxSettings.m_oSetting, "R");
    for (xISerializable* pObject : {static_cast<xISerializable*>(&oSettings), static_cast<xISerializable*>(&oInstance),
                                    static_cast<xISerializable*>(&oObject)})
    {
        xIMetaClass& rClass = *pObject->GetMetaClass();
        SCOPED_TRACE(rClass.GetName().Sz());
        std::string const sBytes = SaveBinary(*pObject);
        ASSERT_FALSE(sBytes.empty());
        // Stops one short of the full size: three bytes would give cuts of 0, 1 and 2.
        for (size_t uLength = 0; uLength < sBytes.size(); ++uLength)
            LoadInto(rClass, sBytes.substr(0, uLength), *m_pNode, m_oTime);
        for (size_t i = 0; i < sBytes.size(); ++i)
        {
            std::string sBad = sBytes;
            // XOR with a non-zero value changes every byte: 0x00 becomes 0x41 and 0x41 becomes
            // 0x00.
            sBad[i] = char(sBad[i] ^ 0x41);
            LoadInto(rClass, sBad, *m_pNode, m_oTime);
        }
    }
}

TEST_F(xVfxDamagedFormsTest, AnAbsurdSubEffectCountFailsTheLoadWithAnEmptyList)
{
    xCTestRecordSerializer oLoader(false);
    // Announces 4294967280 entries while a single null pointer follows.
    oLoader.AddUInt(0xFFFFFFF0u);
    oLoader.AddPointer(nullptr);
    xCLogCapture oLog;
    xCVisualEffectSettings oList;
    EXPECT_FALSE(oList.Serialize(oLoader));
    EXPECT_TRUE(oList.GetSettings().IsEmpty());
    EXPECT_FALSE(oLog.GetLines().empty());
}
} // namespace
