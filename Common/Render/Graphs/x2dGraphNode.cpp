// The 2-D graph node: registration, stored form and plug management.
#include "Common/Render/Graphs/x2dGraphNode.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"

// Stores a node and keeps the two lists of plugs it owns. A plug enters through _AddInPlug,
// _AddPlugOut or a load; it leaves alive through _RemovePlug, or is destroyed by RemoveAllPlugs,
// which the destructor and loading both call. Destruction goes through the plug's meta class, so a
// plug must be an object that this class can destroy. A list's Find answers xCt::uMax for a plug
// it does not hold.
xREGISTER_CLASS(xI2dGraphNode);

void _xDestroyGraphObject(xISerializable* object)
{
    if (!object)
        return;
    if (xIMetaClass* const pClass = object->GetMetaClass())
        pClass->DestroyObject(object);
}

namespace
{
// The first match in list order wins, so a later plug of the same name is not found. Entries must
// not be null.
xI2dGraphPlug* FindByName(xCTVector<xI2dGraphPlug*> const& plugs, xCTStr<char> const& name)
{
    for (xI2dGraphPlug* pPlug : plugs)
        if (pPlug->m_sName == name)
            return pPlug;
    return nullptr;
}

// Reads or writes a plug list; on loading the node takes what was read.
bool SerializePlugs(xISerializer& serializer, xCTVector<xI2dGraphPlug*>& plugs, char const* name)
{
    if (serializer.IsSaving())
        return xSTSerialize<xCTVector<xI2dGraphPlug*>>::Serialize(serializer, plugs, name);
    bool const bRead = xSTSerialize<xCTVector<xI2dGraphPlug*>>::Serialize(serializer, plugs, name);
    // Nulls go before anything walks the list, because FindByName follows every pointer in it.
    xRemoveNullObjects(plugs);
    // The call stands before bRead so that it runs even after a failed read: plugs that did arrive
    // still get their owner.
    return xTakeLoadedObjects(serializer, plugs) && bRead;
}
} // namespace

void xI2dGraphNode::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 85234508, m_sName).SetLabel("Display name"_xs);
}

xI2dGraphNode::~xI2dGraphNode() { RemoveAllPlugs(); }

bool xI2dGraphNode::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // What is read replaces the present plugs, so these are destroyed before the lists are filled
    // again.
    if (!bSaving)
        RemoveAllPlugs();
    if (!SerializePlugs(serializer, m_vpInPlugs, "m_vpInPlugs") || !SerializePlugs(serializer, m_vpOutPlugs, "m_vpOutPlugs"))
        return false;
    if (!m_v2Pos.Serialize(serializer, "m_v2Pos") || !m_v2Size.Serialize(serializer, "m_v2Size") ||
        !serializer.Serialize(m_sName, "m_sName"))
        return false;
    if (bSaving || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() != 0)
        return true;
    // Data of minor 0 has one more text after the name. It is read only to move past it, and its
    // value is dropped.
    xCTString<char> sDropped;
    return serializer.Serialize(sDropped, "");
}

// The plug must not be in a list of any node yet, since RemoveAllPlugs destroys every entry it
// finds.
xI2dGraphPlug& xI2dGraphNode::_AddPlug(xCTVector<xI2dGraphPlug*>& list, xUInt32 direction, xI2dGraphPlug& plug,
                                       xCTStr<char> const& name)
{
    list.AddCopy(&plug);
    plug.m_uDirection = direction;
    plug.m_sName = name;
    plug.m_pNode = this;
    return plug;
}

xI2dGraphPlug& xI2dGraphNode::_AddInPlug(xI2dGraphPlug& plug, xCTStr<char> const& name)
{
    return _AddPlug(m_vpInPlugs, xI2dGraphPlug::c_uDirectionIn, plug, name);
}

xI2dGraphPlug& xI2dGraphNode::_AddPlugOut(xI2dGraphPlug& plug, xCTStr<char> const& name)
{
    return _AddPlug(m_vpOutPlugs, xI2dGraphPlug::c_uDirectionOut, plug, name);
}

// Only the list entry goes. The plug keeps its name, direction and m_pNode, and the caller now has
// to destroy it or add it elsewhere.
void xI2dGraphNode::_RemovePlug(xI2dGraphPlug& plug)
{
    unsigned const uIn = m_vpInPlugs.Find(&plug);
    if (uIn != xCt::uMax)
    {
        m_vpInPlugs.Remove(uIn);
        return;
    }
    unsigned const uOut = m_vpOutPlugs.Find(&plug);
    if (uOut != xCt::uMax)
        m_vpOutPlugs.Remove(uOut);
}

void xI2dGraphNode::RemoveAllPlugs()
{
    // Both lists are emptied before the first plug is destroyed, so the node never lists a
    // destroyed one.
    xCTVector<xI2dGraphPlug*> vpIn;
    xCTVector<xI2dGraphPlug*> vpOut;
    vpIn.TransferFrom(m_vpInPlugs);
    vpOut.TransferFrom(m_vpOutPlugs);
    for (xI2dGraphPlug* pPlug : vpIn)
        _xDestroyGraphObject(pPlug);
    for (xI2dGraphPlug* pPlug : vpOut)
        _xDestroyGraphObject(pPlug);
}

bool xI2dGraphNode::_MovePlug(xI2dGraphPlug& plug, int step)
{
    for (xCTVector<xI2dGraphPlug*>* pList : {&m_vpInPlugs, &m_vpOutPlugs})
    {
        unsigned const uIndex = pList->Find(&plug);
        if (uIndex == xCt::uMax)
            continue;
        // Signed, so that moving index 0 up gives -1 and is refused instead of wrapping round to a
        // huge index.
        long const lOther = long(uIndex) + step;
        if (lOther < 0 || lOther >= long(pList->GetCount()))
            return false;
        (*pList)[uIndex] = (*pList)[unsigned(lOther)];
        (*pList)[unsigned(lOther)] = &plug;
        // Called after the swap, so an override sees the new order; a refused move does not reach
        // it.
        OnPlugOrderModified();
        return true;
    }
    return false;
}

bool xI2dGraphNode::MovePlugUp(xI2dGraphPlug& plug) { return _MovePlug(plug, -1); }
bool xI2dGraphNode::MovePlugDown(xI2dGraphPlug& plug) { return _MovePlug(plug, 1); }

xI2dGraphPlug* xI2dGraphNode::FindInPlugByName(xCTStr<char> const& name) const { return FindByName(m_vpInPlugs, name); }
xI2dGraphPlug* xI2dGraphNode::FindOutPlugByName(xCTStr<char> const& name) const { return FindByName(m_vpOutPlugs, name); }
