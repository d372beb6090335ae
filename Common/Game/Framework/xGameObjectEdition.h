// Editions of game-object classes: a marker text that keeps a class out of
// the editor's creatable list ("Work in progress", "Internal"); an empty
// marker means the class can be created. An edition is attached to a
// class's meta class as user data.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xIteration.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIMetaClass;

inline constexpr xUInt32 c_uGameObjectEditionMetaItemUserDataId = 13246;

class xCGameObjectEdition
{
public:
    xCGameObjectEdition() = default;
    explicit xCGameObjectEdition(xCTStr<char> const& marker) : m_sMarker(marker) {}

    // Copies the marker into the reason when one is given; true when it is empty.
    bool CanBeCreated(xCTString<char>* reason) const;
    xCTString<char> const& GetMarker() const { return m_sMarker; }

    // The empty marker.
    static xCGameObjectEdition const& Default();
    static xCGameObjectEdition const& WorkInProgress();
    // "Internal" while the process runs in a launch mode other than the
    // normal one (0), else the default marker; read at each call.
    static xCGameObjectEdition const& Internal();

    // The edition attached to the class itself, else the default one.
    static xCGameObjectEdition const& GetOf(xIMetaClass const& metaClass);
    // Attaches a copy, in place of the one attached before.
    static void AttachTo(xIMetaClass const& metaClass, xCGameObjectEdition const& edition);

    // False for an abstract class ("Abstract") and an obsolete one
    // ("Obsolete"); otherwise the class's edition decides and gives the reason.
    static bool CanMetaClassBeCreated(xIMetaClass const& metaClass, xCTString<char>* reason);
    // Calls for every class derived from the base, at any level, that can be
    // created, in registry order, until the call answers eStop.
    static void IterateCreatableClasses(xIMetaClass const& baseClass,
                                        xCTCall1<xIMetaClass const&, xIteration::EType> const& call);

private:
    xCTString<char> m_sMarker;
};
