// The game atom's registration and stored form.
#include "Common/Game/Objects/xGameAtom.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Stores an atom together with its synchronised part and, on registration, refreshes the modes of
// its synchronised fields.
xREGISTER_CLASS(xIGameAtom);

void xIGameAtom::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }

bool xIGameAtom::Serialize(xISerializer& serializer)
{
    // Saving skips this test, so the old form is read but never written.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
        return xISerializable::Serialize(serializer);
    return xISynchronizable::Serialize(serializer);
}

void xIGameAtom::OnGameRegister()
{
    m_bRegistered = true;
    RefreshSyncFieldModes();
}
