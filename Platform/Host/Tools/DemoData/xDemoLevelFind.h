// The first object of a class in a written level, by name when one is given.
#pragma once

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"

namespace xDemoData
{
template <class T> T* FindIn(xCGameLevel& level, char const* name = nullptr)
{
    for (xCGameObject* pObject : level.GetGameObjects())
        if (T* const pTyped = dynamic_cast<T*>(pObject))
            if (!name || pObject->GetGoName().Equals(xCTStr<char>(name)))
                return pTyped;
    return nullptr;
}
} // namespace xDemoData
