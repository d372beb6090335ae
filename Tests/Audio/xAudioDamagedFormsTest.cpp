// Every stored class of the event and plain-sound objects, loaded from each
// cut of its saved binary form and from forms with flipped bytes: a refusal
// or a load, never a crash, and a loaded object saves again.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <string>
#include <vector>

namespace
{
// Names the classes whose stored form is damaged on purpose. For each one the test finds the meta
// class, saves a freshly created object to bytes, derives damaged inputs from them and loads every
// input into a new object. Both a refused and an accepted load pass, but an accepted object must
// also save again. A saved form of n bytes yields 2n inputs: n cuts and n flips.
constexpr char const* c_aszClasses[] = {
    "xCFModEvent", "xCFModDataDrivenEvent", "xCFModCodeDrivenEvent", "xCFModCue", "xCSoundDesc", "xCGoCptSound",
    "xCGoCptMusic", "xCBasicSoundGo", "xCBasicMusicGo", "xCSoundCall", "xCFModEventGroup", "xCFModEventGroupsList",
    "xCFModEventReverbPreset", "xCFModEventCall", "xCFModEventGlobalReverbCall", "xCBasicFModEventGo",
    "xCBasicFModEventGoState", "xCFModEventGoCpt", "xCFModEventGroupsPreloadGo", "xCFModEventPreloadGoState",
    "xCSampleFModCodeDrivenEventGo", "xCFModEventCategoryGo", "xCFModEventMixGo", "xCFModEventMixSetup"};

// Searches the registered meta classes by name and returns null when none matches, which the test
// turns into a failure for that name.
xIMetaClass* FindClass(char const* name)
{
    for (xIMetaClass* pMeta : xCMetaClassLister::GrabInstance().GetMetaClasses())
        if (pMeta->GetName().Equals(name))
            return pMeta;
    return nullptr;
}

// The string serves as a byte buffer. Its length is passed explicitly, so zero bytes inside the
// form are kept.
std::string SaveBinary(xISerializable& object)
{
    xCMemoryBinaryStream oStream;
    EXPECT_TRUE(xISerializable::SaveContentToBinaryStream(object, oStream));
    return std::string(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount());
}

bool LoadBinary(xISerializable& object, std::string const& bytes)
{
    xCMemoryBinaryStream oStream;
    if (!bytes.empty())
        oStream.Write(bytes.data(), unsigned(bytes.size()));
    // Writing leaves the stream at its end, so it is rewound for the load to read from the first
    // byte.
    oStream.SeekToBeginning();
    return xISerializable::LoadContentFromBinaryStream(object, oStream);
}

class xCAudioDamagedFormsTest : public xCAudioEventTest
{
};
} // namespace

TEST_F(xCAudioDamagedFormsTest, CutAndFlippedFormsLoadOrAreRefused)
{
    for (char const* szName : c_aszClasses)
    {
        SCOPED_TRACE(szName);
        xIMetaClass* const pMeta = FindClass(szName);
        ASSERT_NE(pMeta, nullptr);
        auto* const pSource = static_cast<xISerializable*>(pMeta->CreateObject());
        std::string const sBytes = SaveBinary(*pSource);
        pMeta->DestroyObject(pSource);
        ASSERT_FALSE(sBytes.empty());
        std::vector<std::string> vInputs;
        // Cuts run from the empty input to all bytes but the last; a form of 3 bytes gives lengths
        // 0, 1 and 2. The whole form is not among them.
        for (size_t uCut = 0; uCut < sBytes.size(); ++uCut)
            vInputs.push_back(sBytes.substr(0, uCut));
        for (size_t uAt = 0; uAt < sBytes.size(); ++uAt)
        {
            std::string sFlipped = sBytes;
            // XOR with 0xFF inverts all eight bits, so 0x01 becomes 0xFE and the byte is certain
            // to differ.
            sFlipped[uAt] = char(sFlipped[uAt] ^ 0xFF);
            vInputs.push_back(sFlipped);
        }
        for (std::string const& rInput : vInputs)
        {
            // A new object for each input keeps a half-finished load from affecting the next one.
            auto* const pObject = static_cast<xISerializable*>(pMeta->CreateObject());
            if (LoadBinary(*pObject, rInput))
            {
                xCMemoryBinaryStream oAgain;
                EXPECT_TRUE(xISerializable::SaveContentToBinaryStream(*pObject, oAgain));
            }
            pMeta->DestroyObject(pObject);
        }
    }
}
