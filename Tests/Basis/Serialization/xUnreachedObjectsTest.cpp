// Loads of damaged files whose objects point at each other but that the main
// object no longer reaches: both loaders free them; reached ones stay.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A mark and a pointer it does not own; counts the live objects.
class xCLinkThing : public xISerializable
{
    xMETA_CLASS(xCLinkThing, xISerializable, 0x0B1A0040);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    xCLinkThing() { ++ms_iLive; }
    ~xCLinkThing() override { --ms_iLive; }
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_iMark, "m_iMark") && serializer.Serialize(m_pNext, "m_pNext");
    }

    int m_iMark = 0;
    xISerializable* m_pNext = nullptr;
    static inline int ms_iLive = 0;
};
xREGISTER_CLASS(xCLinkThing);

// Saves any pointer but keeps only one to its own class when it loads.
class xCPickyThing : public xISerializable
{
    xMETA_CLASS(xCPickyThing, xISerializable, 0x0B1A0041);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    bool Serialize(xISerializer& serializer) override
    {
        if (serializer.IsSaving())
            return serializer.Serialize(m_pAny, "m_pNext");
        return xSerializeObjectPointer(serializer, m_pPicky, "m_pNext");
    }

    xISerializable* m_pAny = nullptr;
    xCPickyThing* m_pPicky = nullptr;
};
xREGISTER_CLASS(xCPickyThing);

// Owns what its pointer names (takes it when loading, frees it when destroyed).
class xCOwnerThing : public xISerializable
{
    xMETA_CLASS(xCOwnerThing, xISerializable, 0x0B1A0042);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    xCOwnerThing() { ++ms_iLive; }
    ~xCOwnerThing() override
    {
        --ms_iLive;
        if (m_pOwned)
            m_pOwned->GetMetaClass()->DestroyObject(m_pOwned);
    }
    bool Serialize(xISerializer& serializer) override
    {
        if (!serializer.Serialize(m_pOwned, "m_pOwned"))
            return false;
        if (!serializer.IsSaving() && m_pOwned && !serializer.TakeLoadedObject(*m_pOwned))
            m_pOwned = nullptr;
        return true;
    }

    xISerializable* m_pOwned = nullptr;
    static inline int ms_iLive = 0;
};
xREGISTER_CLASS(xCOwnerThing);

namespace
{
constexpr int c_iMainMark = 0x5EEDF00D;

class xUnreachedObjectsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // The main object reaches A, which points at B, which points back at A.
        m_oA.m_iMark = 1;
        m_oB.m_iMark = 2;
        m_oA.m_pNext = &m_oB;
        m_oB.m_pNext = &m_oA;
        m_oMain.m_iMark = c_iMainMark;
        m_oMain.m_pNext = &m_oA;
    }
    // Loads, checks that the main object reaches A and B or neither, and frees what it reached.
    template <class TLoad>
    void ExpectLoad(TLoad const& load, bool reached)
    {
        int const iBefore = xCLinkThing::ms_iLive;
        {
            xCLinkThing oRead;
            ASSERT_TRUE(load(oRead));
            EXPECT_EQ(oRead.m_iMark, c_iMainMark);
            EXPECT_EQ(oRead.m_pNext != nullptr, reached);
            EXPECT_EQ(xCLinkThing::ms_iLive, iBefore + 1 + (reached ? 2 : 0));
            if (auto* const pA = dynamic_cast<xCLinkThing*>(oRead.m_pNext))
            {
                xISerializable* const pB = pA->m_pNext;
                ASSERT_NE(pB, nullptr);
                EXPECT_EQ(dynamic_cast<xCLinkThing*>(pB)->m_pNext, pA);
                pA->GetMetaClass()->DestroyObject(pA);
                pB->GetMetaClass()->DestroyObject(pB);
            }
        }
        EXPECT_EQ(xCLinkThing::ms_iLive, iBefore);
    }

    xCLinkThing m_oMain, m_oA, m_oB;
};
} // namespace

TEST_F(xUnreachedObjectsTest, TheTextLoaderFreesObjectsOnlyEachOtherReaches)
{
    xCMemoryTextStream oOut;
    xCTextSaver oSaver;
    ASSERT_TRUE(oSaver.Open(oOut));
    ASSERT_TRUE(oSaver.ProcessObjectAndPointers(m_oMain, "Object"));
    std::string const sText = oOut.GetContent().Sz();
    // The damage: the main object's pointer is lost.
    std::string sDamaged = sText;
    std::string::size_type const uMark = sDamaged.rfind(std::to_string(c_iMainMark));
    std::string::size_type const uPointer = sDamaged.find("m_pNext=&", uMark);
    ASSERT_NE(uPointer, std::string::npos) << sText;
    sDamaged.replace(uPointer, std::strlen("m_pNext=&0"), "m_pNext=NULL");
    for (bool const bDamaged : {false, true})
    {
        SCOPED_TRACE(bDamaged ? "damaged" : "whole");
        ExpectLoad(
            [&](xISerializable& main) {
                xCMemoryTextStream oIn;
                oIn.PrintF("%s", (bDamaged ? sDamaged : sText).c_str());
                return xISerializable::LoadContentFromTextStream(main, oIn);
            },
            !bDamaged);
    }
}

TEST_F(xUnreachedObjectsTest, TheBinaryLoaderFreesObjectsOnlyEachOtherReaches)
{
    xCMemoryBinaryStream oOut;
    xCBinarySaver oSaver;
    ASSERT_TRUE(oSaver.Open(oOut));
    ASSERT_TRUE(oSaver.ProcessObjectAndPointers(m_oMain, "Object"));
    std::vector<xUInt8> const vBytes(oOut.GetContent().begin(), oOut.GetContent().end());
    // The damage: the main object's pointer, the word after its mark, becomes null.
    std::vector<xUInt8> vDamaged = vBytes;
    xUInt8 const au8Mark[4] = {0x0D, 0xF0, 0xED, 0x5E};
    auto const it = std::find_end(vDamaged.begin(), vDamaged.end(), au8Mark, au8Mark + 4);
    ASSERT_NE(it, vDamaged.end());
    ASSERT_LE(std::size_t(it - vDamaged.begin()) + 8, vDamaged.size());
    std::fill(it + 4, it + 8, xUInt8(0xFF));
    for (bool const bDamaged : {false, true})
    {
        SCOPED_TRACE(bDamaged ? "damaged" : "whole");
        ExpectLoad(
            [&](xISerializable& main) {
                xCMemoryBinaryStream oIn;
                std::vector<xUInt8> const& rBytes = bDamaged ? vDamaged : vBytes;
                oIn.Write(rBytes.data(), unsigned(rBytes.size()));
                return xISerializable::LoadContentFromBinaryStream(main, oIn);
            },
            !bDamaged);
    }
}

// A reader that drops a pointer of the wrong class leaves what only that
// pointer reached to the loaders, which free it (it leaked before).
TEST_F(xUnreachedObjectsTest, ObjectsOnlyADroppedPointerReachedAreFreed)
{
    xCPickyThing oMain;
    oMain.m_pAny = &m_oA;
    for (bool const bText : {true, false})
    {
        SCOPED_TRACE(bText ? "text" : "binary");
        int const iBefore = xCLinkThing::ms_iLive;
        xCPickyThing oRead;
        if (bText)
        {
            xCMemoryTextStream oOut;
            xCTextSaver oSaver;
            ASSERT_TRUE(oSaver.Open(oOut));
            ASSERT_TRUE(oSaver.ProcessObjectAndPointers(oMain, "Object"));
            xCMemoryTextStream oIn;
            oIn.PrintF("%s", oOut.GetContent().Sz());
            ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oRead, oIn));
        }
        else
        {
            xCMemoryBinaryStream oOut;
            xCBinarySaver oSaver;
            ASSERT_TRUE(oSaver.Open(oOut));
            ASSERT_TRUE(oSaver.ProcessObjectAndPointers(oMain, "Object"));
            xCMemoryBinaryStream oIn;
            std::vector<xUInt8> const vBytes(oOut.GetContent().begin(), oOut.GetContent().end());
            oIn.Write(vBytes.data(), unsigned(vBytes.size()));
            ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oRead, oIn));
        }
        EXPECT_EQ(oRead.m_pPicky, nullptr);
        EXPECT_EQ(xCLinkThing::ms_iLive, iBefore) << "A and B freed";
    }
}

// A ring of owners (A owns B, B owns C, C owns A) that the main object no
// longer reaches: the last take of the ring is refused, so the ring has a
// first owner again and the loaders free it (all three leaked before).
TEST(xUnreachedOwnersTest, ARingOfOwnersIsBrokenAndFreed)
{
    xStartReflectionForTests();
    int const iBefore = xCOwnerThing::ms_iLive;
    {
        auto* const pA = new xCOwnerThing();
        auto* const pB = new xCOwnerThing();
        auto* const pC = new xCOwnerThing();
        pA->m_pOwned = pB;
        pB->m_pOwned = pC;
        pC->m_pOwned = pA;
        xCLinkThing oMain;
        oMain.m_iMark = c_iMainMark;
        oMain.m_pNext = pA;
        xCMemoryTextStream oOut;
        xCTextSaver oSaver;
        ASSERT_TRUE(oSaver.Open(oOut));
        ASSERT_TRUE(oSaver.ProcessObjectAndPointers(oMain, "Object"));
        std::string sText = oOut.GetContent().Sz();
        pC->m_pOwned = nullptr;
        pA->GetMetaClass()->DestroyObject(pA);
        ASSERT_EQ(xCOwnerThing::ms_iLive, iBefore);
        // The damage: the main object's pointer is lost.
        std::string::size_type const uMark = sText.rfind(std::to_string(c_iMainMark));
        std::string::size_type const uPointer = sText.find("m_pNext=&", uMark);
        ASSERT_NE(uPointer, std::string::npos) << sText;
        sText.replace(uPointer, std::strlen("m_pNext=&0"), "m_pNext=NULL");
        xCLinkThing oRead;
        xCMemoryTextStream oIn;
        oIn.PrintF("%s", sText.c_str());
        ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oRead, oIn));
        EXPECT_EQ(oRead.m_pNext, nullptr);
        EXPECT_EQ(xCOwnerThing::ms_iLive, iBefore) << "the ring is freed";
    }
    EXPECT_EQ(xCOwnerThing::ms_iLive, iBefore);
}
