// Categories of creatable game-object classes: a name and an editor icon
// that the editor sorts the classes it offers by. A category is attached to
// a class's meta class as user data.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIMetaClass;

inline constexpr xUInt32 c_uGameObjectCategoryMetaItemUserDataId = 13245;

class xCGameObjectMetaClassCategory
{
public:
    xCGameObjectMetaClassCategory(xCTStr<char> const& name, xCTStr<char> const& icon) : m_sName(name), m_sIcon(icon) {}

    // Same name and same icon.
    bool operator==(xCGameObjectMetaClassCategory const& other) const
    {
        return m_sName == other.m_sName && m_sIcon == other.m_sIcon;
    }

    xCTString<char> const& GetName() const { return m_sName; }
    xCTString<char> const& GetIcon() const { return m_sIcon; }

    // The category attached to the class itself, else the default one.
    static xCGameObjectMetaClassCategory const& GetOf(xIMetaClass const& metaClass);
    // Attaches a copy, in place of the one attached before.
    static void AttachTo(xIMetaClass& metaClass, xCGameObjectMetaClassCategory const& category);

private:
    xCTString<char> m_sName;
    xCTString<char> m_sIcon;
};

// The predefined categories, each built on first use.
namespace xGameObjectMetaClassCategory
{
xCGameObjectMetaClassCategory const& Default();
xCGameObjectMetaClassCategory const& Sample();
xCGameObjectMetaClassCategory const& Test();
xCGameObjectMetaClassCategory const& Build();
xCGameObjectMetaClassCategory const& Code();
xCGameObjectMetaClassCategory const& Render();
xCGameObjectMetaClassCategory const& Audio();
} // namespace xGameObjectMetaClassCategory
