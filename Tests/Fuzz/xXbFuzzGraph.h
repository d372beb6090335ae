// The graph the binary serialisation fuzz target reads into, shared with the
// seed generator: fields of every kind, pointers, vectors, nested objects,
// and a class with an older minor version.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Tests/Fuzz/xFuzzGraph.h"

// Every object of the graph is listed while it lives: pointers are not
// owned, and whatever a load created is freed after it.
class xCXbzBase : public xISerializable
{
    xMETA_CLASS(xCXbzBase, xISerializable, 0x0B1B0001);

public:
    xCXbzBase() { xFuzzLiveObjects().insert(this); }
    // A copy lists its own address too. An implicit copy constructor would leave the new object
    // out of the live set.
    xCXbzBase(xCXbzBase const&) : xCXbzBase() {}
    // FreeCreated in the fuzz target destroys listed objects until only the kept ones remain, so
    // each must leave the set as it dies.
    ~xCXbzBase() override { xFuzzLiveObjects().erase(this); }
};

class xCXbzLeaf : public xCXbzBase
{
    xMETA_CLASS(xCXbzLeaf, xCXbzBase, 0x0B1B0002);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }
    bool Serialize(xISerializer& serializer) override
    {
        if (!serializer.Serialize(m_iValue, "m_iValue"))
            return false;
        // A file of minor 0 or 1 ends the record after m_iValue, and m_sName keeps its value;
        // minor 2 reads both. Saving writes both, so an old record comes back out in the 1.2
        // layout.
        if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 2)
            return true;
        return serializer.Serialize(m_sName, "m_sName");
    }

    int m_iValue = 0;
    xCTString<char> m_sName;
};

class xCXbzNode : public xCXbzBase
{
    xMETA_CLASS(xCXbzNode, xCXbzBase, 0x0B1B0003);

public:
    bool Serialize(xISerializer& serializer) override
    {
        // Loading and saving share this one order, and the chain stops at the first field that
        // fails, leaving the later ones untouched.
        return serializer.Serialize(m_i64, "m_i64") && serializer.Serialize(m_fValue, "m_fValue") &&
               serializer.Serialize(m_bFlag, "m_bFlag") && serializer.Serialize(m_sWide, "m_sWide") &&
               serializer.Serialize(m_acChars, 8, "m_acChars") && serializer.Serialize(m_awcChars, 4, "m_awcChars") &&
               serializer.Serialize(m_aucBytes, 4, "m_aucBytes") && Pointer(serializer, m_pFirst, "m_pFirst", this) &&
               Pointer(serializer, m_pSecond, "m_pSecond", this) && serializer.Serialize(m_oLeaf, "m_oLeaf") &&
               Others(serializer) && xSTSerialize<xCTVector<int>>::Serialize(serializer, m_viValues, "m_viValues");
    }
    static bool Pointer(xISerializer& serializer, xISerializable*& pointer, char const* name,
                        xISerializable const* taker)
    {
        bool const bOk = serializer.Serialize(pointer, name);
        // Noted even when the read failed, before the result is returned. The live set lists only
        // this graph's classes, so the note is how the target finds an object of another
        // registered class to destroy.
        xFuzzNoteTaken(serializer, pointer, taker);
        return bOk;
    }
    bool Others(xISerializer& serializer)
    {
        bool const bOk = xSTSerialize<xCTVector<xCXbzBase*>>::Serialize(serializer, m_vpOthers, "m_vpOthers");
        // Covers whatever the vector holds, also after a failed read.
        for (xCXbzBase* pOther : m_vpOthers)
            xFuzzNoteTaken(serializer, pOther, this);
        return bOk;
    }

    long long m_i64 = 0;
    float m_fValue = 0.0f;
    bool m_bFlag = false;
    xCTString<wchar_t> m_sWide;
    char m_acChars[8] = {};
    wchar_t m_awcChars[4] = {};
    unsigned char m_aucBytes[4] = {};
    // Not owned, and may point to any serializable class, while m_vpOthers takes only this graph's
    // classes.
    xISerializable* m_pFirst = nullptr;
    xISerializable* m_pSecond = nullptr;
    // Lives inside the node yet is listed as a live object, so the target must keep it out of its
    // destroy loop.
    xCXbzLeaf m_oLeaf;
    xCTVector<xCXbzBase*> m_vpOthers;
    xCTVector<int> m_viValues;
};

// Embeds itself as deep as the data says (the children are owned).
class xCXbzNest : public xCXbzBase
{
    xMETA_CLASS(xCXbzNest, xCXbzBase, 0x0B1B0004);

public:
    // Frees the whole chain, as each child deletes its own; m_pLink is left alone.
    ~xCXbzNest() override { delete m_pChild; }
    bool Serialize(xISerializer& serializer) override
    {
        // The flag comes first because it decides whether a child record follows.
        bool const bOk = serializer.Serialize(m_bHasChild, "m_bHasChild") && serializer.Serialize(m_pLink, "m_pLink");
        xFuzzNoteTaken(serializer, m_pLink, this);
        if (!bOk)
            return false;
        if (!m_bHasChild)
            return true;
        // The child is stored before it is read, so the destructor frees it even if its read
        // fails. Flags true, true, false build two children below the main nest: the third flag
        // ends the recursion. An existing child is reused, as when saving.
        if (!m_pChild)
            m_pChild = new xCXbzNest();
        return serializer.Serialize(*m_pChild, "m_oChild");
    }

    bool m_bHasChild = false;
    xISerializable* m_pLink = nullptr;
    xCXbzNest* m_pChild = nullptr;
};

xREGISTER_CLASS(xCXbzBase);
xREGISTER_CLASS(xCXbzLeaf);
xREGISTER_CLASS(xCXbzNode);
xREGISTER_CLASS(xCXbzNest);
