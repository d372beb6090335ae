// Checks an object's class chain against a class table read from the data
// (the binary and the text formats both record one): pairs each class, most
// derived first, with the recorded entry it expects next and registers the
// recorded versions.
#pragma once

#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xISerializable;
class xISerializer;

class xCClassInfoLoaderHarvester : public xIClassInfoHarvester
{
public:
    // expectedId: the id of the table entry recorded for the object's own class.
    xCClassInfoLoaderHarvester(xISerializer& serializer, xISerializable& object, xUInt32 expectedId);

    // False refuses the object: no entry for the expected id, a change the
    // object's hook could not reconcile, or a recorded version the class
    // cannot read (another major, or a greater minor).
    bool OnNewClass(xCTStr<char> const& name, xUInt32 id, xUInt32 major, xUInt32 minor) override;

    bool IsStopped() const { return m_bStop; }
    // Whether the object's hook was asked to reconcile a class.
    bool HasChangedClasses() const { return m_bChanged; }
    xUInt32 GetExpectedId() const { return m_u32ExpectedId; }

private:
    xISerializer& m_rSerializer;
    xISerializable& m_rObject;
    bool m_bStop = false;
    bool m_bChanged = false;
    int m_iSkipCount = 0;
    xUInt32 m_u32ExpectedId;
};
