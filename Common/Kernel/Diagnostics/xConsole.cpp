// The console on Android: the system log and the two colour stacks.
#include "Common/Kernel/Diagnostics/xConsole.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xColor.h"

namespace
{
// Keeps two colour stacks and maps basic colours to terminal sequences, while printed text goes
// straight to the system log at one fixed level. The free functions are thin wrappers: foreground
// calls act on one static stack, background calls on the other, and the paired calls on both. Each
// push must be matched by a pop, since both ends of a stack are guarded by a fatal stop.
constexpr unsigned c_uStackSize = 20;

// A stack whose bottom entry stays; free entries hold white.
class xCColorStack
{
public:
    // Being constexpr, it lets the two static stacks be constant-initialised, so start-up code of
    // other units can already use them.
    constexpr explicit xCColorStack(xCColor const& bottom) : m_uTop(0), m_acEntry{}
    {
        for (xCColor& cEntry : m_acEntry)
            cEntry = xColors::White;
        m_acEntry[0] = bottom;
    }

    void Push(xCColor const& color)
    {
        // Beyond the last entry lies other memory.
        if (m_uTop + 1 >= c_uStackSize)
            xFATAL_STOP();
        // The index moves first, so the bottom entry is never overwritten by a push. With 20
        // entries, 19 pushes fit (indices 1 to 19) and the twentieth stops.
        m_acEntry[++m_uTop] = color;
    }
    void Pop()
    {
        // The bottom entry is what an empty stack shows.
        if (m_uTop == 0)
            xFATAL_STOP();
        // The freed entry is reset to white before the index steps down, which keeps the rule for
        // free entries on both stacks.
        m_acEntry[m_uTop--] = xColors::White;
    }
    void Set(xCColor const& color) { m_acEntry[m_uTop] = color; }
    xCColor const& GetTop() const { return m_acEntry[m_uTop]; }

private:
    unsigned m_uTop;
    xCColor m_acEntry[c_uStackSize];
};

constinit xCColorStack s_oForeground(xColors::White);
constinit xCColorStack s_oBackground(xColors::TransparentBlack);

struct xSAnsiColor
{
    // A reference, so the table depends on the colour constants outliving it.
    xCColor const& m_cColor;
    xCTStr<char> m_sSequence;
};

constexpr xSAnsiColor c_aAnsiColor[] = {
    {xColors::Black, "\33[30m"_xs},  {xColors::Red, "\33[31m"_xs},   {xColors::Green, "\33[32m"_xs},
    {xColors::Yellow, "\33[33m"_xs}, {xColors::Blue, "\33[34m"_xs},  {xColors::Purple, "\33[35m"_xs},
    {xColors::Cyan, "\33[36m"_xs},   {xColors::White, "\33[37m"_xs},
};
} // namespace

namespace xConsole
{
void Print(char const* text)
{
    // Trace is the system log's verbose priority.
    xLogText(xSLogLevel::Trace, "xConsole", text);
}

void Print(xCColor const& color, char const* text)
{
    // Needs one free entry: after 19 unmatched pushes this call stops before anything is printed.
    PushForegroundColor(color);
    Print(text);
    PopForegroundColor();
}

void PushForegroundColor(xCColor const& color)
{
    s_oForeground.Push(color);
}

void PopForegroundColor()
{
    s_oForeground.Pop();
}

void SetForegroundColor(xCColor const& color)
{
    s_oForeground.Set(color);
}

xCColor const& GetForegroundColor()
{
    // The reference points into the stack, so a later set or pop changes what it shows; copy the
    // colour to keep it.
    return s_oForeground.GetTop();
}

void PushBackgroundColor(xCColor const& color)
{
    s_oBackground.Push(color);
}

void PopBackgroundColor()
{
    s_oBackground.Pop();
}

void SetBackgroundColor(xCColor const& color)
{
    s_oBackground.Set(color);
}

xCColor const& GetBackgroundColor()
{
    return s_oBackground.GetTop();
}

void PushColors(xCColor const& foreground, xCColor const& background)
{
    PushForegroundColor(foreground);
    PushBackgroundColor(background);
}

void PopColors()
{
    PopForegroundColor();
    PopBackgroundColor();
}

xCTStr<char> GetAnsiEscapeSequence(xCColor const& color)
{
    for (xSAnsiColor const& oEntry : c_aAnsiColor)
        if (oEntry.m_cColor == color)
            return oEntry.m_sSequence;
    // No entry matched, so the caller gets an empty sequence and can append it without a test.
    return xCTStr<char>();
}

void Pause() {}

void CursorUpward(unsigned int) {}

void CursorBackward(unsigned int) {}

void CursorForeward(unsigned int) {}

void EraseLine() {}

void SetBufferSize(unsigned int, unsigned int) {}

bool SetWindowIcon(char const*)
{
    // Reports success although nothing is done, so callers that test the result carry on.
    return true;
}
} // namespace xConsole
