// Comparing layout trees, copying them through one stored form, and saving
// them as an older minor of a class writes them.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Tests/Support/x2dLayoutFixture.h"

#include <gtest/gtest.h>

// Every stored field, down the tree.
inline void xExpectSameLayout(xC2dElementDesc const& a, xC2dElementDesc const& b)
{
    EXPECT_EQ(a.m_sIdentifier, b.m_sIdentifier);
    EXPECT_EQ(a.m_fRotation, b.m_fRotation) << a.m_sIdentifier.Sz();
    EXPECT_EQ(a.m_bPosReserved, b.m_bPosReserved);
    EXPECT_EQ(a.m_bAbsPos, b.m_bAbsPos);
    EXPECT_EQ(a.m_fPosX, b.m_fPosX);
    EXPECT_EQ(a.m_fPosY, b.m_fPosY);
    EXPECT_EQ(a.m_bSizeReserved, b.m_bSizeReserved);
    EXPECT_EQ(a.m_bAbsSize, b.m_bAbsSize);
    EXPECT_EQ(a.m_bWidthFromHeight, b.m_bWidthFromHeight);
    EXPECT_EQ(a.m_fSizeX, b.m_fSizeX);
    EXPECT_EQ(a.m_fSizeY, b.m_fSizeY);
    EXPECT_EQ(a.m_bPivotReserved, b.m_bPivotReserved);
    EXPECT_EQ(a.m_bAbsPivot, b.m_bAbsPivot);
    EXPECT_EQ(a.m_fPivotX, b.m_fPivotX);
    EXPECT_EQ(a.m_fPivotY, b.m_fPivotY);
    EXPECT_EQ(a.m_bVisible, b.m_bVisible);
    EXPECT_EQ(a.m_bClipChildren, b.m_bClipChildren);
    EXPECT_EQ(a.m_fFadeDuration, b.m_fFadeDuration);
    EXPECT_EQ(a.m_u32ElementClassId, b.m_u32ElementClassId);
    EXPECT_EQ(a.GetClassId(), b.GetClassId());
    ASSERT_EQ(a.GetChildCount(), b.GetChildCount()) << a.m_sIdentifier.Sz();
    for (unsigned i = 0; i < a.GetChildCount(); ++i)
        xExpectSameLayout(*a.GetChildren()[i], *b.GetChildren()[i]);
}

// The meta class writes the minor while this lives (writers write the registered version).
class xCTestForcedMinor
{
public:
    xCTestForcedMinor(xCMetaClass* metaClass, xUInt16 minor) : m_pMeta(metaClass), m_oOld(metaClass->GetVersion())
    {
        m_pMeta->SetVersion(xCVersion(m_oOld.GetMajor(), minor));
    }
    ~xCTestForcedMinor() { m_pMeta->SetVersion(m_oOld); }
    xCTestForcedMinor(xCTestForcedMinor const&) = delete;
    xCTestForcedMinor& operator=(xCTestForcedMinor const&) = delete;

private:
    xCMetaClass* m_pMeta;
    xCVersion m_oOld;
};

// A copy through the binary or the text form, null when it failed.
template <class T>
T* xTestCopyThroughForm(T const& object, bool binary)
{
    xISerializable* pCopy = nullptr;
    bool bDone = false;
    if (binary)
        bDone = xISerializable::CloneObject(object, pCopy);
    else
    {
        xCTString<char> sText;
        bDone = xISerializable::CopyToString(object, sText) && xISerializable::PasteFromString(sText, pCopy);
    }
    T* const pTyped = bDone ? dynamic_cast<T*>(pCopy) : nullptr;
    if (!pTyped && pCopy)
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    return pTyped;
}
