// Typed resource references as reflected types: their meta classes, found by
// composite identity, and a typed reference field stored in .xt and .xb.
#include "Common/Basis/Resources/xResourceRefMetaClass.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xVariant.h"
#include "Tests/Basis/Serialization/xTestFormatRoundTrip.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class xCRefTestTexture : public xIResource
{
    xMETA_CLASS(xCRefTestTexture, xIResource, 0x7A2F0001);

public:
    // The label reappears in the label of the typed reference, "Reference to Test texture".
    // xCRefTestSound sets none, which covers the case where the class name is used instead.
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Test texture"_xs); }
};

class xCRefTestSound : public xIResource
{
    xMETA_CLASS(xCRefTestSound, xIResource, 0x7A2F0002);
};

// A serializable holding a typed reference as a reflected field.
class xCRefTestHolder : public xISerializable
{
    xMETA_CLASS(xCRefTestHolder, xISerializable, 0x7A2F0003);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        // Only the reference is a reflected field, and this id is what FindField looks it up by.
        // The two integers are known to Serialize alone.
        xMETA_ATTRIBUTE(oClass, 0x7A2F0010, m_oTexture);
    }
    bool Serialize(xISerializer& serializer) override
    {
        // The integers on either side of the reference act as guards: if it read more or less than
        // it wrote, m_iAfter would no longer load as 4. The chain stops at the first part that
        // fails, so the order here is the stored order.
        return xISerializable::Serialize(serializer) && serializer.Serialize(m_iBefore, "m_iBefore") &&
               xSTSerialize<xCTResourceRef<xCRefTestTexture>>::Serialize(serializer, m_oTexture, "m_oTexture") &&
               serializer.Serialize(m_iAfter, "m_iAfter");
    }

    int m_iBefore = 0;
    xCTResourceRef<xCRefTestTexture> m_oTexture;
    int m_iAfter = 0;
};

xREGISTER_CLASS(xCRefTestTexture);
xREGISTER_CLASS(xCRefTestSound);
xREGISTER_CLASS(xCRefTestHolder);
// Only the sound reference is registered by name here. The texture reference has no such line, and
// the tests find its meta class all the same.
xREGISTER_CLASS(xCTResourceRef<xCRefTestSound>);

class xResourceRefMetaClassTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xResourceRefMetaClassTest, OneClassPerResourceClassFoundByItsCompositeIdentity)
{
    xIResourceRefMetaClass* const pTexRef = xCTResourceRefMetaClass<xCTResourceRef<xCRefTestTexture>>::MetaClass();
    xIResourceRefMetaClass* const pSoundRef = xCTResourceRefMetaClass<xCTResourceRef<xCRefTestSound>>::MetaClass();
    ASSERT_NE(pTexRef, nullptr);
    ASSERT_NE(pSoundRef, nullptr);
    EXPECT_NE(pTexRef, pSoundRef);

    xCMetaTypeFullId oId;
    // The identity has two parts in a fixed order: the id shared by the reference template, then
    // the id of the resource class, here that of xCRefTestTexture. GetId returns just the first
    // part, so the full id is needed to tell which resource class is meant.
    oId.Append(17615505, false).Append(0x7A2F0001, false);
    EXPECT_EQ(xCMetaClassLister::GrabInstance().TryFindMetaClassByFullId(oId), pTexRef);
    xCMetaTypeFullId oOwn;
    // AppendId adds to the id it is given, so starting from an empty one yields the complete
    // identity.
    pTexRef->AppendId(oOwn);
    EXPECT_EQ(oOwn, oId);
    EXPECT_EQ(pTexRef->GetId(), 17615505u);
    EXPECT_EQ(pTexRef->GetResourceClassId(), 0x7A2F0001u);
    EXPECT_EQ(pTexRef->GetResourceClass(), xTGetMetaClassOf<xCRefTestTexture>());
    EXPECT_EQ(xTGetMetaClassOf<xCTResourceRef<xCRefTestTexture>>(), pTexRef);

    // Named at static construction; a class without a label lends its name.
    EXPECT_STREQ(pTexRef->GetName().Sz(), "xCTResourceRef<xCRefTestTexture>");
    EXPECT_STREQ(pTexRef->GetLabel().Sz(), "Reference to Test texture");
    EXPECT_STREQ(pSoundRef->GetLabel().Sz(), "Reference to xCRefTestSound");
    EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClassByName("xCTResourceRef<xCRefTestSound>"), pSoundRef);
}

TEST_F(xResourceRefMetaClassTest, IsAKindOfThePlainReferenceAndSharesItsAspect)
{
    xIResourceRefMetaClass* const pTexRef = xCTResourceRefMetaClass<xCTResourceRef<xCRefTestTexture>>::MetaClass();
    xIMetaClass* const pPlain = xTGetMetaClassOf<xCResourceRef>();
    ASSERT_NE(pTexRef, nullptr);
    EXPECT_EQ(pTexRef->GetSuperClass(), pPlain);
    EXPECT_TRUE(pTexRef->IsKindOf(*pTexRef));
    EXPECT_TRUE(pTexRef->IsKindOf(*pPlain));
    // Two typed references are siblings under the plain one, so neither is a kind of the other.
    // Nor is a reference a kind of the resource it names, and the plain reference is not a kind of
    // a typed one.
    EXPECT_FALSE(pTexRef->IsKindOf(*xTGetMetaClassOf<xCTResourceRef<xCRefTestSound>>()));
    EXPECT_FALSE(pTexRef->IsKindOf(*xTGetMetaClassOf<xCRefTestTexture>()));
    EXPECT_FALSE(pPlain->IsKindOf(*pTexRef));
    ASSERT_NE(pPlain->GetDefaultAspect(), nullptr);
    // The typed class has no aspects of its own, as the next check shows, and hands out the very
    // object of the plain reference.
    EXPECT_EQ(pTexRef->GetDefaultAspect(), pPlain->GetDefaultAspect());
    EXPECT_TRUE(pTexRef->GetAspects().IsEmpty());

    // Objects are made and copied through the class.
    xCTResourceRef<xCRefTestTexture> const oSource(xCTStr<char>("Tex"), xCTStr<char>("a.png"));
    void* const pObject = pTexRef->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(static_cast<xCResourceRef*>(pObject)->IsEmpty());
    // Ends the object but keeps its memory, which the copy is then constructed in. Copying without
    // this step would construct over a live object; DestroyObject at the end finishes both the
    // object and its memory.
    pTexRef->DestructObject(pObject);
    pTexRef->CopyConstructObject(pObject, &oSource);
    EXPECT_EQ(*static_cast<xCResourceRef*>(pObject), oSource);
    pTexRef->DestroyObject(pObject);
}

TEST_F(xResourceRefMetaClassTest, TypedFieldIsReadAndWrittenThroughReflection)
{
    xIMetaClass* const pHolderClass = xTGetMetaClassOf<xCRefTestHolder>();
    ASSERT_NE(pHolderClass, nullptr);
    // FindField is reached through xCMetaClass, hence the cast from the interface pointer.
    xIMetaField const* const pField = static_cast<xCMetaClass*>(pHolderClass)->FindField(0x7A2F0010, false);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->GetValueType(), xTGetMetaClassOf<xCTResourceRef<xCRefTestTexture>>());

    xCRefTestHolder oHolder;
    xCVariant oValue;
    oValue.ConstructCopy(xCTResourceRef<xCRefTestTexture>(xCTStr<char>("Tex"), xCTStr<char>("b.png")));
    EXPECT_TRUE(pField->SetValue(&oHolder, oValue, xCt::uMax, 0));
    EXPECT_STREQ(oHolder.m_oTexture.GetPath().Sz(), "b.png");

    xCVariant oRead;
    pField->_GetValue(&oHolder, oRead, xCt::uMax, 0);
    // The variant holds a typed reference, but it can be asked for as the plain one because the
    // typed class is a kind of it.
    ASSERT_NE(oRead.GetPtr<xCResourceRef>(), nullptr);
    EXPECT_EQ(*oRead.GetPtr<xCResourceRef>(), oHolder.m_oTexture);

    // A reference typed for another resource class is not this field's type.
    xCVariant oSound;
    oSound.ConstructCopy(xCTResourceRef<xCRefTestSound>(xCTStr<char>("Snd"), xCTStr<char>("s.wav")));
    // The refused value leaves the field as it was, so the path set earlier is still there.
    EXPECT_FALSE(pField->SetValue(&oHolder, oSound, xCt::uMax, 0));
    EXPECT_STREQ(oHolder.m_oTexture.GetPath().Sz(), "b.png");
}

TEST_F(xResourceRefMetaClassTest, TypedFieldRoundTripsInBothFormatsWithBackslashes)
{
    for (bool bBinary : {false, true})
    {
        xCRefTestHolder oSaved;
        oSaved.m_iBefore = 3;
        oSaved.m_oTexture.Set(xCTStr<char>("Tex"), xCTStr<char>("ui/deep/a.png"));
        oSaved.m_iAfter = 4;
        std::string const sImage = xTestFormat::Save(oSaved, bBinary);
        // The text format doubles its backslashes.
        EXPECT_NE(sImage.find(bBinary ? "ui\\deep\\a.png" : "ui\\\\deep\\\\a.png"), std::string::npos) << bBinary;
        EXPECT_EQ(sImage.find("ui/deep"), std::string::npos) << bBinary;
        // The separators are changed only in the stored image; saving leaves the object's own path
        // with forward slashes.
        EXPECT_STREQ(oSaved.m_oTexture.GetPath().Sz(), "ui/deep/a.png");

        xCRefTestHolder oLoaded;
        ASSERT_TRUE(xTestFormat::Load(sImage, oLoaded, bBinary)) << bBinary;
        EXPECT_EQ(oLoaded.m_oTexture, oSaved.m_oTexture) << bBinary;
        EXPECT_STREQ(oLoaded.m_oTexture.GetPath().Sz(), "ui/deep/a.png");
        EXPECT_FALSE(oLoaded.m_oTexture.IsEmpty());
        EXPECT_EQ(oLoaded.m_iBefore, 3);
        EXPECT_EQ(oLoaded.m_iAfter, 4);

        // An empty reference stays empty.
        xCRefTestHolder oEmpty;
        // The target gets an old value first, so an empty result can only come from the load
        // overwriting it and not from a field that was never touched.
        oLoaded.m_oTexture.Set(xCTStr<char>("Old"), xCTStr<char>("old.png"));
        ASSERT_TRUE(xTestFormat::Load(xTestFormat::Save(oEmpty, bBinary), oLoaded, bBinary));
        EXPECT_TRUE(oLoaded.m_oTexture.IsEmpty()) << bBinary;
    }
}

TEST_F(xResourceRefMetaClassTest, UniqueIdFieldsAreRegisteredReadOnly)
{
    xCMetaClass* const pClass = xTGetMetaClassOf<xCResourceUniqueId>();
    ASSERT_NE(pClass, nullptr);
    struct xSCase
    {
        xUInt32 m_u32Id;
        char const* m_szName;
        xIMetaType const* m_pType;
    };
    // Each row gives the id to look a field up by, then the name and value type it must report.
    for (xSCase const& c : {xSCase{105476172, "m_oRef", xTGetMetaClassOf<xCResourceRef>()},
                            xSCase{105476182, "m_oId", xTGetMetaClassOf<xCUniqueId>()}})
    {
        xIMetaAttribute const* const pField = pClass->FindAttribute(c.m_u32Id, false);
        ASSERT_NE(pField, nullptr) << c.m_szName;
        EXPECT_STREQ(pField->GetName().Sz(), c.m_szName);
        EXPECT_EQ(pField->GetValueType(), c.m_pType) << c.m_szName;
        EXPECT_TRUE(pField->HasItemFlags(0x20)) << c.m_szName;
    }
}
