// The sphere-physics object base: registration, copy and enabling.
#include "Common/Physics/xPhysicalObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Volumes/xPartitioning.h"

xREGISTER_CLASS(xIPhysicalObject);

void xIPhysicalObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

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
