// Typed object references as reflected types: their meta classes, found by
// composite identity, copies made by the source's kind, and a typed
// reference field stored in .xt and .xb.
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Tests/Game/Objects/xGoPtrTestOwner.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A serializable holding a typed reference as a reflected field, between two ints.
class xCGoPtrTestHolder : public xISerializable
{
    xMETA_CLASS(xCGoPtrTestHolder, xISerializable, 0x7A3F0003u);

public:
    // Reflects the reference alone; the two ints are reached by Serialize but not through the meta
    // class.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 0x7A3F0010u, m_oTarget);
    }
    // The order of the calls is the stored order, for reading and writing alike. The chain stops
    // at the first part that fails and returns false.
    bool Serialize(xISerializer& serializer) override
    {
        return xISerializable::Serialize(serializer) && serializer.Serialize(m_iBefore, "m_iBefore") &&
               xSTSerialize<xCTGoPtrImpl<xCGoPtrTestGo>>::Serialize(serializer, m_oTarget, "m_oTarget") &&
               serializer.Serialize(m_iAfter, "m_iAfter");
    }

    // The ints on both sides act as markers: a reference that read too much or too little would
    // leave a wrong value in the one after it.
    int m_iBefore = 0;
    xCTGoPtrImpl<xCGoPtrTestGo> m_oTarget;
    int m_iAfter = 0;
};

xREGISTER_CLASS(xCGoPtrTestHolder);
// Gives the second pointed class a typed reference class of its own, which the tests find by name
// and compare with the first.
xREGISTER_CLASS(xCTGoPtr<xCGoPtrOtherTestGo>);

std::string _Str(xCTStr<char> const& text)
{
    return xCGoPtrTestOwner::Text(text);
}

class xGoPtrMetaClassTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xGoPtrMetaClassTest, OneClassPerPointedClassFoundByItsCompositeIdentity)
{
    // Both calls return the shared class object for their type, so the identity checks below can
    // compare plain pointers.
    xIGoPtrMetaClass* const pTestRef = xCTGoPtrMetaClass<xCGoPtrTestGo>::MetaClass();
    xIGoPtrMetaClass* const pOtherRef = xCTGoPtrMetaClass<xCGoPtrOtherTestGo>::MetaClass();
    ASSERT_NE(pTestRef, nullptr);
    ASSERT_NE(pOtherRef, nullptr);
    EXPECT_NE(pTestRef, pOtherRef);

    xCMetaTypeFullId oId;
    // The full identity is the id common to typed references followed by the id of the pointed
    // class. The order matters, as the lister is asked for exactly this sequence.
    oId.Append(0x010CCA92u, false).Append(0x7A3F0001u, false);
    EXPECT_EQ(xCMetaClassLister::GrabInstance().TryFindMetaClassByFullId(oId), pTestRef);
    xCMetaTypeFullId oOwn;
    pTestRef->AppendId(oOwn);
    EXPECT_EQ(oOwn, oId);
    // The simple id is the first part alone and does not say which class is pointed to; that takes
    // the full identity or GetPointedClass.
    EXPECT_EQ(pTestRef->GetId(), 0x010CCA92u);
    EXPECT_EQ(pTestRef->GetPointedClass(), xTGetMetaClassOf<xCGoPtrTestGo>());
    // Both typed forms are the one class.
    EXPECT_EQ(xTGetMetaClassOf<xCTGoPtr<xCGoPtrTestGo>>(), pTestRef);
    EXPECT_EQ(xTGetMetaClassOf<xCTGoPtrImpl<xCGoPtrTestGo>>(), pTestRef);

    // Named after the pointed class; one without a label lends its name.
    EXPECT_STREQ(pTestRef->GetName().Sz(), "xCTGoPtr<xCGoPtrTestGo>");
    // The label is built from the pointed class's own label, which its static constructor sets to
    // "Ref test object".
    EXPECT_STREQ(pTestRef->GetLabel().Sz(), "Pointer to Ref test object");
    EXPECT_STREQ(pOtherRef->GetLabel().Sz(), "Pointer to xCGoPtrOtherTestGo");
    EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClassByName("xCTGoPtr<xCGoPtrOtherTestGo>"), pOtherRef);
    // Before its static constructor a class has the generic identity.
    xIGoPtrMetaClass const oFresh;
    EXPECT_STREQ(oFresh.GetName().Sz(), "xCTGoPtrMetaClass");
    EXPECT_STREQ(oFresh.GetLabel().Sz(), "Pointer to game object");

    // A kind of the plain reference, sharing its aspect.
    xIMetaClass* const pPlain = xTGetMetaClassOf<xIGoPtr>();
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->GetId(), 0x022E97D6u);
    EXPECT_STREQ(pPlain->GetLabel().Sz(), "GO Pointer");
    // The plain reference is the superclass. The relation runs one way, and two typed classes
    // under it are not kinds of each other.
    EXPECT_EQ(pTestRef->GetSuperClass(), pPlain);
    EXPECT_TRUE(pTestRef->IsKindOf(*pTestRef));
    EXPECT_TRUE(pTestRef->IsKindOf(*pPlain));
    EXPECT_FALSE(pTestRef->IsKindOf(*pOtherRef));
    EXPECT_FALSE(pPlain->IsKindOf(*pTestRef));
    ASSERT_NE(pPlain->GetDefaultAspect(), nullptr);
    EXPECT_EQ(pTestRef->GetDefaultAspect(), pPlain->GetDefaultAspect());
}

TEST_F(xGoPtrMetaClassTest, ReflectedCopiesAreMadeByTheSourcesKind)
{
    xCGoPtrTestOwner oOwner;
    xCGoPtrTestGo oDoor("door");
    oOwner.Add("level", oDoor);
    xIMetaType const& rType = *xTGetMetaClassOf<xCGoPtrTestGo>();
    xCTGoPtrImpl<xCGoPtrTestGo> oSource(rType, oOwner, xSGoPtrContext::eLevel);
    // The source is resolved on purpose, so the loop can show that a copy does not take over the
    // held target.
    oSource.SetTargetName("level:door"_xs);
    ASSERT_EQ(oSource.Get(), &oDoor);
    // Empties the log, so that the final check sees the copies' entries and not the source's.
    oOwner.TakeLog();

    // The same copy is made through the typed and the plain class. Both must give the source's
    // kind, whichever class is asked.
    for (xIMetaClass const* pClass : {static_cast<xIMetaClass const*>(xCTGoPtrMetaClass<xCGoPtrTestGo>::MetaClass()),
                                      static_cast<xIMetaClass const*>(xTGetMetaClassOf<xIGoPtr>())})
    {
        // The room is that of the source's type even when the plain class makes the copy, because
        // the source decides what is built here.
        alignas(xIGoPtr) unsigned char acStorage[sizeof(xCTGoPtrImpl<xCGoPtrTestGo>)];
        pClass->CopyConstructObject(acStorage, &oSource);
        xIGoPtr* const pCopy = reinterpret_cast<xIGoPtr*>(acStorage);
        // A copy that can be copied again: of the same kind, unresolved.
        EXPECT_NE(pCopy->GetCopyConstruct(), nullptr) << pClass->GetName().Sz();
        EXPECT_EQ(_Str(pCopy->GetTargetName()), "level:door");
        EXPECT_EQ(pCopy->GetOwner(), &oOwner);
        EXPECT_EQ(pCopy->GetTargetType(), &rType);
        // Name, owner and type come across, but the copy has to find its target for itself.
        EXPECT_EQ(pCopy->GetTarget(), nullptr);
        EXPECT_FALSE(pCopy->IsResolvingEnabled());
        EXPECT_EQ(pCopy->_TryToResolve(), &oDoor);
        // The copy lives in raw storage, so no destructor runs unless it is called here; it also
        // releases the target, which logs the "-2".
        pClass->DestructObject(acStorage);
    }
    // One pair for each of the two classes: "+2" when the copy resolves, "-2" when it is
    // destructed.
    EXPECT_EQ(oOwner.TakeLog(), "+2 -2 +2 -2");

    // Made by the class: the plain typed form, which has no copy function.
    xIGoPtrMetaClass* const pClass = xCTGoPtrMetaClass<xCGoPtrTestGo>::MetaClass();
    void* const pMade = pClass->CreateObject();
    ASSERT_NE(pMade, nullptr);
    xIGoPtr* const pPlain = static_cast<xIGoPtr*>(pMade);
    EXPECT_EQ(pPlain->GetCopyConstruct(), nullptr);
    pPlain->SetTargetName("level:door"_xs);
    // Its copy is refused: the storage gets a default reference, and a log line.
    xCLogCapture oLog;
    // Room for a plain reference is enough here, since a refused copy leaves a default one.
    alignas(xIGoPtr) unsigned char acStorage[sizeof(xIGoPtr)];
    pClass->CopyConstructObject(acStorage, pMade);
    xIGoPtr* const pRefused = reinterpret_cast<xIGoPtr*>(acStorage);
    // Even a refused copy leaves a constructed object, so destructing the storage afterwards is
    // valid and required.
    EXPECT_EQ(_Str(pRefused->GetTargetName()), _Str(g_sGoPtrDefaultTargetName));
    EXPECT_EQ(pRefused->GetOwner(), nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("cannot be copied; \"level:door\" is not copied", oLine));
    pClass->DestructObject(acStorage);
    // CreateObject made this one, so DestroyObject ends it; DestructObject is for storage the
    // caller provides.
    pClass->DestroyObject(pMade);
}

TEST_F(xGoPtrMetaClassTest, TypedFieldIsReadAndWrittenThroughReflection)
{
    xIMetaClass* const pHolderClass = xTGetMetaClassOf<xCGoPtrTestHolder>();
    ASSERT_NE(pHolderClass, nullptr);
    xIMetaField const* const pField = static_cast<xCMetaClass*>(pHolderClass)->FindField(0x7A3F0010u, false);
    ASSERT_NE(pField, nullptr);
    // The member is declared in the copyable form, yet the field reports the class of the plain
    // typed form, as the two share one class.
    EXPECT_EQ(pField->GetValueType(), xTGetMetaClassOf<xCTGoPtr<xCGoPtrTestGo>>());

    xCGoPtrTestHolder oHolder;
    xCTGoPtrImpl<xCGoPtrTestGo> oValue;
    oValue.SetTargetName("level:lamp"_xs);
    xCVariant oVariant;
    // The variant makes its copy through the value's meta class, so the value must be of the form
    // that has a copy function.
    oVariant.ConstructCopy(oValue);
    ASSERT_NE(oVariant.GetPtr<xIGoPtr>(), nullptr);
    EXPECT_TRUE(pField->SetValue(&oHolder, oVariant, xCt::uMax, 0));
    EXPECT_EQ(_Str(oHolder.m_oTarget.GetTargetName()), "level:lamp");
    // The field keeps its kind: it can still be copied through reflection.
    EXPECT_NE(oHolder.m_oTarget.GetCopyConstruct(), nullptr);

    xCVariant oRead;
    // Reading puts a copy of the field's value in the variant; the comparison below goes by name.
    pField->_GetValue(&oHolder, oRead, xCt::uMax, 0);
    ASSERT_NE(oRead.GetPtr<xIGoPtr>(), nullptr);
    EXPECT_TRUE(*oRead.GetPtr<xIGoPtr>() == oHolder.m_oTarget);

    // A reference typed for another class is not this field's type.
    xCVariant oOther;
    oOther.ConstructCopy(xCTGoPtrImpl<xCGoPtrOtherTestGo>());
    // The class of the value is checked before anything is written, so a refusal leaves the old
    // name in place.
    EXPECT_FALSE(pField->SetValue(&oHolder, oOther, xCt::uMax, 0));
    EXPECT_EQ(_Str(oHolder.m_oTarget.GetTargetName()), "level:lamp");
}

TEST_F(xGoPtrMetaClassTest, TypedFieldRoundTripsInBothFormats)
{
    // A full name, a context alone, nothing at all, and a name with a second colon: the stored
    // text must come back unchanged in each case.
    for (char const* szName : {"wing:chest", "level:", "", "a:b:c"})
    {
        xCGoPtrTestHolder oSaved;
        // 3 and 4 differ from each other and from the default 0, so swapped or skipped ints would
        // show.
        oSaved.m_iBefore = 3;
        oSaved.m_oTarget.SetTargetName(xCTStr<char>(szName));
        oSaved.m_iAfter = 4;
        xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
        ASSERT_TRUE(oTrip.m_bText) << szName;
        ASSERT_TRUE(oTrip.m_bBinary) << szName;
        for (xISerializable* pObject : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            // The loaded object comes back as the general base, so its class is checked before the
            // fields are read.
            xCGoPtrTestHolder const* const pLoaded = dynamic_cast<xCGoPtrTestHolder*>(pObject);
            ASSERT_NE(pLoaded, nullptr);
            EXPECT_EQ(_Str(pLoaded->m_oTarget.GetTargetName()), szName);
            EXPECT_EQ(pLoaded->m_iBefore, 3);
            EXPECT_EQ(pLoaded->m_iAfter, 4);
        }
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
}
