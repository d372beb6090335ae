// The virtual-stick component's stored form and position.
#include "Common/Game/Objects/xGoCptVirtualStick.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Values/xVecUtils.h"

xREGISTER_CLASS(xCGoCptVirtualStick);

void xCGoCptVirtualStick::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Virtual stick component"_xs).Icon(xIcons::JoyStick);
}

bool xCGoCptVirtualStick::Serialize(xISerializer& serializer)
{
    return xCGoComponent::Serialize(serializer) && m_oStick.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_fDeadZone, nullptr);
}

xCVec2 xCGoCptVirtualStick::GetAbsolutePosition() const
{
    return xDeadZone0(m_oStick.GetPosition(), m_fDeadZone);
}
