// A launcher script: timed input and life-cycle events played into the
// activity, one a line (GetLauncherScriptUsage describes the format).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xLauncher
{
struct xSScriptEvent
{
    enum EKind
    {
        Tap,
        Key,
        Pad,
        Accelerometer,
        Pause,
        Resume,
        Stop,
        Start,
        FocusLost,
        FocusGained,
        WindowLost,
        WindowNew,
        LowMemory,
        ConfigChanged,
        SaveState,
        Quit,
        Home,
        Return,
        Rotate,
        TwoFingerTouch,
        // A key held from its keydown to its keyup.
        KeyDown,
        KeyUp,
        // One finger: down, moved while down, up.
        TouchDown,
        TouchMove,
        TouchUp,
        // The system ends the stopped process (SIGKILL): nothing of the game runs.
        Kill
    };

    // Milliseconds after the game's first frame.
    uint32_t m_u32TimeMs;
    EKind m_eKind;
    // Tap, touchdown and touchmove: x, y; two-finger touch: x0, y0, x1, y1; accelerometer: x, y, z;
    // key and pad: the Android code in [0] (a key's name is read as its code).
    float m_afArguments[4];
    // Where the event came from, for messages.
    unsigned m_uLine;
};

// Generous for any script written by hand or by a recorder; what is larger
// is refused, not read to the end (a script may name an endless file).
constexpr std::size_t c_uLauncherScriptMaxBytes = 1u << 20;
constexpr std::size_t c_uLauncherScriptMaxLineBytes = 4096;

// False with "line N: reason" for the first bad line; the events come in
// file order, which is time order. A keydown of a key held already and a
// keyup of a key not held are refused.
bool ParseLauncherScript(std::string const& text, std::vector<xSScriptEvent>& events, std::string& error);
// Only a regular file of at most c_uLauncherScriptMaxBytes is read.
bool LoadLauncherScript(std::string const& path, std::vector<xSScriptEvent>& events, std::string& error);

char const* GetScriptEventName(xSScriptEvent::EKind kind);
// How many numbers follow the event's name on its line.
unsigned GetScriptEventArgumentCount(xSScriptEvent::EKind kind);
// The format for --help: every event with an example line, the key names.
char const* GetLauncherScriptUsage();
} // namespace xLauncher
