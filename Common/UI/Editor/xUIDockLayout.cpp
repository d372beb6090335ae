// The dock layout records' stored form.
#include "Common/UI/Editor/xUIDockLayout.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

#include <cstring>

xREGISTER_CLASS(xCUiDockLayoutTab);
xREGISTER_CLASS(xCUiDockLayoutDock);
xREGISTER_CLASS(xCUiDockLayout);

bool xCUiDockLayoutTab::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && xSTSerialize<xCTString<char>>::Serialize(serializer, m_sClassName, "") &&
           xSTSerialize<xCTString<char>>::Serialize(serializer, m_sWindowId, "");
}

bool xCUiDockLayoutDock::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) &&
           xSTSerialize<xCTString<char>>::Serialize(serializer, m_sIdentifier, "") &&
           xSTSerialize<bool>::Serialize(serializer, m_bFloating, "") && m_oWindowRect.Serialize(serializer, "") &&
           xSTSerialize<xCTVector<xCUiDockLayoutTab>>::Serialize(serializer, m_voTabs, "");
}

bool xCUiDockLayoutDock::IsFloating() const
{
    return m_sIdentifier.GetLength() >= 4 && std::strncmp(m_sIdentifier.Sz(), c_szFloatingPrefix, 4) == 0;
}

bool xCUiDockLayout::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) &&
           xSTSerialize<xCTVector<xCUiDockLayoutDock>>::Serialize(serializer, m_voDocks, "");
}
