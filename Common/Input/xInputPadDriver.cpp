// The pad-driver base, the creator table and the pad models.
#include "Common/Input/xInputPadDriver.h"

#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"

char const* const c_sMicrosoftX360ModelId = "PAD_X360";
char const* const c_sMicrosoftX360ModelLabel = "X360 controller";
char const* const c_sMicrosoftXOneModelId = "PAD_XONE";
char const* const c_sMicrosoftXOneModelLabel = "XONE controller";
char const* const c_sMicrosoftSideWinderPlugAndPlayModelId = "PAD_SWPNP10";
char const* const c_sMicrosoftSideWinderPlugAndPlayModelLabel = "Microsoft SideWinder Plug & Play Game Pad";
char const* const c_sSonyDualShock3ModelId = "PAD_DS3";
char const* const c_sSonyDualShock3ModelLabel = "Dual Shock 3";
char const* const c_sSonyDualShock4ModelId = "PAD_DS4";
char const* const c_sSonyDualShock4ModelLabel = "Dual Shock 4";
char const* const c_sThrustMasterFirestormDualAnalog2ModelId = "PAD_TFDA2";
char const* const c_sThrustMasterFirestormDualAnalog2ModelLabel = "Thrustmaster Dual Analog 2";
char const* const c_sThrustMasterFirestormDualAnalog4ModelId = "PAD_TFDA4";
char const* const c_sThrustMasterFirestormDualAnalog4ModelLabel = "Thrustmaster Dual Analog 4";
char const* const c_sThrustMasterFirestormDualPower2ModelId = "PAD_TFDP2";
char const* const c_sThrustMasterFirestormDualPower2ModelLabel = "Thrustmaster Dual Power 2";
char const* const c_sThrustMasterFirestormDualTriggerModelId = "PAD_TFDT";
char const* const c_sThrustMasterFirestormDualTriggerModelLabel = "Thrustmaster Dual Trigger 2in1";
char const* const c_sLogitechF310ModelId = "PAD_LF310";
char const* const c_sLogitechF310ModelLabel = "Logitech F310";
char const* const c_sRazerXboxWildcatModelId = "PAD_RZWC";
char const* const c_sRazerXboxWildcatModelLabel = "Razer Wildcat";
char const* const c_sMadCatzFightpadModelId = "PAD_MCFP";
char const* const c_sMadCatzFightpadModelLabel = "Mad Catz Fightpad";
char const* const c_sMadCatzCtrlrModelId = "PAD_MCCTRLR";
char const* const c_sMadCatzCtrlrModelLabel = "Mad Catz C.T.R.L.R";
char const* const c_sMadCatzCtrlrsModelId = "PAD_MCCTRLRS";
char const* const c_sMadCatzCtrlrsModelLabel = "Mad Catz M.O.J.O pad";
char const* const c_sUndercontrolPs3WirelessModelId = "PAD_UCPS3";
char const* const c_sUndercontrolPs3WirelessModelLabel = "Under Control PS3 controller";
char const* const c_sSteelseriesStratusWirelessModelId = "PAD_SSSW";
char const* const c_sSteelseriesStratusWirelessModelLabel = "Steelseries Stratus wireless";
char const* const c_sSteelseriesStratusXlWirelessModelId = "PAD_SSSXW";
char const* const c_sSteelseriesStratusXlWirelessModelLabel = "Steelseries Stratus XL wireless";
char const* const c_u16SaiteckP880DualAnalogModelId = "PAD_SP880DA";
char const* const c_u16SaiteckP880DualAnalogModelLabel = "P880 Dual Analog";
char const* const c_sMotionJoyModelId = "PAD_MJVGC";
char const* const c_sMotionJoyModelLabel = "Motion Joy";
char const* const c_sSteamModelId = "PAD_STEAM";
char const* const c_sSteamModelLabel = "Steam controller";
char const* const c_sGenericModelId = "PAD_GENERIC";
char const* const c_sGenericModelLabel = "Generic controller";

// Reserved for the platforms' pad drivers; none exists on this one.
xCGlobalFunction _xRegisterAndroidPadDriverCreator_GlobFunc(&xNullGlobalFunction, 10000, nullptr);
xCGlobalFunction _xRegisterSwitchPadDriverCreator_GlobFunc(&xNullGlobalFunction, 10001, nullptr);
xCGlobalFunction _xRegisterPs4PadDriverCreator_GlobFunc(&xNullGlobalFunction, 10002, nullptr);
xCGlobalFunction _xRegisterXOnePadCreator_GlobFunc(&xNullGlobalFunction, 10003, nullptr);
xCGlobalFunction _xRegisterXOnePadToSheduler_GlobFunc(&xNullGlobalFunction, 10003, nullptr);
xCGlobalFunction _xRegisterLinuxPadDriverCreator_GlobFunc(&xNullGlobalFunction, 10004, nullptr);
xCGlobalFunction _xRegisterIohidPadCreator_GlobFunc(&xNullGlobalFunction, 10005, nullptr);
xCGlobalFunction _xRegisterGcPadDriverCreator_GlobFunc(&xNullGlobalFunction, 10006, nullptr);
xCGlobalFunction _xRegisterWinmmPadCreator_GlobFunc(&xNullGlobalFunction, 10007, nullptr);
xCGlobalFunction _xRegisterHidPadCreator_GlobFunc(&xNullGlobalFunction, 10008, nullptr);
xCGlobalFunction _xRegisterDInputPadDriverCreator_GlobFunc(&xNullGlobalFunction, 10009, nullptr);
xCGlobalFunction _xRegisterXInputPadDriverCreator_GlobFunc(&xNullGlobalFunction, 10010, nullptr);
xCGlobalFunction _xInitTermPs4PadLibrary_GlobFunc(&xNullGlobalFunction, 3000, nullptr);
xCGlobalFunction _xInitTermSwitchPadLibrary_GlobFunc(&xNullGlobalFunction, 3000, nullptr);
xCGlobalFunction _xInitTermIohid_GlobFunc(&xNullGlobalFunction, 3000, nullptr);
xCGlobalFunction _xInitTermHid_GlobFunc(&xNullGlobalFunction, 3000, nullptr);

namespace
{
constinit xTInputPadCreator g_apfPadCreators[xIInputPadDriver::c_uMaxCreators] = {};
constinit unsigned g_uPadCreatorCount = 0;

constexpr char const* c_aszButtonLabels[24] = {
    "Button 0",  "Button 1",  "Button 2",  "Button 3",  "Button 4",  "Button 5",  "Button 6",  "Button 7",
    "Button 8",  "Button 9",  "Button 10", "Button 11", "Button 12", "Button 13", "Button 14", "Button 15",
    "Button 16", "Button 17", "Button 18", "Button 19", "Button 20", "Button 21", "Button 22", "Button 23"};
} // namespace

xIInputPadDriver::xIInputPadDriver(unsigned kind)
    : m_uKind(kind), m_sModelId(xCTStr<char>(c_sGenericModelId, true, true)),
      m_sModelLabel(xCTStr<char>(c_sGenericModelLabel, true, true))
{
}

xIInputPadDriver::~xIInputPadDriver() = default;

bool xIInputPadDriver::Equals(xIInputPadDriver const& other) const
{
    return m_uKind == other.m_uKind && m_u16VendorId == other.m_u16VendorId && m_u16ProductId == other.m_u16ProductId;
}

char const* xIInputPadDriver::GetButtonLabel(unsigned button) const
{
    return button < 24 ? c_aszButtonLabels[button] : "";
}

xIInputPadDriver* xIInputPadDriver::CreatePadDriver(xIInputPadDriver* const* existing, unsigned count)
{
    for (unsigned i = 0; i < g_uPadCreatorCount; ++i)
    {
        xIInputPadDriver* const pDriver = g_apfPadCreators[i](existing, count);
        if (pDriver)
        {
            pDriver->m_pfCreator = g_apfPadCreators[i];
            return pDriver;
        }
    }
    return nullptr;
}

bool xIInputPadDriver::RegisterPadCreator(xTInputPadCreator creator)
{
    if (!creator)
        return false;
    if (g_uPadCreatorCount >= c_uMaxCreators)
    {
        xLogText(xSLogLevel::Error, "xInputPadDriver", "Input: the pad-creator table is full, the creator is refused");
        return false;
    }
    g_apfPadCreators[g_uPadCreatorCount++] = creator;
    return true;
}

void xIInputPadDriver::_UnregisterAllPadCreators()
{
    for (xTInputPadCreator& pfCreator : g_apfPadCreators)
        pfCreator = nullptr;
    g_uPadCreatorCount = 0;
}

unsigned xIInputPadDriver::GetPadCreatorCount()
{
    return g_uPadCreatorCount;
}
