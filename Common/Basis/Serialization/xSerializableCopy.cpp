// Clone, copy and paste of serialisable objects: each writes the object with
// one serializer into memory and reads it back with another.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

namespace
{
// Duplicates objects by running them through the serializers against memory, so a copy carries
// what the serializers write for the object. The functions work in pairs, and a reader expects the
// layout its partner wrote: CopyToString with PasteFromString, CopyInstanceToString with
// PasteInstanceFromString, CopyValuesToString with CopyValuesFromString, and CopyInstanceToMemory
// with PasteInstanceFromMemory. CloneObject and CopyValues do both halves in one call. CloneObject
// and PasteFromString hand new objects to the caller, while the other readers fill a target that
// exists already.
char const c_szObjectName[] = "Object";
// Names the root record of the list texts, whose root is a vector wrapper and not the copied
// object itself.
char const c_szObjectVectorName[] = "Object Vector";

// The version word, the header flags and the graph of one main object.
bool _xWriteBinaryImage(xISerializable const& source, xCMemoryBinaryStream& image)
{
    xCBinarySaver oSaver;
    // Saving only reads the object; the serializer interface is shared with loading.
    bool const bOk = oSaver.Open(image) &&
                     oSaver.ProcessObjectAndPointers(const_cast<xISerializable&>(source), c_szObjectName);
    // Closed here on success and failure alike, because callers go on to read the image.
    oSaver.Close();
    return bOk;
}

// Reads the head of the image and then the graph into the target.
bool _xReadBinaryImage(xCMemoryBinaryStream& image, xISerializable& target, xCBinaryLoader& loader)
{
    // The position stands at the end after writing, and again after an earlier read of the same
    // image, as CloneObject does for several copies.
    image.SeekToBeginning();
    // The loader is left open for the caller to close; CopyValues still passes it to OnPostLoad.
    return loader.Open(image) && loader.ProcessObjectAndPointers(target, c_szObjectName);
}

bool _xWriteTextImage(xISerializable& main, xCTString<char>& text, char const* name)
{
    xCMemoryTextStream oStream;
    xCTextSaver oSaver;
    bool const bOk = oSaver.Open(oStream) && oSaver.ProcessObjectAndPointers(main, name);
    oSaver.Close();
    // The caller's text is replaced on success and keeps its former content otherwise.
    if (bOk)
        text = oStream.GetContent();
    return bOk;
}

void _xFillTextStream(xCMemoryTextStream& stream, xCTStr<char> const& text)
{
    // The text is passed as an argument and not as the format, so percent signs in it are copied
    // literally; the precision bounds it by its length.
    stream.PrintF("%.*s", int(text.GetLength()), text.Sz());
}

// A values text has no class table; both sides describe the object's class
// chain (most derived first) with its current versions, so that the embedded
// record's class reference "C0" resolves.
void _xDescribeClassChain(xISerializer& serializer, xISerializable const& object)
{
    xCTVector<xCMetaClassSaveInfo>& rvoClasses = serializer.GrabClassSaveInfos();
    rvoClasses.Clear();
    for (xIMetaClass const* pClass = object.GetMetaClass(); pClass && !pClass->IsNullMetaClass();
         pClass = pClass->GetSuperClass())
        rvoClasses.AddCopy(xCMetaClassSaveInfo(*pClass));
    // Lookups go through a cache built from the list, so it has to be rebuilt once the list has
    // changed.
    serializer.RebuildBuildMetaClassInfoCache();
}

void _xDestroy(xISerializable* object)
{
    if (!object)
        return;
    if (xIMetaClass* const pClass = object->GetMetaClass())
        pClass->DestroyObject(object);
}
} // namespace

// Saves the source once and reads that image count times, so the cost of saving does not grow with
// the number of copies. The buffer needs room for count pointers. A count of 0 succeeds without
// touching it.
bool xISerializable::CloneObject(xISerializable const& source, unsigned int count, xCTBuffer<xISerializable*>& copies)
{
    xCMemoryBinaryStream oImage;
    if (!_xWriteBinaryImage(source, oImage))
        return false;
    xIMetaClass const* const pClass = source.GetMetaClass();
    if (!pClass)
        return false;
    for (unsigned i = 0; i < count; ++i)
    {
        xISerializable* const pCopy = static_cast<xISerializable*>(pClass->CreateObject());
        // Stored before the read so that the cleanup below finds the object even when its own read
        // fails. With count 3 and a failure at i = 1, slots 0 and 1 are destroyed and set to null,
        // and slot 2 is not touched. A null from CreateObject takes the same path.
        copies[i] = pCopy;
        xCBinaryLoader oLoader;
        bool const bRead = pCopy && _xReadBinaryImage(oImage, *pCopy, oLoader);
        oLoader.Close();
        if (bRead)
            continue;
        // A failed clone leaves nothing behind.
        for (unsigned j = 0; j <= i; ++j)
        {
            if (copies[j])
                pClass->DestroyObject(copies[j]);
            copies[j] = nullptr;
        }
        return false;
    }
    return true;
}

bool xISerializable::CloneObject(xISerializable const& source, xISerializable*& copy)
{
    xISerializable* pCopy = nullptr;
    // The buffer wraps the local pointer, so the array version writes straight into pCopy, and the
    // caller's pointer changes on success alone.
    xCTBuffer<xISerializable*> oCopies(&pCopy, 1);
    if (!CloneObject(source, 1, oCopies))
        return false;
    copy = pCopy;
    return true;
}

bool xISerializable::CopyValues(xISerializable& target, xISerializable const& source)
{
    xCMemoryBinaryStream oImage;
    if (!_xWriteBinaryImage(source, oImage))
        return false;
    xCBinaryLoader oLoader;
    bool const bRead = _xReadBinaryImage(oImage, target, oLoader);
    // The hook receives the loader, so Close has to wait until it has returned.
    if (target.GetHasPostLoad())
        target.OnPostLoad(oLoader);
    oLoader.Close();
    return bRead;
}

bool xISerializable::CopyToString(xCTBuffer<xISerializable*>& objects, xCTString<char>& text)
{
    // An empty list is refused and leaves the text as it was.
    if (objects.GetCount() == 0)
        return false;
    xCGameObjectVectorSerializable oVector;
    oVector.m_vpObjects.AddCopyRange(objects.GetData(), objects.GetCount());
    return _xWriteTextImage(oVector, text, c_szObjectVectorName);
}

bool xISerializable::CopyToString(xISerializable const& object, xCTString<char>& text)
{
    // Wrapped in a vector of one so that the text has the same form as a list, and either
    // PasteFromString can read it.
    xCGameObjectVectorSerializable oVector;
    oVector.m_vpObjects.AddCopy(const_cast<xISerializable*>(&object));
    return _xWriteTextImage(oVector, text, c_szObjectVectorName);
}

bool xISerializable::PasteFromString(xCTStr<char> const& text, xCTVector<xISerializable*>& objects)
{
    xCMemoryTextStream oStream;
    _xFillTextStream(oStream, text);
    xCTextLoader oLoader;
    oLoader.Open(oStream);
    xCGameObjectVectorSerializable oVector;
    bool const bOk = oLoader.ProcessObjectAndPointers(oVector, c_szObjectVectorName);
    oLoader.Close();
    // The caller's list is replaced on success; objects it pointed to before are not destroyed
    // here.
    if (bOk)
        objects = oVector.m_vpObjects;
    return bOk;
}

bool xISerializable::PasteFromString(xCTStr<char> const& text, xISerializable*& object)
{
    xCTVector<xISerializable*> vpObjects;
    if (!PasteFromString(text, vpObjects))
        return false;
    // Exactly one object is accepted. A text with two creates both, destroys both again and
    // returns false, leaving the caller's pointer alone.
    if (vpObjects.GetCount() == 1)
    {
        object = vpObjects[0];
        return true;
    }
    for (xISerializable* pObject : vpObjects)
        _xDestroy(pObject);
    return false;
}

bool xISerializable::CopyInstanceToString(xISerializable const& object, xCTString<char>& text)
{
    return _xWriteTextImage(const_cast<xISerializable&>(object), text, c_szObjectName);
}

bool xISerializable::PasteInstanceFromString(xCTStr<char> const& text, xISerializable& target)
{
    xCMemoryTextStream oStream;
    _xFillTextStream(oStream, text);
    xCTextLoader oLoader;
    oLoader.Open(oStream);
    bool const bOk = oLoader.ProcessObjectAndPointers(target, c_szObjectName);
    oLoader.Close();
    return bOk;
}

bool xISerializable::CopyValuesToString(xISerializable const& object, xCTString<char>& text)
{
    xCMemoryTextStream oStream;
    xCTextSaver oSaver;
    // Serialize writes the embedded record without the object graph, so the class descriptions it
    // refers to are supplied by hand.
    _xDescribeClassChain(oSaver, object);
    bool const bOk =
        oSaver.Open(oStream) && oSaver.Serialize(const_cast<xISerializable&>(object), c_szObjectName);
    oSaver.Close();
    if (bOk)
        text = oStream.GetContent();
    return bOk;
}

bool xISerializable::CopyValuesFromString(xISerializable& target, xCTStr<char> const& text)
{
    xCMemoryTextStream oStream;
    _xFillTextStream(oStream, text);
    xCTextLoader oLoader;
    if (!oLoader.Open(oStream))
        return false;
    // The chain comes from the target, so "C0" resolves to the target's class, whatever class the
    // text was copied from.
    _xDescribeClassChain(oLoader, target);
    bool const bOk = oLoader.Serialize(target, c_szObjectName);
    oLoader.Close();
    return bOk;
}

bool xISerializable::CopyInstanceToMemory(xISerializable const& object, xCTVector<unsigned char>& image)
{
    xCMemoryBinaryStream oImage;
    if (!_xWriteBinaryImage(object, oImage))
        return false;
    image = oImage.GetContent();
    return true;
}

bool xISerializable::PasteInstanceFromMemory(xCTVector<unsigned char>& image, xISerializable& target)
{
    xCMemoryBinaryStream oImage;
    // The bytes are copied into the stream, so the caller's image stays as it is and can be pasted
    // again.
    oImage.GetContent() = image;
    xCBinaryLoader oLoader;
    bool const bOk = _xReadBinaryImage(oImage, target, oLoader);
    oLoader.Close();
    return bOk;
}

xIMetaAspect const* xISerializable::DefaultAspect()
{
    // Looked up on the first call and kept; later calls return the same pointer.
    static xIMetaAspect const* const s_pAspect = xCTRegisterClass<xISerializable>::MetaClass()->GetDefaultAspect();
    return s_pAspect;
}
