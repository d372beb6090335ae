// The animation-dictionary component: stored form and loading.
#include "Common/Animation/Game/xGoCptAnimDic.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Stores a dictionary of animations with its component and ties the loaded resources to
// registration: registering requests the set and the entries' own animations, and unregistering
// releases them.
xREGISTER_CLASS(xCGoCptAnimDic);

void xCGoCptAnimDic::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Anim Dictionnary component"_xs).Icon(xIcons::Animation);
    xMETA_ATTRIBUTE(oClass, 0x02D3049Du, m_oAnimDic).SetLabel("Dictionnary"_xs);
}

bool xCGoCptAnimDic::Serialize(xISerializer& serializer)
{
    return xCGoComponent::Serialize(serializer) && serializer.Serialize(m_oAnimDic, "m_oAnimDic");
}

void xCGoCptAnimDic::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_oAnimDic.LoadAnimSet();
}

void xCGoCptAnimDic::OnGameUnregister()
{
    // This undoes OnGameRegister in reverse order: the handles are released first, while the base
    // class still counts as registered.
    m_oAnimDic.UnloadAnimSet();
    xCGoComponent::OnGameUnregister();
}
