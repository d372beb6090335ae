// An in-memory serializer for tests: saving records one token (kind, name,
// value) per operation; loading replays the tokens in order and fails on a
// kind mismatch or past the end. A failure can be injected at any operation.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"

#include <cstring>
#include <string>
#include <vector>

// Serializes objects through a list of typed tokens instead of a file. The typed Serialize
// overloads reach the list through _Next, which appends a token while saving or hands out the next
// matching one while loading, and also counts operations and injects the failure. A round trip
// saves, calls StartLoading, then reads in the same order; a loader can also be fed by hand with
// the Add methods. The two free functions after the class prepare a loader so that one class
// appears at an older minor.
class xCTestRecordSerializer : public xISerializer
{
public:
    // Kinds must match exactly on replay: a value saved as eInt does not load as eUInt, and
    // eChars, eWChars and eBytes do not stand in for each other although all three go through
    // _Bytes.
    enum EKind
    {
        ePointer,
        eObject,
        eInt,
        eUInt,
        eInt64,
        eUInt64,
        eFloat,
        eBool,
        eUChar,
        eString,
        eWString,
        eChars,
        eWChars,
        eBytes,
        eDebug,
    };

    // The kind decides which value member counts: integers and bools use m_u64Value, floats
    // m_dValue, narrow text, raw blocks and debug notes m_sText, wide text m_wsText, pointers
    // m_pObject. An eObject token carries no value; the object's own fields follow it as separate
    // tokens.
    struct xSToken
    {
        xSToken(EKind kind, char const* name, unsigned long long value = 0)
            : m_eKind(kind), m_sName(name), m_u64Value(value)
        {
        }
        EKind m_eKind;
        std::string m_sName;
        unsigned long long m_u64Value = 0;
        double m_dValue = 0.0;
        std::string m_sText;
        std::wstring m_wsText;
        xISerializable* m_pObject = nullptr;
    };

    // Created with false, the loader has no tokens yet, so reads fail until some are added.
    explicit xCTestRecordSerializer(bool saving) : m_bSaving(saving) {}

    using xISerializer::Serialize;

    // Switches a saver into a loader that replays from the first token.
    void StartLoading()
    {
        m_bSaving = false;
        m_uNext = 0;
        // Counting restarts, but the number given to FailAt stays, so a failure set for the save
        // also hits the load unless it is changed.
        m_uOperations = 0;
    }
    // The operation of that number (from 0, debug notes excluded) fails.
    void FailAt(unsigned operation) { m_uFailAt = operation; }
    // Appends at the end in either mode without counting as an operation. The helpers below leave
    // the name empty, since replay does not compare names.
    void Add(xSToken const& token) { m_vTokens.push_back(token); }
    void AddUInt(unsigned long long value) { Add(xSToken{eUInt, "", value}); }
    // A negative value wraps to 64 bits and comes back through the cast in _Integer: -1 is stored
    // as 18446744073709551615 and loads as -1.
    void AddInt(long long value) { Add(xSToken{eInt, "", static_cast<unsigned long long>(value)}); }
    void AddBool(bool value) { Add(xSToken{eBool, "", value ? 1u : 0u}); }
    void AddFloat(float value)
    {
        xSToken oToken(eFloat, "");
        oToken.m_dValue = value;
        Add(oToken);
    }
    void AddString(char const* text)
    {
        xSToken oToken(eString, "");
        oToken.m_sText = text;
        Add(oToken);
    }
    void AddPointer(xISerializable* object)
    {
        xSToken oToken(ePointer, "");
        oToken.m_pObject = object;
        Add(oToken);
    }

    std::vector<xSToken> const& GetTokens() const { return m_vTokens; }
    // The tokens other than debug notes.
    std::vector<xSToken> GetValues() const
    {
        std::vector<xSToken> vValues;
        for (xSToken const& rToken : m_vTokens)
            if (rToken.m_eKind != eDebug)
                vValues.push_back(rToken);
        return vValues;
    }
    // Counts tokens passed, including debug notes skipped on the way.
    unsigned GetReadCount() const { return m_uNext; }
    // Debug notes after the last value keep this false, because they are skipped only when another
    // read is tried.
    bool IsAtEnd() const { return m_uNext == m_vTokens.size(); }

    bool IsSaving() const override { return m_bSaving; }
    xCVersion GetFileVersion() const override { return m_oFileVersion; }
    // The format version loads report; 1.12 unless set.
    void SetFileVersion(xCVersion const& version) { m_oFileVersion = version; }
    void AddDebug(char const* text) override
    {
        if (m_bSaving)
        {
            xSToken oToken(eDebug, "");
            oToken.m_sText = text ? text : "";
            m_vTokens.push_back(oToken);
        }
    }

    // Records the address alone, not the object's fields; loading hands back that same address, so
    // the object must outlive the tokens.
    bool Serialize(xISerializable*& pointer, char const* name) override
    {
        xSToken* pToken = _Next(ePointer, name);
        if (!pToken)
            return false;
        if (m_bSaving)
            pToken->m_pObject = pointer;
        else
            pointer = pToken->m_pObject;
        return true;
    }
    bool Serialize(xISerializable& object, char const* name) override
    {
        if (!_Next(eObject, name))
            return false;
        if (m_bSaving)
            return object.Serialize(*this);
        // Loading gives each embedded object its own load info, and the pop below runs even when
        // the object's fields fail, keeping push and pop paired.
        if (!PushLoadInfo())
            return false;
        bool const bResult = object.Serialize(*this);
        RegisterPostLoad(object);
        PopLoadInfo();
        return bResult;
    }
    bool Serialize(int& value, char const* name) override { return _Integer(eInt, value, name); }
    bool Serialize(unsigned int& value, char const* name) override { return _Integer(eUInt, value, name); }
    bool Serialize(long long& value, char const* name) override { return _Integer(eInt64, value, name); }
    bool Serialize(unsigned long long& value, char const* name) override { return _Integer(eUInt64, value, name); }
    bool Serialize(bool& value, char const* name) override { return _Integer(eBool, value, name); }
    bool Serialize(unsigned char& value, char const* name) override { return _Integer(eUChar, value, name); }
    bool Serialize(float& value, char const* name) override
    {
        xSToken* pToken = _Next(eFloat, name);
        if (!pToken)
            return false;
        if (m_bSaving)
            pToken->m_dValue = value;
        else
            value = static_cast<float>(pToken->m_dValue);
        return true;
    }
    bool Serialize(xCTString<char>& value, char const* name) override
    {
        xSToken* pToken = _Next(eString, name);
        if (!pToken)
            return false;
        if (m_bSaving)
            pToken->m_sText.assign(value.Sz(), value.GetLength());
        else
            value = pToken->m_sText.c_str();
        return true;
    }
    bool Serialize(xCTString<wchar_t>& value, char const* name) override
    {
        xSToken* pToken = _Next(eWString, name);
        if (!pToken)
            return false;
        if (m_bSaving)
            pToken->m_wsText.assign(value.Sz(), value.GetLength());
        else
            value = pToken->m_wsText.c_str();
        return true;
    }
    bool Serialize(char* chars, unsigned count, char const* name) override
    {
        return _Bytes(eChars, chars, count, name);
    }
    bool Serialize(wchar_t* chars, unsigned count, char const* name) override
    {
        // The block is measured in bytes: 3 characters of a 4-byte wchar_t make a block of 12.
        return _Bytes(eWChars, chars, count * unsigned(sizeof(wchar_t)), name);
    }
    bool Serialize(void* bytes, unsigned size, char const* name) override { return _Bytes(eBytes, bytes, size, name); }

private:
    // Returns null on failure. The pointer leads into m_vTokens, so it must be used before another
    // token is appended, which may move the storage.
    xSToken* _Next(EKind kind, char const* name)
    {
        // Counted before the mode is looked at, so numbering is the same for saving and loading,
        // fields of embedded objects included. With FailAt(2) the third operation fails; it leaves
        // tokens and position untouched, and the fourth goes on normally.
        if (m_uOperations++ == m_uFailAt)
            return nullptr;
        if (m_bSaving)
        {
            m_vTokens.push_back(xSToken(kind, name ? name : "<null>"));
            return &m_vTokens.back();
        }
        while (m_uNext < m_vTokens.size() && m_vTokens[m_uNext].m_eKind == eDebug)
            ++m_uNext;
        // On a mismatch the position stays at the offending token, so a read of the right kind can
        // still take it.
        if (m_uNext >= m_vTokens.size() || m_vTokens[m_uNext].m_eKind != kind)
            return nullptr;
        return &m_vTokens[m_uNext++];
    }
    template <class T>
    bool _Integer(EKind kind, T& value, char const* name)
    {
        xSToken* pToken = _Next(kind, name);
        if (!pToken)
            return false;
        if (m_bSaving)
            pToken->m_u64Value = static_cast<unsigned long long>(value);
        else
            value = static_cast<T>(pToken->m_u64Value);
        return true;
    }
    bool _Bytes(EKind kind, void* bytes, unsigned size, char const* name)
    {
        xSToken* pToken = _Next(kind, name);
        if (!pToken)
            return false;
        // An empty block may come without a buffer.
        if (m_bSaving)
            pToken->m_sText.assign(size ? static_cast<char const*>(bytes) : "", size);
        else
        {
            // Sizes must agree exactly; the token is already consumed when this fails.
            if (pToken->m_sText.size() != size)
                return false;
            // memcpy must not get a null pointer even for zero bytes.
            if (size)
                std::memcpy(bytes, pToken->m_sText.data(), size);
        }
        return true;
    }

    bool m_bSaving;

    xCVersion m_oFileVersion = xCVersion(1, 12);
    std::vector<xSToken> m_vTokens;
    unsigned m_uNext = 0;
    unsigned m_uOperations = 0;
    // The largest unsigned value, a number no ordinary test reaches, so by default nothing fails.
    unsigned m_uFailAt = ~0u;
};

// A loader that reads the object's classes at their current versions but
// one class at an older minor, as a file of that minor would hold them.
inline bool xTestLoadAsMinor(xCTestRecordSerializer& loader, xISerializable const& object, xUInt32 classId,
                             xUInt32 minor)
{
    // The pushed info stays in place on return for the reads that follow; popping it is left to
    // the caller.
    if (!loader.PushLoadInfo())
        return false;
    // Walks from the object's own class up through its base classes. If the class is at 1.7 and
    // minor is 4, it is listed as 1.4 and the others keep their versions; an id outside this chain
    // changes nothing.
    for (xIMetaClass const* pClass = object.GetMetaClass(); pClass; pClass = pClass->GetSuperClass())
        loader.AddLoadedClassInfo(pClass->GetId(), pClass->GetName(),
                                  pClass->GetId() == classId ? xSClassInfo(pClass->GetVersion().GetMajor(), minor)
                                                             : xSClassInfo(pClass->GetVersion()));
    return true;
}

// A loader whose save infos are every registered class at its current
// version but one class at an older minor, for objects that embed objects of
// other classes.
inline void xTestLoadEveryClassWithOneAtMinor(xCTestRecordSerializer& loader, xUInt32 classId, unsigned minor)
{
    xCTVector<xCMetaClassSaveInfo>& rInfos = loader.GrabClassSaveInfos();
    rInfos.Clear();
    for (xIMetaClass const* pClass : g_oMetaClassLister.GetMetaClasses())
    {
        // Passes over null entries and classes the loader already finds an info for, so none is
        // entered twice.
        if (!pClass || loader.FindMetaClassSaveInfoFromId(pClass->GetId(), nullptr))
            continue;
        xCMetaClassSaveInfo oInfo(*pClass);
        // Only the minor is replaced, cut to 16 bits; the rest stays as built from the class.
        if (pClass->GetId() == classId)
            oInfo.m_uVersionMin = xUInt16(minor);
        rInfos.AddCopy(oInfo);
    }
}
