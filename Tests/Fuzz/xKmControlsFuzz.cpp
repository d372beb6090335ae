// libFuzzer target: the bytes as frames of key and pad-button states read by
// a waiting control of the controls screen. Each frame is a kind byte (bit 0:
// a key control, bit 1: a button control, neither: a control of no kind),
// a count and that many key ids (bit 7 set: down, else up); every other key
// keeps its state. The key taken must be one the control may take: struck
// this frame, in its range, never reserved, and only Ctrl or Alt themselves
// while one of them is held.
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Game/App/xKmInputs.h"
#include "Game/Options/xKmControlsGs.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>

namespace
{
bool JustStroke(unsigned key) { return xCInputModule::GetKeyState(key).IsJustStroke(); }
bool Held(unsigned key) { return xCInputModule::GetKeyState(key).IsPressed(); }

bool IsAllowedKey(unsigned key)
{
    if (key == 0)
        return true;
    if (key > 84 || xKmIsReservedKey(key) || !JustStroke(key))
        return false;
    bool const bCtrl = Held(xSInputKey::KEY_Ctrl);
    bool const bAlt = Held(xSInputKey::KEY_Alt);
    if (bCtrl && bAlt)
        return false;
    if (bCtrl)
        return key == xSInputKey::KEY_Ctrl;
    if (bAlt)
        return key == xSInputKey::KEY_Alt;
    return true;
}

bool IsAllowedButton(unsigned key)
{
    return key == 0 || (xSInputKey::IsPadButton(key) && !xKmIsReservedButton(key) && JustStroke(key));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    xSTime oTime;
    // From a released keyboard, so each input starts alike.
    oTime.Increment(1.0f);
    for (unsigned uKey = 0; uKey < xSInputKey::c_uKeyCount; ++uKey)
    {
        xCInputModule::GetKeyState(uKey).Update(oTime, false);
        xCInputModule::GetKeyState(uKey).Update(oTime, false);
    }
    std::size_t uAt = 0;
    while (uAt + 2 <= size)
    {
        std::uint8_t const u8Kind = data[uAt];
        std::size_t const uCount = data[uAt + 1];
        uAt += 2;
        bool abDown[xSInputKey::c_uKeyCount];
        for (unsigned uKey = 0; uKey < xSInputKey::c_uKeyCount; ++uKey)
            abDown[uKey] = xCInputModule::GetKeyState(uKey).IsPressed();
        for (std::size_t i = 0; i < uCount && uAt < size; ++i, ++uAt)
        {
            unsigned const uKey = data[uAt] & 0x7Fu;
            if (uKey < xSInputKey::c_uKeyCount)
                abDown[uKey] = (data[uAt] & 0x80u) != 0;
        }
        oTime.Increment(1.0f / 60.0f);
        for (unsigned uKey = 0; uKey < xSInputKey::c_uKeyCount; ++uKey)
            xCInputModule::GetKeyState(uKey).Update(oTime, abDown[uKey]);
        xCTStr<char> const sControl = (u8Kind & 1u)   ? "CTRL_RUN_KEY_1"_xs
                                      : (u8Kind & 2u) ? "CTRL_RUN_BUTTON"_xs
                                                      : "CTRL_BACK"_xs;
        unsigned const uTaken = xCKmControlsGs::TakeWaitedKey(sControl);
        bool const bAllowed = (u8Kind & 1u)   ? IsAllowedKey(uTaken)
                              : (u8Kind & 2u) ? IsAllowedButton(uTaken)
                                              : uTaken == 0;
        if (!bAllowed)
            std::abort();
    }
    return 0;
}
