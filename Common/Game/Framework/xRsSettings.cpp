// Runtime settings: registration, the runtimes they make and change
// notification.
#include "Common/Game/Framework/xRsSettings.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Game/Framework/xRsSettingsListener.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Settings act as the factory of their runtimes: GetRuntimeClass names the class, reflection
// creates the object and SetSettings binds it before the caller gets it.
xREGISTER_CLASS(xIRsSettings);

xIRsRuntime* xIRsSettings::CreateRuntimeInstance() const
{
    xIMetaClass const* const pClass = GetRuntimeClass();
    xIMetaClass const* const pRuntimeBase = xCTRegisterClass<xIRsRuntime>::MetaClass();
    // Tested before creation, because the static_cast below makes no check of its own.
    if (!pClass || !pRuntimeBase || !pClass->IsKindOf(*pRuntimeBase) || !pClass->CanCreateObjects())
    {
        xLog(xSLogLevel::Error, "xRsSettings", "Settings %s name no runtime class that can be created",
             GetMetaClass() ? GetMetaClass()->GetName().Sz() : "?");
        return nullptr;
    }
    xIRsRuntime* const pRuntime = static_cast<xIRsRuntime*>(pClass->CreateObject());
    // The runtime keeps a pointer to these settings, so they must outlive it or be replaced
    // through another SetSettings.
    if (pRuntime)
        pRuntime->SetSettings(*this);
    return pRuntime;
}

void xIRsSettings::NotifyValueModified()
{
    if (m_pListener)
        m_pListener->SettingValueModified(*this);
}
