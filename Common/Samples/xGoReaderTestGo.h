// A placed reader of a float property of another game object.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGoReader.h"
#include "Common/Game/Objects/xImmaterialGo.h"

class xCGoReaderTestGo : public xIImmaterialGo
{
    xMETA_CLASS(xCGoReaderTestGo, xIImmaterialGo, 0x000026E3u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The reader is bound to this object and to the float type.
    xCGoReaderTestGo();
    xCGoReaderTestGo(xCGoReaderTestGo const&) = delete;
    xCGoReaderTestGo& operator=(xCGoReaderTestGo const&) = delete;
    ~xCGoReaderTestGo() override;

    // The stored value type replaces float; one that names no type clears it.
    bool Serialize(xISerializer& serializer) override;
    void GameUpdateSignal(xSTime const&) {}

    xCGoReader m_oReader;
};
