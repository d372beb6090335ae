// Live statistics: their stored form and their registration. Their classes
// are marked as not creatable, so a loader meeting one in damaged data
// reports it instead of reaching the fatal stop of the default construction.
#include "Common/Input/Achievements/xLiveStatValue.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

xREGISTER_CLASS(xILiveStatValue);
xREGISTER_CLASS(xCLiveStatUInt);
xREGISTER_CLASS(xCLiveStatFloat);

xCLiveStatFloat::xCLiveStatFloat()
{
    xFATAL_STOP();
}

void xCLiveStatFloat::StaticConstructor(xCMetaClass& meta)
{
    meta.SetItemFlags(xSMetaItemFlag::eClassAbstract, true);
}

bool xCLiveStatFloat::Serialize(xISerializer& serializer)
{
    return xILiveStatValue::Serialize(serializer) && serializer.Serialize(m_fCurrent, "");
}

xCLiveStatUInt::xCLiveStatUInt()
{
    xFATAL_STOP();
}

void xCLiveStatUInt::StaticConstructor(xCMetaClass& meta)
{
    meta.SetItemFlags(xSMetaItemFlag::eClassAbstract, true);
}

bool xCLiveStatUInt::Serialize(xISerializer& serializer)
{
    return xILiveStatValue::Serialize(serializer) && serializer.Serialize(m_uCurrent, "");
}
