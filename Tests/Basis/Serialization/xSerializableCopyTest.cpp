// Clone, copy and paste through the binary and text serializers: graphs of
// pointed objects, post-load calls, several objects as one text, and the
// failures that must leave nothing behind.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializableFormat.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Creates the object through its registered meta class, the counterpart of DestroyByMeta. Objects
// made here are to be released there and not with delete.
template <class T>
T* NewByMeta()
{
    return static_cast<T*>(xCTRegisterClass<T>::MetaClass()->CreateObject());
}

// Asks the object itself for its meta class, so it destroys the right class through a base
// pointer. Null is accepted because an owner may hold no leaf.
void DestroyByMeta(xISerializable* object)
{
    if (object)
        object->GetMetaClass()->DestroyObject(object);
}

// Set by a test to make every leaf refuse to be read.
bool g_bLeafRefusesLoading = false;
} // namespace

class xCCopyTestLeaf : public xISerializable
{
    xMETA_CLASS(xCCopyTestLeaf, xISerializable, 0x0E120201);

public:
    // The label is what PointerTextForm expects when a pointer to a leaf is formatted as text.
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Copy leaf"_xs); }
    // The refusal applies to loading alone. Saving still works, so a clone gets as far as reading
    // its copy back before it fails, which is the stage FailedCloneLeavesNothing wants to reach.
    bool Serialize(xISerializer& serializer) override
    {
        if (!serializer.IsSaving() && g_bLeafRefusesLoading)
            return false;
        return serializer.Serialize(m_iValue, "m_iValue");
    }

    int m_iValue = 0;
};

// Owns two leaves through pointers and counts its post-loads.
class xCCopyTestOwner : public xISerializable
{
    xMETA_CLASS(xCCopyTestOwner, xISerializable, 0x0E120202);

public:
    ~xCCopyTestOwner() override
    {
        DestroyByMeta(m_pFirst);
        DestroyByMeta(m_pSecond);
    }
    // Name, first leaf and second leaf are stored in this order, and && stops at the first
    // failure, so a later member may keep its old value after a failed load.
    bool Serialize(xISerializer& serializer) override
    {
        return serializer.Serialize(m_sName, "m_sName") && _SerializeLeaf(serializer, m_pFirst, "m_pFirst") &&
               _SerializeLeaf(serializer, m_pSecond, "m_pSecond");
    }
    bool GetHasPostLoad() const override { return true; }
    // Counts instead of setting a flag, so a test can tell one post-load from two. The counter is
    // not serialised; a copy's number is its own.
    void OnPostLoad(xISerializerPostLoad&) override { ++m_iPostLoads; }

    xCTString<char> m_sName;
    xCCopyTestLeaf* m_pFirst = nullptr;
    xCCopyTestLeaf* m_pSecond = nullptr;
    int m_iPostLoads = 0;

private:
    // Goes through a local xISerializable pointer because a reference to a leaf pointer cannot
    // bind to a reference to a base pointer. On failure the member is left as it was.
    static bool _SerializeLeaf(xISerializer& serializer, xCCopyTestLeaf*& leaf, char const* name)
    {
        xISerializable* pObject = leaf;
        if (!serializer.Serialize(pObject, name))
            return false;
        // When saving, this puts the same pointer back. When loading, an object of another class
        // gives null instead of a wrongly typed pointer.
        leaf = dynamic_cast<xCCopyTestLeaf*>(pObject);
        return true;
    }
};

xREGISTER_CLASS(xCCopyTestLeaf);
xREGISTER_CLASS(xCCopyTestOwner);

namespace
{
// Each test starts from the same small graph: an owner named "owner" with leaves 1 and 2. Copies
// are checked against these values by ExpectSameValues and have to be destroyed by the test that
// made them; the fixture releases just its own graph.
class xSerializableCopyTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        m_pOwner = NewByMeta<xCCopyTestOwner>();
        m_pOwner->m_sName = "owner";
        m_pOwner->m_pFirst = NewByMeta<xCCopyTestLeaf>();
        m_pOwner->m_pFirst->m_iValue = 1;
        m_pOwner->m_pSecond = NewByMeta<xCCopyTestLeaf>();
        m_pOwner->m_pSecond->m_iValue = 2;
    }
    void TearDown() override
    {
        // The flag is global, so it is reset here; otherwise the leaves of later tests would still
        // refuse to load.
        g_bLeafRefusesLoading = false;
        // Destroying the owner destroys its two leaves as well, through its destructor.
        DestroyByMeta(m_pOwner);
    }

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper and not
    // the calling test, which goes on.
    static void ExpectSameValues(xCCopyTestOwner const& copy)
    {
        EXPECT_STREQ("owner", copy.m_sName.Sz());
        ASSERT_NE(nullptr, copy.m_pFirst);
        ASSERT_NE(nullptr, copy.m_pSecond);
        EXPECT_EQ(1, copy.m_pFirst->m_iValue);
        EXPECT_EQ(2, copy.m_pSecond->m_iValue);
    }

    xCCopyTestOwner* m_pOwner = nullptr;
};
} // namespace

TEST_F(xSerializableCopyTest, CloneThreeTimesGivesThreeIndependentGraphs)
{
    xISerializable* apCopies[3] = {};
    xCTBuffer<xISerializable*> oCopies(apCopies, 3);
    ASSERT_TRUE(xISerializable::CloneObject(*m_pOwner, 3, oCopies));
    // Room for eight leaves: the two originals and two for each of the three copies. Each new leaf
    // is compared with all those seen so far, so sharing between copies is found as well as
    // sharing with the source.
    xCCopyTestLeaf const* apSeen[8] = {m_pOwner->m_pFirst, m_pOwner->m_pSecond};
    unsigned uSeen = 2;
    for (xISerializable* pCopy : apCopies)
    {
        xCCopyTestOwner* const pOwner = dynamic_cast<xCCopyTestOwner*>(pCopy);
        ASSERT_NE(nullptr, pOwner);
        ASSERT_NE(m_pOwner, pOwner);
        ExpectSameValues(*pOwner);
        for (xCCopyTestLeaf const* pLeaf : {pOwner->m_pFirst, pOwner->m_pSecond})
        {
            for (unsigned i = 0; i < uSeen; ++i)
                EXPECT_NE(apSeen[i], pLeaf);
            apSeen[uSeen++] = pLeaf;
        }
    }
    // The middle copy goes first; the last one must still have its values, which it would lose if
    // they shared leaves.
    apCopies[1]->GetMetaClass()->DestroyObject(apCopies[1]);
    ExpectSameValues(*static_cast<xCCopyTestOwner*>(apCopies[2]));
    DestroyByMeta(apCopies[0]);
    DestroyByMeta(apCopies[2]);
}

TEST_F(xSerializableCopyTest, FailedCloneLeavesNothing)
{
    g_bLeafRefusesLoading = true;
    xISerializable* apCopies[2] = {};
    xCTBuffer<xISerializable*> oCopies(apCopies, 2);
    // With both leaves refusing to load, the call reports failure and the caller's array still
    // holds null in both places, so there is nothing for the caller to destroy.
    EXPECT_FALSE(xISerializable::CloneObject(*m_pOwner, 2, oCopies));
    EXPECT_EQ(nullptr, apCopies[0]);
    EXPECT_EQ(nullptr, apCopies[1]);

    // Starts with a non-null value to show that a failed clone leaves the output pointer untouched
    // instead of setting it to null.
    xISerializable* pCopy = m_pOwner;
    EXPECT_FALSE(xISerializable::CloneObject(*m_pOwner, pCopy));
    EXPECT_EQ(m_pOwner, pCopy);
}

TEST_F(xSerializableCopyTest, CopyValuesRunsPostLoadTwice)
{
    xCCopyTestOwner* const pTarget = NewByMeta<xCCopyTestOwner>();
    // The leaves are copied as new objects, so the target and the source can be destroyed
    // independently.
    ASSERT_TRUE(xISerializable::CopyValues(*pTarget, *m_pOwner));
    ExpectSameValues(*pTarget);
    EXPECT_NE(m_pOwner->m_pFirst, pTarget->m_pFirst);
    // The target's own counter starts at 0, so 2 means OnPostLoad ran twice in this one call.
    // Post-load code must therefore stand being repeated.
    EXPECT_EQ(2, pTarget->m_iPostLoads);
    DestroyByMeta(pTarget);
}

TEST_F(xSerializableCopyTest, TextCopyAndPasteOfOneAndOfSeveralObjects)
{
    xCTString<char> sText("unchanged");
    xCTBuffer<xISerializable*> oNone;
    // An empty list of objects is refused and the output string keeps its former text.
    EXPECT_FALSE(xISerializable::CopyToString(oNone, sText));
    EXPECT_STREQ("unchanged", sText.Sz());

    // One object.
    ASSERT_TRUE(xISerializable::CopyToString(*m_pOwner, sText));
    // A find result of 0 means that the text begins with this header, not merely that it contains
    // it.
    EXPECT_EQ(0, std::string(sText.Sz()).find("//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n"));
    xISerializable* pPasted = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(sText, pPasted));
    ASSERT_NE(nullptr, dynamic_cast<xCCopyTestOwner*>(pPasted));
    ExpectSameValues(*static_cast<xCCopyTestOwner*>(pPasted));
    DestroyByMeta(pPasted);

    // Two objects: a vector takes both, a single pointer refuses and destroys them.
    xCCopyTestLeaf* const pLeaf = NewByMeta<xCCopyTestLeaf>();
    pLeaf->m_iValue = 7;
    xISerializable* apObjects[2] = {m_pOwner, pLeaf};
    xCTBuffer<xISerializable*> oTwo(apObjects, 2);
    ASSERT_TRUE(xISerializable::CopyToString(oTwo, sText));
    xCTVector<xISerializable*> vpPasted;
    // The vector receives the objects in the order they were copied, each with its own class, and
    // the test then has to destroy them.
    ASSERT_TRUE(xISerializable::PasteFromString(sText, vpPasted));
    ASSERT_EQ(2u, vpPasted.GetCount());
    ExpectSameValues(*dynamic_cast<xCCopyTestOwner*>(vpPasted[0]));
    ASSERT_NE(nullptr, dynamic_cast<xCCopyTestLeaf*>(vpPasted[1]));
    EXPECT_EQ(7, static_cast<xCCopyTestLeaf*>(vpPasted[1])->m_iValue);
    for (xISerializable* pObject : vpPasted)
        DestroyByMeta(pObject);
    // The pointer still refers to the object destroyed above, so it is cleared first; the null
    // check after the refusal then says something about the call.
    pPasted = nullptr;
    EXPECT_FALSE(xISerializable::PasteFromString(sText, pPasted));
    EXPECT_EQ(nullptr, pPasted);
    DestroyByMeta(pLeaf);

    EXPECT_FALSE(xISerializable::PasteFromString("not a text image", pPasted));
}

TEST_F(xSerializableCopyTest, InstanceAndValueTexts)
{
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(*m_pOwner, sText));
    xCCopyTestOwner* const pTarget = NewByMeta<xCCopyTestOwner>();
    // Fills an object that already exists, where PasteFromString creates one. The target's leaf
    // pointers start as null, so no earlier leaves are at stake.
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(sText, *pTarget));
    ExpectSameValues(*pTarget);

    // Values only: no object table, no post-load.
    xCCopyTestLeaf oLeaf;
    oLeaf.m_iValue = 42;
    // Replaces the instance text in sText; the string is reused for the second format.
    ASSERT_TRUE(xISerializable::CopyValuesToString(oLeaf, sText));
    xCCopyTestLeaf oCopy;
    ASSERT_TRUE(xISerializable::CopyValuesFromString(oCopy, sText));
    EXPECT_EQ(42, oCopy.m_iValue);
    EXPECT_FALSE(xISerializable::CopyValuesFromString(oCopy, "garbage"));
    DestroyByMeta(pTarget);
}

TEST_F(xSerializableCopyTest, MemoryImage)
{
    xCTVector<unsigned char> vImage;
    ASSERT_TRUE(xISerializable::CopyInstanceToMemory(*m_pOwner, vImage));
    // Guards the access to the first byte that follows: ASSERT ends the test on a short image.
    ASSERT_GE(vImage.GetCount(), 4u);
    EXPECT_EQ(12, vImage[0]);
    xCCopyTestOwner* const pTarget = NewByMeta<xCCopyTestOwner>();
    ASSERT_TRUE(xISerializable::PasteInstanceFromMemory(vImage, *pTarget));
    ExpectSameValues(*pTarget);
    DestroyByMeta(pTarget);

    // Version 1 predates every format the loader reads.
    vImage[0] = 1;
    // Just the first byte of a good image was changed, so the refusal comes from the version.
    // Nothing may have been loaded by then, and the first leaf is still null.
    xCCopyTestOwner oOther;
    EXPECT_FALSE(xISerializable::PasteInstanceFromMemory(vImage, oOther));
    EXPECT_EQ(nullptr, oOther.m_pFirst);
}

TEST_F(xSerializableCopyTest, PointerTextForm)
{
    xCTString<char> sOut;
    xISerializable const* pNull = nullptr;
    xStringBlindFormat(sOut, "{0}|", pNull);
    xISerializable* pLeaf = m_pOwner->m_pFirst;
    // Appends to the text already in sOut, hence the joined result "Null|Copy leaf". The pointer
    // has the base type, yet the label of the object's real class is printed.
    xStringBlindFormat(sOut, "{0}", pLeaf);
    EXPECT_STREQ("Null|Copy leaf", sOut.Sz());
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}", pNull);
    EXPECT_TRUE(sWide.Equals(L"Null"));
    EXPECT_EQ(xCTRegisterClass<xISerializable>::MetaClass()->GetDefaultAspect(), xISerializable::DefaultAspect());
}
