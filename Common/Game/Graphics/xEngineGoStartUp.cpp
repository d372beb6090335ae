// The start-up hooks of the small engine objects, which have nothing to do
// on this platform, and the sample and test classes' categories.
#include "Common/Game/Graphics/xEngineGoStartUp.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

#include <cstring>

namespace
{
// Binds four start-up hooks with empty bodies to global function entries, and separately offers a
// helper that sorts a class into the sample or test category by its name. The helper is
// independent of the hooks: it acts on the one class it is given.
xCGlobalFunction const s_oLoadFbx(&_xLoadFbxDynamicModule, 8999, "LoadFbxDynamicModule");
xCGlobalFunction const s_oImporters(&_xRegisterImportersIntoClasses, 6999, "RegisterImportersIntoClasses");
xCGlobalFunction const s_oBuildInfos(&_xGameBuildInfos, 3000, "GameBuildInfos");
xCGlobalFunction const s_oSampleIcons(&_xSetAllSampleTestGoClassIcon, 990, "SetAllSampleTestGoClassIcon");
} // namespace

void _xLoadFbxDynamicModule(bool) {}
void _xRegisterImportersIntoClasses(bool) {}
void _xGameBuildInfos(bool) {}
void _xSetAllSampleTestGoClassIcon(bool) {}

void _xSetSampleTestGoClassIcons(xIMetaClass& metaClass)
{
    char const* const szName = metaClass.GetName().Sz();
    xCGameObjectMetaClassCategory const* pCategory = nullptr;
    // The match is case-sensitive and may fall anywhere in the name. "Sample" is tried first, so a
    // name holding both words goes to the sample category.
    if (std::strstr(szName, "Sample"))
        pCategory = &xGameObjectMetaClassCategory::Sample();
    else if (std::strstr(szName, "Test"))
        pCategory = &xGameObjectMetaClassCategory::Test();
    else
        return;
    // A category chosen elsewhere is kept, but the icon below is replaced for any matching name.
    if (xIGameObject::GetMetaClassCategory(metaClass) == xGameObjectMetaClassCategory::Default())
        xIGameObject::SetMetaClassCategory(metaClass, *pCategory);
    metaClass.SetIcon(xIcons::Test);
}
