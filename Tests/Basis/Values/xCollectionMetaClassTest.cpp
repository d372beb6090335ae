// Collection classes: one class per identity, the "Objects" property, final
// names, and the collection access with its default labels.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xBufferMetaClass.h"
#include "Common/Basis/Values/xCollectionAccess.h"
#include "Common/Basis/Values/xCollectionMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A class with a vector member, declared the usual way.
class xCTestPath
{
    // The id 70300 comes back as the last word of the full id that
    // PointerElementsUseTheSharedPointerType looks up, so the two must change together.
    xMETA_CLASS(xCTestPath, xCNullClass, 70300);

public:
    // Describes the class to reflection; the member is registered under 70301, the id by which
    // VectorMemberCarriesTheCollectionAccess finds its field.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 70301, m_vfTimes);
    }

    xCTVector<float> m_vfTimes;
};
xREGISTER_CLASS(xCTestPath);

class xCollectionMetaClassTest : public ::testing::Test
{
protected:
    // Class lookups need reflection running, so each test of this fixture starts it first. The
    // plain TEST at the end of the file has no fixture and makes the same call itself.
    void SetUp() override { xStartReflectionForTests(); }

    static xIVectorMetaClass* FloatVector() { return xCTVectorMetaClass<xCTVector<float>>::MetaClass(); }

    // Asks the type for its collection access by way of its default aspect, which is dereferenced
    // and so must exist. The static_cast is right only because the class requested is that of
    // xICollectionAccess itself. Callers check the result for null before using it.
    static xICollectionAccess const* AccessOf(xIMetaType const& type)
    {
        return static_cast<xICollectionAccess const*>(
            type.FindAdaptedApi(*xCTRegisterClass<xICollectionAccess>::MetaClass(), *type.GetDefaultAspect(), true));
    }
};

// Walks all listed classes and counts the buffer classes whose element type is this very object.
// Types are compared by address, so a second type object with the same name would not be counted.
unsigned CountBufferClassesOf(xIMetaType const& element)
{
    unsigned uCount = 0;
    for (xIMetaClass const* pClass : xCMetaClassLister::GrabInstance().GetMetaClasses())
        if (xIBufferMetaClass const* pBuffer = dynamic_cast<xIBufferMetaClass const*>(pClass))
            uCount += &pBuffer->GetObjectType() == &element;
    return uCount;
}
} // namespace

TEST_F(xCollectionMetaClassTest, OneVectorAndOneBufferClassPerElementType)
{
    // Kept so that the later lookups can be compared with it by address: equal names or ids would
    // not prove that there is only one class.
    xIVectorMetaClass* const pVector = FloatVector();
    ASSERT_NE(pVector, nullptr);
    // Initializing again must neither replace the class nor register another, which the next two
    // checks show through both ways of getting it.
    xCTVectorMetaClass<xCTVector<float>>::InitializeMetaClass();
    EXPECT_EQ(xCTVectorMetaClass<xCTVector<float>>::MetaClass(), pVector);
    EXPECT_EQ(xTGetMetaClassOf<xCTVector<float>>(), pVector);

    xIBufferMetaClass* const pBuffer = xCTBufferMetaClass<xCTBuffer<float>>::MetaClass();
    // The chain of super classes runs from vector to buffer to the common collection base.
    EXPECT_EQ(pVector->GetSuperClass(), pBuffer);
    EXPECT_EQ(pBuffer->GetSuperClass(), &_xGrabCollectionBaseMetaClass());
    // Both the vector class and the direct request above need the buffer class of float. The count
    // would be 2 if each had registered its own.
    EXPECT_EQ(CountBufferClassesOf(*xTGetMetaClassOf<float>()), 1u);
    EXPECT_EQ(&pVector->GetObjectType(), xTGetMetaClassOf<float>());

    // A full id is a path of words ending in the element type's own. For float that is 15, so the
    // vector is 17615500, 8456, 15, while the buffer is 17615495, 15 without a middle word.
    xCMetaTypeFullId oVectorId;
    oVectorId.Append(17615500, false).Append(8456, false).Append(15, false);
    EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClassByFullId(oVectorId), pVector);
    xCMetaTypeFullId oBufferId;
    oBufferId.Append(17615495, false).Append(15, false);
    EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClassByFullId(oBufferId), pBuffer);

    xIMetaClass const& rBase = _xGrabCollectionBaseMetaClass();
    EXPECT_EQ(rBase.GetId(), 17615494u);
    EXPECT_STREQ(rBase.GetName().Sz(), "xICollectionBase");
    EXPECT_STREQ(rBase.GetLabel().Sz(), "Collection");
}

TEST_F(xCollectionMetaClassTest, FinalNamesAreComposedFromTheElementType)
{
    // The element's name and label are read from its class instead of being written out, so the
    // test checks only how the collection wraps them.
    std::string const sFloatName = xTGetMetaClassOf<float>()->GetName().Sz();
    std::string const sFloatLabel = xTGetMetaClassOf<float>()->GetLabel().Sz();
    EXPECT_EQ(FloatVector()->GetName().Sz(), "xCTVector<" + sFloatName + ">");
    EXPECT_EQ(FloatVector()->GetLabel().Sz(), "Vector of " + sFloatLabel);
    xIBufferMetaClass const* const pBuffer = xCTBufferMetaClass<xCTBuffer<float>>::MetaClass();
    EXPECT_EQ(pBuffer->GetName().Sz(), "xCTBuffer<" + sFloatName + ">");
    EXPECT_EQ(pBuffer->GetLabel().Sz(), "Buffer of " + sFloatLabel);

    // A vector of vectors has the inner vector's final name inside.
    xIVectorMetaClass* const pNested = xCTVectorMetaClass<xCTVector<xCTVector<int>>>::MetaClass();
    ASSERT_NE(pNested, nullptr);
    // The final name is built here before it is read. For a vector of vectors of int it must close
    // with ">>", with no space between.
    pNested->BuildFinalName();
    std::string const sInt = xTGetMetaClassOf<int>()->GetName().Sz();
    EXPECT_EQ(pNested->GetName().Sz(), "xCTVector<xCTVector<" + sInt + ">>");
}

TEST_F(xCollectionMetaClassTest, PointerElementsUseTheSharedPointerType)
{
    xIVectorMetaClass* const pVector = xCTVectorMetaClass<xCTVector<xCTestPath*>>::MetaClass();
    ASSERT_NE(pVector, nullptr);
    xIMetaType const& rElement = pVector->GetObjectType();
    // Compared by address: the vector class must use the one type object that stands for this
    // pointer type, not an equal copy.
    EXPECT_EQ(&rElement, xTGetValueMetaTypeOf<xCTestPath*>());
    xCMetaTypeFullId oId;
    // A pointer element adds two words to the path, 13 and then the id of the class pointed to,
    // where float adds just 15.
    oId.Append(17615500, false).Append(8456, false).Append(13, false).Append(70300, false);
    EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClassByFullId(oId), pVector);

    xCTestPath oPath;
    xCTVector<xCTestPath*> vpPaths;
    vpPaths.AddCopy(&oPath);
    xCVariant oCollection;
    oCollection.Construct(&vpPaths, *pVector, false);
    xICollectionAccess const* const pAccess = AccessOf(*pVector);
    ASSERT_NE(pAccess, nullptr);
    xCVariant oElement;
    pAccess->GetObject(oCollection, 0, oElement);
    ASSERT_FALSE(oElement.IsEmpty());
    // The variant gives the address of the vector's slot, and that slot holds a pointer. One
    // dereference therefore leads to &oPath, not to the object itself.
    EXPECT_EQ(*oElement.GetPtr<xCTestPath*>(), &oPath);
}

TEST_F(xCollectionMetaClassTest, EveryBufferClassHasItsObjectsProperty)
{
    // The result is dropped on purpose: the call is made so that the classes for int exist before
    // the loop walks the list.
    xCTVectorMetaClass<xCTVector<int>>::MetaClass();
    unsigned uBuffers = 0;
    for (xIMetaClass const* pClass : xCMetaClassLister::GrabInstance().GetMetaClasses())
    {
        // Selects by id and only then casts, so a class that carries the buffer id without being
        // an xIBufferMetaClass fails the test instead of being skipped.
        if (pClass->GetId() != xIBufferMetaClass::c_u32ClassId)
            continue;
        ++uBuffers;
        xIBufferMetaClass const* const pBuffer = dynamic_cast<xIBufferMetaClass const*>(pClass);
        ASSERT_NE(pBuffer, nullptr);
        xIMetaProperty const* const pObjects = pBuffer->FindProperty(14683, false);
        ASSERT_NE(pObjects, nullptr) << pBuffer->GetName().Sz();
        EXPECT_EQ(pBuffer->GetObjectField(), pObjects);
        EXPECT_STREQ(pObjects->GetName().Sz(), "Objects");
        // The value type is that of one element, not of the whole collection, because the property
        // is indexed.
        EXPECT_EQ(pObjects->GetValueType(), &pBuffer->GetObjectType());
        EXPECT_TRUE(pObjects->_IsIndexed());
    }
    // A lower bound and not an exact count, since the list also holds buffer classes that other
    // code has registered.
    EXPECT_GE(uBuffers, 2u);

    // The count of a vector (which begins like a buffer) and of a buffer.
    xIMetaField const* const pField = FloatVector()->GetObjectField();
    ASSERT_NE(pField, nullptr);
    xCTVector<float> vfValues;
    EXPECT_EQ(pField->_GetIndexMax(&vfValues), 0u);
    vfValues.AddCopy(1.5f);
    vfValues.AddCopy(2.5f);
    vfValues.AddCopy(3.5f);
    EXPECT_EQ(pField->_GetIndexMax(&vfValues), 3u);
    // The view covers the first 2 of the 3 floats. The same field must now answer 2, which shows
    // that the count is read from the object passed in and not remembered from the vector.
    xCTBuffer<float> oView(vfValues.GetData(), 2);
    EXPECT_EQ(pField->_GetIndexMax(&oView), 2u);
}

TEST_F(xCollectionMetaClassTest, ObjectsPropertyReadsAndWritesElementsWithinTheCount)
{
    xIMetaField const& rField = *FloatVector()->GetObjectField();
    xCTVector<float> vfValues;
    vfValues.AddCopy(1.0f);
    vfValues.AddCopy(2.0f);

    xCVariant oValue;
    rField._GetValue(&vfValues, oValue, 1, 0);
    ASSERT_FALSE(oValue.IsEmpty());
    EXPECT_FALSE(oValue.IsOwned());
    // The variant points at the element inside the vector and does not own it, so it is good only
    // while the vector keeps that storage.
    EXPECT_EQ(oValue.GetPtr<float>(), &vfValues[1]);
    // Past the end the value stays as it was.
    rField._GetValue(&vfValues, oValue, 2, 0);
    EXPECT_EQ(oValue.GetPtr<float>(), &vfValues[1]);

    xCVariant oNew;
    oNew.ConstructCopy(7.0f);
    // Index 0 is below the count of 2 and the variant holds a float, so the write goes through.
    EXPECT_TRUE(rField._SetValue(&vfValues, oNew, 0, 0));
    EXPECT_EQ(vfValues[0], 7.0f);
    // Past the end, or a value of another type, writes nothing.
    EXPECT_FALSE(rField._SetValue(&vfValues, oNew, 2, 0));
    xCVariant oInt;
    oInt.ConstructCopy(3);
    // Index 1 is within the count, so only the type can cause the refusal: an int 3 is not
    // converted to 3.0f, and the element keeps 2.0f.
    EXPECT_FALSE(rField._SetValue(&vfValues, oInt, 1, 0));
    EXPECT_EQ(vfValues[1], 2.0f);
    // An empty variant has no value to write and is refused as well, even at a valid index.
    EXPECT_FALSE(rField._SetValue(&vfValues, xCVariant(), 1, 0));
}

TEST_F(xCollectionMetaClassTest, VectorMemberCarriesTheCollectionAccess)
{
    xCMetaClass const* const pPath = xTGetMetaClassOf<xCTestPath>();
    ASSERT_NE(pPath, nullptr);
    xIMetaField const* const pTimes = pPath->FindField(70301, false);
    ASSERT_NE(pTimes, nullptr);
    EXPECT_EQ(pTimes->GetValueType(), FloatVector());

    xCTestPath oPath;
    oPath.m_vfTimes.AddCopy(0.25f);
    oPath.m_vfTimes.AddCopy(0.75f);
    xCRecSubject oRoot;
    oRoot.Set(&oPath, *pPath, nullptr, 0, nullptr, xCt::uMax);
    xCRecSubject oTimes;
    oRoot.BuildFieldChild(oTimes);
    // BuildFieldChild reads the child's value through its field.
    oTimes.Set(&oPath.m_vfTimes, *FloatVector(), nullptr, 0, pTimes, xCt::uMax);

    xICollectionAccess const* const pAccess =
        static_cast<xICollectionAccess const*>(oTimes.FindApi(*xCTRegisterClass<xICollectionAccess>::MetaClass(), true));
    ASSERT_NE(pAccess, nullptr);
    EXPECT_EQ(pAccess->GetClassId(), 60450u);
    xCVariant const& rCollection = oTimes.GetSubjectValue();
    EXPECT_EQ(pAccess->GetLength(rCollection), 2u);
    EXPECT_EQ(pAccess->GetObjectType(), xTGetMetaClassOf<float>());
    EXPECT_EQ(pAccess->GetObjectField(rCollection), FloatVector()->GetObjectField());

    xCVariant oElement;
    pAccess->GetObject(rCollection, 1, oElement);
    EXPECT_EQ(oElement.GetPtr<float>(), &oPath.m_vfTimes[1]);
    EXPECT_FALSE(oElement.IsOwned());
    // An index past the length gives no reference into the vector.
    pAccess->GetObject(rCollection, 2, oElement);
    // The variant still referred to element 1 from the call before, so GetObject must have cleared
    // it. The field's _GetValue differs here: past the end it leaves the variant untouched.
    EXPECT_TRUE(oElement.IsEmpty());
}

TEST_F(xCollectionMetaClassTest, LabelsAndHandlers)
{
    xICollectionAccess const* const pShared = AccessOf(*FloatVector());
    ASSERT_NE(pShared, nullptr);
    // The handlers further down are set through this local access, not through the one found for
    // the type.
    xCTVectorCollectionAccess<xCTVector<float>> oAccess;

    xCTString<char> sLabel;
    xCRecSubject oSubject;
    struct xSCase
    {
        unsigned m_uIndex;
        char const* m_szLabel;
    };
    // The index is printed as it is, counted from zero. Both 3 and 12 follow two spaces, so the
    // gap is part of the text and not padding. The subject is still empty, so the default label
    // does not depend on it.
    for (xSCase const& rCase : {xSCase{3, "Item  3"}, xSCase{12, "Item  12"}, xSCase{0, "Item  0"}})
    {
        oAccess.GetObjectLabel(oSubject, rCase.m_uIndex, sLabel);
        EXPECT_STREQ(sLabel.Sz(), rCase.m_szLabel);
    }

    xCVariant oNone;
    EXPECT_FALSE(pShared->CanAddObject(oNone));
    EXPECT_FALSE(oAccess.CanAddObject(oNone));
    EXPECT_FALSE(oAccess.CanSwapIndexedObjects(oNone));
    // Without a handler the operations do nothing.
    oAccess.AddObject(oSubject);
    oAccess.SwapIndexedObjects(oSubject, 0, 1);

    xCTVector<float> vfValues;
    // The label for adding names the collection, so the subject needs a class from here on; the
    // text ends with that class's own label.
    oSubject.Set(&vfValues, *FloatVector(), nullptr, 0, nullptr, xCt::uMax);
    oAccess.GetAddObjectLabel(oSubject, sLabel);
    EXPECT_EQ(std::string(sLabel.Sz()), "Add new item to " + std::string(FloatVector()->GetLabel().Sz()));

    // Static so that the lambda can count without capturing, as only a lambda without captures
    // converts to a plain function pointer.
    static unsigned s_uAdded = 0;
    oAccess.GrabHandlers().m_pfAddObject = [](xCRecSubject const&) { ++s_uAdded; };
    oAccess.GrabHandlers().m_pfGetObjectLabel = [](xCRecSubject const&, unsigned, xCTString<char>& out) { out = "Key"_xs; };
    // The same empty variant was refused before, so it is the handler that makes the difference
    // and not the collection.
    EXPECT_TRUE(oAccess.CanAddObject(oNone));
    oAccess.AddObject(oSubject);
    EXPECT_EQ(s_uAdded, 1u);
    oAccess.GetObjectLabel(oSubject, 3, sLabel);
    // The handler's text replaces the default, which for index 3 was "Item  3".
    EXPECT_STREQ(sLabel.Sz(), "Key");
}

TEST(xCollectionInitTest, ArraysMapsAndPairsComposeTheirNames)
{
    xStartReflectionForTests();
    xIMetaType const& rFloat = *xTGetMetaClassOf<float>();
    xIMetaType const& rInt = *xTGetMetaClassOf<int>();
    std::string const sFloat = rFloat.GetName().Sz();
    std::string const sInt = rInt.GetName().Sz();

    xCMetaClass oArray;
    // Four floats of 4 bytes make the 16 passed as the size, which is read back below.
    _xInitArrayMetaClass(oArray, rFloat, 4, 16, 4);
    EXPECT_EQ(oArray.GetName().Sz(), "xCTArray<" + sFloat + ", 4>");
    EXPECT_EQ(oArray.GetLabel().Sz(), "Array of 4 " + std::string(rFloat.GetLabel().Sz()));
    EXPECT_EQ(oArray.GetId(), 17615501u);
    EXPECT_EQ(oArray.GetObjectSizeAndAlign().m_uSize, 16u);

    xIPairMetaClass oPair(rInt, rFloat);
    EXPECT_EQ(oPair.GetName().Sz(), "xCTPair<" + sInt + ", " + sFloat + ">");
    xICollectionMetaClass oMap;
    // The map is given the pair class but takes the pair's two types apart for its name: it reads
    // "xCTMap<" followed by both names, with no "xCTPair" inside.
    _xInitMapMetaClass(oMap, oPair);
    EXPECT_EQ(oMap.GetName().Sz(), "xCTMap<" + sInt + ", " + sFloat + ">");
    EXPECT_EQ(oMap.GetLabel().Sz(), "Map of " + std::string(rInt.GetLabel().Sz()) + " to " + rFloat.GetLabel().Sz());
    // Unlike a vector, a map sits directly under the collection base, with no buffer class
    // between.
    EXPECT_EQ(oMap.GetSuperClass(), &_xGrabCollectionBaseMetaClass());

    xICollectionMetaClass oList;
    _xInitTinyNodeListMetaClass(oList, rInt, 3);
    // The number passed in, 3, becomes part of the name, as the array's 4 does above.
    EXPECT_EQ(oList.GetName().Sz(), "xCTTinyNodeList<" + sInt + ", 3>");
    EXPECT_EQ(oList.GetId(), 17615497u);
}
