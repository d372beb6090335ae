// The editor memos' stored forms, current and older.
#include "Common/Game/Levels/xEditorMemo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Math/Values/xTriBool.h"

// Reads and writes two editor records whose layout differs between minor versions 0 and 1. Each
// Serialize asks IsLoadingMinorZero which layout the data has; saving always uses the present one.
xREGISTER_CLASS(xCEditorMemoCamera);
xREGISTER_CLASS(xIMapStorage);
xREGISTER_CLASS(xCEditorMemoTreeViewStatus);
xREGISTER_CLASS(xCTriBool);

namespace
{
bool IsLoadingMinorZero(xISerializer& serializer, xUInt32 classId)
{
    // Saving is tested first, so the loaded class info is consulted only during a load.
    return !serializer.IsSaving() && serializer.GetLoadedClassInfo(classId).GetMinorVersion() == 0;
}
} // namespace

void xCEditorMemoCamera::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, 1);
}

bool xCEditorMemoCamera::Serialize(xISerializer& serializer)
{
    // Two points or eight: reading eight from a minor 0 record would run into whatever follows it.
    unsigned const uCount = IsLoadingMinorZero(serializer, c_u32MetaClassId) ? 2 : c_uPointCount;
    for (unsigned i = 0; i < uCount; ++i)
        if (!xSTSerialize<xCVec3>::Serialize(serializer, m_avPoints[i], nullptr))
            return false;
    return true;
}

void xCEditorMemoTreeViewStatus::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, 1);
}

bool xCEditorMemoTreeViewStatus::Serialize(xISerializer& serializer)
{
    if (IsLoadingMinorZero(serializer, c_u32MetaClassId))
    {
        // The older map has numbers for keys, so it cannot go into either member; a local one
        // takes it to move the reader past it.
        xCTMapStorage<unsigned int, bool> oDropped;
        return serializer.Serialize(static_cast<xISerializable&>(oDropped), nullptr);
    }
    return serializer.Serialize(static_cast<xISerializable&>(m_oFirst), nullptr) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oSecond), nullptr);
}
