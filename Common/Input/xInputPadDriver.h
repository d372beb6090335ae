// Pad drivers: the base every driver derives from, the table of creator
// functions that make drivers on demand, the pad-change record and the known
// pad models.
#pragma once

#include "Common/Kernel/Strings/xString.h"

class xCInputPadState;
class xIInputPadDriver;

// A creator is given the drivers that exist and answers a new driver or null.
using xTInputPadCreator = xIInputPadDriver* (*)(xIInputPadDriver* const* existing, unsigned count);

// A change of the current driver; either pointer may be null.
struct xSInputPadChange
{
    xIInputPadDriver* m_pOldDriver;
    xIInputPadDriver* m_pNewDriver;
};

class xIInputPadDriver
{
public:
    static constexpr unsigned c_uMaxCreators = 5;

    explicit xIInputPadDriver(unsigned kind);
    xIInputPadDriver(xIInputPadDriver const&) = delete;
    xIInputPadDriver& operator=(xIInputPadDriver const&) = delete;
    virtual ~xIInputPadDriver();

    // Same kind, vendor id and product id.
    virtual bool Equals(xIInputPadDriver const& other) const;
    // "Button 0" ... "Button 23"; "" past the last button.
    virtual char const* GetButtonLabel(unsigned button) const;
    // Fills the state from the device; false when the pad is gone.
    virtual bool UpdateState(xCInputPadState& state) = 0;

    // Asks the creators in registration order; the first driver made is answered.
    static xIInputPadDriver* CreatePadDriver(xIInputPadDriver* const* existing, unsigned count);
    // Appends to the table; false (nothing written) when it is full or the creator is null.
    static bool RegisterPadCreator(xTInputPadCreator creator);
    // Empties the table (tests, shut-down).
    static void _UnregisterAllPadCreators();
    static unsigned GetPadCreatorCount();

    xTInputPadCreator GetCreator() const { return m_pfCreator; }
    unsigned GetKind() const { return m_uKind; }
    void SetKind(unsigned kind) { m_uKind = kind; }

    xTInputPadCreator m_pfCreator = nullptr;
    unsigned m_uKind;
    unsigned short m_u16VendorId = 0;
    unsigned short m_u16ProductId = 0;
    xCTString<char> m_sName;
    xCTString<char> m_sModelId;
    xCTString<char> m_sModelLabel;
    bool m_bFlag = false;
};

// The known pad models: an id and a display label each.
extern char const* const c_sMicrosoftX360ModelId;
extern char const* const c_sMicrosoftX360ModelLabel;
extern char const* const c_sMicrosoftXOneModelId;
extern char const* const c_sMicrosoftXOneModelLabel;
extern char const* const c_sMicrosoftSideWinderPlugAndPlayModelId;
extern char const* const c_sMicrosoftSideWinderPlugAndPlayModelLabel;
extern char const* const c_sSonyDualShock3ModelId;
extern char const* const c_sSonyDualShock3ModelLabel;
extern char const* const c_sSonyDualShock4ModelId;
extern char const* const c_sSonyDualShock4ModelLabel;
extern char const* const c_sThrustMasterFirestormDualAnalog2ModelId;
extern char const* const c_sThrustMasterFirestormDualAnalog2ModelLabel;
extern char const* const c_sThrustMasterFirestormDualAnalog4ModelId;
extern char const* const c_sThrustMasterFirestormDualAnalog4ModelLabel;
extern char const* const c_sThrustMasterFirestormDualPower2ModelId;
extern char const* const c_sThrustMasterFirestormDualPower2ModelLabel;
extern char const* const c_sThrustMasterFirestormDualTriggerModelId;
extern char const* const c_sThrustMasterFirestormDualTriggerModelLabel;
extern char const* const c_sLogitechF310ModelId;
extern char const* const c_sLogitechF310ModelLabel;
extern char const* const c_sRazerXboxWildcatModelId;
extern char const* const c_sRazerXboxWildcatModelLabel;
extern char const* const c_sMadCatzFightpadModelId;
extern char const* const c_sMadCatzFightpadModelLabel;
extern char const* const c_sMadCatzCtrlrModelId;
extern char const* const c_sMadCatzCtrlrModelLabel;
extern char const* const c_sMadCatzCtrlrsModelId;
extern char const* const c_sMadCatzCtrlrsModelLabel;
extern char const* const c_sUndercontrolPs3WirelessModelId;
extern char const* const c_sUndercontrolPs3WirelessModelLabel;
extern char const* const c_sSteelseriesStratusWirelessModelId;
extern char const* const c_sSteelseriesStratusWirelessModelLabel;
extern char const* const c_sSteelseriesStratusXlWirelessModelId;
extern char const* const c_sSteelseriesStratusXlWirelessModelLabel;
extern char const* const c_u16SaiteckP880DualAnalogModelId;
extern char const* const c_u16SaiteckP880DualAnalogModelLabel;
extern char const* const c_sMotionJoyModelId;
extern char const* const c_sMotionJoyModelLabel;
extern char const* const c_sSteamModelId;
extern char const* const c_sSteamModelLabel;
extern char const* const c_sGenericModelId;
extern char const* const c_sGenericModelLabel;

// The start-up hooks that register the platforms' pad drivers and libraries:
// on this platform each holds the null function and does nothing.
class xCGlobalFunction;
extern xCGlobalFunction _xRegisterAndroidPadDriverCreator_GlobFunc;
extern xCGlobalFunction _xRegisterSwitchPadDriverCreator_GlobFunc;
extern xCGlobalFunction _xRegisterPs4PadDriverCreator_GlobFunc;
extern xCGlobalFunction _xRegisterXOnePadCreator_GlobFunc;
extern xCGlobalFunction _xRegisterXOnePadToSheduler_GlobFunc;
extern xCGlobalFunction _xRegisterLinuxPadDriverCreator_GlobFunc;
extern xCGlobalFunction _xRegisterIohidPadCreator_GlobFunc;
extern xCGlobalFunction _xRegisterGcPadDriverCreator_GlobFunc;
extern xCGlobalFunction _xRegisterWinmmPadCreator_GlobFunc;
extern xCGlobalFunction _xRegisterHidPadCreator_GlobFunc;
extern xCGlobalFunction _xRegisterDInputPadDriverCreator_GlobFunc;
extern xCGlobalFunction _xRegisterXInputPadDriverCreator_GlobFunc;
extern xCGlobalFunction _xInitTermPs4PadLibrary_GlobFunc;
extern xCGlobalFunction _xInitTermSwitchPadLibrary_GlobFunc;
extern xCGlobalFunction _xInitTermIohid_GlobFunc;
extern xCGlobalFunction _xInitTermHid_GlobFunc;
