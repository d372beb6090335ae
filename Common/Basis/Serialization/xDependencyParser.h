// The pre-pass of the savers: walks an object graph once and collects every
// class met and every object reached through a pointer, so that the class
// table and the object table can be written before the objects.
#pragma once

#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

#include <unordered_set>

class xIMetaClass;
class xISerializable;

class xCDependencyParser : public xISerializer
{
public:
    xCDependencyParser(xCTVector<xISerializable*>& objects, xCTVector<xCMetaClassSaveInfo>& classes,
                       xISerializable* mainObject);
    ~xCDependencyParser() override;

    using xISerializer::Serialize;

    bool IsSaving() const override { return true; }
    // Never asked: classes read the file version only while loading.
    xCVersion GetFileVersion() const override { return xCVersion(1, 12); }
    void AddDebug(char const*) override {}

    // Adds the pointed object's classes; a new object joins the list and
    // the pending stack, its fields are visited later.
    bool Serialize(xISerializable*& pointer, char const* name) override;
    // Adds the object's classes and visits its fields now.
    bool Serialize(xISerializable& object, char const* name) override;
    bool Serialize(int&, char const*) override { return true; }
    bool Serialize(unsigned int&, char const*) override { return true; }
    bool Serialize(long long&, char const*) override { return true; }
    bool Serialize(unsigned long long&, char const*) override { return true; }
    bool Serialize(float&, char const*) override { return true; }
    bool Serialize(bool&, char const*) override { return true; }
    bool Serialize(unsigned char&, char const*) override { return true; }
    bool Serialize(xCTString<char>&, char const*) override { return true; }
    bool Serialize(xCTString<wchar_t>&, char const*) override { return true; }
    bool Serialize(char*, unsigned, char const*) override { return true; }
    bool Serialize(wchar_t*, unsigned, char const*) override { return true; }
    bool Serialize(void*, unsigned, char const*) override { return true; }

    bool HasPending() const { return !m_vpPending.IsEmpty(); }
    // Visits the last pending object.
    bool ContinueParsing();
    bool ContainsClassInfo(xUInt32 classId) const;
    // The class and its super classes, up to the first one already listed.
    void AddMetaClassIfNeeded(xIMetaClass const& metaClass);

private:
    xCTVector<xISerializable*>& m_rvpObjects;
    xCTVector<xCMetaClassSaveInfo>& m_rvoClasses;
    xCTVector<xISerializable*> m_vpPending;
    xISerializable* m_pMain;
    // The objects of the list, for a constant-time check on each pointer.
    std::unordered_set<xISerializable const*> m_oListed;
};
