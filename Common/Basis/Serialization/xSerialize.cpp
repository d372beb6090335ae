// The per-type serialisation functions of the kernel value types, bit
// vectors, shared strings, enumerations and variants, and the helpers of
// the vector forms.
#include "Common/Basis/Serialization/xSerialize.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Editing/xTextSerializationAccess.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Basis/Reflection/xVersion.h"
#include "Common/Kernel/Containers/xBitsVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Strings/xSharedString.h"
#include "Common/Kernel/Values/xUniqueId.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cstdio>

namespace
{
// Breaks values down into typed serializer operations, with the same calls in the same order for
// saving and loading, so that order is the stored format and a change to it makes existing data
// unreadable. Functions ask IsSaving where the directions differ, mainly to validate counts before
// allocating and to put a value together from what was read. A false result stops the enclosing
// value, which may by then be partly loaded. The helpers at the end serve the vector templates,
// which take the count first, then the elements, then a trailer for the old layout.
bool _SerializeWidened(xISerializer& serializer, xUInt16& value, char const* name)
{
    // The 16-bit value travels as a 32-bit one; the cast back keeps its low 16 bits.
    unsigned int uValue = value;
    bool const bResult = serializer.Serialize(uValue, name);
    value = static_cast<xUInt16>(uValue);
    return bResult;
}

void _LogError(xISerializer& serializer, char const* what)
{
    xCTString<char> sText;
    // Copied into a string of its own so that %s gets terminated text.
    xCTString<char> const sSource(serializer.GetDebugDataSourceName());
    sText.Print("Serialization: %s (%s)", what, sSource.Sz());
    xLogText(xSLogLevel::Error, "xSerialize", sText.Sz());
}
} // namespace

bool xSTSerialize<xCColor>::Serialize(xISerializer& serializer, xCColor& value, char const*)
{
    // The chain stops at the first failure, so when loading, the components after it keep their
    // former values.
    return serializer.Serialize(value.m_fR, nullptr) && serializer.Serialize(value.m_fG, nullptr) &&
           serializer.Serialize(value.m_fB, nullptr) && serializer.Serialize(value.m_fA, nullptr);
}

bool xSTSerialize<xCDate>::Serialize(xISerializer& serializer, xCDate& value, char const*)
{
    // The day of the week is stored before the day of the month. The eight parts take one 32-bit
    // operation each.
    return _SerializeWidened(serializer, value.m_uYear, nullptr) && _SerializeWidened(serializer, value.m_uMonth, nullptr) &&
           _SerializeWidened(serializer, value.m_uDayOfWeek, nullptr) && _SerializeWidened(serializer, value.m_uDay, nullptr) &&
           _SerializeWidened(serializer, value.m_uHour, nullptr) && _SerializeWidened(serializer, value.m_uMinute, nullptr) &&
           _SerializeWidened(serializer, value.m_uSecond, nullptr) &&
           _SerializeWidened(serializer, value.m_uMillisecond, nullptr);
}

bool xSTSerialize<xCUniqueId>::Serialize(xISerializer& serializer, xCUniqueId& value, char const*)
{
    // The four little-endian words of the identifier's 16 bytes.
    auto fWord = [&](unsigned first) {
        // The first byte goes lowest: bytes 01 02 03 04 give 0x04030201.
        return xUInt32(value.m_au8Data4[first]) | xUInt32(value.m_au8Data4[first + 1]) << 8 |
               xUInt32(value.m_au8Data4[first + 2]) << 16 | xUInt32(value.m_au8Data4[first + 3]) << 24;
    };
    // The two 16-bit parts share the second word, the first of them in the low half: 0x1234 and
    // 0x5678 give 0x56781234.
    unsigned int auWords[4] = {value.m_u32Data1, xUInt32(value.m_u16Data2) | xUInt32(value.m_u16Data3) << 16, fWord(0),
                               fWord(4)};
    bool const bResult = serializer.Serialize(auWords[0], "m_u32Val1") && serializer.Serialize(auWords[1], "m_u32Val2") &&
                         serializer.Serialize(auWords[2], "m_u32Val3") && serializer.Serialize(auWords[3], "m_u32Val4");
    // This also runs after a failed read; words that were not reached still hold the parts of the
    // old value, so those come back unchanged.
    if (!serializer.IsSaving())
    {
        value.m_u32Data1 = auWords[0];
        value.m_u16Data2 = xUInt16(auWords[1]);
        value.m_u16Data3 = xUInt16(auWords[1] >> 16);
        // Undoes fWord: for i = 5 the word is 2 + 5 / 4 = 3 and the shift is 8 * (5 % 4) = 8,
        // which is the second byte of fWord(4).
        for (unsigned i = 0; i < 8; ++i)
            value.m_au8Data4[i] = xUInt8(auWords[2 + i / 4] >> (8 * (i % 4)));
    }
    return bResult;
}

bool xSTSerialize<xCVersion>::Serialize(xISerializer& serializer, xCVersion& value, char const*)
{
    unsigned int uMajor = value.GetMajor();
    unsigned int uMinor = value.GetMinor();
    bool const bResult = serializer.Serialize(uMajor, "m_u16Major") && serializer.Serialize(uMinor, "m_u16Minor");
    // Both halves are stored as 32-bit numbers and cut back to 16 bits here.
    if (!serializer.IsSaving())
        value.Set(xUInt16(uMajor), xUInt16(uMinor));
    return bResult;
}

bool xSTSerialize<xCMetaTypeFullId>::Serialize(xISerializer& serializer, xCMetaTypeFullId& value, char const*)
{
    // Stored as a count followed by one id and one const flag per entry.
    if (serializer.IsSaving())
    {
        unsigned int uCount = value.GetCount();
        if (!serializer.Serialize(uCount, nullptr))
            return false;
        for (unsigned i = 0; i < uCount; ++i)
        {
            unsigned int uId = value.GetId(i);
            bool bConst = value.IsConst(i);
            if (!serializer.Serialize(uId, nullptr) || !serializer.Serialize(bConst, nullptr))
                return false;
        }
        return true;
    }
    // Emptied first, so a load that fails midway leaves just the entries read so far.
    value.Clear();
    unsigned int uCount = 0;
    if (!serializer.Serialize(uCount, nullptr))
        return false;
    // Tested before the loop, because the identity has a fixed capacity and the count comes from
    // the data.
    if (uCount > xCMetaTypeFullId::c_uCapacity)
    {
        _LogError(serializer, "type identity with more than 8 entries");
        return false;
    }
    for (unsigned i = 0; i < uCount; ++i)
    {
        unsigned int uId = 0;
        bool bConst = false;
        if (!serializer.Serialize(uId, nullptr) || !serializer.Serialize(bConst, nullptr))
            return false;
        value.Append(uId, bConst);
    }
    return true;
}

bool xSTSerialize<xCVariant>::Serialize(xISerializer& serializer, xCVariant& value, char const*)
{
    // A variant is stored as a word written as 0, a flag for having a value, the type identity and
    // then the value itself.
    unsigned int uWord = 0;
    if (!serializer.Serialize(uWord, nullptr))
        return false;
    bool bHasValue = !value.IsEmpty();
    if (!serializer.Serialize(bHasValue, nullptr))
        return false;
    if (!bHasValue)
        return true;
    xCMetaTypeFullId oFullId;
    if (serializer.IsSaving())
    {
        xIMetaType const* pType = value.GetType();
        if (!pType)
            return false;
        pType->AppendId(oFullId);
        // Loading finds the type through this same lookup, so a type it cannot find is refused
        // while saving.
        if (!xCMetaClassLister::GrabInstance().FindMetaClassByFullId(oFullId))
            return false;
        if (!xSTSerialize<xCMetaTypeFullId>::Serialize(serializer, oFullId, nullptr))
            return false;
        xITextSerializationAccess const* pAccess = xFindTextSerializationAccess(*pType);
        if (!pAccess)
            return false;
        return pAccess->Serialize(serializer, xCSubject(value, pType->GetDefaultAspect(), 0), "Value");
    }
    if (!xSTSerialize<xCMetaTypeFullId>::Serialize(serializer, oFullId, nullptr))
        return false;
    xIMetaType const* pType = xCMetaClassLister::GrabInstance().FindMetaClassByFullId(oFullId);
    if (!pType)
    {
        _LogError(serializer, "variant of an unknown type");
        return false;
    }
    xITextSerializationAccess const* pAccess = xFindTextSerializationAccess(*pType);
    if (!pAccess)
        return false;
    void* pObject = pType->CreateObject();
    if (!pObject)
        return false;
    // The new object is filled through a temporary variant, and the target receives it after the
    // read has succeeded, so a failed read leaves the target's old value in place.
    xCVariant oView;
    oView.Construct(pObject, *pType, false);
    if (!pAccess->Serialize(serializer, xCSubject(oView, pType->GetDefaultAspect(), 0), "Value"))
    {
        // The temporary lets go of the object before it is destroyed.
        oView._Forget();
        pType->DestroyObject(pObject);
        return false;
    }
    oView._Forget();
    value.Construct(pObject, *pType, true);
    return true;
}

namespace
{
void LogTooLong(xISerializer const& serializer, char const* what)
{
    xCTStr<char> const sSource = serializer.GetDebugDataSourceName();
    xLog(xSLogLevel::Error, "xSerialize", "%.*s: %s too long", int(sSource.GetLength()), sSource.Sz(), what);
}
} // namespace

bool _xSerializeBitsVector(xISerializer& serializer, xCBitsVector& value, char const*)
{
    serializer.AddDebug("xCBitsVector");
    unsigned int uBits = value.GetLength();
    if (!serializer.Serialize(uBits, "BitsCount"))
        return false;
    if (uBits == 0)
        return true;
    if (!serializer.IsSaving())
    {
        // A damaged count must not allocate without bound.
        if (uBits > c_u32MaxSerializedLength * 8u)
        {
            LogTooLong(serializer, "bit vector");
            return false;
        }
        // Sized before the read, since both the destination and the byte count passed below depend
        // on the length.
        value.SetLength(uBits);
    }
    return serializer.Serialize(value.GetData(), value.GetByteCount(), "Bytes");
}

// Stored as a word written as 0, the length, the checksum, and the characters with their
// terminator. "abc" gives 0, 3, the checksum and 4 characters. An empty string ends after the
// length, with no checksum or characters, and both directions rely on that.
template <class T>
bool _xSerializeSharedString(xISerializer& serializer, xCTSharedString<T>& value, char const*)
{
    unsigned int uWord = 0;
    if (!serializer.Serialize(uWord, nullptr))
        return false;
    unsigned int uLength = value.GetLength();
    if (!serializer.Serialize(uLength, nullptr))
        return false;
    if (serializer.IsSaving())
    {
        if (uLength == 0)
            return true;
        unsigned long long u64Crc = value.GetCrc();
        // Savers only read the characters.
        return serializer.Serialize(u64Crc, nullptr) &&
               serializer.Serialize(const_cast<T*>(value.Sz()), uLength + 1, "Buffer");
    }
    if (uLength == 0)
    {
        value.Clear();
        return true;
    }
    // Checked before the buffer is sized; the limit also keeps uLength + 1 from wrapping to 0.
    if (uLength > c_u32MaxSerializedLength)
    {
        LogTooLong(serializer, "shared string");
        return false;
    }
    unsigned long long u64Crc = 0;
    if (!serializer.Serialize(u64Crc, nullptr))
        return false;
    xCTVector<T> vBuffer;
    vBuffer.SetLength(uLength + 1, true);
    // The buffer has room for the characters and their terminator.
    if (!serializer.Serialize(vBuffer.GetData(), uLength + 1, "Buffer"))
        return false;
    // The terminator is set here, whatever the data held in that place.
    vBuffer[uLength] = T(0);
    // The target is assigned after the whole record was read, so a failure above leaves its old
    // string.
    value = xCTSharedString<T>(xCTStr<T>(vBuffer.GetData(), nullptr, uLength, false, true));
    return true;
}

// The header declares this template without its body, so other source files can link against just
// the character types instantiated here.
template bool _xSerializeSharedString<char>(xISerializer&, xCTSharedString<char>&, char const*);
template bool _xSerializeSharedString<wchar_t>(xISerializer&, xCTSharedString<wchar_t>&, char const*);

bool xSTSerialize<xCTSharedString<char>>::Serialize(xISerializer& serializer, xCTSharedString<char>& value,
                                                    char const* name)
{
    return _xSerializeSharedString<char>(serializer, value, name);
}

bool xSTSerialize<xCTSharedString<wchar_t>>::Serialize(xISerializer& serializer, xCTSharedString<wchar_t>& value,
                                                       char const* name)
{
    return _xSerializeSharedString<wchar_t>(serializer, value, name);
}

// Takes the range to match the signature of _xLoadEnumValue and does not check it.
bool _xSaveEnumValue(xISerializer& serializer, int& value, char const* name, int, int)
{
    return serializer.Serialize(value, name);
}

bool _xLoadEnumValue(xISerializer& serializer, int& value, char const* name, int lowest, int end)
{
    if (!serializer.Serialize(value, name))
        return false;
    // The end is exclusive: with lowest 0 and end 4, a stored 3 is accepted and a stored 4 gives
    // false.
    return lowest <= value && value < end;
}

// Returns a pointer into the caller's buffer, so the name is valid until that buffer is reused or
// goes away. The vector loops reuse one buffer for their elements.
char const* _xFormatSerializeElementName(_xSSerializeElementName& out, char const* prefix, unsigned index)
{
    // Written by hand: vectors name every element, and printf dominated their cost.
    char acDigits[12];
    unsigned uDigits = 0;
    // Digits come out lowest first: 12 gives '2', then '1'. The loop body runs at least once, so
    // index 0 still yields a digit, and a 32-bit index needs at most 10 of the 12 places.
    do
    {
        acDigits[uDigits++] = char('0' + index % 10);
        index /= 10;
    } while (index);
    // The 3 stands for the two brackets and the terminator. With index 12 the prefix may take 96 -
    // 2 - 3 = 91 characters, which fills the buffer exactly; a longer prefix is cut and the index
    // stays whole.
    unsigned const uRoom = unsigned(sizeof(out.m_acText)) - uDigits - 3;
    unsigned uLength = 0;
    while (prefix[uLength] && uLength < uRoom)
    {
        out.m_acText[uLength] = prefix[uLength];
        ++uLength;
    }
    out.m_acText[uLength++] = '[';
    // Taken from the end, which restores the reading order: prefix "Vector" and index 12 give
    // "Vector[12]".
    while (uDigits)
        out.m_acText[uLength++] = acDigits[--uDigits];
    out.m_acText[uLength++] = ']';
    out.m_acText[uLength] = 0;
    return out.m_acText;
}

void _xFormatSerializeElementName(xCTString<char>& out, char const* format, char const* prefix, unsigned index)
{
    // The format must match: a string and then an int with a prefix, a single int without one.
    if (prefix)
        out.Print(format, prefix, int(index));
    else
        out.Print(format, int(index));
}

bool _xLoadSerializedVectorCount(xISerializer& serializer, unsigned& count, bool& hasTrailer)
{
    hasTrailer = false;
    if (!serializer.Serialize(count, "") && !serializer.Serialize(count, ""))
        return false;
    // The block marker in the place of the count is what tells the old layout from the plain one.
    if (count == xISerializer::ms_uBeginBlock)
    {
        // The old layout framed the vector like an object: its class
        // header, one or two classes of a name and two words.
        xCTString<char> sClass;
        unsigned int uWord = 0;
        if (!serializer.Serialize(sClass, "") || !serializer.Serialize(uWord, "") || !serializer.Serialize(uWord, ""))
            return false;
        // The root class name ends the header. If it comes first there is one class; any other
        // name means that a second class follows, which is read without looking at its name.
        if (!(sClass == xCTStr<char>("xISerializable")))
            if (!serializer.Serialize(sClass, "") || !serializer.Serialize(uWord, "") || !serializer.Serialize(uWord, ""))
                return false;
        // In the old layout the real count stands behind the header and replaces the marker.
        if (!serializer.Serialize(count, ""))
            return false;
        hasTrailer = true;
    }
    // Applies to both layouts and comes before the caller sizes its vector. A count of exactly
    // 1000000 still passes.
    if (count > c_uSerializeMaxVectorCount)
    {
        _LogError(serializer, "vector count above 1000000");
        return false;
    }
    return true;
}

void _xLoadSerializedVectorTrailer(xISerializer& serializer)
{
    unsigned int uWord = 0;
    // Moves past the closing word of the old layout. The elements are complete by now, so the
    // outcome does not affect the vector.
    serializer.Serialize(uWord, "");
}

// Returns false so that the element function can log and fail in a single return statement.
bool _xLogSerializedElementMismatch(xISerializable const&)
{
    xLogText(xSLogLevel::Error, "xSerialize", "Serialization: vector element of an unexpected class");
    return false;
}

// Called once per list after xTakeLoadedObjects has finished its loop, however many objects were
// removed.
void _xLogUntakenObject()
{
    xLogText(xSLogLevel::Error, "xSerialize", "Serialization: an owned list names the object being read or an object owned already");
}
