// The item types and the item-flag bits of meta items, in one place.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// What GetItemType answers, one value per concrete kind of item.
struct xSMetaItemType
{
    enum EType : xUInt32
    {
        eClass = 0,
        ePointerType = 2,
        eReferenceType = 3,
        eProperty = 4,
        eAttribute = 5,
        eFunction = 6,
        eMethod = 7,
        eArgument = 8,
        eAdapter = 9,
        eAspect = 10,
        eEnumValue = 11,
        ePlainType = 13,
    };
};

// The bits of an item's flag word. Several bits mean one thing on classes and
// another on fields; the reserved ones are taken by later kinds of items.
struct xSMetaItemFlag
{
    enum EType : xUInt32
    {
        // The class that lists the record does not own it: clearing the class leaves it alone.
        eNotOwned = 0x01,
        // The first flag given to the item's constructor (meaning per kind).
        eFirst = 0x02,
        // The second flag given to the item's constructor (meaning per kind).
        eSecond = 0x04,
        // A type wrapper of a constant type.
        eConst = 0x08,
        // Classes: Initialize ran.
        eClassInitialized = 0x10,
        // Fields: a data attribute (clear for properties).
        eFieldAttribute = 0x10,
        // Classes: a native value type, whose objects have no virtual table.
        eClassNative = 0x20,
        // Fields: read-only for editing; reflected writes and the clipboard skip it.
        eFieldReadOnly = 0x20,
        // Classes: objects cannot be constructed through the meta class.
        eClassAbstract = 0x40,
        // Reserved: an obsolete class, kept only to read old data.
        eObsolete = 0x80,
        // Reserved: a member shown by the editors.
        eEditorVisible = 0x100,
        // Methods: callable from level logic (registered under a name that starts with "Sc_").
        eScriptMethod = 0x200,
    };
};
