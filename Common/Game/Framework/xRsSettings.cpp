// Runtime settings: registration and change notification.
#include "Common/Game/Framework/xRsSettings.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xRsSettingsListener.h"

xREGISTER_CLASS(xIRsSettings);

void xIRsSettings::NotifyValueModified()
{
    if (m_pListener)
        m_pListener->SettingValueModified(*this);
}
