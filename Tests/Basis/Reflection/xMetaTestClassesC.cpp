// Test classes, third unit: the label class, the first of two classes with
// one id, and a composed class queued by hand as container classes are.
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Basis/Reflection/xMetaTestMembers.h"

// Queues xCTestCircle once more, the label class and the first holder of id 70070. It also queues
// a function that builds the composed class xCTestList<xCTestCircle*> by hand. That class is found
// by its full id, starts under a short name and gets its full name later from its pointer type.
xREGISTER_CLASS(xCTestCircle);
xREGISTER_CLASS(xCTestLabels);
xREGISTER_CLASS(xCTestClashFirst);

namespace
{
void InitializeTestPointerList()
{
    // The circle class must exist first: its id goes into the key below and its reference into the
    // new list class.
    xCTRegisterClass<xCTestCircle>::InitializeMetaClass();
    xCMetaClass* const pCircle = xCTRegisterClass<xCTestCircle>::MetaClass();
    xCMetaTypeFullId oFullId;
    // Spells out the key 70060, 13, 70002, which has to match what AppendId of the finished class
    // produces.
    oFullId.Append(xCTestPointerListMetaClass::c_u32ListId, false).Append(13, false).Append(pCircle->GetId(), false);
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    if (rLister.TryFindMetaClassByFullId(oFullId))
        return;
    xCTestPointerListMetaClass* const pList = new xCTestPointerListMetaClass(*pCircle);
    // A refused registration leaves the object with this function, which then has to delete it.
    if (!rLister.RegisterMetaClass(*pList, nullptr))
        delete pList;
}

// The comma expression queues the function during static initialization and yields true, so the
// constant exists only for that side effect.
[[maybe_unused]] bool const s_bPointerListQueued =
    (xCMetaClassLister::GrabInstance().RegisterMetaClassInit(&InitializeTestPointerList), true);
} // namespace

xCTestPointerListMetaClass::xCTestPointerListMetaClass(xIMetaClass const& element) : m_oElementType(element, false)
{
    // Both values are provisional in scope: the id is just the head of the full identity, and the
    // name lacks its element until BuildFinalName runs.
    SetId(c_u32ListId);
    SetName("xCTestList"_xs);
}

void xCTestPointerListMetaClass::AppendId(xCMetaTypeFullId& fullId) const
{
    fullId.Append(c_u32ListId, false);
    m_oElementType.AppendId(fullId);
}

void xCTestPointerListMetaClass::BuildFinalName()
{
    // The element's name is built before it is used; for the circle pointer the result is
    // "xCTestList<" + "xCTestCircle*" + ">".
    m_oElementType.BuildFinalName();
    xCTString<char> sName("xCTestList<"_xs);
    m_oElementType.AppendName(sName);
    sName._AddChar('>');
    SetName(sName);
}

void xCTestLabels::StaticConstructor(xCMetaClass& meta)
{
    _xTestEnterStaticConstructor("xCTestLabels");
    xCMetaClassBuilder oClass(meta);
    oClass.Attribute(new xIMetaAttribute(), 1, "m_oEvent"_xs, xMETA_OFFSET(m_oEvent));
    oClass.Attribute(new xIMetaAttribute(), 2, "m_sInstanceIdentifier"_xs, xMETA_OFFSET(m_sInstanceIdentifier));
    oClass.Attribute(new xIMetaAttribute(), 3, "m_b3d"_xs, xMETA_OFFSET(m_b3d));
    // Carries its own label, unlike m_b3d above, so there is a "3d" name of each sort; MaxHP below
    // does the same among the methods.
    oClass.Attribute(new xIMetaAttribute(), 4, "m_bUpdate3d"_xs, xMETA_OFFSET(m_bUpdate3d)).SetLabel("Update 3D"_xs);
    oClass.Attribute(new xIMetaAttribute(), 5, "m_fSpeed"_xs, xMETA_OFFSET(m_fSpeed));
    oClass.Property(new xCTestProperty(true, true), 10, "Ui_GetGo/Ui_SetGo"_xs);
    // This and the next two names hold the letters "Is" in different roles: before a capital,
    // after Get, and as the start of the word Island.
    oClass.Property(new xCTestProperty(true, false), 11, "IsVisible"_xs);
    oClass.Property(new xCTestProperty(true, false), 12, "GetIsland"_xs);
    oClass.Property(new xCTestProperty(true, false), 13, "Island"_xs);
    oClass.Property(new xCTestProperty(true, false), 14, "GetA/SetA"_xs);
    oClass.Method(new xCTestMethod(), 20, "UiSc_Foo"_xs);
    oClass.Method(new xCTestMethod(), 21, "Sc_Open"_xs);
    oClass.Method(new xCTestMethod(), 22, "Update3d"_xs);
    oClass.Method(new xCTestMethod(), 23, "MaxHP"_xs).SetLabel("Hit points"_xs);
}
