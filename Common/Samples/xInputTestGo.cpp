// The pad input test object.
#include "Common/Samples/xInputTestGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Engine/xGame.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPad.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Samples/xSamples.h"
#include "Common/UI/Panels/xUiInputPadTestWindow.h"

namespace
{
// Attached to the left and the bottom of the desktop.
constexpr unsigned c_uBottomLeft = 6;
} // namespace

// The registered ids tie each editor entry to a field, except the display flag: it goes through
// its getter and setter, so that changing it in the editor also opens or closes the window.
void xCInputTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Input test"_xs).Version(1, c_uMinor).Icon(xIcons::JoyPad);
    xSamplesSetTestCategory(meta);
    xMETA_PROPERTY(oClass, 0x000005AEu, _Ui_GetDisplayOnPlayOnly, _Ui_SetDisplayOnPlayOnly)
        .SetLabel("Display on play only"_xs);
    xMETA_ATTRIBUTE(oClass, 0x000005A9u, m_bDrawLabels);
    oClass.Category("Key strikes"_xs);
    xMETA_ATTRIBUTE(oClass, 0x000005AAu, m_oButton0Signal).SetLabel(xCTStr<char>(xSInputPadButton::GetLabel(0)));
    xMETA_ATTRIBUTE(oClass, 0x000005ABu, m_oButton1Signal).SetLabel(xCTStr<char>(xSInputPadButton::GetLabel(1)));
    xMETA_ATTRIBUTE(oClass, 0x000005ACu, m_oButton2Signal).SetLabel(xCTStr<char>(xSInputPadButton::GetLabel(2)));
    xMETA_ATTRIBUTE(oClass, 0x000005ADu, m_oButton3Signal).SetLabel(xCTStr<char>(xSInputPadButton::GetLabel(3)));
    oClass.Category(xCTStr<char>());
}

xCInputTestGo::xCInputTestGo() { SetGameUpdatable(true); }

xCInputTestGo::~xCInputTestGo() { _HideWindow(); }

bool xCInputTestGo::Serialize(xISerializer& serializer)
{
    // A stored minor of 0 ends after the four signals. The display flag then keeps the value it
    // has, which is false on a new object.
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    if (!xCGameObject::Serialize(serializer) || !serializer.Serialize(m_bDrawLabels, "m_bDrawLabels"))
        return false;
    // The signals carry no names of their own here, so their order in m_apSignals is part of the
    // data format: button 0 first, button 3 last.
    for (xCGameCallSignal* pSignal : m_apSignals)
    {
        if (!pSignal->Serialize(serializer, nullptr))
            return false;
        if (!serializer.IsSaving())
            pSignal->PostLoad();
    }
    return m < 1 || serializer.Serialize(m_bDisplayOnPlayOnly, "m_bDisplayOnPlayOnly");
}

void xCInputTestGo::_ShowWindow()
{
    // m_pWindow is the object's sole pointer to its window. Overwriting it while a window is up
    // would leave that window with nobody to destroy it.
    _HideWindow();
    xCUiInputPadTestWindow* const pWindow = new xCUiInputPadTestWindow();
    // With no game or no desktop the window is still made and kept, just without a parent, and
    // _HideWindow destroys it in the same way.
    if (xIGame* const pGame = GetGame())
        if (xCUIWindow* const pDesktop = pGame->GetDesktop())
            pDesktop->AddChild(*pWindow);
    pWindow->SetSize(640, 600, true);
    pWindow->MoveTo(c_uBottomLeft, true);
    pWindow->SetPad(&xCInputModule::GetFirstPadState());
    m_pWindow = pWindow;
}

void xCInputTestGo::_HideWindow()
{
    if (!m_pWindow)
        return;
    m_pWindow->DestroyAndDelete();
    // The null makes repeated calls harmless: stopping, unregistering and destroying the object
    // can each get here in turn.
    m_pWindow = nullptr;
}

// Takes effect at once, even during play: true closes the window until the next GameStart.
// Serialize writes the field directly instead, so loading opens nothing.
void xCInputTestGo::_Ui_SetDisplayOnPlayOnly(bool value)
{
    m_bDisplayOnPlayOnly = value;
    if (value)
        _HideWindow();
    else
        _ShowWindow();
}

void xCInputTestGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // With the flag off the window lives from registration to unregistration; with it on, from
    // GameStart to GameStop.
    if (!m_bDisplayOnPlayOnly)
        _ShowWindow();
    if (xCGameScene* const pScene = GetScene())
        for (xCGameCallSignal* pSignal : m_apSignals)
            pSignal->OnGameRegister(*pScene);
}

void xCInputTestGo::OnGameUnregister()
{
    for (xCGameCallSignal* pSignal : m_apSignals)
        if (pSignal->IsGameRegistered())
            pSignal->OnGameUnregister();
    _HideWindow();
    xIImmaterialGo::OnGameUnregister();
}

void xCInputTestGo::GameStart()
{
    xIImmaterialGo::GameStart();
    if (m_bDisplayOnPlayOnly)
        _ShowWindow();
}

void xCInputTestGo::GameStop()
{
    if (m_bDisplayOnPlayOnly)
        _HideWindow();
    xIImmaterialGo::GameStop();
}

void xCInputTestGo::GameUpdate(xSTime const& time)
{
    xIImmaterialGo::GameUpdate(time);
    for (unsigned i = 0; i < c_uButtonCount; ++i)
    {
        // Relies on the four pad button keys having consecutive values: i = 2 reads KEY_PadButton0
        // + 2 and fires m_oButton2Signal.
        unsigned char const uFlags = xCInputModule::GetKeyState(xSInputKey::KEY_PadButton0 + i).GetFlags();
        // A stroke already marked as eaten fires nothing, even though its stroke bit is set.
        if ((uFlags & xCInputKeyState::c_u8JustStroke) && !(uFlags & xCInputKeyState::c_u8Eaten))
            m_apSignals[i]->Call(xCGameCallSignalInfo(*this));
    }
}
