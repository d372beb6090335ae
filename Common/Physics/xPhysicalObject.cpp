// The sphere-physics object base: registration, copy and enabling.
#include "Common/Physics/xPhysicalObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Volumes/xPartitioning.h"
#include "Common/Physics/xCollisionInfo.h"

// Keeps the state that physics objects share and lets older files still load. Serialize writes
// layout 1.2 and reads earlier ones by their recorded minor version, while
// OnLoadingChangedClassHierarchy rewrites the name of a former root class. SetEnabled passes a
// change on to the partitioning agent, and Collide forwards a contact to the bound callback.
xREGISTER_CLASS(xIPhysicalObject);

void xIPhysicalObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

// Unlike CopyFrom, this also takes the agent kind; engine and agent stay null through their member
// initialisers.
xIPhysicalObject::xIPhysicalObject(xIPhysicalObject const& other)
    : xISerializable(other), m_oSurface(other.m_oSurface), m_oCollisionCall(other.m_oCollisionCall),
      m_pOwner(other.m_pOwner), m_u32UserValue(other.m_u32UserValue), m_cDebugColor(other.m_cDebugColor),
      m_bEnabled(other.m_bEnabled), m_iAgentKind(other.m_iAgentKind)
{
}

bool xIPhysicalObject::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // Saving uses the newest layout, 2, and loading follows the recorded minor version: 0 holds no
    // user value, so it becomes 0, and below 2 nothing is read for the state switch.
    xUInt32 const uMinor =
        serializer.IsSaving() ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (serializer.GetSerializeData())
    {
        if (!m_oSurface.Serialize(serializer, "") || !serializer.Serialize(m_bEnabled, "") ||
            !xSTSerialize<xCColor>::Serialize(serializer, m_cDebugColor, ""))
            return false;
        if (uMinor >= 1)
        {
            if (!serializer.Serialize(m_u32UserValue, ""))
                return false;
        }
        else
            m_u32UserValue = 0;
    }
    // With both switches on, the enabled flag is stored twice and the value read here, the later
    // one, wins.
    if (serializer.GetSerializeState() && uMinor >= 2)
        return serializer.Serialize(m_bEnabled, "") && serializer.Serialize(m_iAgentKind, "");
    return true;
}

bool xIPhysicalObject::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xISerializable::OnLoadingChangedClassHierarchy(info))
        return true;
    if (!(info.m_rsRecordedName == xCTStr<char>("xIApiObject")) ||
        !(info.m_roRecordedVersion == xSClassInfo(1, 0)))
        return false;
    info.m_rsRecordedName = "xISerializable";
    return true;
}

void xIPhysicalObject::Collide(xCCollisionInfo& info)
{
    if (HasCollisionCall())
        m_oCollisionCall(info);
}

void xIPhysicalObject::CopyFrom(xIPhysicalObject const& other)
{
    m_oSurface = other.m_oSurface;
    m_oCollisionCall = other.m_oCollisionCall;
    m_pOwner = other.m_pOwner;
    m_bEnabled = other.m_bEnabled;
    m_cDebugColor = other.m_cDebugColor;
    m_u32UserValue = other.m_u32UserValue;
}

void xIPhysicalObject::SetEnabled(bool enabled)
{
    // An unchanged value returns before the agent is told anything.
    if (enabled == m_bEnabled)
        return;
    if (m_pAgent)
    {
        if (enabled)
            m_pAgent->Activate();
        else
            m_pAgent->Deactivate();
    }
    m_bEnabled = enabled;
}
