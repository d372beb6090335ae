#include "Game/Props/xKmGameCategory.h"

#include "Game/App/xKmIcons.h"

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::KMoor()
{
    // A function-local static: one thread-safe construction on first use.
    static xCGameObjectMetaClassCategory const s_oCategory("Kestrel Moor"_xs, xIcons::KmGame);
    return s_oCategory;
}
