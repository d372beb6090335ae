// The log game call: a message and a log level kept with level data; running
// it does nothing, its short name shows the level and the message.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Kernel/Diagnostics/xLogLevel.h"
#include "Common/Kernel/Strings/xString.h"

class xCLogGameCall : public xIGameCall
{
    xMETA_CLASS(xCLogGameCall, xIGameCall, 0x00001F60);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The game call part, the message, the level (0 to 5).
    bool Serialize(xISerializer& serializer) override;
    void Call() override {}
    // "<level label> <message>".
    void BuildShortName(xCTString<char>& name) const override;

    xCTString<char> m_sMsg;
    xSLogLevel::EType m_eLevel = xSLogLevel::Info;
};
