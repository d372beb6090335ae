// Game-object class categories: the predefined ones and their place in the
// meta class's user data.
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Game/Framework/xGameObjectClassData.h"

// Looks the category up by its user-data id and falls back to the shared default, so callers get a
// usable reference either way. A class with nothing attached therefore compares equal to one given
// Default() explicitly.
xCGameObjectMetaClassCategory const& xCGameObjectMetaClassCategory::GetOf(xIMetaClass const& metaClass)
{
    xCGameObjectMetaClassCategory const* const pCategory =
        _xFindGameObjectClassData<xCGameObjectMetaClassCategory>(metaClass, c_uGameObjectCategoryMetaItemUserDataId);
    return pCategory ? *pCategory : xGameObjectMetaClassCategory::Default();
}

void xCGameObjectMetaClassCategory::AttachTo(xIMetaClass& metaClass, xCGameObjectMetaClassCategory const& category)
{
    // The id and the type must match those GetOf searches with. The id differs from the one
    // editions use, so a class can carry both a category and an edition.
    _xAttachGameObjectClassData(metaClass, c_uGameObjectCategoryMetaItemUserDataId, category);
}

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Default()
{
    static xCGameObjectMetaClassCategory const s_oCategory("Default"_xs, xIcons::Actor);
    return s_oCategory;
}

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Sample()
{
    static xCGameObjectMetaClassCategory const s_oCategory("Sample"_xs, xIcons::Help);
    return s_oCategory;
}

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Test()
{
    static xCGameObjectMetaClassCategory const s_oCategory("Test"_xs, xIcons::Test);
    return s_oCategory;
}

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Build()
{
    // The name differs from the function's. operator== compares this text, so a category built
    // elsewhere equals this one only with the same name and icon.
    static xCGameObjectMetaClassCategory const s_oCategory("Level building"_xs, xIcons::Level);
    return s_oCategory;
}

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Code()
{
    static xCGameObjectMetaClassCategory const s_oCategory("Script & structure"_xs, xIcons::Script);
    return s_oCategory;
}

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Render()
{
    // Shares its icon with Default(), so only the name tells the two apart.
    static xCGameObjectMetaClassCategory const s_oCategory("Render"_xs, xIcons::Actor);
    return s_oCategory;
}

xCGameObjectMetaClassCategory const& xGameObjectMetaClassCategory::Audio()
{
    static xCGameObjectMetaClassCategory const s_oCategory("Audio"_xs, xIcons::Sound);
    return s_oCategory;
}
