// The object state that the save fuzz target's inputs carry in their items:
// a counter, as a game's own state class would hold.
#pragma once

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGoState.h"

class xCSaveFuzzState : public xIGoState
{
    xMETA_CLASS(xCSaveFuzzState, xIGoState, 0x5AF0F001u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    bool Serialize(xISerializer& serializer) override
    {
        return xIGoState::Serialize(serializer) && serializer.Serialize(m_iCount, "m_iCount");
    }

    int m_iCount = 0;
};
xREGISTER_CLASS(xCSaveFuzzState);
