// Class save infos built from meta classes.
#include "Common/Basis/Serialization/xClassInfo.h"

#include "Common/Basis/Reflection/xMetaClass.h"

xCMetaClassSaveInfo::xCMetaClassSaveInfo(xIMetaClass const& metaClass)
    : m_sName(metaClass.GetName())
    , m_uId(metaClass.GetId())
    , m_uVersionMaj(metaClass.GetVersion().GetMajor())
    , m_uVersionMin(metaClass.GetVersion().GetMinor())
{
    // The registry's null class stands for "no super class".
    xIMetaClass const* pSuper = metaClass.GetSuperClass();
    if (pSuper && !pSuper->IsNullMetaClass())
        m_uParentId = pSuper->GetId();
}
