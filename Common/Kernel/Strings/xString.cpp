// The growable string, and the view operations that produce strings.
#include "Common/Kernel/Strings/xString.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xStrFunctions.h"
#include "Common/Kernel/Strings/xUnicode.h"
#include "Common/Kernel/Containers/xVector.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace
{
// Beyond this a length no longer fits the length word (and a wide buffer's
// byte size no longer fits 32 bits).
constexpr unsigned c_uMaxCapacity = 0x3FFFFFFEu;

char ToLowerChar(char ch)
{
    return char(std::tolower(static_cast<unsigned char>(ch)));
}
wchar_t ToLowerChar(wchar_t ch)
{
    return wchar_t(std::towlower(static_cast<wint_t>(ch)));
}
char ToUpperChar(char ch)
{
    return char(std::toupper(static_cast<unsigned char>(ch)));
}
wchar_t ToUpperChar(wchar_t ch)
{
    return wchar_t(std::towupper(static_cast<wint_t>(ch)));
}

char ConvertChar(char, wchar_t ch)
{
    return xChrWideToAscii(ch);
}
wchar_t ConvertChar(wchar_t, char ch)
{
    return xChrAsciiToWide(ch);
}

// The formatted length when it fits in room characters (plus the terminating
// zero), -1 when the buffer is too small, -2 when the arguments cannot be
// encoded. vswprintf answers -1 for both failures: a text cut short leaves no
// terminating zero, whereas an encoding error before the end of the room
// sets EILSEQ or terminates what was written; an error beyond the room shows
// up once the buffer has grown past it.
int FormatInto(char* buffer, unsigned room, char const* format, va_list args)
{
    va_list oArgs;
    va_copy(oArgs, args);
    int const iLength = std::vsnprintf(buffer, std::size_t(room) + 1, format, oArgs);
    va_end(oArgs);
    if (iLength < 0)
        return -2;
    return unsigned(iLength) <= room ? iLength : -1;
}
int FormatInto(wchar_t* buffer, unsigned room, wchar_t const* format, va_list args)
{
    std::wmemset(buffer, L'#', std::size_t(room) + 1);
    va_list oArgs;
    va_copy(oArgs, args);
    errno = 0;
    int const iLength = std::vswprintf(buffer, std::size_t(room) + 1, format, oArgs);
    int const iError = errno;
    va_end(oArgs);
    if (iLength >= 0)
        return iLength;
    if (iError == EILSEQ || std::wmemchr(buffer, 0, std::size_t(room) + 1) != nullptr)
        return -2;
    return -1;
}
} // namespace

// ---------------------------------------------------------------------------
// Storage

template <class T>
bool xCTString<T>::_IsInBuffer(T const* p) const
{
    if (_IsShared())
        return false;
    xUIntPtr const uAt = reinterpret_cast<xUIntPtr>(p);
    xUIntPtr const uStart = reinterpret_cast<xUIntPtr>(this->m_pText);
    return uAt >= uStart && uAt <= uStart + xUIntPtr(m_uCapacity) * sizeof(T);
}

template <class T>
xCTStr<T> xCTString<T>::_KeepAside(xCTStr<T> const& text, xCTString& keep) const
{
    if (!_IsInBuffer(text.Sz()))
        return text;
    keep._Assign(xCTStr<T>(text.Sz(), nullptr, text.GetLength(), false, true));
    return keep;
}

template <class T>
void xCTString<T>::_Release()
{
    if (!_IsShared())
        xCBasicAllocator::Deallocate(_GetBuffer());
}

template <class T>
void xCTString<T>::_MakeSharedEmpty()
{
    _Release();
    this->m_pText = _xGetEmptyText<T>();
    this->m_uLengthWord = xCTStr<T>::c_uConstBit;
    m_uCapacity = 0;
}

// A constant text is shared only when it ends at its length: a constant view
// cut short of its text's end is copied, so the string stays terminated.
template <class T>
static bool _xIsShareable(xCTStr<T> const& text)
{
    return text.IsConst() && text.Sz()[text.GetLength()] == 0;
}

template <class T>
void xCTString<T>::_InitFrom(xCTStr<T> const& text)
{
    if (_xIsShareable(text))
    {
        this->m_pText = text.Sz();
        this->m_uLengthWord = xCTStr<T>::c_uConstBit | text.GetLength();
        return;
    }
    unsigned const uLength = text.GetLength();
    unsigned const uCapacity = uLength > c_uMinCapacity ? uLength : c_uMinCapacity;
    T* const pBuffer = static_cast<T*>(xCBasicAllocator::Allocate((uCapacity + 1) * sizeof(T), c_uAlignment));
    std::char_traits<T>::copy(pBuffer, text.Sz(), uLength);
    pBuffer[uLength] = 0;
    this->m_pText = pBuffer;
    this->m_uLengthWord = uLength;
    m_uCapacity = uCapacity;
}

template <class T>
T* xCTString<T>::_Reserve(unsigned n, bool always)
{
    if (_IsShared())
    {
        unsigned const uCapacity = n > c_uMinCapacity ? n : c_uMinCapacity;
        T* const pBuffer = static_cast<T*>(xCBasicAllocator::Allocate((uCapacity + 1) * sizeof(T), c_uAlignment));
        // A length beyond the new capacity is cut, so the length never runs
        // past the buffer.
        unsigned const uKeep = this->GetLength() < uCapacity ? this->GetLength() : uCapacity;
        std::char_traits<T>::copy(pBuffer, this->m_pText, uKeep);
        pBuffer[uKeep] = 0;
        this->m_pText = pBuffer;
        this->m_uLengthWord = uKeep;
        m_uCapacity = uCapacity;
        return pBuffer;
    }
    if (always || m_uCapacity < n)
    {
        unsigned const uCapacity = n > 2 * m_uCapacity ? n : 2 * m_uCapacity;
        this->m_pText = static_cast<T*>(
            xCBasicAllocator::Reallocate(_GetBuffer(), (uCapacity + 1) * sizeof(T), c_uAlignment));
        m_uCapacity = uCapacity;
    }
    return _GetBuffer();
}

template <class T>
T* xCTString<T>::Resize(unsigned n)
{
    if (n == 0)
    {
        _MakeSharedEmpty();
        return nullptr;
    }
    return _Reserve(n, false);
}

template <class T>
T* xCTString<T>::_Grow(unsigned n)
{
    return _Reserve(n, true);
}

template <class T>
T* xCTString<T>::UnConstBuffer()
{
    if (_IsShared())
        return _Reserve(this->GetLength(), false);
    return _GetBuffer();
}

// Keeps the first length characters; none gives the shared empty text. A
// text sharing constant characters is copied first: those are never written.
template <class T>
void xCTString<T>::_CutTo(unsigned length)
{
    if (length == 0)
        Resize(0);
    else
    {
        if (_IsShared() && length <= this->GetLength())
            UnConstBuffer();
        _SetLength(length);
    }
}

template <class T>
void xCTString<T>::_SetLength(unsigned length)
{
    if (_IsShared())
    {
        if (length != 0)
            xFATAL_STOP();
        _MakeSharedEmpty();
        return;
    }
    if (length > m_uCapacity)
        xFATAL_STOP();
    _GetBuffer()[length] = 0;
    this->m_uLengthWord = length;
}

// ---------------------------------------------------------------------------
// Assignment and appending

template <class T>
void xCTString<T>::_Assign(xCTStr<T> const& text)
{
    if (_xIsShareable(text))
    {
        if (&text == this)
            return;
        T const* const pText = text.Sz();
        unsigned const uLength = text.GetLength();
        _Release();
        this->m_pText = pText;
        this->m_uLengthWord = xCTStr<T>::c_uConstBit | uLength;
        m_uCapacity = 0;
        return;
    }
    unsigned const uLength = text.GetLength();
    if (uLength == 0)
    {
        Resize(0);
        return;
    }
    // A text inside the own buffer is no longer than the capacity, so the
    // buffer stays where it is; the move copes with the overlap.
    T const* const pSource = text.Sz();
    T* const pBuffer = Resize(uLength);
    std::char_traits<T>::move(pBuffer, pSource, uLength);
    pBuffer[uLength] = 0;
    this->m_uLengthWord = uLength;
}

template <class T>
void xCTString<T>::_Assign(xCTStr<xOtherChar> const& text)
{
    unsigned const uLength = text.GetLength();
    if (uLength == 0)
    {
        Resize(0);
        return;
    }
    T* const pBuffer = Resize(uLength);
    for (unsigned i = 0; i < uLength; ++i)
        pBuffer[i] = ConvertChar(T(), text.Sz()[i]);
    pBuffer[uLength] = 0;
    this->m_uLengthWord = uLength;
}

template <class T>
void xCTString<T>::_AppendChars(T const* text, unsigned length)
{
    if (length == 0)
        return;
    unsigned const uLength = this->GetLength();
    // Appending a part of itself: the buffer may move while it grows.
    bool const bInside = _IsInBuffer(text);
    std::size_t const uOffset = bInside ? std::size_t(text - this->m_pText) : 0;
    T* const pBuffer = Resize(uLength + length);
    std::char_traits<T>::copy(pBuffer + uLength, bInside ? pBuffer + uOffset : text, length);
    pBuffer[uLength + length] = 0;
    this->m_uLengthWord = uLength + length;
}

template <class T>
void xCTString<T>::_AddStrGrowing(xCTStr<T> const& text)
{
    if (text.GetLength() == 0)
        return;
    if (this->GetLength() == 0 && _xIsShareable(text))
    {
        _Assign(text);
        return;
    }
    _AppendChars(text.Sz(), text.GetLength());
}

template <class T>
void xCTString<T>::_AddStr(xCTStr<xOtherChar> const& text)
{
    unsigned const uAdded = text.GetLength();
    if (uAdded == 0)
        return;
    unsigned const uLength = this->GetLength();
    T* const pBuffer = Resize(uLength + uAdded);
    for (unsigned i = 0; i < uAdded; ++i)
        pBuffer[uLength + i] = ConvertChar(T(), text.Sz()[i]);
    pBuffer[uLength + uAdded] = 0;
    this->m_uLengthWord = uLength + uAdded;
}

template <class T>
void xCTString<T>::_AddChar(xOtherChar ch)
{
    _AddChar(ConvertChar(T(), ch));
}

template <class T>
template <class F>
void xCTString<T>::_AssignTexts(unsigned count, F const& at)
{
    unsigned uTotal = 0;
    bool bInside = false;
    for (unsigned i = 0; i < count; ++i)
    {
        uTotal += at(i).GetLength();
        bInside = bInside || _IsInBuffer(at(i).Sz());
    }
    if (uTotal == 0)
    {
        Resize(0);
        return;
    }
    if (bInside)
    {
        // Joining parts of itself: build aside, then take the result.
        xCTString oJoined;
        oJoined._AssignTexts(count, at);
        _Assign(xCTStr<T>(oJoined.Sz(), nullptr, oJoined.GetLength(), false, true));
        return;
    }
    T* pOut = Resize(uTotal);
    for (unsigned i = 0; i < count; ++i)
    {
        std::char_traits<T>::copy(pOut, at(i).Sz(), at(i).GetLength());
        pOut += at(i).GetLength();
    }
    *pOut = 0;
    this->m_uLengthWord = uTotal;
}

template <class T>
void xCTString<T>::_Assign(xCTStr<T> const* const* texts, unsigned count)
{
    _AssignTexts(count, [texts](unsigned i) -> xCTStr<T> const& { return *texts[i]; });
}

template <class T>
void xCTString<T>::_Assign(xCTStr<T> const* texts, unsigned count, unsigned stride)
{
    unsigned char const* const pFirst = reinterpret_cast<unsigned char const*>(texts);
    _AssignTexts(count, [pFirst, stride](unsigned i) -> xCTStr<T> const& {
        return *reinterpret_cast<xCTStr<T> const*>(pFirst + std::size_t(i) * stride);
    });
}

template <class T>
void xCTString<T>::Concat(T separator, xCTBuffer<xCTString<T>> const& parts)
{
    unsigned const uCount = parts.GetCount();
    if (uCount == 0)
    {
        Resize(0);
        return;
    }
    if (uCount == 1)
    {
        _Assign(parts[0]);
        return;
    }
    unsigned uTotal = uCount - 1;
    for (unsigned i = 0; i < uCount; ++i)
    {
        uTotal += parts[i].GetLength();
        if (&parts[i] == this)
        {
            // Joining itself: build aside, then take the result.
            xCTString oJoined;
            oJoined.Concat(separator, parts);
            _Assign(xCTStr<T>(oJoined.Sz(), nullptr, oJoined.GetLength(), false, true));
            return;
        }
    }
    T* pOut = Resize(uTotal);
    for (unsigned i = 0; i < uCount; ++i)
    {
        if (i != 0)
            *pOut++ = separator;
        std::char_traits<T>::copy(pOut, parts[i].Sz(), parts[i].GetLength());
        pOut += parts[i].GetLength();
    }
    *pOut = 0;
    this->m_uLengthWord = uTotal;
}

template <class T>
unsigned xCTString<T>::AddUtf8(char const* utf8, T fallback, unsigned* firstError)
{
    unsigned uFirstError = xCt::uMax;
    unsigned uErrorCount = 0;
    if (utf8[0] != 0)
        xSUnicode::ConvertFromUtf8(utf8, fallback, uFirstError, uErrorCount, *this);
    if (firstError)
        *firstError = uFirstError;
    return uErrorCount;
}

// ---------------------------------------------------------------------------
// Removal and replacement

template <class T>
void xCTString<T>::Remove(unsigned index)
{
    unsigned const uLength = this->GetLength();
    if (index >= uLength)
        xFATAL_STOP();
    if (uLength == 1)
    {
        Resize(0);
        return;
    }
    T* const pBuffer = UnConstBuffer();
    std::char_traits<T>::move(pBuffer + index, pBuffer + index + 1, uLength - index);
    this->m_uLengthWord = uLength - 1;
}

template <class T>
void xCTString<T>::RemoveRange(unsigned index, unsigned count)
{
    if (count == 0)
        return;
    unsigned const uLength = this->GetLength();
    if (count > uLength || index > uLength - count)
        xFATAL_STOP();
    if (count == uLength)
    {
        Resize(0);
        return;
    }
    T* const pBuffer = UnConstBuffer();
    std::char_traits<T>::move(pBuffer + index, pBuffer + index + count, uLength - index - count + 1);
    this->m_uLengthWord = uLength - count;
}

template <class T>
unsigned xCTString<T>::RemoveAny(T ch)
{
    unsigned const uLength = this->GetLength();
    unsigned uFirst = 0;
    while (uFirst < uLength && this->m_pText[uFirst] != ch)
        ++uFirst;
    if (uFirst == uLength)
        return 0;
    T* const pBuffer = UnConstBuffer();
    unsigned uOut = uFirst;
    for (unsigned i = uFirst; i < uLength; ++i)
        if (pBuffer[i] != ch)
            pBuffer[uOut++] = pBuffer[i];
    unsigned const uRemoved = uLength - uOut;
    _CutTo(uOut);
    return uRemoved;
}

template <class T>
unsigned xCTString<T>::_RemoveAny(xCTStr<T> const& text, bool (*match)(T const* at, T const* text, unsigned length))
{
    unsigned const uWord = text.GetLength();
    unsigned const uLength = this->GetLength();
    if (uWord == 0 || uWord > uLength)
        return 0;
    unsigned uFirst = 0;
    while (uFirst + uWord <= uLength && !match(this->m_pText + uFirst, text.Sz(), uWord))
        ++uFirst;
    if (uFirst + uWord > uLength)
        return 0;
    // The removals below overwrite the buffer: a word taken from it is kept aside.
    xCTString oKeep;
    T const* const pWord = _KeepAside(text, oKeep).Sz();
    T* const pBuffer = UnConstBuffer();
    unsigned uRemoved = 0;
    unsigned uOut = uFirst;
    unsigned i = uFirst;
    while (i < uLength)
    {
        if (i + uWord <= uLength && match(pBuffer + i, pWord, uWord))
        {
            i += uWord;
            ++uRemoved;
        }
        else
            pBuffer[uOut++] = pBuffer[i++];
    }
    _CutTo(uOut);
    return uRemoved;
}

template <class T>
unsigned xCTString<T>::Replace(T from, T to)
{
    unsigned const uLength = this->GetLength();
    unsigned uCount = 0;
    T* pBuffer = nullptr;
    for (unsigned i = 0; i < uLength; ++i)
    {
        if (this->m_pText[i] != from)
            continue;
        if (!pBuffer)
            pBuffer = UnConstBuffer();
        pBuffer[i] = to;
        ++uCount;
    }
    return uCount;
}

namespace
{
// Appends text to out with every non-overlapping occurrence of from (left to
// right) replaced by to; returns the number of replacements. out must not
// hold any of the three texts.
template <class T>
unsigned AppendReplaced(xCTStr<T> const& text, xCTStr<T> const& from, xCTStr<T> const& to, xCTString<T>& out)
{
    T const* const pText = text.Sz();
    unsigned const uLength = text.GetLength();
    unsigned const uFrom = from.GetLength();
    unsigned uCount = 0;
    unsigned uRun = 0;
    unsigned i = 0;
    while (uFrom != 0 && i + uFrom <= uLength)
    {
        if (std::char_traits<T>::compare(pText + i, from.Sz(), uFrom) != 0)
        {
            ++i;
            continue;
        }
        out._AddStr(xCTStr<T>(pText + uRun, nullptr, i - uRun, false, true));
        out._AddStr(to);
        i += uFrom;
        uRun = i;
        ++uCount;
    }
    out._AddStr(xCTStr<T>(pText + uRun, nullptr, uLength - uRun, false, true));
    return uCount;
}
} // namespace

template <class T>
unsigned xCTString<T>::Replace(xCTStr<T> const& from, xCTStr<T> const& to)
{
    if (from.GetLength() == 0)
        return 0;
    xCTString oOut;
    unsigned const uCount = AppendReplaced<T>(*this, from, to, oOut);
    if (uCount != 0)
        _Assign(oOut);
    return uCount;
}

template <class T>
void xCTStr<T>::Replace(xCTStr const& from, xCTStr const& to, xCTString<T>& out) const
{
    if (out._IsInBuffer(m_pText) || out._IsInBuffer(from.m_pText) || out._IsInBuffer(to.m_pText))
    {
        xCTString<T> oOut;
        AppendReplaced(*this, from, to, oOut);
        out._AddStr(oOut);
        return;
    }
    AppendReplaced(*this, from, to, out);
}

template <class T>
void xCTStr<T>::Split(T separator, xCTVector<xCTString<T>, xCBasicAllocator, 0u>& parts, bool keepEmpty) const
{
    // Emptying parts would free a text that one of them holds.
    xCTString<T> oKeep;
    xCTStr oText(*this);
    for (xCTString<T> const& oPart : parts)
        if (oPart._IsInBuffer(m_pText))
        {
            oKeep._Assign(xCTStr(m_pText, nullptr, GetLength(), false, true));
            oText = oKeep;
            break;
        }
    parts.Clear();

    T const* const pText = oText.m_pText;
    unsigned const uLength = oText.GetLength();
    unsigned uField = 0;
    for (unsigned i = 0; i <= uLength; ++i)
    {
        if (i < uLength && pText[i] != separator)
            continue;
        if (keepEmpty || i != uField)
            parts.Add()._Assign(xCTStr(pText + uField, nullptr, i - uField, false, true));
        uField = i + 1;
    }
}

template <class T>
void xCTString<T>::ReplaceEnd(xCTStr<T> const& tail, xCTStr<T> const& with)
{
    unsigned const uTail = tail.GetLength();
    if (uTail == 0 || uTail > this->GetLength())
    {
        _AddStr(with);
        return;
    }
    xCTString oKeep;
    xCTStr<T> const oWith = _KeepAside(with, oKeep);
    RemoveRange(this->GetLength() - uTail, uTail);
    _AddStr(oWith);
}

template <class T>
bool xCTString<T>::ReplaceEndIfIs(xCTStr<T> const& tail, xCTStr<T> const& with)
{
    if (!this->EndsWith(tail))
        return false;
    xCTString oKeep;
    xCTStr<T> const oWith = _KeepAside(with, oKeep);
    RemoveRange(this->GetLength() - tail.GetLength(), tail.GetLength());
    _AddStr(oWith);
    return true;
}

template <class T>
xCTString<T> xCTString<T>::SubStr(unsigned index, unsigned count) const
{
    unsigned const uLength = this->GetLength();
    if (index > uLength)
        xFATAL_STOP();
    unsigned const uRest = uLength - index;
    xCTString oSub;
    oSub._Assign(xCTStr<T>(this->m_pText + index, nullptr, uRest < count ? uRest : count, false, true));
    return oSub;
}

template <class T>
void xCTString<T>::ReduceToCodepointsCount(unsigned count)
{
    unsigned const uLength = this->GetLength();
    unsigned const uKeep = this->ComputeLengthForCodepointsCount(count);
    if (uKeep < uLength)
        RemoveRange(uKeep, uLength - uKeep);
}

// ---------------------------------------------------------------------------
// Case and numbers

template <class T>
void xCTString<T>::ToLower()
{
    T* const pBuffer = UnConstBuffer();
    for (unsigned i = 0, n = this->GetLength(); i < n; ++i)
        pBuffer[i] = ToLowerChar(pBuffer[i]);
}

template <class T>
void xCTString<T>::ToUpper()
{
    T* const pBuffer = UnConstBuffer();
    for (unsigned i = 0, n = this->GetLength(); i < n; ++i)
        pBuffer[i] = ToUpperChar(pBuffer[i]);
}

template <class T>
void xCTString<T>::_AddHex(xUInt64 value, unsigned digits)
{
    static char const c_acDigits[] = "0123456789abcdef";
    T aDigits[16];
    unsigned uCount = 0;
    do
    {
        aDigits[uCount++] = T(c_acDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    while (uCount < digits)
        aDigits[uCount++] = T('0');
    T aText[16];
    for (unsigned i = 0; i < uCount; ++i)
        aText[i] = aDigits[uCount - 1 - i];
    _AppendChars(aText, uCount);
}

// ---------------------------------------------------------------------------
// Formatted text

template <class T>
void xCTString<T>::_ClearForPrint()
{
    if (_IsShared())
    {
        this->m_pText = _xGetEmptyText<T>();
        this->m_uLengthWord = xCTStr<T>::c_uConstBit;
        return;
    }
    _GetBuffer()[0] = 0;
    this->m_uLengthWord = 0;
}

template <class T>
bool xCTString<T>::_AddPrint(T const* format, va_list args)
{
    unsigned const uStart = this->GetLength();
    int iLength = -1;
    if (!_IsShared())
        iLength = FormatInto(_GetBuffer() + uStart, m_uCapacity - uStart, format, args);
    if (iLength == -1)
    {
        unsigned uCapacity = m_uCapacity != 0 ? 2 * m_uCapacity : (2 * uStart > c_uMinCapacity ? 2 * uStart : c_uMinCapacity);
        for (;;)
        {
            if (uCapacity > c_uMaxCapacity)
            {
                iLength = -2;
                break;
            }
            _Grow(uCapacity);
            iLength = FormatInto(_GetBuffer() + uStart, m_uCapacity - uStart, format, args);
            if (iLength != -1)
                break;
            uCapacity = 2 * m_uCapacity;
        }
    }
    if (iLength < 0)
    {
        // Keep the old text: drop whatever the failed attempts wrote.
        if (!_IsShared())
            _GetBuffer()[uStart] = 0;
        return false;
    }
    this->m_uLengthWord = uStart + unsigned(iLength);
    return true;
}

template <class T>
bool xCTString<T>::Print(T const* format, ...)
{
    _ClearForPrint();
    va_list args;
    va_start(args, format);
    bool const bOk = _AddPrint(format, args);
    va_end(args);
    return bOk;
}

template <class T>
bool xCTString<T>::AddPrint(T const* format, ...)
{
    va_list args;
    va_start(args, format);
    bool const bOk = _AddPrint(format, args);
    va_end(args);
    return bOk;
}

// ---------------------------------------------------------------------------
// Two-letter encoding

template <class T>
void xCTString<T>::EncodeSimple16(xCTStr<char> const& bytes)
{
    unsigned const uBytes = bytes.GetLength();
    if (uBytes == 0)
        return;
    unsigned const uLength = this->GetLength();
    if constexpr (std::is_same_v<T, char>)
    {
        bool const bInside = _IsInBuffer(bytes.Sz());
        std::size_t const uOffset = bInside ? std::size_t(bytes.Sz() - this->m_pText) : 0;
        T* const pBuffer = Resize(uLength + 2 * uBytes);
        unsigned char const* const pBytes =
            reinterpret_cast<unsigned char const*>(bInside ? pBuffer + uOffset : bytes.Sz());
        xSUnicode::EncodeToSimple16(pBytes, uBytes, pBuffer + uLength);
        pBuffer[uLength + 2 * uBytes] = 0;
        this->m_uLengthWord = uLength + 2 * uBytes;
    }
    else
    {
        Resize(uLength + 2 * uBytes)[uLength] = 0;
    }
}

template <class T>
void xCTString<T>::DecodeSimple16(xCTStr<char> const& letters)
{
    unsigned const uBytes = letters.GetLength() / 2;
    if (uBytes == 0)
        return;
    unsigned const uLength = this->GetLength();
    if constexpr (std::is_same_v<T, char>)
    {
        bool const bInside = _IsInBuffer(letters.Sz());
        std::size_t const uOffset = bInside ? std::size_t(letters.Sz() - this->m_pText) : 0;
        T* const pBuffer = Resize(uLength + uBytes);
        char const* const pLetters = bInside ? pBuffer + uOffset : letters.Sz();
        xSUnicode::DecodeFromSimple16(pLetters, uBytes, pBuffer + uLength);
        pBuffer[uLength + uBytes] = 0;
        this->m_uLengthWord = uLength + uBytes;
    }
    else
    {
        Resize(uLength + uBytes)[uLength] = 0;
    }
}

template class xCTString<char>;
template class xCTString<wchar_t>;
template void xCTStr<char>::Replace(xCTStr const&, xCTStr const&, xCTString<char>&) const;
template void xCTStr<wchar_t>::Replace(xCTStr const&, xCTStr const&, xCTString<wchar_t>&) const;
template void xCTStr<char>::Split(char, xCTVector<xCTString<char>, xCBasicAllocator, 0u>&, bool) const;
template void xCTStr<wchar_t>::Split(wchar_t, xCTVector<xCTString<wchar_t>, xCBasicAllocator, 0u>&, bool) const;
