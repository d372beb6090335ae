// The engine unit's class identities: each concrete class saved in the text
// and binary forms comes back as an object of the same class.
#include "Common/Basis/xGame.h"
#include "Common/Basis/xMetaClass.h"
#include "Common/Basis/xMetaClassLister.h"
#include "Common/Basis/xSerializable.h"
#include "Common/Kernel/xBuffer.h"
#include "Tests/Common/xStartReflection.h"

#include <gtest/gtest.h>

TEST(xEngineUnitClassesTest, ConcreteClassesRoundTripInBothForms)
{
    xStartReflectionForTests();
    EXPECT_EQ(xCTRegisterClass<xIGame>::MetaClass()->GetId(), 0x0000169Du);
    // The live statistics are left out: they cannot be default-constructed
    // (a fatal stop), so no stored graph can hold one.
    for (xUInt32 u32Id : {0x08E01511u, 0x08E01512u, 0x08E01513u, 0x027C6A90u})
    {
        xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(u32Id);
        ASSERT_NE(pClass, nullptr) << std::hex << u32Id;
        xISerializable* const pObject = static_cast<xISerializable*>(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr) << std::hex << u32Id;

        xCTString<char> sText;
        ASSERT_TRUE(xISerializable::CopyToString(*pObject, sText)) << std::hex << u32Id;
        xISerializable* pFromText = nullptr;
        ASSERT_TRUE(xISerializable::PasteFromString(sText, pFromText)) << std::hex << u32Id;
        ASSERT_NE(pFromText, nullptr);
        EXPECT_EQ(pFromText->GetClassId(), u32Id);

        xISerializable* pFromBinary = nullptr;
        ASSERT_TRUE(xISerializable::CloneObject(*pObject, pFromBinary)) << std::hex << u32Id;
        ASSERT_NE(pFromBinary, nullptr);
        EXPECT_EQ(pFromBinary->GetClassId(), u32Id);

        for (xISerializable* p : {pObject, pFromText, pFromBinary})
            p->GetMetaClass()->DestroyObject(p);
    }
}
