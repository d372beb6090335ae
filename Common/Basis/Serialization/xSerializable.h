// The base of every object that is written to and read from a level, a save,
// a profile, a settings file or a copy buffer. One Serialize serves both
// directions: it calls one serializer operation per field, and the serializer
// either writes the value or overwrites it with the value read.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xISerializer;
class xISerializerPostLoad;
class xIClassInfoHarvester;
class xCSerializationChangeInfo;
class xIReadBinaryStream;
class xIWriteBinaryStream;
class xIReadTextStream;
class xIWriteTextStream;
class xIMetaAspect;
class xCMetaClass;

class xIBase
{
public:
    virtual ~xIBase() = default;
};

class xISerializable : public xIBase
{
    xMETA_CLASS(xISerializable, xCNullClass, 1941868);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The meta class registered for the object's dynamic type, and its id;
    // no class needs to override them.
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    // Writes or reads the object's fields; the base has none.
    virtual bool Serialize(xISerializer& serializer);
    // Called while loading when the class recorded in the data differs from
    // the current class chain; true when a rule reconciled the step.
    virtual bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info);
    // After a whole graph is read (may be called twice: keep it repeatable).
    virtual void OnPostLoad(xISerializerPostLoad& serializer);
    virtual bool GetHasPostLoad() const { return false; }
    // The label of the object's meta class.
    virtual void BuildShortName(xCTString<char>& name) const;

    // Walks the class chain from the object's own class up to its root.
    bool HarvestClassInfo(xIClassInfoHarvester& harvester) const;

    // Whole-content entry points: binary (.xb) or text (.xt).
    static bool SaveContentToBinaryStream(xISerializable& object, xIWriteBinaryStream& stream);
    static bool LoadContentFromBinaryStream(xISerializable& object, xIReadBinaryStream& stream);
    static bool SaveContentToTextStream(xISerializable& object, xIWriteTextStream& stream);
    static bool LoadContentFromTextStream(xISerializable& object, xIReadTextStream& stream);
    // Replaces the file whole or not at all (xCAtomicFileWriter): false, with
    // the old file kept, when any of it could not be written.
    static bool SaveContentToFile(xISerializable& object, xCTStr<char> const& path, bool binary);
    static bool LoadContentFromFile(xISerializable& object, xCTStr<char> const& path, bool binary);

    // Copies through an in-memory serializer (xSerializableCopy.cpp). Deep
    // clones and value copies go through a binary image, clipboard texts
    // through the text format. Outputs are assigned only on success.
    static bool CloneObject(xISerializable const& source, unsigned int count, xCTBuffer<xISerializable*>& copies);
    static bool CloneObject(xISerializable const& source, xISerializable*& copy);
    // Reads source's image into target, then runs target's OnPostLoad once more.
    static bool CopyValues(xISerializable& target, xISerializable const& source);
    // Several objects as one "Object Vector" text; an empty buffer fails.
    static bool CopyToString(xCTBuffer<xISerializable*>& objects, xCTString<char>& text);
    static bool CopyToString(xISerializable const& object, xCTString<char>& text);
    // The caller's vector is replaced (not destroyed) by the objects created.
    static bool PasteFromString(xCTStr<char> const& text, xCTVector<xISerializable*>& objects);
    // Exactly one object; several are destroyed and fail.
    static bool PasteFromString(xCTStr<char> const& text, xISerializable*& object);
    static bool CopyInstanceToString(xISerializable const& object, xCTString<char>& text);
    static bool PasteInstanceFromString(xCTStr<char> const& text, xISerializable& target);
    // The object's own values, embedded, without object table or post-load.
    static bool CopyValuesToString(xISerializable const& object, xCTString<char>& text);
    static bool CopyValuesFromString(xISerializable& target, xCTStr<char> const& text);
    static bool CopyInstanceToMemory(xISerializable const& object, xCTVector<unsigned char>& image);
    static bool PasteInstanceFromMemory(xCTVector<unsigned char>& image, xISerializable& target);
    // The default aspect of xISerializable's meta class, found once.
    static xIMetaAspect const* DefaultAspect();
};

class xIApiObject : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIApiObject, xISerializable, 126890);

public:
    // Used by resources.
    xUInt32 m_u32ApiWord = 0;
};
