// The game save's identity and stored form.
#include "Common/Game/Saves/xGameSave.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

xREGISTER_CLASS(xCGameSave);

void xCGameSave::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Game save"_xs); }

bool xCGameSave::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    unsigned uCount = m_voLevels.GetCount();
    if (!_xSerializeSaveCount(serializer, uCount, "LevelCount"))
        return false;
    if (!serializer.IsSaving())
    {
        m_voLevels.Clear();
        m_voLevels.SetLength(uCount, true);
    }
    for (xCResourceRef& rLevel : m_voLevels)
    {
        xCTString<char> sArchive = rLevel.GetArchiveName();
        xCTString<char> sPath = rLevel.GetPath();
        if (!serializer.Serialize(sArchive, "Archive") || !serializer.Serialize(sPath, "Path"))
            return false;
        if (!serializer.IsSaving())
            rLevel.Set(sArchive, sPath);
    }
    return m_oStateSave.Serialize(serializer);
}
