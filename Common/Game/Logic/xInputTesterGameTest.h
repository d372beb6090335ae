// The input game test: whether a key, or its alternative, shows an event of
// the kind asked (pressed, just stroke, just released).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameTest.h"
#include "Common/Input/xInputKeyState.h"

class xCInputTesterGameTest : public xIGameTest
{
    xMETA_CLASS(xCInputTesterGameTest, xIGameTest, 0x0000207D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Always answers.
    bool _Call(bool& answer) override;
    // The base part, the key, the alternative key, the event kind (stored
    // 0 pressed, 1 just stroke, 2 just released).
    bool Serialize(xISerializer& serializer) override;
    // "[NOT ][(]key[ OR alternative)]<kind>".
    void BuildShortName(xCTString<char>& name) const override;

    // The letter N; 0 is none.
    unsigned m_uKey = 78;
    unsigned m_uAltKey = 0;
    xSInputKeyEventKind::EType m_eKind = xSInputKeyEventKind::Pressed;
};
