// Seeds of the controls target: a row of the binding rules each, in its
// frame form (a kind byte, a count and that many key ids, bit 7 set for down).
#pragma once

#include "Common/Input/xInputKeys.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace xKmControlsFuzzSeeds
{
using xTWrite = std::function<void(char const* target, std::string const& name, std::string const& bytes)>;

// The waiting control of a frame: a key control, a button control or one of no kind.
constexpr unsigned char c_u8Key = 1;
constexpr unsigned char c_u8Button = 2;
constexpr unsigned char c_u8None = 0;
constexpr unsigned char c_u8Down = 0x80;

struct xSFrame
{
    unsigned char m_u8Kind;
    std::vector<unsigned char> m_vKeys;
};

inline std::string Frames(std::initializer_list<xSFrame> frames)
{
    std::string sBytes;
    for (xSFrame const& rFrame : frames)
    {
        sBytes += char(rFrame.m_u8Kind);
        sBytes += char(rFrame.m_vKeys.size());
        for (unsigned char u8Key : rFrame.m_vKeys)
            sBytes += char(u8Key);
    }
    return sBytes;
}

inline unsigned char Down(unsigned key) { return static_cast<unsigned char>(key | c_u8Down); }
inline unsigned char Up(unsigned key) { return static_cast<unsigned char>(key); }

inline void Write(xTWrite const& write)
{
    using K = xSInputKey;
    std::pair<char const*, std::string> const aSeeds[] = {
        // A plain key struck, held, let go.
        {"key-struck-held-released",
         Frames({{c_u8Key, {Down(K::KEY_F)}}, {c_u8Key, {}}, {c_u8Key, {Up(K::KEY_F)}}})},
        // Ctrl held: only Ctrl itself is taken; Alt held likewise; both held take nothing.
        {"ctrl-held-takes-only-ctrl", Frames({{c_u8Key, {Down(K::KEY_Ctrl)}}, {c_u8Key, {Down(K::KEY_Space)}}})},
        {"alt-held-takes-only-alt", Frames({{c_u8Key, {Down(K::KEY_Alt)}}, {c_u8Key, {Down(K::KEY_Return)}}})},
        {"ctrl-and-alt-held", Frames({{c_u8Key, {Down(K::KEY_Ctrl), Down(K::KEY_Alt)}},
                                      {c_u8Key, {Down(K::KEY_Ctrl), Down(K::KEY_Alt), Down(K::KEY_F)}}})},
        // Reserved keys and buttons, and those past the waited ranges.
        {"reserved-keys", Frames({{c_u8Key, {Down(K::KEY_Esc)}}, {c_u8Key, {Down(K::KEY_PrintScreen)}}})},
        {"start-button", Frames({{c_u8Button, {Down(K::KEY_PadButton9)}}, {c_u8Button, {Down(K::KEY_PadButton12)}}})},
        {"mouse-and-wheel-in-a-key-wait",
         Frames({{c_u8Key, {Down(K::KEY_MouseButtonLeft), Down(K::KEY_MouseWheelUp)}},
                 {c_u8Key, {Up(K::KEY_MouseButtonLeft), Down(K::KEY_PadButton0)}}})},
        {"buttons-past-the-range",
         Frames({{c_u8Button, {Down(K::KEY_PadButton15)}}, {c_u8Button, {Down(K::KEY_PadButton11)}}})},
        // Pad button 1 binds itself in a button wait; a key in a button wait is not taken.
        {"pad-button-one", Frames({{c_u8Button, {Down(K::KEY_PadButton1)}}, {c_u8Key, {Down(K::KEY_PadButton1)}}})},
        {"key-in-a-button-wait", Frames({{c_u8Button, {Down(K::KEY_F)}}, {c_u8Button, {Down(K::KEY_PadButton0)}}})},
        // A control of no kind takes nothing, whatever is struck.
        {"control-of-no-kind", Frames({{c_u8None, {Down(K::KEY_F), Down(K::KEY_PadButton0)}}, {c_u8None, {}}})},
        // Several keys struck in one frame, then the kinds in turn.
        {"many-keys-one-frame",
         Frames({{c_u8Key, {Down(K::KEY_F), Down(K::KEY_Space), Down(K::KEY_Shift), Down(K::KEY_QuoteDbl)}},
                 {c_u8Button, {Down(K::KEY_PadButton2), Down(K::KEY_PadButton3)}},
                 {c_u8Key | c_u8Button, {Up(K::KEY_F), Down(K::KEY_F)}}})},
    };
    for (auto const& [szName, sBytes] : aSeeds)
        write("xKmControlsFuzz", szName, sBytes);
}
} // namespace xKmControlsFuzzSeeds
