// The dependency pre-pass of the savers.
#include "Common/Basis/Serialization/xDependencyParser.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"

// Collects classes and pointed objects by running the objects' own Serialize methods with itself
// as the serializer. Pointed objects are queued instead of visited recursively, so the caller has
// to repeat ContinueParsing while HasPending holds. Objects already in the list at construction
// count as seen and are not queued.
xCDependencyParser::xCDependencyParser(xCTVector<xISerializable*>& objects, xCTVector<xCMetaClassSaveInfo>& classes,
                                       xISerializable* mainObject)
    : m_rvpObjects(objects)
    , m_rvoClasses(classes)
    , m_pMain(mainObject)
{
    for (xISerializable const* pObject : objects)
        m_oListed.insert(pObject);
    SetUseLoadInfo(false);
    SetMainObject(mainObject);
}

xCDependencyParser::~xCDependencyParser()
{
    ProcessObjectsToDelete();
}

bool xCDependencyParser::ContainsClassInfo(xUInt32 classId) const
{
    for (xCMetaClassSaveInfo const& rInfo : m_rvoClasses)
        if (rInfo.m_uId == classId)
            return true;
    return false;
}

void xCDependencyParser::AddMetaClassIfNeeded(xIMetaClass const& metaClass)
{
    for (xIMetaClass const* pClass = &metaClass; pClass && !pClass->IsNullMetaClass(); pClass = pClass->GetSuperClass())
    {
        // A class added here brings its super classes along, so the rest of the chain is already
        // listed.
        if (ContainsClassInfo(pClass->GetId()))
            return;
        m_rvoClasses.AddCopy(xCMetaClassSaveInfo(*pClass));
    }
}

bool xCDependencyParser::Serialize(xISerializable*& pointer, char const*)
{
    if (!pointer)
        return true;
    if (xIMetaClass const* pMeta = pointer->GetMetaClass())
        AddMetaClassIfNeeded(*pMeta);
    // The main object stays out of the list, and a failed insert means the object was met before;
    // this ends cycles such as A to B to A.
    if (pointer == m_pMain || !m_oListed.insert(pointer).second)
        return true;
    m_rvpObjects.AddCopy(pointer);
    m_vpPending.AddCopy(pointer);
    return true;
}

bool xCDependencyParser::Serialize(xISerializable& object, char const*)
{
    if (xIMetaClass const* pMeta = object.GetMetaClass())
        AddMetaClassIfNeeded(*pMeta);
    return object.Serialize(*this);
}

bool xCDependencyParser::ContinueParsing()
{
    if (m_vpPending.IsEmpty())
        return true;
    xISerializable* const pObject = m_vpPending[m_vpPending.GetCount() - 1];
    // Popped before the visit, which may push further objects onto the same stack.
    m_vpPending.RemoveLast();
    return pObject->Serialize(*this);
}
