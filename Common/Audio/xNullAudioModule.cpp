// The silent module's identity.
#include "Common/Audio/xNullAudioModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Registers the silent module's class and answers its name, meta class and class id, so it is not
// taken for its base class.
xREGISTER_CLASS(xCNullAudioModule);

xCTStr<char> xCNullAudioModule::GetName() const { return "xCNullAudioModule"_xs; }

xIMetaClass* xCNullAudioModule::GetMetaClass() const { return xCTRegisterClass<xCNullAudioModule>::ms_pMetaClass; }

xUInt32 xCNullAudioModule::GetClassId() const { return c_u32MetaClassId; }
