// A placed test of pad input: shows the pad test window and fires one signal
// per pad button 0 to 3 in the frame the button is struck.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xImmaterialGo.h"

// Declares an object that ties a window and four signals to pad buttons. The signals are public
// members for the editor, while the code walks them through one pointer array, so saving,
// registering and firing share the same button order. The window is held by a plain pointer that
// is null while none is shown.
class xCUIWindow;

class xCInputTestGo : public xIImmaterialGo
{
    xMETA_CLASS(xCInputTestGo, xIImmaterialGo, 0x000026E2u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 1;
    // Raising this needs a new signal member and array entry as well; otherwise the array ends in
    // null pointers that the loops would follow.
    static constexpr unsigned c_uButtonCount = 4;

    xCInputTestGo();
    xCInputTestGo(xCInputTestGo const&) = delete;
    xCInputTestGo& operator=(xCInputTestGo const&) = delete;
    ~xCInputTestGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void GameUpdate(xSTime const& time) override;

    // A window already shown is closed first.
    void _ShowWindow();
    void _HideWindow();
    bool _IsWindowVisible() const { return m_pWindow != nullptr; }
    xCUIWindow* _GetWindow() const { return m_pWindow; }
    bool _Ui_GetDisplayOnPlayOnly() const { return m_bDisplayOnPlayOnly; }
    void _Ui_SetDisplayOnPlayOnly(bool value);

    // The index must be 0 to 3; it is not checked.
    xCGameCallSignal& GrabButtonSignal(unsigned button) { return *m_apSignals[button]; }

    bool m_bDrawLabels = false;
    xCGameCallSignal m_oButton0Signal{*this};
    xCGameCallSignal m_oButton1Signal{*this};
    xCGameCallSignal m_oButton2Signal{*this};
    xCGameCallSignal m_oButton3Signal{*this};

private:
    bool m_bDisplayOnPlayOnly = false;
    xCUIWindow* m_pWindow = nullptr;
    // Points into this very object, which is one reason why copying is deleted.
    xCGameCallSignal* const m_apSignals[c_uButtonCount] = {&m_oButton0Signal, &m_oButton1Signal, &m_oButton2Signal,
                                                           &m_oButton3Signal};
};
