// The typed layer of runtime settings: a group that accepts the settings of
// one base class, and the pool of the runtimes of one base class, for every
// effect that is built from lists of settings.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xRsRuntimePool.h"
#include "Common/Game/Framework/xRsSettingsGroup.h"

template <class T>
class xCTRsSettingsGroup : public xIRsSettingsGroup
{
public:
    // The editor offers the classes derived from it.
    xIMetaClass* GetSettingsBaseClass() const override { return xCTRegisterClass<T>::MetaClass(); }
};

// Runtimes of base T; the base pool's behaviour.
template <class T>
class xCTRsRuntimePool : public xCRsRuntimePool
{
};
