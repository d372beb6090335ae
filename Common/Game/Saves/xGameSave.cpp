// The game save's identity and stored form.
#include "Common/Game/Saves/xGameSave.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

namespace
{
// Far above any scene's count; a larger one is damage.
constexpr unsigned c_uMaxCount = 0x10000u;
} // namespace

xREGISTER_CLASS(xCGameSave);

void xCGameSave::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Game save"_xs); }

bool xCGameSave::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    unsigned uCount = m_voLevels.GetCount();
    if (!serializer.Serialize(uCount, "LevelCount"))
        return false;
    if (!serializer.IsSaving())
    {
        if (uCount > c_uMaxCount)
        {
            xLog(xSLogLevel::Error, "xGameSave", "a damaged save holds %u entries, not loaded", uCount);
            return false;
        }
        m_voLevels.Clear();
        for (unsigned i = 0; i < uCount; ++i)
            m_voLevels.AddCopy(xCResourceRef());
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
