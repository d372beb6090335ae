// A named game event sent to game objects, and what receives one.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameNamedEvent
{
public:
    explicit xCGameNamedEvent(xCTStr<char> const& name) : m_sName(name) {}

    xCTString<char> const& GetName() const { return m_sName; }

    xCTString<char> m_sName;
    // Set false by the sender; a receiver may set it to report the event handled.
    mutable bool m_bHandled = false;
};

class xIGameNamedEventReceiver
{
public:
    virtual ~xIGameNamedEventReceiver() = default;
    // Does nothing by default.
    virtual void OnGameNamedEvent(xCGameNamedEvent const&) {}
};
