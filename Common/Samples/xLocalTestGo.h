// A placed localised sentence, drawn as facing text above the object.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Game/Objects/xPosRotGo.h"

class xCLocalTestGo : public xCPosRotGo
{
    xMETA_CLASS(xCLocalTestGo, xCPosRotGo, 0x051709D1u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 1;

    xCLocalTestGo() = default;
    xCLocalTestGo(xCLocalTestGo const&) = delete;
    xCLocalTestGo& operator=(xCLocalTestGo const&) = delete;

    // The game object's part and the sentence: no position. Minor 0 held a
    // bool more, read and dropped.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCLocalSentence m_oSentence;
};
