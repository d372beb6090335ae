// The binary format (.xb): a graph of every field kind round-trips, the
// exact bytes of a small graph, class versions, the header and limit
// refusals, old per-object class records, and damaged data.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Containers/xBitsVector.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Kernel/Strings/xSharedString.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// Saves small object graphs, loads them back and compares fields, links and raw bytes; other tests
// build files word by word to reach old versions, limits and damage. The classes ahead of the
// tests supply the graphs, and the Serialize of each serves both directions, so the order of its
// calls is the order of the fields in the file. Save and Load wrap the saver and the loader, which
// need reflection started first because objects are created through their meta classes. Ownership
// matters throughout: a holder takes the loaded objects it owns from the loader, and a failed load
// frees those that nobody took.
template <class T>
T* NewByMeta()
{
    // The cast down holds because the meta class asked is that of T itself.
    return static_cast<T*>(xCTRegisterClass<T>::MetaClass()->CreateObject());
}

// Objects the loader creates come from their meta class; so do the test's.
void DestroyOwned(xISerializable* object)
{
    if (object)
        object->GetMetaClass()->DestroyObject(object);
}

// Runs the serializer on a pointer field of a concrete type whose object the
// holder owns: a loaded one is taken from the loader.
template <class T>
bool SerializePointer(xISerializer& serializer, T*& pointer, char const* name)
{
    // A T*& cannot bind to a reference to a base pointer, so a local base pointer goes through the
    // serializer and is cast back at the end.
    xISerializable* pObject = pointer;
    if (!serializer.Serialize(pObject, name))
        return false;
    // The field is set after the object has been taken. Were it set earlier and the take refused,
    // the holder's destructor would free an object that still belongs to the loader. A null
    // pointer has nothing to take.
    if (!serializer.IsSaving() && pObject && !serializer.TakeLoadedObject(*pObject))
        return false;
    pointer = static_cast<T*>(pObject);
    return true;
}

// A pointer vector whose objects the holder owns.
template <class T>
bool SerializeOwnedPointers(xISerializer& serializer, xCTVector<T*>& vector, char const* name)
{
    bool const bRead = xSTSerialize<xCTVector<T*>>::Serialize(serializer, vector, name);
    // The take stands first in the condition so that it runs even after a failed read. The vector
    // may by then hold objects which the holder's destructor will destroy, and those left with the
    // loader would be freed twice.
    return serializer.IsSaving() ? bRead : xTakeLoadedObjects(serializer, vector) && bRead;
}
} // namespace

// A leaf: one value; version 1.0.
class xCXbLeaf : public xISerializable
{
    // The last argument is the class id as it stands in files: 0x0B1A0005 of xCXbSmall shows up in
    // the golden bytes as 05 00 1A 0B. The ids must differ from class to class.
    xMETA_CLASS(xCXbLeaf, xISerializable, 0x0B1A0001);

public:
    bool Serialize(xISerializer& serializer) override { return serializer.Serialize(m_iValue, "m_iValue"); }

    int m_iValue = 0;
};

// A node of the pointed graph: owns its child, points back at the main
// object (not owned), counts its post-loads.
class xCXbNode : public xISerializable
{
    xMETA_CLASS(xCXbNode, xISerializable, 0x0B1A0002);

public:
    // Destroying the child runs this destructor again for the child's own child, so a whole chain
    // goes. m_pMain is left alone, as its target may be the very object that owns this node.
    ~xCXbNode() override { DestroyOwned(m_pChild); }
    bool Serialize(xISerializer& serializer) override
    {
        // The owned child goes through SerializePointer, which takes it from the loader; the link
        // to the main object is read plainly and stays unowned.
        return serializer.Serialize(m_iValue, "m_iValue") && serializer.Serialize(m_sName, "m_sName") &&
               SerializePointer(serializer, m_pChild, "m_pChild") && serializer.Serialize(m_pMain, "m_pMain");
    }
    bool GetHasPostLoad() const override { return true; }
    void OnPostLoad(xISerializerPostLoad&) override { ++m_iPostLoads; }

    int m_iValue = 0;
    xCTString<char> m_sName;
    xCXbNode* m_pChild = nullptr;
    xISerializable* m_pMain = nullptr;
    // Not serialized, so a loaded node counts from zero.
    int m_iPostLoads = 0;
};

// Embedded by value.
class xCXbPart : public xISerializable
{
    xMETA_CLASS(xCXbPart, xISerializable, 0x0B1A0003);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_fValue, "m_fValue") && serializer.Serialize(m_bFlag, "m_bFlag");
    }

    float m_fValue = 0.0f;
    bool m_bFlag = false;
};

// The main object of the round trip: one field of every kind.
class xCXbRoot : public xISerializable
{
    xMETA_CLASS(xCXbRoot, xISerializable, 0x0B1A0004);

public:
    enum EMode
    {
        eModeA,
        eModeB,
        eModeC,
        // Not a mode of its own: it is the end of the range given to the enum helpers, so new
        // modes belong before it.
        eModeCount
    };

    ~xCXbRoot() override
    {
        for (xCXbNode* pNode : m_vpNodes)
            DestroyOwned(pNode);
    }
    bool Serialize(xISerializer& serializer) override
    {
        // The helpers work on an int. It starts as the current mode, so the assignment back
        // changes nothing while saving.
        int iMode = m_eMode;
        bool const bMode = serializer.IsSaving() ? _xSaveEnumValue(serializer, iMode, "m_eMode", 0, eModeCount)
                                                 : _xLoadEnumValue(serializer, iMode, "m_eMode", 0, eModeCount);
        m_eMode = EMode(iMode);
        // The chain stops at the first field that fails, and the mode comes first. The counts 12,
        // 6 and 5 repeat the lengths of the arrays below, with the terminator included for the two
        // character arrays, and have to change together with them.
        return bMode && serializer.Serialize(m_iInt, "m_iInt") && serializer.Serialize(m_uUInt, "m_uUInt") &&
               serializer.Serialize(m_i64, "m_i64") && serializer.Serialize(m_u64, "m_u64") &&
               serializer.Serialize(m_fFloat, "m_fFloat") && serializer.Serialize(m_bBool, "m_bBool") &&
               serializer.Serialize(m_ucByte, "m_ucByte") && serializer.Serialize(m_sShort, "m_sShort") &&
               serializer.Serialize(m_usShort, "m_usShort") && serializer.Serialize(m_sText, "m_sText") &&
               serializer.Serialize(m_wsText, "m_wsText") && serializer.Serialize(m_acChars, 12, "m_acChars") &&
               serializer.Serialize(m_awcChars, 6, "m_awcChars") && serializer.Serialize(m_aucBytes, 5, "m_aucBytes") &&
               serializer.Serialize(m_pNull, "m_pNull") && serializer.Serialize(m_pSelf, "m_pSelf") &&
               serializer.Serialize(m_oPart, "m_oPart") &&
               SerializeOwnedPointers(serializer, m_vpNodes, "m_vpNodes") &&
               xSTSerialize<xCTVector<int>>::Serialize(serializer, m_viValues, "m_viValues") &&
               xSTSerialize<xCVariant>::Serialize(serializer, m_oVariant, "m_oVariant") &&
               _xSerializeBitsVector(serializer, m_oBits, "m_oBits") &&
               xSTSerialize<xCTSharedString<char>>::Serialize(serializer, m_ssShared, "m_ssShared");
    }

    EMode m_eMode = eModeA;
    int m_iInt = 0;
    unsigned m_uUInt = 0;
    long long m_i64 = 0;
    unsigned long long m_u64 = 0;
    float m_fFloat = 0.0f;
    bool m_bBool = false;
    unsigned char m_ucByte = 0;
    short m_sShort = 0;
    unsigned short m_usShort = 0;
    xCTString<char> m_sText;
    xCTString<wchar_t> m_wsText;
    char m_acChars[12] = {};
    wchar_t m_awcChars[6] = {};
    unsigned char m_aucBytes[5] = {};
    xISerializable* m_pNull = nullptr;
    // Set to the object itself by BuildRoot, to check that a link to the main object comes back to
    // the object being loaded.
    xISerializable* m_pSelf = nullptr;
    xCXbPart m_oPart;
    xCTVector<xCXbNode*> m_vpNodes;
    xCTVector<int> m_viValues;
    xCVariant m_oVariant;
    xCBitsVector m_oBits;
    xCTSharedString<char> m_ssShared;
};

// The golden graph: a value, a null pointer and a pointer (not owned).
class xCXbSmall : public xISerializable
{
    xMETA_CLASS(xCXbSmall, xISerializable, 0x0B1A0005);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_iValue, "m_iValue") && serializer.Serialize(m_pNull, "m_pNull") &&
               serializer.Serialize(m_pOther, "m_pOther") && serializer.Serialize(m_sText, "m_sText");
    }

    int m_iValue = 0;
    xISerializable* m_pNull = nullptr;
    // The class does not free its target. In the list test the list owns it; in the golden test
    // the test destroys it by hand.
    xISerializable* m_pOther = nullptr;
    xCTString<char> m_sText;
};

// Version 1.5; remembers the version it was loaded from.
class xCXbVersioned : public xISerializable
{
    xMETA_CLASS(xCXbVersioned, xISerializable, 0x0B1A0006);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 5); }
    bool Serialize(xISerializer& serializer) override
    {
        if (!serializer.IsSaving())
            m_oSeen = serializer.GetLoadedClassInfo(c_u32MetaClassId);
        return serializer.Serialize(m_iValue, "m_iValue");
    }

    int m_iValue = 0;
    xSClassInfo m_oSeen;
};

// Old files hold a pointer to one leaf (owned).
class xCXbHolder : public xISerializable
{
    xMETA_CLASS(xCXbHolder, xISerializable, 0x0B1A0007);

public:
    ~xCXbHolder() override { DestroyOwned(m_pLeaf); }
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_iValue, "m_iValue") && SerializePointer(serializer, m_pLeaf, "m_pLeaf");
    }

    int m_iValue = 0;
    xCXbLeaf* m_pLeaf = nullptr;
};

// Embeds itself m_iBelow levels deep (the children are owned).
class xCXbNest : public xISerializable
{
    xMETA_CLASS(xCXbNest, xISerializable, 0x0B1A0008);

public:
    // Plain delete matches the plain new in Serialize and in the nesting test; these children do
    // not come from the loader.
    ~xCXbNest() override { delete m_pChild; }
    bool Serialize(xISerializer& serializer) override
    {
        if (!serializer.Serialize(m_iBelow, "m_iBelow"))
            return false;
        // The count is read first because it decides whether a child follows. A count of 2 gives a
        // child with 1 and below it one with 0, three levels in all, and 0 ends the recursion.
        if (m_iBelow <= 0)
            return true;
        // While saving, the child is there already; while loading it is made here, since an
        // embedded object is filled in place and not created by the loader.
        if (!m_pChild)
            m_pChild = new xCXbNest();
        return serializer.Serialize(*m_pChild, "m_oChild");
    }

    int m_iBelow = 0;
    xCXbNest* m_pChild = nullptr;
};

// A small object of a derived class, in a list of small objects.
class xCXbSmallPlus : public xCXbSmall
{
    xMETA_CLASS(xCXbSmallPlus, xCXbSmall, 0x0B1A000A);

public:
    bool Serialize(xISerializer& serializer) override
    {
        // The base fields come first and the extra one after them, so the record begins just as
        // that of a plain xCXbSmall.
        return xCXbSmall::Serialize(serializer) && serializer.Serialize(m_fExtra, "m_fExtra");
    }

    float m_fExtra = 0.0f;
};

// Owns a list of small objects whose links point anywhere in the list.
class xCXbSmallList : public xISerializable
{
    xMETA_CLASS(xCXbSmallList, xISerializable, 0x0B1A0009);

public:
    ~xCXbSmallList() override
    {
        for (xCXbSmall* pItem : m_vpItems)
            DestroyOwned(pItem);
    }
    bool Serialize(xISerializer& serializer) override
    {
        return SerializeOwnedPointers(serializer, m_vpItems, "m_vpItems");
    }

    xCTVector<xCXbSmall*> m_vpItems;
};

// The loader refuses an object whose class id it does not know, so a class added above for use in
// a file needs its line here as well.
xREGISTER_CLASS(xCXbLeaf);
xREGISTER_CLASS(xCXbNode);
xREGISTER_CLASS(xCXbPart);
xREGISTER_CLASS(xCXbRoot);
xREGISTER_CLASS(xCXbSmall);
xREGISTER_CLASS(xCXbVersioned);
xREGISTER_CLASS(xCXbHolder);
xREGISTER_CLASS(xCXbNest);
xREGISTER_CLASS(xCXbSmallList);
xREGISTER_CLASS(xCXbSmallPlus);

// Counts the objects of its class alive.
class xCXbCounted : public xISerializable
{
    xMETA_CLASS(xCXbCounted, xISerializable, 0x0B1A0010);

public:
    xCXbCounted() { ++ms_iLive; }
    // Delegating counts the copy too, which has to balance the countdown in its destructor. The
    // value is not carried over: a copy starts with 0.
    xCXbCounted(xCXbCounted const&) : xCXbCounted() {}
    ~xCXbCounted() override { --ms_iLive; }
    bool Serialize(xISerializer& serializer) override { return serializer.Serialize(m_iValue, "m_iValue"); }

    // Shared by the whole program, so an object leaked in one test would shift the count seen by
    // later ones.
    static inline int ms_iLive = 0;
    int m_iValue = 0;
};

// Reaches a counted object through a pointer it does not own.
class xCXbLinker : public xISerializable
{
    xMETA_CLASS(xCXbLinker, xISerializable, 0x0B1A0011);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_pLink, "m_pLink") && serializer.Serialize(m_iAfter, "m_iAfter");
    }

    xISerializable* m_pLink = nullptr;
    // Stands behind the link, so that a file damaged here fails after the linked object has been
    // created.
    int m_iAfter = 0;
};

xREGISTER_CLASS(xCXbCounted);
xREGISTER_CLASS(xCXbLinker);

namespace
{
using xBytes = std::vector<unsigned char>;

// Little-endian words and length-prefixed strings for hand-made files.
class xCByteWriter
{
public:
    xCByteWriter& U32(xUInt32 value)
    {
        // Shifting puts the lowest byte first on any host: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            m_oBytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
    xCByteWriter& Str(char const* text)
    {
        // The length counts the characters without a terminator, and none is written: "abc"
        // becomes 03 00 00 00 and three bytes.
        U32(xUInt32(std::strlen(text)));
        m_oBytes.insert(m_oBytes.end(), text, text + std::strlen(text));
        return *this;
    }
    xCByteWriter& Bytes(std::initializer_list<unsigned char> bytes)
    {
        m_oBytes.insert(m_oBytes.end(), bytes);
        return *this;
    }
    xBytes const& Get() const { return m_oBytes; }

private:
    xBytes m_oBytes;
};

// The two marks frame the class table, the object table and each object record. In the file they
// read 11 11 BB AA and 22 22 BB AA.
constexpr xUInt32 c_u32Begin = 0xAABB1111u;
constexpr xUInt32 c_u32End = 0xAABB2222u;
// In hexadecimal 0x001DA16C, the 6C A1 1D 00 of the golden bytes: the id of xISerializable, the
// parent of nearly every class here.
constexpr xUInt32 c_u32SerializableId = 1941868;

void Fill(xCMemoryBinaryStream& stream, xBytes const& bytes)
{
    // The data pointer of an empty vector may be null, so nothing is written then.
    if (!bytes.empty())
        stream.Write(bytes.data(), unsigned(bytes.size()));
}

xBytes Save(xISerializable& main, bool cooked = false)
{
    xCMemoryBinaryStream oStream;
    xCBinarySaver oSaver;
    // Has to come before Open, because Open writes the header and the flag is part of it.
    oSaver.SetCooked(cooked);
    EXPECT_TRUE(oSaver.Open(oStream));
    EXPECT_TRUE(oSaver.ProcessObjectAndPointers(main, "Object"));
    // Copies the bytes out, as the stream ends with this function.
    return xBytes(oStream.GetContent().begin(), oStream.GetContent().end());
}

bool Load(xBytes const& bytes, xISerializable& main)
{
    xCMemoryBinaryStream oStream;
    Fill(oStream, bytes);
    // On false the object may be partly filled, which is why the tests give each load a new one.
    return xISerializable::LoadContentFromBinaryStream(main, oStream);
}

// Offset of the minor version word of a class entry in a saved class table.
size_t FindClassMinor(xBytes const& bytes, xUInt32 classId)
{
    auto const u32At = [&](size_t at) {
        // The bytes are widened before the shift. Left as they are they would become int, and a
        // top byte of 0x80 or more shifted by 24 would not fit into it.
        return xUInt32(bytes[at]) | xUInt32(bytes[at + 1]) << 8 | xUInt32(bytes[at + 2]) << 16 |
               xUInt32(bytes[at + 3]) << 24;
    };
    // The offset of the class count, 12, holds for a header without flags; the flag of a cooked
    // file would push the table further back.
    size_t uAt = 8 + 4; // version, flag count, begin mark
    xUInt32 const u32Count = u32At(uAt);
    uAt += 4;
    for (xUInt32 i = 0; i < u32Count; ++i)
    {
        // Steps over the name, its length word included, to the id. In the golden file the first
        // name starts at 16 and has 9 characters, so the id lies at 16 + 4 + 9 = 29 and the minor
        // version at 37.
        uAt += 4 + u32At(uAt);
        if (u32At(uAt) == classId)
            return uAt + 8;
        // The fixed part of an entry is four words: id, major, minor and parent.
        uAt += 16;
    }
    ADD_FAILURE() << "class not in the table";
    return 0;
}

void PutU32(xBytes& bytes, size_t at, xUInt32 value)
{
    // Overwrites four bytes in place, so the length and the offsets behind them stay valid. The
    // four bytes from the offset on must exist.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A stream that holds a prefix and then endless 'a' bytes, and cannot tell its size.
class xCEndlessStream : public xIReadBinaryStream
{
public:
    explicit xCEndlessStream(xBytes prefix) : m_oPrefix(std::move(prefix)) {}
    bool Read(void* buffer, unsigned size) override
    {
        unsigned char* const pOut = static_cast<unsigned char*>(buffer);
        size_t uDone = 0;
        for (; uDone < size && m_uPosition < m_oPrefix.size(); ++uDone, ++m_uPosition)
            pOut[uDone] = m_oPrefix[m_uPosition];
        // Once the prefix is used up the rest of the request is filled with 'a'. A read may
        // straddle the two parts: with 3 prefix bytes left, a read of 8 gives those 3 and five
        // 'a'.
        std::memset(pOut + uDone, 'a', size - uDone);
        m_uPosition += size - uDone;
        // Reads do not fail and the end is not reported, so it is the loader's own limits that
        // have to stop it.
        return true;
    }
    bool Eof() const override { return false; }
    void SeekToBeginning() override { m_uPosition = 0; }

private:
    xBytes m_oPrefix;
    size_t m_uPosition = 0;
};

class xBinaryFormatTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};

void BuildRoot(xCXbRoot& root)
{
    root.m_eMode = xCXbRoot::eModeC;
    root.m_iInt = -7;
    // Several values sit where a narrower or signed type would lose them: 4000000000 is beyond a
    // 32-bit int, the 64-bit number is the largest there is, and 255 and 65535 fill their types.
    root.m_uUInt = 4000000000u;
    root.m_i64 = -1234567890123ll;
    root.m_u64 = 18446744073709551615ull;
    root.m_fFloat = 0.1f;
    root.m_bBool = true;
    root.m_ucByte = 255;
    root.m_sShort = -2;
    root.m_usShort = 65535;
    root.m_sText = "text\nwith line";
    // The character past 16 bits is one wchar_t here but two units in the file, so the string has
    // length 4 after loading and takes five units on disk.
    root.m_wsText = L"h\u00e9\U0001F600z";
    std::strcpy(root.m_acChars, "chars");
    std::wcscpy(root.m_awcChars, L"w\U00010348");
    unsigned char const aucBytes[5] = {0, 1, 0xFE, 0xFF, 0x80};
    std::memcpy(root.m_aucBytes, aucBytes, 5);
    root.m_pSelf = &root;
    root.m_oPart.m_fValue = -3.5f;
    root.m_oPart.m_bFlag = true;
    // The three nodes differ on purpose: the first owns a child, the second has an empty name, and
    // the third points back at the root. The fields not set stay null and cover the null pointers.
    for (int i = 0; i < 3; ++i)
    {
        xCXbNode* const pNode = NewByMeta<xCXbNode>();
        pNode->m_iValue = 10 + i;
        pNode->m_sName = i == 1 ? "" : "node";
        pNode->m_pMain = i == 2 ? &root : nullptr;
        if (i == 0)
        {
            pNode->m_pChild = NewByMeta<xCXbNode>();
            pNode->m_pChild->m_iValue = 99;
        }
        root.m_vpNodes.AddCopy(pNode);
    }
    for (int i : {5, -6, 7})
        root.m_viValues.AddCopy(i);
    root.m_oVariant.ConstructCopy(42);
    unsigned char const aucBits[2] = {0xA5, 0x03};
    // Ten bits take the whole first byte and two bits of the second, so the length is not a
    // multiple of eight.
    root.m_oBits.Add(aucBits, 10);
    root.m_ssShared = xCTSharedString<char>("shared"_xs);
}
} // namespace

TEST_F(xBinaryFormatTest, GraphOfEveryFieldKindRoundTrips)
{
    xCXbRoot oSaved;
    BuildRoot(oSaved);
    xBytes const oBytes = Save(oSaved);

    xCXbRoot oLoaded;
    ASSERT_TRUE(Load(oBytes, oLoaded));
    EXPECT_EQ(oLoaded.m_eMode, xCXbRoot::eModeC);
    EXPECT_EQ(oLoaded.m_iInt, -7);
    EXPECT_EQ(oLoaded.m_uUInt, 4000000000u);
    EXPECT_EQ(oLoaded.m_i64, -1234567890123ll);
    EXPECT_EQ(oLoaded.m_u64, 18446744073709551615ull);
    EXPECT_EQ(oLoaded.m_fFloat, 0.1f);
    EXPECT_TRUE(oLoaded.m_bBool);
    EXPECT_EQ(oLoaded.m_ucByte, 255);
    EXPECT_EQ(oLoaded.m_sShort, -2);
    EXPECT_EQ(oLoaded.m_usShort, 65535);
    EXPECT_STREQ(oLoaded.m_sText.Sz(), "text\nwith line");
    EXPECT_EQ(std::wstring(oLoaded.m_wsText.Sz()), L"h\u00e9\U0001F600z");
    EXPECT_EQ(oLoaded.m_wsText.GetLength(), 4u);
    EXPECT_STREQ(oLoaded.m_acChars, "chars");
    EXPECT_EQ(std::wstring(oLoaded.m_awcChars), L"w\U00010348");
    EXPECT_EQ(std::memcmp(oLoaded.m_aucBytes, oSaved.m_aucBytes, 5), 0);
    EXPECT_EQ(oLoaded.m_pNull, nullptr);
    // The main object is supplied by the caller and not created by the loader, so links to it must
    // lead to oLoaded and not to a second object.
    EXPECT_EQ(oLoaded.m_pSelf, &oLoaded);
    EXPECT_EQ(oLoaded.m_oPart.m_fValue, -3.5f);
    EXPECT_TRUE(oLoaded.m_oPart.m_bFlag);

    ASSERT_EQ(oLoaded.m_vpNodes.GetCount(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        xCXbNode const* const pNode = oLoaded.m_vpNodes[i];
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(pNode->m_iValue, 10 + i);
        EXPECT_STREQ(pNode->m_sName.Sz(), i == 1 ? "" : "node");
        EXPECT_EQ(pNode->m_pMain, i == 2 ? &oLoaded : nullptr);
        // Once from the post-load queue, once from the object table.
        EXPECT_EQ(pNode->m_iPostLoads, 2);
    }
    ASSERT_NE(oLoaded.m_vpNodes[0]->m_pChild, nullptr);
    EXPECT_EQ(oLoaded.m_vpNodes[0]->m_pChild->m_iValue, 99);

    ASSERT_EQ(oLoaded.m_viValues.GetCount(), 3u);
    EXPECT_EQ(oLoaded.m_viValues[1], -6);
    ASSERT_NE(oLoaded.m_oVariant.GetData(), nullptr);
    EXPECT_EQ(*static_cast<int const*>(oLoaded.m_oVariant.GetData()), 42);
    ASSERT_EQ(oLoaded.m_oBits.GetLength(), 10u);
    for (unsigned i = 0; i < 10; ++i)
        EXPECT_EQ(oLoaded.m_oBits.GetBit(i), oSaved.m_oBits.GetBit(i)) << i;
    EXPECT_STREQ(oLoaded.m_ssShared.Sz(), "shared");

    // Saving the loaded graph gives the same bytes.
    EXPECT_EQ(Save(oLoaded), oBytes);
}

// Links met in and out of table order, repeated, backwards and to the main
// object all come back to the same targets; an element of a derived class
// stays in the list.
TEST_F(xBinaryFormatTest, LinksInAnyOrderKeepTheirTargets)
{
    constexpr unsigned c_uCount = 40;
    // Itself, a jump anywhere, or the next one.
    auto const aTarget = [](unsigned i) {
        // Item 5 points at itself, item 3 jumps ahead to 24, item 6 goes back to (42 + 3) % 40 =
        // 5, and item 8 goes on to 9. Item 7 would lead to 8 but is given the list itself where
        // the links are set.
        return i % 5 == 0 ? i : (i % 3 == 0 ? (i * 7 + 3) % c_uCount : (i + 1) % c_uCount);
    };
    xCXbSmallList oSaved;
    oSaved.m_vpItems.SetLength(c_uCount, true);
    // The derived object sits in a vector of base pointers, so its record is longer than those of
    // its neighbours.
    for (unsigned i = 0; i < c_uCount; ++i)
        oSaved.m_vpItems[i] = i == 3 ? NewByMeta<xCXbSmallPlus>() : NewByMeta<xCXbSmall>();
    static_cast<xCXbSmallPlus*>(oSaved.m_vpItems[3])->m_fExtra = 2.5f;
    for (unsigned i = 0; i < c_uCount; ++i)
    {
        oSaved.m_vpItems[i]->m_iValue = int(i);
        oSaved.m_vpItems[i]->m_sText = i % 2 ? "odd" : "";
        oSaved.m_vpItems[i]->m_pOther = i == 7 ? static_cast<xISerializable*>(&oSaved) : oSaved.m_vpItems[aTarget(i)];
    }
    xBytes const oBytes = Save(oSaved);

    xCXbSmallList oLoaded;
    ASSERT_TRUE(Load(oBytes, oLoaded));
    ASSERT_EQ(oLoaded.m_vpItems.GetCount(), c_uCount);
    for (unsigned i = 0; i < c_uCount; ++i)
    {
        xCXbSmall const* const pItem = oLoaded.m_vpItems[i];
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->m_iValue, int(i));
        EXPECT_STREQ(pItem->m_sText.Sz(), i % 2 ? "odd" : "");
        // The same rule is applied to the loaded items, so addresses are compared within one graph
        // and not between the two.
        xISerializable* const pExpected =
            i == 7 ? static_cast<xISerializable*>(&oLoaded) : oLoaded.m_vpItems[aTarget(i)];
        EXPECT_EQ(pItem->m_pOther, pExpected) << i;
    }
    // The dynamic cast shows that the real class survived, not just the fields of the base.
    xCXbSmallPlus const* const pPlus = dynamic_cast<xCXbSmallPlus const*>(oLoaded.m_vpItems[3]);
    ASSERT_NE(pPlus, nullptr);
    EXPECT_EQ(pPlus->m_fExtra, 2.5f);
    EXPECT_EQ(Save(oLoaded), oBytes);
}

TEST_F(xBinaryFormatTest, GoldenLayout)
{
    xCXbSmall oMain;
    xCXbSmall oOther;
    oMain.m_iValue = 0x01020304;
    oMain.m_pOther = &oOther;
    oMain.m_sText = "ab";
    oOther.m_iValue = -1;
    // Closes a loop between the two objects. It can be written because pointers are stored as
    // numbers and not by nesting the target.
    oOther.m_pOther = &oMain;

    // The order is header, class table, object table, pointed objects and, last, the main object.
    // A pointer field holds an index into the object table, with 0xFFFFFFFF for null and
    // 0xFFFFFFFE for the main object. The class word of a record and the entries of the object
    // table are indexes into the class table. Strings carry a length and no terminator.
    xBytes const oExpected = {
        0x0C, 0x00, 0x00, 0x00,                                            // version 12
        0x00, 0x00, 0x00, 0x00,                                            // no flags
        0x11, 0x11, 0xBB, 0xAA,                                            // class table
        0x02, 0x00, 0x00, 0x00,                                            // two classes
        0x09, 0x00, 0x00, 0x00, 'x', 'C', 'X', 'b', 'S', 'm', 'a', 'l', 'l', // name
        0x05, 0x00, 0x1A, 0x0B,                                            // id
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                    // 1.0
        0x6C, 0xA1, 0x1D, 0x00,                                            // parent: xISerializable
        0x0E, 0x00, 0x00, 0x00, 'x', 'I', 'S', 'e', 'r', 'i', 'a', 'l', 'i', 'z', 'a', 'b', 'l', 'e',
        0x6C, 0xA1, 0x1D, 0x00,                         // id
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 1.0
        0xFF, 0xFF, 0xFF, 0xFF,                         // root
        0x22, 0x22, 0xBB, 0xAA,                         //
        0x11, 0x11, 0xBB, 0xAA,                         // object table
        0x01, 0x00, 0x00, 0x00,                         // one object
        0x00, 0x00, 0x00, 0x00,                         // of class 0
        0x22, 0x22, 0xBB, 0xAA,                         //
        0x11, 0x11, 0xBB, 0xAA,                         // the pointed object
        0x00, 0x00, 0x00, 0x00,                         // class 0
        0xFF, 0xFF, 0xFF, 0xFF,                         // m_iValue -1
        0xFF, 0xFF, 0xFF, 0xFF,                         // m_pNull: null
        0xFE, 0xFF, 0xFF, 0xFF,                         // m_pOther: the main object
        0x00, 0x00, 0x00, 0x00,                         // m_sText: empty
        0x22, 0x22, 0xBB, 0xAA,                         //
        0x11, 0x11, 0xBB, 0xAA,                         // the main object
        0x00, 0x00, 0x00, 0x00,                         // class 0
        0x04, 0x03, 0x02, 0x01,                         // m_iValue
        0xFF, 0xFF, 0xFF, 0xFF,                         // m_pNull
        0x00, 0x00, 0x00, 0x00,                         // m_pOther: object 0
        0x02, 0x00, 0x00, 0x00, 'a', 'b',               // m_sText
        0x22, 0x22, 0xBB, 0xAA,
    };
    EXPECT_EQ(Save(oMain), oExpected);

    xCXbSmall oLoaded;
    ASSERT_TRUE(Load(oExpected, oLoaded));
    ASSERT_NE(oLoaded.m_pOther, nullptr);
    xCXbSmall* const pOther = static_cast<xCXbSmall*>(oLoaded.m_pOther);
    EXPECT_EQ(pOther->m_iValue, -1);
    EXPECT_EQ(pOther->m_pOther, &oLoaded);
    // xCXbSmall does not own what it points at, so the loaded object is freed here. Its link back
    // to oLoaded is not followed.
    DestroyOwned(pOther);
}

TEST_F(xBinaryFormatTest, ObjectPointingAtNothingWritesItsOwnClassesOnly)
{
    xCXbLeaf oLeaf;
    oLeaf.m_iValue = 3;
    xCByteWriter oExpected;
    // Two classes are expected, the leaf and its parent, however many are registered.
    oExpected.U32(12).U32(0).U32(c_u32Begin).U32(2);
    oExpected.Str("xCXbLeaf").U32(xCXbLeaf::c_u32MetaClassId).U32(1).U32(0).U32(c_u32SerializableId);
    // The parent word 0xFFFFFFFF marks the root of the class tree.
    oExpected.Str("xISerializable").U32(c_u32SerializableId).U32(1).U32(0).U32(0xFFFFFFFFu).U32(c_u32End);
    // An object table with a count of 0 is still written, with both of its marks.
    oExpected.U32(c_u32Begin).U32(0).U32(c_u32End);
    oExpected.U32(c_u32Begin).U32(0).U32(3).U32(c_u32End);
    EXPECT_EQ(Save(oLeaf), oExpected.Get());
}

TEST_F(xBinaryFormatTest, CookedFlag)
{
    xCXbLeaf oLeaf;
    xBytes const oBytes = Save(oLeaf, true);
    xCByteWriter oHeader;
    // After the version comes the number of flags, then a name and a value for each, both as
    // strings.
    oHeader.U32(12).U32(1).Str("Cooked").Str("1");
    // The comparison below reads as many bytes as the expected header has, so the file must be at
    // least that long.
    ASSERT_GE(oBytes.size(), oHeader.Get().size());
    EXPECT_TRUE(std::equal(oHeader.Get().begin(), oHeader.Get().end(), oBytes.begin()));

    for (char const* szValue : {"1", "0"})
    {
        xCMemoryBinaryStream oStream;
        // An unrelated flag stands in front, so the loader has to step over it by its strings.
        // With "0" the flag is present but off: the value counts, not the name alone.
        Fill(oStream, xCByteWriter().U32(3).U32(2).Str("Other").Str("1").Str("Cooked").Str(szValue).Get());
        xCBinaryLoader oLoader;
        ASSERT_TRUE(oLoader.Open(oStream));
        EXPECT_EQ(oLoader.IsCooked(), szValue[0] == '1') << szValue;
    }
}

TEST_F(xBinaryFormatTest, HeaderVersions)
{
    struct xSCase
    {
        xUInt32 m_u32Word;
        bool m_bAccepted;
        xUInt32 m_u32Position; // read position after Open
    } const aCases[] = {
        {0xAABB1111u, false, 0}, // header-less 1.1: rewound
        {1, false, 4},
        {0x10000, false, 4},
        {2, true, 4}, // no flag list
        {3, true, 8}, // reads the flag count
        {12, true, 8},
    };
    for (xSCase const& rCase : aCases)
    {
        xCMemoryBinaryStream oStream;
        // The second word is a flag count of 0 to the versions that have a flag list; version 2
        // has none and leaves it unread, hence its position of 4 against 8.
        Fill(oStream, xCByteWriter().U32(rCase.m_u32Word).U32(0).Get());
        xCBinaryLoader oLoader;
        EXPECT_EQ(oLoader.Open(oStream), rCase.m_bAccepted) << std::hex << rCase.m_u32Word;
        EXPECT_EQ(oStream.GetReadPosition(), rCase.m_u32Position) << std::hex << rCase.m_u32Word;
        if (rCase.m_u32Word == 0xAABB1111u)
        {
            // The begin mark stands where a version would, so the file is taken as 1.1 although
            // Open answers false. The version and the rewound stream let a caller tell this apart
            // from a plain refusal.
            EXPECT_EQ(oLoader.GetFileVersion().GetMinor(), 1);
        }
        else if (rCase.m_bAccepted)
        {
            EXPECT_EQ(oLoader.GetFileVersion().GetMinor(), rCase.m_u32Word);
        }
    }

    // A flag list that ends early refuses the file.
    xCMemoryBinaryStream oStream;
    // One flag is announced and its name is there, but its value is not.
    Fill(oStream, xCByteWriter().U32(3).U32(1).Str("Cooked").Get());
    xCBinaryLoader oLoader;
    EXPECT_FALSE(oLoader.Open(oStream));
    // After the refusal the loader no longer names the stream it was given.
    EXPECT_STREQ(oLoader.GetDebugDataSourceName().Sz(), "<Null Binary Stream>");
}

TEST_F(xBinaryFormatTest, ClassVersions)
{
    xCXbVersioned oSaved;
    oSaved.m_iValue = 8;
    xBytes const oBytes = Save(oSaved);
    size_t const uMinor = FindClassMinor(oBytes, xCXbVersioned::c_u32MetaClassId);

    struct xSCase
    {
        xUInt32 m_u32Major;
        xUInt32 m_u32Minor;
        // The major version has to be equal, and the minor one may be at most the 5 of the class:
        // 1.3 and 1.5 load, 1.6 does not, and majors 0 and 2 fail whatever the minor.
        bool m_bAccepted;
    } const aCases[] = {{1, 3, true}, {1, 5, true}, {1, 6, false}, {2, 3, false}, {0, 5, false}};
    for (xSCase const& rCase : aCases)
    {
        // Each case patches a fresh copy, so no change carries over. The major version is the word
        // just before the minor one.
        xBytes oPatched = oBytes;
        PutU32(oPatched, uMinor - 4, rCase.m_u32Major);
        PutU32(oPatched, uMinor, rCase.m_u32Minor);
        xCXbVersioned oLoaded;
        EXPECT_EQ(Load(oPatched, oLoaded), rCase.m_bAccepted) << rCase.m_u32Major << "." << rCase.m_u32Minor;
        if (rCase.m_bAccepted)
        {
            // Loaded from a file patched to 1.3, the object sees 1.3 and not the 1.5 of its class.
            EXPECT_EQ(oLoaded.m_oSeen, xSClassInfo(1, rCase.m_u32Minor));
            EXPECT_EQ(oLoaded.m_iValue, 8);
        }
    }
}

TEST_F(xBinaryFormatTest, ClassCountLimit)
{
    for (xUInt32 u32Count : {512u, 513u})
    {
        xCByteWriter oFile;
        oFile.U32(12).U32(0).U32(c_u32Begin).U32(u32Count);
        // Entries 0 and 1 are the real classes, and the main record names its class by index 0, so
        // they must stay in front of the fillers.
        oFile.Str("xCXbLeaf").U32(xCXbLeaf::c_u32MetaClassId).U32(1).U32(0).U32(c_u32SerializableId);
        oFile.Str("xISerializable").U32(c_u32SerializableId).U32(1).U32(0).U32(0xFFFFFFFFu);
        // The filler ids belong to no registered class, yet 512 entries load: an unknown class
        // does no harm as long as no object uses it.
        for (xUInt32 i = 2; i < u32Count; ++i)
            oFile.Str("xCUnused").U32(0x0B1AF000u + i).U32(1).U32(0).U32(0xFFFFFFFFu);
        oFile.U32(c_u32End).U32(c_u32Begin).U32(0).U32(c_u32End);
        oFile.U32(c_u32Begin).U32(0).U32(77).U32(c_u32End);
        xCXbLeaf oLeaf;
        EXPECT_EQ(Load(oFile.Get(), oLeaf), u32Count == 512) << u32Count;
        // The refusal comes before the object's own field is read, so the value is still 0.
        EXPECT_EQ(oLeaf.m_iValue, u32Count == 512 ? 77 : 0);
    }
}

TEST_F(xBinaryFormatTest, StringLengthLimit)
{
    for (xUInt32 u32Length : {0x4000000u, 0x4000001u})
    {
        // Version 2 has no flag list, so the string length can follow the version at once. The
        // endless stream supplies the characters, 67108864 at the limit, without a buffer of that
        // size in the test.
        xCEndlessStream oStream(xCByteWriter().U32(2).U32(u32Length).Get());
        xCBinaryLoader oLoader;
        ASSERT_TRUE(oLoader.Open(oStream));
        xCTString<char> sText;
        EXPECT_EQ(oLoader.Serialize(sText, "s"), u32Length == 0x4000000u) << u32Length;
        EXPECT_EQ(sText.GetLength(), u32Length == 0x4000000u ? u32Length : 0u);
    }
    // The same limit counts the 16-bit units of a wide string.
    xCEndlessStream oWide(xCByteWriter().U32(2).U32(0x4000001u).Get());
    // Opened on a stream without an end, so the failure is due to the limit and not to missing
    // data.
    xCBinaryLoader oWideLoader;
    ASSERT_TRUE(oWideLoader.Open(oWide));
    xCTString<wchar_t> sWide;
    EXPECT_FALSE(oWideLoader.Serialize(sWide, "s"));

    // A length beyond what a memory stream holds fails before reading.
    xCMemoryBinaryStream oStream;
    // The string claims 1000 characters while 7 bytes remain: the length word of "abc" and its
    // three letters.
    Fill(oStream, xCByteWriter().U32(2).U32(1000).Str("abc").Get());
    xCBinaryLoader oLoader;
    ASSERT_TRUE(oLoader.Open(oStream));
    xCTString<char> sText;
    EXPECT_FALSE(oLoader.Serialize(sText, "s"));
    // Position 8 is just behind the version and the length, so none of the characters was read.
    EXPECT_EQ(oStream.GetReadPosition(), 8u);
}

TEST_F(xBinaryFormatTest, FixedBuffersNeedRoomForTheTerminator)
{
    xCMemoryBinaryStream oStream;
    Fill(oStream, xCByteWriter().U32(2).Str("abc").Str("abcd").U32(2).Bytes({'x', 0, 'y', 0}).U32(3).Get());
    xCBinaryLoader oLoader;
    ASSERT_TRUE(oLoader.Open(oStream));
    // Filled with 'z' so that the terminator found after "abc" must have been written by the
    // loader. "abc" takes all 4 places; "abcd" would need a fifth.
    char acChars[4] = {'z', 'z', 'z', 'z'};
    EXPECT_TRUE(oLoader.Serialize(acChars, 4, "fits"));
    EXPECT_STREQ(acChars, "abc");
    EXPECT_FALSE(oLoader.Serialize(acChars, 4, "one too long"));

    xCMemoryBinaryStream oWide;
    Fill(oWide, xCByteWriter().U32(2).U32(2).Bytes({'x', 0, 'y', 0}).U32(2).Bytes({'x', 0, 'y', 0}).Get());
    xCBinaryLoader oWideLoader;
    ASSERT_TRUE(oWideLoader.Open(oWide));
    wchar_t awcChars[3] = {};
    EXPECT_TRUE(oWideLoader.Serialize(awcChars, 3, "fits"));
    EXPECT_EQ(std::wstring(awcChars), L"xy");
    // The same two characters are stored twice, and the array could hold them again. The size
    // passed, 2, is what leaves no room for the terminator.
    EXPECT_FALSE(oWideLoader.Serialize(awcChars, 2, "too long"));

    // Blocks: a stored size above the buffer's fails; 0 reads nothing more.
    xCMemoryBinaryStream oBlocks;
    Fill(oBlocks, xCByteWriter().U32(2).U32(0).U32(2).Bytes({7, 8}).U32(3).Bytes({1, 2, 3}).Get());
    xCBinaryLoader oBlockLoader;
    ASSERT_TRUE(oBlockLoader.Open(oBlocks));
    unsigned char aucBytes[2] = {5, 5};
    // A stored size of 0 counts as success and leaves the buffer as it was, so the 5 is still
    // there.
    EXPECT_TRUE(oBlockLoader.Serialize(aucBytes, 2, "empty"));
    EXPECT_EQ(aucBytes[0], 5);
    EXPECT_TRUE(oBlockLoader.Serialize(aucBytes, 2, "two"));
    EXPECT_EQ(aucBytes[1], 8);
    EXPECT_FALSE(oBlockLoader.Serialize(aucBytes, 2, "three"));

    // The saver refuses a buffer without its terminator.
    xCMemoryBinaryStream oOut;
    xCBinarySaver oSaver;
    ASSERT_TRUE(oSaver.Open(oOut));
    char acFull[3] = {'a', 'b', 'c'};
    // All three places hold letters, so no end is found within the size given, and the saver
    // answers false.
    EXPECT_FALSE(oSaver.Serialize(acFull, 3, "full"));
}

TEST_F(xBinaryFormatTest, WideStringsUseUtf16Units)
{
    xCMemoryBinaryStream oStream;
    xCBinarySaver oSaver;
    ASSERT_TRUE(oSaver.Open(oStream));
    xCTString<wchar_t> sText(L"a\U0001F600");
    ASSERT_TRUE(oSaver.Serialize(sText, "s"));
    // The count is 3 for two characters: 'a' is one unit and U+1F600 is the pair D83D DE00, stored
    // low byte first as 3D D8 00 DE.
    xBytes const oExpected = xCByteWriter().U32(12).U32(0).U32(3).Bytes({'a', 0, 0x3D, 0xD8, 0x00, 0xDE}).Get();
    EXPECT_EQ(xBytes(oStream.GetContent().begin(), oStream.GetContent().end()), oExpected);

    // A lone surrogate is kept as it is.
    xCMemoryBinaryStream oLone;
    Fill(oLone, xCByteWriter().U32(2).U32(2).Bytes({0x3D, 0xD8, 'b', 0}).Get());
    xCBinaryLoader oLoader;
    ASSERT_TRUE(oLoader.Open(oLone));
    xCTString<wchar_t> sRead;
    ASSERT_TRUE(oLoader.Serialize(sRead, "s"));
    // The literal is split because a hexadecimal escape would take the "b" as one more digit.
    EXPECT_EQ(std::wstring(sRead.Sz()), std::wstring(L"\xD83D" L"b"));
}

TEST_F(xBinaryFormatTest, OldPerObjectClassRecords)
{
    // Version 9: ids in the object table and in the class records.
    xCByteWriter oV9;
    // The object table holds a class id and a class name for each object, here one leaf.
    oV9.U32(9).U32(0).U32(1).U32(xCXbLeaf::c_u32MetaClassId).Str("xCXbLeaf");
    // A record repeats the version of the object's class and of its parent in front of the fields.
    // In the lines below, 41 is the leaf's value, 5 the holder's, and the 0 after it is the index
    // of the leaf in the object table.
    oV9.U32(c_u32Begin).Str("xCXbLeaf").U32(xCXbLeaf::c_u32MetaClassId).U32(1).U32(0);
    oV9.Str("xISerializable").U32(c_u32SerializableId).U32(1).U32(0).U32(41).U32(c_u32End);
    oV9.U32(c_u32Begin).Str("xCXbHolder").U32(xCXbHolder::c_u32MetaClassId).U32(1).U32(0);
    oV9.Str("xISerializable").U32(c_u32SerializableId).U32(1).U32(0).U32(5).U32(0).U32(c_u32End);

    // Version 2: no flag list, no ids in the class records.
    xCByteWriter oV2;
    oV2.U32(2).U32(1).U32(xCXbLeaf::c_u32MetaClassId).Str("xCXbLeaf");
    oV2.U32(c_u32Begin).Str("xCXbLeaf").U32(1).U32(0).Str("xISerializable").U32(1).U32(0).U32(41).U32(c_u32End);
    oV2.U32(c_u32Begin).Str("xCXbHolder").U32(1).U32(0).Str("xISerializable").U32(1).U32(0);
    oV2.U32(5).U32(0).U32(c_u32End);

    for (xBytes const& rFile : {oV9.Get(), oV2.Get()})
    {
        xCXbHolder oHolder;
        ASSERT_TRUE(Load(rFile, oHolder)) << rFile[0];
        EXPECT_EQ(oHolder.m_iValue, 5);
        ASSERT_NE(oHolder.m_pLeaf, nullptr);
        EXPECT_EQ(oHolder.m_pLeaf->m_iValue, 41);
    }

    // The versions of old records reach the object's Serialize; a greater minor is refused.
    for (xUInt32 u32Minor : {3u, 6u})
    {
        xCByteWriter oFile;
        // No pointed objects, just the main record. The refused minor, 6, is one above the 5 that
        // the class declares.
        oFile.U32(2).U32(0).U32(c_u32Begin).Str("xCXbVersioned").U32(1).U32(u32Minor);
        oFile.Str("xISerializable").U32(1).U32(0).U32(9).U32(c_u32End);
        xCXbVersioned oLoaded;
        EXPECT_EQ(Load(oFile.Get(), oLoaded), u32Minor == 3);
        if (u32Minor == 3)
        {
            EXPECT_EQ(oLoaded.m_oSeen, xSClassInfo(1, 3));
        }
    }
}

TEST_F(xBinaryFormatTest, TableObjectsThatNothingHoldsAreFreed)
{
    // Two leaves in the table, the holder points at the second only: the
    // first would leak (the leak checker sees it).
    xCByteWriter oFile;
    oFile.U32(9).U32(0).U32(2);
    for (int i = 0; i < 2; ++i)
        oFile.U32(xCXbLeaf::c_u32MetaClassId).Str("xCXbLeaf");
    for (xUInt32 u32Value : {40u, 41u})
    {
        oFile.U32(c_u32Begin).Str("xCXbLeaf").U32(xCXbLeaf::c_u32MetaClassId).U32(1).U32(0);
        oFile.Str("xISerializable").U32(c_u32SerializableId).U32(1).U32(0).U32(u32Value).U32(c_u32End);
    }
    oFile.U32(c_u32Begin).Str("xCXbHolder").U32(xCXbHolder::c_u32MetaClassId).U32(1).U32(0);
    // After the value 5, the pointer word 1 picks the second leaf, whose value is 41. The leaf at
    // index 0, with 40, is created with no one to take it.
    oFile.Str("xISerializable").U32(c_u32SerializableId).U32(1).U32(0).U32(5).U32(1).U32(c_u32End);
    xCXbHolder oHolder;
    ASSERT_TRUE(Load(oFile.Get(), oHolder));
    ASSERT_NE(oHolder.m_pLeaf, nullptr);
    EXPECT_EQ(oHolder.m_pLeaf->m_iValue, 41);
}

TEST_F(xBinaryFormatTest, DamagedBodiesAreRefused)
{
    xCXbRoot oSaved;
    BuildRoot(oSaved);
    xBytes const oBytes = Save(oSaved);
    // Finds the first place where the word stands, low byte first, at any offset. A word that is
    // absent gives the size of the file, which the check in the loop below turns into a failure.
    auto const aWordAt = [&](xUInt32 word) {
        for (size_t i = 0; i + 4 <= oBytes.size(); ++i)
            if (oBytes[i] == (word & 0xFF) && oBytes[i + 1] == ((word >> 8) & 0xFF) &&
                oBytes[i + 2] == ((word >> 16) & 0xFF) && oBytes[i + 3] == word >> 24)
                return i;
        return oBytes.size();
    };

    // Offset 12 follows the version, the flag count and the begin mark. The first end mark closes
    // the class table, and 8 bytes on, past it and the begin mark of the object table, stands the
    // object count. The class id is found first in the class table, so that entry is what changes.
    struct xSCase
    {
        char const* m_szWhat;
        size_t m_uAt;
        xUInt32 m_u32Word;
    } const aCases[] = {
        {"class count", 12, 513},
        {"class table end mark", aWordAt(c_u32End), 0},
        {"unknown class id", aWordAt(xCXbNode::c_u32MetaClassId), 0x0B1AFFFFu},
        {"object count beyond the data", aWordAt(c_u32End) + 8, 0x10000000u},
    };
    for (xSCase const& rCase : aCases)
    {
        ASSERT_LT(rCase.m_uAt + 4, oBytes.size()) << rCase.m_szWhat;
        xBytes oDamaged = oBytes;
        PutU32(oDamaged, rCase.m_uAt, rCase.m_u32Word);
        xCXbRoot oLoaded;
        EXPECT_FALSE(Load(oDamaged, oLoaded)) << rCase.m_szWhat;
    }

    // Every cut refuses the load, and the objects it created are not leaked.
    for (size_t uLength = 0; uLength < oBytes.size(); ++uLength)
    {
        // The lengths run from 0 to one byte short of the file, so even a missing last byte of the
        // final end mark must be noticed. Nodes already taken are freed by oLoaded when it goes
        // out of scope.
        xCXbRoot oLoaded;
        EXPECT_FALSE(Load(xBytes(oBytes.begin(), oBytes.begin() + uLength), oLoaded)) << uLength;
    }
}

TEST_F(xBinaryFormatTest, FailureIsLoggedWithTheSourceName)
{
    xCMemoryBinaryStream oStream;
    // The file ends right behind the count, so the message shows that the count is checked before
    // any entry is read.
    Fill(oStream, xCByteWriter().U32(12).U32(0).U32(c_u32Begin).U32(513).Get());
    testing::internal::CaptureStderr();
    xCXbLeaf oLeaf;
    EXPECT_FALSE(xISerializable::LoadContentFromBinaryStream(oLeaf, oStream));
    std::string const sLog = testing::internal::GetCapturedStderr();
    EXPECT_NE(sLog.find("too many classes"), std::string::npos) << sLog;
}

TEST_F(xBinaryFormatTest, NestingBeyondTheLoadInfoStackIsRefused)
{
    // Old files keep the load-info stack in use: one level per embedded object.
    for (int iBelow : {28, 30})
    {
        xCByteWriter oFile;
        oFile.U32(2).U32(0);
        // The children lie inside their parent's record, so all the records open first, outermost
        // to innermost, and all the end marks follow. The value counts down to 0, where the
        // nesting stops.
        for (int i = iBelow; i >= 0; --i)
            oFile.U32(c_u32Begin).Str("xCXbNest").U32(1).U32(0).Str("xISerializable").U32(1).U32(0).U32(xUInt32(i));
        for (int i = iBelow; i >= 0; --i)
            oFile.U32(c_u32End);
        xCXbNest oNest;
        // 28 below means 29 levels, which load; 30 below means 31, which do not.
        EXPECT_EQ(Load(oFile.Get(), oNest), iBelow < 30) << iBelow;
    }

    // With a class table the stack is not in use; the nesting still has a
    // bound, so that a damaged file cannot exhaust the C++ stack.
    for (int iBelow : {200, 300})
    {
        xCXbNest oSaved;
        oSaved.m_iBelow = iBelow;
        xCXbNest* pLevel = &oSaved;
        for (int i = iBelow - 1; i >= 0; --i)
        {
            // Made with new, because the destructor of xCXbNest frees its child with delete.
            pLevel->m_pChild = new xCXbNest();
            pLevel = pLevel->m_pChild;
            pLevel->m_iBelow = i;
        }
        xCXbNest oLoaded;
        // Save has its own checks and must manage both depths, so the refusal at 300 is the
        // loader's.
        EXPECT_EQ(Load(Save(oSaved), oLoaded), iBelow == 200) << iBelow;
    }
}

TEST_F(xBinaryFormatTest, Files)
{
    char szPath[] = "/tmp/xBinaryFormatTestXXXXXX";
    // mkstemp writes the chosen name over the X's, so the path has to be a writable array. It also
    // creates and opens the file; just the name is needed, so the handle is closed.
    int const iFile = mkstemp(szPath);
    ASSERT_GE(iFile, 0);
    close(iFile);

    xCXbRoot oSaved;
    BuildRoot(oSaved);
    // The last argument picks the binary format; false would give the text one.
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSaved, xCTStr<char>(szPath), true));
    xCXbRoot oLoaded;
    ASSERT_TRUE(xISerializable::LoadContentFromFile(oLoaded, xCTStr<char>(szPath), true));
    EXPECT_EQ(oLoaded.m_vpNodes.GetCount(), 3u);

    // The saver's and the loader's own file streams.
    xCXbLeaf oLeaf;
    oLeaf.m_iValue = 6;
    xCBinarySaver oSaver;
    ASSERT_TRUE(oSaver.Open(xCTStr<char>(szPath)));
    ASSERT_TRUE(oSaver.ProcessObjectAndPointers(oLeaf, "Object"));
    // Closing comes before the file is opened for reading, so that what the saver wrote is in it.
    oSaver.Close();
    xCBinaryLoader oLoader;
    ASSERT_TRUE(oLoader.Open(xCTStr<char>(szPath)));
    EXPECT_STREQ(oLoader.GetDebugDataSourceName().Sz(), szPath);
    xCXbLeaf oLoadedLeaf;
    ASSERT_TRUE(oLoader.ProcessObjectAndPointers(oLoadedLeaf, "Object"));
    EXPECT_EQ(oLoadedLeaf.m_iValue, 6);
    oLoader.Close();
    unlink(szPath);

    // The file was removed just above: a missing file answers false, and so does saving into a
    // folder that does not exist.
    EXPECT_FALSE(xISerializable::LoadContentFromFile(oLoaded, xCTStr<char>(szPath), true));
    EXPECT_FALSE(xISerializable::SaveContentToFile(oSaved, "/nonexistent-folder/x.xb"_xs, true));
}

// Adds started reflection to a folder of its own for each test. The child process made by a test
// inherits both through fork, so it can save at once.
class xSaveContentToFileTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
    }
    // The save in a child process whose files may not grow past limit bytes:
    // its writes fail there as on a full disk. The child's answer, or -1.
    int SaveInChild(bool binary, rlim_t limit) const
    {
        pid_t const iChild = fork();
        if (iChild == 0)
        {
            // Going past the limit raises SIGXFSZ, which by default ends the process. With the
            // signal ignored the write fails with an error instead, and the saver gets to handle
            // it.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit const oLimit = {limit, limit};
            setrlimit(RLIMIT_FSIZE, &oLimit);
            xCXbRoot oRoot;
            BuildRoot(oRoot);
            // _exit leaves without running exit handlers or flushing output buffers copied from
            // the parent, which would otherwise print twice.
            _exit(xISerializable::SaveContentToFile(oRoot, xCTStr<char>(Path("profile.sav").c_str()), binary) ? 1 : 0);
        }
        int iStatus = 0;
        // A child that was killed or could not be started gives -1, which matches neither the 0 of
        // a failed save nor the 1 of a good one.
        if (iChild < 0 || waitpid(iChild, &iStatus, 0) != iChild || !WIFEXITED(iStatus))
            return -1;
        return WEXITSTATUS(iStatus);
    }
};

TEST_F(xSaveContentToFileTest, ASaveCutShortKeepsTheOldFileWhole)
{
    for (bool bBinary : {true, false})
    {
        MakeFile("profile.sav", "the old save");
        // 64 bytes hold neither format of the root, so the save breaks off partway, whatever the
        // format.
        EXPECT_EQ(SaveInChild(bBinary, 64), 0) << bBinary;
        EXPECT_EQ(ReadFile("profile.sav"), "the old save") << bBinary;
        // The list of the folder shows that no partial or temporary file was left beside the old
        // one.
        EXPECT_EQ(List(), "profile.sav") << bBinary;

        // With room for it the same save replaces the file, and reads back.
        EXPECT_EQ(SaveInChild(bBinary, RLIM_INFINITY), 1) << bBinary;
        xCXbRoot oLoaded;
        EXPECT_TRUE(xISerializable::LoadContentFromFile(oLoaded, xCTStr<char>(Path("profile.sav").c_str()), bBinary));
        EXPECT_EQ(oLoaded.m_vpNodes.GetCount(), 3u);
        EXPECT_EQ(List(), "profile.sav") << bBinary;
    }
}

// A damaged save names itself in the loader's error, in either format, so
// the player's log says which file is at fault.
TEST_F(xSaveContentToFileTest, ALoaderErrorNamesTheFileItRead)
{
    std::string const sPath = Path("profile.sav");
    for (bool bBinary : {true, false})
    {
        xCXbRoot oRoot;
        BuildRoot(oRoot);
        ASSERT_TRUE(xISerializable::SaveContentToFile(oRoot, xCTStr<char>(sPath.c_str()), bBinary));
        std::string const sWhole = ReadFile("profile.sav");
        // Three kinds of damage: an empty file, the first half of a good one, and a short line
        // that is neither format.
        for (std::string const& sDamaged : {std::string(), sWhole.substr(0, sWhole.size() / 2), std::string("\x01junk\n")})
        {
            SCOPED_TRACE(std::string(bBinary ? "binary, " : "text, ") + std::to_string(sDamaged.size()) + " bytes");
            MakeFile("profile.sav", sDamaged);
            // A new capture for each load, so that the path logged for one damaged file cannot
            // pass for the next.
            xCLogCapture oLog;
            xCXbRoot oLoaded;
            EXPECT_FALSE(xISerializable::LoadContentFromFile(oLoaded, xCTStr<char>(sPath.c_str()), bBinary));
            xSLogLine oLine;
            EXPECT_TRUE(oLog.Find(sPath, oLine)) << testing::PrintToString(oLog.GetTexts());
        }
    }
}

// On a file system with no space left the save answers false and the old
// file stays whole. The child mounts a small memory file system over the test
// folder in a mount namespace of its own (skipped where the host refuses it),
// fills it, saves, and answers what it found.
TEST_F(xSaveContentToFileTest, ASaveOnAFullFileSystemKeepsTheOldFile)
{
    // These are the exit codes of the child, whose test results the parent cannot see. Zero means
    // that all held; the others say which check failed first, and 77 that there was nothing to
    // test with.
    enum { eKept = 0, eSaveAnsweredTrue = 1, eOldFileChanged = 2, eLeftOver = 3, eNoNamespace = 77 };
    for (bool bBinary : {true, false})
    {
        pid_t const iChild = fork();
        if (iChild == 0)
        {
            // Read before unshare: in a new user namespace the ids show as unmapped until the maps
            // are written, and the maps need the outer values.
            uid_t const uUid = geteuid();
            gid_t const uGid = getegid();
            // Root may make a mount namespace directly. Another user needs a user namespace along
            // with it, which gives the child the right to mount inside.
            bool bReady = uUid == 0 ? unshare(CLONE_NEWNS) == 0 : unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
            if (bReady && uUid != 0)
            {
                auto const Write = [](char const* path, std::string const& text) {
                    std::ofstream oFile(path);
                    oFile << text;
                    return bool(oFile.flush());
                };
                // The order is Linux's rule: without privileges, gid_map can be written just after
                // setgroups has been denied. Each map ties id 0 inside to the user's own id
                // outside, for one id.
                bReady = Write("/proc/self/setgroups", "deny") &&
                         Write("/proc/self/uid_map", "0 " + std::to_string(uUid) + " 1") &&
                         Write("/proc/self/gid_map", "0 " + std::to_string(uGid) + " 1");
            }
            // The mounts are made private first, so that the small file system does not spread to
            // the host's view of the folder. It is then laid over the test folder with 64 KB of
            // room.
            bReady = bReady && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                     mount("none", Path("").c_str(), "tmpfs", 0, "size=64k") == 0;
            if (!bReady)
                _exit(eNoNamespace);
            // The mount hides what the folder held before, so the old save has to be made after
            // it.
            MakeFile("profile.sav", "the old save");
            {
                // Fill what is left, page by page.
                FILE* const pFiller = std::fopen(Path("filler").c_str(), "wb");
                char aPage[4096] = {};
                // The flush pushes each page out of the buffer, so a full file system shows at
                // once. With 4 KB pages 64 KB hold 16, one of them taken by the old save, so the
                // loop ends soon.
                while (pFiller && std::fwrite(aPage, 1, sizeof(aPage), pFiller) == sizeof(aPage) && std::fflush(pFiller) == 0)
                {
                }
                if (pFiller)
                    std::fclose(pFiller);
            }
            xCXbRoot oRoot;
            BuildRoot(oRoot);
            if (xISerializable::SaveContentToFile(oRoot, xCTStr<char>(Path("profile.sav").c_str()), bBinary))
                _exit(eSaveAnsweredTrue);
            if (ReadFile("profile.sav") != "the old save")
                _exit(eOldFileChanged);
            // The filler stays in place during the save, so it belongs in the list; a further name
            // would be a leftover of the failed save.
            _exit(List() == "filler profile.sav" ? eKept : eLeftOver);
        }
        int iStatus = 0;
        ASSERT_GT(iChild, 0);
        ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
        ASSERT_TRUE(WIFEXITED(iStatus));
        // Skipping leaves the whole test, so the second format is not tried on a host that refuses
        // the mount.
        if (WEXITSTATUS(iStatus) == eNoNamespace)
            GTEST_SKIP() << "no mount namespace for a small file system here";
        EXPECT_EQ(WEXITSTATUS(iStatus), eKept) << bBinary;
    }
}

// A failed load frees what it made even where a pointer that does not own it
// reached it: nothing else ever would.
TEST_F(xBinaryFormatTest, AFailedLoadFreesWhatOnlyALinkReached)
{
    xCXbCounted oTarget;
    oTarget.m_iValue = 4;
    xCXbLinker oSaved;
    oSaved.m_pLink = &oTarget;
    oSaved.m_iAfter = 5;
    xBytes const oBytes = Save(oSaved);
    xCMemoryTextStream oText;
    ASSERT_TRUE(xISerializable::SaveContentToTextStream(oSaved, oText));
    std::string const sText = oText.GetContent().Sz();
    // Finds where the line of the last field starts in the text form. Everything before it, the
    // link included, is kept whole in the damaged copies.
    std::size_t const uAfter = sText.find("i|m_iAfter=5");
    ASSERT_NE(uAfter, std::string::npos);
    // The baseline: oTarget is the one counted object alive, since saving makes none.
    ASSERT_EQ(xCXbCounted::ms_iLive, 1);

    // Cut inside the main object's record, after its link was read.
    for (unsigned uCut = 1; uCut <= 8; ++uCut)
    {
        xCXbLinker oLoaded;
        // The record ends with the 4 bytes of m_iAfter and the 4 of the end mark. Cuts of 1 to 4
        // bytes hit the mark, 5 to 8 the value, so the link has been read by then.
        EXPECT_FALSE(Load(xBytes(oBytes.begin(), oBytes.end() - uCut), oLoaded)) << uCut;
        EXPECT_EQ(xCXbCounted::ms_iLive, 1) << uCut;
    }
    // One damage gives the field a value that is no number; the other leaves its line out.
    for (char const* szDamage : {"i|m_iAfter=five", ""})
    {
        xCMemoryTextStream oDamaged;
        oDamaged.WriteLine(xCTStr<char>((sText.substr(0, uAfter) + szDamage).c_str()));
        xCXbLinker oLoaded;
        EXPECT_FALSE(xISerializable::LoadContentFromTextStream(oLoaded, oDamaged)) << szDamage;
        // Back at 1, so the loaded target was freed with the failed load, although the linker,
        // which does not own it, could not have done so.
        EXPECT_EQ(xCXbCounted::ms_iLive, 1) << szDamage;
    }

    // A load that succeeds leaves the object to the pointer.
    xCXbLinker oLoaded;
    ASSERT_TRUE(Load(oBytes, oLoaded));
    ASSERT_NE(oLoaded.m_pLink, nullptr);
    // Two now: oTarget and the copy that the load created.
    EXPECT_EQ(xCXbCounted::ms_iLive, 2);
    // The linker has no destructor that would free its link, so after a good load the test has to.
    DestroyOwned(oLoaded.m_pLink);
}
