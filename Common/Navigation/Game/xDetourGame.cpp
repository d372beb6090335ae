// The navigation game objects' category and the context look-ups.
#include "Common/Navigation/Game/xDetourGame.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"

#include <typeinfo>

namespace
{
// Gives navigation objects a shared editor category and finds a scene's navigation context by
// handing a type tester to the scene's own search. The tester has two modes, exact class or any
// derived class, and each look-up function fixes one of them.
class xCDetourContextTester : public xITTester<xIGameSceneContext>
{
public:
    explicit xCDetourContextTester(bool exact) : m_bExact(exact) {}
    bool Test(xIGameSceneContext const& context) const override
    {
        // typeid compares the dynamic type, so a context of a derived class fails here but passes
        // the dynamic_cast below.
        if (m_bExact)
            return typeid(context) == typeid(xCDetourSceneContext);
        return dynamic_cast<xCDetourSceneContext const*>(&context) != nullptr;
    }

private:
    bool m_bExact;
};
} // namespace

xCGameObjectMetaClassCategory const& xDetourGetGoMetaClassCategory()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static xCGameObjectMetaClassCategory const s_oCategory("Detour"_xs, xIcons::PathFinding);
    return s_oCategory;
}

void xDetourSetGoMetaClassCategory(xIMetaClass& metaClass)
{
    xIGameObject::SetMetaClassCategory(metaClass, xDetourGetGoMetaClassCategory());
}

int _xForceLoadDetourGame() { return 0; }

xCDetourSceneContext* xDetourFindSceneContext(xIGameScene const* scene)
{
    // The static_cast relies on the tester having accepted only this class or one derived from it;
    // a null result stays null.
    return scene ? static_cast<xCDetourSceneContext*>(scene->FindSceneContext(xCDetourContextTester(false))) : nullptr;
}

xCDetourSceneContext* xDetourFindExactSceneContext(xIGameScene const* scene)
{
    return scene ? static_cast<xCDetourSceneContext*>(scene->FindSceneContext(xCDetourContextTester(true))) : nullptr;
}
