// The graph the text serialisation fuzz target reads into, shared with the
// seed generator: fields of every kind, pointers, nested objects, and a
// class with an older minor version.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Tests/Fuzz/xFuzzGraph.h"

#include <set>

// The children the nests made themselves, not the loader.
inline std::set<xISerializable*>& xFuzzXtNestChildren()
{
    static std::set<xISerializable*> s_oChildren;
    return s_oChildren;
}

// Every object of these classes is listed while it lives, so that whatever
// a load created can be freed after it: the graph's pointers do not own.
class xCFzBase : public xISerializable
{
    xMETA_CLASS(xCFzBase, xISerializable, 0x7F220001);

public:
    xCFzBase() { xFuzzLiveObjects().insert(this); }
    xCFzBase(xCFzBase const&) : xCFzBase() {}
    ~xCFzBase() override { xFuzzLiveObjects().erase(this); }
};

// Embedded in nodes, so not listed: a loaded one that a pointer took is
// freed through that pointer.
class xCFzLeaf : public xISerializable
{
    xMETA_CLASS(xCFzLeaf, xISerializable, 0x7F220002);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }
    bool Serialize(xISerializer& serializer) override
    {
        if (!serializer.Serialize(m_iValue, "m_iValue"))
            return false;
        if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 2)
            return true;
        return serializer.Serialize(m_sName, "m_sName");
    }

    int m_iValue = 0;
    xCTString<char> m_sName;
};

class xCFzNode : public xCFzBase
{
    xMETA_CLASS(xCFzNode, xCFzBase, 0x7F220003);

public:
    bool Serialize(xISerializer& serializer) override
    {
        bool const bOk = serializer.Serialize(m_iInt, "i") && serializer.Serialize(m_uUInt, "u") &&
                         serializer.Serialize(m_i64, "l") && serializer.Serialize(m_u64, "ul") &&
                         serializer.Serialize(m_fFloat, "f") && serializer.Serialize(m_bBool, "b") &&
                         serializer.Serialize(m_ucByte, "c") && serializer.Serialize(m_sText, "s") &&
                         serializer.Serialize(m_sWide, "w") && serializer.Serialize(m_acChars, 8, "a") &&
                         serializer.Serialize(m_aucBytes, 4, "bytes") && serializer.Serialize(m_pFirst, "p") &&
                         serializer.Serialize(m_pSecond, "q") && serializer.Serialize(m_oLeaf, "leaf");
        xFuzzNoteTaken(serializer, m_pFirst, this);
        xFuzzNoteTaken(serializer, m_pSecond, this);
        return bOk;
    }

    int m_iInt = 0;
    unsigned m_uUInt = 0;
    long long m_i64 = 0;
    unsigned long long m_u64 = 0;
    float m_fFloat = 0.0f;
    bool m_bBool = false;
    unsigned char m_ucByte = 0;
    xCTString<char> m_sText;
    xCTString<wchar_t> m_sWide;
    char m_acChars[8] = {};
    unsigned char m_aucBytes[4] = {};
    xISerializable* m_pFirst = nullptr;
    xISerializable* m_pSecond = nullptr;
    xCFzLeaf m_oLeaf;
};

// Objects nested as deep as the data says.
class xCFzNest : public xCFzBase
{
    xMETA_CLASS(xCFzNest, xCFzBase, 0x7F220004);

public:
    bool Serialize(xISerializer& serializer) override
    {
        bool const bOk = serializer.Serialize(m_iBelow, "below") && serializer.Serialize(m_pLink, "link");
        xFuzzNoteTaken(serializer, m_pLink, this);
        if (!bOk)
            return false;
        if (m_iBelow <= 0)
            return true;
        if (!m_pChild)
        {
            m_pChild = static_cast<xCFzNest*>(xCTRegisterClass<xCFzNest>::MetaClass()->CreateObject());
            xFuzzXtNestChildren().insert(m_pChild);
        }
        return serializer.Serialize(*m_pChild, "child");
    }

    int m_iBelow = 0;
    xISerializable* m_pLink = nullptr;
    xCFzNest* m_pChild = nullptr;
};

xREGISTER_CLASS(xCFzBase);
xREGISTER_CLASS(xCFzLeaf);
xREGISTER_CLASS(xCFzNode);
xREGISTER_CLASS(xCFzNest);
