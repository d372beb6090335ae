// The engine's growable string for char and wchar_t: a text view plus a
// capacity. A text whose const bit is set is shared without a copy until the
// first change; everything else lives in a buffer of xCBasicAllocator.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Containers/xTypeSwap.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstdarg>
#include <type_traits>
#include <utility>

template <class T>
class xCTBuffer;

// The type a va_list argument has once passed by value (a pointer on this platform).
template <class V>
V _xPassByValue(V value);
using xVaListArg = decltype(_xPassByValue(std::declval<va_list&>()));

// Layout: the view's pointer and length word (pure bit clear; const bit set
// while a constant text is shared), then the capacity: the characters the owned
// buffer holds in front of its terminating zero, 0 while sharing. An owned
// buffer has a capacity of at least 15 and at least the length.
template <class T>
class xCTString : public xCTStr<T>
{
    using xOtherChar = std::conditional_t<std::is_same_v<T, char>, wchar_t, char>;
    // Only a real va_list selects the va_list forms: on this platform a
    // va_list is a pointer, and a literal 0 or nullptr must reach the
    // variadic forms as it does on the device.
    template <class L>
    static constexpr bool c_bIsVaList = std::is_same_v<L, xVaListArg>;

public:
    xCTString() : xCTStr<T>(_xGetEmptyText<T>(), nullptr, 0, true, false), m_uCapacity(0) {}
    // A constant source is shared; any other is copied into capacity max(length, 15).
    xCTString(xCTString const& other) : xCTString() { _InitFrom(other); }
    xCTString(xCTStr<T> const& text) : xCTString() { _InitFrom(text); }
    xCTString(T const* text) : xCTString() { _InitFrom(xCTStr<T>(text)); }
    xCTString(xCTString&& other) : xCTString() { xSTTypeSwap<xCTString>::Swap(*this, other); }
    ~xCTString() { _Release(); }

    xCTString& operator=(xCTString const& other)
    {
        _Assign(other);
        return *this;
    }
    xCTString& operator=(xCTStr<T> const& text)
    {
        _Assign(text);
        return *this;
    }
    xCTString& operator=(T const* text)
    {
        _Assign(xCTStr<T>(text));
        return *this;
    }
    xCTString& operator=(xCTString&& other)
    {
        xCTString oOld(static_cast<xCTString&&>(other));
        xSTTypeSwap<xCTString>::Swap(*this, oOld);
        return *this;
    }

    // Moving the pointer of an owned buffer would free the wrong block.
    xCTString& operator+=(unsigned) = delete;
    xCTString& operator++() = delete;
    void _SetConst(bool) = delete;
    void _SetEmpty() = delete;

    unsigned GetCapacity() const { return m_uCapacity; }
    void SelfCheck() const {}

    // Room for n characters by the capacity rule; returns the writable buffer
    // (the length stays: write the characters, then _SetLength). Resize(0)
    // frees the buffer, makes this the shared empty text and returns null.
    T* Resize(unsigned n);
    // The capacity rule for n characters, growing an owned buffer even when it suffices.
    T* _Grow(unsigned n);
    // Copies a shared text into a buffer of its own; returns the buffer.
    T* UnConstBuffer();
    // After Resize: sets the length and writes the terminating zero. On a
    // string that shares a text only 0 is allowed.
    void _SetLength(unsigned length);
    // Keeps the first length characters of an unshared buffer; 0 empties the string.
    void _CutTo(unsigned length);

    void _Assign(xCTStr<T> const& text);
    // Other character type: bytes widen unchanged, wide characters keep their low 8 bits; never shared.
    void _Assign(xCTStr<xOtherChar> const& text);
    void _AddStr(xCTStr<T> const& text)
    {
        unsigned const uLength = this->GetLength();
        unsigned const uAdded = text.GetLength();
        // Room in the owned buffer: nothing moves, so a text from this string stays valid.
        if (uAdded == 0 || uLength + uAdded > m_uCapacity)
        {
            _AddStrGrowing(text);
            return;
        }
        T* const pBuffer = _GetBuffer();
        std::char_traits<T>::copy(pBuffer + uLength, text.Sz(), uAdded);
        pBuffer[uLength + uAdded] = 0;
        this->m_uLengthWord = uLength + uAdded;
    }
    void _AddStr(xCTStr<xOtherChar> const& text);
    void _AddChar(T ch)
    {
        unsigned const uLength = this->GetLength();
        T* const pBuffer = uLength < m_uCapacity ? _GetBuffer() : Resize(uLength + 1);
        pBuffer[uLength] = ch;
        pBuffer[uLength + 1] = 0;
        this->m_uLengthWord = uLength + 1;
    }
    void _AddChar(xOtherChar ch);
    void Assign(xCTStr<T> const& text) { _Assign(text); }
    void AddStr(xCTStr<T> const& text) { _AddStr(text); }
    void AddChar(T ch) { _AddChar(ch); }

    // The concatenation of count texts.
    void _Assign(xCTStr<T> const* const* texts, unsigned count);
    void Set(xCTStr<T> const* const* texts, unsigned count) { _Assign(texts, count); }
    // The concatenation of count views that lie stride bytes apart.
    void _Assign(xCTStr<T> const* texts, unsigned count, unsigned stride);
    void Set(xCTStr<T> const* texts, unsigned count) { _Assign(texts, count, unsigned(sizeof(xCTStr<T>))); }
    // The parts joined by the separator; a single part is assigned as it is.
    void Concat(T separator, xCTBuffer<xCTString<T>> const& parts);
    // Appends the decoded UTF-8 text (xSUnicode::ConvertFromUtf8; a narrow
    // string converts to 8-bit text with fallback as the mode). firstError,
    // when given, receives the byte offset of the first character that could
    // not be decoded (all ones when none); returns how many could not.
    unsigned AddUtf8(char const* utf8, T fallback, unsigned* firstError);

    // Removals and replacements. A position or range beyond the string is a
    // fatal stop; an empty search text replaces or removes nothing.
    void Remove(unsigned index);
    void RemoveRange(unsigned index, unsigned count);
    unsigned RemoveAny(T ch);
    unsigned _RemoveAny(xCTStr<T> const& text, bool (*match)(T const* at, T const* text, unsigned length));
    unsigned RemoveAny(xCTStr<T> const& text, bool (*match)(T const* at, T const* text, unsigned length))
    {
        return _RemoveAny(text, match);
    }
    using xCTStr<T>::Replace;
    unsigned Replace(T from, T to);
    unsigned Replace(xCTStr<T> const& from, xCTStr<T> const& to);
    void ReplaceEnd(xCTStr<T> const& tail, xCTStr<T> const& with);
    bool ReplaceEndIfIs(xCTStr<T> const& tail, xCTStr<T> const& with);
    xCTString SubStr(unsigned index, unsigned count) const;
    // Cuts the string to its first count code points (UTF-8 for char) when shorter.
    void ReduceToCodepointsCount(unsigned count);

    void ToLower();
    void ToUpper();
    // Lower-case digits, zero-padded to the type's width on the device: 2 for
    // the char types, 4 for the short types, 8 for int, long and pointers (a
    // long or pointer beyond 32 bits shows all its digits), 16 for long long.
    void AddHexadecimal(signed char value) { _AddHex(static_cast<unsigned char>(value), 2); }
    void AddHexadecimal(unsigned char value) { _AddHex(value, 2); }
    void AddHexadecimal(short value) { _AddHex(static_cast<unsigned short>(value), 4); }
    void AddHexadecimal(unsigned short value) { _AddHex(value, 4); }
    void AddHexadecimal(int value) { _AddHex(static_cast<unsigned>(value), 8); }
    void AddHexadecimal(unsigned int value) { _AddHex(value, 8); }
    // Padded to the value's size, so that a 64-bit value prints alike
    // whether the ABI makes it a long or a long long.
    void AddHexadecimal(long value) { AddHexadecimal(static_cast<unsigned long>(value)); }
    void AddHexadecimal(unsigned long value) { _AddHex(value, unsigned(2 * sizeof(value))); }
    void AddHexadecimal(long long value) { _AddHex(static_cast<xUInt64>(value), 16); }
    void AddHexadecimal(unsigned long long value) { _AddHex(value, 16); }
    void AddHexadecimal(void const* value) { _AddHex(reinterpret_cast<xUIntPtr>(value), 8); }

    // Formatted text as vsnprintf (vswprintf) makes it. False when the
    // arguments cannot be encoded; the string then keeps its old text.
    bool Print(T const* format, ...);
    template <class L, class = std::enable_if_t<c_bIsVaList<L>>>
    bool Print(T const* format, L args)
    {
        _ClearForPrint();
        return _AddPrint(format, args);
    }
    bool AddPrint(T const* format, ...);
    template <class L, class = std::enable_if_t<c_bIsVaList<L>>>
    bool AddPrint(T const* format, L args)
    {
        return _AddPrint(format, args);
    }
    bool _AddPrint(T const* format, va_list args);

    // Two letters per byte: 'a' + low 4 bits, then 'a' + high 4 bits; decoding
    // turns each pair back into a byte. The wide forms only reserve the room.
    void EncodeSimple16(xCTStr<char> const& bytes);
    void DecodeSimple16(xCTStr<char> const& letters);

private:
    static constexpr unsigned c_uMinCapacity = 15;
    static constexpr unsigned c_uAlignment = sizeof(T) == 1 ? 1u : 4u;

    T* _GetBuffer() const { return const_cast<T*>(this->m_pText); }
    bool _IsShared() const { return this->IsConst(); }
    // Whether p points into the owned buffer (so a change may move or overwrite it).
    bool _IsInBuffer(T const* p) const;
    // A text that lies in the own buffer is copied into keep before the buffer changes.
    xCTStr<T> _KeepAside(xCTStr<T> const& text, xCTString& keep) const;
    template <class F>
    void _AssignTexts(unsigned count, F const& at);
    void _InitFrom(xCTStr<T> const& text);
    void _Release();
    void _MakeSharedEmpty();
    T* _Reserve(unsigned n, bool always);
    void _AddStrGrowing(xCTStr<T> const& text);
    void _AppendChars(T const* text, unsigned length);
    void _AddHex(xUInt64 value, unsigned digits);
    void _ClearForPrint();

    unsigned m_uCapacity;

    template <class U>
    friend class xCTStr;
    template <class U>
    friend struct xSTTypeSwap;
};

template <class T>
struct xSTTypeSwap<xCTString<T>>
{
    static void Swap(xCTString<T>& a, xCTString<T>& b)
    {
        T const* const pText = a.m_pText;
        xUInt32 const uLengthWord = a.m_uLengthWord;
        unsigned const uCapacity = a.m_uCapacity;
        a.m_pText = b.m_pText;
        a.m_uLengthWord = b.m_uLengthWord;
        a.m_uCapacity = b.m_uCapacity;
        b.m_pText = pText;
        b.m_uLengthWord = uLengthWord;
        b.m_uCapacity = uCapacity;
    }
};
