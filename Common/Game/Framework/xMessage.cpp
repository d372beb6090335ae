// Messages and their adapters.
#include "Common/Game/Framework/xMessage.h"

void xCMessageFunctor::_Message(xCNativeUnion const& arg)
{
    if (m_pTarget && m_pFunction)
        m_pFunction(*m_pTarget, arg);
}

void xCMessage::Set(xCDelegate const& delegate, xCNativeUnion const& arg)
{
    m_oDelegate = delegate;
    m_oArgument = arg;
}

void xCMessage::Set(xCMessageFunctor& functor, xCNativeUnion const& arg)
{
    // The message keeps only the functor's address, so the functor must still exist when Send
    // runs. The same holds for a relay.
    Set(functor, &xCMessageFunctor::_Message, arg);
}

void xCMessage::Set(xCMessageRelay& relay, xCNativeUnion const& arg) { Set(relay, &xCMessageRelay::_Message, arg); }
